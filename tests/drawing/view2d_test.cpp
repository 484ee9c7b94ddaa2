// One view of the 2D drawing, through a recording device: the order of the passes, dashed back
// edges, imaginary edges, the crystal axes and the anaglyph colours.
#include "drawing/view2d.h"

#include "calc.h"
#include "drawing_fixture.h"
#include "rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// This file's own namespace: its names and its using directive reach no other file.
namespace view2d_test_file {
using namespace draw_test;

namespace {

class View2dTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_drawing_state();
        make_cube();
    }
};

// The lines between the mark `part` and the next mark.
std::vector<Op> lines_of_part(const RecordingTarget& rec, const std::string& part) {
    std::vector<Op> out;
    bool inside = false;
    for (const Op& op : rec.ops) {
        if (op.kind == "mark") inside = op.detail == part;
        else if (inside && op.kind == "line") out.push_back(op);
    }
    return out;
}

double length(const Op& line) { return std::hypot(line.x2 - line.x1, line.y2 - line.y1); }

}  // namespace

TEST_F(View2dTest, PassesComeInTheFixedOrder) {
    bc.nfill = 1;
    bc.nstriations = 1;
    bc.labels_mode = 1;
    bc.labels_back_faces = 1;
    bc.show_axes = 1;
    bc.axes_shown = 1;
    RecordingTarget rec;
    plot(bc, bc);

    const std::vector<std::string> expected = {"fills",       "striations",   "back edges", "back labels",
                                               "front edges", "front labels", "axes"};
    EXPECT_EQ(rec.marks(), expected);
    for (const Op& op : lines_of_part(rec, "back edges")) EXPECT_EQ(op.colour, back_colour);
    for (const Op& op : lines_of_part(rec, "front edges")) EXPECT_EQ(op.colour, front_colour);
    for (const Op& op : lines_of_part(rec, "axes")) EXPECT_EQ(op.colour, axes_colour);
    EXPECT_FALSE(lines_of_part(rec, "back edges").empty());
    EXPECT_EQ(lines_of_part(rec, "front edges").size(), 9u);
    EXPECT_FALSE(lines_of_part(rec, "axes").empty());
    EXPECT_TRUE(lines_of_part(rec, "fills").empty());
    EXPECT_TRUE(lines_of_part(rec, "back labels").empty());
}

TEST_F(View2dTest, BackEdgesAreDashedFromTheirStart) {
    RecordingTarget rec;
    plot(bc, bc);

    const std::vector<Op> back = rec.lines_in(back_colour);
    // Three back edges (1, 5, 9: between two faces turned away), each 2 sqrt(2/3) units = 163.3
    // dots long: 16 whole periods of 10 dots and a last dash cut at the end point.
    ASSERT_EQ(back.size(), 3u * 17u);
    const double period = wxgen.dash_length_dots, drawn = period * wxgen.dash_ratio;
    for (int k = 0; k < 3; ++k) {
        const int e = 1 + 4 * k;
        const int c1 = bc.edge_c1[e], c2 = bc.edge_c2[e];
        const wxPoint p1 = screen_point(bc.corner_y[c1], bc.corner_z[c1]);
        const wxPoint p2 = screen_point(bc.corner_y[c2], bc.corner_z[c2]);
        const double len = std::hypot(p2.x - p1.x, p2.y - p1.y);
        const double ux = (p2.x - p1.x) / len, uy = (p2.y - p1.y) / len;
        for (int d = 0; d < 17; ++d) {
            const Op& dash = back[17 * k + d];
            SCOPED_TRACE("edge " + std::to_string(e) + " dash " + std::to_string(d));
            EXPECT_NEAR(dash.x1, p1.x + d * period * ux, 1.0);
            EXPECT_NEAR(dash.y1, p1.y + d * period * uy, 1.0);
            if (d < 16) EXPECT_NEAR(length(dash), drawn, 1.5);
        }
        EXPECT_EQ(back[17 * k + 16].x2, p2.x);
        EXPECT_EQ(back[17 * k + 16].y2, p2.y);
    }
    // Front edges are whole lines between their corners.
    EXPECT_EQ(rec.lines_in(front_colour).size(), 9u);
}

TEST_F(View2dTest, BackEdgeStyleSolidOrNone) {
    struct Case {
        int style;
        size_t back_lines;
        bool back_pass;
    };
    for (const Case& c : {Case{2, 3, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.style);
        bc.back_edge_style = c.style;
        RecordingTarget rec;
        plot(bc, bc);
        EXPECT_EQ(rec.lines_in(back_colour).size(), c.back_lines);
        EXPECT_EQ(rec.lines_in(front_colour).size(), 9u);
        const std::vector<std::string> marks = rec.marks();
        EXPECT_EQ(std::find(marks.begin(), marks.end(), "back edges") != marks.end(), c.back_pass);
    }
}

TEST_F(View2dTest, ImaginaryEdgesRunSeparatelyAndNeverBetweenTwoImaginaryFaces) {
    // Only the X faces are real: the four edges along X lie between two imaginary faces.
    bc.nfaces_real = 2;
    bc.open_form = 1;
    bc.back_edge_style = 2;
    RecordingTarget rec;
    plot(bc, bc);
    EXPECT_TRUE(rec.lines_in(front_colour).empty());
    EXPECT_TRUE(rec.lines_in(back_colour).empty());
    const std::vector<Op> imaginary = rec.lines_in(imaginary_colour);
    ASSERT_EQ(imaginary.size(), 8u);
    // Two of them are back edges, drawn in the back part before the front part.
    const std::vector<Op> back_part = lines_of_part(rec, "back edges");
    EXPECT_EQ(back_part.size(), 2u);
    EXPECT_EQ(lines_of_part(rec, "front edges").size(), 6u);
}

TEST_F(View2dTest, AxesByCrystalSystem) {
    struct Case {
        int system, setting, rhombo;
        size_t axes;
    };
    const Case cases[] = {
        {7, 32, 0, 3},  // cubic: a1, a2, a3
        {6, 27, 0, 4},  // hexagonal: a1, a2, c and a3
        {4, 11, 0, 4},  // trigonal on hexagonal axes
        {4, 11, 1, 3},  // trigonal on rhombohedral axes
        {2, 5, 0, 3},   // monoclinic
    };
    bc.show_axes = 1;
    bc.axes_dashed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        bc.xtl_system[1] = c.system;
        bc.orient_setting = c.setting;
        bc.xtl_rhombo[1] = c.rhombo;
        RecordingTarget rec;
        plot(bc, bc);
        EXPECT_EQ(rec.lines_in(axes_colour).size(), c.axes);
    }
}

TEST_F(View2dTest, DashedAxesHaveHalfLengthDashesAndSolidC) {
    bc.show_axes = 1;
    bc.axes_dashed = 1;
    bc.back_edge_style = 2;  // the axes take their own style
    RecordingTarget rec;
    plot(bc, bc);
    const std::vector<Op> axes = rec.lines_in(axes_colour);
    // a and b are 2 x 1.5 x sqrt(2/3) units = 244.9 dots long: 49 dashes of period 5 each; c is one line.
    ASSERT_EQ(axes.size(), 49u + 49u + 1u);
    EXPECT_NEAR(std::hypot(axes[1].x1 - axes[0].x1, axes[1].y1 - axes[0].y1), 5.0, 1.0);
    EXPECT_NEAR(length(axes[0]), 0.5 * 5.0 * 0.6, 1.0);
    const Op& c_axis = axes.back();
    const wxPoint from = screen_point(-1.5 * bc.xtl_axes[7][1], -1.5 * bc.xtl_axes[8][1]);
    const wxPoint to = screen_point(1.5 * bc.xtl_axes[7][1], 1.5 * bc.xtl_axes[8][1]);
    EXPECT_EQ(wxPoint(c_axis.x1, c_axis.y1), from);
    EXPECT_EQ(wxPoint(c_axis.x2, c_axis.y2), to);
    // Everything changed for the axes is back.
    EXPECT_EQ(bc.back_edge_style, 2);
    EXPECT_DOUBLE_EQ(wxgen.dash_length_dots, 10.0);
    EXPECT_DOUBLE_EQ(wxgen.dash_ratio, 0.5);
}

TEST_F(View2dTest, NoAxesOnTheStereoPair) {
    bc.show_axes = 1;
    wxgen.draw_mode = draw_mode_2d_stereo;
    RecordingTarget rec;
    plot(bc, bc);
    EXPECT_TRUE(rec.lines_in(axes_colour).empty());
    EXPECT_EQ(rec.lines_in(front_colour).size(), 9u);
}

TEST_F(View2dTest, HiddenEdgesUnderShadingLeaveOnlyTheFills) {
    bc.shading_on = 1;
    bc.shading_hide_edges = 1;
    bc.show_axes = 1;
    bc.labels_mode = 1;
    RecordingTarget rec;
    plot(bc, bc);
    EXPECT_EQ(rec.marks(), std::vector<std::string>{"fills"});
    EXPECT_TRUE(rec.of_kind("line").empty());
}

TEST_F(View2dTest, AnaglyphPassesTakeTheEyeColours) {
    wxgen.draw_mode = draw_mode_anaglyph;
    bc.show_axes = 1;
    for (int pass : {0, 1}) {
        draw2d.stereo_pass = pass;
        RecordingTarget rec;
        plot(bc, bc);
        const int eye = pass == 0 ? anaglyph_left : anaglyph_right;
        EXPECT_EQ(rec.lines_in(eye).size(), rec.of_kind("line").size()) << "pass " << pass;
        EXPECT_FALSE(rec.of_kind("line").empty());
    }
}

TEST_F(View2dTest, LabelFontAndSizesForTheDevice) {
    bc.labels_mode = 1;
    bc.show_axes = 1;
    bc.axes_shown = 1;
    draw2d.label_half_height = 6;
    draw2d.axes_label_half_height = 8;
    {
        RecordingTarget rec;
        plot(bc, bc);
        EXPECT_EQ(rec.of_kind("font").size(), 2u);  // face labels, then axes labels
        EXPECT_EQ(draw2d.label_cur_half_height, 8);
    }
    // On PostScript the sizes go to the label writer instead of a font.
    wxgen.output_device = wxgen.output_kind = output_kind_postscript;
    RecordingTarget rec;
    plot(bc, bc);
    EXPECT_TRUE(rec.of_kind("font").empty());
    EXPECT_EQ(draw2d.label_size_pt, static_cast<int>(12 * 1.3 + 0.5));
}

TEST_F(View2dTest, CalculatedCubeShowsNineFrontAndThreeDashedBackEdges) {
    // The same cube from the calculation, turned so that a corner points at the viewer.
    std::memset(&bc, 0, sizeof bc);
    reset_drawing_state();
    bc.max_corner_faces = 24, bc.max_corners = 800, bc.max_crystals = 20, bc.max_edges = 1600;
    bc.max_faces = 700, bc.max_forms = 200, bc.max_isect = 50, bc.max_twins = 20, bc.max_fills = 50;
    bc.ngrowth_terms = 16;
    bc.ncrystal = bc.cur_crystal = 1;
    bc.point_group[1] = 32;
    bc.cell_a[1] = bc.cell_b[1] = bc.cell_c[1] = 1.0;
    bc.cell_alpha[1] = bc.cell_beta[1] = bc.cell_gamma[1] = 90.0;
    bc.nform = 1;
    bc.form_hkl[1][1] = 1;
    bc.form_dist[1] = 1.0;
    bc.xtl_form_first[1] = bc.xtl_form_last[1] = 1;
    calcall();
    ASSERT_EQ(wxgen.calc_abort, 0);
    ASSERT_EQ(bc.nedge, 12);

    rdiag(wxgen.view_matrix);
    wxgen.rot_angles[1] = 0, wxgen.rot_angles[2] = 0, wxgen.rot_angles[3] = 1;
    rotmat(-45.0);
    wxgen.rot_angles[1] = 0, wxgen.rot_angles[2] = 1, wxgen.rot_angles[3] = 0;
    rotmat(std::atan(1.0 / std::sqrt(2.0)) / wxgen.deg_to_rad);
    rotate(0);
    int facing = 0;
    for (int f = 1; f <= bc.nface; ++f) facing += bc.face_nx[f] > 1e-3;
    ASSERT_EQ(facing, 3) << "the cube is not seen along a body diagonal";

    RecordingTarget rec;
    plot(bc, bc);
    EXPECT_EQ(rec.lines_in(front_colour).size(), 9u);
    EXPECT_EQ(rec.lines_in(back_colour).size(), 3u * 17u);
}

}  // namespace view2d_test_file
