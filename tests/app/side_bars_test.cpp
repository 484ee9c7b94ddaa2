// The right side bar: its form rows, its place beside the canvas, the Display toggle, the cursor
// mode chosen in it, and its stereo-angle and perspective fields.
#include "app_test_env.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "base_canvas.h"
#include "dialogs/base/shell_globals.h"
#include "drawing/wxgen_gui.h"
#include "graphics_window.h"
#include "grax_ids.h"
#include "grax_modes.h"
#include "model/formlist.h"
#include "model/shell_calls.h"
#include "right_bar_commands.h"
#include "right_panel.h"
#include "side_bars.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace side_bars_test_file {
using namespace app_test;
using kaldex::test::ScriptedSeam;

namespace {

TEST(RightBarRows, FormRowsAndEpitaxialHeaders) {
    const int keep_cartesian = bc.cartesian_mode, keep_epi = bc.epitaxy_state, keep_nform = bc.nform;
    bc.cartesian_mode = 0;
    bc.nform = 6;
    const int hkl[6][3] = {{1, 0, 0}, {-1, 1, -10}, {1, 1, 1}, {0, 0, 1}, {1, 1, 0}, {2, 1, 0}};
    for (int f = 1; f <= 6; ++f) {
        for (int i = 0; i < 3; ++i) bc.form_hkl[f][i + 1] = hkl[f - 1][i];
        bc.form_dist[f] = f == 2 ? 12.5 : 1.0;
    }
    EXPECT_EQ(form_row(1), "1,0,0     1.00");
    EXPECT_EQ(form_row(2), "-1,1,-10 12.50");
    // A crystal multiplied far from size 1 shows its distances, not 0.00 or hundreds of figures.
    for (const auto& [d, row] : {std::pair{1e-300, "1,0,0    1.00e-300"}, std::pair{0.004, "1,0,0    4.00e-03"},
                                 std::pair{1e100, "1,0,0    1.00e+100"}, std::pair{0.005, "1,0,0     0.01"}}) {
        bc.form_dist[1] = d;
        EXPECT_EQ(form_row(1), row);
    }
    bc.form_dist[1] = 1.0;

    bc.xtl_form_last[1] = 3, bc.xtl_form_last[2] = 5, bc.xtl_form_last[3] = 6;
    bc.epitaxy_state = 0;
    EXPECT_EQ(form_rows().size(), 6u);
    bc.epitaxy_state = 1;
    const wxArrayString rows = form_rows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[3], "Epi xtl no. 2");
    EXPECT_EQ(rows[6], "Epi xtl no. 3");
    EXPECT_EQ(rows[7], form_row(6));

    // Rows map back to forms and crystals; header rows and rows past the end map to none.
    int form = 0, crystal = 0;
    const int expected[8][2] = {{1, 1}, {2, 1}, {3, 1}, {0, 0}, {4, 2}, {5, 2}, {0, 0}, {6, 3}};
    for (int row = 0; row < 8; ++row) {
        const bool is_form = form_of_row(row, form, crystal);
        EXPECT_EQ(is_form, expected[row][0] != 0) << row;
        if (is_form) EXPECT_EQ(form, expected[row][0]) << row;
        if (is_form) EXPECT_EQ(crystal, expected[row][1]) << row;
    }
    EXPECT_FALSE(form_of_row(8, form, crystal));
    EXPECT_FALSE(form_of_row(-1, form, crystal));

    bc.cartesian_mode = 1;
    bc.form_q[1][1] = 1, bc.form_q[1][2] = 0, bc.form_q[1][3] = 0;
    EXPECT_EQ(form_row(1), " 1.0  0.0  0.0  1.00");

    for (int mode : {0, 1, 2, 5}) EXPECT_EQ(cursor_mode_selection(mode), 0) << mode;
    EXPECT_EQ(cursor_mode_selection(3), 1);
    EXPECT_EQ(cursor_mode_selection(4), 2);
    bc.cartesian_mode = keep_cartesian, bc.epitaxy_state = keep_epi, bc.nform = keep_nform;
}

TEST(RightBarFields, StereoAngleAndPerspectiveBounds) {
    ScriptedSeam seam;
    seam.expect("Stereo rotation angle out of bounds", "Warning");
    seam.expect("Perspective distance less than 2 A", "Warning");
    wxgen.stereo_angle = 1.5;
    EXPECT_FALSE(stereo_angle_from_text("10.5"));
    EXPECT_EQ(wxgen.stereo_angle, 1.5);
    EXPECT_TRUE(stereo_angle_from_text("-10"));
    EXPECT_EQ(wxgen.bar_stereo_angle, -10.0);
    EXPECT_TRUE(stereo_angle_from_text(""));
    EXPECT_EQ(wxgen.stereo_angle, 3.0);

    wxgen.persp_distance = 50;
    EXPECT_FALSE(perspective_from_text("1.99"));
    EXPECT_EQ(wxgen.persp_distance, 50.0);
    EXPECT_TRUE(perspective_from_text(""));
    EXPECT_EQ(wxgen.persp_distance, 100.0);
}

TEST(RightBarFields, ATextWithoutANumberChangesNothing) {
    ScriptedSeam seam;  // and says nothing: the fields are read at every keystroke
    wxgen.stereo_angle = wxgen.bar_stereo_angle = 1.5;
    wxgen.persp_distance = 50;
    for (const char* text : {"abc", " ", "-", ".", "x1", "nan", "inf"}) {
        EXPECT_FALSE(stereo_angle_from_text(text)) << text;
        EXPECT_FALSE(perspective_from_text(text)) << text;
    }
    EXPECT_EQ(wxgen.stereo_angle, 1.5);
    EXPECT_EQ(wxgen.bar_stereo_angle, 1.5);
    EXPECT_EQ(wxgen.persp_distance, 50.0);
    EXPECT_TRUE(stereo_angle_from_text(" 2.5"));
    EXPECT_EQ(wxgen.stereo_angle, 2.5);
    EXPECT_TRUE(perspective_from_text("75"));
    EXPECT_EQ(wxgen.persp_distance, 75.0);

    // The rescale step: a factor above zero, or nothing.
    const struct {
        const char* text;
        bool taken;
        double factor;
    } steps[] = {{"", true, 1.05}, {"10", true, 1.1}, {"-50", true, 0.5}, {"abc", false, 0.0},
                 {"-100", false, 0.0}, {"-250", false, 0.0}};
    for (const auto& step : steps) {
        double factor = 7.0;
        EXPECT_EQ(rescale_step_from_text(step.text, factor), step.taken) << step.text;
        EXPECT_DOUBLE_EQ(factor, step.taken ? step.factor : 7.0) << step.text;
    }
}

class RightBar : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_bars_");
        bc.dlgbar_right_shown = 1;
        ASSERT_TRUE(open_cube_in(dir_, true));
    }
    void TearDown() override {
        close_cube_in(dir_);
    }
    GraxFrame& window() { return *graphics_window(); }
    // A button press in the right bar, as the control sends it.
    void press(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        wxWindow* control = window().rightbar->FindWindow(id);
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
    }

    std::string dir_;
};

TEST_F(RightBar, BesideTheCanvasWithTheFormsAndTheModes) {
    GraxFrame& w = window();
    ASSERT_NE(w.rightbar, nullptr);
    const wxSize client = w.GetClientSize();
    EXPECT_EQ(w.rightbar->GetPosition().x, client.x - 156);
    EXPECT_EQ(w.rightbar->GetSize().x, 156);
    ASSERT_GT(w.rightbar->formlist->GetCount(), 0u);
    EXPECT_EQ(w.rightbar->formlist->GetString(0), "1,0,0     1.00");
    EXPECT_EQ(w.rightbar->scaletext->GetValue(), wxString::Format("%4.0f", bc.rescale_percent));

    // Choosing Rotate in the box makes a drag turn the crystal.
    w.rightbar->moderadio->SetSelection(2);
    wxCommandEvent pick(wxEVT_RADIOBOX, ID_RIGHT_CURSOR_MODES);
    pick.SetInt(2);
    pick.SetEventObject(w.rightbar->moderadio);
    w.rightbar->moderadio->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(wxgen.cursor_mode, cursor_mode_rotate);
    EXPECT_EQ(wxgen.cursor_kind, cursor_kind_rotate);

    // The menu's cursor modes move the box.
    command(&w, ID_CURSOR_INDEX);
    EXPECT_EQ(w.rightbar->moderadio->GetSelection(), 0);

    // The stereo group only in the stereo drawing modes.
    wxgen.draw_mode = draw_mode_2d;
    setrightctrls(w);
    EXPECT_FALSE(w.rightbar->stangtext->IsShown());
    wxgen.draw_mode = draw_mode_anaglyph;
    setrightctrls(w);
    EXPECT_TRUE(w.rightbar->stangtext->IsShown());
    wxgen.draw_mode = draw_mode_2d;
}

TEST_F(RightBar, FormListAndClinoBoxFollowCalculateAndTheClinoToggle) {
    GraxFrame& w = window();
    ASSERT_NE(w.rightbar, nullptr);
    addform(1, 1, 1, 0, 1.2);
    command(&w, ID_GRAX_CALCULATE);
    ASSERT_EQ(w.rightbar->formlist->GetCount(), 2u);
    EXPECT_EQ(w.rightbar->formlist->GetString(1), "1,1,0     1.20");

    for (int toggle = 0; toggle < 2; ++toggle) {
        command(&w, ID_DISP_CLINO);
        EXPECT_EQ(w.rightbar->clinocheck->GetValue(), wxgen.clino_on != 0) << toggle;
    }
}

// A dialog that changed the forms (the symmetry and space-group dialogs) asks for the notice that
// the shell installs at start-up: the form list shows the forms at once.
TEST_F(RightBar, FormsChangedNoticeOfADialogRefillsTheList) {
    GraxFrame& w = window();
    ASSERT_NE(w.rightbar, nullptr);
    ASSERT_EQ(w.rightbar->formlist->GetCount(), 1u);
    addform(1, 1, 1, 0, 1.2);
    kaldex::shell_calls().forms_changed();
    ASSERT_EQ(w.rightbar->formlist->GetCount(), 2u);
    EXPECT_EQ(w.rightbar->formlist->GetString(1), "1,1,0     1.20");
}

TEST_F(RightBar, DeleteAsksAndRecalculates) {
    GraxFrame& w = window();
    ASSERT_NE(w.rightbar, nullptr);
    addform(1, 1, 1, 0, 1.2);
    command(&w, ID_GRAX_CALCULATE);
    ASSERT_EQ(w.rightbar->formlist->GetCount(), 2u);
    const int cube_faces = 6;

    // No selection does nothing; No keeps the form; Yes removes it and recalculates.
    w.rightbar->formlist->SetSelection(wxNOT_FOUND);
    press(ID_RIGHT_DELETE);
    EXPECT_EQ(bc.nform, 2);
    ScriptedSeam seam;
    seam.expect("Delete form number 2 ?", "", wxNO);
    seam.expect("Delete form number 2 ?", "", wxYES);
    for (int pass = 0; pass < 2; ++pass) {
        w.rightbar->formlist->SetSelection(1);
        press(ID_RIGHT_DELETE);
    }
    EXPECT_EQ(bc.nform, 1);
    EXPECT_EQ(w.rightbar->formlist->GetCount(), 1u);
    EXPECT_EQ(bc.nface, cube_faces);
}

TEST_F(RightBar, ScaleButtonsAndSymmetryBox) {
    GraxFrame& w = window();
    ASSERT_NE(w.rightbar, nullptr);
    wxgen.scale_mode = 0;
    wxgen.rescale_factor = 1.0;
    w.rightbar->scaletext->ChangeValue("");
    press(ID_RIGHT_ENLARGE);
    EXPECT_DOUBLE_EQ(wxgen.rescale_factor, 1.05);
    w.rightbar->scaletext->ChangeValue("10");
    press(ID_RIGHT_REDUCE);
    EXPECT_DOUBLE_EQ(wxgen.rescale_factor, 1.05 / 1.1);
    // A step that would take the scale past 1e300 is refused with a message, as every factor is.
    for (int mode : {scale_mode_each_view, scale_mode_fixed}) {
        wxgen.scale_mode = mode;
        wxgen.rescale_factor = wxgen.fixed_scale_screen = wxgen.fixed_scale_print = wxgen.fixed_scale_pen = 1.0;
        w.rightbar->scaletext->ChangeValue("1e300");
        press(ID_RIGHT_ENLARGE);
        const double once = mode == scale_mode_fixed ? wxgen.fixed_scale_screen : wxgen.rescale_factor;
        EXPECT_DOUBLE_EQ(once, 1e298) << mode;
        {
            ScriptedSeam refused;
            refused.allow_any(wxOK);
            press(ID_RIGHT_ENLARGE);
            ASSERT_EQ(refused.seen().size(), 1u) << mode;
            EXPECT_NE(refused.seen()[0].text.find("larger than 1e+300 - nothing was rescaled"), std::string::npos)
                << refused.seen()[0].text;
        }
        EXPECT_EQ(mode == scale_mode_fixed ? wxgen.fixed_scale_pen : wxgen.rescale_factor, once) << mode;
        press(ID_RIGHT_REDUCE);
        EXPECT_DOUBLE_EQ(mode == scale_mode_fixed ? wxgen.fixed_scale_print : wxgen.rescale_factor, 1.0) << mode;
    }
    wxgen.scale_mode = 0;

    bc.symmetry_shown = 0;
    w.rightbar->symcheck->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, ID_RIGHT_SYMMETRY);
    tick.SetInt(1);
    tick.SetEventObject(w.rightbar->symcheck);
    w.rightbar->symcheck->GetEventHandler()->ProcessEvent(tick);
    EXPECT_EQ(bc.symmetry_shown, 1);
    // The Display menu's toggle moves the box.
    command(&w, ID_DISP_SYMMETRY);
    EXPECT_EQ(bc.symmetry_shown, 0);
    EXPECT_FALSE(w.rightbar->symcheck->GetValue());
}

TEST_F(RightBar, DisplayToggleHidesAndShowsIt) {
    GraxFrame& w = window();
    wxWindow* canvas = w.active_canvas();
    ASSERT_NE(canvas, nullptr);
    const int width_with = canvas->GetSize().x;
    command(&w, ID_DISP_BAR_RIGHT);
    settle();
    EXPECT_EQ(w.rightbar, nullptr);
    EXPECT_EQ(bc.dlgbar_right_shown, 0);
    EXPECT_EQ(w.active_canvas()->GetSize().x, width_with + 156);
    command(&w, ID_DISP_BAR_RIGHT);
    settle();
    ASSERT_NE(w.rightbar, nullptr);
    EXPECT_EQ(w.active_canvas()->GetSize().x, width_with);
}

}  // namespace

// Cartesian rows are the widest the list shows: each fits the list in the font it is given, and
// a standard row after them has the list font again.
TEST_F(RightBar, CartesianRowsFitTheFormList) {
    GraxFrame& w = window();
    ASSERT_NE(w.rightbar, nullptr);
    wxListBox* list = w.rightbar->formlist;
    const int keep_mode = bc.cartesian_mode;
    bc.cartesian_mode = 1;
    bc.form_q[1][1] = -0.6, bc.form_q[1][2] = -0.6, bc.form_q[1][3] = -0.6;
    bc.form_dist[1] = 10.25;
    w.rightbar->setlist();
    ASSERT_GT(list->GetCount(), 0u);
    EXPECT_EQ(list->GetString(0), "-0.6 -0.6 -0.6 10.25");
    wxClientDC dc(list);
    dc.SetFont(list->GetFont());
    EXPECT_LE(dc.GetTextExtent(list->GetString(0)).x, list->GetSize().x - 30);
    EXPECT_GE(list->GetFont().GetPointSize(), 6);

    bc.cartesian_mode = keep_mode;
    w.rightbar->setlist();
    if (wxgen_gui.list_font.IsOk()) EXPECT_EQ(list->GetFont().GetPointSize(), wxgen_gui.list_font.GetPointSize());
}

}  // namespace side_bars_test_file
