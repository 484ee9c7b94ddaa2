/*
 * Edits the settings of the scale grid: visibility, colour, pattern, pen and interval. grid_load
 * copies them from bc into values, and the colour goes on into a ColourGroup that handles its
 * fields, button and painting. OnOk ends the dialog once the validators and the interval test
 * pass; dodialog then takes the colour back from the group and stores everything. The ready flag
 * is false while the controls are being built and bound.
 */
#include "scale_grid_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialog_utils.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/user_seam.h"
#include "view_dialog_layout.h"

namespace {

constexpr int id_show_grid = 6123;
constexpr int id_scale_grid_replot = 6070;
constexpr int id_scale_grid_colour_label = 6032;
// The event table repeats 6042, 6043, 6044 and 6046 as plain numbers, so a change here has to be
// made there too.
constexpr ColourGroupIds scale_grid_colour_ids = {6042, 6043, 6044, 6045, 6046};
constexpr int id_scale_grid_pattern_label = 6047;
constexpr int id_scale_grid_pattern = 6048;
constexpr int id_scale_grid_pen_label = 6049;
constexpr int id_scale_grid_pen = 6050;
constexpr int id_interval_label = 6124;
constexpr int id_scale_grid_interval = 6125;
// Upper limit for both the field's range and grid_interval_accepted, which keeps the two in step.
constexpr double max_interval = 1000.0;

}  // namespace

GridValues grid_load() {
    GridValues v;
    v.show_grid = bc.grid_shown != 0;
    v.replot = true;
    v.colour = bc.grid_color;
    // Limited to the 16 items of the choice: a stored 40 opens as 15, a stored -1 as 0.
    v.pattern = bc.grid_pattern < 0 ? 0 : (bc.grid_pattern > 15 ? 15 : bc.grid_pattern);
    v.pen = bc.grid_pen;
    v.interval = bc.grid_interval;
    return v;
}

void grid_store(const GridValues& v) {
    bc.grid_shown = v.show_grid ? 1 : 0;
    bc.grid_interval = v.interval;
    bc.grid_pattern = v.pattern;
    bc.grid_pen = v.pen;
    bc.grid_color = v.colour;
}

// With 0 stored, 0 passes; with 1 stored, 0 is refused, while 0.5 and 1000 pass.
bool grid_interval_accepted(double interval) {
    // The stored interval passes: the program set it (from a file, or scaled with the crystal), not the user.
    return interval == bc.grid_interval || (interval > 0.0 && interval <= max_interval);
}

// The colour group's button and text events are routed by hand through this table to handlers that
// pass them on to the group.
wxBEGIN_EVENT_TABLE(Cscgrid, Validialog)
    EVT_BUTTON(6046, Cscgrid::OnClickedButcolor)
    EVT_BUTTON(id_dialog_ok, Cscgrid::OnOk)
    EVT_TEXT(6042, Cscgrid::OnKillfocus)
    EVT_TEXT(6043, Cscgrid::OnKillfocus)
    EVT_TEXT(6044, Cscgrid::OnKillfocus)
    EVT_PAINT(Cscgrid::OnPaint)
wxEND_EVENT_TABLE()

Cscgrid::Cscgrid() : colour(*this, scale_grid_colour_ids, "grid", ready) {}

void Cscgrid::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    const wxSize button = standard_button_size();

    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    row1->Add(new wxCheckBox(this, id_show_grid, "Show grid"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row1->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, button), 0, wxALL, 5);
    row1->Add(new wxButton(this, id_dialog_cancel, "Cancel", wxDefaultPosition, button), 0, wxALL, 5);
    row1->Add(new wxButton(this, id_dialog_ok, "OK", wxDefaultPosition, button), 0, wxALL, 5);
    column->Add(row1);

    column->Add(new wxCheckBox(this, id_scale_grid_replot, "Replot"), 0, wxALL, 5);

    // Until a wide button size is set, the default width and a height of 28 are used.
    const wxSize wide = wxgen_gui.wide_button_size.y > 0 ? wxgen_gui.wide_button_size : wxSize(-1, 28);
    column->Add(colour.labelled_row(id_scale_grid_colour_label, 44, wide));

    auto* row4 = new wxBoxSizer(wxHORIZONTAL);
    row4->Add(new wxStaticText(this, id_scale_grid_pattern_label, "Black-and-white pattern:"), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row4->Add(new wxChoice(this, id_scale_grid_pattern, wxDefaultPosition, wxSize(72, -1), pattern_items()), 0, wxALL, 5);
    row4->Add(new wxStaticText(this, id_scale_grid_pen_label, "Pen number:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row4->Add(number_field(this, id_scale_grid_pen, 45), 0, wxALL, 5);
    column->Add(row4);

    auto* row5 = new wxBoxSizer(wxHORIZONTAL);
    row5->Add(new wxStaticText(this, id_interval_label, "Grid interval (cdu):"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
              5);
    row5->Add(number_field(this, id_scale_grid_interval, 56), 0, wxALL, 5);
    column->Add(row5);

    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Cscgrid::dodialog(wxWindow* parent) {
    // Creating and filling text fields can send text events, which reach OnKillfocus before the
    // dialog is complete. The flag is lowered on each run, since it is still true from the run
    // before.
    ready = false;
    if (!initvalidialog(parent, this, "Scale Grid", "STR_DISPLAY_GRID")) return false;
    wxDesignerfunc();
    values = grid_load();
    // The group gets the stored colour before bind, so that its controls are bound to current
    // values.
    colour.load(values.colour);

    DDX_Check(id_show_grid, values.show_grid);
    DDX_CBIndex(id_scale_grid_pattern, values.pattern);
    colour.bind();
    DDX_Text(id_scale_grid_pen, values.pen, false, 0, 0);
    DDX_Text(id_scale_grid_interval, values.interval, true, 0.0, max_interval);
    DDX_Check(id_scale_grid_replot, values.replot);

    ready = true;
    if (MyShowModal() != id_dialog_ok) return false;
    // No control is bound to values.colour; without this line the colour loaded at the start would
    // be stored again.
    values.colour = colour.packed();
    grid_store(values);
    return values.replot;
}

// OK: the fields as the validators check them, and an interval above 0 (0 gives no grid).
void Cscgrid::OnOk(wxCommandEvent& WXUNUSED(event)) {
    // The interval test reads values, so the transfer has to succeed first. On a refusal the
    // dialog stays open with the entries in place.
    if (!Validate() || !TransferDataFromWindow()) return;
    if (!grid_interval_accepted(values.interval)) {
        kaldex::ask("The grid interval must be greater than 0", "Message", wxOK | wxCENTRE);
        return;
    }
    EndModal(id_dialog_ok);
}

void Cscgrid::OnClickedButcolor(wxCommandEvent& WXUNUSED(event)) { colour.pick(); }
// Bound with EVT_TEXT, so it runs at each change of the R, G or B text and not when a field loses
// focus.
void Cscgrid::OnKillfocus(wxCommandEvent& WXUNUSED(event)) { colour.text_changed(); }

void Cscgrid::OnPaint(wxPaintEvent& WXUNUSED(event)) {
    // A paint handler has to create a wxPaintDC, or the window system goes on asking for the same
    // repaint on some platforms.
    wxPaintDC dc(this);
    // Brings the fields as typed into the bound variables before the group paints. Only the
    // dialog's copy changes; bc waits for OK.
    TransferDataFromWindow();
    colour.paint(dc);
}
