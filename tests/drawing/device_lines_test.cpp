// Line primitives: dashes on the screen and on hard copy, widened lines as polygons, the device
// mappings and the line-width set-up.
#include "drawing/device_lines.h"

#include "drawing_fixture.h"

#include <gtest/gtest.h>

// This file's own namespace: its names and its using directive reach no other file.
namespace device_lines_test_file {
using namespace draw_test;

namespace {

class DeviceLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_drawing_state();
        // The drawing origin at device (0, 0) on the screen and (500, 500) on hard copy.
        wxgen.center_x = wxgen.center_y = 0.0;
        wxgen.device_offset_x = wxgen.device_offset_y = 500.0;
    }
};

struct Segment {
    int x1, x2;
};

std::vector<Segment> horizontal_segments(const RecordingTarget& rec) {
    std::vector<Segment> out;
    for (const Op& op : rec.of_kind("line")) {
        EXPECT_EQ(op.y1, 0);
        EXPECT_EQ(op.y2, 0);
        out.push_back({op.x1, op.x2});
    }
    return out;
}

bool operator==(const Segment& a, const Segment& b) { return a.x1 == b.x1 && a.x2 == b.x2; }

std::ostream& operator<<(std::ostream& os, const Segment& s) { return os << s.x1 << "-" << s.x2; }

}  // namespace

TEST_F(DeviceLinesTest, ScreenBackLineIsDashedFromItsStart) {
    struct Case {
        double period, ratio;
        std::vector<Segment> dashes;
    };
    const Case cases[] = {
        {30, 0.5, {{0, 15}, {30, 45}, {60, 75}, {90, 100}}},  // last dash cut at the end point
        {30, 0.2, {{0, 6}, {30, 36}, {60, 66}, {90, 96}}},    // last dash short of the end
        {40, 0.5, {{0, 20}, {40, 60}, {80, 100}}},
        {200, 0.25, {{0, 50}}},  // period longer than the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        wxgen.dash_length_dots = c.period;
        wxgen.dash_ratio = c.ratio;
        RecordingTarget rec;
        scrplt(bc, 0.0, 0.0, 1.0, 0.0, 1);  // 100 dots at 100 dots per unit
        EXPECT_EQ(horizontal_segments(rec), c.dashes);
    }
}

TEST_F(DeviceLinesTest, LinesThatAreNotDashed) {
    struct Case {
        const char* why;
        int back, style;
        double period;
    };
    const Case cases[] = {
        {"front line", 0, 1, 30},
        {"back lines solid", 1, 2, 30},
        {"dash period zero", 1, 1, 0},      // would never end: drawn solid
        {"dash period negative", 1, 1, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        bc.back_edge_style = c.style;
        wxgen.dash_length_dots = c.period;
        RecordingTarget rec;
        scrplt(bc, 0.0, 0.0, 1.0, 0.0, c.back);
        EXPECT_EQ(horizontal_segments(rec), (std::vector<Segment>{{0, 100}}));
    }
}

TEST_F(DeviceLinesTest, DegenerateLines) {
    {
        RecordingTarget rec;  // a dashed line too short to have a direction draws nothing
        scrplt(bc, 0.5, 0.5, 0.5, 0.5, 1);
        EXPECT_TRUE(rec.ops.empty());
    }
    RecordingTarget rec;  // a solid one is still handed to the device
    scrplt(bc, 0.5, 0.5, 0.5, 0.5, 0);
    ASSERT_EQ(rec.of_kind("line").size(), 1u);
}

TEST_F(DeviceLinesTest, ScreenMappingWithDisplacementRoundsHalfAway) {
    wxgen.center_x = 200, wxgen.center_y = 150;
    wxgen.scale_screen = 64;
    wxgen.disp_h = 0.5, wxgen.disp_v = -0.25;
    RecordingTarget rec;
    scrplt(bc, -1.0, 1.0, 1.0 + 1.0 / 64.0, -1.0 - 1.0 / 128.0, 0);
    const Op line = rec.of_kind("line").at(0);
    EXPECT_EQ(wxPoint(line.x1, line.y1), wxPoint(168, 102));
    EXPECT_EQ(wxPoint(line.x2, line.y2), wxPoint(297, 231));  // y 230.5 rounds away from zero
}

TEST_F(DeviceLinesTest, HardCopyMappingUprightAndTurned) {
    wxgen.output_device = output_device_dc;
    wxgen.output_kind = output_kind_raster;
    psize(bc, 1.0 / 300.0);  // one dot: plain lines
    ASSERT_EQ(bc.cur_wide_line, 0);
    for (int orientation : {1, 0}) {
        wxgen.output_orientation = orientation;
        RecordingTarget rec;
        dotplt(bc, 0.0, 0.0, 1.0, 0.0, 0);
        const Op line = rec.of_kind("line").at(0);
        EXPECT_EQ(wxPoint(line.x1, line.y1), wxPoint(500, 500));
        // Upright the line runs across; turned it runs down the device.
        EXPECT_EQ(wxPoint(line.x2, line.y2), orientation ? wxPoint(600, 500) : wxPoint(500, 600));
    }
}

TEST_F(DeviceLinesTest, WideHardCopyLineIsAFifteenPointPolygonWithRoundCaps) {
    wxgen.output_device = output_device_dc;
    wxgen.output_kind = output_kind_printer;
    bc.line_width_out = 4.0 / 300.0;  // half width 2 dots
    psize(bc, bc.line_width_out);
    ASSERT_EQ(bc.cur_wide_line, 1);
    ASSERT_EQ(bc.cur_line_width_px, 4);
    RecordingTarget rec;
    dotplt(bc, 0.0, 0.0, 1.0, 0.0, 0);
    ASSERT_TRUE(rec.of_kind("line").empty());
    const std::vector<Op> polygons = rec.of_kind("polygon");
    ASSERT_EQ(polygons.size(), 1u);
    const std::vector<wxPoint> expected = {
        {500, 498}, {600, 498}, {601, 498}, {602, 499}, {602, 500}, {602, 501}, {601, 502}, {600, 502},
        {500, 502}, {499, 502}, {498, 501}, {498, 500}, {498, 499}, {499, 498}, {500, 498},
    };
    EXPECT_EQ(polygons[0].points, expected);
    EXPECT_EQ(draw2d.poly_count, 15);
    // Filled with the line colour, without an outline on hard copy.
    EXPECT_EQ(rec.ops.back().kind, "polygon");
    EXPECT_EQ(rec.ops[rec.ops.size() - 2].detail, "none");
}

TEST_F(DeviceLinesTest, WideDashedLineMakesOnePolygonPerDash) {
    wxgen.output_device = output_device_dc;
    wxgen.output_kind = output_kind_raster;
    wxgen.dash_length_out = 30;
    bc.line_width_out = 3.0 / 300.0;
    psize(bc, bc.line_width_out);
    RecordingTarget rec;
    dotplt(bc, 0.0, 0.0, 1.0, 0.0, 1);
    EXPECT_EQ(rec.of_kind("polygon").size(), 4u);
    EXPECT_TRUE(rec.of_kind("line").empty());
}

TEST_F(DeviceLinesTest, NothingReachesADeviceContextFromPostScriptOrTheEpsTrailer) {
    for (int device : {2, 4}) {
        wxgen.output_device = device;
        bc.cur_wide_line = 1;
        RecordingTarget rec;
        dotplt(bc, 0.0, 0.0, 1.0, 0.0, 1);
        dotplt(bc, 0.0, 0.0, 1.0, 0.0, 0);
        dline(0.0, 0.0, 100.0, 0.0);
        EXPECT_TRUE(rec.ops.empty()) << "device " << device;
    }
}

TEST_F(DeviceLinesTest, LineWidthSetUp) {
    struct Case {
        int device;
        double width;  // inches
        int px, wide;
    };
    const Case cases[] = {
        {0, 0.0, 1, 0},          // width 0 still gives one dot
        {0, 2.0 / 72.0, 2, 1},   // screen: device_dpi 72
        {1, 1.0 / 300.0, 1, 0},  // device context: output_dpi_x 300
        {1, 3.0 / 300.0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        wxgen.output_device = c.device;
        psize(bc, c.width);
        EXPECT_EQ(bc.cur_line_width_px, c.px);
        EXPECT_EQ(bc.cur_wide_line, c.wide);
    }
    wxgen.output_device = output_device_eps3d_end;
    wxgen.raster_dpi = 300;
    psize(bc, 0.02);
    EXPECT_DOUBLE_EQ(bc.cur_line_width, 3.0);
    EXPECT_EQ(bc.cur_wide_line, 1);
}

}  // namespace device_lines_test_file
