// The real program imports a mineral's CIF from the start window and draws it; a second import,
// with the crystal still present, asks whether to replace it or add an epitaxial guest.
#include "end_to_end_fixture.h"

// A suite name of its own: the end-to-end files share one test program.
class ImportEndToEnd : public EndToEnd {};

TEST_F(ImportEndToEnd, ImportedMineralCifIsDrawnAndASecondImportAsksReplaceOrAdd) {
    // The start panel's format choice on CIF, as a previous run left it in the settings.
    first_run();
    set_config_field("line44", 1, "3");
    const std::string cif = data_ + "/zircon.cif";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/import/cif_files/pymatgen_zircon.cif", cif);
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);

    ASSERT_TRUE(import_from_start_panel("^Import CIF File$", cif)) << "no import options dialog or file chooser";

    std::string window;
    expect_imported_crystal_drawn("^KALDEX \\[zircon\\.kdx\\]$", "zircon.kdx", &window);
    if (HasFatalFailure()) return;

    // Back on the start window with the crystal still in the model, Import asks what to do with it.
    // Closing asks to keep the orientation (answered by wait_for_window) and to save the
    // imported data set: Yes asks for its file, which the chooser proposes as zircon.kdx.
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+w"}, tool_env());
    const std::string save = wait_for_window("^Save changes to file:$");
    ASSERT_FALSE(save.empty()) << "no save question";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", save, "key", "Return"}, tool_env());
    ASSERT_TRUE(save_in_chooser("^Save a KALDEX data file$", data_ + "/zircon.kdx"));
    ASSERT_FALSE(wait_for_window("^KALDEX Startup Window$").empty()) << "start window did not come back";
    EXPECT_EQ(access((data_ + "/zircon.kdx").c_str(), R_OK), 0);
    pause_ms(500);
    press_start_import();
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (trace_lines("question").size() < 2 && Clock::now() < end) pause_ms(100);
    const std::vector<std::string> asked = trace_lines("question");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.back(),
              "question Crystal(s) are already present - do you want to replace them(Yes) or add an epitaxial "
              "crystal (No) ?");
    // Yes (replace), then Cancel in the options dialog: nothing is imported.
    const std::string options2 = wait_for_window("^Import File$");
    ASSERT_FALSE(options2.empty());
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", options2, "key", "Escape"}, tool_env());
    EXPECT_TRUE(window_gone("^Import File$"));
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";}
