// The picture frame: viewports, clear colour, lights and the corrected settings, drawn on OSMesa.
#include "scene_fixture.h"

#include "gl_geometry.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace gl_scene_test_file {
using namespace scene_test;

namespace {

unsigned grey(int v) { return unsigned(v) | unsigned(v) << 8 | unsigned(v) << 16; }

}  // namespace

TEST(GlScene, SingleViewDrawsTheShadedCrystalWithSeveralFaceShades) {
    load_sample("octahedron.kdx");
    Picture pic(200, 150);
    pic.draw();
    const unsigned bg = grey(0x20);
    EXPECT_EQ(pic.at(2, 2), bg);
    EXPECT_GT(pic.covered(50, 25, 150, 125, bg), 2000);
    // Lit faces at different angles to the light show different shades.
    EXPECT_GE(pic.colours(60, 35, 140, 115, bg).size(), 3u);
    int count = 0;
    const SceneViewport* vp = last_viewports(count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(vp[0].width, 200);
    EXPECT_EQ(vp[0].height, 151);  // trunc(h + 1.51)
}

TEST(GlScene, StereoPairHasTwoHalfViewportsEachWithTheCrystal) {
    load_sample("octahedron.kdx");
    wxgen.draw_mode = draw_mode_gl_stereo;
    wxgen.stereo_angle = 3.0;
    Picture pic(400, 300);
    pic.draw();
    int count = 0;
    const SceneViewport* vp = last_viewports(count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(vp[0].x, 0);
    EXPECT_EQ(vp[0].y, 0);
    EXPECT_EQ(vp[0].width, 200);
    EXPECT_EQ(vp[0].height, 300);
    EXPECT_EQ(vp[1].x, 200);
    EXPECT_EQ(vp[1].width, 200);
    EXPECT_EQ(vp[1].height, 300);
    const unsigned bg = grey(0x20);
    EXPECT_GT(pic.covered(60, 100, 140, 200, bg), 1000);
    EXPECT_GT(pic.covered(260, 100, 340, 200, bg), 1000);
    EXPECT_EQ(pic.at(200, 3), bg);
}

TEST(GlScene, QuadStereoWithoutAStereoBufferStillDraws) {
    load_sample("octahedron.kdx");
    wxgen.draw_mode = draw_mode_quad_stereo;
    Picture pic(200, 150);
    pic.draw();
    EXPECT_GT(pic.covered(50, 25, 150, 125, grey(0x20)), 1000);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(GlScene, ClearColourIsWhiteWithoutClearOrInBlackAndWhite) {
    struct Case {
        int clear;
        int bw;
        unsigned corner;
    } cases[] = {{1, 0, grey(0x20)}, {0, 0, 0xFFFFFF}, {1, 1, 0xFFFFFF}};
    for (const Case& c : cases) {
        load_sample("octahedron.kdx");
        wxgen.output_bw = c.bw;
        Picture pic(100, 80);
        wxgen.center_x = 50;
        wxgen.center_y = 40;
        setup3d(bc, 50, 40);
        ComDraw3d(bc, bc, 0, 50, 40, 0, 80, c.clear);
        glFinish();
        EXPECT_EQ(pic.at(1, 1), c.corner) << c.clear << " " << c.bw;
    }
}

TEST(GlScene, NoLightsLeavesOnlyEmissionAndAllEightLightsOff) {
    load_sample("octahedron.kdx");
    light_count = 0;
    Picture pic(100, 80);
    pic.draw();
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(glIsEnabled(GL_LIGHT0 + i)) << i;
    // Faces without emission under no light stay near black (only the global ambient glow).
    for (unsigned c : pic.colours(20, 10, 80, 70, 0x202020))
        for (int i = 0; i < 3; ++i) EXPECT_LT((c >> (8 * i)) & 0xFF, 0x10u) << std::hex << c;
}

TEST(GlScene, CorrectedSettingsPersist) {
    load_sample("octahedron.kdx");
    ligt[0][9] = 0.005;
    ligt[1][9] = 0.5;
    Picture pic(100, 80);
    setup3d(bc, 50, 40);
    // A distance of 0 reaching the frame (the fit corrects only distances inside the crystal).
    wxgen.persp_on = 1;
    wxgen.persp_distance = 0.0;
    ComDraw3d(bc, bc, 0, 50, 40, 0, 80, 1);
    glFinish();
    EXPECT_EQ(wxgen.persp_distance, 50.0);
    EXPECT_EQ(ligt[0][9], 1.0);
    EXPECT_EQ(ligt[1][9], 0.5);
    EXPECT_GT(pic.covered(20, 10, 80, 70, grey(0x20)), 500);
}

TEST(GlScene, ZeroLightDirectionFallsBackToTheViewer) {
    load_sample("octahedron.kdx");
    bc.illumination[1] = bc.illumination[2] = bc.illumination[3] = 0.0;
    Picture pic(100, 80);
    pic.draw();
    EXPECT_DOUBLE_EQ(ligt[0][14], 1.0);
    EXPECT_DOUBLE_EQ(ligt[0][12], 0.0);
    EXPECT_NE(pic.at(50, 40), 0u);
}

TEST(GlScene, ModelViewIsIdentityAndLightingOnAfterThePicture) {
    load_sample("quartz.kdx");
    wxgen.draw_mode = draw_mode_gl_stereo;
    Picture pic(200, 100);
    pic.draw();
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0) << i;
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST(GlScene, StriationsAreDrawnOnTheFrontFaces) {
    striated_cube();
    const int keep = bc.nstriations;
    bc.nstriations = 0;
    Picture plain(200, 150);
    plain.draw();
    bc.nstriations = keep;
    Picture striated(200, 150);
    {
        kaldex::test::ScriptedSeam seam;  // no striation message
        striated.draw();
    }
    EXPECT_EQ(bc.nface, 6) << "the striation's temporary faces are gone";
    int differing = 0, red = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            differing += plain.at(x, y) != striated.at(x, y);
            const unsigned c = striated.at(x, y);
            red += (c & 0xFF) > ((c >> 16) & 0xFF) + 40;
        }
    EXPECT_GT(differing, 100) << "no striation lines";
    EXPECT_GT(red, 50) << "the lines are not in the striation colour";
}

// A crystal typed at any size is the same picture: the example crystals with their lengths and the
// display lengths that go with them (edge radius, perspective distance, striation spacing) times
// 1e-300 .. 1e300 give the pixels of size 1 (up to rounding), in parallel projection and in perspective, with edges
// as lines and as cylinders; single precision holds none of those lengths as they are.
TEST(GlScene, ACrystalOfAnySizeIsThePictureOfSizeOne) {
    const auto picture = [](const char* sample, double times, int setting) {
        if (std::string(sample) == "striated")
            striated_cube();
        else
            load_sample(sample);
        for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= times;
        bc.striation_spacing[1] *= times;
        bc.striation_max_length *= times;
        bc.striation_max_interval *= times;
        {
            kaldex::test::ScriptedSeam quiet;
            quiet.allow_any(wxOK);
            calcall();
        }
        EXPECT_EQ(wxgen.calc_abort, 0);
        wxgen.persp_on = setting == 1;
        wxgen.persp_distance = 6.0 * times;
        bc.threed_edges_cylinders = setting == 2;
        bc.threed_cylinder_radius = 0.03 * times;
        bc.color_edges_front = 0xF0F0F0;
        if (setting == 3) {
            // Face labels in boxes in front of their faces.
            bc.labels_mode = labels_indices;
            bc.labels_opaque = 1;
            std::strcpy(bc.label_font_face, "helvetica");
            bc.label_font_size = 10;
        }
        Picture pic(160, 120);
        pic.draw();
        std::vector<unsigned> pixels;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) pixels.push_back(pic.at(x, y));
        return pixels;
    };
    // Labels come from the X fonts where there is a display.
    Display* display = XOpenDisplay(nullptr);
    Display* keep = scene_x_display;
    if (display) scene_x_display = display;
    for (const char* sample : {"quartz.kdx", "contact_twin.kdx", "striated"})
        for (int setting : {0, 1, 2, 3}) {
            if (setting == 3 && !display) continue;
            SCOPED_TRACE(std::string(sample) + " setting " + std::to_string(setting));
            const std::vector<unsigned> unit = picture(sample, 1.0, setting);
            EXPECT_GT(std::count_if(unit.begin(), unit.end(), [](unsigned c) { return c != grey(0x20); }), 2000);
            if (setting == 3) EXPECT_NE(unit, picture(sample, 1.0, 0)) << "no labels drawn";
            for (double times : {1e-300, 1e-150, 1e-40, 1e40, 1e150, 1e300}) {
                SCOPED_TRACE(times);
                const std::vector<unsigned> scaled = picture(sample, times, setting);
                ASSERT_EQ(scaled.size(), unit.size());
                int differing = 0;
                for (size_t i = 0; i < unit.size(); ++i) differing += scaled[i] != unit[i];
                // The same up to the rounding of single precision: a pixel or two on an edge.
                EXPECT_LE(differing, static_cast<int>(unit.size() / 2000));
            }
        }
    scene_x_display = keep;
    // The labels' font goes with its display: a picture without it releases the font first.
    Picture(8, 8).draw();
    if (display) XCloseDisplay(display);
}

// Forms > Multiply of the central distances alone leaves the view's lengths as typed (perspective
// distance 6, edge cylinders 0.03): the crystal of any size is still drawn fitted, the picture
// covering about what it covers at size 1 in parallel projection (on a small crystal the
// perspective fades; the edges take the scene's radius where the typed one is for another size).
// A large one is brought into perspective by the perspective correction.
TEST(GlScene, ACrystalMultipliedAloneIsStillDrawnFitted) {
    const auto covered = [](const char* sample, double times, bool perspective) {
        load_sample(sample);
        for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= times;
        {
            kaldex::test::ScriptedSeam quiet;
            quiet.allow_any(wxOK);
            calcall();
        }
        EXPECT_EQ(wxgen.calc_abort, 0);
        wxgen.persp_on = perspective;
        wxgen.persp_distance = 6.0;
        bc.threed_edges_cylinders = 1;
        bc.threed_cylinder_radius = 0.03;
        Picture pic(160, 120);
        {
            kaldex::test::ScriptedSeam quiet;
            quiet.allow_any(wxOK);
            pic.draw();
        }
        return pic.covered(0, 0, pic.width(), pic.height(), grey(0x20));
    };
    for (const char* sample : {"quartz.kdx", "contact_twin.kdx"})
        for (bool perspective : {false, true}) {
            SCOPED_TRACE(std::string(sample) + (perspective ? " in perspective" : ""));
            const int at_one = covered(sample, 1.0, false);
            ASSERT_GT(at_one, 2000);
            for (double times : {1e-300, 1e-158, 1e-40, 1e40, 1e100, 1e300}) {
                if (perspective && times > 1.0) continue;
                SCOPED_TRACE(times);
                const int sized = covered(sample, times, perspective);
                EXPECT_GT(sized, at_one * 8 / 10);
                EXPECT_LT(sized, at_one * 12 / 10);
            }
        }
}

}  // namespace gl_scene_test_file
