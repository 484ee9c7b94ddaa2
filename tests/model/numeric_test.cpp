/*
 * Checks numeric routines against values worked out by hand: matrix inverses, lattice spacings,
 * axis ends, edge classification, fill lookup and growth defaults. Many of these routines take
 * their input from the global blocks bc and wxgen and leave results there, so a test fills some
 * fields, makes the call and reads other fields back. The fixtures zero bc before and after each
 * test, but reset only a few fields of wxgen. Fills builds on the Numeric fixture and adds a
 * scripted seam that answers the message boxes.
 */
#include "numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "blocks.h"
#include "scripted_seam.h"

namespace {

class Numeric : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&bc, 0, sizeof bc);
        // Only these wxgen fields are reset. Others, such as view_center, persp_distance and
        // rot_angles, carry over from earlier tests in the same process, so a test that depends on
        // them has to set them itself.
        wxgen.deg_to_rad = M_PI / 180.0;
        wxgen.eq_tolerance = 5e-7;
        wxgen.persp_on = 0;
        wxgen.rotating = 0;
        wxgen.mouse_down = false;
        bc.cur_crystal = 1;
        bc.ncrystal = 1;
    }
    void TearDown() override { std::memset(&bc, 0, sizeof bc); }

    // Fills slot 1, the crystal SetUp makes current. Angles are in degrees.
    void set_cell(double a, double b, double c, double al, double be, double ga) {
        bc.cell_a[1] = a, bc.cell_b[1] = b, bc.cell_c[1] = c;
        bc.cell_alpha[1] = al, bc.cell_beta[1] = be, bc.cell_gamma[1] = ga;
    }
};

TEST_F(Numeric, DeterminantAndInverseOfThreeByThree) {
    // This form of minv and determ works on elements 1 to 3 of each index; row and column 0 are
    // padding, hence the r + 1 and c + 1 below.
    double m[4][4] = {};
    const double rows[3][3] = {{2, 1, 0}, {1, 3, 1}, {0, 1, 4}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[r + 1][c + 1] = rows[r][c];
    double d;
    determ(m, d);
    // Expansion along the first row: 2 * 11 - 1 * 4 = 18.
    EXPECT_DOUBLE_EQ(d, 2 * (12 - 1) - 1 * (4 - 0));
    double inv[4][4] = {};
    minv(m, inv, d);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            double p = m[r][1] * inv[1][c] + m[r][2] * inv[2][c] + m[r][3] * inv[3][c];
            EXPECT_NEAR(p, r == c ? 1.0 : 0.0, 1e-12);
        }
    // In place.
    double copy[4][4];
    std::memcpy(copy, m, sizeof m);
    // Source and destination are the same array here, so minv must not read an element it has
    // already overwritten. The result has to equal the one written to a separate array.
    minv(copy, copy, d);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_DOUBLE_EQ(copy[r][c], inv[r][c]);
}

// n x n matrix stored by columns.
std::vector<double> by_columns(const std::vector<std::vector<double>>& rows) {
    const int n = static_cast<int>(rows.size());
    std::vector<double> a(n * n);
    // Row i, column j lands at j * n + i: in a 3 x 3 matrix, row 0, column 2 is element 6.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) a[j * n + i] = rows[i][j];
    return a;
}

TEST_F(Numeric, GeneralInverse) {
    const std::vector<std::vector<double>> rows = {
        {4, -2, 1, 0.5}, {3, 6, -4, 2}, {2, 1, 8, -1}, {0.5, 2, -1, 5}};
    std::vector<double> a = by_columns(rows);
    // Work arrays for the general minv, one entry per row; the 3 x 3 call further down uses only
    // part of them.
    int L[4], M[4];
    double d;
    // Replaces a by its inverse, so the product below has to take the original matrix from rows.
    minv(a.data(), 4, d, L, M);
    ASSERT_NE(d, 0.0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double p = 0;
            // Row i of the original times column j of the inverse; a is still stored by columns,
            // so k runs along adjacent elements.
            for (int k = 0; k < 4; ++k) p += rows[i][k] * a[j * 4 + k];
            EXPECT_NEAR(p, i == j ? 1.0 : 0.0, 1e-12);
        }
    // The determinant agrees with the rule of Sarrus on a 3 x 3 matrix.
    double m[4][4] = {};
    // The zero in the top left corner means elimination cannot simply divide by the first element.
    // The determinant is -2 * 13 + 1 * 4 = -22, so a row or column swap that loses its sign change
    // would show as +22.
    const std::vector<std::vector<double>> r3 = {{0, 2, 1}, {3, -1, 2}, {1, 1, 5}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i + 1][j + 1] = r3[i][j];
    double sarrus;
    determ(m, sarrus);
    std::vector<double> a3 = by_columns(r3);
    minv(a3.data(), 3, d, L, M);
    EXPECT_NEAR(d, sarrus, 1e-12);
}

TEST_F(Numeric, GeneralInverseEdgeCases) {
    int L[3], M[3];
    double d;
    std::vector<double> identity = by_columns({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    minv(identity.data(), 3, d, L, M);
    EXPECT_DOUBLE_EQ(d, 1.0);
    EXPECT_EQ(identity, by_columns({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));

    std::vector<double> zero_row = by_columns({{1, 2, 3}, {0, 0, 0}, {4, 5, 6}});
    minv(zero_row.data(), 3, d, L, M);
    // An exact comparison: callers can test d against 0.0 to learn that there is no inverse.
    EXPECT_EQ(d, 0.0);

    // This matrix is not singular, its true determinant being 1e31, yet minv is expected to report
    // 0. A zero d therefore means that no usable inverse was produced, not strictly that the rows
    // are dependent.
    std::vector<double> huge = by_columns({{1e31, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    minv(huge.data(), 3, d, L, M);
    EXPECT_EQ(d, 0.0);
}

TEST_F(Numeric, CrossProduct) {
    // The first factor is read from rot_angles and the second from vtmp[1]; the product goes to
    // vtmp[2]. With x times y the answer is +z, and swapped factors would give -1 in the last
    // component.
    wxgen.rot_angles[1] = 1, wxgen.rot_angles[2] = 0, wxgen.rot_angles[3] = 0;
    bc.vtmp[1][1] = 0, bc.vtmp[1][2] = 1, bc.vtmp[1][3] = 0;
    cross();
    EXPECT_DOUBLE_EQ(bc.vtmp[2][1], 0.0);
    EXPECT_DOUBLE_EQ(bc.vtmp[2][2], 0.0);
    EXPECT_DOUBLE_EQ(bc.vtmp[2][3], 1.0);
}

TEST_F(Numeric, Dspace) {
    struct Case {
        double a, b, c, al, be, ga;
        int h, k, l;
        double d;
    };
    const double sqrt3 = std::sqrt(3.0);
    // For right-angled cells 1/d² is the sum of (h/a)², (k/b)² and (l/c)². The (0 2 0) case in the
    // 4, 6, 9 cell thus gives 6 / 2 = 3.
    const Case cases[] = {
        {5, 5, 5, 90, 90, 90, 1, 0, 0, 5.0},
        {5, 5, 5, 90, 90, 90, 1, 1, 0, 5.0 / std::sqrt(2.0)},
        {5, 5, 5, 90, 90, 90, 1, 1, 1, 5.0 / sqrt3},
        {4, 6, 9, 90, 90, 90, 0, 2, 0, 3.0},
        // Hexagonal: d(100) = a sqrt(3)/2, d(001) = c.
        {3, 3, 7, 90, 90, 120, 1, 0, 0, 3.0 * sqrt3 / 2.0},
        {3, 3, 7, 90, 90, 120, 0, 0, 1, 7.0},
        // Monoclinic: d(001) = c sin(beta).
        {5, 6, 7, 90, 100, 90, 0, 0, 1, 7.0 * std::sin(100.0 * M_PI / 180.0)},
    };
    for (const Case& c : cases) {
        set_cell(c.a, c.b, c.c, c.al, c.be, c.ga);
        // No spacing is negative, so a dspace that left d unset would fail the comparison.
        double d = -1;
        dspace(c.h, c.k, c.l, d);
        EXPECT_NEAR(d, c.d, 1e-6) << c.h << c.k << c.l;
    }
}

TEST_F(Numeric, AxendGivesBothEndsOfAnAxisOfCrystalOne) {
    bc.draw_scale = 2.0;
    bc.axes_scale = 1.5;
    // Axis n, counted from 0, occupies rows 3n to 3n + 2, and the second index is the crystal.
    // Each end is the axis times draw_scale times axes_scale: 1.0 * 2.0 * 1.5 = 3.0 for y, 1.5 for
    // z. The minus end goes to rot_angles, the plus end to vtmp[1].
    bc.xtl_axes[3][1] = 0.0, bc.xtl_axes[4][1] = 1.0, bc.xtl_axes[5][1] = 0.5;  // axis B
    axend(1);
    EXPECT_DOUBLE_EQ(wxgen.rot_angles[2], -3.0);
    EXPECT_DOUBLE_EQ(wxgen.rot_angles[3], -1.5);
    EXPECT_DOUBLE_EQ(bc.vtmp[1][2], 3.0);
    EXPECT_DOUBLE_EQ(bc.vtmp[1][3], 1.5);
}

// The read-only forms give what axend and tstedg give and leave the blocks as they were.
TEST_F(Numeric, ReadOnlyAxisEndsAndEdgeVisibilityAnswerAsAxendAndTstedg) {
    bc.draw_scale = 2.0;
    bc.axes_scale = 1.5;
    // Runs from -0.75 to 1.25 and passes through 0, so the three axes differ in every component.
    for (int i = 0; i < 9; ++i) bc.xtl_axes[i][1] = 0.25 * (i + 1) - 1.0;
    // Faces: 1 and 2 front on different crystals, 3 back, 4 edge-on, 5 a front composition plane.
    const double nx[] = {0.5, 0.3, -0.5, 0.0, 0.4};
    const int xtl[] = {1, 2, 1, 1, 1};
    for (int f = 1; f <= 5; ++f) bc.face_nx[f] = nx[f - 1], bc.face_xtl[f] = xtl[f - 1];
    // Face pairs of edges 1 to 5; a 0 stands for an edge with a single face.
    const int faces[][2] = {{1, 2}, {1, 3}, {3, 4}, {3, 0}, {5, 1}};
    for (int e = 1; e <= 5; ++e) {
        bc.edge_f1[e] = faces[e - 1][0], bc.edge_f2[e] = faces[e - 1][1];
        bc.edge_c1[e] = e, bc.edge_c2[e] = e + 1;
    }
    bc.ncrystal = 2, bc.twin_kind = 2;
    bc.ncplane = 1, bc.ncpface = 1, bc.cpface[1] = 5;
    wxgen.persp_distance = 10.0;
    wxgen.view_center[1] = 1.0, wxgen.view_center[2] = -1.0;
    const auto before = std::make_unique<ct_bc>(bc);
    const auto unchanged = [&] { return std::memcmp(static_cast<void*>(&bc), before.get(), sizeof bc) == 0; };

    for (int n = 0; n < 3; ++n) {
        double minus[3], plus[3];
        axis_end_points(bc, bc, n, minus, plus);
        ASSERT_TRUE(unchanged()) << n;
        axend(n);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(minus[c], wxgen.rot_angles[c + 1]) << n;
            EXPECT_EQ(plus[c], bc.vtmp[1][c + 1]) << n;
        }
        // axend has written its plus end into bc. Without the restore, the unchanged check of the
        // next round would fail for a change the read-only form did not make.
        std::memcpy(static_cast<void*>(&bc), before.get(), sizeof bc);
    }
    std::vector<int> kinds;
    for (int persp : {0, 1}) {
        wxgen.persp_on = persp;
        // Edges 0 and 6 lie outside those filled above, so their face numbers are zero; both are
        // expected to come out as back.
        for (int e = 0; e <= 6; ++e) {
            int kind = -1, kind_tstedg = -1;
            const bool meet = edge_visibility(bc, bc, e, kind, 0.1, 0.2, 0.3);
            ASSERT_TRUE(unchanged()) << e;
            EXPECT_EQ(tstedg(e, kind_tstedg, 0.1, 0.2, 0.3), meet) << e;
            EXPECT_EQ(kind, kind_tstedg) << persp << " " << e;
            // An edge reported as a twin contact is recorded as -1 whatever its kind, which is the
            // -1 in the expected list.
            kinds.push_back(meet ? -1 : kind);
            std::memcpy(static_cast<void*>(&bc), before.get(), sizeof bc);
        }
    }
    // Without perspective: twin contact, front, edge-on, one back face, hidden composition plane.
    const std::vector<int> expected = {edge_kind_back, -1, edge_kind_front, edge_kind_on,
                                       edge_kind_back, edge_kind_back, edge_kind_back};
    // Each pass adds seven entries, so the first seven belong to the pass without perspective. The
    // perspective pass is only compared with tstedg.
    EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + 7), expected);
}

TEST_F(Numeric, TstedgClassifiesEdgesByTheirFaces) {
    struct Case {
        double n1, n2;
        bool one_face;
        int kind;
    };
    // Kind 0 has a face turned to the viewer, 1 is hidden, and 2 has an edge-on face and none in
    // front. An edge with a single edge-on face counts as hidden, not as 2.
    const Case cases[] = {
        {0.5, -0.5, false, 0}, {-0.5, -0.5, false, 1}, {0.0, -0.5, false, 2},
        {0.0, 0.0, true, 1},    {0.5, 0.0, true, 0},     {0.0, 0.0, false, 2},
    };
    for (const Case& c : cases) {
        bc.face_nx[1] = c.n1;
        bc.face_nx[2] = c.n2;
        bc.edge_c1[1] = 3, bc.edge_c2[1] = 4;
        bc.edge_f1[1] = 1, bc.edge_f2[1] = c.one_face ? 0 : 2;
        int kind = -1;
        tstedg(1, kind, 0, 0, 0);
        EXPECT_EQ(kind, c.kind) << c.n1 << " " << c.n2;
        // The global form also leaves the two corner numbers of the edge in work_20 and work_36.
        EXPECT_EQ(bc.work_20, 3);
        EXPECT_EQ(bc.work_36, 4);
        EXPECT_EQ(bc.work_44, 1);
        // Read by the drawing from a model it may not change: the same answer, no scratch written.
        bc.work_44 = bc.work_48 = -7;
        int drawn_kind = -1;
        tstedg(bc, bc, 1, drawn_kind, 0, 0, 0);
        EXPECT_EQ(drawn_kind, c.kind);
        EXPECT_EQ(bc.work_44, -7);
        EXPECT_EQ(bc.work_48, -7);
    }
}

TEST_F(Numeric, TstedgWithPerspectiveUsesTheDirectionToTheEye) {
    // Normal along +y: seen edge-on without perspective, facing the eye when it stands to the +y side.
    wxgen.persp_on = 1;
    wxgen.persp_distance = 10.0;
    // The direction to the eye from the origin becomes (10, 5, 0): the distance along x, then the
    // view centre less the point. Its product with the normal (0, 1, 0) is 5, so the face is in
    // front; with the centre at -5 it is -5 and the face turns away.
    wxgen.view_center[1] = 5.0;
    wxgen.view_center[2] = 0.0;
    bc.face_ny[1] = 1.0;
    bc.edge_f1[1] = 1;
    int kind = -1;
    tstedg(1, kind, 0, 0, 0);
    EXPECT_EQ(kind, 0);
    EXPECT_DOUBLE_EQ(bc.vtmp[1][1], 10.0);
    EXPECT_DOUBLE_EQ(bc.vtmp[1][2], 5.0);
    wxgen.view_center[1] = -5.0;
    tstedg(1, kind, 0, 0, 0);
    EXPECT_EQ(kind, 1);
}

TEST_F(Numeric, TstedgHidesCompositionPlanesAndMarksTwinContacts) {
    bc.ncrystal = 2;
    bc.face_nx[1] = 0.5;
    bc.face_nx[2] = 0.3;
    bc.edge_f1[1] = 1, bc.edge_f2[1] = 2;
    int kind = -1;
    // Both faces point forward, so only the listing of face 2 as a composition plane face can hide
    // this edge. cplane_edges_always overrides that.
    bc.ncplane = 1, bc.ncpface = 1, bc.cpface[1] = 2;
    tstedg(1, kind, 0, 0, 0);
    EXPECT_EQ(kind, 1);
    bc.cplane_edges_always = 1;
    tstedg(1, kind, 0, 0, 0);
    EXPECT_EQ(kind, 0);

    bc.ncplane = 0, bc.ncpface = 0;
    bc.twin_kind = 2;
    bc.face_xtl[1] = 1, bc.face_xtl[2] = 2;
    tstedg(1, kind, 0, 0, 0);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(bc.work_96, 1);
    // On a single crystal one front face is enough to show an edge. Here the faces belong to
    // different crystals, and turning one away hides the edge and clears the contact flag work_96.
    bc.face_nx[2] = -0.3;
    tstedg(1, kind, 0, 0, 0);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(bc.work_96, 0);
}

class Fills : public Numeric {
protected:
    void SetUp() override {
        // Must come first, because it zeroes the block that the setters below fill.
        Numeric::SetUp();
        bc.nface = 2;
        // Faces (1 0 0) and (1 1 1) belong to forms 1 and 2. Fill 1 names a face, fill 3 a form,
        // and fill 2, (2 2 2), matches neither, since multiples of indices are not reduced.
        set_face(1, 1, 0, 0, 1, 1);
        set_face(2, 1, 1, 1, 1, 2);
        bc.nfill = 3;
        set_fill(1, 0, 1, 0, 0, 0xff);
        set_fill(2, 1, 2, 2, 2, 0xff00);
        set_fill(3, 1, 1, 1, 1, 0xff0000);
    }
    void set_face(int f, int h, int k, int l, int xtl, int form) {
        bc.face_hkl[f][1] = h, bc.face_hkl[f][2] = k, bc.face_hkl[f][3] = l;
        bc.face_q[f][1] = h, bc.face_q[f][2] = k, bc.face_q[f][3] = l;
        bc.face_xtl[f] = xtl;
        bc.face_form[f] = form;
    }
    void set_fill(int i, int kind, int h, int k, int l, int colour) {
        bc.fill_kind[i] = kind;
        bc.fill_hkl[1][i] = h, bc.fill_hkl[2][i] = k, bc.fill_hkl[3][i] = l;
        bc.fill_q[1][i] = h, bc.fill_q[2][i] = k, bc.fill_q[3][i] = l;
        bc.fill_color[i] = colour;
        // Pattern i and number 40 + i differ for each fill, so a test can tell which fill has
        // moved into a slot.
        bc.fill_pattern[i] = i;
        bc.fill_xtl[i] = 1;
        bc.fill_num[i] = 40 + i;
    }
    kaldex::test::ScriptedSeam seam;
};

TEST_F(Fills, FillOfAnExistingFaceOrFormIsKept) {
    EXPECT_TRUE(filchk(1));
    EXPECT_EQ(bc.fill_num[1], 0);  // a face fill resolves to no form
    EXPECT_TRUE(filchk(3));
    // filchk replaces the 43 from the setup with the form number of the matching face.
    EXPECT_EQ(bc.fill_num[3], 2);
    bc.cartesian_mode = 1;
    // In cartesian mode the real indices are compared, and 1e-7 is within the eq_tolerance of
    // 5e-7.
    bc.fill_q[1][3] = 1.0 + 1e-7;
    EXPECT_TRUE(filchk(3));
}

TEST_F(Fills, CompositionPlaneFacesAndOtherCrystalsDoNotCount) {
    bc.ncpface = 1;
    bc.cpface[1] = 2;
    bc.ncrystal = 2;
    seam.expect("A face or form was not found for fill no. 3 - (1 1 1).  Do you want to delete this fill?",
                "Problem", wxNO);
    // Answering no leaves the fill in place, so the same fill can be tried again below.
    EXPECT_FALSE(filchk(3));
    bc.ncpface = 0;
    bc.fill_xtl[3] = 2;
    seam.expect("A face or form was not found for fill no. 3 - (1 1 1).  Do you want to delete this fill?",
                "Problem", wxNO);
    EXPECT_FALSE(filchk(3));
    // Crystal 0 ties the fill to no particular crystal, so the face on crystal 1 matches again.
    bc.fill_xtl[3] = 0;
    EXPECT_TRUE(filchk(3));
    EXPECT_TRUE(seam.done());
}

TEST_F(Fills, MissingFillIsDeletedOnYesAndLaterFillsMoveDown) {
    seam.expect("A face or form was not found for fill no. 2 - (2 2 2).  Do you want to delete this fill?",
                "Problem", wxYES);
    EXPECT_FALSE(filchk(2));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.nfill, 2);
    EXPECT_EQ(bc.fill_kind[2], 1);
    EXPECT_EQ(bc.fill_color[2], 0xff0000);
    EXPECT_EQ(bc.fill_pattern[2], 3);
    // Still 43: the fill that moved down keeps its old number, as it has not been checked itself.
    EXPECT_EQ(bc.fill_num[2], 43);
    EXPECT_EQ(bc.fill_hkl[1][2], 1);
    EXPECT_DOUBLE_EQ(bc.fill_q[1][2], 1.0);  // both index sets stay with their fill
}

TEST_F(Fills, MissingFillIsKeptOnNoAndSilentDuringRotation) {
    bc.cartesian_mode = 1;
    seam.expect(
        "A face or form was not found for fill no. 2 - (2.000 2.000 2.000).  Do you want to delete this fill?",
        "Problem", wxNO);
    EXPECT_FALSE(filchk(2));
    EXPECT_EQ(bc.nfill, 3);
    // While the model turns or the mouse button is down, the answer is still false but no question
    // is asked; the count of one message below confirms it.
    wxgen.rotating = 1;
    EXPECT_FALSE(filchk(2));
    wxgen.rotating = 0;
    wxgen.mouse_down = true;
    EXPECT_FALSE(filchk(2));
    EXPECT_EQ(seam.seen().size(), 1u);
    // Numbers below 1 or above nfill are refused.
    EXPECT_FALSE(filchk(0));
    EXPECT_FALSE(filchk(4));
}

TEST_F(Numeric, GrowthDefaults) {
    bc.ngrowth_terms = 16;
    bc.form_dist[5] = 1.2;
    // A value that is no default, so entries rcodef fails to clear stand out.
    for (int j = 0; j < 32; ++j) bc.growth_data[j][5] = 9.0;
    bc.zone_type = 0;
    rcodef(5);
    // Read in pairs: the first value of the first pair is the form distance, and the second values
    // count 0, 1, 2, 3.
    const double linear[8] = {1.2, 0, 0, 1, 0, 2, 0, 3};
    for (int j = 0; j < 8; ++j) EXPECT_DOUBLE_EQ(bc.growth_data[j][5], linear[j]) << j;
    for (int j = 8; j < 32; ++j) EXPECT_DOUBLE_EQ(bc.growth_data[j][5], 0.0) << j;

    bc.zone_type = 2;
    rcodef(5);
    EXPECT_EQ(bc.growth_nint[5], 1);
    EXPECT_DOUBLE_EQ(bc.growth_data[0][5], 1.2);
    EXPECT_DOUBLE_EQ(bc.growth_data[1][5], 1.0);
    // Also proves that the 1, 2 and 3 left by the previous call are cleared.
    for (int j = 2; j < 32; ++j) EXPECT_DOUBLE_EQ(bc.growth_data[j][5], 0.0) << j;
}

}  // namespace
