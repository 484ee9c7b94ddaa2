// Forms list: multiplying the central distances, and with them the lengths of the model.
#include "form_list.h"

#include <gtest/gtest.h>

#include <cmath>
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
        wxgen.scale_mode = scale_mode_fixed;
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

// The settings a new crystal starts with that Multiply all scales: striations, 3D sizes,
// perspective, fixed scales; none of them in use.
void multiply_start_settings() {
    crystal_test::reset_crystal_model();
    crystal_test::add_forms(1, 0);
    bc.striation_max_interval = 0.2;
    bc.striation_max_length = 0.3;
    bc.threed_cylinder_radius = 0.02;
    bc.sym3d_mirror_thickness = 0.01;
    bc.sym3d_symbol_size = 0.24;
    bc.sym3d_crystal_scale = 0.6;
    wxgen.persp_distance = 40.0;
    wxgen.persp_on = 0;
    wxgen.fixed_scale_screen = wxgen.fixed_scale_print = wxgen.fixed_scale_pen = 1.0;
    wxgen.scale_mode = scale_mode_each_view;
    wxgen.axes_disp_h = wxgen.axes_disp_v = wxgen.disp_h = wxgen.disp_v = 0.0;
}

// Settings the crystal does not use (striations where none are drawn, the 3D sizes of a picture
// without edge cylinders or symmetry elements, the fixed scales outside the fixed-scale mode, the
// perspective distance with perspective off) block no factor: with the start settings Multiply all
// by 1e-300 and by 1e300 is taken, every such setting held within the bounds. In use, they refuse.
TEST(MultiplyStartSettings, SettingsTheCrystalDoesNotUseBlockNoFactor) {
    for (double factor : {1e-300, 1e300}) {
        SCOPED_TRACE(factor);
        const double form = factor < 1.0 ? 1.35 : 0.75;
        multiply_start_settings();
        bc.form_dist[1] = form;
        EXPECT_TRUE(multiply_forms(factor, true));
        EXPECT_EQ(bc.form_dist[1], form * factor);
        for (double held : {bc.striation_max_interval, bc.striation_max_length, bc.threed_cylinder_radius,
                            bc.sym3d_mirror_thickness, bc.sym3d_symbol_size, bc.sym3d_crystal_scale,
                            wxgen.fixed_scale_screen, wxgen.fixed_scale_print, wxgen.fixed_scale_pen,
                            wxgen.persp_distance}) {
            EXPECT_GE(held, 1e-300);
            EXPECT_LE(held, 1e300);
        }
        EXPECT_EQ(bc.striation_max_interval, factor < 1.0 ? 1e-300 : 0.2 * 1e300);
        EXPECT_EQ(wxgen.persp_distance, factor < 1.0 ? 40 * 1e-300 : 1e300);

        multiply_start_settings();
        bc.nstriations = 1;
        bc.threed_edges_cylinders = 1;
        wxgen.persp_on = 1;
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        EXPECT_FALSE(multiply_forms(factor, true));
        ASSERT_EQ(seam.seen().size(), 1u);
        const std::string said = seam.seen()[0].text;
        EXPECT_NE(said.find(factor < 1.0 ? "striation" : "perspective"), std::string::npos) << said;
        EXPECT_EQ(bc.striation_max_interval, 0.2);
        EXPECT_EQ(bc.threed_cylinder_radius, 0.02);
        EXPECT_EQ(bc.form_dist[1], 1.0);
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
