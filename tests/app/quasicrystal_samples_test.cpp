// The shipped Cartesian symmetry files and quasicrystal samples: each symmetry file reads and
// holds a closed group of rotations (with both signs the full point group), and each sample
// crystal calculates to its solid.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../datafiles/kdx_fixture.h"
#include "calc.h"
#include "cartesian_symmetry.h"

namespace {

using Matrix = std::array<double, 9>;  // row by row: q' = M q

std::string sample(const char* name) { return std::string(KALDEX_SOURCE_DIR) + "/examples/" + name; }

Matrix matrix(int i, int k) {
    Matrix m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[3 * r + c] = bc.symmat[r + 3 * c][i][k];
    return m;
}

Matrix product(const Matrix& a, const Matrix& b) {
    Matrix p{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int j = 0; j < 3; ++j) p[3 * r + c] += a[3 * r + j] * b[3 * j + c];
    return p;
}

Matrix negated(Matrix m) {
    for (double& v : m) v = -v;
    return m;
}

bool same(const Matrix& a, const Matrix& b) {
    for (int e = 0; e < 9; ++e)
        if (std::fabs(a[e] - b[e]) > 1e-8) return false;
    return true;
}

int find(const std::vector<Matrix>& set, const Matrix& m) {
    for (std::size_t i = 0; i < set.size(); ++i)
        if (same(set[i], m)) return static_cast<int>(i);
    return -1;
}

double determinant(const Matrix& m) {
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

struct SymCase {
    const char* file;
    const char* symbol;
    int matrices;  // rotations in the file
    int elements;  // symmetry elements their seeds give
};

class QuasicrystalSamples : public ::testing::TestWithParam<SymCase> {
protected:
    void SetUp() override {
        kdx_test::start_state().put();
        bc.cartesian_mode = 1;
        bc.ncrystal = bc.cur_crystal = 1;
        bc.xtl_system[1] = system_cartesian;
    }
};

TEST_P(QuasicrystalSamples, SymmetryFileHoldsAClosedGroup) {
    const SymCase& c = GetParam();
    ASSERT_EQ(readcart(sample(c.file).c_str()), 1);
    EXPECT_STREQ(bc.point_group_symbol[1], c.symbol);
    EXPECT_EQ(bc.sym_sign_mode[1], 0) << "both signs: the inversion completes the point group";
    ASSERT_EQ(bc.symmat_count[1], c.matrices);

    // The rotations, then with the sign passes the whole group of twice as many operations.
    std::vector<Matrix> group;
    for (int i = 1; i <= c.matrices; ++i) group.push_back(matrix(i, 1));
    for (int i = 0; i < c.matrices; ++i) {
        SCOPED_TRACE("matrix " + std::to_string(i + 1));
        const Matrix& m = group[i];
        EXPECT_NEAR(determinant(m), 1.0, 1e-9);
        const Matrix transposed = {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]};
        EXPECT_TRUE(same(product(m, transposed), {1, 0, 0, 0, 1, 0, 0, 0, 1})) << "orthogonal";
        EXPECT_EQ(find(group, m), i) << "no repeats";
    }
    for (int i = 0; i < c.matrices; ++i) group.push_back(negated(group[i]));
    EXPECT_GE(find(group, {1, 0, 0, 0, 1, 0, 0, 0, 1}), 0);
    for (const Matrix& a : group)
        for (const Matrix& b : group) ASSERT_GE(find(group, product(a, b)), 0) << "the products stay in the set";
    for (const Matrix& m : group) EXPECT_NEAR(std::fabs(determinant(m)), 1.0, 1e-9);

    bc.form_q[1][1] = 0.3, bc.form_q[1][2] = 0.2, bc.form_q[1][3] = 0.9;  // a general form
    bc.form_dist[1] = 1.0;
    bc.nform = 1, bc.xtl_form_first[1] = bc.xtl_form_last[1] = 1;
    calcall();
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.nface, 2 * c.matrices) << "a general form has one face per operation";
    EXPECT_EQ(bc.nsym_vectors, c.elements) << "the SYMOP seeds spread over the whole group";
}

INSTANTIATE_TEST_SUITE_P(Shipped, QuasicrystalSamples,
                         ::testing::Values(SymCase{"icosahedral.sym", "Ih", 60, 6 + 10 + 15 + 15},
                                           SymCase{"decagonal.sym", "D10h", 20, 1 + 5 + 5 + 1 + 5 + 5}));

struct CrystalCase {
    const char* file;
    const char* symmetry_file;
    int faces, corners, edges;
    double circumradius;  // every corner this far from the centre
};

class QuasicrystalCrystals : public ::testing::TestWithParam<CrystalCase> {};

TEST_P(QuasicrystalCrystals, CalculateToTheirSolids) {
    const CrystalCase& c = GetParam();
    kdx_test::start_state().put();
    {
        kaldex::test::ScriptedSeam seam;
        seam.allow_any(wxOK);  // the switch to the Cartesian mode
        int error = 0;
        finoutr(0, sample(c.file).c_str(), error);
        ASSERT_EQ(error, 0);
    }
    ASSERT_EQ(bc.cartesian_mode, 1);
    EXPECT_STREQ(bc.symmetry_file[1], c.symmetry_file);

    // The matrices in the crystal file are those of the shipped symmetry file.
    std::vector<Matrix> in_crystal;
    for (int i = 1; i <= bc.symmat_count[1]; ++i) in_crystal.push_back(matrix(i, 1));
    ASSERT_EQ(readcart(sample(c.symmetry_file).c_str()), 1);
    ASSERT_EQ(static_cast<int>(in_crystal.size()), bc.symmat_count[1]);
    for (int i = 1; i <= bc.symmat_count[1]; ++i) EXPECT_TRUE(same(in_crystal[i - 1], matrix(i, 1))) << i;

    calcall();
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.nface, c.faces);
    EXPECT_EQ(bc.ncorner, c.corners);
    EXPECT_EQ(bc.nedge, c.edges);
    for (int k = 1; k <= bc.ncorner; ++k)
        EXPECT_NEAR(std::sqrt(bc.corner_x[k] * bc.corner_x[k] + bc.corner_y[k] * bc.corner_y[k] +
                              bc.corner_z[k] * bc.corner_z[k]),
                    c.circumradius, 1e-6)
            << "corner " << k;
}

// The regular dodecahedron and icosahedron have the same ratio of circumradius to inradius.
const double platonic_ratio = std::sqrt(3.0) * std::tan(M_PI / 5.0);

INSTANTIATE_TEST_SUITE_P(
    Shipped, QuasicrystalCrystals,
    ::testing::Values(CrystalCase{"icosahedral_dodecahedron.kdx", "icosahedral.sym", 12, 20, 30, platonic_ratio},
                      CrystalCase{"icosahedral_icosahedron.kdx", "icosahedral.sym", 20, 12, 30, platonic_ratio},
                      // Prism faces at 1 from the tenfold axis, the pinacoid at 1.5.
                      CrystalCase{"decagonal_prism.kdx", "decagonal.sym", 12, 20, 30,
                                  std::hypot(1.0 / std::cos(M_PI / 10.0), 1.5)}));

}  // namespace
