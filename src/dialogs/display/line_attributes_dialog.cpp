/*
 * Edits the dash, edge-width and back-edge settings of wxgen and bc through a copy held by the
 * dialog. line_attributes_load fills the copy with lengths in the shown unit, the controls are
 * bound to it, OnOk checks it, and line_attributes_store writes it back once the dialog has ended
 * with OK. Cancel therefore leaves the settings as they were. The unit factor must be the same at
 * load and at store.
 */
#include "line_attributes_dialog.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "dialog_utils.h"
#include "model/blocks.h"
#include "model/user_seam.h"
#include "view_dialog_layout.h"

LineAttributesValues line_attributes_load() {
    LineAttributesValues v;
    // Lengths are multiplied by unit_factor for display: with a factor of 0.5 a stored 0.4 shows
    // as 0.2. The dash ratio has no unit and is copied as it is.
    v.dash_length = wxgen.dash_length * wxgen.unit_factor;
    v.screen_width = bc.line_width_screen * wxgen.unit_factor;
    v.output_width = bc.line_width_out * wxgen.unit_factor;
    v.dash_ratio = wxgen.dash_ratio;
    v.back_edges = bc.back_edge_style;
    v.replot = true;
    return v;
}

void line_attributes_store(const LineAttributesValues& v) {
    store_shown_length(v.dash_length, wxgen.unit_factor, wxgen.dash_length);
    bc.back_edge_style = v.back_edges;
    wxgen.dash_ratio = v.dash_ratio;
    store_shown_length(v.screen_width, wxgen.unit_factor, bc.line_width_screen);
    store_shown_length(v.output_width, wxgen.unit_factor, bc.line_width_out);
}

bool dash_length_accepted(double length) {
    // The stored length passes: the program set it (from a file, or scaled with the crystal), not the user.
    return length > 0.0 || length == line_attributes_load().dash_length;
}

wxBEGIN_EVENT_TABLE(Ccrysedges, Validialog)
    EVT_BUTTON(id_dialog_ok, Ccrysedges::OnOk)
wxEND_EVENT_TABLE()

bool Ccrysedges::dodialog(wxWindow* parent) {
    values = line_attributes_load();
    if (!initvalidialog(parent, this, "Line Attributes", "STR_INPUT2_CRYSEDGES")) return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(replot_row(this, 6059, 50));
    // The index of the chosen item is stored unchanged as back_edge_style, so the order must stay
    // 0 none, 1 dashed, 2 solid.
    const wxString styles[] = {"None", "Dashed", "Solid"};
    column->Add(new wxRadioBox(this, 6060, "Back edges", wxDefaultPosition, wxDefaultSize, 3, styles, 1,
                               wxRA_SPECIFY_ROWS),
                0, wxALL, 5);
    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    add_label(row3, this, 6063, "  Dash length (cm): ");
    row3->Add(number_field(this, 6064, 53), 0, wxALL, 4);
    row3->AddSpacer(20);
    add_label(row3, this, 6001, "Dash ratio:");
    row3->Add(number_field(this, 6065, 54), 0, wxALL, 4);
    column->Add(row3);
    // Five columns and ten cells put the captions "Screen" and "Output" under their fields. A
    // spacer counts as a cell, so dropping one shifts everything after it.
    auto* grid = new wxFlexGridSizer(5, 2, 2);
    add_label(grid, this, 6068, "  Widths(cm.) ");
    grid->Add(number_field(this, 6066, 72), 0, wxALL, 2);
    grid->AddSpacer(10);
    grid->Add(number_field(this, 6067, 72), 0, wxALL, 2);
    grid->AddSpacer(10);
    add_label(grid, this, 9157, " ");
    add_label(grid, this, 6001, "Screen");
    grid->AddSpacer(10);
    add_label(grid, this, 6001, "Output");
    grid->AddSpacer(10);
    column->Add(grid, 0, wxALL, 3);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);

    DDX_Check(6059, values.replot);
    DDX_Text(6064, values.dash_length, false, 0.0, 0.0);
    DDX_Text(6065, values.dash_ratio, true, 0.0, 1.0);
    DDX_Text(6066, values.screen_width, false, 0.0, 0.0);
    DDX_Radio(6060, values.back_edges);
    DDX_Text(6067, values.output_width, false, 0.0, 0.0);
    const bool cm = wxgen.units_cm != 0;
    SetDlgItemText(6063, cm ? "Dash length (cm):" : "Dash length (in.):");
    SetDlgItemText(6068, cm ? "Widths (cm):" : "Widths (in.):");
    // The captions just set can differ in width from those given at creation, so the rows are laid
    // out again.
    Layout();
    if (MyShowModal() != id_dialog_ok) return false;
    line_attributes_store(values);
    return values.replot;
}

// OK: the fields as the validators check them, and a dash length above 0.
void Ccrysedges::OnOk(wxCommandEvent& WXUNUSED(event)) {
    // The transfer fills values, so it has to precede the dash test. Returning without EndModal
    // keeps the dialog open for a correction.
    if (!Validate() || !TransferDataFromWindow()) return;
    if (!dash_length_accepted(values.dash_length)) {
        kaldex::ask("The dash length must be greater than 0", "Message", wxOK | wxCENTRE);
        return;
    }
    EndModal(id_dialog_ok);
}
