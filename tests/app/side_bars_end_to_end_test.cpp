// The right side bar in the real program: a new user chooses "Rotate" in its cursor-mode box and
// turns the cube by dragging in the canvas.
#include "end_to_end_fixture.h"

class SideBars : public EndToEnd {};

TEST_F(SideBars, RotateInTheRightBarThenADragTurnsTheCrystal) {
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    const Picture before = settled_screenshot("before", canvas);

    // The right bar stands at the right of the canvas.
    std::vector<std::string> bar = trace_lines("rightbar");
    ASSERT_FALSE(bar.empty()) << "no right bar";
    Rect modes;
    std::sscanf(bar.back().c_str(), "rightbar modes %d %d %d %d", &modes.x, &modes.y, &modes.width, &modes.height);
    EXPECT_NEAR(modes.x, canvas.x + canvas.width + 4, 2);

    // "Rotate", the last item of the box.
    const std::string x = std::to_string(modes.x + 30), y = std::to_string(modes.y + modes.height - 16);
    run_tool({"/usr/bin/xdotool", "mousemove", "--sync", x, y, "click", "1"}, tool_env());
    pause_ms(500);

    const std::size_t drawn = trace_lines("drawn").size();
    const int cx = canvas.x + canvas.width / 2, cy = canvas.y + canvas.height / 2;
    std::vector<std::string> drag{"/usr/bin/xdotool", "mousemove", "--sync", std::to_string(cx), std::to_string(cy),
                                  "mousedown", "1"};
    for (int step = 1; step <= 8; ++step)
        drag.insert(drag.end(), {"sleep", "0.05", "mousemove", "--sync", std::to_string(cx + 12 * step),
                                 std::to_string(cy + 6 * step)});
    drag.insert(drag.end(), {"sleep", "0.1", "mouseup", "1"});
    run_tool(drag, tool_env());
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas));
    std::string rotation;
    EXPECT_TRUE(wait_for_trace("rotation", 1, rotation)) << "the drag turned nothing";
    const Picture after = screenshot_when("after", [&](const Picture& p) {
        return inside(p, canvas) && differing_pixels(before, p, canvas) > 200 && marks_on_background(p, canvas).count > 100;
    });
    EXPECT_GT(differing_pixels(before, after, canvas), 200);
    const Marks m = marks_on_background(after, canvas);
    EXPECT_GT(m.count, 100) << "the turned cube is drawn";
}

TEST_F(SideBars, AHiddenLeftBarStaysHiddenAfterARestart) {
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    const int width_with_bar = canvas.width;

    // Display > Dialog Bar - Left: the canvas takes the bar's 112 pixels.
    std::size_t drawn = trace_lines("drawn").size();
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "150", "alt+d", "b"}, tool_env());
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas));
    EXPECT_EQ(canvas.width, width_with_bar + 112);

    // File > Exit: Yes to quitting, No to saving the data (the bar's state is a setting).
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "150", "alt+f", "x"}, tool_env());
    const std::string save = wait_for_window("^Save changes to file:$");
    ASSERT_FALSE(save.empty()) << "no save question";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", save, "key", "alt+n"}, tool_env());
    ASSERT_EQ(wait_for_exit(program_pid_, 15000), 0) << "the program did not end";
    program_pid_ = -1;

    // The next run opens the graphics window without the left bar.
    drawn = trace_lines("drawn").size();
    start_program({"cube.kdx"});
    ASSERT_FALSE(wait_for_window("^KALDEX \\[cube\\.kdx\\]$").empty());
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas));
    EXPECT_EQ(canvas.width, width_with_bar + 112);
}
