// Twins and epitaxy in the real program, driven through the Input1 menu and the record dialogs
// from the keyboard: the spinel-law twin of the octahedron built by hand matches the twin sample;
// an epitaxial guest is added, saved and read back.
#include "end_to_end_fixture.h"

namespace {

// A copy of a sample in the data folder.
void copy_sample(const std::string& folder, const std::string& name) {
    std::ofstream(folder + "/" + name) << read_text(std::string(KALDEX_SOURCE_DIR) + "/examples/" + name);
}

}  // namespace

class TwinEpitaxyEndToEnd : public EndToEnd {
protected:
    void keys(const std::string& window, std::initializer_list<std::string> names) {
        std::vector<std::string> args{"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "150"};
        args.insert(args.end(), names.begin(), names.end());
        run_tool(args, tool_env());
        pause_ms(300);
    }
    void type(const std::string& text) {
        run_tool({"/usr/bin/xdotool", "type", "--delay", "30", text}, tool_env());
        pause_ms(100);
    }
    // Open a data file and return its graphics window with the canvas of its first picture.
    std::string open(const std::string& name, Rect& canvas) {
        start_program({name});
        std::string title = std::regex_replace(name, std::regex("\\."), "\\.");
        const std::string window = wait_for_window("^KALDEX \\[" + title + "\\]$");
        if (window.empty() || !wait_for_drawing(1, canvas)) return "";
        pause_ms(1500);
        return window;
    }
    void quit() {
        kill_and_reap(program_pid_);
        pause_ms(300);
    }
    // File > Calculate and the picture after it.
    Picture calculate(const std::string& window, Rect& canvas, const std::string& name) {
        const std::size_t drawn = trace_lines("drawn").size();
        keys(window, {"alt+f", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return"});
        EXPECT_TRUE(wait_for_drawing(drawn + 1, canvas, 15000)) << "Calculate did not redraw";
        pause_ms(2500);
        return screenshot(name);
    }
};

TEST_F(TwinEpitaxyEndToEnd, SpinelTwinThroughTheDialogsThenAGuestSavedAndReadBack) {
    copy_sample(data_, "contact_twin.kdx");
    copy_sample(data_, "octahedron.kdx");

    // The twin sample's picture.
    Rect sample_canvas;
    std::string window = open("contact_twin.kdx", sample_canvas);
    ASSERT_FALSE(window.empty()) << "the twin sample did not open";
    const Picture sample = calculate(window, sample_canvas, "sample");
    const Marks sample_marks = marks_on_background(sample, sample_canvas);
    ASSERT_GT(sample_marks.count, 200);
    quit();

    // The octahedron, twinned by hand: Input1 > Twins.
    Rect canvas;
    window = open("octahedron.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "the octahedron did not open";
    keys(window, {"alt+1", "w"});
    std::string twins = wait_for_window("^Twins$", 10000);
    ASSERT_FALSE(twins.empty()) << "no Twins dialog";
    pause_ms(500);

    // Composition Planes... > Add...: the indexed plane (1 1 1).
    // Every dialog opens with the focus on OK; Tab follows the order in which the controls were made.
    keys(twins, {"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space"});
    const std::string planes = wait_for_window("^Compositon Planes$", 10000);
    ASSERT_FALSE(planes.empty()) << "no composition planes list";
    keys(planes, {"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"});
    const std::string plane = wait_for_window("^Composition Plane Data$", 10000);
    ASSERT_FALSE(plane.empty()) << "no composition plane editor";
    keys(plane, {"shift+Tab", "shift+Tab", "shift+Tab", "ctrl+a"});
    type("1");
    keys(plane, {"Tab", "ctrl+a"});
    type("1");
    keys(plane, {"Tab", "ctrl+a"});
    type("1");
    keys(plane, {"Return"});
    pause_ms(500);
    keys(planes, {"Escape"});
    pause_ms(500);

    // Add...: the spinel law as the sample gives it, a reflection on (1 1 1).
    keys(twins, {"shift+Tab", "shift+Tab", "shift+Tab", "space"});
    const std::string op = wait_for_window("^Twin Operator$", 10000);
    ASSERT_FALSE(op.empty()) << "no twin operator editor";
    // The "Reflection" radio button by the mouse, then past the angle to the indices.
    run_tool({"/usr/bin/xdotool", "mousemove", "--window", op, "40", "136", "click", "1"}, tool_env());
    pause_ms(300);
    keys(op, {"Tab", "Tab", "ctrl+a"});
    type("1");
    for (int i = 0; i < 2; ++i) {
        keys(op, {"Tab", "ctrl+a"});
        type("1");
    }
    keys(op, {"Return"});
    pause_ms(500);
    // OK of the twins dialog from its x field.
    keys(twins, {"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Return"});
    pause_ms(800);
    EXPECT_TRUE(window_ids("^Twins$").empty()) << "the twins dialog is still open";

    const Picture twinned = calculate(window, canvas, "twinned");
    const Marks marks = marks_on_background(twinned, canvas);
    EXPECT_EQ(canvas.width, sample_canvas.width);
    EXPECT_NEAR(marks.count, sample_marks.count, sample_marks.count / 50) << "not the twin of the sample";
    EXPECT_NEAR(marks.right - marks.left, sample_marks.right - sample_marks.left, 2);
    EXPECT_NEAR(marks.bottom - marks.top, sample_marks.bottom - sample_marks.top, 2);
    EXPECT_LT(differing_pixels(twinned, sample, canvas), sample_marks.count / 20);

    // Input1 > Epitaxy: Yes to deleting the twins, then Duplicate of the main crystal.
    keys(window, {"alt+1", "e"});
    pause_ms(800);
    EXPECT_EQ(dismiss_messages(), 1) << "no question about the twins";
    const std::string guests = wait_for_window("^Epitaxial Crystals$", 10000);
    ASSERT_FALSE(guests.empty()) << "no epitaxial crystals list";
    pause_ms(500);
    run_tool({"/usr/bin/xdotool", "mousemove", "--window", guests, "340", "234", "click", "1"}, tool_env());
    pause_ms(800);
    EXPECT_EQ(dismiss_messages(), 1) << "no question about duplicating";
    const std::string relation = wait_for_window("^Epitaxial Relations$", 10000);
    ASSERT_FALSE(relation.empty()) << "no relation editor";
    pause_ms(500);
    // OK of the relation (host 1 0 0 / 0 0 1, guest -1 0 0 / 0 0 1, shift 1.0), then of the list.
    run_tool({"/usr/bin/xdotool", "mousemove", "--window", relation, "433", "17", "click", "1"}, tool_env());
    pause_ms(800);
    EXPECT_TRUE(window_ids("^Epitaxial Relations$").empty()) << "the relation was refused";
    run_tool({"/usr/bin/xdotool", "mousemove", "--window", guests, "314", "17", "click", "1"}, tool_env());
    pause_ms(800);
    EXPECT_TRUE(window_ids("^Epitaxial Crystals$").empty()) << "the list is still open";
    const Picture pair = calculate(window, canvas, "pair");
    const Marks pair_marks = marks_on_background(pair, canvas);
    EXPECT_GT(pair_marks.count, marks.count / 2);

    // File > Save As, then the saved file read back gives the same picture.
    const std::string saved = data_ + "/pair.kdx";
    keys(window, {"alt+f", "Down", "Down", "Down", "Down", "Return"});
    const std::string chooser = wait_for_window("^Save a KALDEX data file$");
    ASSERT_FALSE(chooser.empty()) << "no file chooser";
    pause_ms(500);
    keys(chooser, {"ctrl+a"});
    type(saved);
    keys(chooser, {"Return"});
    ASSERT_FALSE(wait_for_window("^KALDEX \\[pair\\.kdx\\]$").empty()) << "not saved";
    const std::string text = read_text(saved);
    EXPECT_NE(text.find("-666"), std::string::npos) << "no epitaxial crystal in the file";
    EXPECT_EQ(text.find("Twin"), text.find("Twin scaling")) << "the twins were not deleted";
    quit();

    Rect reread_canvas;
    window = open("pair.kdx", reread_canvas);
    ASSERT_FALSE(window.empty()) << "the saved file did not open";
    const Picture reread = calculate(window, reread_canvas, "reread");
    // The window comes back in the size of the start, so the drawing may be scaled: the same
    // shape (aspect) and line length (marked pixels) in proportion to its width.
    const Marks reread_marks = marks_on_background(reread, reread_canvas);
    const double w1 = pair_marks.right - pair_marks.left, h1 = pair_marks.bottom - pair_marks.top;
    const double w2 = reread_marks.right - reread_marks.left, h2 = reread_marks.bottom - reread_marks.top;
    ASSERT_GT(w2, 50);
    EXPECT_NEAR(w2 / h2, w1 / h1, 0.03 * w1 / h1) << "not the same picture";
    EXPECT_NEAR(reread_marks.count / w2, pair_marks.count / w1, 0.08 * pair_marks.count / w1) << "not the same picture";
}
