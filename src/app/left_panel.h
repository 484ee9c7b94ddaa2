// The left side panel of the graphics window: the orientation indicator of crystal 1's axes, the
// arrow buttons that turn the crystal in steps, the increment field, "Auto", the Replot,
// Calculate and file buttons, and the model, drawing and crystal/Cartesian choices.
#pragma once

#include <wx/panel.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <vector>

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

// The axes as drawn (a_x, a_y, a_z, b_x, ... c_z), the same as taken at the last initialisation,
// and whether the rotation step has set frx since.
extern double frx[9];
extern double xp[9];
extern int iaxflg;

// Items of the crystal/Cartesian choice.
constexpr int operate_choice_crystal = 0;
constexpr int operate_choice_cartesian = 1;

// v rounded to the nearest integer, halves away from zero.
int rnd(double v);

// The indicator's picture: three labelled axes (a thin and a thick half each) and, for hexagonal
// and trigonal crystals in hexagonal axes, a thin unlabelled line along a + b.
struct IndicatorLine {
    int x1, y1, x2, y2;
    bool thick;
};
struct IndicatorLabel {
    const char* text;
    int x, y;
};
struct IndicatorPicture {
    std::vector<IndicatorLabel> labels;
    std::vector<IndicatorLine> lines;
};
// axes in the order of frx; axfac pixels per unit of length; third_axis adds the a + b line.
IndicatorPicture indicator_picture(const double axes[9], double axfac, bool third_axis);
// Pixels per unit of axis length: the longest of the three axes gets 39.2 pixels.
double indicator_scale(const double axes[9]);
// Crystal 1 draws the a + b line: hexagonal or trigonal, not in rhombohedral axes.
bool indicator_third_axis();

// The rotation increment typed in the bar: its leading number, or 90 when that is not above 0.
double rotation_increment(const wxString& text);
// The step of an arrow button (0 anticlockwise .. 5 left, in the order of the button ids) in a
// model mode: axis step / 2 (x, y, z), positive for even steps.
int arrow_step(int button, int display_mode);

class DBLPanel : public wxPanel {
public:
    DBLPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
             const wxString& name);

    // Show the current modes in the three choices.
    void show_modes();
    // Paint the orientation square again.
    void refresh_indicator();
    void OnClick(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnCheckAuto(wxCommandEvent& event);

    wxTextCtrl* incrtext = nullptr;
    wxCheckBox* autocheck = nullptr;
    wxChoice* modelchoice = nullptr;
    wxChoice* operchoice = nullptr;
    wxChoice* drawchoice = nullptr;
    wxPen thinpen;
    wxPen thickpen;

private:
    wxDECLARE_EVENT_TABLE();
};
