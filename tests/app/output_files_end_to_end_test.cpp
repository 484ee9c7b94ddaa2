// The output commands of the graphics window's File menu in the real program: the raster image
// through its dialog, VRML, POV-Ray, STL and OBJ through theirs, and the window picture as a PNG
// file and on the clipboard. Every written file is opened by its format's reference reader. A
// quartz 1e-300 times its size writes quartz's VRML and POV-Ray files, its lengths one factor apart.
#include "end_to_end_fixture.h"
#include "reference_readers.h"
#include "scene_numbers.h"

namespace {

using kaldex::test::admesh_figure;
using kaldex::test::identify_size;
using kaldex::test::run_reader;

// File menu items counted from its bottom.
constexpr int save_window_item = 5;
constexpr int print3d_item = 2;

constexpr int id_raster_units = 18484;
constexpr int id_print3d_file_type = 6092;

class OutputFilesEndToEnd : public EndToEnd {
protected:
    // The cube from the command line, drawn; the graphics window's id.
    std::string open_cube() {
        write_cube("cube.kdx");
        start_program({"cube.kdx"});
        const std::string window = wait_for_window("^KALDEX \\[cube\\.kdx\\]$");
        if (window.empty() || !wait_for_drawing(1, canvas_)) return "";
        pause_ms(1000);
        return window;
    }

    // The raster dialog: a 24-bit PNG with the frame typed in inches, or in dots after choosing
    // Dots; then OK and the chooser given path. Without choose_depth the pixel size stays as offered.
    void write_raster(const std::string& window, bool dots, const std::string& across, const std::string& down,
                      const std::string& per_unit, const std::string& path, bool choose_depth = true) {
        file_item_from_bottom(window, raster_item);
        std::map<int, Rect> controls = wait_dialog(raster_dialog);
        ASSERT_FALSE(controls.empty()) << "no raster dialog";
        // ".PNG" (the last of four types) in "Color - 24-bit" (the second of the two sizes shown,
        // laid out in four rows).
        focus_window(std::string("^") + raster_dialog_name + "$");
        click_radio_item(controls.at(id_raster_file_type), 3, 4);
        if (choose_depth) click_radio_item(controls.at(id_raster_pixel_size), 1, 4);
        if (dots) {
            // The frame of the last picture, 4 x 3 in at 100 dpi, turns into dots.
            click_radio_item(controls.at(id_raster_units), 0, 3);
            pause_ms(300);
            const std::string shown = field_text(raster_dialog_name, controls, id_raster_across);
            ASSERT_EQ(std::atof(shown.c_str()), 400.0) << "Across after Dots: " << shown;
        }
        ASSERT_TRUE(type_into(raster_dialog_name, controls, id_raster_across, across));
        ASSERT_TRUE(type_into(raster_dialog_name, controls, id_raster_down, down));
        if (!per_unit.empty()) ASSERT_TRUE(type_into(raster_dialog_name, controls, id_raster_dots_per_unit, per_unit));
        ASSERT_TRUE(click_control(controls, id_ok));
        ASSERT_TRUE(save_in_chooser("^Write a raster file$", path)) << "no raster chooser";
        ASSERT_TRUE(wait_for_file(path)) << path;
    }

    // The 3D Print dialog with the file type item (0 STL, 1 OBJ), OK and the chooser given path.
    void write_print3d(const std::string& window, int type, const std::string& chooser, const std::string& path) {
        file_item_from_bottom(window, print3d_item);
        std::map<int, Rect> controls = wait_dialog("3D Printer File");
        ASSERT_FALSE(controls.empty()) << "no 3D print dialog";
        focus_window("^3D Printer File$");
        click_radio_item(controls.at(id_print3d_file_type), type, 2);
        ASSERT_TRUE(click_control(controls, id_ok));
        ASSERT_TRUE(save_in_chooser(chooser, path)) << "no chooser " << chooser;
        ASSERT_TRUE(wait_for_file(path)) << path;
    }

    // "Save Graphics Window" (laid out at fixed places): with clipboard, its second destination
    // clicked first; then OK.
    void save_window_picture(const std::string& window, bool clipboard) {
        file_item_from_bottom(window, save_window_item);
        const std::string dialog = wait_for_window("^Save Graphics Window$");
        ASSERT_FALSE(dialog.empty()) << "no Save Graphics Window dialog";
        pause_ms(300);
        int x = 0, y = 0;
        std::stringstream geometry(run_tool({"/usr/bin/xdotool", "getwindowgeometry", "--shell", dialog}, tool_env()));
        for (std::string line; std::getline(geometry, line);) {
            if (line.rfind("X=", 0) == 0) x = std::atoi(line.c_str() + 2);
            if (line.rfind("Y=", 0) == 0) y = std::atoi(line.c_str() + 2);
        }
        if (clipboard) click_at(Rect{x + 26, y + 64, 12, 12});
        click_at(Rect{x + 210, y + 10, 60, 20});
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!window_ids("^Save Graphics Window$").empty() && Clock::now() < end) pause_ms(100);
    }

    Rect canvas_;
};

}  // namespace

TEST_F(OutputFilesEndToEnd, RasterImagesInInchesAndInDotsHaveTheAskedSize) {
    if (access("/usr/bin/xclip", X_OK) != 0) GTEST_SKIP() << "xclip missing";
    const std::string window = open_cube();
    ASSERT_FALSE(window.empty()) << "no graphics window";
    // Fresh settings offer a pixel size the writer can save: no refusal, a colour file.
    const std::string inches = data_ + "/inches.png";
    write_raster(window, false, "4", "3", "100", inches, false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(identify_size(inches), "400x300");
    const std::string dots = data_ + "/dots.png";
    write_raster(window, true, "1200", "900", "", dots);
    if (HasFatalFailure()) return;
    EXPECT_EQ(identify_size(dots), "1200x900");
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}

TEST_F(OutputFilesEndToEnd, RasterImageOfTheOpenGlPictureShowsTheShadedCrystal) {
    const std::string window = open_cube();
    ASSERT_FALSE(window.empty()) << "no graphics window";
    // Modes > Drawing > OpenGL Single (2D Single, 2D Stereo Pair, OpenGL Single).
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "300", "alt+m", "d", "Down", "Down",
              "Return"},
             tool_env());
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (trace_lines("drawn3d").empty() && Clock::now() < end) pause_ms(100);
    ASSERT_FALSE(trace_lines("drawn3d").empty()) << "the OpenGL canvas did not draw";
    const std::string shaded = data_ + "/shaded.png";
    write_raster(window, false, "4", "3", "100", shaded);
    if (HasFatalFailure()) return;
    EXPECT_EQ(identify_size(shaded), "400x300");
    // Lit faces in several shades besides the background and the edges; a line drawing has two.
    std::string colours;
    run_reader("identify -format '%k' '" + shaded + "'", &colours);
    EXPECT_GE(std::atoi(colours.c_str()), 5) << colours;
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}

TEST_F(OutputFilesEndToEnd, VrmlPovrayStlAndObjFilesOpenInTheirReaders) {
    const std::string window = open_cube();
    ASSERT_FALSE(window.empty()) << "no graphics window";

    // VRML: the options dialog, OK, the chooser.
    const std::string wrl = data_ + "/cube.wrl";
    file_item_from_bottom(window, vrml_item);
    std::map<int, Rect> vrml = wait_dialog("VRML File");
    ASSERT_FALSE(vrml.empty()) << "no VRML dialog";
    ASSERT_TRUE(click_control(vrml, id_ok));
    ASSERT_TRUE(save_in_chooser("^Write a VRML file$", wrl)) << "no VRML chooser";
    ASSERT_TRUE(wait_for_file(wrl));
    EXPECT_EQ(kaldex::test::file_text(wrl).rfind("#VRML V1.0 ascii\n", 0), 0u);
    EXPECT_EQ(kaldex::test::vrml_reader_errors(wrl), "");

    // POV-Ray: the chooser at once; povray renders the scene.
    const std::string pov = data_ + "/cube.pov";
    file_item_from_bottom(window, povray_item);
    ASSERT_TRUE(save_in_chooser("^Write a POV-Ray file$", pov)) << "no POV-Ray chooser";
    ASSERT_TRUE(wait_for_file(pov));
    std::string report;
    EXPECT_EQ(kaldex::test::povray_render(pov, data_ + "/cube_pov.png", &report), 0) << report;
    EXPECT_EQ(identify_size(data_ + "/cube_pov.png"), "64x48");

    // STL: 12 facets of the cube, none degenerate, no backwards edges.
    const std::string stl = data_ + "/cube.stl";
    write_print3d(window, 0, "^Write a StereoLithography file$", stl);
    if (HasFatalFailure()) return;
    EXPECT_EQ(run_reader("admesh '" + stl + "'", &report), 0) << report;
    EXPECT_EQ(admesh_figure(report, "Number of facets"), 12) << report;
    EXPECT_EQ(admesh_figure(report, "Degenerate facets"), 0) << report;
    EXPECT_EQ(admesh_figure(report, "Backwards edges"), 0) << report;

    // OBJ: assimp loads it.
    const std::string obj = data_ + "/cube.obj";
    write_print3d(window, 1, "^Write a WaveFront file$", obj);
    if (HasFatalFailure()) return;
    EXPECT_EQ(kaldex::test::file_text(obj).rfind("#File written by KALDEX", 0), 0u);
    EXPECT_EQ(run_reader("assimp info '" + obj + "'", &report), 0) << report;
    EXPECT_NE(report.find("Faces:"), std::string::npos) << report;
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}

// Quartz in OpenGL Single with its symmetry elements, Input1 > Forms, "Multiply all parameters by
// factor" ticked, Multiply, OK and File > Calculate: by 2 the picture is the one of factor 1 (the
// crystal fitted, not drawn twice its size); by 1e-158 still, and its STL file holds the solid in
// its own unit, which admesh reads with its volume.
TEST_F(OutputFilesEndToEnd, MultiplyAllParametersKeepsTheOpenGlViewFittedAndTheStlSolid) {
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/examples/quartz.kdx", data_ + "/quartz.kdx");
    start_program({"quartz.kdx"});
    const std::string window = wait_for_window("^KALDEX \\[quartz\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    ASSERT_TRUE(wait_for_drawing(1, canvas_));
    mode_item(window, "d", 2);  // Modes > Drawing > OpenGL Single
    ASSERT_TRUE(wait_for_gl_drawing(1, canvas_)) << "the OpenGL canvas did not draw";
    const Picture at_one = settled_screenshot("factor1", canvas_);
    ASSERT_TRUE(inside(at_one, canvas_));
    const auto multiply_all = [&](const std::string& factor, const char* name) {
        const std::map<int, Rect> forms = open_dialog(window, {"alt+1", "f"}, "Forms List");
        ASSERT_FALSE(forms.empty()) << "no Forms List";
        ASSERT_TRUE(type_into("Forms List", forms, 6029, factor));
        // From the factor on to the check box, ticked; back to Multiply, pressed once.
        menu_keys(wait_for_window_only("^Forms List$"), {"Tab", "space", "shift+Tab", "shift+Tab", "space"});
        focus_window("^Forms List$");
        ASSERT_TRUE(click_control(forms, id_ok));
        ASSERT_TRUE(window_gone("^Forms List$")) << "the Forms List is still open";
        const std::size_t drawn = trace_lines("drawn3d").size();
        menu_keys(window, {"alt+f", "c", "c", "Return"});  // File > Calculate, the second item of mnemonic C
        ASSERT_TRUE(wait_for_gl_drawing(drawn + 1, canvas_)) << "no picture after Calculate";
        const Picture multiplied = settled_screenshot(name, canvas_);
        ASSERT_TRUE(inside(multiplied, canvas_));
        EXPECT_LT(differing_pixels(at_one, multiplied, canvas_), canvas_.width * canvas_.height / 50)
            << "the crystal multiplied by " << factor << " is not fitted as at factor 1";
    };
    multiply_all("2", "factor2");
    if (HasFatalFailure()) return;
    multiply_all("0.5e-158", "factor1e-158");
    if (HasFatalFailure()) return;

    const std::string stl = data_ + "/tiny.stl";
    write_print3d(window, 0, "^Write a StereoLithography file$", stl);
    if (HasFatalFailure()) return;
    std::istringstream text(kaldex::test::file_text(stl));
    double largest = 0.0;
    for (std::string word; text >> word;)
        if (word == "vertex")
            for (int i = 0; i < 3 && text >> word; ++i) largest = std::max(largest, std::fabs(std::atof(word.c_str())));
    EXPECT_GT(largest, 0.1) << "the vertices are not in the crystal's unit";
    EXPECT_LT(largest, 100.0) << "the vertices are not in the crystal's unit";
    std::string report;
    EXPECT_EQ(run_reader("admesh '" + stl + "'", &report), 0) << report;
    EXPECT_GT(admesh_figure(report, "Number of facets"), 20) << report;
    EXPECT_EQ(report.find("Volume   :  0.000000"), std::string::npos) << report;
    EXPECT_EQ(trace_lines("prompt").size(), 0u) << trace_lines("prompt").back();
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}

TEST_F(OutputFilesEndToEnd, WindowPictureAsPngAndOnTheClipboardIsRemembered) {
    if (access("/usr/bin/xclip", X_OK) != 0) GTEST_SKIP() << "xclip missing";
    const std::string window = open_cube();
    ASSERT_FALSE(window.empty()) << "no graphics window";

    // ".PNG File" (the first choice): the picture has the canvas's size.
    const std::string png = data_ + "/window.png";
    save_window_picture(window, false);
    ASSERT_TRUE(save_in_chooser("^Write a raster file$", png)) << "no PNG chooser";
    ASSERT_TRUE(wait_for_file(png));
    EXPECT_EQ(identify_size(png), std::to_string(canvas_.width) + "x" + std::to_string(canvas_.height));

    // "Clipboard". The picture reaches the selection a moment after the dialog closes: it is read
    // until it is whole, as the other steps wait for their windows.
    save_window_picture(window, true);
    const std::string clip = data_ + "/clip.png";
    const std::string canvas_size = std::to_string(canvas_.width) + "x" + std::to_string(canvas_.height);
    const auto clipboard_picture_size = [&](const char* selection) {
        std::string size;
        for (int waited = 0; waited < 15000; waited += 200) {
            std::filesystem::remove(clip);
            if (run_reader("xclip -display " + display_ + " -selection " + selection + " -t image/png -o > '" + clip +
                           "'") == 0) {
                size = identify_size(clip);
                if (size == canvas_size) break;
            }
            pause_ms(200);
        }
        return size;
    };
    EXPECT_EQ(clipboard_picture_size("primary"), canvas_size);
    // Ctrl+V in another program reads the clipboard itself.
    EXPECT_EQ(clipboard_picture_size("clipboard"), canvas_size);

    // The choice is remembered: OK at once puts the picture on the clipboard again, no chooser.
    save_window_picture(window, false);
    pause_ms(1000);
    EXPECT_TRUE(window_ids("^Write a raster file$").empty()) << "the file choice came back";
    EXPECT_EQ(clipboard_picture_size("primary"), canvas_size);
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}

namespace {

using kaldex::test::SceneNumbers;
using kaldex::test::scene_numbers;

// Whether the scene written for a crystal holds the one written at size 1 with its lengths times
// one common factor near 1 and every other number as it was; "" when so, else what differs. The
// factor comes from the largest number that differs; numbers print with six decimals.
std::string scaled_like(const SceneNumbers& one, const SceneNumbers& sized) {
    if (sized.text != one.text) return "the texts differ";
    if (sized.values.size() != one.values.size()) return "the counts of numbers differ";
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 2e-6 * (1.0 + std::fabs(b)); };
    std::size_t largest = one.values.size();
    for (std::size_t i = 0; i < one.values.size(); ++i)
        if (!near(sized.values[i], one.values[i]) &&
            (largest == one.values.size() || std::fabs(one.values[i]) > std::fabs(one.values[largest])))
            largest = i;
    if (largest == one.values.size()) return "";
    const double factor = sized.values[largest] / one.values[largest];
    if (!(factor > std::ldexp(1.0, -11) && factor < std::ldexp(1.0, 11)))
        return "number " + std::to_string(largest) + " is " + std::to_string(sized.values[largest]) + " for " +
               std::to_string(one.values[largest]);
    for (std::size_t i = 0; i < one.values.size(); ++i)
        if (!near(sized.values[i], one.values[i]) && !near(sized.values[i], one.values[i] * factor))
            return "number " + std::to_string(i) + " is " + std::to_string(sized.values[i]) + " for " +
                   std::to_string(one.values[i]) + " (factor " + std::to_string(factor) + ")";
    return "";
}

}  // namespace

// Quartz with its central distances and every other length of its file times 1e-300, opened
// through File > Open after quartz: the VRML and POV-Ray files written through the File menu are
// quartz's files with the lengths one factor apart, and their readers take them.
TEST_F(OutputFilesEndToEnd, ATinyQuartzWritesItsVrmlAndPovrayFilesAsQuartzDoes) {
    const std::string tiny = "quartz_times_1e-300.kdx";
    std::string window = start_on_quartz_beside_tiny(canvas_);
    ASSERT_FALSE(window.empty()) << "no graphics window drawn";
    pause_ms(500);
    // File > VRML with the options as they stand, then File > POV-Ray, into stem.wrl and stem.pov.
    const auto write_scenes = [&](const std::string& stem) {
        // The pointer leaves the place of the dialog's OK: a button takes a click only after the
        // pointer came onto it.
        run_tool({"/usr/bin/xdotool", "mousemove", "--sync", "1000", "740"}, tool_env());
        file_item_from_bottom(window, vrml_item);
        const std::map<int, Rect> vrml = wait_dialog("VRML File");
        ASSERT_FALSE(vrml.empty()) << "no VRML dialog";
        ASSERT_TRUE(click_control(vrml, id_ok));
        ASSERT_TRUE(save_in_chooser("^Write a VRML file$", data_ + "/" + stem + ".wrl")) << "no VRML chooser";
        ASSERT_TRUE(wait_for_file(data_ + "/" + stem + ".wrl"));
        file_item_from_bottom(window, povray_item);
        ASSERT_TRUE(save_in_chooser("^Write a POV-Ray file$", data_ + "/" + stem + ".pov")) << "no POV-Ray chooser";
        ASSERT_TRUE(wait_for_file(data_ + "/" + stem + ".pov"));
    };
    write_scenes("one");
    if (HasFatalFailure()) return;

    const std::size_t drawn = trace_lines("drawn").size();
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+o"}, tool_env());
    ASSERT_FALSE(choose_file("^Open a KALDEX data file$", data_ + "/" + tiny).empty()) << "no file chooser";
    window = wait_for_window("^KALDEX \\[quartz_times_1e-300\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "the tiny quartz is not shown";
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas_)) << "the tiny quartz was not drawn";
    pause_ms(500);
    write_scenes("tiny");
    if (HasFatalFailure()) return;

    for (const char* ext : {".wrl", ".pov"}) {
        SCOPED_TRACE(ext);
        EXPECT_EQ(scaled_like(scene_numbers(kaldex::test::file_text(data_ + "/one" + ext)),
                              scene_numbers(kaldex::test::file_text(data_ + "/tiny" + ext))),
                  "");
    }
    EXPECT_EQ(kaldex::test::vrml_reader_errors(data_ + "/tiny.wrl"), "");
    std::string report;
    EXPECT_EQ(kaldex::test::povray_render(data_ + "/tiny.pov", data_ + "/tiny_pov.png", &report), 0) << report;
    EXPECT_EQ(identify_size(data_ + "/tiny_pov.png"), "64x48");
    EXPECT_TRUE(trace_lines("prompt").empty()) << trace_lines("prompt").front();
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}
