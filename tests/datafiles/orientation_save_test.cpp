// Saving the current orientation as the initial rotations: the question, its answers, and angles
// that turn a* onto x and c into the x-z plane, with or without the clinographic tilt.
#include "kdx_fixture.h"

#include "orientation_save.h"

#include <cmath>

// This file's own namespace: its names and its using directive reach no other file.
namespace orientation_save_test_file {
using namespace kdx_test;
using kaldex::test::ScriptedSeam;

namespace {

const char* const question = "Save current orientation as inital rotations ?";

class SaveOrientation : public KdxTest {
protected:
    void SetUp() override {
        KdxTest::SetUp();
        model_cube();
        // Axes of a monoclinic-looking crystal 1 in Cartesian components: rows A, B, C and a*, b*, c*.
        const double axes[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.2, 0.0}, {0.3, 0.0, 0.9}};
        const double recip[3][3] = {{1.0, 0.0, -1.0 / 3.0}, {0.0, 1.0 / 1.2, 0.0}, {0.0, 0.0, 1.0 / 0.9}};
        for (int a = 0; a < 3; ++a)
            for (int c = 0; c < 3; ++c) {
                bc.xtl_axes[3 * a + c][1] = axes[a][c];
                bc.xtl_recip[3 * a + c][1] = recip[a][c];
            }
        rdiag(wxgen.saved_view_matrix);
        rdiag(bc.orient_mat);
        wxgen.clino_on = 0;
    }
    // Turn the whole model as a user's rotation does.
    void turn(double x, double y, double z, double angle) {
        rdiag(wxgen.view_matrix);
        wxgen.rot_angles[1] = x, wxgen.rot_angles[2] = y, wxgen.rot_angles[3] = z;
        rotmat(angle);
        rotate(0);
    }
    // Row vector of a crystal-1 axis matrix turned by view_matrix.
    std::array<double, 3> turned(const double m[9][cap_crystals + 1], int axis) {
        std::array<double, 3> v{}, out{};
        double len = 0;
        for (int c = 0; c < 3; ++c) v[c] = m[3 * axis + c][1], len += v[c] * v[c];
        for (int c = 0; c < 3; ++c) v[c] /= std::sqrt(len);
        for (int c = 0; c < 3; ++c)
            out[c] = v[0] * wxgen.view_matrix[1][c + 1] + v[1] * wxgen.view_matrix[2][c + 1] +
                     v[2] * wxgen.view_matrix[3][c + 1];
        return out;
    }
};

TEST_F(SaveOrientation, UnturnedModelNeedsNoQuestion) {
    EXPECT_EQ(saveor(), wxNO);
    wxgen.saved_view_matrix[1][2] = 4e-7;
    wxgen.saved_view_matrix[3][3] = 1.0 - 4e-7;
    EXPECT_EQ(saveor(), wxNO);
}

TEST_F(SaveOrientation, NoAndCancelChangeNothing) {
    turn(0, 0, 1, 30.0);
    bc.rot0[1] = 5.0;
    for (int answer : {wxNO, wxCANCEL}) {
        ScriptedSeam seam;
        seam.expect(question, "", answer);
        EXPECT_EQ(saveor(), answer);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.rot0[1], 5.0);
        EXPECT_NEAR(wxgen.saved_view_matrix[1][2], std::sin(30.0 * wxgen.deg_to_rad), 1e-9);
    }
}

TEST_F(SaveOrientation, TooManyCrystals) {
    turn(0, 0, 1, 30.0);
    bc.ncrystal = 20;
    ScriptedSeam seam;
    seam.expect(question, "", wxYES).expect("Cannot save orientation - too many crystals", "Message", wxOK);
    EXPECT_EQ(saveor(), wxNO);
    EXPECT_TRUE(seam.done());
}

TEST_F(SaveOrientation, AnglesTurnAStarOntoXAndCIntoTheXZPlane) {
    const struct {
        double x, y, z, angle;
    } turns[] = {{0, 0, 1, 30.0}, {1, 2, 3, 75.0}, {0, 1, 0, -40.0}, {1, 1, 0, 200.0}};
    for (const auto& t : turns) {
        SCOPED_TRACE(t.angle);
        SetUp();
        turn(t.x, t.y, t.z, t.angle);
        double saved[4][4];
        std::memcpy(saved, wxgen.saved_view_matrix, sizeof saved);
        ScriptedSeam seam;
        seam.expect(question, "", wxYES);
        ASSERT_EQ(saveor(), wxYES);
        // view_matrix holds the three elementary turns.
        auto a = turned(bc.xtl_recip, 0);
        auto c = turned(bc.xtl_axes, 2);
        EXPECT_NEAR(a[0], 1.0, 1e-6);
        EXPECT_NEAR(a[1], 0.0, 1e-6);
        EXPECT_NEAR(a[2], 0.0, 1e-6);
        EXPECT_NEAR(c[1], 0.0, 1e-6);
        EXPECT_GE(c[2], 0.0);
        for (int r = 1; r <= 3; ++r)
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(wxgen.saved_view_matrix[r][k], r == k ? 1.0 : 0.0);
                EXPECT_NEAR(bc.orient_mat[r][k], saved[r][k], 1e-12);  // identity times the saved turn
            }
        EXPECT_EQ(bc.clino_view, 0);
        EXPECT_EQ(saveor(), wxNO);  // nothing to ask until the next turn
    }
}

TEST_F(SaveOrientation, ClinographicTiltIsLeftOutOfTheAngles) {
    turn(1, 2, 3, 75.0);
    double plain[4];
    {
        ScriptedSeam seam;
        seam.expect(question, "", wxYES);
        ASSERT_EQ(saveor(), wxYES);
        std::memcpy(plain, bc.rot0, sizeof plain);
    }
    SetUp();
    turn(1, 2, 3, 75.0);
    // Apply the clinographic tilt on top, as the view does when it is on.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) wxgen.view_matrix[r][c] = bc.clino_mat[r][c];
    rotate(0);
    wxgen.clino_on = 1;
    double axes_before = bc.xtl_axes[0][1];
    ScriptedSeam seam;
    seam.expect(question, "", wxYES);
    ASSERT_EQ(saveor(), wxYES);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(bc.rot0[i], plain[i], 1e-6);
    EXPECT_EQ(bc.clino_view, 1);
    EXPECT_NEAR(bc.xtl_axes[0][1], axes_before, 1e-12);  // the tilt is back on the model
}

TEST(Rotor, ClampsTheCosineAndTurnsBothVectors) {
    start_state().put();
    rdiag(wxgen.view_matrix);
    double v[3][2] = {{1, 0}, {0, 1}, {0, 0}};
    double value = 1.5;
    rotor(0, 3, 1, value, v);
    EXPECT_EQ(value, -0.0);
    value = 0.0;
    rotor(0, 3, 0, value, v);  // a quarter turn about z takes x to y
    EXPECT_NEAR(value, 90.0, 1e-5);
    EXPECT_NEAR(v[0][0], 0.0, 1e-6);
    EXPECT_NEAR(v[1][0], 1.0, 1e-6);
    EXPECT_NEAR(v[0][1], -1.0, 1e-6);
}

}  // namespace

}  // namespace orientation_save_test_file
