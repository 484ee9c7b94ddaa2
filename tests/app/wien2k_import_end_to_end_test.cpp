// The real program imports a WIEN2K structure file chosen through the start window's format choice
// and draws the crystal.
#include "end_to_end_fixture.h"

namespace {

// Rutile in P42/mnm: lengths in bohr, two non-equivalent sites, no symmetry operations listed.
const char* const rutile_struct =
    "Rutile TiO2\n"
    "P   LATTICE,NONEQUIV.ATOMS:  2 136_P42/mnm\n"
    "MODE OF CALC=RELA unit=bohr\n"
    "  8.680771  8.680771  5.591136 90.000000 90.000000 90.000000\n"
    "ATOM  -1: X=0.00000000 Y=0.00000000 Z=0.00000000\n"
    "          MULT= 2          ISPLIT= 8\n"
    "      -1: X=0.50000000 Y=0.50000000 Z=0.50000000\n"
    "Ti1        NPT=  781  R0=0.00005000 RMT=    1.9000   Z: 22.0\n"
    "LOCAL ROT MATRIX:    1.0000000 0.0000000 0.0000000\n"
    "                     0.0000000 1.0000000 0.0000000\n"
    "                     0.0000000 0.0000000 1.0000000\n"
    "ATOM  -2: X=0.30480000 Y=0.30480000 Z=0.00000000\n"
    "          MULT= 4          ISPLIT= 8\n"
    "      -2: X=0.69520000 Y=0.69520000 Z=0.00000000\n"
    "      -2: X=0.19520000 Y=0.80480000 Z=0.50000000\n"
    "      -2: X=0.80480000 Y=0.19520000 Z=0.50000000\n"
    "O 1        NPT=  781  R0=0.00010000 RMT=    1.6000   Z: 8.0\n"
    "LOCAL ROT MATRIX:    1.0000000 0.0000000 0.0000000\n"
    "                     0.0000000 1.0000000 0.0000000\n"
    "                     0.0000000 0.0000000 1.0000000\n"
    "   0      NUMBER OF SYMMETRY OPERATIONS\n";

}  // namespace

// A suite name of its own: the end-to-end files share one test program.
class Wien2kImportEndToEnd : public EndToEnd {};

TEST_F(Wien2kImportEndToEnd, Wien2kStructFileImportedThroughTheFormatChoiceIsDrawn) {
    // The format choice on "WIEN2K" (menu position 18), as a previous run left it in the settings.
    first_run();
    set_config_field("line44", 1, "18");
    const std::string path = data_ + "/rutile.struct";
    std::ofstream(path) << rutile_struct;
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);

    ASSERT_FALSE(import_from_file_menu(start, 0, "^Import WIEN2K File$", path).empty());
    expect_imported_crystal_drawn("^KALDEX \\[rutile\\.kdx\\]$", "rutile.kdx");
}

// GaAs as real files write it: no space-group symbol (",NEW format" in its place), "Atom", and
// translations without their blank. The group comes from its own operations and the crystal is
// drawn.
TEST_F(Wien2kImportEndToEnd, Wien2kFileNamingNoGroupImportedFromItsOperations) {
    first_run();
    set_config_field("line44", 1, "18");
    const std::string path = data_ + "/gaas.struct";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/import/wien2k_files/gaas.struct", path);
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);

    ASSERT_FALSE(import_from_file_menu(start, 0, "^Import WIEN2K File$", path).empty());
    expect_imported_crystal_drawn("^KALDEX \\[gaas\\.kdx\\]$", "gaas.kdx");
}
