// The left and epitaxial side bars: the orientation indicator's picture, the arrow steps, the
// bar beside the canvas with its controls, the Display toggles, and the epitaxial bar following
// the crystals.
#include "app_test_env.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <cmath>

#include "calculation.h"
#include "epi_panel.h"
#include "graphics_window.h"
#include "grax_ids.h"
#include "grax_modes.h"
#include "left_panel.h"
#include "model/rotation.h"
#include "right_panel.h"
#include "side_bars.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace left_panel_test_file {
using namespace app_test;
using kaldex::test::ScriptedSeam;

namespace {

TEST(OrientationIndicator, AxesAlongYZAndTowardsTheViewer) {
    wxgen.eq_tolerance = 5e-7;
    const double axes[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    const double axfac = indicator_scale(axes);
    EXPECT_DOUBLE_EQ(axfac, 39.2);
    const IndicatorPicture p = indicator_picture(axes, axfac, false);
    ASSERT_EQ(p.labels.size(), 3u);
    EXPECT_EQ(p.labels[0].x, 97);
    EXPECT_EQ(p.labels[0].y, 48);
    EXPECT_EQ(p.labels[2].x, 52);
    EXPECT_EQ(p.labels[2].y, 48);
    ASSERT_EQ(p.lines.size(), 6u);
    // a: thin from the left to the centre, thick on to the right (x = 0 counts as towards the viewer).
    EXPECT_EQ(p.lines[0].x1, 17);
    EXPECT_EQ(p.lines[0].y1, 56);
    EXPECT_FALSE(p.lines[0].thick);
    EXPECT_EQ(p.lines[1].x2, 95);
    EXPECT_TRUE(p.lines[1].thick);
    // b points up; c at the viewer degenerates to the centre.
    EXPECT_EQ(p.lines[3].y2, 17);
    EXPECT_EQ(p.lines[5].x2, 56);
    EXPECT_EQ(p.lines[5].y2, 56);

    // An axis pointing away from the viewer draws its negative half thick.
    const double away[9] = {-1, 0, 0, 0, 1, 0, 0, 0, 1};
    const IndicatorPicture q = indicator_picture(away, 39.2, true);
    EXPECT_TRUE(q.lines[0].thick);
    EXPECT_FALSE(q.lines[1].thick);
    ASSERT_EQ(q.lines.size(), 7u) << "the a + b line of hexagonal axes";
    EXPECT_FALSE(q.lines[6].thick);
}

TEST(ArrowSteps, IncrementAndButtonTable) {
    const struct {
        const char* text;
        double angle;
    } increments[] = {{"15", 15.0}, {"  90.00", 90.0}, {"2.5 deg", 2.5}, {"0", 90.0},
                      {"-30", 90.0}, {"abc", 90.0},    {"", 90.0}};
    for (const auto& c : increments) EXPECT_EQ(rotation_increment(c.text), c.angle) << c.text;

    const int standard[6] = {0, 1, 2, 3, 4, 5};
    const int stereonet[6] = {4, 5, 2, 3, 1, 0};
    for (int b = 0; b < 6; ++b) {
        EXPECT_EQ(arrow_step(b, display_mode_standard), standard[b]) << b;
        EXPECT_EQ(arrow_step(b, display_mode_section), standard[b]) << b;
        EXPECT_EQ(arrow_step(b, display_mode_stereonet), stereonet[b]) << b;
    }
}

TEST(EpitaxialBarValues, TextsStoringAndCrystalFallback) {
    bc.epi_hkl[1][0][2] = 1, bc.epi_hkl[2][0][2] = 0, bc.epi_hkl[3][0][2] = 0;
    bc.epi_hkl[1][2][2] = 0, bc.epi_hkl[2][2][2] = 0, bc.epi_hkl[3][2][2] = 1;
    EXPECT_EQ(epi_host_plane_text(2), "(  1   0   0)");
    EXPECT_EQ(epi_host_vector_text(2), "[  0   0   1]");

    const struct {
        const char *dist, *par, *perp;
        double d, p, q;
        int flag;
    } stores[] = {{"2.5 cm", "0.5", "0", 2.5, 0.5, 0.0, 1},
                  {"  1.50", "0", "-0.25", 1.5, 0.0, -0.25, 1},
                  {"0.3", "0", "0", 0.3, 0.0, 0.0, 0}};
    for (const auto& s : stores) {
        EXPECT_TRUE(epi_bar_store(3, s.dist, s.par, s.perp));
        EXPECT_EQ(bc.epi_dist[3], s.d) << s.dist;
        EXPECT_EQ(bc.epi_translation_par[3], s.p) << s.par;
        EXPECT_EQ(bc.epi_translation_perp[3], s.q) << s.perp;
        EXPECT_EQ(bc.epi_flag_a[3], s.flag) << s.dist;
    }

    // A field that holds no number is refused by its name, and none of the three is stored.
    const struct {
        const char *dist, *par, *perp, *message;
    } refused[] = {{"abc", "0.5", "0.5", "Distance is not a number: abc"},
                   {"1", "", "0.5", "Parallel vector is not a number: "},
                   {"1", "0.5", " x1 ", "Perpendicular is not a number: x1"}};
    for (const auto& r : refused) {
        ScriptedSeam seam;
        seam.expect(r.message, "Warning");
        EXPECT_FALSE(epi_bar_store(3, r.dist, r.par, r.perp)) << r.message;
        EXPECT_EQ(bc.epi_dist[3], 0.3) << r.message;
        EXPECT_EQ(bc.epi_translation_par[3], 0.0) << r.message;
        EXPECT_EQ(bc.epi_flag_a[3], 0) << r.message;
    }

    const int keep = bc.ncrystal;
    bc.ncrystal = 3;
    bc.epi_bar_option = 2;
    EXPECT_EQ(epi_bar_crystal(), 3);
    bc.ncrystal = 2;  // the guest it named is gone
    EXPECT_EQ(epi_bar_crystal(), 2);
    EXPECT_EQ(bc.epi_bar_option, 1);
    bc.ncrystal = keep;
}

class LeftBar : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_leftbar_");
        bc.dlgbar_left_shown = 1;
        bc.dlgbar_right_shown = 1;
        bc.rot_step = 90.0;
        bc.auto_redraw = 1;
        ASSERT_TRUE(open_cube_in(dir_, true));
    }
    void TearDown() override {
        close_cube_in(dir_);
    }
    GraxFrame& window() { return *graphics_window(); }

    std::string dir_;
};

TEST_F(LeftBar, BesideTheCanvasWithItsControls) {
    GraxFrame& w = window();
    ASSERT_NE(w.leftbar, nullptr);
    const wxSize client = w.GetClientSize();
    EXPECT_EQ(w.leftbar->GetPosition().x, 0);
    EXPECT_EQ(w.leftbar->GetSize().x, 112);
    wxWindow* canvas = w.active_canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetPosition().x, 112);
    EXPECT_EQ(canvas->GetSize().x, client.x - 268);

    EXPECT_EQ(w.leftbar->incrtext->GetValue(), "  90.00");
    EXPECT_EQ(w.leftbar->incrtext->GetPosition(), wxPoint(6, 218));
    EXPECT_TRUE(w.leftbar->autocheck->GetValue());
    EXPECT_EQ(w.leftbar->drawchoice->GetCount(), 6u);
    EXPECT_EQ(w.leftbar->drawchoice->GetString(2), "OGL Single");
    EXPECT_EQ(w.leftbar->drawchoice->GetSelection(), wxgen.draw_mode);
    EXPECT_EQ(w.leftbar->modelchoice->GetString(2), "Sector Zones");
    EXPECT_EQ(w.leftbar->operchoice->GetSelection(), 0);
    for (const auto& [id, label] : {std::pair{ID_LEFT_REPLOT, "Replot"}, std::pair{ID_LEFT_CALCULATE, "Calculate"},
                                    std::pair{ID_LEFT_SAVEAS, "Saveas"}, std::pair{ID_LEFT_FULLSCREEN, "Fullscreen"}}) {
        wxWindow* button = w.leftbar->FindWindow(id);
        ASSERT_NE(button, nullptr) << label;
        EXPECT_EQ(button->GetLabel(), label);
    }
    EXPECT_EQ(bc.orient_box.width, 112);
    EXPECT_EQ(bc.orient_box.height, 112);

    // "Auto" sets auto_redraw at once.
    w.leftbar->autocheck->SetValue(false);
    wxCommandEvent check(wxEVT_CHECKBOX, 1108);
    check.SetInt(0);
    check.SetEventObject(w.leftbar->autocheck);
    w.leftbar->autocheck->GetEventHandler()->ProcessEvent(check);
    EXPECT_EQ(bc.auto_redraw, 0);

    // A mode chosen in the menu shows in the choice; one chosen in the choice switches the mode.
    command(&w, ID_DRAW_2D_PAIR);
    EXPECT_EQ(w.leftbar->drawchoice->GetSelection(), 1);
    w.leftbar->drawchoice->SetSelection(0);
    wxCommandEvent pick(wxEVT_CHOICE, ID_LEFT_DRAWING_CHOICE);
    pick.SetInt(0);
    pick.SetEventObject(w.leftbar->drawchoice);
    w.leftbar->drawchoice->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(wxgen.draw_mode, draw_mode_2d);
}

// Unit normals of every face.
std::vector<std::array<double, 3>> normals() {
    std::vector<std::array<double, 3>> n;
    for (int f = 1; f <= bc.nface; ++f) n.push_back({bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]});
    return n;
}

// Every normal turned about z by the angle (right-handed, degrees) from before to after.
void expect_turn_about_z(const std::vector<std::array<double, 3>>& before,
                         const std::vector<std::array<double, 3>>& after, double degrees) {
    const double t = degrees * std::acos(-1.0) / 180.0;
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto& b = before[i];
        EXPECT_NEAR(after[i][0], b[0] * std::cos(t) - b[1] * std::sin(t), 1e-9) << i;
        EXPECT_NEAR(after[i][1], b[0] * std::sin(t) + b[1] * std::cos(t), 1e-9) << i;
        EXPECT_NEAR(after[i][2], b[2], 1e-9) << i;
    }
}

void press(GraxFrame& w, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(w.leftbar->FindWindow(id));
    w.leftbar->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
}

TEST_F(LeftBar, ArrowsTurnByTheIncrementAndTwoClicksTurnTwice) {
    GraxFrame& w = window();
    ASSERT_EQ(wxgen.data_state, 2);
    // Without the clinographic frame the arrows turn about the viewer's axes.
    wxgen.clino_on = 0;
    rdiag(wxgen.clino_matrix);
    bc.display_mode = display_mode_standard;
    w.leftbar->incrtext->ChangeValue("15");
    const auto start = normals();
    press(w, ID_LEFT_LEFT);
    const auto once = normals();
    expect_turn_about_z(start, once, -15.0);
    // Two clicks before the indicator repaints: each turns by 15.
    press(w, ID_LEFT_LEFT);
    press(w, ID_LEFT_LEFT);
    expect_turn_about_z(once, normals(), -30.0);

    w.leftbar->incrtext->ChangeValue("abc");
    const auto before = normals();
    press(w, ID_LEFT_RIGHT);
    expect_turn_about_z(before, normals(), 90.0);
}

TEST_F(LeftBar, DisplayToggleHidesItAndTheStateIsKept) {
    GraxFrame& w = window();
    const int width_with = w.active_canvas()->GetSize().x;
    wxgen.data_modified = false;
    command(&w, ID_DISP_BAR_LEFT);
    settle();
    EXPECT_EQ(w.leftbar, nullptr);
    EXPECT_EQ(bc.dlgbar_left_shown, 0);
    EXPECT_TRUE(wxgen.data_modified);
    EXPECT_EQ(w.active_canvas()->GetPosition().x, 0);
    EXPECT_EQ(w.active_canvas()->GetSize().x, width_with + 112);
    command(&w, ID_DISP_BAR_LEFT);
    settle();
    ASSERT_NE(w.leftbar, nullptr);
    EXPECT_EQ(w.active_canvas()->GetPosition().x, 112);
    EXPECT_EQ(w.active_canvas()->GetSize().x, width_with);
}

TEST_F(LeftBar, EpitaxialBarComesAndGoesWithTheGuestCrystals) {
    GraxFrame& w = window();
    bc.dlgbar_epi_shown = 1;
    const int width = w.active_canvas()->GetSize().x;
    EXPECT_EQ(w.epibar, nullptr);

    bc.ncrystal = 3;
    bc.epitaxy_state = 1;
    bc.epi_bar_option = 2;
    bc.epi_dist[3] = 1.5;
    changencry();
    w.DoResize();
    settle();
    ASSERT_NE(w.epibar, nullptr);
    EXPECT_EQ(w.active_canvas()->GetSize().x, width - 100);
    EXPECT_EQ(w.epibar->GetPosition().x + 100, w.rightbar->GetPosition().x);
    EXPECT_EQ(w.epibar->crystchoice->GetCount(), 2u);
    EXPECT_EQ(w.epibar->crystchoice->GetStringSelection(), "3");
    EXPECT_EQ(w.epibar->disttext->GetValue(), "   1.50");

    // A refresh keeps the bar; removing the guests removes it and widens the canvas.
    DBMPanel* bar = w.epibar;
    changencry();
    EXPECT_EQ(w.epibar, bar);
    bc.ncrystal = 1;
    changencry();
    w.DoResize();
    settle();
    EXPECT_EQ(w.epibar, nullptr);
    EXPECT_EQ(w.active_canvas()->GetSize().x, width);
    bc.epitaxy_state = 0;
}

// The epitaxial bar's Calculate stores the typed distance into the shown guest crystal, marks it
// modified, then reaches the window, which calculates; a field that is not a number stops it.
TEST_F(LeftBar, EpitaxialBarCalculateStoresTheFieldsAndCalculates) {
    GraxFrame& w = window();
    bc.dlgbar_epi_shown = 1;
    bc.ncrystal = 3;
    bc.epitaxy_state = 1;
    bc.epi_bar_option = 2;
    changencry();
    settle();
    ASSERT_NE(w.epibar, nullptr);
    // Only the cube is calculated: the guests were there for the bar.
    bc.ncrystal = 1;
    bc.epitaxy_state = 0;
    wxWindow* button = w.epibar->FindWindow(ID_EPI_CALCULATE);
    ASSERT_NE(button, nullptr);
    const auto press = [button] {
        wxCommandEvent event(wxEVT_BUTTON, ID_EPI_CALCULATE);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    };
    bc.epi_dist[3] = 0.3;
    wxgen.data_modified = false;

    // A distance that is not a number: refused by name, nothing stored, marked or calculated.
    w.epibar->disttext->ChangeValue("abc");
    note_calculation_needed();
    {
        ScriptedSeam seam;
        seam.expect("Distance is not a number: abc", "Warning");
        press();
    }
    EXPECT_DOUBLE_EQ(bc.epi_dist[3], 0.3);
    EXPECT_FALSE(wxgen.data_modified);
    EXPECT_TRUE(calculation_needed()) << "a refused field was calculated";

    // A number: stored, marked as an edit to save, and calculated by the window.
    w.epibar->disttext->ChangeValue("2.5");
    press();
    EXPECT_DOUBLE_EQ(bc.epi_dist[3], 2.5);
    EXPECT_TRUE(wxgen.data_modified) << "the applied distance is not asked to be saved";
    EXPECT_FALSE(calculation_needed()) << "the window did not calculate";
    EXPECT_EQ(wxgen.data_state, data_state_calculated);
    changencry();
}

}  // namespace

// The first window of a fresh profile (500 x 400) is made high enough for its bars: every control
// of the left and the right bar lies inside the client area.
TEST_F(LeftBar, FirstWindowShowsItsBarsWhole) {
    grframe->Destroy();
    settle();
    bc.grax_frame_rect[1] = 30, bc.grax_frame_rect[2] = 30, bc.grax_frame_rect[3] = 500, bc.grax_frame_rect[4] = 400;
    ScriptedSeam quiet;
    quiet.allow_any(wxOK);
    act_on_command_line({"cube.kdx"}, dir_);
    settle();
    ASSERT_NE(graphics_window(), nullptr);
    GraxFrame& w = window();
    const int client = w.GetClientSize().y;
    EXPECT_GT(bars_content_height(w), 400 - 60) << "the bars are higher than the stored window";
    EXPECT_GE(client, bars_content_height(w));
    for (wxWindow* bar : {static_cast<wxWindow*>(w.leftbar), static_cast<wxWindow*>(w.rightbar)}) {
        ASSERT_NE(bar, nullptr);
        for (wxWindow* child : bar->GetChildren())
            if (child->IsShown()) EXPECT_LE(child->GetRect().GetBottom(), client) << child->GetLabel();
    }
    for (int id : {ID_LEFT_SAVE, ID_LEFT_FULLSCREEN, ID_LEFT_HELP}) {
        wxWindow* button = w.leftbar->FindWindow(id);
        ASSERT_NE(button, nullptr);
        EXPECT_LE(button->GetRect().GetBottom(), client) << button->GetLabel();
    }
}

}  // namespace left_panel_test_file
