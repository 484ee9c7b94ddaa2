// The picture frame: viewports, clear colour, lights and the corrected settings, drawn on OSMesa.
#include "scene_fixture.h"

#include "gl_geometry.h"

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

}  // namespace gl_scene_test_file
