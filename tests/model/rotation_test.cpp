/*
 * Checks how turns are built, accumulated and applied to the crystal model, which lives in the
 * global blocks bc (geometry) and wxgen (matrices and view state). A test names an axis, rotmat
 * adds a turn about it to the view matrix, and rotate then turns the coordinates that its mode
 * selects. Matrices are 3 by 3 with indices from 1, and a point is a row vector multiplied from
 * the left, so row 1 is the image of x. The stereo-pair and stereonet routines turn the model for
 * a while and must bring it back.
 */
#include "rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "blocks.h"

namespace {

constexpr double kDeg = M_PI / 180.0;

class Rotation : public ::testing::Test {
protected:
    // The memset reaches only bc, so the wxgen fields are reset one by one; otherwise a view
    // matrix left by one test would be the starting point of the next.
    void SetUp() override {
        std::memset(&bc, 0, sizeof bc);
        wxgen.deg_to_rad = kDeg;
        wxgen.sqrt_two = std::sqrt(2.0);
        rdiag(wxgen.view_matrix);
        rdiag(wxgen.saved_view_matrix);
        rdiag(wxgen.clino_matrix);
        wxgen.clino_on = 0;
        wxgen.disp_h = wxgen.disp_v = 0.0;
        for (int i = 1; i <= 3; ++i) wxgen.model_centre[i] = 0.0;
    }
    void TearDown() override { std::memset(&bc, 0, sizeof bc); }

    // rot_angles holds the direction of the axis here, not angles. It must be set before rotmat,
    // which is given only the angle.
    static void axis(double x, double y, double z) {
        wxgen.rot_angles[1] = x, wxgen.rot_angles[2] = y, wxgen.rot_angles[3] = z;
    }
    // Compares zero-based expected rows with the one-based matrix; row 0 and column 0 are not
    // looked at. A tolerance of 0 asks for exact equality.
    static void expect_matrix(const double m[4][4], const double rows[3][3], double tol = 1e-6) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(m[r + 1][c + 1], rows[r][c], tol) << r << c;
    }
    static void expect_same(const double a[4][4], const double b[4][4], double tol = 1e-12) {
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) EXPECT_NEAR(a[r][c], b[r][c], tol) << r << c;
    }
};

TEST_F(Rotation, QuarterTurnAboutZ) {
    axis(0, 0, 5);  // any length
    rotmat(90.0);
    const double rows[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    expect_matrix(wxgen.view_matrix, rows);
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // With the axis already along z, work_matrix1 is exactly the identity and work_matrix2 carries
    // the whole turn.
    expect_matrix(wxgen.work_matrix1, identity, 0);
    expect_matrix(wxgen.work_matrix2, rows);

    bc.ncorner = 1;
    bc.corner_x[1] = 1.0;
    rotate(0);
    EXPECT_NEAR(bc.corner_x[1], 0.0, 1e-7);
    EXPECT_NEAR(bc.corner_y[1], 1.0, 1e-7);
    EXPECT_NEAR(bc.corner_z[1], 0.0, 1e-7);
}

// Computes each turned vector independently as v cos t + (n x v) sin t + n (n . v)(1 - cos t). The
// formula needs a unit axis, so n is divided by sqrt(5.25), while rotmat gets the raw axis and has
// to normalise it itself.
TEST_F(Rotation, RotmatAgreesWithRodriguesFormula) {
    const double n_raw[3] = {1.0, -2.0, 0.5};
    const double len = std::sqrt(1 + 4 + 0.25);
    const double n[3] = {n_raw[0] / len, n_raw[1] / len, n_raw[2] / len};
    const double angle = 37.0;
    axis(n_raw[0], n_raw[1], n_raw[2]);
    rotmat(angle);
    const double t = angle * kDeg, c = std::cos(t), s = std::sin(t);
    const double vs[3][3] = {{1, 0, 0}, {0.3, 0.7, -0.2}, {-1, 2, 3}};
    for (const auto& v : vs) {
        const double dot = n[0] * v[0] + n[1] * v[1] + n[2] * v[2];
        const double nxv[3] = {n[1] * v[2] - n[2] * v[1], n[2] * v[0] - n[0] * v[2], n[0] * v[1] - n[1] * v[0]};
        for (int k = 0; k < 3; ++k) {
            const double expected = v[k] * c + nxv[k] * s + n[k] * dot * (1 - c);
            // Component k sums over the rows of column k. Reading the matrix the other way round
            // would give the inverse turn, that is, the angle with its sign changed.
            const double got = v[0] * wxgen.view_matrix[1][k + 1] + v[1] * wxgen.view_matrix[2][k + 1] +
                               v[2] * wxgen.view_matrix[3][k + 1];
            EXPECT_NEAR(got, expected, 1e-12);
        }
    }
}

// The view already holds a 20 degree turn, so this also shows that rotmat adds to the matrix and
// does not replace it; the two opposite turns then cancel.
TEST_F(Rotation, TurnAndTurnBackRestoresTheMatrix) {
    axis(1, 0, 0);
    rotmat(20.0);
    double before[4][4];
    std::memcpy(before, wxgen.view_matrix, sizeof before);
    axis(0.2, 1, -3);
    rotmat(71.0);
    rotmat(-71.0);
    expect_same(wxgen.view_matrix, before);
}

// A zero axis has no length to divide by; the view must stay exactly the identity and not fill
// with NaN.
TEST_F(Rotation, ZeroAxisTurnsNothing) {
    axis(0, 0, 0);
    rotmat(45.0);
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    expect_matrix(wxgen.view_matrix, identity, 0);
}

TEST_F(Rotation, InimatComposesTheThreeTurnsInOrder) {
    // Three zero angles must leave the current view exactly as it is, so inimat builds on that
    // view and does not start from the identity.
    bc.rot0[1] = 0, bc.rot0[2] = 0, bc.rot0[3] = 0;
    axis(0, 1, 1);
    rotmat(33.0);
    double before[4][4];
    std::memcpy(before, wxgen.view_matrix, sizeof before);
    inimat();
    expect_same(wxgen.view_matrix, before, 0);

    bc.rot0[1] = 15, bc.rot0[2] = -40, bc.rot0[3] = 100;
    inimat();
    double inimat_result[4][4];
    std::memcpy(inimat_result, wxgen.view_matrix, sizeof inimat_result);
    // Goes back to the same starting view, so that the turns about x, y and z done one at a time
    // can be compared with inimat's result. Their order counts, because turns about different axes
    // do not commute.
    std::memcpy(wxgen.view_matrix, before, sizeof before);
    axis(1, 0, 0);
    rotmat(15);
    axis(0, 1, 0);
    rotmat(-40);
    axis(0, 0, 1);
    rotmat(100);
    expect_same(inimat_result, wxgen.view_matrix);
}

// Two crystals: one corner, one face and one axis set each, plus symmetry vectors and light.
class RotateModes : public Rotation {
protected:
    void SetUp() override {
        // Must come first, because it zeroes bc and would wipe out the model built below.
        Rotation::SetUp();
        bc.ncrystal = 2;
        bc.cur_crystal = 2;
        bc.ncorner = 2;
        bc.nface = 2;
        for (int k = 1; k <= 2; ++k) {
            // Crystal k owns just corner k and face k, so a changed index shows directly which
            // crystal was turned.
            bc.xtl_corner_first[k] = bc.xtl_corner_last[k] = k;
            bc.xtl_face_first[k] = bc.xtl_face_last[k] = k;
            bc.corner_x[k] = 1.0;
            bc.face_nx[k] = 1.0;
            bc.face_centre[k][1] = 2.0;
            // The fourth entry is not a coordinate; the 7 must come through a turn unchanged.
            bc.face_centre[k][4] = 7.0;
            bc.xtl_axes[0][k] = 1.0;  // axis A along x
            bc.xtl_recip[3][k] = 1.0;  // b* along x
        }
        bc.nsym_vectors = 1;
        for (int b = 1; b <= 3; ++b) bc.symel_vectors[b][1][1] = 1.0;
        bc.illumination[1] = 1.0;
        wxgen.model_centre[1] = 1.0;
        bc.rotate_before_replot = 1;
        axis(0, 0, 1);
        // The turn is only in the matrix so far; no coordinate moves until a test calls rotate.
        rotmat(90.0);  // x -> y
    }
};

// Mode 2 turns crystal 2 and the model centre but leaves what the crystals share: symmetry
// vectors, light and the saved view. It also clears the replot flag.
TEST_F(RotateModes, CurrentCrystalOnly) {
    rotate(2);
    EXPECT_NEAR(bc.corner_y[2], 1.0, 1e-7);
    EXPECT_NEAR(bc.face_ny[2], 1.0, 1e-7);
    EXPECT_NEAR(bc.face_centre[2][2], 2.0, 1e-7);
    EXPECT_DOUBLE_EQ(bc.face_centre[2][4], 7.0);
    EXPECT_NEAR(bc.xtl_axes[1][2], 1.0, 1e-7);
    EXPECT_NEAR(bc.xtl_recip[4][2], 1.0, 1e-7);
    EXPECT_DOUBLE_EQ(bc.corner_x[1], 1.0);  // crystal 1 untouched
    EXPECT_DOUBLE_EQ(bc.face_nx[1], 1.0);
    EXPECT_DOUBLE_EQ(bc.xtl_axes[0][1], 1.0);
    EXPECT_DOUBLE_EQ(wxgen.saved_view_matrix[1][1], 1.0);
    EXPECT_DOUBLE_EQ(bc.symel_vectors[1][1][1], 1.0);
    EXPECT_DOUBLE_EQ(bc.illumination[1], 1.0);
    EXPECT_NEAR(wxgen.model_centre[2], 1.0, 1e-7);
    EXPECT_EQ(bc.rotate_before_replot, 0);
}

// Mode 1 turns the crystals below the current one, here crystal 1, and this time the saved view
// and the symmetry vectors turn with them.
TEST_F(RotateModes, CrystalsBeforeTheCurrentOne) {
    rotate(1);
    EXPECT_NEAR(bc.corner_y[1], 1.0, 1e-7);
    EXPECT_NEAR(bc.xtl_axes[1][1], 1.0, 1e-7);
    EXPECT_DOUBLE_EQ(bc.corner_x[2], 1.0);
    EXPECT_NEAR(wxgen.saved_view_matrix[1][2], 1.0, 1e-7);
    for (int b = 1; b <= 3; ++b) EXPECT_NEAR(bc.symel_vectors[b][1][2], 1.0, 1e-7);
    EXPECT_NEAR(wxgen.model_centre[2], 1.0, 1e-7);
}

TEST_F(RotateModes, WholeModelTurnsTheLightOnlyForStereoPairs) {
    // Corner 3 lies past ncorner, as one added by a section; mode 0 has to turn it as well.
    bc.section_added_corners = 1;
    bc.corner_x[3] = 1.0;
    rotate(0);
    EXPECT_NEAR(bc.corner_y[1], 1.0, 1e-7);
    EXPECT_NEAR(bc.corner_y[2], 1.0, 1e-7);
    EXPECT_NEAR(bc.corner_y[3], 1.0, 1e-7);
    EXPECT_DOUBLE_EQ(bc.illumination[1], 1.0);
    // The same call now takes the light along, from x to y, because the flag marks a stereo turn.
    bc.stereo_rotation_done = 1;
    rotate(0);
    EXPECT_NEAR(bc.illumination[2], 1.0, 1e-7);
}

// The two pictures of a stereo pair see the model and the light turned by +angle and -angle about
// the vertical axis; afterwards both are back and the view matrix is the identity.
TEST_F(RotateModes, StereoPairViewsTurnEachPassAndComeBack) {
    // Drops the quarter turn that SetUp put into the matrix, so the passes turn by 3 degrees
    // alone.
    rdiag(wxgen.view_matrix);
    std::vector<int> passes;
    std::vector<double> corner_y, light_y;
    // The values have to be recorded inside the callback, since the turns are undone by the time
    // the call returns.
    stereo_pair_views(3.0, [&](const crystal_model& m, int pass) {
        passes.push_back(pass);
        corner_y.push_back(m.corner_y[1]);
        light_y.push_back(bc.illumination[2]);
    });
    // The point (1, 0, 0) turned by 3 degrees about z has y = sin 3°, about 0.052. The second pass
    // gives the same with a minus sign, so its turn is measured from the unturned model and not
    // from the first picture.
    const double s = std::sin(3.0 * M_PI / 180.0);
    EXPECT_EQ(passes, (std::vector<int>{1, 2}));
    ASSERT_EQ(corner_y.size(), 2u);
    EXPECT_NEAR(corner_y[0], s, 1e-7);
    EXPECT_NEAR(corner_y[1], -s, 1e-7);
    EXPECT_NEAR(light_y[0], s, 1e-7);
    EXPECT_NEAR(light_y[1], -s, 1e-7);
    EXPECT_NEAR(bc.corner_x[1], 1.0, 1e-12);
    EXPECT_NEAR(bc.corner_y[2], 0.0, 1e-12);
    EXPECT_NEAR(bc.illumination[1], 1.0, 1e-12);
    EXPECT_EQ(bc.stereo_rotation_done, 0);
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    expect_matrix(wxgen.view_matrix, identity);
}

// A pass that aborts (a pen-plot write failed) still leaves the model turned back as it was.
TEST_F(RotateModes, StereoPairAbortedInTheFirstPassComesBack) {
    rdiag(wxgen.view_matrix);
    wxgen.calc_abort = 0;
    stereo_pair_views(3.0, [](const crystal_model&, int) { wxgen.calc_abort = 1; });
    // The fixture does not reset calc_abort, so it is cleared here by hand before later tests run.
    wxgen.calc_abort = 0;
    EXPECT_NEAR(bc.corner_x[1], 1.0, 1e-12);
    EXPECT_NEAR(bc.corner_y[1], 0.0, 1e-12);
    EXPECT_NEAR(bc.illumination[1], 1.0, 1e-12);
    EXPECT_NEAR(bc.illumination[2], 0.0, 1e-12);
}

TEST_F(Rotation, StereonetOnAndOffRestoresTheView) {
    bc.ncorner = 1;
    bc.corner_x[1] = 0.3, bc.corner_y[1] = -0.4, bc.corner_z[1] = 0.8;
    wxgen.disp_h = 1.5, wxgen.disp_v = -2.5;
    // stonof is a toggle: the first call enters the stereonet and zeroes the display shift, the
    // second leaves it and puts the shift back.
    stonof();
    EXPECT_EQ(bc.display_mode, 1);
    EXPECT_DOUBLE_EQ(wxgen.disp_h, 0.0);
    EXPECT_DOUBLE_EQ(wxgen.disp_v, 0.0);
    // Seen from above: the viewing axis x went to -z.
    EXPECT_NEAR(bc.corner_z[1], -0.3, 1e-6);
    // The quarter turn about y takes (0.3, -0.4, 0.8) to (0.8, -0.4, -0.3): z moves to x, and y
    // stays.
    EXPECT_NEAR(bc.corner_x[1], 0.8, 1e-6);
    stonof();
    EXPECT_EQ(bc.display_mode, 0);
    EXPECT_NEAR(bc.corner_x[1], 0.3, 1e-6);
    EXPECT_NEAR(bc.corner_y[1], -0.4, 1e-6);
    EXPECT_NEAR(bc.corner_z[1], 0.8, 1e-6);
    EXPECT_DOUBLE_EQ(wxgen.disp_h, 1.5);
    EXPECT_DOUBLE_EQ(wxgen.disp_v, -2.5);
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    expect_matrix(wxgen.clino_matrix, identity, 0);
}

TEST_F(Rotation, StereonetRemovesAndReappliesTheClinographicTilt) {
    axis(1, 1, 0);
    rotmat(20.0);
    // The tilt is just a 20 degree turn built by rotmat and copied, so the matrix that rotates the
    // corner below is the same one stonof has to undo.
    std::memcpy(bc.clino_mat, wxgen.view_matrix, sizeof bc.clino_mat);
    bc.ncorner = 1;
    bc.corner_x[1] = 1.0;
    rotate(0);  // the tilted crystal
    const double tilted[3] = {bc.corner_x[1], bc.corner_y[1], bc.corner_z[1]};
    wxgen.clino_on = 1;
    stonof();
    // Untilted, then a quarter turn about y: (1, 0, 0) -> (0, 0, -1).
    EXPECT_NEAR(bc.corner_x[1], 0.0, 1e-6);
    EXPECT_NEAR(bc.corner_y[1], 0.0, 1e-6);
    EXPECT_NEAR(bc.corner_z[1], -1.0, 1e-6);
    stonof();
    EXPECT_NEAR(bc.corner_x[1], tilted[0], 1e-6);
    EXPECT_NEAR(bc.corner_y[1], tilted[1], 1e-6);
    EXPECT_NEAR(bc.corner_z[1], tilted[2], 1e-6);
    // Tolerance 0: after leaving the stereonet the tilt matrix must equal the stored one exactly,
    // not a product that carries rounding.
    expect_same(wxgen.clino_matrix, bc.clino_mat, 0);
}

// mmul(a, b) puts b times a into b, so the expected product is worked out before the call
// overwrites it. With a counting 1 to 9 and b 9 to 1, the first element is 9*1 + 8*4 + 7*7 = 90;
// the opposite order would give 30. Small whole numbers make the comparison exact.
TEST_F(Rotation, MmulMultipliesFromTheRight) {
    double a[4][4] = {}, b[4][4] = {};
    int v = 1;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            a[r][c] = v;
            b[r][c] = 10 - v++;
        }
    double expected[4][4] = {};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            for (int k = 1; k <= 3; ++k) expected[r][c] += b[r][k] * a[k][c];
    mmul(a, b);
    expect_same(b, expected, 0);
}

}  // namespace
