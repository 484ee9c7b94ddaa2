#include "edges.h"

#include "calc.h"
#include "morphology_fixture.h"

#include <gtest/gtest.h>

using namespace morph_test;

namespace {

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

}  // namespace
