/*
 * Edits how the crystal axes and their labels are drawn. dodialog copies the model's settings into
 * values, binds the controls to them and runs the dialog; store writes them back, either after OK
 * or when the user goes on to place the origin with the mouse. The colour takes a separate path:
 * its three fields are bound to the colour group, which is loaded from values before the dialog
 * opens and packed back into it by store. The ready flag is shared with the group and holds back
 * its answer to text changes until the controls are bound.
 */
#include "crystal_axes_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialog_utils.h"
#include "face_labels_dialog.h"
#include "model/blocks.h"
#include "model/user_seam.h"
#include "view_dialog_layout.h"

namespace {

constexpr int id_show_axes = 6095;
constexpr int id_dashed = 6096;
constexpr int id_crystal_axes_replot = 6059;
constexpr int id_crystal_axes_scale_label = 6063;
constexpr int id_crystal_axes_scale = 6097;
constexpr int id_in_scaling = 6102;
constexpr int id_horizontal = 6098;
constexpr int id_vertical = 6099;
constexpr int id_front_back = 6100;
constexpr int id_locate = 6103;
constexpr int id_crystal_axes_colour_label = 6032;
constexpr ColourGroupIds crystal_axes_colour_ids = {6042, 6043, 6044, 6045, 6046};
constexpr int id_crystal_axes_pattern_label = 6047;
constexpr int id_crystal_axes_pattern = 6048;
constexpr int id_crystal_axes_pen_label = 6049;
constexpr int id_crystal_axes_pen = 6050;
constexpr int id_labels = 6101;
constexpr int id_label_scale = 6066;
constexpr int id_crystal_axes_font = 6104;
constexpr int id_crystal_axes_font_text = 6108;
constexpr int end_not_ok = 16;  // wxCANCEL

}  // namespace

// The model keeps its flags as integers, and any nonzero value counts as set. Two names are easily
// confused: bc.show_axes is for the axes, while bc.axes_shown is for their labels. The replot
// choice has no place in the model, so it starts ticked each time.
AxesValues axes_load() {
    AxesValues v;
    v.show_axes = bc.show_axes != 0;
    v.dashed = bc.axes_dashed != 0;
    v.replot = true;
    v.scale = bc.axes_scale;
    v.in_scaling = bc.axes_include_in_scaling != 0;
    v.horizontal = wxgen.axes_disp_h;
    v.vertical = wxgen.axes_disp_v;
    v.front_back = bc.axes_displacement_ff;
    v.colour = bc.color_axes;
    // The pattern is used as the index of the choice control, so a stored value outside 0..15 is
    // moved to the nearer end: -3 becomes 0 and 20 becomes 15.
    v.pattern = bc.pattern_axes < 0 ? 0 : (bc.pattern_axes > 15 ? 15 : bc.pattern_axes);
    v.pen = bc.pen_axes;
    v.labels = bc.axes_shown != 0;
    v.label_scale = bc.axes_label_scale;
    return v;
}

// Writes back each setting that axes_load reads from the model, with the flags as 0 or 1. A
// setting added to one function needs its line in the other. The replot choice is left out and
// reaches the caller as the result of dodialog.
void axes_store(const AxesValues& v) {
    bc.axes_scale = v.scale;
    bc.axes_dashed = v.dashed ? 1 : 0;
    bc.pattern_axes = v.pattern;
    bc.pen_axes = v.pen;
    bc.show_axes = v.show_axes ? 1 : 0;
    bc.color_axes = v.colour;
    bc.axes_shown = v.labels ? 1 : 0;
    wxgen.axes_disp_h = v.horizontal;
    wxgen.axes_disp_v = v.vertical;
    bc.axes_displacement_ff = v.front_back;
    bc.axes_include_in_scaling = v.in_scaling ? 1 : 0;
    bc.axes_label_scale = v.label_scale;
}

// The numbers 6042 to 6044 and 6046 repeat the field and button ids of crystal_axes_colour_ids and
// must change with them. The table does the routing here, so the group's connect is not called.
wxBEGIN_EVENT_TABLE(Caxesunit, Validialog)
    EVT_BUTTON(6046, Caxesunit::OnClickedButcolor)
    EVT_BUTTON(id_locate, Caxesunit::OnButloc)
    EVT_BUTTON(id_crystal_axes_font, Caxesunit::OnButfont2)
    EVT_TEXT(6042, Caxesunit::OnKillfocus)
    EVT_TEXT(6043, Caxesunit::OnKillfocus)
    EVT_TEXT(6044, Caxesunit::OnKillfocus)
    EVT_PAINT(Caxesunit::OnPaint)
wxEND_EVENT_TABLE()

Caxesunit::Caxesunit() : colour(*this, crystal_axes_colour_ids, "axes", ready) {}

void Caxesunit::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    const wxSize button = standard_button_size();

    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    row1->Add(new wxCheckBox(this, id_show_axes, "Show axes"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row1->Add(new wxCheckBox(this, id_dashed, "Dashed"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row1->Add(new wxCheckBox(this, id_crystal_axes_replot, "Replot"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row1->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, button), 0, wxALL, 5);
    row1->Add(new wxButton(this, id_dialog_cancel, "Cancel", wxDefaultPosition, button), 0, wxALL, 5);
    row1->Add(new wxButton(this, id_dialog_ok, "OK", wxDefaultPosition, button), 0, wxALL, 5);
    column->Add(row1);

    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    row2->Add(new wxStaticText(this, id_crystal_axes_scale_label, "Scale factor:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row2->Add(number_field(this, id_crystal_axes_scale, 53), 0, wxALL, 5);
    row2->Add(new wxCheckBox(this, id_in_scaling, "Include in scaling"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(row2);

    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    auto* grid = new wxFlexGridSizer(2, 4, 2, 4);
    grid->Add(new wxStaticText(this, wxID_ANY, "Displacements:"), 0, wxALIGN_CENTER_VERTICAL);
    for (int id : {id_horizontal, id_vertical, id_front_back}) grid->Add(number_field(this, id, 42));
    // The grid fills row by row with four cells to a row. This blank sits under "Displacements:"
    // and keeps each name below its own field.
    grid->Add(new wxStaticText(this, wxID_ANY, " "));
    for (const char* name : {"Horizontal", "Vertical", "Front-back"}) grid->Add(new wxStaticText(this, wxID_ANY, name));
    row3->Add(grid, 0, wxALL, 5);
    row3->Add(new wxButton(this, id_locate, "Locate With Mouse"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(row3);

    column->Add(colour.labelled_row(id_crystal_axes_colour_label, 40, wxSize(98, -1)));

    auto* row5 = new wxBoxSizer(wxHORIZONTAL);
    row5->Add(new wxStaticText(this, id_crystal_axes_pattern_label, "B/w pattern:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row5->Add(new wxChoice(this, id_crystal_axes_pattern, wxDefaultPosition, wxSize(75, -1), pattern_items()), 0, wxALL, 5);
    row5->Add(new wxStaticText(this, id_crystal_axes_pen_label, "Pen number:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row5->Add(number_field(this, id_crystal_axes_pen, 42), 0, wxALL, 5);
    column->Add(row5);

    auto* row6 = new wxBoxSizer(wxHORIZONTAL);
    row6->Add(new wxCheckBox(this, id_labels, "Labels"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row6->Add(new wxStaticText(this, wxID_ANY, "Scale factor for labels:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row6->Add(number_field(this, id_label_scale, 45), 0, wxALL, 5);
    column->Add(row6);

    column->Add(label_font_row(this, id_crystal_axes_font, "Font", wxSize(50, -1), id_crystal_axes_font_text));

    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void Caxesunit::store() {
    // The colour fields are bound to the group's members, not to values.colour. Without this line
    // the colour loaded at the start would be written back and the edit lost.
    values.colour = colour.packed();
    axes_store(values);
}

bool Caxesunit::dodialog(wxWindow* parent) {
    values = axes_load();
    colour.load(values.colour);
    // The group's text_changed acts only while this flag is set, so a text event that arrives
    // while the controls are being built does not make it read unfinished fields.
    ready = false;
    if (!initvalidialog(parent, this, "Crystal Axes", "STR_INPUT2_AXESUNIT")) return false;
    wxDesignerfunc();

    DDX_Check(id_crystal_axes_replot, values.replot);
    DDX_Check(id_dashed, values.dashed);
    DDX_CBIndex(id_crystal_axes_pattern, values.pattern);
    colour.bind();
    DDX_Text(id_crystal_axes_pen, values.pen, false, 0, 0);
    DDX_Text(id_crystal_axes_scale, values.scale, false, 0.0, 0.0);
    DDX_Text(id_horizontal, values.horizontal, false, 0.0, 0.0);
    DDX_Text(id_vertical, values.vertical, false, 0.0, 0.0);
    DDX_Check(id_show_axes, values.show_axes);
    DDX_Check(id_labels, values.labels);
    DDX_Check(id_in_scaling, values.in_scaling);
    DDX_Text(id_front_back, values.front_back, false, 0.0, 0.0);
    // Of the numbers bound directly here, this one alone has limits, 0.1 to 10.0; the others pass
    // false and zeros.
    DDX_Text(id_label_scale, values.label_scale, true, 0.1, 10.0);

    ready = true;
    show_label_font(this, id_crystal_axes_font_text);
    if (MyShowModal() != id_dialog_ok) return false;
    store();
    // A false result does not mean that nothing changed: OK with "Replot" unticked has stored the
    // settings by now and still returns false.
    return values.replot;
}

void Caxesunit::OnButloc(wxCommandEvent& WXUNUSED(event)) {
    if (kaldex::ask("Next click in graphics window will locate the crystal axes", "", wxOK | wxCANCEL) != wxOK) return;
    // The fields are checked as OK checks them: a refused field keeps the dialog open.
    if (!Validate() || !TransferDataFromWindow()) return;
    // Set after the question and the field checks, so a declined question or a refused field
    // leaves the cursor mode as it was.
    wxgen.cursor_mode = cursor_mode_axes;
    store();
    // The settings are already stored, and this end code makes dodialog return false without
    // storing them again or reporting a replot.
    EndModal(end_not_ok);
}

void Caxesunit::OnButfont2(wxCommandEvent& WXUNUSED(event)) {
    // The font is not part of AxesValues, so store neither saves nor restores it. The sample text
    // is shown again below to match the font now in force.
    choose_label_font("axes", this);
    show_label_font(this, id_crystal_axes_font_text);
    Refresh(true);
}

void Caxesunit::OnClickedButcolor(wxCommandEvent& WXUNUSED(event)) { colour.pick(); }
void Caxesunit::OnKillfocus(wxCommandEvent& WXUNUSED(event)) { colour.text_changed(); }

void Caxesunit::OnPaint(wxPaintEvent& WXUNUSED(event)) {
    // A paint handler has to create a wxPaintDC even when it draws little; on Windows the area
    // otherwise stays invalid and paint events keep coming.
    wxPaintDC dc(this);
    // Reads the fields first, so that the swatch is painted in the colour now typed. This also
    // updates the other bound members while the dialog is open, which does not affect Cancel,
    // because the model changes only through store.
    TransferDataFromWindow();
    colour.paint(dc);
}
