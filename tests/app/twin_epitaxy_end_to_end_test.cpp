// Twins and epitaxy in the real program, driven through the Input1 menu and the record dialogs
// from the keyboard: the cube twinned by hand by the spinel law (a turn of 180 degrees about
// [111], composition plane (111)) matches the twin sample in its model and its picture; an
// epitaxial guest is added, saved, and the file reads back to the same model and picture. Under a
// window manager, the guests of a file deleted through the Twins dialog leave a saved file that
// opens again whole and without a message. A guest rescaled past what the calculation resolves is
// told once, saved and opened again as it is.
#include "../datafiles/kdx_fixture.h"
#include "calc.h"
#include "end_to_end_fixture.h"

namespace {

// A copy of a sample in the data folder.
void copy_sample(const std::string& folder, const std::string& name) {
    std::ofstream(folder + "/" + name) << kaldex::test::file_text(std::string(KALDEX_SOURCE_DIR) + "/examples/" + name);
}

struct Point {
    double x, y, z;
};

// The calculated model of a data file, as the engine holds it.
struct Model {
    int crystals = 0;
    std::vector<Point> corners;  // of every crystal
    std::vector<Point> normals;  // of every face
    std::vector<int> face_crystals;
};

Model calculated(const std::string& path) {
    kdx_test::start_state().put();
    int err = -1;
    finoutr(0, path.c_str(), err);
    EXPECT_EQ(err, 0) << path;
    kaldex::test::ScriptedSeam seam;
    wxgen.calc_abort = 0;
    calcall();
    EXPECT_EQ(wxgen.calc_abort, 0) << path;
    EXPECT_TRUE(seam.seen().empty()) << path;
    Model m;
    m.crystals = bc.ncrystal;
    for (int c = 1; c <= bc.ncorner; ++c) m.corners.push_back({bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]});
    for (int f = 1; f <= bc.nface; ++f) {
        m.normals.push_back({bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]});
        m.face_crystals.push_back(bc.face_xtl[f]);
    }
    return m;
}

// Every point of a is a point of b (same count).
void expect_same_points(const std::vector<Point>& a, const std::vector<Point>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        bool found = false;
        for (const Point& q : b)
            found = found || (std::fabs(a[i].x - q.x) + std::fabs(a[i].y - q.y) + std::fabs(a[i].z - q.z) < 1e-6);
        EXPECT_TRUE(found) << what << " " << i + 1 << " (" << a[i].x << " " << a[i].y << " " << a[i].z << ")";
    }
}

// A cube {1 0 0} carrying one guest of nineteen forms in the point group 1 (a box and thirteen
// forms beyond it), placed by interpenetration: twenty forms together.
void write_host_and_guest_of_twenty_forms(const std::string& path) {
    using namespace kdx_test;
    start_state().put();
    begin_crystal(1, "Host of one form", 32);
    set_cell(1, 10, 10, 10, 90, 90, 90);
    add_form(1, 0, 0, 1.0);
    begin_crystal(2, "Guest of nineteen forms", 1);
    set_cell(2, 10, 10, 10, 90, 90, 90);
    const int box[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& f : box) add_form(f[0], f[1], f[2], 0.5);
    for (int n = 1; n <= 13; ++n) add_form(1, n, 1, 9.0);
    bc.epitaxy_state = 1;
    bc.epi_contact_type[2] = 2;
    bc.epi_dist[2] = 1.75;
    const int relation[4][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {1, 0, 0}};
    for (int kind = 0; kind < 4; ++kind)
        for (int c = 0; c < 3; ++c) bc.epi_hkl[c + 1][kind][2] = relation[kind][c];
    bc.epi_end_time[2] = 1.0;
    int err = -1;
    finoutw(path.c_str(), err);
    ASSERT_EQ(err, 0);
}

void expect_same_model(const Model& a, const Model& b) {
    EXPECT_EQ(a.crystals, b.crystals);
    expect_same_points(a.corners, b.corners, "corner");
    expect_same_points(a.normals, b.normals, "face");
    EXPECT_EQ(a.face_crystals, b.face_crystals);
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
    void click(const std::string& window, int x, int y) {
        run_tool({"/usr/bin/xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y), "click",
                  "1"},
                 tool_env());
        pause_ms(800);
    }
    // Wait until no window of that name is shown; false when one still is after ms.
    bool wait_gone(const std::string& name_regex, int ms = 10000) {
        for (int waited = 0; waited < ms; waited += 100) {
            if (window_ids(name_regex).empty()) return true;
            pause_ms(100);
        }
        return false;
    }
    // Three index fields from the first one, which has the focus.
    void type_indices(const std::string& window, const char* a, const char* b, const char* c) {
        keys(window, {"ctrl+a"});
        type(a);
        keys(window, {"Tab", "ctrl+a"});
        type(b);
        keys(window, {"Tab", "ctrl+a"});
        type(c);
    }
    // Wait until the program shows no message box (a visible window of its own without a name).
    bool message_box_gone(int ms = 5000) {
        for (int waited = 0; waited < ms; waited += 100) {
            bool shown = false;
            std::stringstream out(
                run_tool({"/usr/bin/xdotool", "search", "--onlyvisible", "--class", "^kaldex$"}, tool_env()));
            for (std::string id; out >> id && !shown;)
                shown = run_tool({"/usr/bin/xdotool", "getwindowname", id}, tool_env()).find_first_not_of(" \n") ==
                        std::string::npos;
            if (!shown) return true;
            pause_ms(100);
        }
        return false;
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
        return settled_screenshot(name, canvas);
    }
    // File > Save As under a new name in the data folder.
    bool save_as(const std::string& window, const std::string& name) {
        keys(window, {"alt+f", "Down", "Down", "Down", "Down", "Return"});
        const std::string chooser = wait_for_window("^Save a KALDEX data file$");
        if (chooser.empty()) return false;
        pause_ms(500);
        keys(chooser, {"ctrl+a"});
        type(data_ + "/" + name);
        keys(chooser, {"Return"});
        return !wait_for_window("^KALDEX \\[" + std::regex_replace(name, std::regex("\\."), "\\.") + "\\]$").empty();
    }
    // Input1 > Twins on the cube: composition plane (1 1 1), then the operator, a turn of 180
    // degrees about [1 1 1]; OK.
    void add_spinel_twin(const std::string& window) {
        keys(window, {"alt+1", "w"});
        const std::string twins = wait_for_window("^Twins$", 10000);
        ASSERT_FALSE(twins.empty()) << "no Twins dialog";
        pause_ms(500);

        // Composition Planes... > Add...: the indexed plane (1 1 1).
        // Every dialog opens with the focus on OK; Tab follows the order in which the controls were made.
        keys(twins, {"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space"});
        const std::string planes = wait_for_window("^Compositon Planes$", 10000);
        ASSERT_FALSE(planes.empty()) << "no composition planes list";
        keys(planes, {"Tab", "Tab", "Tab", "Tab", "space"});  // list, Revise, Delete, Add
        const std::string plane = wait_for_window("^Composition Plane Data$", 10000);
        ASSERT_FALSE(plane.empty()) << "no composition plane editor";
        keys(plane, {"shift+Tab", "shift+Tab", "shift+Tab"});
        type_indices(plane, "1", "1", "1");
        keys(plane, {"Return"});
        ASSERT_TRUE(wait_gone("^Composition Plane Data$")) << "the plane was refused";
        // OK keeps the plane (Cancel would take it back).
        const std::map<int, Rect> planes_layout = wait_dialog("Compositon Planes");
        ASSERT_TRUE(click_control(planes_layout, 5100));
        ASSERT_TRUE(wait_gone("^Compositon Planes$")) << "the planes list is still open";
        pause_ms(300);

        // Add...: a new operator is a reflection; the "Reflection" button by the mouse, Down and
        // space to "Rotation", past the angle (180) to the indices.
        keys(twins, {"shift+Tab", "shift+Tab", "shift+Tab", "space"});
        const std::string op = wait_for_window("^Twin Operator$", 10000);
        ASSERT_FALSE(op.empty()) << "no twin operator editor";
        click(op, 40, 136);
        keys(op, {"Down", "space"});
        keys(op, {"Tab", "Tab"});
        type_indices(op, "1", "1", "1");
        keys(op, {"Return"});
        EXPECT_TRUE(wait_gone("^Twin Operator$")) << "the operator was refused";
        pause_ms(300);
        // OK of the twins dialog from its x field.
        keys(twins, {"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Return"});
        EXPECT_TRUE(wait_gone("^Twins$")) << "the twins dialog is still open";
        pause_ms(300);
    }
    // Input1 > Epitaxy: Yes to deleting the twins, Duplicate of the main crystal, OK of the
    // relation (host 1 0 0 / 0 0 1, guest -1 0 0 / 0 0 1, shift 1.0) and of the list.
    void add_duplicate_guest(const std::string& window) {
        keys(window, {"alt+1", "e"});
        EXPECT_EQ(dismiss_messages_once_shown(), 1) << "no question about the twins";
        const std::string guests = wait_for_window("^Epitaxial Crystals$", 10000);
        ASSERT_FALSE(guests.empty()) << "no epitaxial crystals list";
        pause_ms(500);
        click(guests, 340, 234);
        EXPECT_EQ(dismiss_messages_once_shown(), 1) << "no question about duplicating";
        const std::string relation = wait_for_window("^Epitaxial Relations$", 10000);
        ASSERT_FALSE(relation.empty()) << "no relation editor";
        pause_ms(500);
        click(relation, 433, 17);
        EXPECT_TRUE(wait_gone("^Epitaxial Relations$")) << "the relation was refused";
        click(guests, 314, 17);
        EXPECT_TRUE(wait_gone("^Epitaxial Crystals$")) << "the list is still open";
    }
};

TEST_F(TwinEpitaxyEndToEnd, SpinelTwinOfTheCubeThroughTheDialogsThenAGuestSavedAndReadBack) {
    const std::string sample_name = "spinel_twin_cube.kdx";
    copy_sample(data_, sample_name);
    copy_sample(data_, "cube.kdx");

    // The twin sample's picture.
    Rect sample_canvas;
    std::string window = open(sample_name, sample_canvas);
    ASSERT_FALSE(window.empty()) << "the twin sample did not open";
    const Picture sample = calculate(window, sample_canvas, "sample");
    const Marks sample_marks = marks_on_background(sample, sample_canvas);
    ASSERT_GT(sample_marks.count, 200);
    quit();

    // The cube, twinned by hand.
    Rect canvas;
    window = open("cube.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "the cube did not open";
    add_spinel_twin(window);
    const Picture twinned = calculate(window, canvas, "twinned");
    const Marks marks = marks_on_background(twinned, canvas);
    EXPECT_EQ(canvas.width, sample_canvas.width);
    EXPECT_NEAR(marks.count, sample_marks.count, sample_marks.count / 50) << "not the twin of the sample";
    EXPECT_NEAR(marks.right - marks.left, sample_marks.right - sample_marks.left, 2);
    EXPECT_NEAR(marks.bottom - marks.top, sample_marks.bottom - sample_marks.top, 2);
    EXPECT_LT(differing_pixels(twinned, sample, canvas), sample_marks.count / 20);
    ASSERT_TRUE(save_as(window, "twinned.kdx")) << "the twin was not saved";
    const std::string twinned_text = kaldex::test::file_text(data_ + "/twinned.kdx");
    EXPECT_NE(twinned_text.find("-888     1     1     1     0 180.000000"), std::string::npos)
        << "not a turn of 180 degrees about [1 1 1] in a contact twin:\n" << twinned_text;
    EXPECT_NE(twinned_text.find("-444     1     1     1"), std::string::npos) << "no composition plane (1 1 1)";

    // The epitaxial guest; Save As, then the saved file read back gives the same picture.
    add_duplicate_guest(window);
    const Picture pair = calculate(window, canvas, "pair");
    const Marks pair_marks = marks_on_background(pair, canvas);
    EXPECT_GT(pair_marks.count, marks.count / 2);
    ASSERT_TRUE(save_as(window, "pair.kdx")) << "the pair was not saved";
    const std::string text = kaldex::test::file_text(data_ + "/pair.kdx");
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
    quit();

    // The models: the hand-made twin is the sample's; the pair reads back to two crystals, a
    // cube and its guest, the same model again when written and read once more.
    expect_same_model(calculated(data_ + "/twinned.kdx"), calculated(data_ + "/" + sample_name));
    const Model pair_model = calculated(data_ + "/pair.kdx");
    EXPECT_EQ(pair_model.crystals, 2);
    const long host_faces = std::count(pair_model.face_crystals.begin(), pair_model.face_crystals.end(), 1);
    EXPECT_EQ(host_faces, 6);
    EXPECT_GE(static_cast<long>(pair_model.face_crystals.size()) - host_faces, host_faces) << "no guest faces";
    int err = -1;
    finoutw((data_ + "/again.kdx").c_str(), err);
    ASSERT_EQ(err, 0);
    expect_same_model(calculated(data_ + "/again.kdx"), pair_model);
}

TEST_F(TwinEpitaxyEndToEnd, GuestsDeletedInTheTwinsDialogLeaveASavedFileThatOpensWhole) {
    for (const char* tool : {"/usr/bin/openbox", "/usr/bin/xprop"})
        if (access(tool, X_OK) != 0) GTEST_SKIP() << tool << " missing";
    struct WindowManager {
        pid_t pid;
        ~WindowManager() { kill_and_reap(pid); }
    } wm{spawn({"/usr/bin/openbox"}, tool_env(), work_)};
    bool managed = false;
    for (int waited = 0; waited < 20000 && !managed; waited += 100) {
        managed = run_tool({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, tool_env()).find("window id") !=
                  std::string::npos;
        if (!managed) pause_ms(100);
    }
    ASSERT_TRUE(managed) << "no window manager";
    write_host_and_guest_of_twenty_forms(data_ + "/guests.kdx");

    Rect canvas;
    std::string window = open("guests.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "the epitaxial file did not open";
    prompts_seen_ = trace_lines("prompt").size();
    keys(window, {"alt+1", "w"});
    answer("Epitaxial crystals are present - do you want to delete them ?", "Return");
    const std::string twins = wait_for_window("^Twins$", 10000);
    ASSERT_FALSE(twins.empty()) << "no Twins dialog";
    pause_ms(500);
    keys(twins, {"Return"});  // OK has the focus
    ASSERT_TRUE(wait_gone("^Twins$")) << "the twins dialog is still open";
    pause_ms(500);
    ASSERT_TRUE(save_as(window, "host.kdx")) << "the host was not saved";
    quit();
    const std::string text = kaldex::test::file_text(data_ + "/host.kdx");
    EXPECT_EQ(text.find("-666"), std::string::npos) << "a guest was saved";

    // Opened again: no message, and the host drawn.
    const std::size_t prompts = trace_lines("prompt").size();
    const std::size_t drawn = trace_lines("drawn").size();
    start_program({"host.kdx"});
    window = wait_for_window_only("^KALDEX \\[host\\.kdx\\]$", 20000);
    ASSERT_FALSE(window.empty()) << "the saved file did not open:\n" << text;
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "no picture of the saved file";
    pause_ms(1500);
    EXPECT_EQ(trace_lines("prompt").size(), prompts) << "a message came when the saved file opened";
    EXPECT_GT(marks_on_background(screenshot_with_marks("host", canvas), canvas).count, 200) << "no crystal drawn";
    quit();

    // The crystal is whole: the host's form, one crystal, no twins.
    kdx_test::start_state().put();
    {
        kaldex::test::ScriptedSeam quiet;  // any message fails
        int err = -1;
        finoutr(0, (data_ + "/host.kdx").c_str(), err);
        ASSERT_EQ(err, 0);
    }
    EXPECT_EQ(bc.ncrystal, 1);
    EXPECT_EQ(bc.nform, 1);
    EXPECT_EQ(bc.form_hkl[1][1], 1);
    EXPECT_EQ(bc.ntwin, 0);
}

// The twin sample with composition planes (1 0 0), a rhombic section on (1 1 0) and (-1 0 0) in
// place of its (1 1 1): they leave no whole solid of the octahedron. The file opens, the
// calculation stops with the message the engine gives for these planes, and the data are kept:
// saved again, the file holds the three planes.
TEST_F(TwinEpitaxyEndToEnd, CompositionPlanesThatCutTheCrystalAwayAreToldAndKept) {
    std::stringstream sample(kaldex::test::file_text(std::string(KALDEX_SOURCE_DIR) + "/examples/contact_twin.kdx"));
    {
        std::ofstream out(data_ + "/flat.kdx");
        for (std::string line; std::getline(sample, line);)
            out << (line.rfind("-444", 0) == 0 ? "-444     1     0     0     0   0.000000     0 !Composition_plane\n"
                                                 "-555     1     1     0     1   0.000000     0 !Rhombic_section\n"
                                                 "-444    -1     0     0     0   0.000000     0 !Composition_plane"
                                               : line)
                << "\n";
    }
    // What the engine says of them.
    kdx_test::start_state().put();
    int err = -1;
    finoutr(0, (data_ + "/flat.kdx").c_str(), err);
    ASSERT_EQ(err, 0);
    std::string told;
    {
        kaldex::test::ScriptedSeam seam;
        seam.allow_any(wxOK);
        wxgen.calc_abort = 0;
        calcall();
        EXPECT_NE(wxgen.calc_abort, 0);
        ASSERT_FALSE(seam.seen().empty());
        told = seam.seen().back().text;
    }
    ASSERT_EQ(told.rfind("The composition planes cut the whole crystal away: what is left is not a whole solid (", 0), 0u)
        << told;

    start_program({"flat.kdx"});
    answer(told, "Return");
    const std::string window = wait_for_window("^KALDEX \\[flat\\.kdx\\]$", 20000);
    ASSERT_FALSE(window.empty()) << "the file did not open";
    ASSERT_TRUE(save_as(window, "kept.kdx")) << "not saved";
    quit();
    const std::string text = kaldex::test::file_text(data_ + "/kept.kdx");
    EXPECT_NE(text.find("-444     1     0     0"), std::string::npos) << text;
    EXPECT_NE(text.find("-555     1     1     0"), std::string::npos) << text;
    EXPECT_NE(text.find("-444    -1     0     0"), std::string::npos) << text;
}

// The guest of the epitaxial pair rescaled in its relation editor: a text that is no number is
// refused naming it; a factor of 1e308 would take its distance past 1e300 and is refused; 1e300,
// asked as typed, is taken, and Calculate then says in one message that
// the lengths span more than the calculation resolves. Save As writes the distance as it is, the
// saved file opens with it (and that one message), and a further Rescale by 10 is refused.
TEST_F(TwinEpitaxyEndToEnd, AGuestRescaledPastWhatTheCalculationResolvesIsToldSavedAndKept) {
    copy_sample(data_, "epitaxial_pair.kdx");
    // The central distance of the guest's one form (1 1 1), as the file after -666 holds it.
    auto guest_distance = [](const std::string& text) {
        const std::size_t guest = text.find("\n-666 ");
        const std::size_t form = guest == std::string::npos ? guest : text.find("\n         1         1         1", guest);
        double distance = 0;
        if (form == std::string::npos || std::sscanf(text.c_str() + form, " 1 1 1 %lf", &distance) != 1) return -1.0;
        return distance;
    };
    const double rescaled = guest_distance(kaldex::test::file_text(data_ + "/epitaxial_pair.kdx")) * 1e300;
    ASSERT_EQ(rescaled, 0.6 * 1e300);
    const std::string too_far = "The lengths span more than the calculation resolves: a central distance of 1 "
                                "(crystal 1) and a length of 6e+299 (crystal 2) differ by more than 1e+150 times - "
                                "rescale one of the crystals or change the distances - aborting calculation";
    std::string window;
    // Input1 > Epitaxy > Revise... of the guest, Rescale with each factor (an answer to the question
    // of each one taken), then Cancel or OK of the editor and the list.
    auto rescale = [&](const std::vector<std::pair<std::string, std::string>>& factors_told, int close) {
        const std::map<int, Rect> list = open_dialog(window, {"alt+1", "e"}, "Epitaxial Crystals");
        ASSERT_TRUE(list.count(6360)) << "no epitaxial crystals list";
        ASSERT_FALSE(wait_for_window_only("^Epitaxial Crystals$").empty());
        pause_ms(800);
        press_button(list.at(6360));
        const std::map<int, Rect> editor = wait_dialog("Epitaxial Relations");
        ASSERT_TRUE(editor.count(6381)) << "no relation editor";
        EXPECT_NE(kaldex::test::file_text(trace_path()).find("text 6017 Epitaxial crystal number 2\n"),
                  std::string::npos);
        for (const auto& [factor, told] : factors_told) {
            SCOPED_TRACE(factor);
            ASSERT_TRUE(type_into("Epitaxial Relations", editor, 6380, factor));
            press_button(editor.at(6381));
            answer(told, "Return");
            ASSERT_TRUE(message_box_gone()) << "the message box stayed";
        }
        focus_window("^Epitaxial Relations$");
        ASSERT_TRUE(click_control(editor, close));
        ASSERT_TRUE(wait_gone("^Epitaxial Relations$")) << "the relation editor stayed";
        pause_ms(500);
        focus_window("^Epitaxial Crystals$");
        ASSERT_TRUE(click_control(list, close));
        ASSERT_TRUE(wait_gone("^Epitaxial Crystals$")) << "the list stayed";
        pause_ms(800);
    };

    Rect canvas;
    window = open("epitaxial_pair.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "the epitaxial pair did not open";
    ASSERT_TRUE(trace_lines("prompt").empty());
    rescale({{"abc", "Rescale factor is not a number: abc"},
             {"1e308", "The rescale factor 1e+308 would make the central distance 0.6 of form 1 (1 1 1) of crystal 2 "
                       "larger than 1e+300 - nothing was rescaled"},
             {"1e300", "Multiple all central distances of crystal 2 by 1e300 ?"}},
            5100);
    if (HasFatalFailure()) return;
    keys(window, {"alt+f", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return"});
    answer(too_far, "Return");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(save_as(window, "rescaled.kdx")) << "not saved";
    const std::string saved = kaldex::test::file_text(data_ + "/rescaled.kdx");
    EXPECT_EQ(guest_distance(saved), rescaled) << saved;

    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+o"}, tool_env());
    ASSERT_FALSE(choose_file("^Open a KALDEX data file$", data_ + "/rescaled.kdx").empty()) << "no file chooser";
    answer(too_far, "Return");
    window = wait_for_window_only("^KALDEX \\[rescaled\\.kdx\\]$", 20000);
    ASSERT_FALSE(window.empty()) << "the saved file did not open";
    pause_ms(1000);
    ASSERT_TRUE(save_as(window, "reopened.kdx")) << "not saved again";
    EXPECT_EQ(kaldex::test::file_text(data_ + "/reopened.kdx"), saved)
        << "the saved file did not open as it was written";
    rescale({{"10", "The rescale factor 10 would make the central distance 6e+299 of form 1 (1 1 1) of crystal 2 "
                    "larger than 1e+300 - nothing was rescaled"}},
            5101);
    if (HasFatalFailure()) return;
    pause_ms(1000);
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_) << trace_lines("prompt").back();
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}
