// The 2D drawing driver through a recording device: background, stereo pairs on the screen and
// on hard copy, the anaglyph passes, the stereonet layout, the frame set-up and the fill check.
#include "drawing/draw_driver.h"

#include "drawing_fixture.h"
#include "scripted_seam.h"
#include "shell_calls_double.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// This file's own namespace: its names and its using directive reach no other file.
namespace draw_driver_test_file {
using namespace draw_test;

namespace {

class DrawDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_drawing_state();
        make_cube();
        bc.calc_extent2 = 1.0;  // the axis length factor that maxscale sets
    }
};

struct Box {
    int x0 = 1 << 30, x1 = -(1 << 30), y0 = 1 << 30, y1 = -(1 << 30);
    void add(int x, int y) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    double mid_x() const { return 0.5 * (x0 + x1); }
    double mid_y() const { return 0.5 * (y0 + y1); }
};

Box box_of(const std::vector<Op>& lines) {
    Box b;
    for (const Op& op : lines) b.add(op.x1, op.y1), b.add(op.x2, op.y2);
    return b;
}

// The lines of each pass (a pass starts with its back edges).
std::vector<std::vector<Op>> split_passes(const RecordingTarget& rec) {
    std::vector<std::vector<Op>> passes;
    for (const Op& op : rec.ops) {
        if (op.kind == "mark" && op.detail == "back edges") passes.emplace_back();
        if (op.kind == "line" && !passes.empty()) passes.back().push_back(op);
    }
    return passes;
}

bool has_endpoint(const std::vector<Op>& lines, int x, int y, int tolerance) {
    for (const Op& op : lines)
        if ((std::abs(op.x1 - x) <= tolerance && std::abs(op.y1 - y) <= tolerance) ||
            (std::abs(op.x2 - x) <= tolerance && std::abs(op.y2 - y) <= tolerance))
            return true;
    return false;
}

constexpr size_t cube_lines = 9 + 3 * 17;  // front edges and dashed back edges

}  // namespace

TEST_F(DrawDriverTest, BackgroundOfThePicture) {
    struct Case {
        int draw_mode, screen_bw, view_kind, colour;
    };
    wxgen.background_color = 0x336699;
    wxgen.anaglyph_background = 0x010203;
    const Case cases[] = {
        {0, 0, 0, 0x336699},
        {5, 0, 4, 0x010203},  // anaglyph
        {0, 1, 0, 0xFFFFFF},  // black and white on the screen
        {5, 1, 4, 0x010203},  // ... but not in the anaglyph view
    };
    for (const Case& c : cases) {
        wxgen.draw_mode = c.draw_mode;
        wxgen.screen_bw = c.screen_bw;
        bc.view_kind = c.view_kind;
        RecordingTarget rec;
        drawkaldex(bc, bc);
        ASSERT_FALSE(rec.ops.empty());
        EXPECT_EQ(rec.ops.front().kind, "clear");
        EXPECT_EQ(rec.ops.front().colour, c.colour) << c.draw_mode << " " << c.screen_bw;
    }
}

TEST_F(DrawDriverTest, ScreenStereoPairTwoHalfWidthViewsTurnedBothWays) {
    wxgen.draw_mode = draw_mode_2d_stereo;
    bc.show_axes = 1;
    double before[9][3];
    for (int c = 1; c <= 8; ++c) {
        before[c][0] = bc.corner_x[c];
        before[c][1] = bc.corner_y[c];
        before[c][2] = bc.corner_z[c];
    }

    RecordingTarget rec;
    drawkaldex(bc, bc);

    EXPECT_EQ(wxgen.stereo_view, 2);
    EXPECT_TRUE(rec.lines_in(axes_colour).empty());
    const auto passes = split_passes(rec);
    ASSERT_EQ(passes.size(), 2u);
    // Centred at 0.5 and 1.5 times the unsplit centre 200.
    EXPECT_NEAR(box_of(passes[0]).mid_x(), 100.0, 1.0);
    EXPECT_NEAR(box_of(passes[1]).mid_x(), 300.0, 1.0);
    // The corner pointing at the viewer, (sqrt 3, 0, 0), turned by +3 degrees about the vertical
    // in the first view and by -3 degrees in the second.
    const double shift = std::sqrt(3.0) * std::sin(3.0 * M_PI / 180.0) * 100.0;
    EXPECT_TRUE(has_endpoint(passes[0], static_cast<int>(std::lround(100 + shift)), 150, 1));
    EXPECT_TRUE(has_endpoint(passes[1], static_cast<int>(std::lround(300 - shift)), 150, 1));
    // The stored crystal is back where it was; the screen centre too.
    for (int c = 1; c <= 8; ++c) {
        EXPECT_NEAR(bc.corner_x[c], before[c][0], 1e-6);
        EXPECT_NEAR(bc.corner_y[c], before[c][1], 1e-6);
        EXPECT_NEAR(bc.corner_z[c], before[c][2], 1e-6);
    }
    EXPECT_DOUBLE_EQ(wxgen.center_x, 200.0);
}

TEST_F(DrawDriverTest, AnaglyphPassesAreLayersCombinedByOrOrAnd) {
    wxgen.draw_mode = draw_mode_anaglyph;
    bc.view_kind = 4;
    bc.show_axes = 1;
    for (int white : {0, 1}) {
        wxgen.anaglyph_background_white = white;
        RecordingTarget rec;
        drawkaldex(bc, bc);
        std::vector<std::string> frame;
        for (const Op& op : rec.ops)
            if (op.kind == "function" || op.kind == "layer+" || op.kind == "layer-")
                frame.push_back(op.kind == "function" ? op.detail : op.kind);
        const std::vector<std::string> expected = {white ? "AND" : "OR", "layer+", "layer-", "layer+", "layer-", "COPY"};
        EXPECT_EQ(frame, expected);

        // Every line of the first layer in the first eye's colour, of the second in the second's.
        int layer = 0;
        size_t lines[3] = {0, 0, 0};
        for (const Op& op : rec.ops) {
            if (op.kind == "layer+") ++layer;
            if (op.kind != "line") continue;
            ASSERT_TRUE(layer == 1 || layer == 2);
            EXPECT_EQ(op.colour, layer == 1 ? anaglyph_left : anaglyph_right);
            ++lines[layer];
        }
        EXPECT_EQ(lines[1], lines[2]);
        EXPECT_GT(lines[1], cube_lines);  // the axes too
        // Both views share the centre.
        EXPECT_NEAR(box_of(rec.lines_in(anaglyph_left)).mid_x(), 200.0, 25.0);
        EXPECT_NEAR(box_of(rec.lines_in(anaglyph_right)).mid_x(), 200.0, 25.0);
    }
}

TEST_F(DrawDriverTest, StereonetDisplayPutsTheCrystalInTheLeftHalf) {
    bc.display_mode = display_mode_stereonet;
    wxgen.disp_h = 0.0;
    RecordingTarget rec;
    drawkaldex(bc, bc);
    EXPECT_NEAR(box_of(rec.lines_in(front_colour)).mid_x(), 100.0, 1.0);
    EXPECT_DOUBLE_EQ(wxgen.center_x, 200.0);
    EXPECT_DOUBLE_EQ(bc.plot_origin_x, 200.0);
    EXPECT_DOUBLE_EQ(bc.stnet_scale, std::min(0.43 * 200.0, 0.86 * 150.0));
}

TEST_F(DrawDriverTest, HardCopyStereoPairStandsAQuarterFrameEitherSide) {
    wxgen.output_device = output_device_dc;
    wxgen.output_kind = output_kind_raster;
    wxgen.draw_mode = draw_mode_2d_stereo;
    wxgen.scale_output = 100.0;
    wxgen.fixed_scale_print = 100.0 / 300.0;
    for (int orientation : {1, 0}) {
        SCOPED_TRACE(orientation);
        wxgen.output_orientation = orientation;
        wxgen.frame_origin_x = 1000, wxgen.frame_origin_y = 800;
        wxgen.device_offset_x = 1000, wxgen.device_offset_y = 800;
        bc.stereo_pair_offset = 500;
        bc.line_width_out = 1.0 / 300.0;
        RecordingTarget rec;
        prinloop(bc, bc);
        const auto passes = split_passes(rec);
        ASSERT_EQ(passes.size(), 2u);
        if (orientation) {
            EXPECT_NEAR(box_of(passes[0]).mid_x(), 500.0, 1.0);
            EXPECT_NEAR(box_of(passes[1]).mid_x(), 1500.0, 1.0);
        } else {
            EXPECT_NEAR(box_of(passes[0]).mid_y(), 300.0, 1.0);
            EXPECT_NEAR(box_of(passes[1]).mid_y(), 1300.0, 1.0);
        }
    }
}

TEST_F(DrawDriverTest, PostScriptAnaglyphDrawsBothPassesWithoutLayers) {
    wxgen.output_device = wxgen.output_kind = output_kind_postscript;
    wxgen.draw_mode = draw_mode_anaglyph;
    RecordingTarget rec;
    prinloop(bc, bc);
    EXPECT_TRUE(rec.of_kind("function").empty());
    EXPECT_TRUE(rec.of_kind("layer+").empty());
    EXPECT_EQ(rec.marks().size(), 4u);  // back and front edges of two passes
}

TEST_F(DrawDriverTest, PostScriptFrame) {
    wxgen.output_dpi_ratio = 1.0;
    struct Case {
        int draw_mode, display_mode, orientation;
        double sep;
        int passes;
    };
    const Case cases[] = {
        {0, 0, 1, 0.0, 1},
        {1, 0, 1, 2000.5 / 4, 2},  // stereo pair across the upright page
        {1, 0, 0, 1000.0 / 4, 2},  // turned: across the page's height
        {0, 1, 1, 2000.5 / 4, 1},  // crystal beside its stereonet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw_mode * 10 + c.display_mode);
        wxgen.draw_mode = c.draw_mode;
        bc.display_mode = c.display_mode;
        wxgen.output_orientation = c.orientation;
        double ox = 10.5, oy = -3.5, ex = 2000.5, ey = 1000.0;
        int iex = 0, iey = 0, iox = 0, ioy = 0;
        prsets(bc, ox, oy, ex, ey, iex, iey, iox, ioy);
        EXPECT_DOUBLE_EQ(bc.stereo_pair_offset, c.sep);
        EXPECT_EQ(wxgen.stereo_view, c.passes);
        EXPECT_DOUBLE_EQ(wxgen.device_offset_x, 1000.25);
        EXPECT_DOUBLE_EQ(wxgen.frame_origin_y, 500.0);
        EXPECT_DOUBLE_EQ(bc.stnet_center, 0.86 * c.sep);
        EXPECT_EQ(iex, 2001);
        EXPECT_EQ(iey, 1000);
        EXPECT_EQ(iox, 11);
        EXPECT_EQ(ioy, -4);
    }
}

TEST_F(DrawDriverTest, RasterFrame) {
    wxgen.device_offset_x = 400, wxgen.device_offset_y = 300;
    struct Case {
        int draw_mode, raster_bits, display_mode, background;
        double sep;
    };
    wxgen.background_color = 0x112233;
    wxgen.anaglyph_background = 0x445566;
    const Case cases[] = {
        {0, 24, 0, 0x112233, 0.0},
        {5, 24, 0, 0x445566, 0.0},
        {5, 1, 0, 0xFFFFFF, 0.0},   // one-bit pictures are white
        {1, 24, 0, 0x112233, 200.0},
        {0, 8, 1, 0x112233, 200.0},
    };
    for (const Case& c : cases) {
        wxgen.draw_mode = c.draw_mode;
        wxgen.raster_bits = c.raster_bits;
        bc.display_mode = c.display_mode;
        bool flag = false;
        int count = 0;
        double frame_width = 800;
        EXPECT_EQ(presegloop(bc, bc, 0, flag, count, frame_width), c.background);
        EXPECT_DOUBLE_EQ(bc.stereo_pair_offset, c.sep);
        EXPECT_DOUBLE_EQ(wxgen.frame_origin_x, 400.0);
        EXPECT_DOUBLE_EQ(wxgen.frame_origin_y, 300.0);
        EXPECT_DOUBLE_EQ(bc.plot_origin_x, 200.0);
        EXPECT_DOUBLE_EQ(bc.stnet_center, std::min(0.43 * 200.0, 0.86 * 150.0));
    }
}

TEST_F(DrawDriverTest, LabelSizesIgnoreTheSignOfTheFontSize) {
    wxgen.device_dpi = 300;
    for (int size : {12, -12}) {
        bc.label_font_size = size;
        RecordingTarget rec;
        plotdraw(bc, bc);
        EXPECT_EQ(draw2d.label_half_height, 25);
        EXPECT_EQ(draw2d.axes_label_half_height, 33);
    }
}

TEST_F(DrawDriverTest, VanishedFillIsOfferedForDeletionBeforeDrawing) {
    bc.nfill = 1;
    bc.fills_state = 2;
    bc.fill_hkl[1][1] = bc.fill_hkl[2][1] = bc.fill_hkl[3][1] = 1;  // no (1 1 1) face on the cube
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("A face or form was not found for fill no. 1 - (1 1 1).  Do you want to delete this fill?",
                    "Problem", wxYES);
        RecordingTarget rec;
        drawkaldex(bc, bc);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.nfill, 0);
    }
    // Not in the anaglyph on the screen.
    bc.nfill = 1;
    wxgen.draw_mode = draw_mode_anaglyph;
    RecordingTarget rec;
    drawkaldex(bc, bc);  // an unexpected question fails the test
    EXPECT_EQ(bc.nfill, 1);
}

// The driver leaves the fills to the shell's check, once per picture on the screen and on paper:
// itself it asks nothing and keeps them.
TEST_F(DrawDriverTest, FillsAreLeftToTheShellsCheck) {
    struct CountingShell : kaldex::test::ShellCallsDouble {
        int checks = 0;
        void check_fills() override { ++checks; }
    } shell;
    bc.nfill = 1;
    bc.fills_state = 2;
    bc.fill_hkl[1][1] = bc.fill_hkl[2][1] = bc.fill_hkl[3][1] = 1;
    {
        kaldex::test::ScriptedSeam seam;  // an unexpected question fails the test
        RecordingTarget rec;
        drawkaldex(bc, bc);
        EXPECT_EQ(shell.checks, 1);
        prinloop(bc, bc);
    }
    EXPECT_EQ(shell.checks, 2);
    EXPECT_EQ(bc.nfill, 1);
}

TEST_F(DrawDriverTest, SectionZoningDrawsNoCrystal) {
    bc.display_mode = display_mode_section;
    bc.section_added_edges = 5;
    bc.section_added_corners = 7;
    bc.section_height = 5.0;  // a plane beyond the cube: its section is empty
    RecordingTarget rec;
    drawkaldex(bc, bc);
    EXPECT_TRUE(rec.of_kind("line").empty());
    EXPECT_EQ(bc.section_added_edges, 0);
    EXPECT_EQ(bc.section_added_corners, 0);
    EXPECT_EQ(bc.zone_drawing_active, 0);
    EXPECT_EQ(bc.zone_current, 1);
}

}  // namespace draw_driver_test_file
