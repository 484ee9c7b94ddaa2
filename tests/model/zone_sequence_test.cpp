// The section picture's sequence: the model side computes each zone's section and hands it to the
// drawing, keeps the drawn section as the previous one, stops on an abort and drops a section
// appended to the crystal.
#include "zone_sequence.h"

#include "calc.h"
#include "morphology_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace zone_sequence_test_file {
using namespace morph_test;

namespace {

// Records what the sequence hands over: per zone the section's first corner and corner count.
class RecordingPicture : public SectionPicture {
public:
    bool begin(const crystal_model&) override {
        calls.push_back("begin");
        return begin_answer;
    }
    void zone(const crystal_model& m) override {
        calls.push_back("zone");
        corners.push_back(m.nsection_corners);
        reach.push_back(std::fabs(m.section_x[1]));
        if (abort_in_zone == static_cast<int>(corners.size())) wxgen.calc_abort = 1;
    }
    void end() override { calls.push_back("end"); }

    bool begin_answer = true;
    int abort_in_zone = 0;
    std::vector<std::string> calls;
    std::vector<int> corners;
    std::vector<double> reach;
};

class ZoneSequence : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model(32);
        bc.ovl_tol = 0.001;
        bc.ovl_eps = 5e-9;
        add_form(1, 0, 0, 1.0);
        calcall();
        ASSERT_EQ(wxgen.calc_abort, 0);
        bc.nzones = 4;
        bc.section_added_corners = 3;
        bc.section_added_edges = 2;
    }
    RecordingPicture picture;
};

TEST_F(ZoneSequence, OneSectionIsHandedOverAndKept) {
    draw_section_picture(picture);
    EXPECT_EQ(picture.calls, (std::vector<std::string>{"begin", "zone", "end"}));
    EXPECT_EQ(picture.corners, std::vector<int>{4});
    EXPECT_EQ(bc.section_corner_count_prev, 4);
    EXPECT_EQ(bc.section_added_corners, 0) << "an appended section is dropped";
    EXPECT_EQ(bc.section_added_edges, 0);
}

TEST_F(ZoneSequence, LinearZonesGrowAndTheCrystalComesBack) {
    bc.section_type = section_type_zones;
    const double x = bc.corner_x[1], y = bc.corner_y[1];
    draw_section_picture(picture);
    ASSERT_EQ(picture.reach.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(picture.reach[i], (i + 1) / 4.0, 1e-9) << i;
    EXPECT_EQ(picture.calls.back(), "end");
    EXPECT_EQ(bc.corner_x[1], x);
    EXPECT_EQ(bc.corner_y[1], y);
}

TEST_F(ZoneSequence, RefusedBeginDrawsNothingButDropsTheAppendedSection) {
    bc.section_type = section_type_zones;
    picture.begin_answer = false;
    draw_section_picture(picture);
    EXPECT_EQ(picture.calls, std::vector<std::string>{"begin"});
    EXPECT_EQ(bc.nsection_corners, 0) << "no section computed";
    EXPECT_EQ(bc.section_added_corners, 0);
}

TEST_F(ZoneSequence, AnAbortInAZoneStopsWithoutKeepingIt) {
    bc.section_type = section_type_zones;
    picture.abort_in_zone = 2;
    draw_section_picture(picture);
    EXPECT_EQ(picture.corners.size(), 2u);
    EXPECT_EQ(picture.calls.back(), "end");
    EXPECT_NEAR(std::fabs(bc.section_x[2]), 0.25, 1e-9) << "the first zone stays the previous one";
}

}  // namespace

}  // namespace zone_sequence_test_file
