// Where the real program writes for its user: an imported data set asks for its file on the first
// Save instead of replacing a data file of the same name, writing choosers start in a folder the
// user may write, the settings archives go to the user's own folder, not the program's, and a
// crystal closed by imaginary edges is saved.
#include "end_to_end_fixture.h"
#include "file_text.h"

#include <sys/stat.h>

namespace {

using FileRoadsEndToEnd = EndToEnd;

}  // namespace

TEST_F(FileRoadsEndToEnd, ImportThenSaveLeavesTheSameNamedDataFileAlone) {
    // The start panel's format choice on CIF, as a previous run left it in the settings.
    first_run();
    set_config_field("line44", 1, "3");
    const std::string cif = data_ + "/zircon.cif";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/import/cif_files/pymatgen_zircon.cif", cif);
    const std::string kept = data_ + "/zircon.kdx";
    std::ofstream(kept) << "Zircon as the user saved it\n";
    const std::string before = kaldex::test::file_text(kept);

    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);
    ASSERT_TRUE(import_from_start_panel("^Import CIF File$", cif)) << "no import options dialog or file chooser";
    std::string window;
    expect_imported_crystal_drawn("^KALDEX \\[zircon\\.kdx\\]$", "zircon.kdx", &window);
    if (HasFatalFailure()) return;

    // Ctrl+S asks for the file, proposing the import's folder; cancelled, nothing is written.
    const std::size_t choosers_before = trace_lines("chooser").size();
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+s"}, tool_env());
    const std::string asked = wait_for_window_only("^Save a KALDEX data file$");
    ASSERT_FALSE(asked.empty()) << "Save wrote without asking for a file";
    const std::vector<std::string> choosers = trace_lines("chooser");
    ASSERT_GT(choosers.size(), choosers_before);
    EXPECT_EQ(choosers.back(), "chooser Save a KALDEX data file in " + data_);
    pause_ms(500);
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", asked, "key", "Escape"}, tool_env());
    EXPECT_TRUE(window_gone("^Save a KALDEX data file$"));
    pause_ms(300);
    EXPECT_EQ(kaldex::test::file_text(kept), before) << "the data file of the same name was replaced";

    // A name chosen in the chooser is written, and the title follows it.
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+s"}, tool_env());
    ASSERT_TRUE(save_in_chooser("^Save a KALDEX data file$", data_ + "/zircon2.kdx"));
    ASSERT_FALSE(wait_for_window_only("^KALDEX \\[zircon2\\.kdx\\]$", 20000).empty());
    EXPECT_TRUE(wait_for_file(data_ + "/zircon2.kdx"));
    EXPECT_EQ(kaldex::test::file_text(kept), before);
}

// A fresh profile: Open starts in the shipped samples, which an installed copy's user may not
// write; Save As then proposes the home folder.
TEST_F(FileRoadsEndToEnd, FirstSaveOnAFreshProfileProposesAFolderTheUserMayWrite) {
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", start, "key", "ctrl+o"}, tool_env());
    const std::string samples = program_dir_ + "/samples";
    ASSERT_FALSE(choose_file("^Open a KALDEX data file$", samples + "/cube.kdx").empty());
    const std::string window = wait_for_window("^KALDEX \\[cube\\.kdx\\]$");
    ASSERT_FALSE(window.empty());
    std::vector<std::string> choosers = trace_lines("chooser");
    ASSERT_FALSE(choosers.empty());
    EXPECT_EQ(choosers.front(), "chooser Open a KALDEX data file in " + samples);
    pause_ms(500);

    // Save As (File > Save&As).
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "alt+f"}, tool_env());
    pause_ms(300);
    run_tool({"/usr/bin/xdotool", "key", "a"}, tool_env());
    const std::string asked = wait_for_window_only("^Save a KALDEX data file$");
    ASSERT_FALSE(asked.empty()) << "no Save As chooser";
    choosers = trace_lines("chooser");
    EXPECT_EQ(choosers.back(), "chooser Save a KALDEX data file in " + home_);
    pause_ms(500);
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", asked, "key", "Escape"}, tool_env());
    EXPECT_TRUE(window_gone("^Save a KALDEX data file$"));

    EXPECT_FALSE(std::filesystem::exists(samples + "/Untitled.kdx"));
}

TEST_F(FileRoadsEndToEnd, SettingsArchivesAreWrittenInTheUsersFolder) {
    first_run();
    const std::string program = program_dir_;
    const std::string shipped = kaldex::test::file_text(program + "/DEFAULTS");
    struct stat status {};
    const bool had_scrptr = stat((program + "/SCRPTR").c_str(), &status) == 0;

    const std::size_t prompts_before = trace_lines("prompt").size();
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);
    ASSERT_TRUE(save_settings_archive(start)) << "no confirmation";
    const std::string user = home_ + "/data/KALDEX";
    EXPECT_TRUE(wait_for_file(user + "/SCRPTR"));
    EXPECT_TRUE(wait_for_file(user + "/DEFAULTS"));
    EXPECT_TRUE(std::filesystem::exists(user + "/SCRPTR"));
    EXPECT_TRUE(std::filesystem::exists(user + "/DEFAULTS"));
    EXPECT_EQ(trace_lines("prompt").size(), prompts_before) << trace_lines("prompt").back();
    EXPECT_EQ(kaldex::test::file_text(program + "/DEFAULTS"), shipped);
    EXPECT_EQ(stat((program + "/SCRPTR").c_str(), &status) == 0, had_scrptr);
}

// Point group 1 whose pedions near the centre leave it open: opened, the question of imaginary
// edges answered with its default (OK), Ctrl+S writes the file with nothing said, its forms as typed.
TEST_F(FileRoadsEndToEnd, ACrystalClosedByImaginaryEdgesSaves) {
    const std::string path = data_ + "/open.kdx";
    std::ofstream(path) << "Open crystal\n     1    1     0     1  5.83     0\n"
                           "   4.9134000   4.9134000   4.9134000\n  90.0000000  90.0000000 120.0000000\n"
                           "         1         0         0     1.00000   0   0   0   0\n"
                           "         1         0         1      1e-180   0   0   0   0\n"
                           "         5         1         1    1.4e-180   0   0   0   0\n"
                           "        -2        -2         0     1.00000   0   0   0   0\n"
                           "        99        99        99     1.00000\n"
                           "-998     0     0     0     0   0.000000     0 !Done_rphi\n"
                           "      0.000000000      0.000000000      0.000000000\n           1           0           0\n"
                           "   0.0000000   0.0000000   0.0000000   0.0000000\n           0\n";
    const std::string typed = kaldex::test::file_text(path);
    start_program({"open.kdx"});
    ASSERT_EQ(dismiss_messages_once_shown(), 1);
    const std::vector<std::string> asked = trace_lines("prompt");
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(asked.back().find("Closed form not defined: 4 faces, 0 corners, 0 edges"), std::string::npos) << asked.back();
    const std::string window = wait_for_window("^KALDEX \\[open\\.kdx\\]$");
    ASSERT_FALSE(window.empty());
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    pause_ms(400);

    const std::size_t prompts = trace_lines("prompt").size();
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+s"}, tool_env());
    const std::string saved = text_when(path, [&typed](const std::string& text) { return text != typed; });
    ASSERT_NE(saved, typed) << "the file was not written";
    EXPECT_EQ(trace_lines("prompt").size(), prompts) << trace_lines("prompt").back();
    EXPECT_NE(saved.find("1e-180"), std::string::npos) << saved;
    EXPECT_NE(saved.find("1.4e-180"), std::string::npos) << saved;
}
