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

    // File > Import File... (New, Open, Open Recent File, Import File...).
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", start, "key", "--delay", "150", "alt+f", "Down", "Down",
              "Down", "Return"},
             tool_env());
    const std::string formats = wait_for_window("^Import a File$");
    ASSERT_FALSE(formats.empty()) << "no format dialog";
    // Help, Cancel, OK: two tabs from the first button reach OK.
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", formats, "key", "Tab", "Tab", "Return"}, tool_env());
    const std::string options = wait_for_window("^Import File$");
    ASSERT_FALSE(options.empty()) << "no import options dialog";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", options, "key", "Tab", "Tab", "Return"}, tool_env());
    const std::string chooser = wait_for_window("^Import SHELX-93 File$");
    ASSERT_FALSE(chooser.empty()) << "no file chooser";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", chooser, "key", "ctrl+l"}, tool_env());
    pause_ms(500);
    run_tool({"/usr/bin/xdotool", "type", "--delay", "20", res}, tool_env());
    pause_ms(500);
    for (int i = 0; i < 5 && !window_ids("^Import SHELX-93 File$").empty(); ++i) {
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", chooser, "key", "Return"}, tool_env());
        pause_ms(800);
    }

    // "calculate now ?" is answered Yes (its default button) by wait_for_window.
    const std::string window = wait_for_window("^KALDEX \\[rutile\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    const std::vector<std::string> questions = trace_lines("question");
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.front(), "question The file rutile.kdx has been imported - calculate now ?");
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    pause_ms(300);
    const Picture shot = screenshot("rutile");
    ASSERT_TRUE(inside(shot, canvas));
    const Marks marks = marks_on_background(shot, canvas);
    EXPECT_GT(marks.count, 200) << "no crystal edges in the canvas";
    EXPECT_GT(marks.right - marks.left, 40);
    EXPECT_GT(marks.bottom - marks.top, 40);
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}
