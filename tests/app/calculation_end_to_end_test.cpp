// Calculating and editing through the real menus and bars: a failed calculation keeps everything
// typed and the canvas asks for Calculate instead of showing a crystal the data do not hold, a
// right-bar edit is one the window's close asks to save, Enter in Reset Scaling and Centering
// cancels, and the orientation square follows Crystal Vector with Replot cleared.
#include "end_to_end_fixture.h"

namespace {

constexpr int id_vector[3] = {6132, 6133, 6134};  // Rotate on Crystal Vector
constexpr int id_angle = 6117;
constexpr int id_replot = 6070;

}  // namespace

class CalculationEndToEnd : public EndToEnd {
protected:
    // A point of the right bar, dx and dy pixels from the top left corner of its cursor-mode box
    // (the bar's controls stand at fixed places around it).
    Rect right_bar_point(int dx, int dy) {
        const std::vector<std::string> bar = trace_lines("rightbar");
        Rect modes;
        if (!bar.empty())
            std::sscanf(bar.back().c_str(), "rightbar modes %d %d %d %d", &modes.x, &modes.y, &modes.width,
                        &modes.height);
        return Rect{modes.x + dx, modes.y + dy, 1, 1};
    }
    Rect delete_button() { return right_bar_point(41, -19); }
    Rect first_form_row() { return right_bar_point(30, -186); }

    // The window made tall enough for every control of the side bars; the canvas after it.
    void enlarge(const std::string& window, Rect& canvas) {
        const std::size_t drawn = trace_lines("drawn").size();
        run_tool({"/usr/bin/xdotool", "windowsize", "--sync", window, "900", "730"}, tool_env());
        ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "no picture after the resize";
        pause_ms(800);
    }

    // Dismiss every message box until the canvas asks for Calculate; the prompts seen.
    bool wait_for_calculate_notice(std::size_t notices_before) {
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end) {
            dismiss_messages();
            if (trace_lines("notice").size() > notices_before) return true;
            pause_ms(300);
        }
        return false;
    }

    static bool contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(CalculationEndToEnd, AFailedCalculateKeepsTheTypedDataAndTheCanvasAsksForCalculate) {
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    enlarge(window, canvas);

    // Input1 > Title+Axes: a new title.
    menu_keys(window, {"alt+1", "t"});
    std::map<int, Rect> dialog = wait_dialog("Title - Axes");
    ASSERT_FALSE(dialog.empty()) << "no Title - Axes dialog";
    ASSERT_TRUE(type_into("Title - Axes", dialog, id_title, "Kept title"));
    ASSERT_TRUE(click_control(dialog, id_ok));
    pause_ms(800);

    // The right bar's Delete of the cube's only form: the calculation has nothing to work on.
    const std::size_t notices = trace_lines("notice").size();
    click_at(first_form_row());
    click_at(delete_button());
    answer("Delete form number 1 ?", "Return");

    // The calculation that follows fails; its messages answered, the canvas asks for Calculate.
    ASSERT_TRUE(wait_for_calculate_notice(notices)) << "the canvas still shows the old crystal";
    EXPECT_EQ(trace_lines("notice").back(), "notice Hit Calculate to see structure");
    const Picture asked = screenshot_when(
        "asked", [&](const Picture& p) { return inside(p, canvas) && marks_on_background(p, canvas).count < 3000; });
    ASSERT_TRUE(inside(asked, canvas));
    EXPECT_LT(marks_on_background(asked, canvas).count, 3000) << "a crystal is drawn for data that do not hold it";

    // Save writes the data as typed: the new title, and the deleted form stays deleted.
    const std::string path = data_ + "/cube.kdx";
    const std::string before = kaldex::test::file_text(path);
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+s"}, tool_env());
    const auto end = Clock::now() + std::chrono::seconds(15);
    std::string saved = before;
    while (Clock::now() < end && saved == before) {
        dismiss_messages();
        pause_ms(300);
        saved = kaldex::test::file_text(path);
    }
    ASSERT_NE(saved, before) << "nothing was saved";
    EXPECT_EQ(saved.rfind("Kept title", 0), 0u) << saved.substr(0, 80);
    EXPECT_FALSE(std::regex_search(saved, std::regex("\n +1 +0 +0 +1\\.0+ "))) << "the deleted form came back";
}

TEST_F(CalculationEndToEnd, ARightBarDeleteIsAnEditThatClosingAsksToSave) {
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    enlarge(window, canvas);

    // Delete the cube's only form: Yes, then the calculation has nothing to work on.
    const std::size_t notices = trace_lines("notice").size();
    click_at(first_form_row());
    click_at(delete_button());
    answer("Delete form number 1 ?", "Return");
    ASSERT_TRUE(wait_for_calculate_notice(notices)) << "the deleted form is still drawn";

    // File > Close asks to save the edit; Cancel keeps the window and the data.
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+w"}, tool_env());
    const std::string question = wait_for_window("^Save changes to file:$", 10000);
    ASSERT_FALSE(question.empty()) << "closing dropped the edit without asking";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", question, "key", "Escape"}, tool_env());
    pause_ms(800);
    EXPECT_FALSE(window_ids("^KALDEX \\[cube\\.kdx\\]$").empty()) << "Cancel closed the window";
}

TEST_F(CalculationEndToEnd, EnterInResetScalingCancelsWithoutHelp) {
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";

    // Input2 > Reset Centering and Displacements..., then Enter at once.
    menu_keys(window, {"alt+2", "End", "Up", "Return"});
    const std::map<int, Rect> dialog = wait_dialog("Reset Scaling and Centering");
    ASSERT_FALSE(dialog.empty()) << "no Reset Scaling and Centering dialog";
    const std::string box = wait_for_window_only("^Reset Scaling and Centering$");
    ASSERT_FALSE(box.empty());
    pause_ms(500);
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", box, "key", "Return"}, tool_env());
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end && !window_ids("^Reset Scaling and Centering$").empty()) pause_ms(100);
    EXPECT_TRUE(window_ids("^Reset Scaling and Centering$").empty()) << "Enter did not close the dialog";
    pause_ms(500);
    EXPECT_TRUE(trace_lines("help").empty()) << "Enter opened the help";
}

TEST_F(CalculationEndToEnd, TheOrientationSquareFollowsCrystalVectorWithReplotCleared) {
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    enlarge(window, canvas);
    const Rect square{canvas.x - 110, canvas.y + 2, 106, 106};
    const Picture first = screenshot_with_marks("first", square, 51);
    ASSERT_TRUE(inside(first, square));
    ASSERT_GT(marks_on_background(first, square).count, 50) << "no axes in the orientation square";

    // Rotation > Crystal Vector: 40 degrees about [1 1 0], Replot cleared, Done.
    menu_keys(window, {"alt+r", "v"});
    const std::map<int, Rect> dialog = wait_dialog("Rotate on Crystal Vector");
    ASSERT_FALSE(dialog.empty()) << "no Crystal Vector dialog";
    const char* uvw[3] = {"1", "1", "0"};
    for (int c = 0; c < 3; ++c) ASSERT_TRUE(type_into("Rotate on Crystal Vector", dialog, id_vector[c], uvw[c]));
    ASSERT_TRUE(type_into("Rotate on Crystal Vector", dialog, id_angle, "40"));
    ASSERT_TRUE(click_control(dialog, id_rotate));
    ASSERT_TRUE(click_control(dialog, id_replot));
    const std::size_t indicators = trace_lines("indicator").size();
    ASSERT_TRUE(click_control(dialog, id_ok));
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end && !window_ids("^Rotate on Crystal Vector$").empty()) pause_ms(100);
    const Picture turned = screenshot_changed_from("turned", first, square, 30);
    EXPECT_GT(differing_pixels(first, turned, square), 30) << "the orientation square did not follow the crystal";
    // Closing the dialog repaints what it covered; the command itself must ask for the square.
    std::string last;
    EXPECT_TRUE(wait_for_trace("indicator", indicators + 1, last)) << "the command did not repaint the orientation square";
}
