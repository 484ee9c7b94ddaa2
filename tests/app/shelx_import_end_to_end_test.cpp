// The real program imports a SHELX .res file through File > Import File... of the start window and
// draws the crystal.
#include "end_to_end_fixture.h"

TEST_F(EndToEnd, ShelxResFileImportedFromTheFileMenuIsDrawn) {
    // The format choice on "SHELX .INS", as a previous run left it in the settings.
    first_run();
    set_config_field("line44", 1, "2");
    const std::string res = data_ + "/rutile.res";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/import/shelx_files/rutile.res", res);
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);
    ASSERT_FALSE(import_from_file_menu(start, 0, "^Import SHELX-93 File$", res).empty());
    expect_imported_crystal_drawn("^KALDEX \\[rutile\\.kdx\\]$", "rutile.kdx");
}
