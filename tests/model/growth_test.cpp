// Growth zoning in the model: the rate laws, the zone settings read defensively, and the model of
// one zone (form distances by law and growth window, a vanished form restarting outside).
#include "growth.h"

#include "calc.h"
#include "morphology_fixture.h"
#include "numeric.h"

#include <gtest/gtest.h>

#include <cmath>

// This file's own namespace: its names and its using directive reach no other file.
namespace growth_test_file {
using namespace morph_test;

namespace {

void set_intervals(int n, std::initializer_list<std::pair<double, double>> rows) {
    int i = 0;
    for (const auto& r : rows) {
        bc.growth_data[2 * i][n] = r.first;
        bc.growth_data[2 * i + 1][n] = r.second;
        ++i;
    }
    bc.growth_nint[n] = i;
}

TEST(GrowthRates, IntervalRateByTime) {
    reset_model();
    set_intervals(1, {{10.0, 1.0}, {20.0, 2.0}, {30.0, 3.0}});
    const struct {
        double t, rate;
    } cases[] = {{0.5, 10.0}, {1.0, 10.0}, {1.0 + 1e-7, 10.0}, {1.5, 20.0}, {3.0, 30.0}, {7.0, 30.0}};
    for (const auto& c : cases) EXPECT_EQ(interval_rate(1, c.t), c.rate) << "t " << c.t;
    bc.growth_nint[1] = 0;
    EXPECT_EQ(interval_rate(1, 0.5), 0.0) << "no intervals: no growth";
}

TEST(GrowthRates, ExponentialLawAndItsDefault) {
    reset_model();
    add_form(1, 0, 0, 2.0);
    bc.zone_type = 1;
    rcodef(1);
    EXPECT_EQ(exponential_rate(1, 0.7), 2.0) << "the default is the constant central distance";
    bc.growth_data[2][1] = 3.0;  // a2 t^b2 with b2 = 1
    bc.growth_data[4][1] = 1.0;  // a3 t^b3 with b3 = 2
    EXPECT_DOUBLE_EQ(exponential_rate(1, 2.0), 2.0 + 6.0 + 4.0);
}

TEST(ZoneSettings, ZeroOrLessFromAFileFallsBackOnDefaults) {
    reset_model();
    bc.nzones = 0;
    bc.zone_interval = -1.0;
    bc.zone_markers_on = 1;
    bc.zone_marker_interval = 0;
    EXPECT_EQ(zone_count(), 10);
    EXPECT_EQ(zone_time_step(), 0.10000000149011612);
    EXPECT_FALSE(marker_zone(bc, 0));
    EXPECT_FALSE(marker_zone(bc, 5));
    bc.zone_marker_interval = 5;
    EXPECT_TRUE(marker_zone(bc, 5));
    EXPECT_FALSE(marker_zone(bc, 4));
    bc.zone_markers_on = 0;
    EXPECT_FALSE(marker_zone(bc, 5));
}

// Cube {100} at 1 with {111} at 3, which leaves it no faces; both grow at constant rates.
void cube_with_vanished_octahedron() {
    reset_model(32);
    add_form(1, 0, 0, 1.0);
    add_form(1, 1, 1, 3.0);
    calcall();
    ASSERT_EQ(wxgen.calc_abort, 0);
    ASSERT_EQ(bc.form_present[2], 0);
    bc.zone_type = 1;
    bc.zone_interval = 0.25;
    bc.zone_total_time = 1.0;
    rcodef(1);
    rcodef(2);
}

TEST(ZoneModel, AVanishedFormRestartsJustOutsideTheCrystal) {
    cube_with_vanished_octahedron();
    const ZoneTimes times = begin_zone_sequence();
    EXPECT_EQ(bc.form_dist[1], 0.0) << "the growth laws start from nothing";
    bc.form_dist[1] = 1.0;  // as after an earlier zone: the cube of the calculation
    ASSERT_TRUE(compute_zone(times, 0.5, false));
    EXPECT_DOUBLE_EQ(bc.form_dist[1], 1.0 + 1.0 * 0.25);
    EXPECT_NEAR(bc.form_dist[2], 0.0001 + std::sqrt(3.0) + 3.0 * 0.25, 1e-9);
    end_zone_sequence(times);
    EXPECT_EQ(bc.form_dist[1], 1.0);
    EXPECT_EQ(bc.form_dist[2], 3.0);
}

TEST(ZoneModel, FirstZoneGrowsEveryFormFromZero) {
    cube_with_vanished_octahedron();
    const ZoneTimes times = begin_zone_sequence();
    ASSERT_TRUE(compute_zone(times, 0.25, true));
    EXPECT_DOUBLE_EQ(bc.form_dist[1], 0.25);
    EXPECT_DOUBLE_EQ(bc.form_dist[2], 0.75);
    EXPECT_NEAR(bc.corner_x[1] * bc.corner_x[1], 0.0625, 1e-9) << "the zone's cube has half edge 0.25";
    end_zone_sequence(times);
}

TEST(ZoneModel, LinearZonesFollowEachCrystalsWindow) {
    reset_model(32);
    add_form(1, 0, 0, 2.0);
    bc.zone_type = 0;
    bc.nzones = 4;
    bc.epitaxy_state = 1;  // windows as stored; no guest to place
    bc.epi_start_time[1] = 0.0, bc.epi_end_time[1] = 0.5;
    const ZoneTimes times = begin_zone_sequence();
    EXPECT_EQ(times.step, 0.25);
    EXPECT_EQ(times.end, 1.0);
    ASSERT_TRUE(compute_zone(times, 0.25, true));
    EXPECT_DOUBLE_EQ(bc.form_dist[1], 1.0) << "half of its window";
    ASSERT_TRUE(compute_zone(times, 0.75, false));
    EXPECT_DOUBLE_EQ(bc.form_dist[1], 2.0) << "full size after its end";
    end_zone_sequence(times);
}

TEST(FullSizeCorners, ScaleAndRestoreExactly) {
    reset_model(32);
    add_form(1, 0, 0, 1.0);
    calcall();
    const double x = bc.corner_x[3], z = bc.corner_z[5];
    {
        const FullSizeCorners full;
        full.scale(0.1);
        EXPECT_DOUBLE_EQ(bc.corner_x[3], 0.1 * x);
        full.scale(0.7);
        full.restore();
    }
    EXPECT_EQ(bc.corner_x[3], x);
    EXPECT_EQ(bc.corner_z[5], z);
}

}  // namespace

}  // namespace growth_test_file
