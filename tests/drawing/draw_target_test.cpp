// The device-context drawing target on a real bitmap: the anaglyph passes merged by OR and AND
// in an image buffer, fills, and a whole screen picture of the cube.
#include "drawing/draw_target.h"

#include "drawing/device_colours.h"
#include "drawing/draw_driver.h"
#include "drawing_fixture.h"
#include "fill_patterns.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

// This file's own namespace: its names and its using directive reach no other file.
namespace draw_target_test_file {
using namespace draw_test;

namespace {

constexpr int red = 0x0000FF;   // packed colours: red in the low byte
constexpr int cyan = 0xFFFF00;

// A bitmap with a memory device context as the current device.
class Canvas {
public:
    Canvas(int w, int h) : bitmap_(w, h, 24) {
        dc_.SelectObject(bitmap_);
        wxgen_gui.cur_dc = &dc_;
    }
    ~Canvas() { wxgen_gui.cur_dc = nullptr; }

    // The picture so far (the device context is let go of the bitmap to read it).
    wxImage image() {
        dc_.SelectObject(wxNullBitmap);
        wxImage img = bitmap_.ConvertToImage();
        dc_.SelectObject(bitmap_);
        return img;
    }

private:
    wxBitmap bitmap_;
    wxMemoryDC dc_;
};

wxColour pixel(const wxImage& img, int x, int y) {
    return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
}

// A red line across and a cyan line down, as two passes combined by the function.
void cross_in_two_passes(wxRasterOperationMode function) {
    DrawTarget& target = draw_target();
    target.set_logical_function(function);
    target.begin_layer();
    target.select_pen(PenKind::line, red, 3);
    target.line(0, 20, 40, 20);
    target.end_layer();
    target.begin_layer();
    target.select_pen(PenKind::line, cyan, 3);
    target.line(20, 0, 20, 40);
    target.end_layer();
    target.set_logical_function(wxCOPY);
}

class DrawTargetTest : public ::testing::Test {
protected:
    void SetUp() override { reset_drawing_state(); }
};

}  // namespace

TEST_F(DrawTargetTest, AnaglyphOnBlackCombinesThePassesByOr) {
    Canvas canvas(40, 40);
    draw_target().clear(0x000000);
    cross_in_two_passes(wxOR);
    const wxImage img = canvas.image();
    EXPECT_EQ(pixel(img, 20, 20), *wxWHITE);  // red OR cyan
    EXPECT_EQ(pixel(img, 5, 20), *wxRED);
    EXPECT_EQ(pixel(img, 20, 5), *wxCYAN);
    EXPECT_EQ(pixel(img, 5, 5), *wxBLACK);
    EXPECT_EQ(wxgen_gui.cur_dc != nullptr, true);
}

TEST_F(DrawTargetTest, AnaglyphOnWhiteCombinesThePassesByAnd) {
    Canvas canvas(40, 40);
    draw_target().clear(0xFFFFFF);
    cross_in_two_passes(wxAND);
    const wxImage img = canvas.image();
    EXPECT_EQ(pixel(img, 20, 20), *wxBLACK);  // red AND cyan
    EXPECT_EQ(pixel(img, 5, 20), *wxRED);
    EXPECT_EQ(pixel(img, 20, 5), *wxCYAN);
    EXPECT_EQ(pixel(img, 5, 5), *wxWHITE);
}

TEST_F(DrawTargetTest, FlatFillWithoutPatternBitmapsStillPaints) {
    Canvas canvas(40, 40);
    draw_target().clear(0xFFFFFF);
    wxgen.output_device = output_device_dc;
    wxgen.output_kind = output_kind_raster;
    wxgen.output_bw = 1;
    bc.fill_pen_current = 0;  // darkest level
    const wxPoint square[4] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    for (int k = 0; k < 4; ++k) wxgen_gui.poly_points[k + 1] = square[k];
    draw2d.poly_count = 4;
    fsubnosh(bc, 0);
    const wxImage img = canvas.image();
    EXPECT_LT(img.GetRed(20, 20), 64);  // dark inside
    EXPECT_EQ(pixel(img, 2, 2), *wxWHITE);
}

TEST_F(DrawTargetTest, BlackAndWhiteFillsPaintTheirStipple) {
    load_default_fill_patterns();
    build_pattern_bitmaps();
    wxgen.output_device = output_device_dc;
    wxgen.output_kind = output_kind_raster;
    wxgen.output_bw = 1;
    struct Case {
        int lightness;  // 15 - pattern
        double black_share;
    };
    // Level 0 takes stipple 31 (all black), level 6 stipple 19 (a checkerboard), level 14
    // stipple 3 (two dots in 64).
    for (const Case& c : {Case{0, 1.0}, Case{6, 0.5}, Case{14, 2.0 / 64.0}}) {
        SCOPED_TRACE(c.lightness);
        Canvas canvas(48, 48);
        draw_target().clear(0xFFFFFF);
        bc.fill_pen_current = c.lightness;
        const wxPoint square[4] = {{0, 0}, {47, 0}, {47, 47}, {0, 47}};
        for (int k = 0; k < 4; ++k) wxgen_gui.poly_points[k + 1] = square[k];
        draw2d.poly_count = 4;
        fsubnosh(bc, 0);
        const wxImage img = canvas.image();
        int black = 0;
        for (int y = 8; y < 40; ++y)
            for (int x = 8; x < 40; ++x) black += img.GetRed(x, y) < 128;
        EXPECT_NEAR(black / (32.0 * 32.0), c.black_share, 0.02);
    }
}

TEST_F(DrawTargetTest, ScreenPictureOfTheCube) {
    make_cube();
    bc.calc_extent2 = 1.0;
    Canvas canvas(400, 300);
    drawkaldex(bc, bc);
    const wxImage img = canvas.image();
    // The front edge from the corner (1 1 1) at the centre to the corner (1 1 -1).
    double x1, y1, z1, x2, y2, z2;
    to_view(1, 1, 1, x1, y1, z1);
    to_view(1, 1, -1, x2, y2, z2);
    const wxPoint mid = screen_point(0.5 * (y1 + y2), 0.5 * (z1 + z2));
    EXPECT_GT(img.GetRed(mid.x, mid.y), 200);
    EXPECT_LT(img.GetGreen(mid.x, mid.y), 60);
    EXPECT_EQ(pixel(img, 5, 5), *wxWHITE);  // the background
    // A back edge is dashed: along it there are gaps of background.
    to_view(-1, -1, -1, x1, y1, z1);
    to_view(1, -1, -1, x2, y2, z2);
    int green = 0, white = 0;
    for (int i = 1; i < 40; ++i) {
        const double t = i / 40.0;
        const wxPoint p = screen_point(y1 + t * (y2 - y1), z1 + t * (z2 - z1));
        const wxColour c = pixel(img, p.x, p.y);
        green += c.Green() > 200 && c.Red() < 60;
        white += c == *wxWHITE;
    }
    EXPECT_GT(green, 10);
    EXPECT_GT(white, 10);
}

TEST_F(DrawTargetTest, ScreenAnaglyphOfTheCubeHasBothEyes) {
    make_cube();
    bc.calc_extent2 = 1.0;
    wxgen.draw_mode = draw_mode_anaglyph;
    bc.view_kind = 4;
    Canvas canvas(400, 300);
    drawkaldex(bc, bc);
    EXPECT_EQ(wxgen_gui.cur_dc != nullptr, true);
    const wxImage img = canvas.image();
    int reds = 0, cyans = 0, both = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const wxColour c = pixel(img, x, y);
            reds += c == *wxRED;
            cyans += c == *wxCYAN;
            both += c.Red() > 128 && c.Green() > 128;  // only where the two views meet
        }
    EXPECT_GT(reds, 50);
    EXPECT_GT(cyans, 50);
    EXPECT_GT(both, 0);
    EXPECT_EQ(pixel(img, 5, 5), *wxBLACK);
}

}  // namespace draw_target_test_file
