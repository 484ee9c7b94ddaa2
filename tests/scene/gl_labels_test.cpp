// Labels of the 3D picture: face label texts, the X font names tried, and pictures without a font.
#include "scene_fixture.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <utility>

// This file's own namespace: its names and its using directive reach no other file.
namespace gl_labels_test_file {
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
    EXPECT_EQ(setopenglfontgtk(bc), 0);
    EXPECT_EQ(bc.label_font_size, 12);
    EXPECT_EQ(iglstrhgt, 50);
    EXPECT_FALSE(gl_font_loaded());
    pic.draw();  // labels skipped, the picture drawn
    EXPECT_GT(pic.covered(20, 10, 80, 70, 0x202020), 500);
    scene_x_display = keep;
}

namespace {

// Columns of the label colour in the picture's rows y0..y1 (top-down), as [first, last].
std::pair<int, int> columns(const Picture& pic, int y0, int y1, unsigned colour) {
    int first = pic.width(), last = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (pic.at(x, y) == colour) first = std::min(first, x), last = std::max(last, x);
    return {first, last};
}

}  // namespace

TEST(GlLabels, MinusBarStandsOverItsDigit) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) GTEST_SKIP() << "no X display for the label fonts";
    load_sample("octahedron.kdx");
    Display* keep = scene_x_display;
    scene_x_display = display;
    std::strcpy(bc.label_font_face, "helvetica");
    bc.label_font_size = 24;
    bc.labels_opaque = 0;
    wxgen.scale_screen = 1.0;
    jfhgt = 24;
    Picture pic(200, 100);
    ASSERT_EQ(setopenglfontgtk(bc), 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 200, 0, 100, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // (1 -1 0) in parentheses: the bar over the second digit only.
    label_two_lines(GlUnits::of(bc), 0, 100, 40, 0, face_label_text(1, -1, 0, true, false), 0xFFFFFF, bc.labels_opaque);
    glFinish();
    // The digits below the bar's rows, the bar above them.
    int top_of_digits = 100;
    for (int y = 0; y < 100 && top_of_digits == 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (pic.at(x, y) == 0xFFFFFF) {
                top_of_digits = y;
                break;
            }
    const std::pair<int, int> bar = columns(pic, top_of_digits, top_of_digits + 3, 0xFFFFFF);
    const std::pair<int, int> label = columns(pic, top_of_digits + 6, 100, 0xFFFFFF);
    ASSERT_GT(bar.second, bar.first);
    ASSERT_GT(label.second, label.first);
    const int width = label.second - label.first;
    // "(1" lies before the bar and "0)" after it.
    EXPECT_GT(bar.first - label.first, width / 5) << "bar " << bar.first << ".." << bar.second << " label "
                                                   << label.first << ".." << label.second;
    EXPECT_GT(label.second - bar.second, width / 4);
    scene_x_display = keep;
    XCloseDisplay(display);
}

}  // namespace gl_labels_test_file
