/*
 * Runs calcall on small models whose solid is known in advance and checks the corners, edges,
 * faces, messages and abort flag it leaves. The model lives in the globals bc and wxgen, so a test
 * first resets it, then adds forms, calculates and reads the results back from the same globals,
 * in arrays that count from 1. A ScriptedSeam has to be alive during a calculation to answer its
 * prompts. Results are judged by hand-derived counts, by a check that the polyhedron is sound, by
 * an independent plane intersection, or by calculating again and comparing.
 */
#include "calc.h"

#include "morphology_fixture.h"
#include "plane_hull.h"
#include "rotation.h"
#include "scripted_seam.h"
#include "twin_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace calc_test_file {
using namespace morph_test;

namespace {

class CalcTest : public ::testing::Test {
protected:
    // The model is global and outlives a test, so without this reset the forms and flags of one
    // test would reach the next.
    void SetUp() override { reset_model(32); }

    // calcall with every prompt recorded; fails on any prompt but repeated-form notices.
    void calculate() {
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        calcall();
        // Comparing with an empty list, rather than testing its size, makes a failure print the
        // text of the unexpected prompts.
        EXPECT_EQ(other_prompts(seam), std::vector<std::string>{});
        EXPECT_EQ(seam.busy_depth(), 0);
    }
};

TEST_F(CalcTest, NoFormsAbortsAndKeepsTheCounts) {
    // Values no calculation produced: finding them unchanged shows that the abort comes before the
    // old counts are cleared.
    bc.ncorner = 5, bc.nedge = 7, bc.nface = 3;
    ScriptedSeam seam;
    seam.expect("No forms found for main crystal - aborting calculation", "Message", wxOK);
    calcall();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 1);
    EXPECT_EQ(bc.ncorner, 5);
    EXPECT_EQ(bc.nedge, 7);
    EXPECT_EQ(bc.nface, 3);
    EXPECT_EQ(seam.busy_depth(), 0);  // the normal cursor is back
}

TEST_F(CalcTest, CubeAndOctahedron) {
    add_form(1, 0, 0, 1.0);
    calculate();
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.nface, 6);
    EXPECT_EQ(bc.ncorner, 8);
    EXPECT_EQ(bc.nedge, 12);
    EXPECT_EQ(bc.threed_faces_count, 12);
    EXPECT_EQ(bc.calc_state, 1);
    expect_sound_polyhedron(1);

    // The cube's form would otherwise stay in the model and be intersected with the octahedron.
    reset_model(32);
    add_form(1, 1, 1, 1.0);
    calculate();
    EXPECT_EQ(bc.nface, 8);
    ASSERT_EQ(bc.ncorner, 6);
    // Four triangles meet at each tip of an octahedron, so a corner must list all four faces and
    // not just the three that suffice to fix a point.
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(bc.corner_nface[c], 4);
    EXPECT_EQ(bc.nedge, 12);
    expect_sound_polyhedron(1);
}

TEST_F(CalcTest, CuboctahedralCrystalsMatchTheIndependentIntersection) {
    struct Case {
        double d111;
        int corners, edges;
    };
    // With cube faces at 1, an octahedral plane is x + y + z = d111 * sqrt(3). The cube's corners
    // have sum 3 and its edge middles sum 2. At 1.5 the plane lies at 2.598 and cuts off corners
    // only; at 2 / sqrt(3) it lies at exactly 2 and passes through the edge middles, so pairs of
    // corners fall together and 24 become 12. At 0.95 it lies at 1.645, and each of the
    // octahedron's six tips becomes a square of four corners. All cases have 14 faces, so V - E +
    // F = 2 holds: 24 - 36 + 14 and 12 - 24 + 14.
    const Case cases[] = {
        {1.5, 24, 36},                    // truncated cube
        {2.0 / std::sqrt(3.0), 12, 24},   // cuboctahedron: four faces at every corner
        {1.3, 24, 36},                    // octahedral faces meeting in edges, cube faces as squares
        {0.95, 6 * 4, 36},                // octahedron truncated by small cube faces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("d111 " + std::to_string(c.d111));
        reset_model(32);
        add_form(1, 0, 0, 1.0);
        add_form(1, 1, 1, c.d111);
        calculate();
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(bc.ncorner, c.corners);
        EXPECT_EQ(bc.nedge, c.edges);
        expect_sound_polyhedron(1);
        expect_corners_match_independent(1);
    }
}

TEST_F(CalcTest, QuartzLikeCrystalMatchesTheIndependentIntersection) {
    reset_model(11);
    set_cell(4.913, 4.913, 5.405, 90, 90, 120);
    add_form(1, 0, 0, 1.0);   // trigonal prisms making up the hexagonal prism
    add_form(-1, 0, 0, 1.0);
    add_form(1, 0, 1, 1.3);   // the two rhombohedra
    add_form(0, 1, 1, 1.4);
    calculate();
    ASSERT_EQ(wxgen.calc_abort, 0);
    // Three faces from each trigonal prism and six from each rhombohedron: 3 + 3 + 6 + 6.
    EXPECT_EQ(bc.nface, 18);
    expect_sound_polyhedron(1);
    expect_corners_match_independent(1);
}

TEST_F(CalcTest, TriclinicGeneralFormsMatchTheIndependentIntersection) {
    for (int pg : {1, 2}) {
        SCOPED_TRACE("pg " + std::to_string(pg));
        reset_model(pg);
        set_cell(0.9, 1.15, 1.3, 78, 96, 107);
        // Directions spread over the sphere, written as general integer indices.
        for (int i = 0; i < 40; ++i) {
            // z falls in even steps from 0.975 to -0.975, so the root stays real, while phi turns
            // by about 2.4 radians a step; together they wind a spiral over the sphere.
            const double z = 1.0 - (i + 0.5) / 20.0, r = std::sqrt(1.0 - z * z), phi = 2.399963229728653 * i;
            // For i = 0, r is 0.222 and phi 0, which rounds to the indices (2 0 7). Rounding may
            // give two steps the same indices, which calculate() tolerates as a repeated form. The
            // distances run from 1.0 to 1.078, so the faces are not all equally far out.
            add_form(static_cast<int>(std::lround(7 * r * std::cos(phi))), static_cast<int>(std::lround(7 * r * std::sin(phi))),
                     static_cast<int>(std::lround(7 * z)), 1.0 + 0.013 * (i % 7));
        }
        calculate();
        ASSERT_EQ(wxgen.calc_abort, 0);
        expect_sound_polyhedron(1);
        expect_corners_match_independent(1);
    }
}

// The hull of a crystal's planes kept for a later step serves only the calculation that built it:
// the same crystal calculated again builds its hull again, with the same corners.
TEST_F(CalcTest, EachCalculationBuildsItsOwnHull) {
    reset_model(1);
    set_cell(0.9, 1.15, 1.3, 78, 96, 107);
    for (int i = 0; i < 30; ++i) {
        const double z = 1.0 - (i + 0.5) / 15.0, r = std::sqrt(1.0 - z * z), phi = 2.399963229728653 * i;
        add_form(static_cast<int>(std::lround(7 * r * std::cos(phi))), static_cast<int>(std::lround(7 * r * std::sin(phi))),
                 static_cast<int>(std::lround(7 * z)), 1.0 + 0.013 * (i % 7));
    }
    std::vector<double> first;
    // The model is deliberately not reset between the rounds: the second one calculates the very
    // same forms again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The count is taken as a difference, so hulls built by earlier calculations do not
        // matter.
        const long before = plane_hulls_built();
        calculate();
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_GE(plane_hulls_built() - before, 1);
        std::vector<double> corners;
        for (int c = 1; c <= bc.ncorner; ++c) corners.insert(corners.end(), {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]});
        // The rounds are compared exactly, without a tolerance, because the same input must go
        // through the same arithmetic.
        if (round == 0) first = corners;
        else EXPECT_EQ(corners, first);
    }
}

TEST_F(CalcTest, LabelAnchorsAreTheMeansOfTheFacesCorners) {
    add_form(1, 0, 0, 1.0);
    // {111} would touch the cube's corners at sqrt(3), about 1.73, so at 5.0 its eight planes miss
    // the solid. They still count in nface, which gives 6 + 8 = 14.
    add_form(1, 1, 1, 5.0);  // far out: its faces lie on no edge
    calculate();
    ASSERT_EQ(bc.nface, 14);
    // The corners of a cube face at distance 1 average to the tip of its unit normal. The fourth
    // entry, 8, equals four edges with two ends each.
    for (int f = 1; f <= 6; ++f) {
        EXPECT_DOUBLE_EQ(bc.face_centre[f][4], 8.0);
        EXPECT_NEAR(bc.face_centre[f][1], bc.face_nx[f], 1e-7);
        EXPECT_NEAR(bc.face_centre[f][3], bc.face_nz[f], 1e-7);
    }
    // A face without edges has nothing to average; its anchor must stay zero and not become a
    // division by zero.
    for (int f = 7; f <= 14; ++f)
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(bc.face_centre[f][i], 0.0);
}

TEST_F(CalcTest, ExtentAndBoxCentre) {
    reset_model(1);
    // Point group 1 repeats no face, so all six planes are entered singly. A distance of -1 on (-1
    // 0 0) means x >= 1, so with x <= 2 the box runs from 1 to 2 on each axis and leaves the
    // origin outside.
    add_form(1, 0, 0, 2.0), add_form(-1, 0, 0, -1.0);
    add_form(0, 1, 0, 2.0), add_form(0, -1, 0, -1.0);
    add_form(0, 0, 1, 2.0), add_form(0, 0, -1, -1.0);
    bc.cell_b[1] = 2.0;
    calculate();
    ASSERT_EQ(bc.ncorner, 8);
    // b = 2 stretches nothing: the planes are given in central-distance units.
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(wxgen.model_centre[i], 1.5, 1e-6);
    // sqrt(12) is the distance from the origin to the farthest corner (2, 2, 2), not the size of
    // the box, whose diagonal is sqrt(3).
    EXPECT_NEAR(bc.calc_extent, std::sqrt(12.0), 1e-6);
    EXPECT_NEAR(bc.calc_extent2, std::sqrt(12.0) / 2.0, 1e-6);
}

TEST_F(CalcTest, KeptOrientationSurvivesTheRecalculation) {
    add_form(1, 0, 0, 1.0);
    add_form(1, 1, 1, 1.5);
    calculate();
    rdiag(wxgen.view_matrix);
    wxgen.rot_angles[1] = 1, wxgen.rot_angles[2] = 2, wxgen.rot_angles[3] = 0.5;
    rotmat(37.0);
    rotate(0);
    // Copied before the next calculation overwrites the corner arrays. Corner 5 serves as the
    // probe, which relies on both calculations numbering the corners alike.
    const double x = bc.corner_x[5], y = bc.corner_y[5], z = bc.corner_z[5];
    bc.keep_orientation = 1;
    calculate();
    // The request holds for one calculation only: calcall clears it, so a caller has to set it
    // again each time.
    EXPECT_EQ(bc.keep_orientation, 0);
    EXPECT_NEAR(bc.corner_x[5], x, 1e-9);
    EXPECT_NEAR(bc.corner_y[5], y, 1e-9);
    EXPECT_NEAR(bc.corner_z[5], z, 1e-9);
}

TEST_F(CalcTest, CompositionPlanesUnderInterpenetrationTwins) {
    add_form(1, 0, 0, 1.0);
    const char* question =
        "You have selected interpenetration twins\nbut composition planes are present -\ndo you want to delete "
        "composition planes?";
    bc.ntwin = 1, bc.twin_kind = 1, bc.ncplane = 2;
    {
        // Each answer gets a seam of its own in its own block, so one script ends before the next
        // begins. The model carries over: after No both planes are still there for the second
        // calculation to ask about.
        ScriptedSeam seam;
        seam.expect(question, "", wxNO);
        calcall();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.ncplane, 2);
    }
    {
        ScriptedSeam seam;
        seam.expect(question, "", wxYES);
        calcall();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.ncplane, 0);
    }
    // Yes has set the count to 0, so it must be set again for the contact twin case to prove
    // anything.
    bc.twin_kind = 0, bc.ncplane = 2;
    calculate();  // contact twins: no question
    EXPECT_EQ(bc.ncplane, 2);
}

TEST_F(CalcTest, BadInputNeverLeavesNaN) {
    struct Case {
        int pg;
        double cell[6];
        int forms[2][3];
    };
    // In turn: a cell edge of length 0; three axes at 120 degrees to each other, which lie in one
    // plane and span no volume; indices 0 0 0, which give no direction; and two forms whose
    // indices point the same way.
    const Case cases[] = {
        {20, {1, 1, 0, 90, 90, 90}, {{1, 0, 0}, {0, 0, 1}}},
        {13, {1, 1, 1, 120, 120, 120}, {{1, 0, 0}, {1, 1, 1}}},
        {32, {1, 1, 1, 90, 90, 90}, {{0, 0, 0}, {1, 0, 0}}},
        {32, {1, 1, 1, 90, 90, 90}, {{1, 1, 0}, {2, 2, 0}}},
    };
    for (const Case& c : cases) {
        reset_model(c.pg);
        // The comparison passes 1 for point group 13 and 0 for the others.
        set_cell(c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5], c.pg == 13);
        for (const auto& f : c.forms) add_form(f[0], f[1], f[2], 1.0);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        // Called directly because calculate() would fail on the abort message that is expected
        // here.
        calcall();
        EXPECT_EQ(wxgen.calc_abort, 1);
        // Has to be an ASSERT: the next line reads the first message, which must exist.
        ASSERT_EQ(seam.seen().size(), 1u);
        EXPECT_NE(seam.seen()[0].text.find("aborting calculation"), std::string::npos) << seam.seen()[0].text;
        EXPECT_EQ(seam.busy_depth(), 0);
        for (int f = 1; f <= bc.nface; ++f)
            EXPECT_TRUE(std::isfinite(bc.face_nx[f]) && std::isfinite(bc.face_ny[f]) && std::isfinite(bc.face_nz[f]));
        EXPECT_EQ(bc.ncorner, 0);
    }
}

}  // namespace

// A calculation that gives no solid ends with a message, and the model claims no calculated solid.
TEST_F(CalcTest, NoSolidAbortsWithAMessage) {
    struct Case {
        const char* name;
        int pg;
        bool rhombohedral_cell;
        // The answer given to every prompt of the case. The last case cancels, so that an open
        // form is not closed by imaginary faces and the calculation does end without a solid.
        int closed_form_answer;
        std::vector<std::array<double, 4>> forms;
    };
    // At distance 0 all the cube's planes pass through the origin and leave a single point. At -1
    // opposite octahedral planes exclude each other, so no point satisfies them all.
    const Case cases[] = {
        {"distance 0", 32, false, wxOK, {{1, 0, 0, 0.0}}},
        {"negative distance", 32, false, wxOK, {{1, 1, 1, -1.0}}},
        {"3m1 on a rhombohedral cell without the flag", 12, true, wxCANCEL, {{1, 0, 0, 1.0}, {1, 1, 1, 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_model(c.pg);
        if (c.rhombohedral_cell) set_cell(1, 1, 1, 70, 70, 70, 4);
        for (const auto& f : c.forms)
            add_form(static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]), f[3]);
        ScriptedSeam seam;
        seam.allow_any(c.closed_form_answer);
        calcall();
        EXPECT_EQ(wxgen.calc_abort, 1);
        EXPECT_EQ(bc.calc_state, 0);
        ASSERT_FALSE(seam.seen().empty());
        // rfind with position 0 tests for a prefix. Only the last message is judged, as a question
        // about the open form may come before it.
        EXPECT_EQ(seam.seen().back().text.rfind("The faces enclose no solid: ", 0), 0u) << seam.seen().back().text;
        EXPECT_EQ(seam.busy_depth(), 0);
    }
}

// Planes that only touch the solid are no faces: {110} on the cube's edges and {111} on its
// corners leave a cube of 6 faces, 8 corners and 12 edges.
TEST_F(CalcTest, TouchingPlanesAreNoFaces) {
    // The plane x + y = 2 lies sqrt(2) from the origin and holds the cube edge x = y = 1; x + y +
    // z = 3 lies at sqrt(3) and meets only the corner (1, 1, 1). That corner is therefore on seven
    // planes, three of {100}, three of {110} and one of {111}, yet it may list only the three cube
    // faces.
    add_form(1, 0, 0, 1.0);
    add_form(1, 1, 0, std::sqrt(2.0));
    add_form(1, 1, 1, std::sqrt(3.0));
    calculate();
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.ncorner, 8);
    EXPECT_EQ(bc.nedge, 12);
    EXPECT_EQ(bounding_faces(1).size(), 6u);
    for (int c = 1; c <= bc.ncorner; ++c) EXPECT_EQ(bc.corner_nface[c], 3);
    expect_sound_polyhedron(1);

    // The same planes in point group -1, all listed at once (no sector planes).
    reset_model(2);
    add_form(1, 0, 0, 1.0);
    add_form(0, 1, 0, 1.0);
    add_form(0, 0, 1, 1.0);
    for (const auto& f : {std::array<int, 3>{1, 1, 0}, {1, -1, 0}, {1, 0, 1}, {1, 0, -1}, {0, 1, 1}, {0, 1, -1}})
        add_form(f[0], f[1], f[2], std::sqrt(2.0));
    calculate();
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.ncorner, 8);
    EXPECT_EQ(bc.nedge, 12);
    expect_sound_polyhedron(1);
}

// Two true corners closer than the merge tolerance stay two corners: cube corners cut off by
// planes 5e-5 deep (in -1, two opposite corners) give small triangles.
TEST_F(CalcTest, CloseCornersStayApart) {
    reset_model(2);
    add_form(1, 0, 0, 1.0);
    add_form(0, 1, 0, 1.0);
    add_form(0, 0, 1, 1.0);
    // The plane x + y + z = 3 - 5e-5 cuts the edges 5e-5 short of the corner, giving triangles
    // with sides of about 7e-5. Two corners become three each: 8 - 2 + 6 = 12 corners and 12 + 6 =
    // 18 edges.
    add_form(1, 1, 1, (3.0 - 5e-5) / std::sqrt(3.0));
    calculate();
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.ncorner, 12);
    EXPECT_EQ(bc.nedge, 18);
    expect_sound_polyhedron(1);
    expect_corners_match_independent(1);
}

// The tolerances follow the crystal's size: the same crystal 2000 times larger has the same
// corners, with the same faces, 2000 times farther out.
TEST_F(CalcTest, ResultsDoNotDependOnTheSize) {
    auto build = [](double scale) {
        reset_model(2);
        set_cell(0.9, 1.15, 1.3, 78, 96, 107);
        const int forms[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, -1, 1}, {2, 1, -1}, {1, 2, 3}, {3, -1, 2}};
        for (int i = 0; i < 8; ++i) add_form(forms[i][0], forms[i][1], forms[i][2], scale * (1.0 + 0.07 * i));
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        calcall();
    };
    build(1.0);
    ASSERT_EQ(wxgen.calc_abort, 0);
    expect_sound_polyhedron(1);
    const int corners = bc.ncorner, edges = bc.nedge;
    // The second build overwrites the model, so the small crystal is copied out first. The copies
    // count from 0 and the model from 1, hence c - 1 below.
    std::vector<std::array<double, 3>> points;
    std::vector<std::vector<int>> faces;
    for (int c = 1; c <= corners; ++c) {
        points.push_back({bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]});
        faces.emplace_back();
        for (int m = 1; m <= bc.corner_nface[c]; ++m) faces.back().push_back(bc.corner_face[m][c]);
    }
    build(2000.0);
    ASSERT_EQ(wxgen.calc_abort, 0);
    expect_sound_polyhedron(1);
    ASSERT_EQ(bc.ncorner, corners);
    EXPECT_EQ(bc.nedge, edges);
    for (int c = 1; c <= corners; ++c) {
        // The tolerance grows with the crystal, so the relative precision asked for is the same
        // 1e-9 at both sizes.
        EXPECT_NEAR(bc.corner_x[c], 2000.0 * points[c - 1][0], 1e-9 * 2000.0);
        EXPECT_NEAR(bc.corner_y[c], 2000.0 * points[c - 1][1], 1e-9 * 2000.0);
        EXPECT_NEAR(bc.corner_z[c], 2000.0 * points[c - 1][2], 1e-9 * 2000.0);
        std::vector<int> listed;
        for (int m = 1; m <= bc.corner_nface[c]; ++m) listed.push_back(bc.corner_face[m][c]);
        EXPECT_EQ(listed, faces[c - 1]) << "corner " << c;
    }
}

// Random crystals with forms moved to graze the solid (faces of almost no area, corners very close
// together): a crystal reported closed gives V - E + F = 2, and the calculation never needs to say
// it does not.
TEST(NearDegenerateCrystals, CloseIntoAPolyhedronOrSaySo) {
    const std::string unclosed = "Faces, corners and edges do not close into a polyhedron";
    // One seam serves all crystals and its list of messages keeps growing. Cancel leaves open
    // forms open, and these are skipped further down.
    ScriptedSeam seam;
    seam.allow_any(wxCANCEL);
    int told = 0;
    for (int crystal = 0; crystal < 120; ++crystal) {
        // Seeding by the crystal's number lets a reported failure be repeated without running the
        // crystals before it.
        std::mt19937 random(200000u + crystal);
        auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
        const int pg = index(0, 2) == 0 ? 28 : index(1, 32);  // 28: point group 23
        const bool rhombo = pg >= 9 && pg <= 13 && index(0, 3) == 0;
        twin_fixture::random_crystal(pg, rhombo, 207000u + crystal, index(20, 500), index(1, 5), 0.9, 1.3);
        if (bc.nform < 2) continue;
        // Each pass needs a fresh calculation, since the next move is measured from the corners
        // the previous moves left.
        for (int g = index(1, 3); g > 0 && wxgen.calc_abort == 0; --g) {
            calcall();
            if (wxgen.calc_abort != 0) break;
            const int n = index(1, bc.nform), f = bc.form_first_face[n];
            // Between 1e-3 and 1e-10, negative one time in five. A positive step puts the plane
            // just inside the farthest corner and shaves off a sliver; a negative one puts it just
            // outside, where it misses.
            const double by = std::pow(10.0, -uniform(3.0, 10.0)) * (index(0, 4) == 0 ? -1 : 1);
            // The farthest any corner reaches along the face's normal, which is the distance where
            // the plane just touches the solid. With no corners it stays infinite, and the form is
            // then left where it was.
            double reach = -HUGE_VAL;
            for (int c = bc.xtl_corner_first[1]; c <= bc.xtl_corner_last[1]; ++c)
                reach = std::max(reach, bc.face_nx[f] * bc.corner_x[c] + bc.face_ny[f] * bc.corner_y[c] +
                                            bc.face_nz[f] * bc.corner_z[c]);
            if (std::isfinite(reach)) bc.form_dist[n] = reach - by;
        }
        if (wxgen.calc_abort != 0) continue;
        // Marks where this crystal's messages begin; those of earlier crystals and of the moves
        // above must not be counted.
        const size_t before = seam.seen().size();
        calcall();
        const int corners = bc.xtl_corner_last[1] - bc.xtl_corner_first[1] + 1;
        const int edges = bc.xtl_edge_last[1] - bc.xtl_edge_first[1] + 1;
        const int faces = static_cast<int>(bounding_faces(1).size());
        // The whole text is rebuilt from counts taken here, so a message with wrong numbers does
        // not pass as the right one.
        const std::string says = unclosed + ": " + std::to_string(faces) + " faces, " + std::to_string(corners) +
                                 " corners, " + std::to_string(edges) +
                                 " edges - faces too small or corners too close together for the corner search";
        bool says_unclosed = false, says_open = false;
        for (size_t m = before; m < seam.seen().size(); ++m) {
            says_unclosed = says_unclosed || seam.seen()[m].text == says;
            says_open = says_open || seam.seen()[m].text.rfind("Closed form not defined", 0) == 0;
        }
        // Euler's formula holds for closed solids only, so aborted and open crystals are not
        // judged.
        if (wxgen.calc_abort != 0 || says_open) continue;
        if (corners - edges + faces != 2)
            EXPECT_TRUE(says_unclosed) << "crystal " << crystal << ", point group " << pg << ": " << faces << " faces, "
                                       << corners << " corners, " << edges << " edges, no message";
        else
            EXPECT_FALSE(says_unclosed) << "crystal " << crystal << " closes but is reported unclosed";
        told += says_unclosed ? 1 : 0;
    }
    // Every crystal of the table closes.
    EXPECT_EQ(told, 0);
}

}  // namespace calc_test_file
