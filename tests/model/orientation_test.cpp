/*
 * Checks how inirot turns the crystal computed by clcmn, by following corner 1 from its unrotated
 * position. Both work on the global blocks, and inirot moves the corners in place, so clcmn has to
 * run before each orientation is tried.
 */
#include "orientation.h"

#include "calc.h"
#include "morphology_fixture.h"

#include <gtest/gtest.h>

// This file's own namespace: its names and its using directive reach no other file.
namespace orientation_test_file {
using namespace morph_test;

namespace {

class OrientationTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model(32);
        add_form(1, 0, 0, 1.0);
        add_form(1, 1, 1, 1.5);
        clcmn();
        ASSERT_EQ(wxgen.calc_abort, 0);
        // Saved before any rotation, as the reference for each test.
        corner1_ = {bc.corner_x[1], bc.corner_y[1], bc.corner_z[1]};
    }
    Vec corner1_{};
};

TEST_F(OrientationTest, NoRotationsLeaveTheCrystalInItsFrame) {
    inirot();
    EXPECT_DOUBLE_EQ(bc.corner_x[1], corner1_.x);
    EXPECT_DOUBLE_EQ(bc.corner_z[1], corner1_.z);
    EXPECT_EQ(wxgen.clino_on, 0);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_DOUBLE_EQ(bc.orient_mat[r][c], r == c ? 1.0 : 0.0);
}

TEST_F(OrientationTest, StereonetQuarterTurnWhateverTheTilt) {
    bc.display_mode = display_mode_stereonet;
    bc.clino_view = 0;
    inirot();
    EXPECT_EQ(wxgen.clino_on, 0);
    EXPECT_NEAR(bc.corner_z[1], -corner1_.x, 1e-12);  // x goes to -z
    EXPECT_NEAR(bc.corner_x[1], corner1_.z, 1e-12);
    // Rows stand for old axes and columns for new ones, so -1 in row 1, column 3 sends x to -z.
    EXPECT_DOUBLE_EQ(bc.orient_mat[1][3], -1.0);
}

TEST_F(OrientationTest, ClinographicTiltAndStoredOrientation) {
    bc.clino_view = 1;
    rdiag(bc.clino_mat);
    bc.clino_mat[1][1] = 0, bc.clino_mat[1][2] = 1, bc.clino_mat[2][1] = -1, bc.clino_mat[2][2] = 0;
    inirot();
    EXPECT_EQ(wxgen.clino_on, 1);
    EXPECT_NEAR(bc.corner_y[1], corner1_.x, 1e-12);

    // A stored orientation is used once and then forgotten.
    clcmn();
    // The stored matrix takes precedence over the tilt: clino_view is still 1, yet clino_on ends
    // as 0.
    bc.have_orient_mat = 1;
    rdiag(bc.orient_mat);
    // A half turn about x, which negates y and z.
    bc.orient_mat[2][2] = -1, bc.orient_mat[3][3] = -1;
    inirot();
    EXPECT_EQ(bc.have_orient_mat, 0);
    EXPECT_EQ(wxgen.clino_on, 0);
    EXPECT_NEAR(bc.corner_y[1], -corner1_.y, 1e-12);
    EXPECT_NEAR(bc.corner_z[1], -corner1_.z, 1e-12);
}

TEST_F(OrientationTest, InitialRotations) {
    bc.rot0[3] = 90.0;
    inirot();
    // A quarter turn about +z takes +x to +y.
    EXPECT_NEAR(bc.corner_y[1], corner1_.x, 1e-6);
    EXPECT_NEAR(bc.corner_x[1], -corner1_.y, 1e-6);
}

}  // namespace

}  // namespace orientation_test_file
