// The real program imports a FULLPROF control file through File > Import File... of the start
// window, the format chosen in the format dialog, and draws the crystal.
#include "end_to_end_fixture.h"

// A suite name of its own: the end-to-end files share one test program.
class FixedColumnImportEndToEnd : public EndToEnd {};

TEST_F(FixedColumnImportEndToEnd, FullprofPcrFileImportedFromTheFileMenuIsDrawn) {
    // The format choice on its first entry; FULLPROF is fifteen entries further down.
    first_run();
    set_config_field("line44", 1, "0");
    const std::string pcr = data_ + "/nacl.pcr";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/import/fixed_column_files/nacl.pcr", pcr);
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);
    ASSERT_FALSE(import_from_file_menu(start, 15, "^Import FULLPROF File$", pcr).empty()) << "no FULLPROF chooser";
    expect_imported_crystal_drawn("^KALDEX \\[nacl\\.kdx\\]$", "nacl.kdx");
}
