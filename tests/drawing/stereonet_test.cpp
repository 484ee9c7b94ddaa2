// The stereonet: poles of directions, and the net with its symbols on the screen.
#include "drawing/stereonet.h"

#include "drawing_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

// This file's own namespace: its names and its using directive reach no other file.
namespace stereonet_test_file {
using namespace draw_test;

namespace {

TEST(StereonetPole, ProjectionOfDirections) {
    reset_drawing_state();
    const double s = std::sqrt(0.5);
    const struct {
        double x, y, z;
        double Y, Z;
        bool upper;
    } cases[] = {
        {1, 0, 0, 0, 0, true},                      // towards the viewer: the centre, above
        {-1, 0, 0, 0, 0, false},                    // away: the centre, below
        {0, 1, 0, 1, 0, true},                      // edge-on: on the circle, upper symbol
        {0, -2, 0, -1, 0, true},
        {0, 0.6, 0.8, 0.6, 0.8, true},
        {1e-7, 0, -3, 0, -1, true},                 // within the tolerance of the plane
        {s, s, 0, s / (1 + s), 0, true},            // 45 degrees: tan 22.5
        {-s, 0, s, 0, s / (1 + s), false},          // the lower hemisphere from the upper pole
        {2, 2, 0, s / (1 + s), 0, true},            // not unit length
    };
    for (const auto& c : cases) {
        double Y = 9, Z = 9;
        bool upper = !c.upper;
        stereonet_pole(c.x, c.y, c.z, Y, Z, upper);
        EXPECT_NEAR(Y, c.Y, 1e-12) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(Z, c.Z, 1e-12) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(upper, c.upper) << c.x << " " << c.y << " " << c.z;
    }
}

TEST(Stereonet, TheCubeShowsSixPolesAndThreeAxes) {
    reset_drawing_state();
    make_cube();
    bc.stnet_scale = 100.0;
    bc.stnet_radius_screen = 0.1;
    bc.color_stnet_outline = 0x000001;
    bc.color_stnet_upper = 0x000002;
    bc.color_stnet_lower = 0x000003;
    RecordingTarget rec;
    stnet(bc, bc);

    const double r = 0.1 * 72.0, R = 100.0;
    const std::vector<Op> circles = rec.of_kind("ellipse");
    ASSERT_EQ(circles.size(), 4u);  // the net and the three upper faces
    EXPECT_EQ(circles[0].colour, 0x000001);
    EXPECT_EQ(circles[0].x2, 200);
    EXPECT_EQ(wxPoint(circles[0].x1 + 100, circles[0].y1 + 100), wxPoint(200, 150));
    EXPECT_EQ(rec.lines_in(0x000001).size(), 2u) << "the two diameters";
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(circles[i].colour, 0x000002);
        EXPECT_NEAR(circles[i].x2, 2 * r, 1.0);
    }
    // Upper: the circle about the pole of +X.
    double Y, Z;
    bool upper;
    const int f = cube_face(0, 1);
    stereonet_pole(bc.face_nx[f], bc.face_ny[f], bc.face_nz[f], Y, Z, upper);
    EXPECT_NEAR(circles[1].x1 + circles[1].x2 / 2.0, 200 + R * Y, 1.0);
    EXPECT_NEAR(circles[1].y1 + circles[1].y2 / 2.0, 150 - R * Z, 1.0);
    // Lower: three crosses of half-diagonal 0.707 r; upper axes: three squares of half-side r.
    const std::vector<Op> lower = rec.lines_in(0x000003);
    ASSERT_EQ(lower.size(), 6u);
    for (const Op& op : lower) {
        EXPECT_NEAR(std::abs(op.x2 - op.x1), 2 * 0.707 * r, 1.0);
        EXPECT_NEAR(std::abs(op.y2 - op.y1), 2 * 0.707 * r, 1.0);
    }
    const std::vector<Op> squares = rec.lines_in(0x000002);
    ASSERT_EQ(squares.size(), 12u);
    for (const Op& op : squares) EXPECT_NEAR(std::hypot(op.x2 - op.x1, op.y2 - op.y1), 2 * r, 1.0);
}

TEST(Stereonet, AxesBelowTheDrawingPlaneArePlusSigns) {
    reset_drawing_state();
    bc.nface = 0;
    bc.stnet_scale = 100.0;
    bc.stnet_radius_screen = 0.1;
    bc.color_stnet_lower = 0x000003;
    for (int k = 0; k < 3; ++k) bc.xtl_axes[3 * k][1] = -1.0;  // all three axes point away
    RecordingTarget rec;
    stnet(bc, bc);
    const std::vector<Op> plus = rec.lines_in(0x000003);
    ASSERT_EQ(plus.size(), 6u);
    EXPECT_EQ(plus[0].y1, plus[0].y2) << "horizontal stroke";
    EXPECT_EQ(plus[0].x1 + plus[0].x2, 400) << "about the centre";
    EXPECT_EQ(plus[1].x1, plus[1].x2) << "vertical stroke";
    EXPECT_EQ(rec.of_kind("ellipse").size(), 1u) << "only the net";
}

}  // namespace

}  // namespace stereonet_test_file
