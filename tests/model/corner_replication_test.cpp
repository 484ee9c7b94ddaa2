// Whole crystals computed in one symmetry wedge and copied out, checked against an independent
// intersection of every face's half-space, for every point group and setting.
#include "corner_replication.h"

#include "calc.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace corner_replication_test_file {
using namespace morph_test;

namespace {

struct Setting {
    int code;
    int rhombo;
};

// Forms that close a crystal in every point group; in the higher groups several of them are
// repeats of earlier forms and are deleted on the way.
void add_closing_forms() {
    add_form(1, 0, 0, 1.00);
    add_form(0, 1, 0, 1.07);
    add_form(0, 0, 1, 1.13);
    add_form(-1, 0, 0, 1.03);
    add_form(0, -1, 0, 1.11);
    add_form(0, 0, -1, 1.19);
    add_form(1, 1, 1, 1.37);
    add_form(-1, -1, -1, 1.41);
    add_form(1, 2, 3, 2.1);
    add_form(2, -1, 1, 1.9);
}

class WedgeReplicationTest : public ::testing::TestWithParam<Setting> {};

TEST_P(WedgeReplicationTest, WedgeCopiesGiveTheCrystalOfAllFaces) {
    const Setting s = GetParam();
    reset_model(s.code);
    cell_for(s.code > 100 ? s.code - 100 : s.code, s.rhombo);
    add_closing_forms();
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    clcmn();
    EXPECT_EQ(other_prompts(seam), std::vector<std::string>{});
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.nface, bc.xtl_face_last[1]);
    EXPECT_EQ(bc.nfaces_real, bc.nface);
    expect_sound_polyhedron(1);
    expect_corners_match_independent(1);
}

INSTANTIATE_TEST_SUITE_P(AllPointGroups, WedgeReplicationTest,
                         ::testing::Values(Setting{1, 0}, Setting{2, 0}, Setting{3, 0}, Setting{4, 0}, Setting{5, 0},
                                           Setting{6, 0}, Setting{7, 0}, Setting{8, 0}, Setting{9, 0}, Setting{10, 0},
                                           Setting{11, 0}, Setting{12, 0}, Setting{13, 0}, Setting{14, 0},
                                           Setting{15, 0}, Setting{16, 0}, Setting{17, 0}, Setting{18, 0},
                                           Setting{19, 0}, Setting{20, 0}, Setting{21, 0}, Setting{22, 0},
                                           Setting{23, 0}, Setting{24, 0}, Setting{25, 0}, Setting{26, 0},
                                           Setting{27, 0}, Setting{28, 0}, Setting{29, 0}, Setting{30, 0},
                                           Setting{31, 0}, Setting{32, 0}, Setting{111, 0}, Setting{112, 0},
                                           Setting{113, 0}, Setting{119, 0}, Setting{126, 0}, Setting{9, 1},
                                           Setting{10, 1}, Setting{11, 1}, Setting{12, 1}, Setting{13, 1},
                                           Setting{111, 1}, Setting{112, 1}, Setting{113, 1}),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             return "pg" + std::to_string(info.param.code) + (info.param.rhombo ? "rh" : "");
                         });

class ReplicationTest : public ::testing::Test {
protected:
    void SetUp() override { reset_model(); }
};

TEST_F(ReplicationTest, CubeFromItsWedgeHasEightCornersOfThreeFaces) {
    add_form(1, 0, 0, 1.0);
    clcmn();
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.nface, 6);
    ASSERT_EQ(bc.ncorner, 8);
    for (int c = 1; c <= 8; ++c) {
        EXPECT_EQ(bc.corner_nface[c], 3);
        EXPECT_NEAR(std::fabs(bc.corner_x[c]), 1.0, 1e-7);
        EXPECT_NEAR(std::fabs(bc.corner_z[c]), 1.0, 1e-7);
    }
    EXPECT_EQ(bc.nedge, 12);
}

TEST_F(ReplicationTest, MirrorCopyMergesCornersOnTheMirror) {
    // Point group m: a copy of a corner that lies on the mirror adds no corner.
    reset_model(4);
    set_cell(1.0, 1.2, 0.9, 90, 100, 90);
    add_form(1, 0, 0, 1.0);
    add_form(-1, 0, 0, 1.0);
    add_form(0, 0, 1, 1.0);
    add_form(0, 0, -1, 1.0);
    add_form(0, 1, 0, 1.0);
    add_form(1, 1, 1, 1.2);
    clcmn();
    ASSERT_EQ(wxgen.calc_abort, 0);
    expect_sound_polyhedron(1);
    expect_corners_match_independent(1);
}

}  // namespace

}  // namespace corner_replication_test_file
