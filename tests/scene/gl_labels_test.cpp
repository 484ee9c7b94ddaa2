// Labels of the 3D picture: face label texts, the X font names tried, and pictures without a font.
#include "scene_fixture.h"

using namespace scene_test;

TEST(GlLabels, FaceLabelTexts) {
    struct Case {
        int h, k, l;
        bool parentheses, signs_before;
        const char* first;
        const char* second;
    } cases[] = {
        {-1, 1, 0, true, false, "(110)", " _   "},
        {-1, 1, 0, false, false, "110", "_  "},
        {10, -1, 0, false, true, "10,-1,0", ""},
        {10, -12, 0, true, false, "(10,12,0)", "    __   "},
        {2, 0, -1, true, true, "(20-1)", ""},
    };
    for (const Case& c : cases) {
        const FaceLabelText t = face_label_text(c.h, c.k, c.l, c.parentheses, c.signs_before);
        EXPECT_EQ(t.first, c.first);
        EXPECT_EQ(t.second, c.second);
        if (!t.second.empty()) EXPECT_EQ(t.second.size(), t.first.size());
    }
}

TEST(GlLabels, FontNamesTriedInOrder) {
    const std::vector<FontCandidate> names = gl_font_candidates("Courier", 120);
    ASSERT_EQ(names.size(), 22u);  // the face, four walks of 120..80, the last fixed name
    EXPECT_EQ(names[0].name, "-*-*courier*-medium-r-normal--*-120-*-*-*-*-iso8859-?");
    EXPECT_EQ(names[0].height, 12);
    EXPECT_EQ(names[1].name, "-*-*courier*-medium-r-normal--*-120-*-*-*-*-iso8859-?");
    EXPECT_EQ(names[5].name, "-*-*courier*-medium-r-normal--*-80-*-*-*-*-iso8859-?");
    EXPECT_EQ(names[5].height, 8);
    EXPECT_EQ(names[6].name, "-*-*mono*-medium-r-normal--*-120-*-*-*-*-iso8859-?");
    EXPECT_EQ(names[16].name, "-*-*fixed*-medium-r-normal--*-120-*-*-*-*-iso8859-?");
    EXPECT_EQ(names[21].name, "-*-*mono*-medium-r-normal--*-120-*-*-*-*-iso8859-?");
    EXPECT_EQ(gl_font_candidates("times", 500)[1].name, "-*-*times*-medium-r-normal--*-480-*-*-*-*-iso8859-?");
}

TEST(GlLabels, SizeFollowsTheDeviceAndNoFontMeansNoLabels) {
    load_sample("octahedron.kdx");
    Display* keep = scene_x_display;
    scene_x_display = nullptr;
    bc.labels_mode = 1;
    bc.show_axes = 1;
    bc.axes_shown = 1;
    bc.label_font_size = -12;
    wxgen.output_kind = output_kind_raster;
    wxgen.device_dpi = 300;
    Picture pic(100, 80);
    EXPECT_EQ(setopenglfontgtk(), 0);
    EXPECT_EQ(bc.label_font_size, 12);
    EXPECT_EQ(iglstrhgt, 50);
    EXPECT_FALSE(gl_font_loaded());
    pic.draw();  // labels skipped, the picture drawn
    EXPECT_GT(pic.covered(20, 10, 80, 70, 0x202020), 500);
    scene_x_display = keep;
}
