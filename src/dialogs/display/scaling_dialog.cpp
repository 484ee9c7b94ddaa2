/*
 * Edits the scale mode, the three fixed scale factors and the rescale factor of wxgen.
 * scaling_load turns the mode into a radio item and the factors into the shown unit, and
 * scaling_store reverses both. Between them the dialog works on its own copy, and OnOk lets it end
 * only when fixed_factors_accepted agrees. Load, test and store all rely on the same unit_factor.
 */
#include "scaling_dialog.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialog_utils.h"
#include "model/blocks.h"
#include "model/user_seam.h"
#include "view_dialog_layout.h"

// The radio items do not have to equal the mode numbers; this function and scaling_mode_of_item
// are the one place where they are matched. A mode it does not know opens as item 0, and OK then
// stores scale_mode_each_view in its place.
int scaling_item_of_mode(int mode) {
    switch (mode) {
    case scale_mode_universal: return 1;
    case scale_mode_fixed: return 2;
    default: return 0;
    }
}

// Inverse of scaling_item_of_mode for items 0 to 2. Any other item, such as -1 for no selection,
// gives scale_mode_each_view.
int scaling_mode_of_item(int item) {
    switch (item) {
    case 1: return scale_mode_universal;
    case 2: return scale_mode_fixed;
    default: return scale_mode_each_view;
    }
}

ScalingValues scaling_load() {
    ScalingValues v;
    v.mode_item = scaling_item_of_mode(wxgen.scale_mode);
    v.screen = wxgen.fixed_scale_screen * wxgen.unit_factor;
    v.printer = wxgen.fixed_scale_print * wxgen.unit_factor;
    v.pen = wxgen.fixed_scale_pen * wxgen.unit_factor;
    // The rescale factor is a plain ratio, so it is not converted as the three lengths per unit
    // are.
    v.rescale = wxgen.rescale_factor;
    v.replot = true;
    return v;
}

void scaling_store(const ScalingValues& v) {
    store_shown_length(v.screen, wxgen.unit_factor, wxgen.fixed_scale_screen);
    store_shown_length(v.printer, wxgen.unit_factor, wxgen.fixed_scale_print);
    store_shown_length(v.pen, wxgen.unit_factor, wxgen.fixed_scale_pen);
    wxgen.scale_mode = scaling_mode_of_item(v.mode_item);
    wxgen.rescale_factor = v.rescale;
}

bool fixed_factors_accepted(const ScalingValues& v) {
    // A factor as it is stored passes: the program set it (from a file, or scaled with the crystal), not the user.
    const ScalingValues stored = scaling_load();
    // Each factor is judged by itself and one failure refuses all. With 0 stored for the screen
    // and 0.5 for the printer, leaving the screen at 0 passes, but entering 0 for the printer does
    // not. The test applies in every scale mode, not just the fixed one.
    return (v.screen > 0.0 || v.screen == stored.screen) && (v.printer > 0.0 || v.printer == stored.printer) &&
           (v.pen > 0.0 || v.pen == stored.pen);
}

wxBEGIN_EVENT_TABLE(Cscaling, Validialog)
    EVT_BUTTON(id_dialog_ok, Cscaling::OnOk)
wxEND_EVENT_TABLE()

bool Cscaling::dodialog(wxWindow* parent) {
    values = scaling_load();
    if (!initvalidialog(parent, this, "Scaling", "STR_INPUT2_SCALING")) return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(replot_row(this, 6070, 20));
    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    // The order must match the item numbers in scaling_item_of_mode and scaling_mode_of_item.
    const wxString modes[] = {"Maximize size for each view", "Universal maximum", "Fixed scale factors"};
    row2->Add(new wxRadioBox(this, 6092, "Scale mode", wxDefaultPosition, wxDefaultSize, 3, modes, 1,
                             wxRA_SPECIFY_COLS),
              0, wxALL, 5);
    row2->AddSpacer(20);
    auto* rescale = new wxBoxSizer(wxVERTICAL);
    rescale->Add(new wxStaticText(this, 6001, "Rescale factor"), 0, wxALL, 4);
    rescale->Add(number_field(this, 6110, 44), 0, wxALL, 4);
    row2->Add(rescale, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(row2);
    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    add_label(row3, this, 6001, "Fixed scale factors -");
    // This text only holds the place; the name of the current unit replaces it before the dialog
    // is shown.
    add_label(row3, this, 6058, " cm.");
    add_label(row3, this, 6001, "per central distance unit");
    column->Add(row3);
    auto* grid = new wxFlexGridSizer(3, 2, 6);
    add_label(grid, this, 9157, " ");
    add_label(grid, this, 6001, "Current factors");
    add_label(grid, this, 6001, "   Factors for universal mode");
    // The spare label fills the third cell of its row, so that the next line starts in the first
    // column.
    const struct { int label; const char* text; int field; int spare; } lines[] = {
        {6018, "Screen:", 6019, 6107}, {6020, "Printer:", 6036, 6108}, {6038, "Pen plot:", 6037, 6109}};
    for (const auto& line : lines) {
        add_label(grid, this, line.label, line.text);
        grid->Add(number_field(this, line.field, 60), 0, wxALL, 2);
        add_label(grid, this, line.spare, " ");
    }
    column->Add(grid, 0, wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);

    DDX_Check(6070, values.replot);
    DDX_Text(6019, values.screen, false, 0.0, 0.0);
    DDX_Text(6036, values.printer, false, 0.0, 0.0);
    DDX_Text(6037, values.pen, false, 0.0, 0.0);
    DDX_Radio(6092, values.mode_item);
    DDX_Text(6110, values.rescale, true, 0.1, 100.0);
    // unit_names is indexed with 1 for centimetres and 0 for the other unit; any non-zero flag is
    // brought to 1 to stay within the two.
    const int unit = wxgen.units_cm != 0 ? 1 : 0;
    SetDlgItemText(6058, " " + wxString::FromUTF8(wxgen.unit_names[unit]));
    if (MyShowModal() != id_dialog_ok) return false;
    // The factors are stored whichever mode was chosen, so they are kept for a later change to
    // fixed scaling.
    scaling_store(values);
    return values.replot;
}

// OK: the fields as the validators check them, and fixed factors above 0 (a factor of 0 or
// less gives no drawing).
void Cscaling::OnOk(wxCommandEvent& WXUNUSED(event)) {
    // Fills values from the fields, which the factor test below then reads; a failed check leaves
    // the dialog open.
    if (!Validate() || !TransferDataFromWindow()) return;
    if (!fixed_factors_accepted(values)) {
        kaldex::ask("The fixed scale factors must be greater than 0", "Message", wxOK | wxCENTRE);
        return;
    }
    EndModal(id_dialog_ok);
}
