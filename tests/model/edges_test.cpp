#include "edges.h"

#include "calc.h"
#include "morphology_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace edges_test_file {
using namespace morph_test;

namespace {

// Face f is among the first m - 1 faces of corner c.
bool corner_lists(int c, int m, int f) {
    for (int k = 1; k < m; ++k)
        if (bc.corner_face[k][c] == f) return true;
    return false;
}

class EdgesTest : public ::testing::Test {
protected:
    void SetUp() override { reset_model(); }
};

TEST_F(EdgesTest, CubeTetrahedronAndOctahedron) {
    struct Case {
        int pg, h, k, l;
        int faces, corners, edges;
    };
    const Case cases[] = {{32, 1, 0, 0, 6, 8, 12}, {30, 1, 1, 1, 4, 4, 6}, {32, 1, 1, 1, 8, 6, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pg " + std::to_string(c.pg));
        reset_model(c.pg);
        add_form(c.h, c.k, c.l, 1.0);
        clcmn();
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(bc.nface, c.faces);
        EXPECT_EQ(bc.ncorner, c.corners);
        EXPECT_EQ(bc.nedge, c.edges);
        EXPECT_EQ(bc.xtl_edge_first[1], 1);
        EXPECT_EQ(bc.xtl_edge_last[1], c.edges);
        expect_sound_polyhedron(1);
    }
}

TEST_F(EdgesTest, OnlyCornersSharingTwoFacesAreJoined) {
    // Three corners by hand: 1 and 2 share faces 5 and 7, 1 and 3 share only face 5.
    bc.xtl_corner_first[1] = 1;
    bc.xtl_corner_last[1] = bc.ncorner = 3;
    const int lists[3][3] = {{7, 5, 9}, {5, 7, 8}, {5, 10, 11}};
    for (int c = 1; c <= 3; ++c) {
        bc.corner_nface[c] = 3;
        for (int m = 1; m <= 3; ++m) bc.corner_face[m][c] = lists[c - 1][m - 1];
    }
    edges();
    ASSERT_EQ(bc.nedge, 1);
    EXPECT_EQ(bc.edge_c1[1], 1);
    EXPECT_EQ(bc.edge_c2[1], 2);
    EXPECT_EQ(bc.edge_f1[1], 7);  // in the order of the first corner's list
    EXPECT_EQ(bc.edge_f2[1], 5);
}

TEST_F(EdgesTest, HiddenFormIsNotPresent) {
    add_form(1, 0, 0, 1.0);
    add_form(1, 1, 1, 5.0);
    clcmn();
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.form_present[1], 1);
    EXPECT_EQ(bc.form_present[2], 0);
}

// Among few corners (compared by the faces that hold them) and many (where only corners sharing a
// face are compared) the edges are those of the rule itself, pair by pair: two faces in common,
// named in the first corner's order; also with a face listed twice on a corner and a face outside
// the face table shared beside one inside it.
TEST_F(EdgesTest, CornersGiveThePairwiseEdges) {
    for (int corners : {40, 64, 120})
        for (int variant = 0; variant < 3; ++variant) {
            SCOPED_TRACE("corners " + std::to_string(corners) + ", variant " + std::to_string(variant));
            reset_model();
            std::srand(11 + variant);
            bc.xtl_corner_first[1] = 1;
            bc.xtl_corner_last[1] = bc.ncorner = corners;
            for (int c = 1; c <= corners; ++c) {
                bc.corner_nface[c] = 3 + std::rand() % 3;
                for (int m = 1; m <= bc.corner_nface[c]; ++m) {
                    int f = 1 + std::rand() % 25;
                    while (corner_lists(c, m, f)) f = 1 + std::rand() % 25;
                    bc.corner_face[m][c] = f;
                }
            }
            const int a = corners / 3, b = corners - 5, c = corners / 4;
            if (variant == 1) bc.corner_face[2][a] = bc.corner_face[1][a];  // listed twice
            if (variant == 2) {  // a face outside the table as the second one shared
                bc.corner_face[1][10] = bc.corner_face[1][b] = -3;
                bc.corner_face[2][b] = bc.corner_face[2][10];
                bc.corner_face[1][c] = bc.corner_face[1][c + 1] = cap_faces + 5;
                bc.corner_face[2][c + 1] = bc.corner_face[2][c];
            }
            std::vector<std::array<int, 4>> expected;
            for (int c1 = 1; c1 <= corners; ++c1)
                for (int c2 = c1 + 1; c2 <= corners; ++c2) {
                    int common = 0, f1 = 0, f2 = 0;
                    for (int m = 1; m <= bc.corner_nface[c1]; ++m)
                        for (int n = 1; n <= bc.corner_nface[c2]; ++n)
                            if (bc.corner_face[m][c1] == bc.corner_face[n][c2]) {
                                ++common;
                                if (common == 1) f1 = bc.corner_face[m][c1];
                                if (common == 2) f2 = bc.corner_face[m][c1];
                            }
                    if (common >= 2) expected.push_back({c1, c2, f1, f2});
                }
            edges();
            std::vector<std::array<int, 4>> found;
            for (int e = 1; e <= bc.nedge; ++e) found.push_back({bc.edge_c1[e], bc.edge_c2[e], bc.edge_f1[e], bc.edge_f2[e]});
            EXPECT_GT(expected.size(), 20u);
            EXPECT_EQ(found, expected);
            EXPECT_EQ(bc.xtl_edge_last[1], bc.nedge);
        }
}

}  // namespace

}  // namespace edges_test_file
