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

struct CornerReplicationSetting {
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

class WedgeReplicationTest : public ::testing::TestWithParam<CornerReplicationSetting> {};

TEST_P(WedgeReplicationTest, WedgeCopiesGiveTheCrystalOfAllFaces) {
    const CornerReplicationSetting s = GetParam();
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
                         ::testing::Values(CornerReplicationSetting{1, 0}, CornerReplicationSetting{2, 0}, CornerReplicationSetting{3, 0}, CornerReplicationSetting{4, 0}, CornerReplicationSetting{5, 0},
                                           CornerReplicationSetting{6, 0}, CornerReplicationSetting{7, 0}, CornerReplicationSetting{8, 0}, CornerReplicationSetting{9, 0}, CornerReplicationSetting{10, 0},
                                           CornerReplicationSetting{11, 0}, CornerReplicationSetting{12, 0}, CornerReplicationSetting{13, 0}, CornerReplicationSetting{14, 0},
                                           CornerReplicationSetting{15, 0}, CornerReplicationSetting{16, 0}, CornerReplicationSetting{17, 0}, CornerReplicationSetting{18, 0},
                                           CornerReplicationSetting{19, 0}, CornerReplicationSetting{20, 0}, CornerReplicationSetting{21, 0}, CornerReplicationSetting{22, 0},
                                           CornerReplicationSetting{23, 0}, CornerReplicationSetting{24, 0}, CornerReplicationSetting{25, 0}, CornerReplicationSetting{26, 0},
                                           CornerReplicationSetting{27, 0}, CornerReplicationSetting{28, 0}, CornerReplicationSetting{29, 0}, CornerReplicationSetting{30, 0},
                                           CornerReplicationSetting{31, 0}, CornerReplicationSetting{32, 0}, CornerReplicationSetting{111, 0}, CornerReplicationSetting{112, 0},
                                           CornerReplicationSetting{113, 0}, CornerReplicationSetting{119, 0}, CornerReplicationSetting{126, 0}, CornerReplicationSetting{9, 1},
                                           CornerReplicationSetting{10, 1}, CornerReplicationSetting{11, 1}, CornerReplicationSetting{12, 1}, CornerReplicationSetting{13, 1},
                                           CornerReplicationSetting{111, 1}, CornerReplicationSetting{112, 1}, CornerReplicationSetting{113, 1}),
                         [](const ::testing::TestParamInfo<CornerReplicationSetting>& info) {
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
