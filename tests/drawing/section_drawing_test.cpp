// The section-zoning picture on the screen: one section outline, linear growth zones with marker
// zones and sector boundaries, zones by growth laws, the pause notice, and the model left whole.
#include "drawing/draw_driver.h"
#include "drawing/growth_zones.h"
#include "drawing/section_drawing.h"

#include "calc.h"
#include "drawing_fixture.h"
#include "numeric.h"
#include "scripted_seam.h"
#include "section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// This file's own namespace: its names and its using directive reach no other file.
namespace section_drawing_test_file {
using namespace draw_test;
using kaldex::test::ScriptedSeam;

namespace {

// Draws sections through a cube and checks them by counting recorded lines of each colour and
// measuring how far they reach from the centre. Giving every role its own colour is what lets a
// test tell outlines, sector boundaries, markers and form edges apart. The fixture computes the
// solid once with calcall; a test then sets the section globals and calls secmas, which draws into
// the recording target. Several tests also check that the corners or form distances have their
// full-size values again afterwards.
constexpr int one_face_colour = 0x102030;
constexpr int two_face_colour = 0x203040;
constexpr int sector_colour = 0x304050;
constexpr int marker_colour = 0x405060;
constexpr int form_colour = 0x506070;

class SectionPicture : public ::testing::Test {
protected:
    void SetUp() override {
        reset_drawing_state();
        wxgen.inv_sqrt_three = 1.0 / std::sqrt(3.0);
        set_capacity_words();
        bc.ngrowth_terms = 16;
        bc.ovl_tol = 0.001;
        bc.ovl_eps = 5e-9;
        bc.ncrystal = bc.cur_crystal = 1;
        bc.point_group[1] = 32;
        bc.cell_a[1] = bc.cell_b[1] = bc.cell_c[1] = 1.0;
        bc.cell_alpha[1] = bc.cell_beta[1] = bc.cell_gamma[1] = 90.0;
        bc.xtl_form_first[1] = 1;
        bc.nform = bc.xtl_form_last[1] = 1;
        bc.form_hkl[1][1] = 1;
        bc.form_dist[1] = 1.0;
        bc.form_color[1] = form_colour;
        // The solid is computed from the cell, point group and form above, so those must be set
        // first. One form (1 0 0) at distance 1 gives a cube reaching 1 unit either side of the
        // centre, and the expected sizes below rest on that.
        calcall();
        ASSERT_EQ(wxgen.calc_abort, 0);

        bc.display_mode = display_mode_section;
        bc.zone_color_one_face = one_face_colour;
        bc.zone_color_b = two_face_colour;
        bc.zone_color_c = sector_colour;
        bc.zone_marker_color = marker_colour;
        bc.nzones = 10;
        bc.zone_marker_interval = 5;
        bc.zone_interval = 0.25;
        bc.zone_total_time = 1.0;
    }

    // Half the width of line op as drawing units from the centre.
    static double reach(const Op& op) {
        // Only x is needed: in a centred square, upright edges lie at the half width and level
        // edges end there. At 100 dots per unit, an end 100 dots from the centre gives 1.0, and
        // the tolerance 0.011 used below is just over one dot.
        return std::max({std::abs(op.x1 - wxgen.center_x), std::abs(op.x2 - wxgen.center_x)}) / wxgen.scale_screen;
    }

    RecordingTarget target;
};

TEST_F(SectionPicture, SingleOutlineOrNothingOutside) {
    secmas(bc);
    EXPECT_EQ(target.lines_in(one_face_colour).size(), 4u);
    for (const Op& op : target.lines_in(one_face_colour)) EXPECT_NEAR(reach(op), 1.0, 0.011);
    EXPECT_EQ(bc.section_corner_count_prev, 4) << "the drawn set is kept as the previous one";

    target.ops.clear();
    // The cube ends at 1.0, so a plane at 1.5 misses it.
    bc.section_height = 1.5;
    secmas(bc);
    EXPECT_TRUE(target.of_kind("line").empty());
    EXPECT_EQ(bc.nsection_corners, 0);
}

TEST_F(SectionPicture, TenLinearZonesNestFromOneTenth) {
    bc.section_type = 1;
    bc.zone_sector_boundaries = 1;
    // The corners are compared exactly at the end, so even a rounding error left by scaling them
    // for the zones would fail the test.
    const double x = bc.corner_x[1], y = bc.corner_y[1], z = bc.corner_z[1];
    secmas(bc);
    const auto outline = target.lines_in(one_face_colour);
    // Ten zones of four edges each, innermost first. Sector lines join a zone to the one before
    // it, which leaves nine zones with four each, 36.
    ASSERT_EQ(outline.size(), 40u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(reach(outline[i]), 0.1, 0.011) << "the first zone is one tenth";
    EXPECT_NEAR(reach(outline.back()), 1.0, 0.011);
    EXPECT_EQ(target.lines_in(sector_colour).size(), 36u) << "four per zone from the second zone on";
    EXPECT_EQ(bc.zone_current, 11);
    EXPECT_EQ(bc.corner_x[1], x);
    EXPECT_EQ(bc.corner_y[1], y);
    EXPECT_EQ(bc.corner_z[1], z) << "the corners are back at full size";
}

TEST_F(SectionPicture, EmptyZonesDoNotCountForMarkers) {
    bc.section_type = 1;
    bc.zone_markers_on = 1;
    bc.section_height = 0.55;  // zones 1 to 5 are too small to reach the plane
    secmas(bc);
    EXPECT_EQ(target.lines_in(one_face_colour).size(), 16u);
    EXPECT_EQ(target.lines_in(marker_colour).size(), 4u) << "the fifth drawn zone";
    // The counter ends one past the zones drawn: zones 6 to 10 make five, so it stands at 6,
    // against 11 after ten full zones.
    EXPECT_EQ(bc.zone_current, 6);
}

TEST_F(SectionPicture, MarkerZonesKeepTheirColourWithFormColours) {
    bc.section_type = 1;
    bc.zone_markers_on = 1;
    bc.zone_one_face_edge_colors = 1;
    secmas(bc);
    EXPECT_TRUE(target.lines_in(one_face_colour).empty());
    // With a marker interval of 5, zones 5 and 10 are markers and give 8 lines; the other eight
    // zones give 32 in the form's colour.
    EXPECT_EQ(target.lines_in(form_colour).size(), 32u);
    EXPECT_EQ(target.lines_in(marker_colour).size(), 8u);
}

TEST_F(SectionPicture, PauseNoticeCancelDrawsNothing) {
    bc.section_type = 1;
    bc.zone_epitaxy_times = 1;
    for (int answer : {wxCANCEL, wxOK}) {
        // The target records across both passes, so the lines of one answer must not be counted
        // for the next.
        target.ops.clear();
        ScriptedSeam seam;
        seam.expect("KALDEX will pause between zones and wait for you to press any key", "", answer);
        secmas(bc);
        EXPECT_EQ(target.lines_in(one_face_colour).size(), answer == wxOK ? 40u : 0u);
    }
}

TEST_F(SectionPicture, GrowthLawZonesRestoreTheDistances) {
    bc.section_type = 1;
    bc.zone_type = 1;
    rcodef(1);
    secmas(bc);
    const auto outline = target.lines_in(one_face_colour);
    // Total time 1.0 in steps of 0.25 makes four zones of four edges, the first reaching 0.25 and
    // the last the full size.
    ASSERT_EQ(outline.size(), 16u);
    EXPECT_NEAR(reach(outline[0]), 0.25, 0.011);
    EXPECT_NEAR(reach(outline.back()), 1.0, 0.011);
    EXPECT_EQ(bc.form_dist[1], 1.0);
}

TEST_F(SectionPicture, AFailedZoneStopsAndStillRestoresTheDistances) {
    bc.section_type = 1;
    bc.zone_type = 2;
    rcodef(1);
    // Set after rcodef so that the call cannot replace it.
    bc.growth_data[0][1] = -1.0;  // shrinking from nothing: no solid
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    secmas(bc);
    EXPECT_FALSE(seam.seen().empty());
    EXPECT_TRUE(target.of_kind("line").empty());
    // The distance must come back on the failure path too, or the next drawing would start from
    // the failed zone's value.
    EXPECT_EQ(bc.form_dist[1], 1.0);
}

}  // namespace

}  // namespace section_drawing_test_file
