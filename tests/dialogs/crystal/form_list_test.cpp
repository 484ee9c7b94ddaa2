// Forms list: multiplying the central distances, and with them the lengths of the model.
#include "form_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "crystal_fixture.h"
#include "file_text.h"
#include "model/calc.h"
#include "model/constants.h"
#include "model/perspective.h"
#include "datafiles/kdx_read.h"
#include "drawing/files/povray_file.h"
#include "scripted_seam.h"
#include "temp_dir.h"
#include "../../model/model_reset.h"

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
        wxgen.axes_disp_h = wxgen.axes_disp_v = wxgen.disp_h = wxgen.disp_v = 0.0;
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

// Multiply refuses, changing nothing, a factor that takes any value it changes past 1e300 or
// below 1e-300 (a fixed scale, which it divides, included); a value already past a bound may
// come back.
TEST_F(Multiply, AFactorThatTakesAValuePastTheBoundsChangesNothing) {
    struct Step {
        double factor;
        const char* refusal;  // nullptr: multiplied
    };
    struct Case {
        bool all;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {false,
         {{1e299, nullptr},
          {1e299, "The factor 1e+299 would make the central distance 1e+299 of form 1 (1 0 0) of crystal 1 larger "
                  "than 1e+300 - nothing was multiplied"},
          {1e-299, nullptr}}},
        {false,
         {{1e-300, nullptr},
          {1e-300, "The factor 1e-300 would make the central distance 1e-300 of form 1 (1 0 0) of crystal 1 smaller "
                   "than 1e-300 - nothing was multiplied"}}},
        {true,
         {{1e300, "The factor 1e+300 would make the central distance 3 of form 1 (1 0 0) of crystal 2 larger than "
                  "1e+300 - nothing was multiplied"}}},
        {true,
         {{1e-300, "The factor 1e-300 would make the fixed screen scale 4 larger than 1e+300 - nothing was "
                   "multiplied"}}},
        {true,
         {{1e-310, "The factor 1e-310 would make the central distance 1 of form 1 (1 0 0) of crystal 1 smaller than "
                   "1e-300 - nothing was multiplied"}}},
        {true,
         {{1e100, nullptr},
          {1e200, "The factor 1e+200 would make the central distance 3e+100 of form 1 (1 0 0) of crystal 2 larger "
                  "than 1e+300 - nothing was multiplied"},
          {1e-100, nullptr},
          {0.5, nullptr}}},
    };
    for (const Case& c : cases) {
        SetUp();
        ScriptedSeam seam;
        for (const Step& step : c.steps) {
            const auto model = std::make_unique<ct_bc>(bc);
            const auto view = std::make_unique<_wxgen>(wxgen);
            if (step.refusal) {
                seam.expect(step.refusal, "Message");
                EXPECT_FALSE(multiply_forms(step.factor, c.all)) << step.refusal;
                EXPECT_EQ(std::memcmp(model.get(), &bc, sizeof bc), 0) << step.refusal;
                for (const double _wxgen::*field :
                     {&_wxgen::fixed_scale_screen, &_wxgen::fixed_scale_print, &_wxgen::fixed_scale_pen,
                      &_wxgen::persp_distance, &_wxgen::axes_disp_h, &_wxgen::axes_disp_v, &_wxgen::disp_h,
                      &_wxgen::disp_v})
                    EXPECT_EQ((*view).*field, wxgen.*field) << step.refusal;
                continue;
            }
            EXPECT_TRUE(multiply_forms(step.factor, c.all)) << step.factor;
            EXPECT_EQ(bc.form_dist[1], model->form_dist[1] * step.factor);
            EXPECT_EQ(bc.form_dist[3], model->form_dist[3] * step.factor);
            EXPECT_EQ(wxgen.fixed_scale_screen, c.all ? view->fixed_scale_screen / step.factor : 4.0);
            EXPECT_EQ(wxgen.persp_distance, c.all ? view->persp_distance * step.factor : 10.0);
        }
    }
}

// Quartz in the OpenGL view with its symmetry elements, every parameter multiplied by a factor:
// the picture is fitted to the crystal as at factor 1 (the fitting scale times the factor is the
// one of factor 1), and the POV-Ray camera sees it at the same angle.
TEST(MultiplyAll, TheThreeDimensionalViewStaysFitted) {
    const kaldex::test::TempDir dir;
    const auto fitted = [&dir](double factor, double& angle) {
        geninit();
        morph_test::reset_model(32);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        int err = 0;
        finoutr(0, (std::string(KALDEX_SOURCE_DIR) + "/examples/quartz.kdx").c_str(), err);
        EXPECT_EQ(err, 0);
        bc.clino_view = 0;
        wxgen.scale_mode = scale_mode_universal;
        wxgen.scale_margin_factor = 0.96;
        wxgen.rescale_factor = 1.0;
        wxgen.draw_mode = draw_mode_gl;
        bc.symmetry_shown = 1;
        wxgen.persp_on = 1;
        wxgen.persp_distance = 20.0;
        if (factor != 1.0) EXPECT_TRUE(multiply_forms(factor, true));
        calcall();
        EXPECT_EQ(wxgen.calc_abort, 0);
        double scale = 0.0;
        maxscale(400, 300, scale);
        const std::string path = dir / "quartz.pov";
        EXPECT_TRUE(write_povray_file(bc, bc, path.c_str()));
        const std::string text = kaldex::test::file_text(path);
        const std::size_t at = text.find("angle ");
        angle = at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + 6);
        return scale;
    };
    double angle_at_one = 0.0;
    const double at_one = fitted(1.0, angle_at_one);
    ASSERT_GT(angle_at_one, 0.0);
    for (double factor : {2.0, 0.5, 1e-3, 1e3, 1e-100}) {
        SCOPED_TRACE(factor);
        double angle = 0.0;
        EXPECT_NEAR(fitted(factor, angle) * factor / at_one, 1.0, 1e-9);
        EXPECT_NEAR(angle, angle_at_one, 1e-5);
    }
}

}  // namespace
