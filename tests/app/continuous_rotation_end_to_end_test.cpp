// Continuous rotation and full screen in the real program under a window manager (openbox): the
// rotation started from the Rotation menu turns the cube until a click or the close box, with the
// halt question; held Shift keys; full screen without menu bar and bars, its control box and Esc.
#include "end_to_end_fixture.h"

namespace {

const char* const halt_question = "Rotation halted by keypress/mouse - Abort now? - YES to abort, NO to continue";

class RotationEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        if (IsSkipped()) return;
        for (const char* tool : {"/usr/bin/openbox", "/usr/bin/xprop"})
            if (access(tool, X_OK) != 0) GTEST_SKIP() << tool << " missing";
        first_run();
        set_config_field("line46", 5, "1");  // "Query on rotation halt"
    }
    // Start the window manager and the program on the cube; the graphics window's id.
    std::string start_on_cube() {
        if (!start_window_manager()) return "";
        write_cube("cube.kdx");
        start_program({"cube.kdx"});
        const std::string window = wait_for_window("^KALDEX \\[cube\\.kdx\\]$");
        if (window.empty()) return "";
        Rect canvas;
        if (!wait_for_drawing(1, canvas)) return "";
        pause_ms(500);
        return window;
    }

    void keys(const std::string& window, const std::vector<std::string>& sequence) {
        std::vector<std::string> args{"/usr/bin/xdotool", "windowactivate", "--sync", window, "key", "--delay", "300"};
        args.insert(args.end(), sequence.begin(), sequence.end());
        run_tool(args, tool_env());
        pause_ms(300);
    }

    // Hold keys down for a moment (the program polls them when it falls idle).
    void hold(const std::string& window, const std::string& combo, int ms) {
        run_tool({"/usr/bin/xdotool", "windowactivate", "--sync", window, "keydown", combo}, tool_env());
        pause_ms(ms);
        run_tool({"/usr/bin/xdotool", "keyup", combo}, tool_env());
        pause_ms(300);
    }

    // The canvas of the latest picture.
    Rect latest_canvas() {
        Rect canvas;
        wait_for_drawing(1, canvas);
        return canvas;
    }

    // The canvas of the latest picture once it is the expected one, or the latest after 20 s (the
    // window manager may pass the window through other sizes first).
    Rect canvas_once(const Rect& expected) {
        Rect canvas;
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (wait_for_drawing(1, canvas) && Clock::now() < end &&
               (canvas.x != expected.x || canvas.y != expected.y || canvas.width != expected.width ||
                canvas.height != expected.height))
            pause_ms(100);
        return canvas;
    }

    // Two screenshots a moment apart: pixels of the canvas that changed between them.
    int change_between_shots(const Rect& canvas, const std::string& name) {
        const Picture a = screenshot(name + "_a");
        pause_ms(400);
        const Picture b = screenshot(name + "_b");
        if (!inside(a, canvas) || !inside(b, canvas)) return -1;
        return differing_pixels(a, b, canvas);
    }

    // The change between two screenshots, taken again for up to 10 s until the cube turns (more
    // than 200 pixels changed) or stands still (none changed); the last change.
    int change_until(const Rect& canvas, const std::string& name, bool turning) {
        int change = -1;
        const auto end = Clock::now() + std::chrono::seconds(10);
        do
            change = change_between_shots(canvas, name);
        while (change >= 0 && (turning ? change <= 200 : change != 0) && Clock::now() < end);
        return change;
    }

    // A click at (dx, dy) in the canvas; each click a few pixels beside the last, since a
    // synchronous move to where the pointer already is never ends.
    void click_canvas(const Rect& canvas, int dx, int dy) {
        nudge_ = (nudge_ + 3) % 12;
        run_tool({"/usr/bin/xdotool", "mousemove", "--sync", std::to_string(canvas.x + dx + nudge_),
                  std::to_string(canvas.y + dy + nudge_), "click", "1"},
                 tool_env());
    }

    // The window's outer geometry as xdotool reports it.
    std::string geometry(const std::string& window) {
        return run_tool({"/usr/bin/xdotool", "getwindowgeometry", window}, tool_env());
    }
    // The geometry once it is the expected one, or the latest after 20 s.
    std::string geometry_once(const std::string& window, const std::string& expected) {
        std::string now = geometry(window);
        for (const auto end = Clock::now() + std::chrono::seconds(20); now != expected && Clock::now() < end;
             now = geometry(window))
            pause_ms(100);
        return now;
    }

    const Rect screen{0, 0, 1024, 768};
    int nudge_ = 0;
};

}  // namespace

TEST_F(RotationEndToEnd, TurnsUntilAClickOrTheCloseBoxStopsIt) {
    const std::string window = start_on_cube();
    ASSERT_FALSE(window.empty()) << "no graphics window";
    const Rect canvas = latest_canvas();

    keys(window, {"alt+r", "o"});
    const std::map<int, Rect> dialog = wait_dialog("Continuous Rotation");
    ASSERT_FALSE(dialog.empty()) << "no Continuous Rotation dialog";
    ASSERT_TRUE(type_into("Continuous Rotation", dialog, 6463, "7"));
    ASSERT_TRUE(click_control(dialog, 5100));
    EXPECT_GT(change_until(canvas, "turning", true), 200) << "the cube does not turn";

    // A click: the halt question; No lets it turn, Yes stops it.
    click_canvas(canvas, canvas.width / 2, canvas.height / 2);
    answer(halt_question, "Escape");
    EXPECT_GT(change_until(canvas, "after_no", true), 200) << "No stopped the rotation";
    click_canvas(canvas, canvas.width / 2, canvas.height / 2);
    answer(halt_question, "Return");
    EXPECT_EQ(change_until(canvas, "stopped", false), 0) << "Yes did not stop the rotation";

    // Held Shift+Z: a rotation about z, stopped by a click.
    hold(window, "shift+z", 600);
    EXPECT_GT(change_until(canvas, "shift_z", true), 200) << "Shift+Z does not turn the cube";
    click_canvas(canvas, canvas.width / 2, canvas.height / 2);
    answer(halt_question, "Return");
    EXPECT_EQ(change_until(canvas, "shift_z_stopped", false), 0);

    // The close box during a rotation asks the halt question first.
    keys(window, {"alt+r", "o"});
    const std::map<int, Rect> again = wait_dialog("Continuous Rotation");
    ASSERT_TRUE(click_control(again, 5100));
    EXPECT_GT(change_until(canvas, "turning_again", true), 200) << "the cube does not turn";
    keys(window, {"alt+F4"});
    answer(halt_question, "Escape");
    EXPECT_GT(change_until(canvas, "after_close_no", true), 200) << "No stopped the rotation";
    keys(window, {"alt+F4"});
    answer(halt_question, "Return");
    // Then the window's own close questions; Cancel keeps it open.
    answer("Save current orientation as inital rotations ?", "Escape");
    pause_ms(500);
    EXPECT_FALSE(window_ids("^KALDEX \\[cube\\.kdx\\]$").empty()) << "Cancel closed the window";
    EXPECT_EQ(change_until(canvas, "closed_stopped", false), 0);
}

TEST_F(RotationEndToEnd, FullScreenWithoutBarsItsControlBoxAndEsc) {
    const std::string window = start_on_cube();
    ASSERT_FALSE(window.empty()) << "no graphics window";
    const Rect before = latest_canvas();
    const std::string placed = geometry(window);
    const Picture shot = settled_screenshot("windowed", before);
    ASSERT_TRUE(inside(shot, before));
    const Marks windowed = marks_on_background(shot, before);

    // Modes > Fullscreen: the canvas covers the whole screen (no menu bar, caption or bars).
    std::size_t drawn = trace_lines("drawn").size();
    keys(window, {"alt+m", "f"});
    Rect full;
    ASSERT_TRUE(wait_for_drawing(drawn + 1, full));
    full = canvas_once(screen);
    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.y, 0);
    EXPECT_EQ(full.width, 1024);
    EXPECT_EQ(full.height, 768);

    // A click beside the crystal: the control box; Scale Up twice makes the cube 1.1025 times larger.
    Picture picture = settled_screenshot("full", full);
    const Marks m0 = marks_on_background(picture, full);
    for (int i = 0; i < 2; ++i) {
        drawn = trace_lines("drawn").size();
        click_canvas(full, 20, 20);
        const std::map<int, Rect> box = wait_dialog("Fullscreen Options");
        ASSERT_FALSE(box.empty()) << "no control box";
        for (int id : {6209, 6213, 6217, 6221, 6226, 6234, 6239, 6257, 6261, 6247, 5100, 18435})
            EXPECT_TRUE(box.count(id)) << "no button " << id;
        ASSERT_TRUE(click_control(box, 6221));
        Rect r;
        ASSERT_TRUE(wait_for_drawing(drawn + 1, r));
    }
    picture = screenshot_when("scaled", [&](const Picture& p) {
        const Marks m = marks_on_background(p, full);
        return std::abs(double(m.right - m.left) / (m0.right - m0.left) - 1.1025) < 0.03;
    });
    const Marks m2 = marks_on_background(picture, full);
    EXPECT_NEAR(double(m2.right - m2.left) / (m0.right - m0.left), 1.1025, 0.03);

    // Quit (code 20) leaves full screen: the window as it was.
    drawn = trace_lines("drawn").size();
    click_canvas(full, 20, 20);
    const std::map<int, Rect> box = wait_dialog("Fullscreen Options");
    ASSERT_TRUE(click_control(box, 6247));
    Rect back = canvas_once(before);
    EXPECT_EQ(back.x, before.x);
    EXPECT_EQ(back.y, before.y);
    EXPECT_EQ(back.width, before.width);
    EXPECT_EQ(back.height, before.height);
    EXPECT_EQ(geometry_once(window, placed), placed);

    // Again full screen, then Esc: bars, menu bar and geometry back.
    keys(window, {"alt+m", "f"});
    EXPECT_EQ(canvas_once(screen).width, 1024);
    hold(window, "Escape", 500);
    back = canvas_once(before);
    EXPECT_EQ(back.x, before.x);
    EXPECT_EQ(back.y, before.y);
    EXPECT_EQ(back.width, before.width);
    EXPECT_EQ(back.height, before.height);
    EXPECT_EQ(geometry_once(window, placed), placed);
    picture = screenshot_with_marks("restored", back, windowed.count / 2 + 1);
    ASSERT_TRUE(inside(picture, back));
    EXPECT_GT(marks_on_background(picture, back).count, windowed.count / 2) << "the cube is drawn again";
}

// The increment typed in the left bar is what the arrow buttons turn by, before and after full
// screen (which takes the bars away and makes them anew).
TEST_F(RotationEndToEnd, TheTypedIncrementOutlivesFullScreen) {
    const std::string window = start_on_cube();
    ASSERT_FALSE(window.empty()) << "no graphics window";
    const Rect canvas = latest_canvas();
    // The left bar's controls, at their places in the bar (one border pixel) left of the canvas.
    const int bar_x = canvas.x - 112 + 1, bar_y = canvas.y + 1;
    const Rect field{bar_x + 6, bar_y + 218, 62, 28}, replot{bar_x + 6, bar_y + 276, 98, 26};
    const Rect turn_up{bar_x + 56, bar_y + 148, 32, 32}, turn_down{bar_x + 24, bar_y + 148, 32, 32};
    auto picture_after = [&](const Rect& arrow, const std::string& name) {
        click_at(arrow);
        pause_ms(300);
        const std::size_t drawn = trace_lines("drawn").size();
        click_at(replot);
        Rect r;
        EXPECT_TRUE(wait_for_drawing(drawn + 1, r));
        return settled_screenshot(name, canvas);
    };
    const Picture start = settled_screenshot("start", canvas);
    ASSERT_TRUE(inside(start, canvas));

    click_at(field);
    run_tool({"/usr/bin/xdotool", "key", "--delay", "100", "ctrl+a", "type", "30"}, tool_env());
    const Picture turned = picture_after(turn_up, "turned");
    EXPECT_GT(differing_pixels(start, turned, canvas), 200) << "the arrow did not turn the cube";
    picture_after(turn_down, "back");

    keys(window, {"alt+m", "f"});
    ASSERT_EQ(canvas_once(screen).width, 1024) << "not in full screen";
    hold(window, "Escape", 500);
    ASSERT_EQ(canvas_once(canvas).x, canvas.x) << "the bars are not back";

    click_at(field);
    run_tool({"/usr/bin/xdotool", "key", "--delay", "100", "ctrl+a", "ctrl+c"}, tool_env());
    pause_ms(300);
    EXPECT_EQ(run_tool({"/usr/bin/xclip", "-o", "-selection", "clipboard"}, tool_env()), "30");
    const Picture again = picture_after(turn_up, "turned_again");
    EXPECT_LT(differing_pixels(turned, again, canvas), 30) << "the arrow turned by another angle than 30";
}

TEST_F(RotationEndToEnd, ShiftAAndSStepTheStereoAngleWithinItsLimits) {
    const std::string window = start_on_cube();
    ASSERT_FALSE(window.empty()) << "no graphics window";
    keys(window, {"alt+m", "d", "Down", "Return"});  // Modes > Drawing > 2D Stereo Pair
    const struct {
        const char* angle;
        const char* combo;
        double expected;
    } cases[] = {{"9", "shift+a", 10.0}, {"0.1", "shift+s", 0.1}};
    for (const auto& c : cases) {
        keys(window, {"alt+2", "g"});
        const std::map<int, Rect> dialog = wait_dialog("Stereopair Angle");
        ASSERT_FALSE(dialog.empty()) << "no stereo angle dialog";
        ASSERT_TRUE(type_into("Stereopair Angle", dialog, 6019, c.angle));
        ASSERT_TRUE(click_control(dialog, 5100));
        pause_ms(500);
        hold(window, c.combo, 400);
        // The angle as saved: the fourth number of the line before the "!DisplayV7.3" tag.
        const std::string unsaved = kaldex::test::file_text(data_ + "/cube.kdx");
        keys(window, {"ctrl+s"});
        std::stringstream file(text_when(data_ + "/cube.kdx", [&](const std::string& t) { return t != unsaved; }));
        std::string line, previous;
        while (std::getline(file, line) && line.find("!DisplayV7.3") == std::string::npos) previous = line;
        double numbers[4] = {0, 0, 0, 0};
        ASSERT_EQ(std::sscanf(previous.c_str(), "%lf %lf %lf %lf", &numbers[0], &numbers[1], &numbers[2], &numbers[3]),
                  4)
            << previous;
        EXPECT_NEAR(numbers[3], c.expected, 1e-9) << c.combo << " from " << c.angle << "; " << line;
    }
}

// A dialog's layout is traced where the dialog ends up: only once the window manager framed and
// showed it (positions taken earlier lie a caption higher, and a click there misses the button).
TEST_F(RotationEndToEnd, ADialogIsTracedOnlyOnceTheWindowManagerShowsIt) {
    const std::string window = start_on_cube();
    ASSERT_FALSE(window.empty()) << "no graphics window";
    const Rect canvas = latest_canvas();
    kill(wm_pid_, SIGSTOP);
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "300", "alt+r", "o"}, tool_env());
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (window_ids("^Continuous Rotation$", false).empty() && Clock::now() < end) pause_ms(100);
    ASSERT_FALSE(window_ids("^Continuous Rotation$", false).empty()) << "no Continuous Rotation dialog";
    EXPECT_TRUE(wait_dialog("Continuous Rotation", 2000).empty()) << "traced while the window manager held it back";
    kill(wm_pid_, SIGCONT);

    const std::map<int, Rect> dialog = wait_dialog("Continuous Rotation");
    ASSERT_FALSE(dialog.empty()) << "no layout traced";
    ASSERT_TRUE(click_control(dialog, 5100));
    const auto closed = Clock::now() + std::chrono::seconds(20);
    while (!window_ids("^Continuous Rotation$").empty() && Clock::now() < closed) pause_ms(100);
    EXPECT_TRUE(window_ids("^Continuous Rotation$").empty()) << "the click at the traced OK missed it";
    EXPECT_GT(change_until(canvas, "turning", true), 200) << "the cube does not turn";
}
