// Forms list: multiplying the central distances, and with them the lengths of the model.
#include "form_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "crystal_fixture.h"
#include "scripted_seam.h"

namespace {

using kaldex::test::ScriptedSeam;

class Multiply : public ::testing::Test {
protected:
    void SetUp() override {
        crystal_test::reset_crystal_model();
        crystal_test::add_forms(2, 2);
        bc.form_dist[3] = 3.0;
        wxgen.fixed_scale_screen = 4.0;
        wxgen.fixed_scale_print = 2.0;
        wxgen.fixed_scale_pen = 1.0;
        wxgen.persp_distance = 10.0;
        bc.section_height = 0.5;
        bc.epi_dist[2] = 1.5;
        bc.growth_data[3][4] = 2.0;
        bc.epi_end_time[20] = 1.0;
    }
};

TEST_F(Multiply, AFactorOfOneChangesNothing) {
    const auto before = std::make_unique<ct_bc>(bc);
    EXPECT_TRUE(multiply_forms(1.0, true));
    EXPECT_EQ(std::memcmp(before.get(), &bc, sizeof bc), 0);
}

TEST_F(Multiply, WithoutTheCheckBoxOnlyCentralDistancesOfAllCrystals) {
    bc.cur_crystal = 2;
    EXPECT_TRUE(multiply_forms(2.0, false));
    EXPECT_DOUBLE_EQ(bc.form_dist[1], 2.0);
    EXPECT_DOUBLE_EQ(bc.form_dist[3], 6.0) << "the guest's forms too";
    EXPECT_DOUBLE_EQ(wxgen.persp_distance, 10.0);
    EXPECT_DOUBLE_EQ(bc.growth_data[3][4], 2.0);
}

TEST_F(Multiply, WithTheCheckBoxTheLengthsScaleAndTheFixedScalesShrink) {
    EXPECT_TRUE(multiply_forms(2.0, true));
    EXPECT_DOUBLE_EQ(wxgen.fixed_scale_screen, 2.0);
    EXPECT_DOUBLE_EQ(wxgen.fixed_scale_print, 1.0);
    EXPECT_DOUBLE_EQ(wxgen.fixed_scale_pen, 0.5);
    EXPECT_DOUBLE_EQ(wxgen.persp_distance, 20.0);
    EXPECT_DOUBLE_EQ(bc.section_height, 1.0);
    EXPECT_DOUBLE_EQ(bc.epi_dist[2], 3.0);
    EXPECT_DOUBLE_EQ(bc.growth_data[3][4], 4.0);
    EXPECT_DOUBLE_EQ(bc.epi_end_time[20], 2.0);
}

TEST_F(Multiply, AFactorOfZeroOrLessIsRefused) {
    ScriptedSeam seam;
    for (double factor : {0.0, -2.0}) {
        seam.expect("The factor must be greater than zero", "Message");
        EXPECT_FALSE(multiply_forms(factor, true));
    }
    EXPECT_DOUBLE_EQ(bc.form_dist[1], 1.0);
    EXPECT_DOUBLE_EQ(wxgen.fixed_scale_screen, 4.0);
}

}  // namespace
