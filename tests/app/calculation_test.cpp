// The shell's calculation: a failed calculation keeps the data as typed and the orientation, and
// data edits that were not calculated hide the picture until Calculate.
#include "app_test_env.h"

#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "base_canvas.h"
#include "calculation.h"
#include "graphics_window.h"
#include "grax_handlers.h"
#include "grax_ids.h"
#include "model/rotation.h"
#include "right_bar_commands.h"
#include "right_panel.h"
#include "validialog.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace calculation_test_file {
using namespace app_test;

namespace {

class CalculationTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_calc_");
        ASSERT_TRUE(open_cube_in(dir_));
        ASSERT_EQ(wxgen.data_state, 2);
        wxgen.auto_recalc = 0;
    }
    void TearDown() override {
        close_cube_in(dir_);
    }

    GraxFrame& window() { return *graphics_window(); }

    // Whether the canvas would draw the crystal (rather than ask for Calculate).
    bool canvas_draws() {
        wxBitmap bitmap(10, 10);
        wxMemoryDC dc(bitmap);
        return window().basecanvas->getconstants(dc);
    }

    // An edit of the data confirmed with OK, on the road of every crystal-data dialog.
    void edit(void (*apply)()) {
        run_data_edit(
            window(),
            [apply] {
                apply();
                return true;
            },
            DataEdit::needs_calculation);
    }

    // Draw the picture on the canvas now, as an expose does.
    void paint() {
        wxgen.redraw_pending = 1;
        window().basecanvas->Refresh(true);
        window().basecanvas->Update();
        settle();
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

// What the user typed and the orientation, compared after a failed calculation.
struct Typed {
    Typed() : model(std::make_unique<ct_bc>(bc)) {
        std::memcpy(view, wxgen.view_matrix, sizeof view);
        std::memcpy(saved_view, wxgen.saved_view_matrix, sizeof saved_view);
        std::memcpy(clino, wxgen.clino_matrix, sizeof clino);
        clino_on = wxgen.clino_on;
    }
    void expect_kept() const {
        EXPECT_EQ(std::memcmp(model.get(), &bc, sizeof bc), 0) << "the data are not those typed";
        EXPECT_STREQ(bc.crystal_title[1], model->crystal_title[1]);
        EXPECT_EQ(bc.form_dist[1], model->form_dist[1]);
        EXPECT_EQ(bc.ntwin, model->ntwin);
        EXPECT_EQ(bc.ncplane, model->ncplane);
        EXPECT_EQ(std::memcmp(view, wxgen.view_matrix, sizeof view), 0) << "the crystal turned";
        EXPECT_EQ(std::memcmp(saved_view, wxgen.saved_view_matrix, sizeof saved_view), 0);
        EXPECT_EQ(std::memcmp(clino, wxgen.clino_matrix, sizeof clino), 0);
        EXPECT_EQ(wxgen.clino_on, clino_on);
    }
    std::unique_ptr<ct_bc> model;
    double view[4][4], saved_view[4][4], clino[4][4];
    int clino_on;
};

}  // namespace

TEST_F(CalculationTest, AFailedCalculationKeepsTheTypedDataAndTheOrientationAndAsksForCalculate) {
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
        grax_toggle_clino(window());
        run_data_edit(
            window(),
            [&c] {
                c.apply();
                return true;
            },
            DataEdit::needs_calculation);
        EXPECT_TRUE(calculation_needed());
        EXPECT_FALSE(canvas_draws()) << "the canvas shows a crystal the data no longer hold";
        const Typed typed;
        calculate_failing();
        typed.expect_kept();
        EXPECT_EQ(wxgen.data_state, 2);
        EXPECT_TRUE(calculation_needed());
        EXPECT_FALSE(canvas_draws()) << "the old crystal is drawn for data it is not the picture of";

        // The user mends the data and calculates again.
        run_data_edit(
            window(),
            [] {
                bc.form_hkl[1][1] = 1;
                bc.form_hkl[1][2] = bc.form_hkl[1][3] = 0;
                bc.form_dist[1] = 1.0;
                return true;
            },
            DataEdit::needs_calculation);
        kaldex::test::ScriptedSeam quiet;
        grax_calculate(window());
        EXPECT_EQ(wxgen.calc_abort, 0);
        EXPECT_FALSE(calculation_needed());
        EXPECT_TRUE(canvas_draws());
        grax_toggle_clino(window());
    }
}

TEST_F(CalculationTest, EditsSinceTheLastGoodCrystalAreKeptByAFailedCalculate) {
    // Title, a distance, a twin and a composition plane, then an edit that makes the calculation
    // fail: nothing of it is lost.
    edit([] { std::snprintf(bc.crystal_title[1], sizeof bc.crystal_title[1], "%s", "Typed title"); });
    edit([] { bc.form_dist[1] = 1.25; });
    edit([] {
        bc.ntwin = 1;
        bc.twin_type[1] = 1;
        bc.twin_hkl[1][1] = bc.twin_hkl[2][1] = bc.twin_hkl[3][1] = 1;
        bc.twin_parent[1] = 0;
        bc.twin_scale[1] = 1.0;
    });
    edit([] {
        bc.ncplane = 1;
        bc.cplane_hkl[1][1] = bc.cplane_hkl[2][1] = bc.cplane_hkl[3][1] = 1;
    });
    edit([] { bc.form_hkl[1][1] = bc.form_hkl[1][2] = bc.form_hkl[1][3] = 0; });
    EXPECT_TRUE(wxgen.data_modified);
    const Typed typed;
    calculate_failing();
    typed.expect_kept();
    EXPECT_STREQ(bc.crystal_title[1], "Typed title");
    EXPECT_EQ(bc.form_dist[1], 1.25);
    EXPECT_TRUE(wxgen.data_modified) << "the edits are still to be saved";
    EXPECT_FALSE(canvas_draws());

    // Calculate again without a change fails the same way and still keeps everything.
    calculate_failing();
    typed.expect_kept();
}

// The right bar's form list edits the data as every dialog does: a change is marked modified, and
// a calculation that fails on it leaves the canvas asking for Calculate, not the old crystal.
TEST_F(CalculationTest, RightBarEditsAreMarkedAndAFailureOnThemAsksForCalculate) {
    ASSERT_NE(window().rightbar, nullptr);
    wxgen.data_modified = false;

    // Add, cancelled in the form editor: the new form goes again and nothing is marked.
    when_modal([](wxDialog& d) { click(d, wxID_CANCEL); });
    {
        kaldex::test::ScriptedSeam quiet;
        OnClickedButadd(window());
    }
    EXPECT_EQ(bc.nform, 1);
    EXPECT_FALSE(wxgen.data_modified);
    EXPECT_TRUE(canvas_draws());

    // Add confirmed with the form (1 1 1): a second form, marked, calculated and drawn.
    when_modal([](wxDialog& d) {
        for (int id : {6019, 6036, 6037}) wxDynamicCast(d.FindWindow(id), wxTextCtrl)->SetValue("1");
        wxDynamicCast(d.FindWindow(6039), wxTextCtrl)->SetValue("1.2");
        click(d, wxID_OK);
    });
    {
        kaldex::test::ScriptedSeam seam;
        seam.allow_any(wxOK);
        OnClickedButadd(window());
    }
    EXPECT_EQ(bc.nform, 2);
    EXPECT_TRUE(wxgen.data_modified);
    EXPECT_FALSE(calculation_needed());
    EXPECT_TRUE(canvas_draws());

    // Delete every form: the calculation fails, the data hold no form and the canvas asks.
    for (int n = bc.nform; n >= 1; --n) {
        wxgen.data_modified = false;
        window().rightbar->formlist->SetSelection(0);
        kaldex::test::ScriptedSeam seam;
        seam.expect("Delete form number 1 ?", "", wxYES);
        seam.allow_any(wxOK);
        OnClickedButdel(window());
        EXPECT_EQ(bc.nform, n - 1);
        EXPECT_TRUE(wxgen.data_modified) << "a deleted form is an edit to save";
    }
    EXPECT_NE(wxgen.calc_abort, 0);
    EXPECT_TRUE(calculation_needed());
    EXPECT_FALSE(canvas_draws()) << "the deleted forms are still drawn";
}

// A change of how the crystal looks (a colour, a letter, a pattern, a pen, the title) is drawn at
// once and leaves every output allowed, on the road of any crystal-data dialog; only a change the
// calculation reads hides the picture until Calculate.
TEST_F(CalculationTest, EditsNeedACalculationOnlyWhenTheyChangedDataTheCalculationUses) {
    struct Case {
        const char* edit;
        DataEdit kind;
        void (*apply)();
        bool modified;
        bool needs_calculation;
    } cases[] = {
        {"changed distance", DataEdit::needs_calculation, [] { bc.form_dist[1] *= 1.5; }, true, true},
        {"changed indices", DataEdit::needs_calculation, [] { bc.form_hkl[1][1] = 2; }, true, true},
        {"dialog left unchanged", DataEdit::needs_calculation, [] {}, false, false},
        {"form colour", DataEdit::needs_calculation, [] { bc.form_color[1] = 0x0000ff; }, true, false},
        {"form letter", DataEdit::needs_calculation, [] { std::snprintf(bc.form_letter[1], form_letter_len, "z"); },
         true, false},
        {"form pattern and pen", DataEdit::needs_calculation,
         [] {
             bc.form_pattern[1] = 9;
             bc.form_pen[1] = 3;
         },
         true, false},
        {"title", DataEdit::needs_calculation,
         [] { std::snprintf(bc.crystal_title[1], sizeof bc.crystal_title[1], "%s", "Only the title"); }, true, false},
        {"colour and distance together", DataEdit::needs_calculation,
         [] {
             bc.form_color[1] = 0x00ff00;
             bc.form_dist[1] *= 1.5;
         },
         true, true},
        {"fills or zones", DataEdit::drawn_only, [] { bc.form_dist[1] *= 1.5; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        wxgen.data_modified = false;
        run_data_edit(
            window(),
            [&c] {
                c.apply();
                return true;
            },
            c.kind);
        EXPECT_EQ(wxgen.data_modified, c.modified);
        EXPECT_EQ(calculation_needed(), c.needs_calculation);
        EXPECT_EQ(canvas_draws(), !c.needs_calculation);
        {
            kaldex::test::ScriptedSeam seam;
            if (c.needs_calculation) seam.expect("Hit Calculate to see structure", "Message");
            EXPECT_EQ(output_needs_calculation(), c.needs_calculation);
        }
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

// Cancel changes nothing, whatever came before it: after a twin that failed to calculate was
// deleted and the crystal calculated again, a cancelled dialog neither hides the picture nor
// marks the data.
TEST_F(CalculationTest, ACancelAfterAFailedTwinCalculationChangesNothing) {
    edit([] {
        bc.ntwin = 1;
        bc.twin_state = 1;
        bc.twin_type[1] = 1;
        bc.twin_hkl[1][1] = bc.twin_hkl[2][1] = bc.twin_hkl[3][1] = 0;
        bc.twin_parent[1] = 0;
        bc.twin_scale[1] = 1.0;
    });
    calculate_failing();
    edit([] {
        bc.ntwin = 0;
        bc.twin_state = 0;
    });
    {
        kaldex::test::ScriptedSeam quiet;
        quiet.allow_any(wxOK);
        grax_calculate(window());
    }
    ASSERT_EQ(wxgen.calc_abort, 0);
    paint();
    ASSERT_TRUE(canvas_draws());
    wxgen.data_modified = false;

    std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", KALDEX_BIN_DIR);
    for (const int id : {ID_IN1_DONNAY, ID_IN1_TITLE_AXES, ID_IN1_FORMS, ID_IN1_TWINS, ID_IN1_SYMMETRY}) {
        SCOPED_TRACE(id);
        // The canvas is painted again while the dialog is up.
        when_modal([this](wxDialog& d) {
            paint();
            click(d, id_dialog_cancel);
        });
        command(&window(), id);
        EXPECT_FALSE(wxgen.data_modified);
        EXPECT_FALSE(calculation_needed());
        EXPECT_TRUE(canvas_draws());
    }
}

// Composition planes that cut the whole crystal away: Calculate says so, keeps the data as typed
// and asks for Calculate rather than draw what is left; planes that leave a solid draw the twin.
TEST_F(CalculationTest, CompositionPlanesThatCutTheCrystalAwayAreToldAtCalculate) {
    static const auto contact_twin = [](const int (&planes)[3][4]) {
        bc.twin_state = 1;
        bc.twin_kind = 0;
        bc.ntwin = 1;
        bc.twin_type[1] = 1;
        bc.twin_hkl[1][1] = bc.twin_hkl[2][1] = bc.twin_hkl[3][1] = 1;
        bc.twin_angle[1] = 180.0;
        bc.twin_parent[1] = 0;
        bc.twin_scale[1] = 1.0;
        bc.ncplane = 3;
        for (int i = 1; i <= 3; ++i) {
            bc.cplane_type[i] = planes[i - 1][0];
            for (int c = 1; c <= 3; ++c) bc.cplane_hkl[c][i] = planes[i - 1][c];
        }
    };
    // (1 0 0), the rhombic section of (1 1 0) and (-1 0 0): a flat piece is left.
    static const int cut_away[3][4] = {{1, 1, 0, 0}, {2, 1, 1, 0}, {1, -1, 0, 0}};
    edit([] { contact_twin(cut_away); });
    const Typed typed;
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("The composition planes cut the whole crystal away: what is left is not a whole solid (6 faces, "
                    "4 corners, 6 edges) - check the composition planes - aborting calculation",
                    "Message");
        grax_calculate(window());
    }
    EXPECT_NE(wxgen.calc_abort, 0);
    typed.expect_kept();
    EXPECT_TRUE(calculation_needed());
    EXPECT_FALSE(canvas_draws()) << "what the planes left is drawn as a crystal";

    // The rhombic sections of (1 -1 0) and (0 1 -1) with (1 0 0) leave a solid: no message.
    static const int whole[3][4] = {{2, 1, -1, 0}, {1, 1, 0, 0}, {2, 0, 1, -1}};
    edit([] { contact_twin(whole); });
    {
        kaldex::test::ScriptedSeam quiet;
        grax_calculate(window());
    }
    EXPECT_EQ(wxgen.calc_abort, 0);
    EXPECT_FALSE(calculation_needed());
    EXPECT_TRUE(canvas_draws());
}

// A contact twin whose composition plane cuts the crystal to a plate: a plate thinner than the
// calculation resolves is told at Calculate, naming the plane, and List Results then asks for
// Calculate instead of listing what the refused calculation left; a plate 3e-6 thick is calculated.
TEST_F(CalculationTest, ATwinPlateTooThinToCalculateIsToldAndNotListed) {
    static const auto plate = [](double thickness) {
        bc.point_group[1] = 1;
        const int faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}};
        bc.nform = bc.xtl_form_last[1] = 6;
        for (int n = 1; n <= 6; ++n) {
            for (int c = 1; c <= 3; ++c) bc.form_hkl[n][c] = faces[n - 1][c - 1];
            bc.form_dist[n] = n == 6 ? thickness : 1.0;
        }
        bc.twin_state = 1;
        bc.twin_kind = 0;
        bc.ntwin = 1;
        bc.twin_type[1] = 1;
        bc.twin_hkl[1][1] = 3, bc.twin_hkl[2][1] = 4, bc.twin_hkl[3][1] = 0;
        bc.twin_angle[1] = 180.0;
        bc.twin_parent[1] = 0;
        bc.twin_scale[1] = 1.0;
        bc.ncplane = 1;
        bc.cplane_type[1] = 1;
        bc.cplane_hkl[1][1] = 0, bc.cplane_hkl[2][1] = 0, bc.cplane_hkl[3][1] = -1;
    };
    edit([] { plate(1e-10); });
    const Typed typed;
    {
        kaldex::test::ScriptedSeam seam;
        seam.allow_any(wxOK);
        grax_calculate(window());
        ASSERT_EQ(seam.seen().size(), 1u);
        EXPECT_EQ(seam.seen()[0].text.rfind("Composition plane 1 cuts crystal 1 to a plate 1e-10 thick, less than 2.5e-10 "
                                            "(5e-10 of the crystal's size 0.5): too thin to calculate",
                                            0),
                  0u)
            << seam.seen()[0].text;
    }
    EXPECT_NE(wxgen.calc_abort, 0);
    typed.expect_kept();
    EXPECT_FALSE(canvas_draws());
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("Hit Calculate to see structure", "Message");
        command(&window(), 18781);  // List Results
        EXPECT_TRUE(seam.done());
    }

    edit([] { plate(3e-6); });
    {
        kaldex::test::ScriptedSeam quiet;
        grax_calculate(window());
    }
    EXPECT_EQ(wxgen.calc_abort, 0);
    EXPECT_FALSE(calculation_needed());
    EXPECT_TRUE(canvas_draws());
}


}  // namespace calculation_test_file
