// The scale grid: lines at the interval through the origin, the first pair always, the marks,
// the displacement put back, and the extents of landscape output.
#include "drawing/scale_grid.h"

#include "drawing_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

// This file's own namespace: its names and its using directive reach no other file.
namespace scale_grid_test_file {
using namespace draw_test;

namespace {

class ScaleGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_drawing_state();
        bc.grid_color = 0x0000AA;
        bc.grid_pattern = 15;
    }
    // Lines by length in drawing units (screen, 100 dots per unit).
    static std::vector<double> lengths(const RecordingTarget& rec) {
        std::vector<double> out;
        for (const Op& op : rec.lines_in(0x0000AA)) out.push_back(std::hypot(op.x2 - op.x1, op.y2 - op.y1) / 100.0);
        return out;
    }
};

TEST_F(ScaleGridTest, LinesAtTheIntervalWhileInsideTheDrawing) {
    // The screen shows 2 units either side across and 1.5 up and down.
    const struct {
        double interval;
        size_t lines;
    } cases[] = {
        {0.5, 2 + 2 * 4 + 2 * 3 + 6},  // 4 vertical pairs, 3 horizontal pairs
        {5.0, 2 + 2 + 2 + 6},          // larger than the drawing: one pair each way all the same
        {0.0, 0},                      // no finite grid
        {-1.0, 0},
        {HUGE_VAL, 0},
    };
    for (const auto& c : cases) {
        bc.grid_interval = c.interval;
        RecordingTarget rec;
        plgrid(bc);
        EXPECT_EQ(rec.lines_in(0x0000AA).size(), c.lines) << c.interval;
    }
}

TEST_F(ScaleGridTest, MarksAtTheOriginAndTheDisplacement) {
    bc.grid_interval = 5.0;
    wxgen.disp_h = 0.5;
    wxgen.disp_v = -0.25;
    RecordingTarget rec;
    plgrid(bc);
    EXPECT_DOUBLE_EQ(wxgen.disp_h, 0.5);
    EXPECT_DOUBLE_EQ(wxgen.disp_v, -0.25);
    const std::vector<Op> lines = rec.lines_in(0x0000AA);
    ASSERT_EQ(lines.size(), 12u);
    // The axes pass through the drawing origin, not the displaced crystal.
    EXPECT_EQ(lines[0].y1, 150);
    EXPECT_EQ(lines[1].x1, 200);
    const std::vector<double> len = lengths(rec);
    const double diagonal = 2 * 0.07 * 5.0 * std::sqrt(2.0);
    for (int i = 6; i < 10; ++i) EXPECT_NEAR(len[i], diagonal, 0.02);
    EXPECT_NEAR(len[10], 2 * 0.1 * 5.0, 0.02);
    EXPECT_NEAR(len[11], 2 * 0.1 * 5.0, 0.02);
    // The displacement mark's centre.
    EXPECT_EQ((lines[10].x1 + lines[10].x2) / 2, 250);
    EXPECT_EQ((lines[11].y1 + lines[11].y2) / 2, 175);
}

TEST_F(ScaleGridTest, LandscapeOutputExchangesTheExtents) {
    wxgen.output_device = output_device_dc;
    wxgen.output_kind = output_kind_printer;
    wxgen.output_center_x = 300.0;  // 3 units
    wxgen.output_center_y = 100.0;  // 1 unit
    bc.grid_interval = 1.0;
    for (int orientation : {1, 0}) {
        wxgen.output_orientation = orientation;
        RecordingTarget rec;
        plgrid(bc);
        const std::vector<double> len = lengths(rec);
        ASSERT_GE(len.size(), 2u);
        // The horizontal axis spans 2 W.
        EXPECT_NEAR(len[0], orientation ? 2.0 : 6.0, 0.02) << orientation;
    }
}

}  // namespace

}  // namespace scale_grid_test_file
