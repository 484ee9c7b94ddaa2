// The new-data sequence in the real program: Ctrl+N steps through Title/Axes, Symmetry and Forms
// (with the checks that send the user back), the crystal is calculated and drawn as
// "Untitled.kdx", and Save As writes a file that draws the same crystal again; the same road with
// a space group and its Donnay-Harker forms, and with a point group the cell does not fit, whose
// listing gives the solid of all its faces. Dialog controls are found through the program's trace.
#include "end_to_end_fixture.h"

#include <filesystem>

namespace {

const char* const donnay_question = "Do you want to use a Donnay-Harker list of forms (you must know the space group)?";
const char* const calculate_question = "New input completed - calculate now ?";

class NewDataEndToEnd : public EndToEnd {
protected:
    // OK of the Forms List and Yes to calculating: the new data set's window ("" when none came),
    // its first picture's canvas into canvas.
    std::string calculate_new_data(const std::map<int, Rect>& forms, Rect& canvas) {
        focus_window("^Forms List$");
        if (!click_control(forms, 5100)) return "";
        answer(calculate_question, "Return");
        const std::string window = wait_for_window_only("^KALDEX \\[Untitled\\.kdx\\]$", 20000);
        if (window.empty() || !wait_for_drawing(1, canvas)) return "";
        return window;
    }
};

}  // namespace

TEST_F(NewDataEndToEnd, NewDataSetStepsToACubeThatSaveAsWrites) {
    start_new_data();
    if (HasFatalFailure()) return;

    std::map<int, Rect> title = wait_dialog("Title - Axes");
    ASSERT_FALSE(title.empty()) << "no Title - Axes dialog";
    ASSERT_TRUE(type_into("Title - Axes", title, 6002, "Cube"));
    choose("Title - Axes", title, 6003, {"End"});  // "cubic"
    title = wait_dialog("Title - Axes");
    ASSERT_FALSE(title.empty()) << "the cubic fields were not laid out";
    EXPECT_FALSE(title.count(6012)) << "b is fixed by the cubic system";
    ASSERT_TRUE(type_into("Title - Axes", title, 6011, "5"));
    ASSERT_TRUE(click_control(title, 5100));

    // Closing the symmetry dialog without a group sends the user back to it.
    std::map<int, Rect> symmetry = wait_dialog("Point Symmetry");
    ASSERT_FALSE(symmetry.empty());
    focus_window("^Point Symmetry$");
    ASSERT_TRUE(click_control(symmetry, 5101));
    answer("Symmetry group must be selected", "Return");
    symmetry = wait_dialog("Point Symmetry");
    ASSERT_FALSE(symmetry.empty());
    focus_window("^Point Symmetry$");
    ASSERT_TRUE(click_control(symmetry, 9148));  // "m3m - Oh"
    ASSERT_TRUE(click_control(symmetry, 5100));

    // No forms: the user is sent back; then the form (1 0 0) at 1.0.
    answer(donnay_question, "Escape");
    std::map<int, Rect> forms = wait_dialog("Forms List");
    ASSERT_FALSE(forms.empty());
    focus_window("^Forms List$");
    ASSERT_TRUE(click_control(forms, 5100));
    answer("Forms must be entered", "Return");
    answer(donnay_question, "Escape");
    forms = wait_dialog("Forms List");
    ASSERT_FALSE(forms.empty());
    focus_window("^Forms List$");
    ASSERT_TRUE(click_control(forms, 6027));
    const std::map<int, Rect> editor = wait_dialog("Add/Revise Form");
    ASSERT_FALSE(editor.empty());
    focus_window("^Add/Revise Form$");
    ASSERT_TRUE(click_control(editor, 5100));
    pause_ms(300);
    Rect canvas;
    const std::string window = calculate_new_data(forms, canvas);
    ASSERT_FALSE(window.empty()) << "no picture in a graphics window for the new data set";
    const Picture cube = settled_screenshot("new_cube", canvas);
    ASSERT_TRUE(inside(cube, canvas));
    const Marks marks = marks_on_background(cube, canvas);
    EXPECT_GT(marks.count, 200) << "no crystal edges in the canvas";
    EXPECT_GT(marks.right - marks.left, 40);
    EXPECT_FALSE(std::filesystem::exists(data_ + "/Untitled.kdx")) << "nothing is written before a save";
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_) << "a message came on the way";

    // Save of the new data set asks for its file, starting in the home folder: this first start's
    // data folder is the program's samples folder, which is not the user's to write. Cancelled,
    // it writes nothing.
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+s"}, tool_env());
    const std::string asked = wait_for_window_only("^Save a KALDEX data file$");
    ASSERT_FALSE(asked.empty()) << "Save did not ask for a file";
    const std::vector<std::string> choosers = trace_lines("chooser");
    ASSERT_FALSE(choosers.empty());
    EXPECT_EQ(choosers.back(), "chooser Save a KALDEX data file in " + home_);
    pause_ms(500);
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", asked, "key", "Escape"}, tool_env());
    EXPECT_TRUE(window_gone("^Save a KALDEX data file$"));
    EXPECT_FALSE(std::filesystem::exists(program_dir_ + "/samples/Untitled.kdx"));
    EXPECT_FALSE(std::filesystem::exists(data_ + "/Untitled.kdx"));

    // Save As writes the data set; it reads back to the same crystal and the same picture.
    const std::string saved = data_ + "/new.kdx";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "alt+f"}, tool_env());
    pause_ms(300);
    run_tool({"/usr/bin/xdotool", "key", "a"}, tool_env());
    const std::string chooser = wait_for_window_only("^Save a KALDEX data file$");
    ASSERT_FALSE(chooser.empty()) << "no Save As chooser";
    pause_ms(500);
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", chooser, "key", "ctrl+a", "type", "--delay", "20", saved},
             tool_env());
    run_tool({"/usr/bin/xdotool", "key", "Return"}, tool_env());
    ASSERT_FALSE(wait_for_window_only("^KALDEX \\[new\\.kdx\\]$", 20000).empty()) << "no title for the saved file";
    std::stringstream text(kaldex::test::file_text(saved));
    std::string first, header;
    std::getline(text, first);
    std::getline(text, header);
    EXPECT_EQ(first, "Cube");
    EXPECT_EQ(header.substr(0, 12), "    32  m3m ") << header;
    kill_and_reap(program_pid_);

    start_program({"new.kdx"});
    ASSERT_FALSE(wait_for_window("^KALDEX \\[new\\.kdx\\]$").empty());
    Rect again;
    ASSERT_TRUE(wait_for_drawing(2, again));
    const Picture reread =
        screenshot_when("reread_cube", [&](const Picture& p) { return inside(p, again) && differing_pixels(cube, p, canvas) == 0; });
    ASSERT_TRUE(inside(reread, again));
    EXPECT_EQ(again.width, canvas.width);
    EXPECT_EQ(again.height, canvas.height);
    EXPECT_EQ(differing_pixels(cube, reread, canvas), 0) << "the saved crystal draws differently";
}

TEST_F(NewDataEndToEnd, NewDataSetFromASpaceGroupDrawsAMonoclinicCrystal) {
    start_new_data();
    if (HasFatalFailure()) return;

    std::map<int, Rect> title = wait_dialog("Title - Axes");
    ASSERT_FALSE(title.empty());
    ASSERT_TRUE(type_into("Title - Axes", title, 6002, "Monoclinic"));
    choose("Title - Axes", title, 6003, {"Home", "Down", "Down"});  // "monoclinic"
    title = wait_dialog("Title - Axes");
    ASSERT_FALSE(title.empty());
    ASSERT_TRUE(title.count(6015)) << "beta is free";
    EXPECT_FALSE(title.count(6014)) << "alpha is fixed";
    ASSERT_TRUE(type_into("Title - Axes", title, 6011, "5"));
    ASSERT_TRUE(type_into("Title - Axes", title, 6012, "7"));
    ASSERT_TRUE(type_into("Title - Axes", title, 6013, "6"));
    ASSERT_TRUE(type_into("Title - Axes", title, 6015, "105"));
    ASSERT_TRUE(click_control(title, 5100));

    const std::map<int, Rect> symmetry = wait_dialog("Point Symmetry");
    ASSERT_FALSE(symmetry.empty());
    focus_window("^Point Symmetry$");
    ASSERT_TRUE(click_control(symmetry, 9121));  // "2/m - C2h"
    ASSERT_TRUE(click_control(symmetry, 5100));

    answer(donnay_question, "Return");
    const std::map<int, Rect> group = wait_dialog("Bravais/Donnay/Harker Morphology");
    ASSERT_FALSE(group.empty());
    ASSERT_TRUE(type_into("Bravais/Donnay/Harker Morphology", group, 6019, "P 1 21/c 1"));
    ASSERT_TRUE(click_control(group, 5100));
    answer(calculate_question, "Return");

    ASSERT_FALSE(wait_for_window_only("^KALDEX \\[Untitled\\.kdx\\]$", 20000).empty());
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    const Picture shot = crystal_shot("monoclinic", canvas);
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_) << "a message came on the way";
}

// A cell that does not fit its point group: File > New on the triclinic setting with alpha 105,
// the group 2/m (unique axis b) and four forms typed in the Forms List. The calculation draws the
// solid of all ten faces (10 faces, 16 corners, volume 7.9663), not the one a sector of the group
// would give (9 faces, 14 corners, volume 11.88), and no message comes on the way.
TEST_F(NewDataEndToEnd, ACellThatDoesNotFitItsPointGroupGetsTheSolidOfAllItsFaces) {
    start_new_data();
    if (HasFatalFailure()) return;

    // A new data set starts on the triclinic setting: every length and angle is free.
    const std::map<int, Rect> title = wait_dialog("Title - Axes");
    ASSERT_FALSE(title.empty()) << "no Title - Axes dialog";
    ASSERT_TRUE(type_into("Title - Axes", title, 6002, "Alpha 105 under 2/m"));
    const std::pair<int, const char*> cell[] = {{6011, "1"},  {6012, "1.2"}, {6013, "1.5"},
                                                {6014, "105"}, {6015, "90"},  {6016, "90"}};
    for (const auto& [id, value] : cell) ASSERT_TRUE(type_into("Title - Axes", title, id, value)) << id;
    ASSERT_TRUE(click_control(title, 5100));

    const std::map<int, Rect> symmetry = wait_dialog("Point Symmetry");
    ASSERT_FALSE(symmetry.empty()) << "no Point Symmetry dialog";
    focus_window("^Point Symmetry$");
    ASSERT_TRUE(click_control(symmetry, 9121));  // "2/m - C2h"
    ASSERT_TRUE(click_control(symmetry, 5100));

    answer(donnay_question, "Escape");
    const std::map<int, Rect> forms = wait_dialog("Forms List");
    ASSERT_FALSE(forms.empty()) << "no Forms List";
    struct Form {
        const char *h, *k, *l, *distance;
    };
    for (const Form& form : {Form{"1", "0", "0", "1"}, Form{"0", "1", "0", "1"}, Form{"0", "0", "1", "1"},
                             Form{"1", "1", "1", "1.3"}}) {
        focus_window("^Forms List$");
        ASSERT_TRUE(click_control(forms, 6027));
        const std::map<int, Rect> editor = wait_dialog("Add/Revise Form");
        ASSERT_FALSE(editor.empty()) << "no form editor";
        for (const auto& [id, value] : {std::pair{6019, form.h}, std::pair{6036, form.k}, std::pair{6037, form.l},
                                        std::pair{6039, form.distance}})
            ASSERT_TRUE(type_into("Add/Revise Form", editor, id, value)) << id;
        focus_window("^Add/Revise Form$");
        ASSERT_TRUE(click_control(editor, 5100));
        ASSERT_TRUE(window_gone("^Add/Revise Form$")) << "the form editor stayed";
    }
    Rect canvas;
    const std::string window = calculate_new_data(forms, canvas);
    ASSERT_FALSE(window.empty()) << "no picture in a graphics window for the new data set";
    const Picture shot = crystal_shot("unfitting_cell", canvas);

    // File > List Results: the cell and group as typed, and the solid of all ten faces.
    const std::string text = listing(window);
    ASSERT_FALSE(text.empty()) << "no listing";
    EXPECT_NE(text.find(" AL,BE,GA:  105.0000   90.0000   90.0000"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(listed_line(text, "Crystal class").find("2/m"), std::string::npos) << listed_line(text, "Crystal class");
    EXPECT_EQ(listed_counts(text), "10 16 24") << text;
    double volume = 0;
    const std::string total = listed_line(text, "Total volume:");
    ASSERT_EQ(std::sscanf(total.c_str(), "Total volume: %lf", &volume), 1) << text;
    EXPECT_NEAR(volume, 7.9663, 2e-4) << total;
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_) << "a message came: " << trace_lines("prompt").back();
}

// Dialogs that either main window can start stand over the visible one: from the graphics window
// (the start window hidden) they are transient for it and centred on it.
class StandOver : public NewDataEndToEnd {
protected:
    void expect_over(const std::string& dialog, const std::string& window) {
        const std::string transient = run_tool({"/usr/bin/xprop", "-id", dialog, "WM_TRANSIENT_FOR"}, tool_env());
        const std::size_t hash = transient.find("# ");
        ASSERT_NE(hash, std::string::npos) << transient;
        EXPECT_EQ(std::stoul(transient.substr(hash + 2), nullptr, 16), std::stoul(window)) << transient;
        const auto [wx, wy] = centre(window);
        const auto [dx, dy] = centre(dialog);
        EXPECT_NEAR(dx, wx, 40);
        EXPECT_NEAR(dy, wy, 40);
    }
    std::pair<int, int> centre(const std::string& id) {
        const std::string text = run_tool({"/usr/bin/xdotool", "getwindowgeometry", id}, tool_env());
        int x = 0, y = 0, w = 0, h = 0;
        const std::size_t p = text.find("Position: "), g = text.find("Geometry: ");
        if (p != std::string::npos) std::sscanf(text.c_str() + p, "Position: %d,%d", &x, &y);
        if (g != std::string::npos) std::sscanf(text.c_str() + g, "Geometry: %dx%d", &w, &h);
        return {x + w / 2, y + h / 2};
    }
};

TEST_F(StandOver, TheNewSequenceFromTheGraphicsWindow) {
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    prompts_seen_ = trace_lines("prompt").size();
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+n"}, tool_env());
    answer(new_data_question, "Return");
    ASSERT_FALSE(wait_dialog("Title - Axes").empty());
    const std::string dialog = wait_for_window_only("^Title - Axes$");
    ASSERT_FALSE(dialog.empty());
    expect_over(dialog, window);
}

TEST_F(StandOver, TheImportOptionsFromTheGraphicsWindow) {
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "150", "alt+f", "i"}, tool_env());
    const std::string formats = wait_for_window("^Import a File$");
    ASSERT_FALSE(formats.empty()) << "no format dialog";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", formats, "key", "Return"}, tool_env());
    // "Crystal(s) are already present ..." answered with its default (replace) on the way.
    const std::string options = wait_for_window("^Import File$");
    ASSERT_FALSE(options.empty()) << "no import options";
    expect_over(options, window);
}
