#include "symmetry_elements.h"

#include "faces.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <map>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace symmetry_elements_test_file {
using namespace morph_test;

namespace {

class SymmetryElementsTest : public ::testing::Test {
protected:
    void SetUp() override { reset_model(); }

    void compute(int pg, double gamma = 90) {
        reset_model(pg);
        set_cell(1, 1, 1.3, 90, 90, gamma);
        ASSERT_TRUE(set_cell_axes(1));
        multsym();
    }

    std::map<int, int> kinds() const {
        std::map<int, int> count;
        for (int e = 1; e <= bc.nsym_vectors; ++e) ++count[bc.symel_kind[e]];
        return count;
    }

    // The three vectors of every element are unit vectors, the third normal to the first two.
    void expect_frames() const {
        for (int e = 1; e <= bc.nsym_vectors; ++e) {
            double len[4] = {0, 0, 0, 0}, d3 = 0, e3 = 0;
            for (int b = 1; b <= 3; ++b)
                for (int c = 1; c <= 3; ++c) len[b] += bc.symel_vectors[b][e][c] * bc.symel_vectors[b][e][c];
            for (int c = 1; c <= 3; ++c) {
                d3 += bc.symel_vectors[1][e][c] * bc.symel_vectors[3][e][c];
                e3 += bc.symel_vectors[2][e][c] * bc.symel_vectors[3][e][c];
            }
            for (int b = 1; b <= 3; ++b) EXPECT_NEAR(len[b], 1.0, 1e-9) << "element " << e << " block " << b;
            EXPECT_NEAR(d3, 0.0, 1e-9);
            EXPECT_NEAR(e3, 0.0, 1e-9);
        }
    }
};

TEST_F(SymmetryElementsTest, CubicHoloedryHasTwentyTwoElements) {
    compute(32);
    EXPECT_EQ(bc.nsym_vectors, 22);
    EXPECT_EQ(kinds(), (std::map<int, int>{{4, 3}, {3, 4}, {2, 6}, {-2, 9}}));
    EXPECT_EQ(bc.sym_sign_mode[1], 0);
    expect_frames();
}

TEST_F(SymmetryElementsTest, MonoclinicAndTriclinic) {
    compute(5);
    ASSERT_EQ(bc.nsym_vectors, 2);
    EXPECT_EQ(bc.symel_kind[1], 2);
    EXPECT_EQ(bc.symel_kind[2], -2);
    for (int e = 1; e <= 2; ++e) EXPECT_NEAR(std::fabs(bc.symel_vectors[1][e][2]), 1.0, 1e-6);  // along b
    EXPECT_EQ(bc.sym_sign_mode[1], 0);
    compute(1);
    EXPECT_EQ(bc.nsym_vectors, 0);
    EXPECT_EQ(bc.sym_sign_mode[1], 1);
    compute(2);
    EXPECT_EQ(bc.nsym_vectors, 0);
    EXPECT_EQ(bc.sym_sign_mode[1], 0);
}

TEST_F(SymmetryElementsTest, HexagonalHoloedry) {
    compute(27, 120);
    EXPECT_EQ(kinds(), (std::map<int, int>{{6, 1}, {-2, 7}, {2, 6}}));
    // Twofold axes and mirror normals lie in the basal plane, 30 degrees apart.
    for (int e = 1; e <= bc.nsym_vectors; ++e) {
        if (bc.symel_kind[e] != 2) continue;
        EXPECT_NEAR(bc.symel_vectors[1][e][3], 0.0, 1e-6);
        // A direction in the x-y plane gets the reference vector z.
        EXPECT_NEAR(bc.symel_vectors[2][e][3], 1.0, 1e-12);
    }
    expect_frames();
}

TEST_F(SymmetryElementsTest, AxisAlongZGetsReferenceY) {
    compute(14);
    ASSERT_EQ(bc.nsym_vectors, 1);
    EXPECT_NEAR(bc.symel_vectors[1][1][3], 1.0, 1e-12);
    EXPECT_NEAR(bc.symel_vectors[2][1][2], 1.0, 1e-12);
}

TEST_F(SymmetryElementsTest, CartesianElementsFromSeedsAndMatrices) {
    reset_model(1);
    bc.cartesian_mode = 1;
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double turn[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};  // fourfold about z
    set_symmetry_matrix(1, identity);
    set_symmetry_matrix(2, turn);
    bc.nsym_elements = 2;
    bc.symaxis_dir[1][3] = 2.0, bc.sym_element_kind[1] = 4;
    bc.symaxis_dir[2][1] = 1.0, bc.symaxis_dir[2][2] = 1.0, bc.sym_element_kind[2] = -2;
    qmultsym();
    ASSERT_EQ(bc.nsym_vectors, 3);  // the axis once, the diagonal mirror and its turned copy
    EXPECT_DOUBLE_EQ(bc.symel_vectors[1][1][3], 1.0);
    expect_frames();
}

TEST_F(SymmetryElementsTest, CartesianListStopsBeforeTheCapacity) {
    reset_model(1);
    bc.cartesian_mode = 1;
    // 62 turns about z by different angles, each turning a seed in the x-y plane to a new mirror normal.
    for (int m = 1; m <= 62; ++m) {
        const double a = m * 0.05;
        const double turn[3][3] = {{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}};
        set_symmetry_matrix(m, turn);
    }
    bc.nsym_elements = 2;
    bc.symaxis_dir[1][1] = 1.0, bc.sym_element_kind[1] = -2;
    bc.symaxis_dir[2][2] = 1.0, bc.sym_element_kind[2] = 2;
    ScriptedSeam seam;
    seam.expect("Too many symmetry elements", "Message", wxOK);
    qmultsym();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.nsym_vectors, 119);
    EXPECT_EQ(wxgen.calc_abort, 0);
}

}  // namespace

}  // namespace symmetry_elements_test_file
