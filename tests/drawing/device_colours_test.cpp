// Colours, fills and fonts on the device: black-and-white lines and stipples, colour fills,
// shaded fills, the polygon buffer and the label fonts.
#include "drawing/device_colours.h"

#include "drawing/device_lines.h"
#include "drawing_fixture.h"

#include <gtest/gtest.h>

// This file's own namespace: its names and its using directive reach no other file.
namespace device_colours_test_file {
using namespace draw_test;

namespace {

// The drawing state is global, so every test here starts from a reset state plus a small known
// polygon. Tests then change just the settings they are about.
class DeviceColoursTest : public ::testing::Test {
protected:
    // The reset has to come first, since it would otherwise wipe the offsets and points set after
    // it. The polygon buffer is filled from index 1, matching the count of 4.
    void SetUp() override {
        reset_drawing_state();
        wxgen.device_offset_x = wxgen.device_offset_y = 500.0;
        for (int k = 1; k <= 4; ++k) wxgen_gui.poly_points[k] = wxPoint(k, 2 * k);
        draw2d.poly_count = 4;
    }
};

// Puts the same level in all three colour bytes, so the byte order does not matter. The level must
// stay within 0 to 255 or it spills into the next byte.
int grey(int level) { return level | level << 8 | level << 16; }

}  // namespace

TEST_F(DeviceColoursTest, BlackAndWhiteLinesAreBlackWithTheGreyKeptForFills) {
    wxgen.output_bw = 1;
    struct Case {
        int pattern, picked, lightness;
    };
    // Lightness is 15 minus the pattern, so 7 gives 8 and grey 255 - 119 = 136. Patterns outside 0
    // to 15 are clamped: 99 acts as 15 (black) and -4 as 0 (white).
    const Case cases[] = {{15, 0, 0}, {7, grey(255 - 17 * 7), 8}, {0, grey(255), 15}, {99, 0, 0}, {-4, grey(255), 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        RecordingTarget rec;
        setcolin(bc, 0x123456, c.pattern);
        EXPECT_EQ(wxgen.picked_color, c.picked);
        EXPECT_EQ(bc.fill_pen_current, c.lightness);
        ASSERT_EQ(rec.of_kind("pen").size(), 1u);
        EXPECT_EQ(rec.of_kind("pen")[0].colour, 0);  // lines in black
    }
}

TEST_F(DeviceColoursTest, ColourLineTakesItsColourAndWidth) {
    bc.cur_line_width_px = 3;
    RecordingTarget rec;
    setcolin(bc, 0x123456, 4);
    const Op pen = rec.of_kind("pen").at(0);
    EXPECT_EQ(pen.detail, "line");
    EXPECT_EQ(pen.colour, 0x123456);
    // For a pen operation the recorder keeps the width in x1, not a coordinate.
    EXPECT_EQ(pen.x1, 3);
    EXPECT_EQ(wxgen.picked_color, 0x123456);
}

TEST_F(DeviceColoursTest, BlackAndWhiteWideLineIsAStippleOverWhite) {
    wxgen.output_device = output_device_dc;
    wxgen.output_kind = output_kind_printer;
    wxgen.output_bw = 1;
    wxgen.pattern_series = 32;
    setcolin(bc, 0x0000FF, 7);  // lightness 8: stipple 31 - 16 = 15 of the coarse series
    // Recording starts after setcolin, so the pen it selects stays out of the expected steps.
    RecordingTarget rec;
    fsubnosh(bc, 1);
    std::vector<std::string> steps;
    for (const Op& op : rec.ops) steps.push_back(op.kind + " " + op.detail);
    // The white polygon goes down first and the stipple over it; the solid brush is put back at
    // the end. A polygon has no detail, hence the trailing space.
    const std::vector<std::string> expected = {"brush white", "pen white",   "polygon ",
                                               "brush stipple", "pen none", "polygon ", "brush solid"};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(rec.ops[3].x1, 32 + 15 + 1);  // bitmap number of pattern_series + 15
    EXPECT_EQ(rec.ops[2].points.size(), 4u);
}

TEST_F(DeviceColoursTest, ColourFillOnTheScreenIsOutlinedInItsColour) {
    bc.cur_line_width_px = 2;
    wxgen.picked_color = 0x00AA00;
    RecordingTarget rec;
    fsubnosh(bc, 0);
    ASSERT_EQ(rec.ops.size(), 3u);
    EXPECT_EQ(rec.ops[0].detail, "solid");
    EXPECT_EQ(rec.ops[0].colour, 0x00AA00);
    EXPECT_EQ(rec.ops[1].detail, "line");
    EXPECT_EQ(rec.ops[1].colour, 0x00AA00);
    EXPECT_EQ(rec.ops[2].kind, "polygon");
}

TEST_F(DeviceColoursTest, PolygonCountBeyondTheBufferIsCut) {
    draw2d.poly_count = 500;
    RecordingTarget rec;
    fsubnosh(bc, 0);
    // The usable slots are 1 to 130, so a count of 500 yields 130 points.
    EXPECT_EQ(rec.of_kind("polygon").at(0).points.size(), 130u);
}

TEST_F(DeviceColoursTest, ShadedFillScalesTheColour) {
    wxgen.picked_color = 0x80C8FF;  // red 255, green 200, blue 128
    bc.fill_scale = 0.5;
    bc.shading_darkest = 0.0;
    draw2d.shade_factor = 0.5;
    wxgen.bw_pattern_fill = 0;
    RecordingTarget rec;
    fsubshad(bc);
    // Colours are packed with red in the lowest byte. Each channel is halved once, although two
    // factors are 0.5, and 127.5 rounds up to 128.
    EXPECT_EQ(draw2d.shade_color, 0x406480);  // 128, 100, 64
    EXPECT_EQ(rec.of_kind("brush").at(0).colour, draw2d.shade_color);
    EXPECT_EQ(rec.of_kind("pen").at(0).colour, draw2d.shade_color);  // outlined on the screen
}

TEST_F(DeviceColoursTest, PolygonPointsMappedForTheDevice) {
    wxgen.center_x = 200, wxgen.center_y = 150;
    addsfl(1, 1.0, 0.5);
    // One unit is 100 dots here and device y grows downwards: 200 + 100 = 300 and 150 - 50 = 100.
    EXPECT_EQ(wxgen_gui.poly_points[1], wxPoint(300, 100));
    wxgen.output_device = output_device_dc;
    wxgen.output_orientation = 0;  // turned
    addsfl(2, 1.0, 0.5);
    // Turned, the axes swap and the device offset replaces the screen centre: x is 500 + 50 from
    // the drawing's y, y is 500 + 100 from its x.
    EXPECT_EQ(wxgen_gui.poly_points[2], wxPoint(550, 600));
    const wxPoint before = wxgen_gui.poly_points[130];
    addsfl(131, 1.0, 1.0);  // outside the buffer: ignored
    addsfl(0, 1.0, 1.0);
    EXPECT_EQ(wxgen_gui.poly_points[130], before);
}

TEST_F(DeviceColoursTest, LabelFontsForTheResolution) {
    std::strcpy(bc.label_font_face, "DejaVu Sans");
    struct Case {
        int size;
        double resolution;
        int half, axes_half, points, axes_points;
    };
    // A 12 point font at 300 dots per inch is 12 * 300 / 72 = 50 high, half of it 25. The axes
    // font is larger: 65, whose half of 32.5 rounds up to 33.
    const Case cases[] = {
        {12, 72, 6, 8, 12, 16},
        {-12, 72, 6, 8, 12, 16},  // a negative size gives the same fonts
        {12, 300, 25, 33, 50, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        bc.label_font_size = c.size;
        makefonts(bc, c.resolution);
        EXPECT_EQ(draw2d.label_half_height, c.half);
        EXPECT_EQ(draw2d.axes_label_half_height, c.axes_half);
        ASSERT_TRUE(bc_gui.label_font.IsOk());
        EXPECT_EQ(bc_gui.label_font.GetPointSize(), c.points);
        EXPECT_EQ(bc_gui.label_font2.GetPointSize(), c.axes_points);
        EXPECT_EQ(bc_gui.label_font.GetStyle(), wxFONTSTYLE_NORMAL);
        EXPECT_EQ(bc_gui.label_font2.GetStyle(), wxFONTSTYLE_ITALIC);
        EXPECT_EQ(bc_gui.label_font.GetFaceName(), "DejaVu Sans");
    }
    wxgen.output_kind = output_kind_printer;  // printer page: the fixed-pitch family whatever the face
    makefonts(bc, 600);
    EXPECT_NE(bc_gui.label_font.GetFaceName(), "DejaVu Sans");
    EXPECT_TRUE(bc_gui.label_font.IsFixedWidth());
}

}  // namespace device_colours_test_file
