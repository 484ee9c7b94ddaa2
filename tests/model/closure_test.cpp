#include "closure.h"

#include "calc.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace closure_test_file {
using namespace morph_test;

namespace {

const char* const prism_question =
    "Closed form not defined: 4 faces, 0 corners, 0 edges - do you want to calculate again to find imaginary edges?";
const char* const no_solid =
    "The faces enclose no solid: 0 corners, a solid needs at least 4 - check the central distances and the axes - "
    "aborting calculation";

class ClosureTest : public ::testing::Test {
protected:
    void SetUp() override { reset_model(20); }
};

TEST_F(ClosureTest, OpenPrismClosedByImaginaryFaces) {
    add_form(1, 0, 0, 1.0);
    ScriptedSeam seam;
    seam.expect(prism_question, "", wxOK);
    clcmn();
    EXPECT_TRUE(seam.done());
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.open_form, 1);
    EXPECT_EQ(bc.nfaces_real, 4);
    EXPECT_EQ(bc.nface, 10);
    EXPECT_EQ(bc.xtl_face_last[1], 10);
    const int imaginary[6][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int i = 0; i < 6; ++i) {
        const int f = 5 + i;
        EXPECT_EQ(bc.face_hkl[f][1], imaginary[i][0]);
        EXPECT_EQ(bc.face_hkl[f][2], imaginary[i][1]);
        EXPECT_EQ(bc.face_hkl[f][3], imaginary[i][2]);
        EXPECT_DOUBLE_EQ(bc.face_dist[f], 1.5);
        EXPECT_EQ(bc.face_form[f], 0);
    }
    ASSERT_EQ(bc.ncorner, 8);
    for (int c = 1; c <= 8; ++c) {
        EXPECT_NEAR(std::fabs(bc.corner_x[c]), 1.0, 1e-7);
        EXPECT_NEAR(std::fabs(bc.corner_z[c]), 1.5, 1e-7);
    }
    EXPECT_EQ(bc.nedge, 12);
    EXPECT_EQ(bc.calc_state, 1);
    expect_sound_polyhedron(1);
}

TEST_F(ClosureTest, CancelLeavesTheCrystalOpen) {
    add_form(1, 0, 0, 1.0);
    ScriptedSeam seam;
    seam.expect(prism_question, "", wxCANCEL);
    seam.expect(no_solid, "Message");
    clcmn();
    EXPECT_TRUE(seam.done());
    // Without imaginary faces the prism has no corner: no solid, and the calculation says so.
    EXPECT_EQ(wxgen.calc_abort, 1);
    EXPECT_EQ(bc.open_form, 0);
    EXPECT_EQ(bc.nface, 4);
    EXPECT_EQ(bc.calc_state, 0);
}

TEST_F(ClosureTest, TwinsOrSeveralCrystalsOnlyInform) {
    add_form(1, 0, 0, 1.0);
    {
        bc.ntwin = 1;
        ScriptedSeam seam;
        seam.expect("Closed form not defined: 4 faces, 0 corners, 0 edges", "Message", wxOK);
        seam.expect(no_solid, "Message");
        clcmn();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.open_form, 0);
    }
    {
        bc.ntwin = 0;
        bc.ncrystal = 2;
        ScriptedSeam seam;
        seam.expect("Closed form not defined for crystal 1: 4 faces, 0 corners, 0 edges", "Message", wxOK);
        seam.expect(no_solid, "Message");
        clcmn();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.open_form, 0);
    }
}

TEST_F(ClosureTest, PinacoidsAreClosedByTheImaginaryFacesOfTheirSystem) {
    struct Case {
        int pg;
        double gamma;
        int corners;
    };
    // Hexagonal: a hexagonal prism; orthorhombic: a box.
    const Case cases[] = {{27, 120, 12}, {8, 90, 8}, {23, 120, 12}, {12, 120, 6}, {13, 120, 6}, {112, 120, 12}, {113, 120, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pg " + std::to_string(c.pg));
        reset_model(c.pg);
        set_cell(1, c.pg == 8 ? 1.2 : 1, 1.3, 90, 90, c.gamma);
        add_form(0, 0, 1, 1.0);
        add_form(0, 0, -1, 1.0);  // deleted as a repeat where a mirror makes it one
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        clcmn();
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(bc.nfaces_real, 2);
        EXPECT_EQ(bc.ncorner, c.corners);
        expect_sound_polyhedron(1);
        const auto prompts = other_prompts(seam);
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0],
                  ": Closed form not defined: 2 faces, 0 corners, 0 edges - do you want to calculate again to find "
                  "imaginary edges?");
    }
}

TEST_F(ClosureTest, EveryPointGroupClosesAnOpenFormSoundly) {
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                         20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 111, 112, 113, 119, 126};
    for (int rhombo : {0, 1}) {
        for (int code : codes) {
            const int pg = code > 100 ? code - 100 : code;
            if (rhombo && (pg < 9 || pg > 13)) continue;
            SCOPED_TRACE("point group " + std::to_string(code) + (rhombo ? " rhombohedral" : ""));
            reset_model(code);
            const bool hexagonal_axes = !rhombo && ((pg >= 9 && pg <= 13) || (pg >= 21 && pg <= 27));
            if (rhombo)
                set_cell(1, 1, 1, 70, 70, 70, 1);
            else
                set_cell(1, hexagonal_axes || pg >= 14 ? 1 : 1.2, pg >= 28 ? 1 : 1.3, 90, 90, hexagonal_axes ? 120 : 90);
            add_form(0, 0, 1, 1.0);
            ScriptedSeam seam;
            seam.allow_any(wxOK);
            clcmn();
            ASSERT_EQ(wxgen.calc_abort, 0);
            for (const auto& p : seam.seen()) EXPECT_EQ(p.text.find("Closed form not defined"), 0u) << p.text;
            EXPECT_LE(seam.seen().size(), 1u);
            expect_sound_polyhedron(1);
            expect_corners_match_independent(1);
        }
    }
}

TEST_F(ClosureTest, RhombohedralPinacoidGetsATrigonalPrism) {
    reset_model(13);
    set_cell(1, 1, 1, 70, 70, 70, 1);
    add_form(1, 1, 1, 1.0);
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    clcmn();
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.nface, 2 + 5);
    EXPECT_EQ(bc.ncorner, 6);
    expect_sound_polyhedron(1);
    expect_corners_match_independent(1);
    EXPECT_EQ(seam.seen().size(), 1u);  // the question only
}

TEST_F(ClosureTest, CartesianPinacoidGetsImaginaryFacesFromItsMatrices) {
    reset_model(1);
    bc.cartesian_mode = 1;
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    set_symmetry_matrix(1, identity);
    add_cartesian_form(0, 0, 1, 1.0);
    ScriptedSeam seam;
    seam.expect("Closed form not defined: 2 faces, 0 corners, 0 edges - do you want to calculate again to find "
                "imaginary edges?",
                "", wxOK);
    clcmn();
    EXPECT_TRUE(seam.done());
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.nface, 6);  // (0 0 +-1) exist already; four more at 1.5
    EXPECT_EQ(bc.ncorner, 8);
    expect_sound_polyhedron(1);
    expect_corners_match_independent(1);
}

// An open octagonal prism (its edges bevelled 0.4 % of its size wide) closed by imaginary faces,
// at 1e-3, 1 and 1e3 times: the corners of the bevels stay apart at every size.
TEST_F(ClosureTest, AnOpenCrystalClosesAlikeAtEverySize) {
    for (double times : {1e-3, 1.0, 1e3}) {
        SCOPED_TRACE(times);
        reset_model(20);
        add_form(1, 0, 0, 1.0 * times);
        add_form(1, 1, 0, 1.41 * times);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        clcmn();
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(bc.open_form, 1);
        EXPECT_EQ(bc.ncorner, 16);
        expect_sound_polyhedron(1);
        expect_corners_match_independent(1);
    }
}

// A cube's corners (from the first given on, 8 of them: a corner's place less first is its bits
// x, y, z) and its 12 edges written by hand, each with the two faces it joins (-x +x -y +y -z +z are
// 1..6), and a square pyramid's (apex first, its edges of four faces at the apex): closure_of judges
// them whole, and open where an edge names a face wrongly or ends at no corner.
struct HandEdge {
    int c1, c2, f1, f2;
};

void load_solid(const std::vector<std::array<double, 3>>& corners, int first, const std::vector<HandEdge>& edges) {
    reset_model(1);
    bc.ncorner = first - 1 + static_cast<int>(corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        const int c = first + static_cast<int>(i);
        bc.corner_x[c] = corners[i][0], bc.corner_y[c] = corners[i][1], bc.corner_z[c] = corners[i][2];
    }
    bc.nedge = static_cast<int>(edges.size());
    for (int e = 1; e <= bc.nedge; ++e) {
        const HandEdge& h = edges[static_cast<size_t>(e - 1)];
        bc.edge_c1[e] = h.c1, bc.edge_c2[e] = h.c2, bc.edge_f1[e] = h.f1, bc.edge_f2[e] = h.f2;
    }
}

std::vector<HandEdge> cube_edges(int first) {
    std::vector<HandEdge> edges;
    for (int axis = 0; axis < 3; ++axis)
        for (int bits = 0; bits < 8; ++bits) {
            if (bits & (1 << axis)) continue;
            int faces[2], n = 0;
            for (int other = 0; other < 3; ++other)
                if (other != axis) faces[n++] = 2 * other + 1 + ((bits >> other) & 1);
            edges.push_back({first + bits, first + (bits | (1 << axis)), faces[0], faces[1]});
        }
    return edges;
}

TEST_F(ClosureTest, HandBuiltSolidsAreJudgedCornerByCorner) {
    std::vector<std::array<double, 3>> cube;
    for (int bits = 0; bits < 8; ++bits) cube.push_back({bits & 1 ? 1.0 : -1.0, bits & 2 ? 1.0 : -1.0, bits & 4 ? 1.0 : -1.0});
    const std::vector<std::array<double, 3>> pyramid = {{0, 0, 1}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Faces 1..4 the sides (side s between base corners s and s + 1), 5 the base.
    std::vector<HandEdge> pyramid_edges;
    for (int s = 1; s <= 4; ++s) {
        pyramid_edges.push_back({1, 1 + s, s == 1 ? 4 : s - 1, s});
        pyramid_edges.push_back({1 + s, 1 + s % 4 + 1, s, 5});
    }
    struct Case {
        const char* name;
        const std::vector<std::array<double, 3>>* corners;
        int first;
        std::vector<HandEdge> edges;
        Closure expected;
    };
    std::vector<Case> cases = {
        {"cube", &cube, 1, cube_edges(1), Closure::whole},
        {"cube after unused corners", &cube, 7, cube_edges(7), Closure::whole},
        {"cube with a face named wrongly", &cube, 1, cube_edges(1), Closure::open},
        {"cube with an edge to no corner", &cube, 1, cube_edges(1), Closure::open},
        {"pyramid", &pyramid, 1, pyramid_edges, Closure::whole},
        {"pyramid with a side named wrongly at the apex", &pyramid, 1, pyramid_edges, Closure::open},
    };
    // The edge from the first corner along x: -y -z becomes -y +x, still six faces in all.
    cases[2].edges[0].f2 = 2;
    cases[3].edges[5].c2 = 0;
    // The apex edges name sides 4 1, 1 2, 2 2, 3 4: side 2 three times and side 3 once there.
    cases[5].edges[4].f2 = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_solid(*c.corners, c.first, c.edges);
        ClosureCounts counts;
        EXPECT_EQ(closure_of(1, &counts), c.expected);
        const bool pyramid_case = c.corners == &pyramid;
        EXPECT_EQ(counts.faces, pyramid_case ? 5 : 6);
        EXPECT_EQ(counts.edges, pyramid_case ? 8 : 12);
        EXPECT_EQ(counts.corners, pyramid_case ? 5 : 8);
    }
}

// The hand-built cube from subnormal edges to edges near the largest double, whose squares vanish
// or overflow unscaled: closure_of finds its edges span a solid at every size.
TEST_F(ClosureTest, HandBuiltCubeIsWholeAtEverySize) {
    for (double half : {1e-310, 1e-160, 1.0, 3e200, 5e307}) {
        SCOPED_TRACE(half);
        std::vector<std::array<double, 3>> cube;
        for (int bits = 0; bits < 8; ++bits)
            cube.push_back({bits & 1 ? half : -half, bits & 2 ? half : -half, bits & 4 ? half : -half});
        load_solid(cube, 1, cube_edges(1));
        EXPECT_EQ(closure_of(1), Closure::whole);
    }
}

}  // namespace

}  // namespace closure_test_file
