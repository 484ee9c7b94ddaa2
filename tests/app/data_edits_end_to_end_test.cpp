// Which roads of the real program leave something to save and which hide the picture: an edit
// applied with the epitaxial bar's Calculate is asked to be saved and a bar field that is not a
// number is refused; a title changed alone keeps the picture and List Results; Cancel in the view
// and crystal dialogs and the HP-GL and raster outputs leave nothing to save and never bring the
// Calculate notice. The operate-mode switch leaves nothing to save over the file, data typed after
// it draw and are saved under a new name, and a refused Read from File forgets no edit. A triclinic
// crystal saved and opened again keeps its cell and its solid through an OK of Title - Axes, and a
// cell that is no cell is refused there with the dialog kept open.
#include "end_to_end_fixture.h"
#include "page_readers.h"
#include "reference_readers.h"
#include "twin_planes_fixture.h"

namespace {

constexpr int id_cancel = 5101;
constexpr int id_epi_distance = 6374;      // the epitaxial bar
constexpr int id_epi_calculate = 7329;
constexpr int id_epi_read = 6201;          // Epitaxial Crystals: Read from File
constexpr int id_edges_in_faces = 6085;   // Preferences

class DataEditsEndToEnd : public EndToEnd {
protected:
    std::string start_with(const std::string& name, Rect& canvas) {
        start_program({name});
        const std::string window =
            wait_for_window("^KALDEX \\[" + std::regex_replace(name, std::regex("\\."), "\\.") + "\\]$");
        if (window.empty() || !wait_for_drawing(1, canvas)) return "";
        pause_ms(800);
        prompts_seen_ = trace_lines("prompt").size();
        return window;
    }

    // The shipped cube copied to path (its text in stored) and opened (its canvas), then Modes > Operate >
    // Cartesian answered Yes; the window, or "" when it did not draw.
    std::string cube_switched_to_cartesian(const std::string& path, std::string& stored, Rect& canvas) {
        std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/examples/cube.kdx", path);
        stored = kaldex::test::file_text(path);
        const std::string window = start_with("cube.kdx", canvas);
        if (window.empty()) return "";
        mode_item(window, "o", 1);
        answer("Do you want to switch to Cartesian (QKALDEX) mode ?", "Return");
        pause_ms(800);
        return window;
    }

    // The window made tall enough for every control of the side bars; the canvas after it.
    void enlarge(const std::string& window, Rect& canvas) {
        const std::size_t drawn = trace_lines("drawn").size();
        run_tool({"/usr/bin/xdotool", "windowsize", "--sync", window, "960", "740"}, tool_env());
        ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "no picture after the resize";
        pause_ms(800);
    }

    // A dialog opened by keys into the window, then its Cancel.
    void cancel_dialog(const std::string& window, const std::vector<std::string>& keys, const std::string& title) {
        const std::map<int, Rect> controls = open_dialog(window, keys, title);
        ASSERT_FALSE(controls.empty()) << "no dialog " << title;
        focus_window("^" + title + "$");
        ASSERT_TRUE(click_control(controls, id_cancel)) << title;
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!window_ids("^" + title + "$").empty() && Clock::now() < end) pause_ms(100);
        pause_ms(500);
    }

    // File > Close: true when the window closed without a save question; a question that came is
    // answered with key.
    bool closes_without_question(const std::string& window, const std::string& key = "Escape") {
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+w"}, tool_env());
        const auto end = Clock::now() + std::chrono::seconds(15);
        while (Clock::now() < end) {
            const std::vector<std::string> save = window_ids("^Save changes to file:$");
            if (!save.empty()) {
                pause_ms(200);
                run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", save.front(), "key", key}, tool_env());
                pause_ms(500);
                return false;
            }
            if (!window_ids("^KALDEX Startup Window$").empty()) return true;
            pause_ms(100);
        }
        ADD_FAILURE() << "the window neither closed nor asked";
        return false;
    }

    std::size_t notices() { return trace_lines("notice").size(); }
};

// An ordinary desktop: the program under a window manager.
class DataEditsUnderAWindowManager : public DataEditsEndToEnd {
protected:
    void SetUp() override {
        DataEditsEndToEnd::SetUp();
        if (IsSkipped()) return;
        for (const char* tool : {"/usr/bin/openbox", "/usr/bin/xprop"})
            if (access(tool, X_OK) != 0) GTEST_SKIP() << tool << " missing";
        ASSERT_TRUE(start_window_manager()) << "no window manager";
    }
};

}  // namespace

TEST_F(DataEditsUnderAWindowManager, EdgesInFacesFromThePreferencesAsksForCalculateAndIsSaved) {
    std::ofstream(data_ + "/twin.kdx") << twin_with_two_planes();
    Rect canvas;
    const std::string window = start_with("twin.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";

    // Settings > Preferences: tick "Edges in faces", OK.
    const std::map<int, Rect> preferences = open_dialog(window, {"alt+s", "p"}, "Preferences");
    ASSERT_FALSE(preferences.empty()) << "no Preferences dialog";
    focus_window("^Preferences$");
    ASSERT_TRUE(click_control(preferences, id_edges_in_faces));
    ASSERT_TRUE(click_control(preferences, id_ok));
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (notices() == 0 && Clock::now() < end) pause_ms(100);
    EXPECT_EQ(notices(), 1u) << "the old crystal stays drawn after the calculated crystal changed";

    // File > List Results is refused until Calculate.
    menu_keys(window, {"alt+f", "l"});
    answer("Hit Calculate to see structure", "Return");
    pause_ms(500);
    EXPECT_TRUE(window_ids("^List Input$").empty()) << "List Results would list the old crystal";

    // Closing asks to save; Yes writes the option into the twin's line.
    EXPECT_FALSE(closes_without_question(window, "Return")) << "the changed option was dropped without asking";
    ASSERT_FALSE(wait_for_window("^KALDEX Startup Window$").empty()) << "the window did not close";
    const std::string saved = kaldex::test::file_text(data_ + "/twin.kdx");
    EXPECT_NE(saved.find("-777     1     1     1     0 180.000000     1 !Reflection_twin"), std::string::npos)
        << saved.substr(saved.find("-777"), 70);
}

TEST_F(DataEditsUnderAWindowManager, TheStereoAngleFieldIgnoresANonNumber) {
    shaded_octahedron(data_, "octahedron.kdx", 1);  // the 2D stereo pair, which shows the field
    Rect canvas;
    const std::string window = start_with("octahedron.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    enlarge(window, canvas);
    const std::vector<std::string> traced = trace_lines("stereofield");
    ASSERT_FALSE(traced.empty()) << "no stereo-angle field";
    Rect field;
    std::sscanf(traced.back().c_str(), "stereofield %d %d %d %d", &field.x, &field.y, &field.width, &field.height);

    // "abc" typed over the angle: nothing drawn anew, nothing asked.
    run_tool({"/usr/bin/xdotool", "windowactivate", "--sync", window}, tool_env());
    click_at(field);
    pause_ms(500);
    const std::size_t drawn = trace_lines("drawn").size();
    run_tool({"/usr/bin/xdotool", "key", "ctrl+a", "type", "--delay", "60", "abc"}, tool_env());
    pause_ms(1500);
    EXPECT_EQ(trace_lines("drawn").size(), drawn) << "a text without a number was applied";
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_) << trace_lines("prompt").back();

    // 4.5 is applied and saved; the non-number left no 0 behind.
    run_tool({"/usr/bin/xdotool", "key", "ctrl+a", "type", "--delay", "60", "4.5"}, tool_env());
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "the angle was not applied";
    pause_ms(800);
    EXPECT_FALSE(closes_without_question(window, "Return")) << "the new angle was dropped without asking";
    ASSERT_FALSE(wait_for_window("^KALDEX Startup Window$").empty()) << "the window did not close";
    const std::string saved = kaldex::test::file_text(data_ + "/octahedron.kdx");
    EXPECT_NE(saved.find(" 40.00000  0.20000  0.50000  4.50000 "), std::string::npos) << saved;
}

TEST_F(DataEditsEndToEnd, AnEpitaxialBarEditIsAskedToBeSavedAndANonNumberIsRefused) {
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/examples/epitaxial_pair.kdx",
                               data_ + "/epitaxial_pair.kdx");
    const std::string path = data_ + "/epitaxial_pair.kdx";
    Rect canvas;
    const std::string window = start_with("epitaxial_pair.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    enlarge(window, canvas);
    std::map<int, Rect> bar;
    for (std::map<int, Rect> layout; !(layout = wait_dialog("Epitaxial bar", 2000)).empty();) bar = layout;
    ASSERT_EQ(bar.count(id_epi_distance), 1u) << "no epitaxial bar";

    // "abc" as the distance: refused by the field's name, nothing drawn anew, nothing to save.
    const std::size_t drawn = trace_lines("drawn").size();
    ASSERT_TRUE(click_control(bar, id_epi_distance));
    run_tool({"/usr/bin/xdotool", "key", "ctrl+a", "BackSpace", "type", "--delay", "20", "abc"}, tool_env());
    ASSERT_TRUE(click_control(bar, id_epi_calculate));
    const std::string warning = wait_for_window_only("^Warning$");
    ASSERT_FALSE(warning.empty()) << "the distance was not refused";
    const std::vector<std::string> prompts = trace_lines("prompt");
    ASSERT_GT(prompts.size(), prompts_seen_);
    EXPECT_EQ(prompts.back(), "prompt Distance is not a number: abc");
    pause_ms(200);
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", warning, "key", "Return"}, tool_env());
    const auto gone = Clock::now() + std::chrono::seconds(10);
    while (!window_ids("^Warning$").empty() && Clock::now() < gone) pause_ms(100);
    pause_ms(800);
    EXPECT_EQ(trace_lines("drawn").size(), drawn) << "the refused distance was applied";

    // 0.5 applied with Calculate: the guest moves, and closing asks to save it; Yes writes it.
    ASSERT_TRUE(click_control(bar, id_epi_distance));
    run_tool({"/usr/bin/xdotool", "key", "ctrl+a", "BackSpace", "type", "--delay", "20", "0.5"}, tool_env());
    ASSERT_TRUE(click_control(bar, id_epi_calculate));
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "Calculate drew nothing";
    pause_ms(500);
    EXPECT_EQ(notices(), 0u);
    EXPECT_FALSE(closes_without_question(window, "Return")) << "the applied distance was dropped without asking";
    ASSERT_FALSE(wait_for_window("^KALDEX Startup Window$").empty()) << "the window did not close";
    const std::string saved = kaldex::test::file_text(path);
    EXPECT_NE(saved.find("   0.500000     0 !Epitaxy"), std::string::npos) << saved.substr(saved.find("-666"), 60);
}

TEST_F(DataEditsEndToEnd, ATitleChangedAloneKeepsThePictureAndListResults) {
    Rect canvas;
    write_cube("cube.kdx");
    const std::string window = start_with("cube.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";

    // Input1 > Title+Axes: only the title.
    const std::size_t drawn = trace_lines("drawn").size();
    menu_keys(window, {"alt+1", "t"});
    const std::map<int, Rect> dialog = wait_dialog("Title - Axes");
    ASSERT_FALSE(dialog.empty()) << "no Title - Axes dialog";
    ASSERT_TRUE(type_into("Title - Axes", dialog, id_title, "Only a new title"));
    ASSERT_TRUE(click_control(dialog, id_ok));
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "the picture was not drawn again";
    pause_ms(600);
    EXPECT_EQ(notices(), 0u) << "the canvas asks for Calculate after a title change";
    const Picture shot = screenshot_with_marks("titled", canvas);
    ASSERT_TRUE(inside(shot, canvas));
    EXPECT_GT(marks_on_background(shot, canvas).count, 200) << "no crystal drawn";

    // File > List Results: its options, then the listing, without the Calculate notice.
    const std::map<int, Rect> options = open_dialog(window, {"alt+f", "l"}, "List Input");
    ASSERT_FALSE(options.empty()) << "List Results was refused";
    ASSERT_TRUE(click_control(options, id_ok));
    EXPECT_FALSE(wait_for_window_only("^List Results \\(File: Results\\.kdl\\)$").empty()) << "no listing";
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_) << trace_lines("prompt").back();

    // The title is an edit to save.
    EXPECT_FALSE(closes_without_question(window));
}

TEST_F(DataEditsEndToEnd, CancelsAndOutputsLeaveNothingToSaveAndNoNotice) {
    if (access("/usr/bin/hp2xx", X_OK) != 0) GTEST_SKIP() << "hp2xx missing";
    Rect canvas;
    write_cube("cube.kdx");
    const std::string window = start_with("cube.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";

    cancel_dialog(window, perspective_keys, "Perspective");
    cancel_dialog(window, {"alt+2", "g"}, "Stereopair Angle");
    cancel_dialog(window, {"alt+1", "d"}, "Bravais/Donnay/Harker Morphology");
    cancel_dialog(window, {"alt+1", "t"}, "Title - Axes");
    EXPECT_EQ(notices(), 0u) << "a Cancel hid the picture";

    // File > Pen Plotter to an HP-GL file that hp2xx reads.
    const std::string pgl = data_ + "/cube.pgl";
    ASSERT_TRUE(write_pen_plot(window, pgl)) << "no pen-plotter dialog, chooser or file";
    std::string report;
    EXPECT_EQ(kaldex::test::hp2xx_read(pgl, work_ + "/cube.pbm", &report), 0) << report;

    // File > Raster File: a PNG of the 2D picture.
    const std::string png = data_ + "/cube.png";
    file_item_from_bottom(window, raster_item);
    const std::map<int, Rect> raster = wait_dialog(raster_dialog);
    ASSERT_FALSE(raster.empty()) << "no raster dialog";
    focus_window(std::string("^") + raster_dialog_name + "$");
    click_radio_item(raster.at(id_raster_file_type), 3, 4);
    ASSERT_TRUE(click_control(raster, id_ok));
    ASSERT_TRUE(save_in_chooser("^Write a raster file$", png)) << "no raster chooser";
    ASSERT_TRUE(wait_for_file(png));
    EXPECT_FALSE(kaldex::test::identify_size(png).empty());

    EXPECT_EQ(notices(), 0u);
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_) << trace_lines("prompt").back();
    EXPECT_TRUE(closes_without_question(window)) << "a Cancel or an output left something to save";
}

// Modes > Operate > Cartesian leaves no data of the crystal mode: Close asks nothing, and the file
// the crystal came from is as it was, byte for byte.
TEST_F(DataEditsEndToEnd, TheOperateSwitchLeavesTheFileAsItWas) {
    const std::string path = data_ + "/cube.kdx";
    std::string stored;
    Rect canvas;
    const std::string window = cube_switched_to_cartesian(path, stored, canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    // A question that comes anyway is answered Yes, as the user of the report did.
    EXPECT_TRUE(closes_without_question(window, "Return")) << "the data of the mode left were offered for saving";
    ASSERT_FALSE(wait_for_window("^KALDEX Startup Window$").empty()) << "the window did not close";
    EXPECT_EQ(kaldex::test::file_text(path), stored) << "the switch wrote over the file";
}

// Modes > Operate > Cartesian, then a title, a symmetry file and a form typed through Input1:
// Calculate draws the typed crystal, and Close offers it for saving under a new name through Save
// As; the file the cube came from is as it was, byte for byte.
TEST_F(DataEditsEndToEnd, DataTypedAfterTheOperateSwitchDrawAndAreSavedUnderANewName) {
    const std::string path = data_ + "/cube.kdx";
    std::string stored;
    Rect canvas;
    const std::string window = cube_switched_to_cartesian(path, stored, canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";

    // A dialog's field replaced by text (the title is a pattern).
    const auto type = [this](const std::string& title, const std::map<int, Rect>& controls, int id,
                             const std::string& text) {
        focus_window(title);
        ASSERT_TRUE(click_control(controls, id)) << id;
        run_tool({"/usr/bin/xdotool", "key", "ctrl+a", "BackSpace", "type", "--delay", "20", text}, tool_env());
        pause_ms(100);
    };
    const auto gone = [this](const std::string& title) {
        return window_gone(title);
    };
    std::map<int, Rect> dialog = open_dialog(window, {"alt+1", "t"}, "Title - Axes");
    ASSERT_FALSE(dialog.empty()) << "no Title - Axes dialog";
    type("^Title - Axes$", dialog, id_title, "Typed after the switch");
    ASSERT_TRUE(click_control(dialog, id_ok));
    ASSERT_TRUE(gone("^Title - Axes$"));
    dialog = open_dialog(window, {"alt+1", "s"}, "Symmetry - Cartesian Matrices");
    ASSERT_FALSE(dialog.empty()) << "no Cartesian symmetry dialog";
    type("^Symmetry - Cartesian Matrices$", dialog, 6019, program_dir_ + "/samples/icosahedral.sym");
    ASSERT_TRUE(click_control(dialog, id_ok));
    ASSERT_TRUE(gone("^Symmetry - Cartesian Matrices$"));
    const std::map<int, Rect> forms = open_dialog(window, {"alt+1", "f"}, "Forms List");
    ASSERT_FALSE(forms.empty()) << "no Forms List";
    focus_window("^Forms List$");
    ASSERT_TRUE(click_control(forms, 6027));
    const std::map<int, Rect> editor = wait_dialog("Add/Revise Form (Cartesian)");
    ASSERT_FALSE(editor.empty()) << "no form editor";
    const std::string editor_name = "^Add/Revise Form \\(Cartesian\\)$";
    for (auto [id, text] : {std::pair{6019, "0"}, std::pair{6036, "0"}, std::pair{6037, "1"}, std::pair{6039, "1"}})
        type(editor_name, editor, id, text);
    focus_window(editor_name);
    ASSERT_TRUE(click_control(editor, id_ok));
    ASSERT_TRUE(gone(editor_name));
    focus_window("^Forms List$");
    ASSERT_TRUE(click_control(forms, id_ok));
    ASSERT_TRUE(gone("^Forms List$"));
    pause_ms(500);

    // The left bar's Calculate draws the typed crystal.
    const std::size_t drawn = trace_lines("drawn").size();
    click_at(Rect{canvas.x - 112 + 1 + 6, canvas.y + 1 + 310, 98, 26});
    Rect again;
    ASSERT_TRUE(wait_for_drawing(drawn + 1, again)) << "Calculate drew nothing";
    const Picture shot = screenshot_with_marks("typed", again);
    ASSERT_TRUE(inside(shot, again));
    EXPECT_GT(marks_on_background(shot, again).count, 200) << "no crystal drawn";
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_) << trace_lines("prompt").back();

    // Close asks to save them as "Untitled.kdx"; Yes asks for a new file.
    EXPECT_FALSE(closes_without_question(window, "Return")) << "the typed data were dropped without asking";
    const std::vector<std::string> prompts = trace_lines("prompt");
    ASSERT_GT(prompts.size(), prompts_seen_);
    EXPECT_EQ(prompts[prompts_seen_], "prompt Untitled.kdx");
    const std::string saved = data_ + "/typed.kdx";
    ASSERT_TRUE(save_in_chooser("^Save a KALDEX data file$", saved)) << "no Save As chooser";
    ASSERT_FALSE(wait_for_window("^KALDEX Startup Window$").empty()) << "the window did not close";
    EXPECT_EQ(kaldex::test::file_text(path), stored) << "the switch wrote over the file";
    EXPECT_EQ(kaldex::test::file_text(saved).rfind("Typed after the switch\n", 0), 0u)
        << kaldex::test::file_text(saved).substr(0, 40);
}

// A title typed in Title - Axes survives a Read from File that the reader refuses: after the
// message and the list's OK, Close asks to save, and Yes writes the typed title.
TEST_F(DataEditsEndToEnd, ARefusedReadFromFileKeepsTheTypedTitleToSave) {
    const std::string path = data_ + "/quartz.kdx";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/examples/quartz.kdx", path);
    std::ofstream(data_ + "/empty.kdx").close();
    Rect canvas;
    const std::string window = start_with("quartz.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";

    const std::size_t drawn = trace_lines("drawn").size();
    const std::map<int, Rect> titles = open_dialog(window, {"alt+1", "t"}, "Title - Axes");
    ASSERT_FALSE(titles.empty()) << "no Title - Axes dialog";
    ASSERT_TRUE(type_into("Title - Axes", titles, id_title, "Typed title"));
    ASSERT_TRUE(click_control(titles, id_ok));
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "the title was not applied";
    pause_ms(600);

    // Input1 > Epitaxy > Read from File: the empty file, its message, then the list's OK.
    const std::map<int, Rect> list = open_dialog(window, {"alt+1", "e"}, "Epitaxial Crystals");
    ASSERT_EQ(list.count(id_epi_read), 1u) << "no epitaxial crystals list";
    ASSERT_FALSE(wait_for_window_only("^Epitaxial Crystals$").empty()) << "the list is not shown";
    pause_ms(1000);
    focus_window("^Epitaxial Crystals$");
    press_button(list.at(id_epi_read));
    ASSERT_FALSE(wait_for_window_only("^Open a KALDEX data file$", 30000).empty()) << "no file chooser";
    ASSERT_FALSE(choose_file("^Open a KALDEX data file$", data_ + "/empty.kdx").empty()) << "no file chooser";
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (trace_lines("prompt").size() <= prompts_seen_ && Clock::now() < end) pause_ms(100);
    const std::vector<std::string> prompts = trace_lines("prompt");
    ASSERT_GT(prompts.size(), prompts_seen_) << "the refused file was not reported";
    EXPECT_EQ(prompts[prompts_seen_], "prompt Could not read the data file:");
    prompts_seen_ = prompts.size();
    EXPECT_EQ(dismiss_messages_once_shown(), 1);
    pause_ms(800);
    ASSERT_TRUE(click_control(list, id_ok));
    ASSERT_TRUE(window_gone("^Epitaxial Crystals$")) << "the list is still open";
    pause_ms(800);

    EXPECT_FALSE(closes_without_question(window, "Return")) << "the typed title was dropped without asking";
    ASSERT_FALSE(wait_for_window("^KALDEX Startup Window$").empty()) << "the window did not close";
    EXPECT_EQ(kaldex::test::file_text(path).rfind("Typed title\n", 0), 0u)
        << kaldex::test::file_text(path).substr(0, 40);
}

// A triclinic crystal with two right angles (gamma free), saved with Save As, opened again with
// File > Open and given only a new title in Title - Axes: the cell saved next and the volume of the
// solid are those it had.
TEST_F(DataEditsEndToEnd, AReopenedTriclinicCrystalKeepsItsCellThroughTitleAxes) {
    const char* const cell_lines = "   1.0000000   1.2000000   1.5000000\n  90.0000000  90.0000000 105.0000000\n";
    // The two cell lines of a data file, after its title and header.
    auto cell_of = [](const std::string& file) {
        const std::size_t from = file.find('\n', file.find('\n') + 1) + 1;
        const std::size_t to = file.find('\n', file.find('\n', from) + 1) + 1;
        return file.substr(from, to - from);
    };
    std::string forms;
    for (const char* hkl : {"1 0 0", "0 1 0", "0 0 1", "1 1 0", "1 -1 0", "1 0 1", "1 0 -1", "0 1 1", "0 1 -1"})
        forms += std::string(" ") + hkl + " 1.0 0 0 0 0\n";
    const std::string cube = cube_file();
    const std::string text = "Triclinic\n     2   B1     0     1  5.83     0\n" + std::string(cell_lines) + forms +
                             cube.substr(cube.find("        99        99        99"));
    std::ofstream(data_ + "/triclinic.kdx") << text;
    Rect canvas;
    const std::string window = start_with("triclinic.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";

    const std::string saved = data_ + "/saved.kdx";
    menu_keys(window, {"alt+f", "a"});
    ASSERT_TRUE(save_in_chooser("^Save a KALDEX data file$", saved)) << "no Save As chooser";
    ASSERT_TRUE(wait_for_file(saved));
    ASSERT_EQ(cell_of(kaldex::test::file_text(saved)), cell_lines);

    const std::size_t drawn = trace_lines("drawn").size();
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+o"}, tool_env());
    ASSERT_FALSE(choose_file("^Open a KALDEX data file$", saved).empty()) << "no file chooser";
    const std::string reopened = wait_for_window("^KALDEX \\[saved\\.kdx\\]$");
    ASSERT_FALSE(reopened.empty());
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "the opened file was not drawn";
    pause_ms(600);
    const std::string volume = listed_volume(reopened);
    ASSERT_FALSE(volume.empty()) << "no listing";

    const std::map<int, Rect> dialog = open_dialog(reopened, {"alt+1", "t"}, "Title - Axes");
    ASSERT_FALSE(dialog.empty()) << "no Title - Axes dialog";
    ASSERT_TRUE(type_into("Title - Axes", dialog, id_title, "Triclinic retitled"));
    ASSERT_TRUE(click_control(dialog, id_ok));
    EXPECT_TRUE(window_gone("^Title - Axes$"));
    pause_ms(800);
    EXPECT_EQ(listed_volume(reopened), volume) << "the solid changed";

    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", reopened, "key", "ctrl+s"}, tool_env());
    std::string second;
    second = text_when(saved, [](const std::string& t) { return t.rfind("Triclinic retitled\n", 0) == 0; });
    ASSERT_EQ(second.rfind("Triclinic retitled\n", 0), 0u) << "Save wrote no new title";
    EXPECT_EQ(cell_of(second), cell_lines) << "the cell changed";
}

// The shipped cube made triclinic in Title - Axes with gamma 200: OK says the cell is no cell and
// the dialog stays open; gamma 100 is then taken.
TEST_F(DataEditsEndToEnd, TitleAxesRefusesACellThatIsNoCellAndStaysOpen) {
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/examples/cube.kdx", data_ + "/cube.kdx");
    Rect canvas;
    const std::string window = start_with("cube.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";

    std::map<int, Rect> dialog = open_dialog(window, {"alt+1", "t"}, "Title - Axes");
    ASSERT_FALSE(dialog.empty()) << "no Title - Axes dialog";
    choose("Title - Axes", dialog, 6003, {"Home", "Down"});  // "triclinic"
    dialog = wait_dialog("Title - Axes");
    ASSERT_TRUE(dialog.count(6016)) << "gamma is free";
    const char* const typed[6] = {"5", "6", "7", "80", "85", "200"};
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(type_into("Title - Axes", dialog, 6011 + i, typed[i]));
    ASSERT_TRUE(click_control(dialog, id_ok));
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (trace_lines("prompt").size() <= prompts_seen_ && Clock::now() < end) pause_ms(100);
    const std::vector<std::string> prompts = trace_lines("prompt");
    ASSERT_GT(prompts.size(), prompts_seen_) << "OK said nothing";
    EXPECT_EQ(prompts[prompts_seen_], "prompt The unit cell 5, 6, 7, 80, 85, 200 cannot be used: the angle gamma = "
                                      "200 is no cell angle (it must lie between 0 and 180 degrees)");
    prompts_seen_ = prompts.size();
    const std::string box = wait_for_window_only("^Error$");
    ASSERT_FALSE(box.empty()) << "no message box";
    pause_ms(200);
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", box, "key", "Return"}, tool_env());
    pause_ms(800);
    EXPECT_FALSE(window_ids("^Title - Axes$").empty()) << "the dialog closed";

    ASSERT_TRUE(type_into("Title - Axes", dialog, 6016, "100"));
    ASSERT_TRUE(click_control(dialog, id_ok));
    for (int i = 0; i < 40 && !window_ids("^Title - Axes$").empty(); ++i) pause_ms(150);
    EXPECT_TRUE(window_ids("^Title - Axes$").empty()) << "the corrected cell was refused";
}

// Donnay-Harker on a cube of edge 80 with exp(-kd) and k = 10: every weight lies below the
// smallest number a double holds, yet the list keeps the law's distances (1 to about e^650). Save
// writes them as numbers, and the file opens again with no message.
TEST_F(DataEditsEndToEnd, ADonnayHarkerListOfWeightsPastTheRangeOfANumberSavesAFileThatOpens) {
    std::string text = cube_file();
    text.replace(text.find("  10.0000000  10.0000000  10.0000000"), 36, "  80.0000000  80.0000000  80.0000000");
    text.insert(text.find("-998"), "-328     0     0     0     1  10.000000    20 !Space group\n"
                                   "               *               *                *     6     6     6\n");
    const std::string path = data_ + "/law.kdx";
    std::ofstream(path) << text;
    Rect canvas;
    const std::string window = start_with("law.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";

    const char* const title = "Bravais/Donnay/Harker Morphology";
    const std::map<int, Rect> dialog = open_dialog(window, {"alt+1", "d"}, title);
    ASSERT_FALSE(dialog.empty()) << "no Donnay-Harker dialog";
    ASSERT_TRUE(type_into(title, dialog, 6019, "P m -3 m"));
    ASSERT_TRUE(click_control(dialog, id_ok));
    answer("Do you want to replace the current forms list with a Donnay-Harker list?", "Return");
    ASSERT_TRUE(window_gone(std::string("^") + title + "$"));
    pause_ms(800);

    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+s"}, tool_env());
    const std::string saved =
        text_when(path, [](const std::string& t) { return t.find("         0         1         1 ") != std::string::npos; });
    ASSERT_NE(saved.find("         0         1         1 "), std::string::npos) << "Save wrote no Donnay-Harker list";
    EXPECT_EQ(saved.find("nan"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("inf"), std::string::npos) << saved;

    const std::size_t drawn = trace_lines("drawn").size();
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+o"}, tool_env());
    ASSERT_FALSE(choose_file("^Open a KALDEX data file$", path).empty()) << "no file chooser";
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "the saved file was not drawn";
    pause_ms(600);
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_) << trace_lines("prompt").back();
}

// Input1 > Forms, Multiply by 1e201 of a cube whose central distance is 1e100: the press is refused
// with one message that names the distance, and Cancel closes the list.
TEST_F(DataEditsEndToEnd, MultiplyRefusesAFactorThatTakesADistancePastTheBound) {
    const std::string path = data_ + "/cube.kdx";
    std::ofstream(path) << cube_file("         1         0         0  1.0000e+100   0   0   0   0\n");
    Rect canvas;
    const std::string window = start_with("cube.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";

    const std::map<int, Rect> forms = open_dialog(window, {"alt+1", "f"}, "Forms List");
    ASSERT_FALSE(forms.empty()) << "no Forms List";
    ASSERT_TRUE(type_into("Forms List", forms, 6029, "1e201"));
    // The first press may only take the focus from the field.
    for (int press = 0; press < 3 && trace_lines("prompt").size() == prompts_seen_; ++press) {
        focus_window("^Forms List$");
        ASSERT_TRUE(click_control(forms, 6030));
        pause_ms(1500);
    }
    answer("The factor 1e+201 would make the central distance 1e+100 of form 1 (1 0 0) of crystal 1 larger than "
           "1e+300 - nothing was multiplied",
           "Return");
    pause_ms(500);
    focus_window("^Forms List$");
    ASSERT_TRUE(click_control(forms, id_cancel));
    EXPECT_TRUE(window_gone("^Forms List$"));
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_) << trace_lines("prompt").back();
}
