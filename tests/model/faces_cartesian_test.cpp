/*
 * Checks how forms given as Cartesian vectors become faces. seg2q() scales each vector to unit
 * length, applies the crystal's symmetry matrices and, depending on the sign mode, adds the
 * opposites, leaving out faces already made. Matrices and forms must be set before it runs, and
 * each reset_model() needs the Cartesian mode switched on again. The later tests compare the
 * expansion with a plain one, carry a cube through the whole calculation and try bad input.
 */
#include "faces_cartesian.h"

#include "calc.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace faces_cartesian_test_file {
using namespace morph_test;

namespace {

const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const double half_turn_z[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
const double cycle[3][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};      // x -> y -> z -> x
// The inverse of cycle, x -> z -> y -> x; with the identity the three make a closed group.
const double cycle_back[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};

class CartesianFacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model(1);
        bc.cartesian_mode = 1;
    }
};

TEST_F(CartesianFacesTest, SignPassesAndMatrices) {
    set_symmetry_matrix(1, identity);
    add_cartesian_form(1, 2, 2, 1.5);
    seg2q();
    ASSERT_EQ(bc.nface, 2);
    // (1 2 2) has length 3, so the normal is (1/3 2/3 2/3) and face 2 is its opposite; the
    // distance 1.5 is not scaled.
    EXPECT_NEAR(bc.face_q[1][1], 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(bc.face_nz[2], -2.0 / 3.0, 1e-12);
    EXPECT_DOUBLE_EQ(bc.face_dist[2], 1.5);
    EXPECT_EQ(bc.face_form[2], 1);

    reset_model(1);
    bc.cartesian_mode = 1;
    bc.sym_sign_mode[1] = 1;
    set_symmetry_matrix(1, identity);
    set_symmetry_matrix(2, half_turn_z);
    add_cartesian_form(1, 0, 1, 1.0);
    add_cartesian_form(0, 0, -1, 1.0);  // on the axis: one face
    seg2q();
    // Sign mode 1 adds no opposites: (1 0 1) and its half turn (-1 0 1) make two faces, and (0 0
    // -1), which the turn leaves in place, makes one.
    EXPECT_EQ(bc.nface, 3);
    EXPECT_EQ(bc.xtl_face_last[1], 3);

    reset_model(1);
    bc.cartesian_mode = 1;
    bc.sym_sign_mode[1] = 2;
    set_symmetry_matrix(1, identity);
    add_cartesian_form(1, 0, 0, 1.0);
    seg2q();
    EXPECT_EQ(bc.nface, 0);
}

TEST_F(CartesianFacesTest, RepeatedForms) {
    set_symmetry_matrix(1, identity);
    add_cartesian_form(0, 0, 1, 1.0);
    add_cartesian_form(0, 0, 2, 1.0);  // not a unit vector: not recognised, its faces repeat
    // Matches the opposite face of form 1, so it is deleted although its distance differs; (1 0 0)
    // then moves from place 4 to 3.
    add_cartesian_form(0, 0, -1, 2.0);
    add_cartesian_form(1, 0, 0, 1.0);
    ScriptedSeam seam;
    seam.expect("Form already defined - delete this one", "Message", wxOK);
    seg2q();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.nform, 3);
    EXPECT_DOUBLE_EQ(bc.form_q[3][1], 1.0);
    EXPECT_EQ(bc.nface, 4);

    // Many repeats: one notice with the count.
    reset_model(1);
    bc.cartesian_mode = 1;
    set_symmetry_matrix(1, identity);
    add_cartesian_form(0, 0, 1, 1.0);
    for (int i = 0; i < 150; ++i) add_cartesian_form(0, 0, 1, 1.0 + i);
    ScriptedSeam many;
    many.expect("Form already defined - delete this one (150 forms repeated: all deleted)", "Message", wxOK);
    seg2q();
    EXPECT_TRUE(many.done());
    EXPECT_EQ(bc.nform, 1);
}

// The expansion's repeat test finds the faces it made by the x part of their normals: images a
// little apart (within the tolerance 0.0002 or just beyond) on either side of places where that
// test's slices meet, the first and last slices among them, give the faces the plain test over every
// face gives.
TEST_F(CartesianFacesTest, RepeatTestOfTheExpansionIsThePlainOne) {
    std::vector<std::array<double, 3>> forms;
    // The slices are 1/128 wide in x: k = 128 puts the boundary at x = 0, k = 1 and 255 put it
    // next to the ends.
    for (int k : {1, 2, 64, 127, 128, 129, 192, 254, 255}) {
        const double x = -1.0 + k / 128.0, across = std::sqrt(1.0 - x * x);
        for (double off : {-2.6e-4, -1.5e-4, -0.5e-4, 0.0, 0.5e-4, 1.5e-4, 2.6e-4})
            forms.push_back({x + off, 0.6 * across, 0.8 * across});
    }
    auto build = [&] {
        reset_model(1);
        bc.cartesian_mode = 1;
        set_symmetry_matrix(1, identity);
        set_symmetry_matrix(2, half_turn_z);
        for (const auto& q : forms) add_cartesian_form(q[0], q[1], q[2], 1.0);
    };
    build();
    seg2q();
    ASSERT_EQ(wxgen.calc_abort, 0);
    std::vector<std::array<double, 4>> expanded;
    for (int f = 1; f <= bc.nface; ++f) expanded.push_back({bc.face_nx[f], bc.face_ny[f], bc.face_nz[f], double(bc.face_form[f])});

    build();
    // Set by hand, because append_unit_images() is called directly here and seg2q() does not run.
    bc.xtl_face_first[1] = 1;
    for (int n = 1; n <= bc.nform; ++n) {
        const double q[3] = {bc.form_q[n][1], bc.form_q[n][2], bc.form_q[n][3]};
        // Plus before minus within each form, the order seg2q() uses; the comparison below is
        // exact and depends on order.
        for (double sign : {1.0, -1.0}) ASSERT_TRUE(append_unit_images(1, q, sign, 1, 0.0002, 1.0, n));
    }
    std::vector<std::array<double, 4>> plain;
    for (int f = 1; f <= bc.nface; ++f) plain.push_back({bc.face_nx[f], bc.face_ny[f], bc.face_nz[f], double(bc.face_form[f])});
    EXPECT_EQ(expanded, plain);
    // Nine places with four images each give 36 faces if every offset merges, and 63 forms give
    // 252 if none does. A count strictly between shows that the tolerance both merged and
    // separated images, so the comparison tests both outcomes.
    EXPECT_GT(plain.size(), 4 * 9u);
    EXPECT_LT(plain.size(), 4 * forms.size());
}

TEST_F(CartesianFacesTest, CubeFromThreeCyclicMatrices) {
    set_symmetry_matrix(1, identity);
    set_symmetry_matrix(2, cycle);
    set_symmetry_matrix(3, cycle_back);
    add_cartesian_form(1, 0, 0, 1.0);
    clcmn();
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.nface, 6);
    EXPECT_EQ(bc.ncorner, 8);
    EXPECT_EQ(bc.nedge, 12);
    // Elements 0, 4 and 8 are the diagonal: the axes of a Cartesian crystal are the unit vectors.
    for (int e = 0; e < 9; ++e) EXPECT_DOUBLE_EQ(bc.xtl_axes[e][1], e % 4 == 0 ? 1.0 : 0.0);
    EXPECT_DOUBLE_EQ(bc.cell_gamma[1], 90.0);
    expect_sound_polyhedron(1);
    expect_corners_match_independent(1);
}

TEST_F(CartesianFacesTest, ZeroVectorAbortsAndMatrixCountIsBounded) {
    set_symmetry_matrix(1, identity);
    add_cartesian_form(0, 0, 0, 1.0);
    {
        ScriptedSeam seam;
        seam.expect("Form 1 has the indices 0 0 0, which give no face - aborting calculation", "Message", wxOK);
        seg2q();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.calc_abort, 1);
    }
    EXPECT_EQ(usable_symmetry_matrices(1), 1);
    bc.symmat_count[1] = 5000;
    // A count beyond the limit is cut to 62, whatever the model holds.
    EXPECT_EQ(usable_symmetry_matrices(1), 62);
    EXPECT_EQ(usable_symmetry_matrices(6), 0);  // only crystals 1..5 hold matrices
}

}  // namespace

}  // namespace faces_cartesian_test_file
