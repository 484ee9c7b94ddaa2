#include "faces.h"
#include "calc.h"
#include "formlist.h"

#include "morphology_fixture.h"
#include "scripted_seam.h"
#include "symmetry_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace faces_test_file {
using namespace morph_test;

namespace {

struct Setting {
    int code;   // point-group code (alternative orientations 111..126)
    int order;  // number of faces of a general form
    int rhombo;
};

int folded(int code) { return code > 100 ? code - 100 : code; }

const Setting settings[] = {
    {1, 1, 0},   {2, 2, 0},   {3, 2, 0},   {4, 2, 0},   {5, 4, 0},   {6, 4, 0},   {7, 4, 0},   {8, 8, 0},
    {9, 3, 0},   {10, 6, 0},  {11, 6, 0},  {12, 6, 0},  {13, 12, 0}, {14, 4, 0},  {15, 4, 0},  {16, 8, 0},
    {17, 8, 0},  {18, 8, 0},  {19, 8, 0},  {20, 16, 0}, {21, 6, 0},  {22, 6, 0},  {23, 12, 0}, {24, 12, 0},
    {25, 12, 0}, {26, 12, 0}, {27, 24, 0}, {28, 12, 0}, {29, 24, 0}, {30, 24, 0}, {31, 24, 0}, {32, 48, 0},
    {111, 6, 0}, {112, 6, 0}, {113, 12, 0}, {119, 8, 0}, {126, 12, 0},
    {9, 3, 1},   {10, 6, 1},  {11, 6, 1},  {12, 6, 1},  {13, 12, 1},
};

class FacesTest : public ::testing::Test {
protected:
    void SetUp() override { reset_model(); }
};

TEST_F(FacesTest, GeneralFormGivesTheWholeOrbitWithoutRepeats) {
    for (const Setting& s : settings) {
        SCOPED_TRACE("point group " + std::to_string(s.code) + (s.rhombo ? " rhombohedral" : ""));
        reset_model(s.code);
        cell_for(folded(s.code), s.rhombo);
        add_form(1, 2, 3, 1.0);
        seg2();
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(bc.nface, s.order);
        std::set<std::tuple<int, int, int>> seen;
        for (int f = 1; f <= bc.nface; ++f) {
            seen.insert({bc.face_hkl[f][1], bc.face_hkl[f][2], bc.face_hkl[f][3]});
            EXPECT_EQ(bc.face_form[f], 1);
            EXPECT_EQ(bc.face_xtl[f], 1);
            EXPECT_DOUBLE_EQ(bc.face_dist[f], 1.0);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), s.order);
        EXPECT_EQ(bc.xtl_face_first[1], 1);
        EXPECT_EQ(bc.xtl_face_last[1], bc.nface);
        EXPECT_EQ(bc.form_first_face[1], 1);
    }
}

// A crystal of many forms gets each form's orbit exactly as the form alone gets it, in the same
// order and with no face repeated, in every setting; so does a second expansion over the first.
TEST_F(FacesTest, ManyFormsGiveEachOrbitAsAlone) {
    using Hkl = std::tuple<int, int, int>;
    const Hkl forms[] = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 1, 0}, {2, 1, 1}, {3, 2, 1}, {1, 0, 4}, {5, 2, 7}};
    auto faces_from = [](int first, int last) {
        std::vector<Hkl> out;
        for (int f = first; f <= last; ++f) out.emplace_back(bc.face_hkl[f][1], bc.face_hkl[f][2], bc.face_hkl[f][3]);
        return out;
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE("point group " + std::to_string(s.code) + (s.rhombo ? " rhombohedral" : ""));
        std::vector<std::vector<Hkl>> alone;
        for (const Hkl& form : forms) {
            reset_model(s.code);
            cell_for(folded(s.code), s.rhombo);
            add_form(std::get<0>(form), std::get<1>(form), std::get<2>(form), 1.0);
            seg2();
            ASSERT_EQ(wxgen.calc_abort, 0);
            alone.push_back(faces_from(1, bc.nface));
        }
        reset_model(s.code);
        cell_for(folded(s.code), s.rhombo);
        for (const Hkl& form : forms) add_form(std::get<0>(form), std::get<1>(form), std::get<2>(form), 1.0);
        for (int pass = 0; pass < 2; ++pass) {
            bc.nface = 0;
            seg2();
            ASSERT_EQ(wxgen.calc_abort, 0);
            ASSERT_EQ(bc.nform, 8);
            for (int n = 1; n <= 8; ++n) {
                const int last = n < 8 ? bc.form_first_face[n + 1] - 1 : bc.nface;
                EXPECT_EQ(faces_from(bc.form_first_face[n], last), alone[n - 1]) << "form " << n;
            }
            const std::vector<Hkl> all = faces_from(1, bc.nface);
            EXPECT_EQ(std::set<Hkl>(all.begin(), all.end()).size(), all.size());
        }
    }
}

// Indices at the largest accepted magnitude still give every setting its whole orbit: the sums
// of the symmetry codes do not overflow.
TEST_F(FacesTest, IndicesAtTheMillerLimitGiveTheWholeOrbit) {
    const int m = max_miller_index;
    for (const Setting& s : settings) {
        SCOPED_TRACE("point group " + std::to_string(s.code) + (s.rhombo ? " rhombohedral" : ""));
        reset_model(s.code);
        cell_for(folded(s.code), s.rhombo);
        add_form(m, -(m - 2), m - 1, 1.0);
        seg2();
        ASSERT_EQ(wxgen.calc_abort, 0);
        std::set<std::tuple<int, int, int>> seen;
        for (int f = 1; f <= bc.nface; ++f) {
            for (int c = 1; c <= 3; ++c) EXPECT_LE(std::abs(bc.face_hkl[f][c]), 5 * m);
            seen.insert({bc.face_hkl[f][1], bc.face_hkl[f][2], bc.face_hkl[f][3]});
        }
        EXPECT_EQ(bc.nface, s.order);
        EXPECT_EQ(static_cast<int>(seen.size()), s.order);
    }
}

TEST_F(FacesTest, HexoctahedronFacesComeInGeneratorOrder) {
    add_form(1, 2, 3, 1.0);
    seg2();
    ASSERT_EQ(bc.nface, 48);
    const int expected[][4] = {{1, 1, 2, 3},    {2, -1, -2, -3}, {3, 2, 3, 1},   {4, -2, -3, -1},
                               {5, 3, 1, 2},    {6, -3, -1, -2}, {7, 1, -2, 3},  {8, -1, 2, -3},
                               {13, 1, 2, -3},  {25, 2, 1, 3},   {48, 1, -3, 2}};
    for (const auto& e : expected) {
        EXPECT_EQ(bc.face_hkl[e[0]][1], e[1]) << "face " << e[0];
        EXPECT_EQ(bc.face_hkl[e[0]][2], e[2]) << "face " << e[0];
        EXPECT_EQ(bc.face_hkl[e[0]][3], e[3]) << "face " << e[0];
    }
}

TEST_F(FacesTest, SpecialFormsAndLowSymmetry) {
    reset_model(20);
    add_form(0, 0, 1, 1.0);
    seg2();
    ASSERT_EQ(bc.nface, 2);
    EXPECT_EQ(bc.face_hkl[2][3], -1);

    reset_model(1);
    add_form(1, 0, 0, 1.0);
    add_form(0, 1, 0, 1.0);
    seg2();
    EXPECT_EQ(bc.nface, 2);
    EXPECT_EQ(bc.form_first_face[2], 2);

    reset_model(2);
    add_form(1, 0, 0, 1.0);
    add_form(0, 1, 0, 1.0);
    seg2();
    EXPECT_EQ(bc.nface, 4);
}

TEST_F(FacesTest, KeepsRepeatedImagesWhenAsked) {
    reset_model(20);
    bc.no_dup_suppression = 1;
    add_form(0, 0, 1, 1.0);
    seg2();
    EXPECT_EQ(bc.nface, 32);  // 1, doubled by codes 3 and 6 and by each of the three fourfold operations
}

TEST_F(FacesTest, RepeatedFormIsDeletedWithItsWholeRecord) {
    ScriptedSeam seam;
    seam.expect("Form 0 1 0 matches face 0 1 0 of form 1 0 0 - delete new one", "Message", wxOK);
    add_form(1, 0, 0, 1.0);
    add_form(0, 1, 0, 1.5);
    const int third = add_form(1, 1, 1, 1.3);
    bc.form_letter[third][0] = 'o';
    bc.form_color[third] = 0x123456;
    bc.form_pattern[third] = 7;
    bc.growth_data[3][third] = 2.5;
    // A second crystal behind crystal 1 keeps its forms, one place lower.
    bc.ncrystal = 2;
    const int guest = add_form(2, 1, 0, 1.0);
    bc.xtl_form_last[1] = third;
    bc.xtl_form_first[2] = guest;
    bc.xtl_form_last[2] = guest;

    seg2();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.nform, 3);
    EXPECT_EQ(bc.xtl_form_last[1], 2);
    EXPECT_EQ(bc.form_hkl[2][1], 1);
    EXPECT_EQ(bc.form_hkl[2][3], 1);
    EXPECT_DOUBLE_EQ(bc.form_dist[2], 1.3);
    EXPECT_EQ(bc.form_letter[2][0], 'o');
    EXPECT_EQ(bc.form_color[2], 0x123456);
    EXPECT_EQ(bc.form_pattern[2], 7);
    EXPECT_DOUBLE_EQ(bc.growth_data[3][2], 2.5);
    EXPECT_EQ(bc.xtl_form_first[2], 3);
    EXPECT_EQ(bc.xtl_form_last[2], 3);
    EXPECT_EQ(bc.form_hkl[3][1], 2);
    EXPECT_EQ(bc.nface, 6 + 8);
}

// Many repeated forms give one notice with their count; a bad form behind them still gets its own
// message, after the notice.
TEST_F(FacesTest, RepeatedFormsAreReportedOnceWithTheirCount) {
    add_form(1, 0, 0, 1.0);
    for (int i = 0; i < 198; ++i) add_form(i % 2 ? 0 : -1, i % 2 ? 1 : 0, 0, 1.0 + i);
    add_form(1, 1, 1, 1.2);
    {
        ScriptedSeam seam;
        seam.expect("Form -1 0 0 matches face -1 0 0 of form 1 0 0 - delete new one (198 forms repeated: all deleted)",
                    "Message", wxOK);
        seg2();
        EXPECT_TRUE(seam.done());
    }
    EXPECT_EQ(bc.nform, 2);
    EXPECT_EQ(bc.nface, 6 + 8);

    reset_model(32);
    add_form(1, 0, 0, 1.0);
    add_form(0, 0, 1, 1.0);
    add_form(0, 1, 0, 1.0);
    add_form(0, 0, 0, 1.0);
    ScriptedSeam seam;
    seam.expect("Form 0 0 1 matches face 0 0 1 of form 1 0 0 - delete new one (2 forms repeated: all deleted)", "Message",
                wxOK);
    seam.expect("Form 2 has the indices 0 0 0, which give no face - aborting calculation", "Message", wxOK);
    seg2();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 1);
}

TEST_F(FacesTest, BadFormsAbortWithAMessage) {
    {
        ScriptedSeam seam;
        seam.expect("Form 2 has the indices 0 0 0, which give no face - aborting calculation", "Message", wxOK);
        add_form(1, 0, 0, 1.0);
        add_form(0, 0, 0, 1.0);
        seg2();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.calc_abort, 1);
    }
    {
        reset_model();
        ScriptedSeam seam;
        seam.expect("Form 1 1 1 has no valid central distance - aborting calculation", "Message", wxOK);
        add_form(1, 1, 1, std::nan(""));
        seg2();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.calc_abort, 1);
    }
}

// The calculation expands crystal 1's forms once: the corner step takes the faces the repeated-forms
// check made where their forms, group and faces are as the check left them, and expands anew, to
// the same faces seg2 gives, where anything they come from has changed or they were taken before.
TEST_F(FacesTest, TheCheckedFacesAreTakenOnlyAsTheCheckLeftThem) {
    struct Face {
        int h, k, l, form, xtl;
        double dist;
        bool operator==(const Face& o) const {
            return h == o.h && k == o.k && l == o.l && form == o.form && xtl == o.xtl && dist == o.dist;
        }
    };
    auto faces = [] {
        std::vector<Face> out;
        for (int f = 1; f <= bc.nface; ++f)
            out.push_back({bc.face_hkl[f][1], bc.face_hkl[f][2], bc.face_hkl[f][3], bc.face_form[f], bc.face_xtl[f], bc.face_dist[f]});
        return out;
    };
    const struct {
        const char* name;
        void (*change)();
        bool taken;
    } cases[] = {
        {"nothing changed", [] {}, true},
        {"a distance changed", [] { bc.form_dist[2] = 1.4; }, false},
        {"indices changed", [] { bc.form_hkl[2][3] = 0; }, false},
        {"a face of the table changed", [] { bc.face_hkl[3][1] = 7; }, false},
        {"a form added", [] { add_form(2, 1, 0, 1.6); }, false},
        {"the group changed", [] { bc.point_group[1] = 29; }, false},
        {"taken before", [] { seg2_of_checked_forms(); bc.nface = 0; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_model(32);
        add_form(1, 0, 0, 1.0);
        add_form(1, 1, 1, 1.3);
        ASSERT_TRUE(delete_repeated_forms());
        c.change();
        bc.nface = 0;
        EXPECT_EQ(seg2_of_checked_forms(), c.taken);
        ASSERT_EQ(wxgen.calc_abort, 0);
        const std::vector<Face> got = faces();
        const int last = bc.xtl_face_last[1];
        bc.nface = 0;
        seg2();
        EXPECT_TRUE(got == faces());
        EXPECT_EQ(last, bc.xtl_face_last[1]);
        EXPECT_EQ(bc.xtl_face_first[1], 1);
    }
}

TEST_F(FacesTest, CubicCellGivesUnitAxesAndNormalisedIndices) {
    set_cell(2, 2, 2, 90, 90, 90);
    add_form(1, 1, 0, 1.0);
    seg2();
    seg3();
    ASSERT_EQ(wxgen.calc_abort, 0);
    const double axes[9] = {2, 0, 0, 0, 2, 0, 0, 0, 2};
    for (int e = 0; e < 9; ++e) {
        EXPECT_NEAR(bc.xtl_axes[e][1], axes[e], 1e-7);
        EXPECT_NEAR(bc.xtl_recip[e][1], axes[e] / 4.0, 1e-7);
    }
    for (int f = 1; f <= bc.nface; ++f) {
        EXPECT_NEAR(bc.face_nx[f], bc.face_hkl[f][1] / std::sqrt(2.0), 1e-7);
        EXPECT_NEAR(bc.face_nz[f], bc.face_hkl[f][3] / std::sqrt(2.0), 1e-7);
    }
    // m-3m: three sector planes behind the faces, then the faces of one wedge.
    EXPECT_EQ(bc.nsecface, 3);
    EXPECT_EQ(bc.nface, 12 + 3);
    EXPECT_EQ(bc.face_list[1], 13);
    for (int i = bc.nsecface + 1; i <= bc.nface_list; ++i)
        for (int s = 1; s <= 3; ++s) {
            const int f = bc.face_list[i], p = bc.face_list[s];
            EXPECT_LE(bc.face_nx[f] * bc.face_nx[p] + bc.face_ny[f] * bc.face_ny[p] + bc.face_nz[f] * bc.face_nz[p], 5e-7);
        }
}

TEST_F(FacesTest, ReciprocalAxesAreDualToTheCellAxes) {
    reset_model(1);
    set_cell(1.1, 1.7, 0.8, 72, 101, 115);
    add_form(1, 0, 0, 1.0);
    seg2();
    seg3();
    ASSERT_EQ(wxgen.calc_abort, 0);
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 3; ++s) {
            double v = 0;
            for (int c = 0; c < 3; ++c) v += bc.xtl_axes[3 * r + c][1] * bc.xtl_recip[3 * s + c][1];
            EXPECT_NEAR(v, r == s ? 1.0 : 0.0, 1e-12);
        }
    EXPECT_NEAR(bc.xtl_axes[6][1], 0.0, 1e-12);  // c along z
    EXPECT_NEAR(bc.xtl_axes[7][1], 0.0, 1e-12);
    EXPECT_NEAR(bc.xtl_axes[3][1], 0.0, 1e-12);  // b in the y-z plane
    EXPECT_EQ(bc.nsecface, 0);
    EXPECT_EQ(bc.nface_list, 1);
}

// Cells of the shortest and longest edges the cell check takes have a volume, whatever its size.
TEST_F(FacesTest, CellsOfShortAndLongEdgesHaveTheirAxes) {
    for (double edge : {0.0001, 0.001, 10000.0}) {
        SCOPED_TRACE(edge);
        reset_model(1);
        set_cell(edge, 1.3 * std::min(edge, 7000.0), 1.5 * std::min(edge, 6000.0), 72, 101, 115);
        add_form(1, 0, 0, 1.0);
        seg2();
        seg3();
        ASSERT_EQ(wxgen.calc_abort, 0);
        for (int r = 0; r < 3; ++r) {
            double v = 0;
            for (int c = 0; c < 3; ++c) v += bc.xtl_axes[3 * r + c][1] * bc.xtl_recip[3 * r + c][1];
            EXPECT_NEAR(v, 1.0, 1e-12);
        }
    }
}

TEST_F(FacesTest, MonoclinicWedgeListsFacesOnOneSideOfTheMirror) {
    reset_model(5);
    set_cell(1.0, 1.2, 0.9, 90, 100, 90);
    add_form(1, 1, 1, 1.0);
    seg2();
    seg3();
    ASSERT_EQ(bc.nsecface, 1);
    EXPECT_EQ(bc.face_hkl[bc.face_list[1]][2], -1);
    EXPECT_EQ(bc.nface_list, 1 + 2);
    // The wedge is the half-space on the +b side of the mirror (normal . sector normal <= 0).
    for (int i = 2; i <= bc.nface_list; ++i) EXPECT_GE(bc.face_ny[bc.face_list[i]], -5e-7);
}

// Every setting on the cell of its system keeps its sectors; on a cell its operations do not keep
// (an angle of another system, equal lengths missing, rhombohedral axes for another system) the
// corner search takes every face. A cell off by rounding still fits.
TEST_F(FacesTest, SectorsOnlyWhereTheCellFitsThePointGroup) {
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.code);
        reset_model(s.code);
        cell_for(folded(s.code), s.rhombo);
        add_form(1, 2, 3, 1.0);
        seg2();
        seg3();
        EXPECT_TRUE(cell_fits_point_group(1));
        EXPECT_EQ(bc.nsecface, symtab::point_group_sectors[folded(s.code)].count);
    }
    struct Case {
        const char* name;
        int code, rhombo;
        double cell[6];
        bool fits;
    };
    const Case cases[] = {
        {"2/m, alpha 105", 5, 0, {1, 1.2, 1.5, 105, 90, 90}, false},
        {"2/m, gamma 105", 5, 0, {1, 1.2, 1.5, 90, 90, 105}, false},
        {"2/m, beta 105", 5, 0, {1, 1.2, 1.5, 90, 105, 90}, true},
        {"mmm, beta 90.001", 8, 0, {1, 1.2, 1.5, 90, 90.001, 90}, false},
        {"mmm, beta 90 + 1e-12", 8, 0, {1, 1.2, 1.5, 90, 90 + 1e-12, 90}, true},
        {"4/mmm, a and b apart", 20, 0, {1, 1.001, 1.5, 90, 90, 90}, false},
        {"4/mmm, gamma 120", 20, 0, {1, 1, 1.5, 90, 90, 120}, false},
        {"6/mmm, gamma 90", 27, 0, {1, 1, 1.5, 90, 90, 90}, false},
        {"-31m, gamma 120", 113, 0, {1, 1, 1.5, 90, 90, 120}, true},
        {"m-3m, alpha 75", 32, 0, {1, 1, 1, 75, 75, 75}, false},
        {"m-3m on rhombohedral axes", 32, 1, {1, 1, 1, 90, 90, 90}, false},
        {"-1 on rhombohedral axes, alpha 80", 2, 1, {1, 1, 1, 80, 80, 80}, true},
        {"-3m on rhombohedral axes, alpha 75", 13, 1, {1, 1, 1, 75, 75, 75}, true},
        {"-3m on rhombohedral axes, alpha 75 90 90", 13, 1, {1, 1, 1, 75, 90, 90}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_model(c.code);
        set_cell(c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5], c.rhombo);
        add_form(1, 2, 3, 1.0);
        seg2();
        seg3();
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(cell_fits_point_group(1), c.fits);
        if (!c.fits) {
            EXPECT_EQ(bc.nsecface, 0);
            EXPECT_EQ(bc.nface_list, bc.nface);
        }
    }
}

TEST_F(FacesTest, RhombohedralAxesPutTheThreefoldAxisAlongZ) {
    reset_model(12);
    set_cell(1, 1, 1, 70, 70, 70, 1);
    add_form(1, 0, 0, 1.0);
    seg2();
    seg3();
    ASSERT_EQ(wxgen.calc_abort, 0);
    double sum[3] = {0, 0, 0};
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 3; ++c) sum[c] += bc.xtl_axes[3 * a + c][1];
    EXPECT_NEAR(sum[0], 0.0, 1e-6);
    EXPECT_NEAR(sum[1], 0.0, 1e-6);
    EXPECT_GT(sum[2], 0.0);
    // 3m on rhombohedral axes: the two sector planes are (0 -1 1) and (-1 1 0).
    ASSERT_EQ(bc.nsecface, 2);
    EXPECT_EQ(bc.face_hkl[bc.face_list[1]][2], -1);
    EXPECT_EQ(bc.face_hkl[bc.face_list[1]][3], 1);
    EXPECT_EQ(bc.face_hkl[bc.face_list[2]][1], -1);
    EXPECT_EQ(bc.face_hkl[bc.face_list[2]][2], 1);
}

// A cell that is no cell (an edge or an angle out of range, angles that do not close, gamma 200 that
// a cosine would take for 160) is not calculated: the calculation stops saying why.
TEST_F(FacesTest, CellWithoutVolumeAbortsWithoutNaN) {
    const double cells[][6] = {{1, 1, 1, 120, 120, 120}, {0, 1, 1, 90, 90, 90}, {1, 1, 1, 0, 90, 90},
                               {1, 1, 1, 30, 30, 100}, {1, -2, 1, 90, 90, 90}, {5, 6, 7, 80, 85, 200},
                               {5, 6, 7, 90, 180, 90}};
    for (const auto& c : cells) {
        reset_model(2);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        set_cell(c[0], c[1], c[2], c[3], c[4], c[5]);
        add_form(1, 2, 3, 1.0);
        seg2();
        seg3();
        EXPECT_EQ(wxgen.calc_abort, 1);
        ASSERT_EQ(seam.seen().size(), 1u);
        EXPECT_NE(seam.seen()[0].text.find(" cannot be used: "), std::string::npos) << seam.seen()[0].text;
        EXPECT_NE(seam.seen()[0].text.find(" - correct it in Title+Axes - aborting calculation"), std::string::npos);
        for (int f = 1; f <= bc.nface; ++f) EXPECT_FALSE(std::isnan(bc.face_nx[f]));
    }
}

TEST_F(FacesTest, CoincidingFacesOfTwoFormsAreRefused) {
    ScriptedSeam seam;
    seam.expect("Forms 1 0 0 and 2 0 0 have faces in one plane (1 0 0 and 2 0 0) - aborting calculation", "Message", wxOK);
    add_form(1, 0, 0, 1.0);
    add_form(2, 0, 0, 1.0);
    seg2();
    seg3();
    EXPECT_FALSE(check_coinciding_faces(1));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 1);

    // A parallel face further out is no coincidence.
    reset_model();
    add_form(1, 0, 0, 1.0);
    add_form(2, 0, 0, 1.5);
    seg2();
    seg3();
    EXPECT_TRUE(check_coinciding_faces(1));

    // Parallel faces within rounding of the crystal's size are in one plane, at any size; farther
    // apart the outer one is a plane of its own that only touches.
    for (const double times : {1e-3, 1.0, 1e3})
        for (const double apart : {0.0, 2e-10, 2e-6, 5e-5, 2e-4}) {
            reset_model();
            ScriptedSeam quiet;
            quiet.allow_any(wxOK);
            add_form(1, 0, 0, times);
            add_form(2, 0, 0, times * (1.0 + apart));
            seg2();
            seg3();
            EXPECT_EQ(check_coinciding_faces(1), apart > 1e-9) << times << " times, " << apart << " apart";
        }
}

// Among many faces the first coinciding pair (by first face, then second) is the one named, as
// when every pair is compared in turn, also when a value is not a number.
TEST_F(FacesTest, TheFirstCoincidingPairOfManyFacesIsNamed) {
    struct Case {
        std::vector<std::pair<int, int>> planted;  // g gets f's plane, within the tolerance
        int nan_face;
        int f, g;  // the pair named; 0 for none
        double off[3] = {-1e-4, 1e-4, 0.0};  // g's normal from f's
    };
    const Case cases[] = {
        {{{10, 50}, {5, 55}}, 0, 5, 55},
        {{{5, 55}, {5, 20}}, 0, 5, 20},
        {{{31, 30}}, 0, 30, 31},
        {{{8, 9}}, 0, 0, 0},  // one form: no coincidence
        {{}, 0, 0, 0},
        {{{2, 3}, {7, 40}}, 3, 2, 3},  // face 3's x not a number: the other values decide
        {{{12, 47}}, 0, 12, 47, {1.99e-4, 1.99e-4, 1.99e-4}},  // near the tolerance on every axis at once
        {{{12, 47}}, 0, 0, 0, {1.99e-4, 2.01e-4, 1.99e-4}},
    };
    for (const Case& c : cases) {
        reset_model();
        const int n = 60;
        std::srand(7);
        for (int f = 1; f <= n; ++f) {
            double v[3], len = 0;
            for (double& x : v) x = std::rand() / (RAND_MAX + 1.0) - 0.5, len += x * x;
            len = std::sqrt(len);
            bc.face_nx[f] = v[0] / len, bc.face_ny[f] = v[1] / len, bc.face_nz[f] = v[2] / len;
            bc.face_dist[f] = 1.0 + f * 0.01;
            bc.face_form[f] = f;
            bc.form_hkl[f][1] = f;
            bc.face_hkl[f][1] = f, bc.face_hkl[f][2] = 1;
        }
        bc.face_form[9] = 8;
        for (auto [f, g] : c.planted) {
            bc.face_nx[g] = bc.face_nx[f] + c.off[0] + (g == c.nan_face ? 0.5 : 0.0), bc.face_ny[g] = bc.face_ny[f] + c.off[1],
            bc.face_nz[g] = bc.face_nz[f] + c.off[2];
            bc.face_dist[g] = bc.face_dist[f] + 5e-10;
        }
        if (c.nan_face) bc.face_nx[c.nan_face] = std::nan("");
        bc.nface = n;
        bc.xtl_face_first[1] = 1, bc.xtl_face_last[1] = n;
        ScriptedSeam seam;
        if (c.f) {
            const int form_f = bc.face_form[c.f], form_g = bc.face_form[c.g];
            seam.expect("Forms " + std::to_string(form_f) + " 0 0 and " + std::to_string(form_g) +
                            " 0 0 have faces in one plane (" + std::to_string(c.f) + " 1 0 and " + std::to_string(c.g) +
                            " 1 0) - aborting calculation",
                        "Message", wxOK);
        }
        EXPECT_EQ(check_coinciding_faces(1), c.f == 0) << c.f << " " << c.g;
        EXPECT_TRUE(seam.done());
    }
}

}  // namespace

// One form for the striations: the faces seg2 makes with repeats kept, in its order, while the
// model stays as it was; a face table too small aborts as a full one does.
TEST(OneFormExpansion, MatchesTheCrystalsExpansionAndLeavesTheModel) {
    const FaceIndices forms[] = {{1, 2, 3}, {0, 0, 1}, {1, 1, 0}, {2, -1, 1}};
    for (const Setting& s : settings) {
        for (const FaceIndices& form : forms) {
            SCOPED_TRACE("point group " + std::to_string(s.code) + (s.rhombo ? " rhombohedral" : "") + " form " +
                         std::to_string(form.h) + std::to_string(form.k) + std::to_string(form.l));
            reset_model(s.code);
            cell_for(folded(s.code), s.rhombo);
            const auto before = std::make_unique<crystal_model>(bc);
            std::vector<FaceIndices> faces;
            ASSERT_TRUE(expand_one_form(bc, 1, form, cap_faces, faces));
            EXPECT_EQ(std::memcmp(before.get(), static_cast<crystal_model*>(&bc), sizeof(crystal_model)), 0);

            bc.no_dup_suppression = 1;
            add_form(form.h, form.k, form.l, 1.0);
            seg2();
            ASSERT_EQ(wxgen.calc_abort, 0);
            ASSERT_EQ(static_cast<int>(faces.size()), bc.nface);
            for (int f = 1; f <= bc.nface; ++f) {
                EXPECT_EQ(faces[f - 1].h, bc.face_hkl[f][1]) << f;
                EXPECT_EQ(faces[f - 1].k, bc.face_hkl[f][2]) << f;
                EXPECT_EQ(faces[f - 1].l, bc.face_hkl[f][3]) << f;
            }
        }
    }
    reset_model(32);
    std::vector<FaceIndices> faces;
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    EXPECT_FALSE(expand_one_form(bc, 1, {1, 2, 3}, 47, faces));
    EXPECT_EQ(wxgen.calc_abort, 1);
    EXPECT_EQ(seam.seen().size(), 1u) << "the message of a full face table";
    EXPECT_EQ(bc.nface, 0);
}

}  // namespace faces_test_file
