/*
 * Builds the left bar and paints the small picture of the crystal axes at its top. The constructor
 * lays the controls out from top to bottom, and show_modes sets the three choices from the modes
 * in wxgen and bc. For painting, the axes in frx are scaled by indicator_scale, turned into lines
 * and labels by indicator_picture, and only then drawn by OnPaint. The geometry is thus worked out
 * without a device context.
 */
#include "left_panel.h"

#include <wx/bmpbuttn.h>
#include <wx/brush.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dialogs/base/shell_trace.h"
#include "drawing/resources.h"
#include "drawing/wxgen_gui.h"
#include "grax_ids.h"
#include "model/blocks.h"
#include "shell_rules.h"

// The axes being shown, as three vectors of X, Y and Z one after the other: elements 0 to 2 are a,
// 3 to 5 b, 6 to 8 c.
double frx[9];
double xp[9];
// While this is 0, each paint after a calculation reloads frx and xp from the crystal; any other
// value leaves them as they stand.
int iaxflg = 0;

namespace {

constexpr int bmsiz = 32;
constexpr int interbutv = 8;
constexpr int interbuth = 8;
constexpr int bmsiz2 = bmsiz;
// Centres the two columns of arrow buttons, each bmsiz wide, in the bar.
constexpr int lmrg = panewid / 2 - bmsiz;
constexpr int lbut = interbuth - 2;
constexpr int wbut = panewid - 2 * interbuth + 2;
constexpr double boxctr = panewid * 0.5;
// Greatest length of a drawn half axis: 70 percent of the way from the centre to the edge, which
// leaves room for the labels.
constexpr double boxsiz = panewid * 0.5 * 0.7;

constexpr int id_left_panel_increment = 1107;
constexpr int id_auto = 1108;
constexpr int id_left_panel_label = 6001;

const char* const indicator_axis_names[3] = {"a", "b", "c"};

}  // namespace

wxBEGIN_EVENT_TABLE(DBLPanel, wxPanel)
    EVT_LEFT_DOWN(DBLPanel::OnClick)
    EVT_PAINT(DBLPanel::OnPaint)
    EVT_CHECKBOX(id_auto, DBLPanel::OnCheckAuto)
wxEND_EVENT_TABLE()

int rnd(double v) { return v >= 0 ? static_cast<int>(v + 0.5) : static_cast<int>(v - 0.5); }

// Finds the factor that makes the longest axis boxsiz long, comparing squared lengths so that one
// root is enough. With (0, 3, 4) as the longest, the square is 25 and the factor boxsiz / 5. Axes
// that are all zero give 0 instead of a division by zero.
double indicator_scale(const double axes[9]) {
    double longest = 0.0;
    for (int a = 0; a < 3; ++a) {
        const double* v = axes + 3 * a;
        longest = std::max(longest, v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }
    return longest > 0.0 ? boxsiz / std::sqrt(longest) : 0.0;
}

bool indicator_third_axis() {
    return bc.xtl_rhombo[1] == 0 && (bc.xtl_system[1] == system_hexagonal || bc.xtl_system[1] == system_trigonal);
}

// X points to the viewer, Y to the right and Z up; Z is subtracted because window coordinates grow
// downwards.
IndicatorPicture indicator_picture(const double axes[9], double axfac, bool third_axis) {
    IndicatorPicture picture;
    // Moves each label outwards in proportion to its axis. For axfac * Y = 0.7 * boxctr the shift
    // is 5.6 - 4 = 1.6, rounded to 2 pixels; at the centre it is -4, which sets the letter about
    // its point.
    const double s = 8.0 / boxctr;
    for (int a = 0; a < 3; ++a) {
        const double Y = axes[3 * a + 1], Z = axes[3 * a + 2];
        picture.labels.push_back({indicator_axis_names[a], rnd(boxctr + axfac * Y) + rnd(axfac * Y * s - 4),
                                  rnd(boxctr - axfac * Z) + rnd(-8 - axfac * Z * s)});
    }
    const int c = rnd(boxctr);
    for (int a = 0; a < 3; ++a) {
        const double X = axes[3 * a], Y = axes[3 * a + 1], Z = axes[3 * a + 2];
        // The half towards the viewer is thick.
        const bool positive_front = X > -wxgen.eq_tolerance;
        // An axis lying in the picture plane passes the tolerance test, so its positive half is
        // the thick one; just one half of each axis is thick.
        picture.lines.push_back({rnd(boxctr - axfac * Y), rnd(boxctr + axfac * Z), c, c, !positive_front});
        picture.lines.push_back({c, c, rnd(boxctr + axfac * Y), rnd(boxctr - axfac * Z), positive_front});
    }
    // The third horizontal axis runs along the sum of a and b. It is drawn thin through the centre
    // to both sides, so the sign of the sum does not matter, and it gets no label.
    if (third_axis) {
        const double Y = axes[1] + axes[4], Z = axes[2] + axes[5];
        picture.lines.push_back(
            {rnd(boxctr - axfac * Y), rnd(boxctr + axfac * Z), rnd(boxctr + axfac * Y), rnd(boxctr - axfac * Z), false});
    }
    return picture;
}

// Reads the number at the start of the text, so "45 deg" gives 45. Empty text, text without a
// number, zero and negative values give 90.
double rotation_increment(const wxString& text) {
    const std::string utf8 = text.ToStdString(wxConvUTF8);
    const double value = std::strtod(utf8.c_str(), nullptr);
    return value > 0.0 ? value : 90.0;
}

// Maps a button to a rotation step by the model mode: button 0 gives 0 in the standard model but 4
// in the stereonet. A button outside 0 to 5 gives 0, which is also a valid step.
int arrow_step(int button, int display_mode) {
    static constexpr int standard[6] = {0, 1, 2, 3, 4, 5};
    static constexpr int stereonet[6] = {4, 5, 2, 3, 1, 0};
    if (button < 0 || button > 5) return 0;
    return display_mode == display_mode_stereonet ? stereonet[button] : standard[button];
}

DBLPanel::DBLPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name)
    : wxPanel(parent, id, pos, size, style, name),
      thinpen(wxColour("black"), 1, wxPENSTYLE_SOLID),
      thickpen(wxColour("black"), 2, wxPENSTYLE_SOLID) {
    bc.orient_box = {0, 0, panewid, panewid};

    static constexpr struct { int id, picture; } arrows[6] = {
        {ID_LEFT_CC, 12}, {ID_LEFT_CW, 11}, {ID_LEFT_DOWN, 14}, {ID_LEFT_UP, 13}, {ID_LEFT_RIGHT, 16}, {ID_LEFT_LEFT, 15}};
    // The arrows start just below the square kept for the indicator. The controls are created with
    // plain new because the panel, as their parent, destroys them.
    int y = panewid + 4;
    for (int row = 0; row < 3; ++row, y += bmsiz2)
        for (int col = 0; col < 2; ++col)
            new wxBitmapButton(this, arrows[2 * row + col].id, ZentroBitmaps(arrows[2 * row + col].picture),
                               wxPoint(col * bmsiz2 + lmrg, y), wxSize(bmsiz, bmsiz));
    // The loop has already moved y one row past the last buttons; this leaves a gap of 6 below
    // them.
    y += bmsiz + 6 - bmsiz2;

    incrtext = new wxTextCtrl(this, id_left_panel_increment, wxString::Format("%7.2f", bc.rot_step), wxPoint(lbut, y),
                              wxSize(wbut - 36, hbut + 2));
    new wxStaticText(this, wxID_ANY, "Deg.", wxPoint(lbut + wbut - 32, y), wxSize(-1, hbut - 2));
    y += hbut + 4;
    autocheck = new wxCheckBox(this, id_auto, "Auto", wxPoint(lbut, y), wxSize(wbut, hbut));
    autocheck->SetValue(bc.auto_redraw != 0);
    y += hbut + 2;
    static constexpr struct { int id; const char* label; } buttons[6] = {
        {ID_LEFT_REPLOT, "Replot"}, {ID_LEFT_CALCULATE, "Calculate"}, {ID_LEFT_OPEN, "Open"},
        {ID_LEFT_SAVE, "Save"},     {ID_LEFT_SAVEAS, "Saveas"},       {ID_LEFT_PRINT, "Print"}};
    for (int b = 0; b < 6; ++b) {
        if (b > 0) y += interbutv + hbut;
        new wxButton(this, buttons[b].id, buttons[b].label, wxPoint(lbut, y), wxSize(wbut, hbut));
    }

    y += 2 * hbut - 17;
    new wxStaticText(this, id_left_panel_label, "Model Mode", wxPoint(lbut, y), wxSize(wbut, -1), wxALIGN_CENTRE_HORIZONTAL);
    y += hbut + interbutv - hbut / 2;
    // The order is fixed: the index of an entry is the mode number that OnChoiceDisp passes on, as
    // it is for the drawing list below and OnStoiceDisp.
    const wxString models[] = {"Standard", "Stereonet", "Sector Zones"};
    modelchoice = new wxChoice(this, ID_LEFT_MODEL_CHOICE, wxPoint(lbut, y), wxSize(wbut, hbut + 2), 3, models);
    y += interbutv + hbut;
    new wxStaticText(this, id_left_panel_label, "Drawing Mode", wxPoint(lbut, y));
    y += hbut;
    const wxString drawings[] = {"2D Single", "2D St Pair", "OGL Single", "OGL St Pair", "OGL Quad Stereo", "Anaglyph"};
    drawchoice = new wxChoice(this, ID_LEFT_DRAWING_CHOICE, wxPoint(lbut, y), wxSize(wbut, hbut + 2), 6, drawings);
    y += interbutv + hbut;
    new wxStaticText(this, id_left_panel_label, "Cryst-Cartes", wxPoint(lbut, y), wxSize(wbut, -1), wxALIGN_CENTRE_HORIZONTAL);
    y += hbut + 1;
    const wxString operates[] = {"Crystal", "Cartesian"};
    operchoice = new wxChoice(this, ID_LEFT_OPERATE_CHOICE, wxPoint(lbut, y), wxSize(wbut, hbut), 2, operates);
    y += interbutv + hbut;
    new wxButton(this, ID_LEFT_FULLSCREEN, "Fullscreen", wxPoint(lbut, y), wxSize(wbut, hbut));
    y += interbutv + hbut;
    new wxButton(this, ID_LEFT_HELP, "Help", wxPoint(lbut, y), wxSize(wbut, hbut));
    // Must come after all three choices exist, since show_modes uses their pointers unchecked.
    show_modes();

    iaxflg = 0;
    SetCursor(*wxSTANDARD_CURSOR);
}

// The clamp keeps the selection inside the lists even for a mode out of range. SetSelection sends
// no event, so this does not start another mode switch.
void DBLPanel::show_modes() {
    modelchoice->SetSelection(std::clamp(bc.display_mode, 0, 2));
    drawchoice->SetSelection(std::clamp(wxgen.draw_mode, 0, 5));
    operchoice->SetSelection(bc.cartesian_mode != 0 ? operate_choice_cartesian : operate_choice_crystal);
}

void DBLPanel::refresh_indicator() {
    shell_trace("indicator refresh");
    const bc_rect& box = bc.orient_box;
    RefreshRect(wxRect(box.x, box.y, box.width, box.height), true);
}

void DBLPanel::OnClick(wxMouseEvent&) {}

void DBLPanel::OnCheckAuto(wxCommandEvent& event) { bc.auto_redraw = event.IsChecked() ? 1 : 0; }

void DBLPanel::OnPaint(wxPaintEvent&) {
    // A paint handler has to create its wxPaintDC even when nothing is drawn, so this stands
    // before the early return.
    wxPaintDC dc(this);
    if (wxgen.data_state < data_state_calculated) return;
    if (iaxflg == 0) {
        for (int i = 0; i < 9; ++i) xp[i] = frx[i] = bc.xtl_axes[i][1];
    }
    const IndicatorPicture picture = indicator_picture(frx, indicator_scale(frx), indicator_third_axis());

    dc.SetPen(wxPen(wxColour(192, 192, 192), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(wxColour(192, 192, 192), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(bc.orient_box.x, bc.orient_box.y, bc.orient_box.width, bc.orient_box.height);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (wxgen_gui.list_font.IsOk()) dc.SetFont(wxgen_gui.list_font);
    for (const IndicatorLabel& label : picture.labels) dc.DrawText(label.text, label.x, label.y);
    for (const IndicatorLine& line : picture.lines) {
        // The pen is set for each line, as the one left from the rectangle is the grey of the
        // background.
        dc.SetPen(line.thick ? thickpen : thinpen);
        dc.DrawLine(line.x1, line.y1, line.x2, line.y2);
    }
}
