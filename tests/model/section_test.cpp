// The section of the crystal by the plane x = section_height: corners and edges from real and
// hand-made crystals, the capacity warnings, the overlap rules between crystals, the inside test
// of interpenetration twins, and appending the section to the crystal.
#include "section.h"

#include "calc.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace section_test_file {
using namespace morph_test;

namespace {

void start_model() {
    reset_model(32);
    bc.ovl_tol = 0.001;
    bc.ovl_eps = 5e-9;
    bc.log_paint_errors = 0;
}

// A calculated crystal of one form of point group m3m, seen along x.
void calculated(int h, int k, int l, double dist) {
    start_model();
    add_form(h, k, l, dist);
    calcall();
    ASSERT_EQ(wxgen.calc_abort, 0);
}

std::set<int> corner_faces(int c) {
    std::set<int> faces;
    for (int k = 1; k <= section_corner_nface(c, section_current); ++k)
        faces.insert(section_corner_face(c, section_current, k));
    return faces;
}

// A hand-made crystal edge parallel to x through (y, z) on faces f1 and f2.
void edge_along_x(double y, double z, int f1, int f2) {
    const int c = bc.ncorner;
    bc.corner_x[c + 1] = -1.0, bc.corner_y[c + 1] = y, bc.corner_z[c + 1] = z;
    bc.corner_x[c + 2] = 1.0, bc.corner_y[c + 2] = y, bc.corner_z[c + 2] = z;
    bc.ncorner = c + 2;
    const int e = ++bc.nedge;
    bc.edge_c1[e] = c + 1, bc.edge_c2[e] = c + 2;
    bc.edge_f1[e] = f1, bc.edge_f2[e] = f2;
}

// A square prism along x of crystal k, centre (cy, cz), half width w; faces +y, -y, +z, -z
// numbered from f0.
void prism(int k, double cy, double cz, int f0, double w = 1.0) {
    for (int f = f0; f < f0 + 4; ++f) bc.face_xtl[f] = k;
    edge_along_x(cy + w, cz + w, f0, f0 + 2);
    edge_along_x(cy - w, cz + w, f0 + 1, f0 + 2);
    edge_along_x(cy - w, cz - w, f0 + 1, f0 + 3);
    edge_along_x(cy + w, cz - w, f0, f0 + 3);
    bc.ncrystal = k;
}

TEST(Clcsec, CubeCutThroughTheCentreIsASquareOfOneFaceEdges) {
    calculated(1, 0, 0, 1.0);
    bc.section_height = 0.0;
    clcsec();
    ASSERT_EQ(bc.nsection_corners, 4);
    ASSERT_EQ(bc.nsection_edges, 4);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_NEAR(std::fabs(section_corner_y(c, section_current)), 1.0, 1e-9);
        EXPECT_NEAR(std::fabs(section_corner_z(c, section_current)), 1.0, 1e-9);
        EXPECT_EQ(corner_faces(c).size(), 2u);
    }
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(bc.section_edge_kind[e], 1);
}

TEST(Clcsec, PlaneOutsideTheCrystalGivesNoCorners) {
    calculated(1, 0, 0, 1.0);
    for (double h : {1.5, -1.5}) {
        bc.section_height = h;
        clcsec();
        EXPECT_EQ(bc.nsection_corners, 0);
        EXPECT_EQ(bc.nsection_edges, 0);
    }
}

TEST(Clcsec, PlaneThroughACornerGivesOneCornerWithAllItsFaces) {
    calculated(1, 1, 1, 1.0);  // octahedron: a corner on +x at sqrt(3) with four faces
    bc.section_height = std::sqrt(3.0);
    clcsec();
    ASSERT_EQ(bc.nsection_corners, 1);
    EXPECT_EQ(corner_faces(1).size(), 4u);
    EXPECT_EQ(bc.nsection_edges, 0);
}

TEST(Clcsec, PlaneThroughAFaceOfTheCubeUsesNoEdgeLyingInIt) {
    calculated(1, 0, 0, 1.0);
    bc.section_height = 1.0;  // the +x face: its four edges lie in the plane
    clcsec();
    EXPECT_EQ(bc.nsection_corners, 4);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(corner_faces(c).size(), 2u) << "the faces of the edge across only";
    EXPECT_EQ(bc.nsection_edges, 4);
}

TEST(Clcsec, NinetyNinthCornerWarnsAndLeavesNoSection) {
    start_model();
    for (int i = 0; i < 99; ++i) edge_along_x(i * 0.01, 0.0, 1, 2 + i);
    ScriptedSeam seam;
    seam.expect("Limit reached for corners in section: 98", "Warning");
    clcsec();
    EXPECT_EQ(bc.nsection_corners, 0);
    EXPECT_EQ(wxgen.calc_abort, 1);
}

TEST(Clcsec, TwoHundredAndFirstEdgeWarnsAndKeepsTwoHundred) {
    start_model();
    for (int i = 0; i < 21; ++i) edge_along_x(std::cos(i * 0.3), std::sin(i * 0.3), 1, 2 + i);
    ScriptedSeam seam;
    seam.expect("Limit reached for edges in section: 200", "Warning");
    clcsec();
    EXPECT_EQ(bc.nsection_corners, 21);
    EXPECT_EQ(bc.nsection_edges, 200);
    EXPECT_EQ(wxgen.calc_abort, 1);
}

TEST(Clcsec, CornersSharingThreeFacesAreReportedAndStillJoined) {
    start_model();
    edge_along_x(0.0, 0.0, 1, 2);
    edge_along_x(0.0, 0.0, 3, 4);
    edge_along_x(1.0, 0.0, 1, 2);
    edge_along_x(1.0, 0.0, 3, 5);
    ScriptedSeam seam;
    seam.expect("MCOMM GT TWO", "Message");
    clcsec();
    ASSERT_EQ(bc.nsection_edges, 1);
    EXPECT_EQ(bc.section_edge_kind[1], 2);
    EXPECT_EQ(section_edge_face(1, 1), 1);
    EXPECT_EQ(section_edge_face(1, 2), 2);
}

// Section corners on the y axis at the given y, all with face 7; one existing edge E.
struct OverlapCase {
    const char* name;
    double e1, e2;   // E's ends along the candidate from A (y 0) to B (y 1)
    int e_face;      // E's common face
    bool dropped;    // the candidate is not added
    bool e_kept;
};

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlap, ClassifiesTheExistingEdge) {
    const OverlapCase& c = GetParam();
    start_model();
    const double ys[4] = {0.0, 1.0, c.e1, c.e2};
    for (int i = 1; i <= 4; ++i) {
        section_corner_y(i, section_current) = ys[i - 1];
        section_corner_z(i, section_current) = 0.0;
    }
    bc.nsection_corners = 4;
    bc.nsection_edges = 1;
    bc.section_edge_c1[1] = 3, bc.section_edge_c2[1] = 4;
    bc.section_edge_kind[1] = 1;
    section_edge_face(1, 1) = c.e_face;
    const int common[2] = {7, 0};
    int drop = -1;
    overlap(drop, 1, 1, 2, common, model_scale());
    EXPECT_EQ(drop != 0, c.dropped);
    EXPECT_EQ(bc.nsection_edges, c.e_kept ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Overlap,
    ::testing::Values(OverlapCase{"identical", 0.0, 1.0, 7, true, true},
                      OverlapCase{"reversed", 1.0, 0.0, 7, true, true},
                      OverlapCase{"within", 0.2, 0.7, 7, true, true},
                      OverlapCase{"partial", 0.5, 1.5, 7, true, false},
                      OverlapCase{"partial_before", -0.5, 0.5, 7, true, false},
                      OverlapCase{"covers", -0.5, 1.5, 7, false, false},
                      OverlapCase{"covers_from_a", 0.0, 1.5, 7, false, false},
                      OverlapCase{"touches_at_b", 1.0, 1.5, 7, false, true},
                      OverlapCase{"outside", 1.5, 2.5, 7, false, true},
                      OverlapCase{"other_face", 0.0, 1.0, 8, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Overlap, ContainedBoundaryOfTwoCrystalsKeepsTheShorter) {
    start_model();
    // A wider prism beside the first, both bounded by the plane y = 1 as face 1.
    prism(1, 0.0, 0.0, 1);
    prism(2, 2.5, 0.0, 5, 1.5);
    for (int e = 5; e <= 8; ++e)
        if (bc.edge_f1[e] == 6) bc.edge_f1[e] = 1;
    clcsec();
    EXPECT_EQ(bc.nsection_corners, 8);
    // Along y = 1 the outline is drawn once: crystal 1's side and the two ends of crystal 2's
    // side beyond it, never crystal 2's whole side over crystal 1's.
    double total = 0.0, longest = 0.0;
    for (int e = 1; e <= bc.nsection_edges; ++e) {
        if (section_edge_face(e, 1) != 1) continue;
        const double length = std::fabs(section_corner_z(bc.section_edge_c1[e], section_current) -
                                         section_corner_z(bc.section_edge_c2[e], section_current));
        total += length;
        longest = std::max(longest, length);
    }
    EXPECT_NEAR(total, 3.0, 1e-12);
    EXPECT_NEAR(longest, 2.0, 1e-12);
}

class Twins : public ::testing::Test {
protected:
    void SetUp() override {
        start_model();
        prism(1, 0.0, 0.0, 1);
        prism(2, 1.0, 0.5, 5);
        clcsec();
        ASSERT_EQ(bc.nsection_corners, 8);
        ASSERT_EQ(bc.nsection_edges, 8);
    }
    int hidden_corners() const {
        int n = 0;
        for (int c = 1; c <= bc.nsection_corners; ++c) n += section_corner_hidden(c, section_current);
        return n;
    }
    int hidden_edges() const {
        int n = 0;
        for (int e = 1; e <= bc.nsection_edges; ++e) n += section_edge_hidden(e);
        return n;
    }
};

TEST_F(Twins, InterpenetrationHidesInnerParts) {
    bc.twin_kind = 2;
    hide_section_parts();
    EXPECT_EQ(hidden_corners(), 2);
    EXPECT_EQ(hidden_edges(), 4);
    int inside = 0;
    xin(0, inside, 0.5, 0.0, model_scale());
    EXPECT_EQ(inside, 1);
    xin(0, inside, 3.0, 0.0, model_scale());
    EXPECT_EQ(inside, 0);
    xin(0, inside, 1.0, 0.0, model_scale());  // on crystal 1's boundary, inside crystal 2
    EXPECT_EQ(inside, 1);
}

TEST_F(Twins, OtherTwinKindsDrawEverything) {
    for (int kind : {0, 1}) {
        bc.twin_kind = kind;
        hide_section_parts();
        EXPECT_EQ(hidden_corners(), 0);
        EXPECT_EQ(hidden_edges(), 0);
    }
}

TEST(AddSection, OutsideSectionModeIsRefused) {
    calculated(1, 0, 0, 1.0);
    clcsec();
    bc.display_mode = display_mode_standard;
    ScriptedSeam seam;
    seam.expect("Valid section corners and/or edges not found", "Message");
    EXPECT_FALSE(add_section_to_crystal());
    EXPECT_EQ(bc.section_added_corners, 0);
}

TEST(AddSection, AppendsCornersAtTheHeightAndVisibleEdgesOnce) {
    start_model();
    prism(1, 0.0, 0.0, 1);
    prism(2, 1.0, 0.5, 5);
    bc.twin_kind = 2;
    bc.section_height = 0.25;
    clcsec();
    hide_section_parts();
    const int ncorner = bc.ncorner, nedge = bc.nedge;
    bc.display_mode = display_mode_section;
    ScriptedSeam seam;
    seam.expect("Section edges have been added and display mode set to normal - they will be present only until "
                "crystal is recalculated - Replot to see section edges",
                "Message");
    EXPECT_TRUE(add_section_to_crystal());
    EXPECT_EQ(bc.ncorner, ncorner);
    EXPECT_EQ(bc.nedge, nedge);
    EXPECT_EQ(bc.section_added_corners, 8);
    EXPECT_EQ(bc.section_added_edges, 4) << "the edges inside the other individual are left out";
    for (int c = ncorner + 1; c <= ncorner + 8; ++c) EXPECT_EQ(bc.corner_x[c], 0.25);
    for (int e = nedge + 1; e <= nedge + 4; ++e) {
        EXPECT_GT(bc.edge_c1[e], ncorner);
        EXPECT_EQ(bc.edge_f2[e], 0) << "a one-face edge";
    }
    EXPECT_EQ(bc.display_mode, display_mode_standard);
    bc.display_mode = display_mode_section;
    EXPECT_FALSE(add_section_to_crystal()) << "a second Add does nothing and says nothing";
}

TEST(AddSection, NeverAppendsPastTheCornerCapacity) {
    calculated(1, 0, 0, 1.0);
    clcsec();
    bc.display_mode = display_mode_section;
    bc.ncorner = cap_corners - 2;
    ScriptedSeam seam;
    seam.expect("Limit reached for corners: 800", "Warning");
    EXPECT_FALSE(add_section_to_crystal());
    EXPECT_EQ(bc.section_added_corners, 0);
    EXPECT_EQ(bc.display_mode, display_mode_section);
}

}  // namespace

}  // namespace section_test_file
