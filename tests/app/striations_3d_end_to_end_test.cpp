// Striations in the 3D pictures of the real program: the same cube drawn with and without a
// striation differs in the OpenGL Single view, in the 3D raster file (read by ImageMagick) and in
// the 3D EPS file (read by ghostscript).
#include "end_to_end_fixture.h"
#include "page_readers.h"
#include "reference_readers.h"

namespace {

using kaldex::test::identify_size;
using kaldex::test::run_reader;

const char* const postscript_dialog = "Direct PostScript Output - Crystal Drawing";
const char* const postscript_dialog_name = "Direct PostScript Output - Crystal Drawing";

// What one run shows: the canvas, the raster file's pixels and ghostscript's page of the EPS file.
struct Outputs {
    Picture screen;
    Rect canvas;
    Picture raster;
    kaldex::test::GhostscriptPage eps;
};

class Striations3dEndToEnd : public EndToEnd {
protected:
    // The shaded sample turned into pyrite's cube (m-3, {1 0 0}); striated: lines on {1 0 0} parallel to the edges with {0 1 0}.
    std::string write_cube(const std::string& name, bool striated) {
        const std::string shaded = shaded_octahedron(data_, name, 0);
        std::stringstream in(kaldex::test::file_text(shaded));
        std::string out, line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (n == 2) line = "    29  m-3     0     1  5.83     0";
            if (n == 5) line = "         1         0         0     1.00000   0 128 255   5";
            if (striated && line.rfind("-327", 0) == 0)
                out += "-326     1     0     0     0   0.000000     0 !Striations\n"
                       "    0   0.500000   0.200000\n"
                       "    1     0     0     0     1     0     0   0.100000\n";
            out += line + "\n";
        }
        std::ofstream(shaded) << out;
        return name;
    }

    void draw_and_write(const std::string& name, Outputs& o) {
        start_program({name});
        std::string title = name;
        title.insert(title.find('.'), "\\");
        const std::string window = wait_for_window("^KALDEX \\[" + title + "\\]$");
        ASSERT_FALSE(window.empty()) << "no graphics window";
        Rect canvas2d;
        ASSERT_TRUE(wait_for_drawing(1, canvas2d));
        pause_ms(1000);
        // Modes > Drawing > OpenGL Single (2D Single, 2D Stereo Pair, OpenGL Single).
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "300", "alt+m", "d", "Down",
                  "Down", "Return"},
                 tool_env());
        ASSERT_TRUE(wait_for_gl_drawing(1, o.canvas)) << "the OpenGL canvas did not draw";
        o.screen = settled_screenshot(name, o.canvas);
        ASSERT_TRUE(inside(o.screen, o.canvas));
        for (const std::string& prompt : trace_lines("prompt"))
            EXPECT_EQ(prompt.find("triation"), std::string::npos) << prompt;

        // File > Raster File: a 24-bit PNG of 4 x 3 inches at 100 dots per inch.
        const std::string png = data_ + "/" + name + ".png";
        file_item_from_bottom(window, raster_item);
        std::map<int, Rect> controls = wait_dialog(raster_dialog);
        ASSERT_FALSE(controls.empty()) << "no raster dialog";
        focus_window(std::string("^") + raster_dialog_name + "$");
        click_radio_item(controls.at(id_raster_file_type), 3, 4);
        click_radio_item(controls.at(id_raster_pixel_size), 1, 4);
        ASSERT_TRUE(type_into(raster_dialog_name, controls, id_raster_across, "4"));
        ASSERT_TRUE(type_into(raster_dialog_name, controls, id_raster_down, "3"));
        ASSERT_TRUE(type_into(raster_dialog_name, controls, id_raster_dots_per_unit, "100"));
        ASSERT_TRUE(click_control(controls, id_ok));
        ASSERT_TRUE(save_in_chooser("^Write a raster file$", png)) << "no raster chooser";
        ASSERT_TRUE(wait_for_file(png)) << png;
        pause_ms(500);
        EXPECT_EQ(identify_size(png), "400x300");
        const std::string ppm = work_ + "/" + name + ".raster.ppm";
        ASSERT_EQ(run_reader("convert '" + png + "' -depth 8 'ppm:" + ppm + "'"), 0);
        o.raster = read_ppm(ppm);

        // File > PostScript to an EPS file.
        const std::string eps = data_ + "/" + name + ".eps";
        file_item_from_bottom(window, postscript_item);
        controls = wait_dialog(postscript_dialog);
        ASSERT_FALSE(controls.empty()) << "no PostScript dialog";
        focus_window(std::string("^") + postscript_dialog_name + "$");
        click_radio_item(controls.at(id_postscript_destination), 1, 2);
        ASSERT_TRUE(click_control(controls, id_ok));
        ASSERT_TRUE(save_in_chooser("^Write an EPS File$", eps)) << "no EPS chooser";
        ASSERT_TRUE(wait_for_file(eps));
        pause_ms(500);
        o.eps = kaldex::test::ghostscript_read(eps, work_);
        EXPECT_EQ(o.eps.render_status, 0) << o.eps.report;
        EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
        kill_and_reap(program_pid_);
        // The next run traces afresh: its dialogs count from the first again.
        std::filesystem::remove(trace_path());
        dialog_layouts_.clear();
    }
};

int differing_rgb(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3)
        n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
    return n;
}

}  // namespace

TEST_F(Striations3dEndToEnd, StriationsShowInTheOpenGlViewTheRasterFileAndTheEps) {
    if (access("/usr/bin/gs", X_OK) != 0) GTEST_SKIP() << "ghostscript missing";
    Outputs plain, striated;
    draw_and_write(write_cube("plain.kdx", false), plain);
    if (HasFatalFailure()) return;
    draw_and_write(write_cube("striated.kdx", true), striated);
    if (HasFatalFailure()) return;
    ASSERT_EQ(plain.canvas.width, striated.canvas.width);
    EXPECT_GT(differing_pixels(plain.screen, striated.screen, plain.canvas), 200) << "no striations on the screen";
    EXPECT_GT(differing_rgb(plain.raster.rgb, striated.raster.rgb), 200) << "no striations in the raster file";
    EXPECT_GT(differing_rgb(plain.eps.rgb, striated.eps.rgb), 100) << "no striations in the EPS file";
}
