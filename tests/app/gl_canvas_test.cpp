// The OpenGL canvas in the graphics window: the mode switches that swap it with the 2D canvas,
// the stereo-angle steps, the operate-mode questions, and its picture equal to the off-screen
// renderer's.
#include "app_test_env.h"

#include <wx/image.h>

#include <cstring>
#include <fstream>

#include "base_canvas.h"
#include "drawing/paint_notices.h"
#include "drawing/wxgen_gui.h"
#include "gl_canvas.h"
#include "graphics_window.h"
#include "grax_modes.h"
#include "model/colours.h"
#include "offscreen_image.h"
#include "offscreen_render.h"
#include "shell_rules.h"

// Last: its macros would clash with the toolkit's names.
#include <X11/Xlib.h>

// This file's own namespace: its names and its using directive reach no other file.
namespace gl_canvas_test_file {
using namespace app_test;
using kaldex::test::ScriptedSeam;

namespace {

class GlCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_gl_");
        std::ifstream in(std::string(KALDEX_SOURCE_DIR) + "/examples/octahedron.kdx");
        std::ofstream(dir_ + "/octahedron.kdx") << in.rdbuf();
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        act_on_command_line({"octahedron.kdx"}, dir_);
        settle();
        ASSERT_NE(graphics_window(), nullptr);
        wxgen.data_modified = false;
    }
    void TearDown() override {
        wxgen.data_modified = false;
        close_windows();
        remove_dir(dir_);
    }
    GraxFrame& window() { return *graphics_window(); }
    std::string dir_;
};

// Wait until the canvas's X window is viewable, at least 400 x 300 and of the size the window's
// layout gives the canvas (OpenGL draws into the window as the server has it; a window manager
// passes the window through other sizes first); that size, or 0 x 0 after 20 s.
wxSize canvas_on_screen(GraxFrame& window, BaseGLCanvas& canvas) {
    Display* display = static_cast<Display*>(wxGetX11Display());
    const wxLongLong end = wxGetLocalTimeMillis() + 20000;
    while (wxGetLocalTimeMillis() < end) {
        settle();
        wxTheApp->Yield(true);
        const wxSize client = window.GetClientSize();
        const CanvasRect laid_out = canvas_rect(client.x, client.y);
        const wxSize size = canvas.GetClientSize();
        XWindowAttributes attributes;
        if (size == wxSize(laid_out.width, laid_out.height) && size.x >= 400 && size.y >= 300 &&
            XGetWindowAttributes(display, canvas.GetXWindow(), &attributes) && attributes.map_state == IsViewable &&
            attributes.width == size.x && attributes.height == size.y)
            return size;
        wxMilliSleep(20);
    }
    return wxSize(0, 0);
}

// OpenGL Single with its canvas on screen at about 800 x 600 (a window manager may give the window
// another size, which comes later and lays the canvas out again); null when it did not come.
BaseGLCanvas* gl_canvas_on_screen(GraxFrame& window) {
    do2d3dmode(window, 2);
    settle();
    BaseGLCanvas* canvas = window.glcanvas;
    if (!canvas || !canvas->has_context()) {
        ADD_FAILURE() << "no OpenGL canvas";
        return nullptr;
    }
    const wxSize client = window.GetClientSize();
    const CanvasRect laid_out = canvas_rect(client.x, client.y);
    window.SetClientSize(800 + client.x - laid_out.width, 600 + client.y - laid_out.height);
    if (canvas_on_screen(window, *canvas).x <= 0) {
        ADD_FAILURE() << "the canvas is not on screen";
        return nullptr;
    }
    return canvas;
}

}  // namespace

TEST_F(GlCanvasTest, DrawingAndModelSwitchesSwapTheCanvas) {
    ASSERT_EQ(wxgen.draw_mode, 0);
    ASSERT_NE(window().basecanvas, nullptr);
    do2d3dmode(window(), 0);  // the mode in force: nothing, not even data_modified
    EXPECT_FALSE(wxgen.data_modified);

    bc.display_mode = display_mode_section;
    do2d3dmode(window(), 3);
    settle();
    ASSERT_NE(window().glcanvas, nullptr);
    EXPECT_EQ(window().basecanvas, nullptr);
    EXPECT_EQ(window().active_canvas(), window().glcanvas);
    EXPECT_EQ(wxgen.draw_mode, 3);
    EXPECT_EQ(bc.display_mode, 0);
    EXPECT_TRUE(wxgen.data_modified);

    // Section-zoning from OpenGL stereo: the 2D canvas comes back in 2D single.
    dodisplaymode(window(), 2);
    settle();
    EXPECT_EQ(window().glcanvas, nullptr);
    ASSERT_NE(window().basecanvas, nullptr);
    EXPECT_EQ(wxgen.draw_mode, 0);
    EXPECT_EQ(bc.display_mode, 2);

    // Anaglyph keeps section-zoning; the stereonet drops the anaglyph.
    do2d3dmode(window(), 5);
    EXPECT_EQ(bc.display_mode, 2);
    dodisplaymode(window(), 1);
    EXPECT_EQ(wxgen.draw_mode, 0);
    EXPECT_EQ(bc.display_mode, 1);
    do2d3dmode(window(), 2);
    settle();
    EXPECT_EQ(bc.display_mode, 0);
    EXPECT_NE(window().glcanvas, nullptr);

    ScriptedSeam seam;
    seam.expect("Draw mode out of range", "Message");
    dodisplaymode(window(), 7);
    EXPECT_EQ(bc.display_mode, 0);
}

TEST_F(GlCanvasTest, StereoAngleSteps) {
    struct Case {
        int mode;
        double angle;
        bool up;
        double result;
    } cases[] = {{3, 9.0, true, 10.0}, {3, -9.0, true, -10.0}, {1, 0.1, false, 0.1}, {4, -0.1, false, -0.1},
                 {5, 0.0, false, 0.0},  {3, 2.4, false, 2.0},  {0, 5.0, true, 5.0},  {2, 5.0, false, 5.0}};
    for (const Case& c : cases) {
        wxgen.draw_mode = c.mode;
        wxgen.stereo_angle = c.angle;
        c.up ? strotup() : strotdn();
        EXPECT_DOUBLE_EQ(wxgen.stereo_angle, c.result) << c.mode << " " << c.angle;
    }
    wxgen.draw_mode = draw_mode_2d;
}

TEST_F(GlCanvasTest, OperateSwitchAsksAndCancelKeepsEverything) {
    wxgen.data_modified = true;
    {
        ScriptedSeam seam;
        seam.expect("Do you want to switch to Cartesian (QKALDEX) mode ?", "", wxOK);
        seam.expect("octahedron.kdx", "Save changes to file:", wxCANCEL);
        onmodescartes(window());
    }
    EXPECT_EQ(bc.cartesian_mode, 0);
    EXPECT_EQ(wxgen.data_state, 2);
    EXPECT_TRUE(wxgen.data_modified);
    {
        ScriptedSeam seam;
        seam.expect("Do you want to switch to Cartesian (QKALDEX) mode ?", "", wxOK);
        seam.expect("octahedron.kdx", "Save changes to file:", wxNO);
        onmodescartes(window());
    }
    EXPECT_EQ(bc.cartesian_mode, 1);
    EXPECT_EQ(wxgen.data_state, 0);
    onmodescartes(window());  // already Cartesian: no question
    ScriptedSeam seam;
    seam.expect("Do you want to switch to Standard (KALDEX) mode ?", "", wxCANCEL);
    onmodescrystal(window());
    EXPECT_EQ(bc.cartesian_mode, 1);
}

TEST_F(GlCanvasTest, ResizeNoticeOnlyWhenEnteringTheMode) {
    wxgen.cursor_mode = cursor_mode_identify;
    {
        ScriptedSeam seam;
        seam.expect(
            "Resize cursor mode - each click on a face will increase (left button) or decrease (right button) the "
            "central distance of the FORM.  Click in box in upper left of window to return to identification "
            "cursor mode.  Set the resize amount in the Settings/Preferences dialog",
            "yyy", wxOK);
        onmodessizing(window());
    }
    EXPECT_EQ(wxgen.cursor_mode, 3);
    EXPECT_EQ(wxgen.cursor_kind, 2);
    wxgen.data_modified = false;
    onmodessizing(window());  // no notice the second time, the mode applied again
    EXPECT_TRUE(wxgen.data_modified);
    onmodesrotation(window());
    EXPECT_EQ(wxgen.cursor_mode, 4);
    EXPECT_EQ(wxgen.cursor_kind, 1);
}

TEST_F(GlCanvasTest, OffscreenPictureEqualsTheCanvasReadBack) {
    bc.threed_show_faces = 1;
    bc.threed_opacity = 1.0;
    bc.threed_use_fills = 0;
    bc.symmetry_shown = 0;
    bc.crystal_colors[1] = rgb2cref(255, 160, 64);
    BaseGLCanvas* canvas = gl_canvas_on_screen(window());
    ASSERT_NE(canvas, nullptr);
    const wxSize size = canvas->GetClientSize();
    const int w = size.x, h = size.y;
    std::strcpy(wxgen.program_dir, KALDEX_BIN_DIR);

    std::vector<unsigned char> rgb;
    ASSERT_TRUE(render_offscreen(w, h, rgb));
    canvas->Render(true);
    ASSERT_NE(wxgen_gui.back_buffer, nullptr);
    const wxImage screen = wxgen_gui.back_buffer->ConvertToImage();
    ASSERT_EQ(screen.GetSize(), size);
    ASSERT_EQ(rgb.size(), std::size_t(w) * h * 3);
    int differing = 0, crystal = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &rgb[(size_t(y) * w + x) * 3];
            const int d = std::max({std::abs(p[0] - screen.GetRed(x, y)), std::abs(p[1] - screen.GetGreen(x, y)),
                                    std::abs(p[2] - screen.GetBlue(x, y))});
            differing += d > 3;
            crystal += p[0] > p[2] + 40;
        }
    if (std::getenv("KEEP_RENDER")) {
        screen.SaveFile("/tmp/kaldex-screen.png", wxBITMAP_TYPE_PNG);
        write_ppm("/tmp/kaldex-off.ppm", rgb.data(), w, h);
    }
    EXPECT_GT(crystal, 20000) << "no crystal in the picture";
    EXPECT_LT(differing, w * h / 500) << "off-screen and on-screen pictures differ";
}

// A perspective distance the fit corrects is told once the picture is rendered and swapped: a
// message box opened inside the paint would run its own event loop with the GL context current.
TEST_F(GlCanvasTest, PerspectiveCorrectionToldAfterTheRender) {
    BaseGLCanvas* canvas = gl_canvas_on_screen(window());
    ASSERT_NE(canvas, nullptr);
    wxgen.persp_on = 1;
    wxgen.persp_distance = 1e-3;
    ScriptedSeam seam;
    canvas->Render(true);
    EXPECT_TRUE(seam.seen().empty()) << "a message was shown while the picture was rendered";
    EXPECT_GT(wxgen.persp_distance, 1.0);
    seam.expect("Perspective distance too small - corrected", "Message");
    show_paint_notices();
    EXPECT_TRUE(seam.done());
    wxgen.persp_on = 0;
}

}  // namespace gl_canvas_test_file
