// The graphics window's command surface in the real program: menus from the keyboard, Calculate,
// List Results, Save As, the close question after a resize, and a reopen from the recent list.
#include "end_to_end_fixture.h"

namespace {

// Keys for xdotool, one argument each.
std::vector<std::string> keys(const std::string& window, std::initializer_list<std::string> names) {
    std::vector<std::string> args{"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "120"};
    args.insert(args.end(), names.begin(), names.end());
    return args;
}

// Open the File menu from the keyboard and choose its n-th item (counted from 0, separators and
// submenus included as the keyboard meets them).
std::vector<std::string> file_item(const std::string& window, int n) {
    std::vector<std::string> args{"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "150",
                                  "alt+f"};
    for (int i = 0; i < n; ++i) args.push_back("Down");
    args.push_back("Return");
    return args;
}

}  // namespace

// A suite name of its own: the end-to-end files share one test program.
class CommandSurfaceEndToEnd : public EndToEnd {};

TEST_F(CommandSurfaceEndToEnd, FileMenuCalculateListSaveAsCloseAndReopen) {
    write_cube("cube.kdx");
    start_program({"cube.kdx"});
    const std::string window = wait_for_window("^KALDEX \\[cube\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    pause_ms(2000);  // past the window's placement
    const Picture first = settled_screenshot("first", canvas);
    ASSERT_TRUE(inside(first, canvas));
    const Marks first_marks = marks_on_background(first, canvas);
    ASSERT_GT(first_marks.count, 200);

    // File > Calculate (New, Open, Close, Save, SaveAs, Open Recent File, Import, Calculate).
    const std::size_t drawn = trace_lines("drawn").size();
    run_tool(file_item(window, 7), tool_env());
    Rect again;
    EXPECT_TRUE(wait_for_drawing(drawn + 1, again, 10000)) << "Calculate did not redraw";

    // File > List Results: the options, then the listing in its window, written into the user's
    // own folder (never the program folder).
    const std::string results = home_ + "/data/KALDEX/RESULTS.KDL";
    std::remove(results.c_str());
    run_tool(file_item(window, 10), tool_env());
    const std::string options = wait_for_window("^List Input$");
    ASSERT_FALSE(options.empty()) << "no List Input dialog";
    run_tool(keys(options, {"Return"}), tool_env());  // the focus starts on OK
    const std::string listing = wait_for_window("^List Results \\(File: Results\\.kdl\\)$");
    ASSERT_FALSE(listing.empty()) << "no listing window";
    EXPECT_NE(kaldex::test::file_text(results).find(" Volume:"), std::string::npos) << "no volume line in the listing";
    EXPECT_FALSE(std::ifstream(program_dir_ + "/RESULTS.KDL").good()) << "a listing in the program folder";

    // File > Save As with a new name.
    const std::string saved = data_ + "/new.kdx";
    run_tool(file_item(window, 4), tool_env());
    const std::string chooser = wait_for_window("^Save a KALDEX data file$");
    ASSERT_FALSE(chooser.empty()) << "no file chooser";
    pause_ms(500);
    run_tool(keys(chooser, {"ctrl+a"}), tool_env());
    run_tool({"/usr/bin/xdotool", "type", "--delay", "20", saved}, tool_env());
    run_tool(keys(chooser, {"Return"}), tool_env());
    const std::string renamed = wait_for_window("^KALDEX \\[new\\.kdx\\]$");
    ASSERT_FALSE(renamed.empty()) << "the title did not change";
    EXPECT_NE(kaldex::test::file_text(saved).find("Cube"), std::string::npos);

    // Close (Save As has saved the data): no question, and the
    // listing window goes with the graphics window.
    run_tool(keys(renamed, {"ctrl+w"}), tool_env());
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty()) << "start window did not come back";
    EXPECT_TRUE(window_ids("^KALDEX \\[").empty());
    EXPECT_TRUE(window_ids("^List Results").empty());

    // Reopen from the recent list: File > Open Recent File > its first entry.
    run_tool(keys(start, {"alt+f", "Down", "Down", "Right", "Return"}), tool_env());
    const std::string reopened = wait_for_window("^KALDEX \\[new\\.kdx\\]$");
    ASSERT_FALSE(reopened.empty()) << "not reopened from the recent list";
    Rect canvas2;
    ASSERT_TRUE(wait_for_drawing(trace_lines("drawn").size(), canvas2));
    const Picture second = screenshot_when("second", [&](const Picture& p) {
        return inside(p, canvas2) &&
               std::abs(marks_on_background(p, canvas2).count - first_marks.count) <= first_marks.count / 20;
    });
    ASSERT_TRUE(inside(second, canvas2));
    const Marks second_marks = marks_on_background(second, canvas2);
    EXPECT_EQ(canvas2.width, canvas.width);
    EXPECT_EQ(canvas2.height, canvas.height);
    EXPECT_NEAR(second_marks.count, first_marks.count, first_marks.count / 20) << "not the same picture";
    EXPECT_NEAR(second_marks.right - second_marks.left, first_marks.right - first_marks.left, 3);
    EXPECT_NEAR(second_marks.bottom - second_marks.top, first_marks.bottom - first_marks.top, 3);
}

TEST_F(CommandSurfaceEndToEnd, AfterAResizeCloseAsksToSave) {
    const std::string cube = write_cube("cube.kdx");
    const std::string written = kaldex::test::file_text(cube);
    start_program({"cube.kdx"});
    const std::string window = wait_for_window("^KALDEX \\[cube\\.kdx\\]$");
    ASSERT_FALSE(window.empty());
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    pause_ms(2000);

    // Unchanged, nothing is asked ... after a resize, Close asks.
    run_tool({"/usr/bin/xdotool", "windowsize", "--sync", window, "700", "520"}, tool_env());
    pause_ms(500);
    run_tool(keys(window, {"ctrl+w"}), tool_env());
    const std::string question = wait_for_window("^Save changes to file:$", 10000);
    ASSERT_FALSE(question.empty()) << "no save question after a resize";
    run_tool(keys(question, {"Escape"}), tool_env());  // Cancel keeps the window
    pause_ms(800);
    EXPECT_FALSE(window_ids("^KALDEX \\[cube\\.kdx\\]$").empty()) << "Cancel closed the window";

    run_tool(keys(window, {"ctrl+w"}), tool_env());
    const std::string asked_again = wait_for_window("^Save changes to file:$", 10000);
    ASSERT_FALSE(asked_again.empty());
    run_tool(keys(asked_again, {"alt+n"}), tool_env());  // No
    EXPECT_FALSE(wait_for_window("^KALDEX Startup Window$").empty()) << "start window did not come back";
    EXPECT_EQ(kaldex::test::file_text(cube), written) << "No must not rewrite the file";
}
