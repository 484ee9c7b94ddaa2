#include "corners.h"
#include "corner_step.h"

#include "calc.h"
#include "calc_outcome.h"
#include "faces.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>


using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace corners_test_file {
using namespace morph_test;

namespace {

class CornersTest : public ::testing::Test {
protected:
    void SetUp() override { reset_model(2); }

    // Put planes n.x = d directly into crystal 1's face list.
    void set_planes(const std::vector<std::array<double, 4>>& planes) {
        int f = 0;
        for (const auto& p : planes) {
            ++f;
            const double len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            bc.face_nx[f] = p[0] / len, bc.face_ny[f] = p[1] / len, bc.face_nz[f] = p[2] / len;
            bc.face_dist[f] = p[3];
            bc.face_xtl[f] = 1;
            bc.face_list[f] = f;
        }
        bc.nface = bc.nface_list = f;
        bc.xtl_face_first[1] = 1;
        bc.xtl_face_last[1] = f;
    }
};

TEST_F(CornersTest, FullyListedCubeAndOctahedron) {
    add_form(1, 0, 0, 1.0);
    add_form(0, 1, 0, 1.0);
    add_form(0, 0, 1, 1.0);
    seg2();
    seg3();
    ASSERT_EQ(bc.nsecface, 0);
    seg4();
    ASSERT_EQ(bc.ncorner, 8);
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(bc.corner_nface[c], 3);
    EXPECT_EQ(bc.xtl_corner_first[1], 1);
    EXPECT_EQ(bc.xtl_corner_last[1], 8);

    reset_model(2);
    add_form(1, 1, 1, 1.0);
    add_form(1, -1, 1, 1.0);
    add_form(-1, 1, 1, 1.0);
    add_form(1, 1, -1, 1.0);
    seg2();
    seg3();
    seg4();
    ASSERT_EQ(bc.ncorner, 6);
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(bc.corner_nface[c], 4);
        // The faces come in the order of the face list.
        for (int m = 2; m <= 4; ++m) EXPECT_LT(bc.corner_face[m - 1][c], bc.corner_face[m][c]);
    }
}

// A plane that passes within the inside tolerance beyond a face of the cube passes through its
// corners: settling lists it there and on no other corner, also among many planes far out.
TEST_F(CornersTest, SettlingListsAPlaneWithinTheInsideToleranceOfACorner) {
    add_form(1, 0, 0, 1.0);
    add_form(0, 1, 0, 1.0);
    add_form(0, 0, 1, 1.0);
    seg2();
    seg3();
    const LengthScale scale = seg4();
    ASSERT_EQ(bc.ncorner, 8);
    std::mt19937 random(20261217u);
    std::normal_distribution<double> normal(0.0, 1.0);
    auto add_plane = [&](double x, double y, double z, double d) {
        const int f = ++bc.nface;
        const double length = std::sqrt(x * x + y * y + z * z);
        bc.face_nx[f] = x / length, bc.face_ny[f] = y / length, bc.face_nz[f] = z / length;
        bc.face_dist[f] = d;
        bc.face_xtl[f] = 1;
        bc.xtl_face_last[1] = f;
        return f;
    };
    for (int i = 0; i < 40; ++i) add_plane(normal(random), normal(random), normal(random), 10.0);
    double reach = 0.0;
    for (int c = 1; c <= 8; ++c) reach = std::max(reach, bc.corner_x[c]);
    const int g = add_plane(1, 0, 0, reach + 0.5 * scale.inside());
    settle_corners(scale);
    ASSERT_EQ(bc.ncorner, 8);
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(corner_lists(c, g), bc.corner_x[c] > 0) << "corner " << c;
}

// Two corners within the merge reach, neither on the planes that fix the other (faces 4 and 5),
// are one exactly when they list three faces in common whose normals span space (1, 2 and 3;
// 1, 2 and 6 lie nearly in one zone). The face they do not share comes first in each list; face 65,
// the plane of face 2, is 64 numbers from face 1.
TEST_F(CornersTest, CornersListingThreeFacesThatFixAPointAreOne) {
    const double b_z = 5e-4;
    const double n5 = std::sqrt(0.2 * 0.2 + 1.0);
    set_planes({{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0.1, 2}, {0, 0, 1, 0}, {0, 0.2, 1, 0.2 + b_z},
                {1, 1, 0.1 * wxgen.eq_tolerance, 2}});
    bc.face_dist[5] /= n5;  // through corner b
    bc.face_nx[65] = bc.face_nx[2], bc.face_ny[65] = bc.face_ny[2], bc.face_nz[65] = bc.face_nz[2];
    bc.face_dist[65] = bc.face_dist[2];
    struct Case {
        std::array<int, 4> a, b;
        bool one;
    };
    const Case cases[] = {
        {{4, 1, 2, 3}, {5, 1, 2, 3}, true},
        {{4, 1, 2, 6}, {5, 1, 2, 6}, false},
        {{4, 1, 2, 3}, {5, 1, 2, 6}, false},
        {{4, 1, 65, 3}, {5, 1, 65, 3}, true},
    };
    for (const Case& t : cases) {
        bc.ncorner = 2;
        bc.xtl_corner_first[1] = 1;
        const double at[2][3] = {{1, 1, 0}, {1, 1, b_z}};
        for (int c = 1; c <= 2; ++c) {
            bc.corner_x[c] = at[c - 1][0], bc.corner_y[c] = at[c - 1][1], bc.corner_z[c] = at[c - 1][2];
            bc.corner_nface[c] = 4;
            for (int m = 1; m <= 4; ++m) bc.corner_face[m][c] = (c == 1 ? t.a : t.b)[static_cast<size_t>(m - 1)];
        }
        SettleHow how;
        how.list_faces = false;
        settle_corners(LengthScale(1.0), how);
        ASSERT_EQ(bc.ncorner, t.one ? 1 : 2) << t.a[3] << " " << t.b[3];
        if (t.one) {
            EXPECT_EQ(bc.corner_nface[1], 5);
            EXPECT_TRUE(corner_lists(1, 5));
            EXPECT_EQ(bc.corner_z[1], 0.0);
        }
    }
}

// Two corners within the merge reach that list two faces in common (1 and 2) are one where one
// lies on the three planes that fix the other (1, 2 and 3 of corner a), also where it lies on no
// more of its faces (not on 6, 9e-6 below); lying on three of its faces (1, 2 and 5) that do not
// fix it is not enough. The faces of corner b lie nearly in one zone: none fix it.
TEST_F(CornersTest, ACornerOnThePlanesThatFixAnotherIsOneWithIt) {
    struct Case {
        double b_z;
        std::array<int, 4> a;
        bool one;
    };
    const Case cases[] = {{2e-6, {1, 2, 3, 5}, true}, {5e-4, {1, 2, 3, 5}, false}, {2e-6, {1, 2, 3, 6}, true}};
    const double zone = 0.1 * wxgen.eq_tolerance;
    for (const Case& t : cases) {
        set_planes({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0}, {1, 1, zone, 0}, {1, 1, 0.01, 0}, {0, 0, 1, -9e-6}});
        bc.face_dist[4] = (2.0 + zone * t.b_z) / std::sqrt(2.0 + zone * zone);  // through corner b
        bc.face_dist[5] = 2.0 / std::sqrt(2.0001);                              // through corner a
        bc.ncorner = 2;
        bc.xtl_corner_first[1] = 1;
        const double at[2][3] = {{1, 1, 0}, {1, 1, t.b_z}};
        const std::array<int, 4> b = {4, 1, 2, 0};
        for (int c = 1; c <= 2; ++c) {
            bc.corner_x[c] = at[c - 1][0], bc.corner_y[c] = at[c - 1][1], bc.corner_z[c] = at[c - 1][2];
            bc.corner_nface[c] = c == 1 ? 4 : 3;
            for (int m = 1; m <= bc.corner_nface[c]; ++m) bc.corner_face[m][c] = (c == 1 ? t.a : b)[static_cast<size_t>(m - 1)];
        }
        SettleHow how;
        how.list_faces = false;
        settle_corners(LengthScale(1.0), how);
        ASSERT_EQ(bc.ncorner, t.one ? 1 : 2) << "b at z " << t.b_z << ", a listing face " << t.a[3];
        if (t.one) {
            EXPECT_EQ(bc.corner_nface[1], 5);
            EXPECT_TRUE(corner_lists(1, 4));
            EXPECT_EQ(bc.corner_z[1], 0.0);
        }
    }
}

// Of three corners along the line of two faces, the middle one is no vertex and is removed;
// also where the two faces are 64 numbers apart (faces 1 and 65, the plane of face 2).
TEST_F(CornersTest, ACornerInsideAnEdgeIsRemoved) {
    set_planes({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, -1, 0}, {1, 1, 1, 2.5}, {0, 0, 1, 1}});
    bc.face_nx[65] = 0, bc.face_ny[65] = 1, bc.face_nz[65] = 0, bc.face_dist[65] = 1;
    for (const int g : {2, 65}) {
        const int third[3] = {3, 4, 5};
        bc.ncorner = 3;
        bc.xtl_corner_first[1] = 1;
        for (int c = 1; c <= 3; ++c) {
            bc.corner_x[c] = 1, bc.corner_y[c] = 1, bc.corner_z[c] = 0.5 * (c - 1);
            bc.corner_nface[c] = 3;
            bc.corner_face[1][c] = 1, bc.corner_face[2][c] = g, bc.corner_face[3][c] = third[c - 1];
        }
        SettleHow how;
        how.list_faces = false;
        settle_corners(LengthScale(1.0), how);
        ASSERT_EQ(bc.ncorner, 2) << "faces 1 and " << g;
        EXPECT_EQ(bc.corner_z[1], 0.0);
        EXPECT_EQ(bc.corner_z[2], 1.0);
    }
}

TEST_F(CornersTest, InsideToleranceDecidesWhetherAPointIsACorner) {
    const double corner_sum = std::sqrt(3.0);
    set_planes({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, corner_sum - 2e-5}});
    seg4();
    // The fourth plane cuts the corner off: nothing at the point of the first three planes.
    for (int c = 1; c <= bc.ncorner; ++c)
        EXPECT_GT(std::fabs(bc.corner_x[c] - 1) + std::fabs(bc.corner_y[c] - 1) + std::fabs(bc.corner_z[c] - 1), 1e-5);

    set_planes({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, corner_sum - 5e-6}});
    bc.ncorner = 0;
    seg4();
    ASSERT_EQ(bc.ncorner, 1);
    // The fourth plane passes within the corner tolerance: it only touches the corner, so it is
    // no face there.
    EXPECT_EQ(bc.corner_nface[1], 3);
}

TEST_F(CornersTest, APlaneOffTheCornerIsNotListedOnIt) {
    // Points of the outer planes lie within the merge tolerance of the corner, but those planes
    // pass 5e-5 beyond it: the corner keeps its own three faces.
    set_planes({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1.00005}, {0, 1, 0, 1.00005}, {0, 0, 1, 1.00005}});
    seg4();
    ASSERT_EQ(bc.ncorner, 1);
    EXPECT_EQ(bc.corner_nface[1], 3);
    EXPECT_DOUBLE_EQ(bc.corner_x[1], 1.0);
}

TEST_F(CornersTest, PlainVariantOfOneTriple) {
    set_planes({{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}, {1, 0, 0, 2}});
    bc.xtl_corner_first[1] = 1;
    bc.nface_list = 3;
    double p[3] = {};
    EXPECT_TRUE(iloop({1, 2, 3}, 0, 0, LengthScale(1.0), p));
    ASSERT_EQ(bc.ncorner, 1);
    EXPECT_DOUBLE_EQ(p[2], 3.0);
    EXPECT_DOUBLE_EQ(bc.corner_y[1], 2.0);
    // Parallel planes meet in no point.
    EXPECT_FALSE(iloop({1, 2, 4}, 0, 0, LengthScale(1.0)));
    EXPECT_EQ(bc.ncorner, 1);
}

TEST_F(CornersTest, TwentyFifthFaceOnACornerAbortsTheCalculation) {
    // A pyramid of 26 planes through the apex (0 0 1) over a base z = -1: the apex overflows its list.
    std::vector<std::array<double, 4>> planes;
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < 26; ++i) {
        const double phi = 2.0 * pi * i / 26.0;
        planes.push_back({std::cos(phi), std::sin(phi), 1.0, 1.0});
    }
    planes.push_back({0, 0, -1, 1});
    int f = 0;
    for (const auto& p : planes) {
        ++f;
        const double len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        bc.face_nx[f] = p[0] / len, bc.face_ny[f] = p[1] / len, bc.face_nz[f] = p[2] / len;
        bc.face_dist[f] = p[3] / len;
        bc.face_xtl[f] = 1;
        bc.face_list[f] = f;
    }
    bc.nface = bc.nface_list = f;
    bc.xtl_face_first[1] = 1, bc.xtl_face_last[1] = f;
    {
        ScriptedSeam seam;
        seam.expect("Limit reached for faces on corner: 25", "Warning", wxOK);
        seg4();
        EXPECT_TRUE(seam.done());
    }
    EXPECT_EQ(wxgen.calc_abort, 1);
    ASSERT_EQ(bc.ncorner, 1);
    EXPECT_EQ(bc.corner_nface[1], 24);
    for (int m = 1; m <= 24; ++m) EXPECT_EQ(bc.corner_face[m][1], m);
    // The corner's coordinates lie right after the face lists: nothing was written there.
    EXPECT_NEAR(bc.corner_x[1], 0.0, 1e-9);
    EXPECT_NEAR(bc.corner_z[1], 1.0, 1e-9);

    // The twin variant adding faces of another crystal to a full corner: the faces are the apex of
    // a cone, none of them a face of no area there.
    reset_model(2);
    auto ray = [&](double angle) { return std::array<double, 3>{0.6 * std::cos(angle), 0.6 * std::sin(angle), 0.8}; };
    std::vector<std::array<double, 4>> triple;
    for (int i = 0; i < 3; ++i) {
        const std::array<double, 3> n = ray(2 * pi * (8 * i + 0.5) / 24);
        triple.push_back({n[0], n[1], n[2], n[0] * 1 + n[1] * 2 + n[2] * 3});
    }
    set_planes(triple);
    for (int m = 1; m <= 24; ++m) {
        const std::array<double, 3> n = ray(2 * pi * m / 24);
        bc.face_nx[100 + m] = n[0], bc.face_ny[100 + m] = n[1], bc.face_nz[100 + m] = n[2];
    }
    bc.ncorner = 1;
    bc.corner_x[1] = 1, bc.corner_y[1] = 2, bc.corner_z[1] = 3;
    bc.corner_nface[1] = 24;
    for (int m = 1; m <= 24; ++m) bc.corner_face[m][1] = 100 + m;
    bc.xtl_corner_first[1] = 1;
    ScriptedSeam seam;
    seam.expect("Limit reached for faces on corner: 25", "Warning", wxOK);
    iloop({1, 2, 3}, 0, 1, LengthScale(1.0));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 1);
    EXPECT_EQ(bc.ncorner, 1);
    EXPECT_EQ(bc.corner_nface[1], 24);
    EXPECT_EQ(bc.corner_face[24][1], 124);
    EXPECT_DOUBLE_EQ(bc.corner_x[1], 1.0);
}

// A cube with forms through or just beyond its corners, its corners filling up to a small face
// limit while the faces through them are listed from the candidates' near lists (where faces are
// made room for, a listed face inside a corner is looked at as it comes): the triple search's
// corners, faces and edges.
TEST(CornersNearLists, CornersFillingUpGiveTheTripleSearchResult) {
    const int forms[8][3] = {{1, 1, 0}, {1, 1, 1}, {2, 1, 0}, {2, 1, 1}, {2, 2, 1}, {3, 1, 0}, {3, 1, 1}, {3, 2, 1}};
    struct Case {
        int forms;     // bits of forms
        double depth;  // form i passes depth * (i + 1) inside the cube's corners
        int limit;     // faces on a corner
    };
    const Case cases[] = {{15, -3e-6, 4}, {15, -3e-6, 5}, {71, -3e-6, 5}, {225, 5e-6, 4}, {232, 8e-6, 4}, {255, 2e-6, 6}};
    for (const Case& t : cases) {
        reset_model(32);
        add_form(1, 0, 0, 1.0);
        for (int i = 0; i < 8; ++i)
            if ((t.forms >> i & 1) != 0) {
                const int* f = forms[i];
                add_form(f[0], f[1], f[2], (f[0] + f[1] + f[2]) / std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]) - t.depth * (i + 1));
            }
        bc.max_corner_faces = t.limit;
        static ct_bc start;
        std::memcpy(&start, &bc, sizeof bc);
        const Outcome candidates = calculate_switched(corner_search_method, CornerSearch::candidates, CornerSearch::automatic, start);
        const Outcome triples = calculate_switched(corner_search_method, CornerSearch::triples, CornerSearch::automatic, start);
        EXPECT_TRUE(candidates == triples) << "forms " << t.forms << " limit " << t.limit << "\n triples:    " << describe(triples)
                                           << "\n candidates: " << describe(candidates);
    }
}

}  // namespace

}  // namespace corners_test_file
