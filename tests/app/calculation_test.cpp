// The shell's calculation: a failed calculation leaves the last good crystal with its orientation,
// and data edits that were not calculated hide the picture until Calculate.
#include "app_test_env.h"

#include <wx/dcmemory.h>

#include <memory>

#include "base_canvas.h"
#include "calculation.h"
#include "graphics_window.h"
#include "grax_handlers.h"
#include "model/rotation.h"

using namespace app_test;

namespace {

class CalculationTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_calc_");
        write_crystal(dir_ + "/cube.kdx");
        kaldex::test::ScriptedSeam seam;
        act_on_command_line({"cube.kdx"}, dir_);
        settle();
        ASSERT_NE(graphics_window(), nullptr);
        ASSERT_EQ(wxgen.data_state, 2);
        wxgen.auto_recalc = 0;
    }
    void TearDown() override {
        wxgen.data_modified = false;
        close_windows();
        remove_dir(dir_);
    }

    GraxFrame& window() { return *graphics_window(); }

    // Whether the canvas would draw the crystal (rather than ask for Calculate).
    bool canvas_draws() {
        wxBitmap bitmap(10, 10);
        wxMemoryDC dc(bitmap);
        return window().basecanvas->getconstants(dc);
    }

    // Turn the crystal by degrees about the viewer's z axis.
    static void turn(double degrees) {
        rdiag(wxgen.view_matrix);
        wxgen.rot_angles[1] = 0.0;
        wxgen.rot_angles[2] = 0.0;
        wxgen.rot_angles[3] = 1.0;
        rotmat(degrees);
        rotate(0);
    }

    // Calculate, answering the failure's message with OK.
    void calculate_failing() {
        kaldex::test::ScriptedSeam seam;
        seam.allow_any(wxOK);
        grax_calculate(window());
        EXPECT_NE(wxgen.calc_abort, 0) << "the edit did not make the calculation fail";
    }

    std::string dir_;
};

// What the picture is drawn from, and the orientation.
struct Picture {
    explicit Picture() : model(std::make_unique<ct_bc>(bc)) {
        std::memcpy(saved_view, wxgen.saved_view_matrix, sizeof saved_view);
        clino_on = wxgen.clino_on;
    }
    void expect_same() const {
        EXPECT_EQ(bc.nform, model->nform);
        EXPECT_EQ(bc.form_dist[1], model->form_dist[1]);
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(bc.form_hkl[1][c], model->form_hkl[1][c]);
        EXPECT_EQ(bc.nface, model->nface);
        ASSERT_EQ(bc.xtl_corner_last[1], model->xtl_corner_last[1]);
        for (int c = bc.xtl_corner_first[1]; c <= bc.xtl_corner_last[1]; ++c) {
            EXPECT_DOUBLE_EQ(bc.corner_y[c], model->corner_y[c]) << "corner " << c;
            EXPECT_DOUBLE_EQ(bc.corner_z[c], model->corner_z[c]) << "corner " << c;
        }
        EXPECT_EQ(std::memcmp(saved_view, wxgen.saved_view_matrix, sizeof saved_view), 0);
        EXPECT_EQ(wxgen.clino_on, clino_on);
        EXPECT_EQ(wxgen.data_state, 2);
    }
    std::unique_ptr<ct_bc> model;
    double saved_view[4][4];
    int clino_on;
};

}  // namespace

TEST_F(CalculationTest, AFailedCalculationLeavesTheLastGoodCrystalTurnedAsItWas) {
    struct Case {
        const char* edit;
        void (*apply)();
    } cases[] = {
        {"negative central distance", [] { bc.form_dist[1] = -1.0; }},
        {"indices 0 0 0", [] { bc.form_hkl[1][1] = bc.form_hkl[1][2] = bc.form_hkl[1][3] = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        turn(30.0);
        const Picture good;
        run_data_edit(
            window(),
            [&c] {
                c.apply();
                return true;
            },
            DataEdit::needs_calculation);
        EXPECT_TRUE(calculation_needed());
        EXPECT_FALSE(canvas_draws()) << "the canvas shows a crystal the data no longer hold";
        calculate_failing();
        good.expect_same();
        EXPECT_FALSE(calculation_needed());
        EXPECT_TRUE(canvas_draws());
    }
}

TEST_F(CalculationTest, EditsSinceTheLastGoodCrystalAreTakenBackByAFailedCalculate) {
    const Picture good;
    // Two edits without automatic recalculation, the second one bad.
    for (double distance : {2.0, -3.0})
        run_data_edit(
            window(),
            [distance] {
                bc.form_dist[1] = distance;
                return true;
            },
            DataEdit::needs_calculation);
    calculate_failing();
    good.expect_same();

    // A good edit calculated with Calculate is the next good crystal.
    run_data_edit(
        window(),
        [] {
            bc.form_dist[1] = 2.0;
            return true;
        },
        DataEdit::needs_calculation);
    grax_calculate(window());
    EXPECT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.form_dist[1], 2.0);
    EXPECT_TRUE(canvas_draws());
}

TEST_F(CalculationTest, EditsNeedACalculationOnlyWhenTheyChangedDataTheCalculationUses) {
    struct Case {
        const char* edit;
        DataEdit kind;
        bool change;
        bool needs_calculation;
    } cases[] = {
        {"changed form", DataEdit::needs_calculation, true, true},
        {"dialog left unchanged", DataEdit::needs_calculation, false, false},
        {"fills or zones", DataEdit::drawn_only, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        run_data_edit(
            window(),
            [&c] {
                if (c.change) bc.form_dist[1] *= 1.5;
                return true;
            },
            c.kind);
        EXPECT_EQ(calculation_needed(), c.needs_calculation);
        EXPECT_EQ(canvas_draws(), !c.needs_calculation);
        grax_calculate(window());
        EXPECT_FALSE(calculation_needed());
    }
}

TEST_F(CalculationTest, WithAutomaticRecalculationAnEditIsCalculatedAtOnce) {
    wxgen.auto_recalc = 1;
    run_data_edit(
        window(),
        [] {
            bc.form_dist[1] = 2.0;
            return true;
        },
        DataEdit::needs_calculation);
    EXPECT_FALSE(calculation_needed());
    EXPECT_TRUE(canvas_draws());
    EXPECT_EQ(wxgen.data_state, 2);
}
