/*
 * Edits how the drawing is placed. The dialog shows three radio items, but wxgen stores only a
 * centering mode and two displacements, so centering_load works out the item and centering_store
 * splits it up again after OK.
 */
#include "centering_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "view_dialog_layout.h"

CenteringValues centering_load() {
    CenteringValues v;
    // Any mode but manual shows as automatic, even when displacements are stored.
    if (wxgen.centering_mode != centering_manual)
        v.mode_item = 1;
    else
        v.mode_item = wxgen.disp_h != 0.0 || wxgen.disp_v != 0.0 ? 2 : 0;
    v.horizontal = wxgen.disp_h;
    v.vertical = wxgen.disp_v;
    v.replot = true;
    return v;
}

void centering_store(const CenteringValues& v) {
    // Stored before the switch because case 0 must clear them afterwards; the other items keep the
    // typed numbers, so automatic mode still shows them at the next opening.
    wxgen.disp_h = v.horizontal;
    wxgen.disp_v = v.vertical;
    switch (v.mode_item) {
    case 0: wxgen.disp_h = wxgen.disp_v = 0.0; wxgen.centering_mode = 0; break;
    case 1: wxgen.centering_mode = 1; break;
    default: wxgen.centering_mode = 0; break;
    }
}

bool Ccentering::dodialog(wxWindow* parent) {
    values = centering_load();
    if (!initvalidialog(parent, this, "Centering and Displacement", "STR_INPUT2_CENTERING")) return false;
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    const wxString modes[] = {"No centering or displacements", "Automatic centering", "Constant displacements:"};
    left->Add(new wxRadioBox(this, 6092, "Mode", wxDefaultPosition, wxDefaultSize, 3, modes, 1, wxRA_SPECIFY_COLS),
              0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 2, 6);
    grid->Add(number_field(this, 6019, 60), 0, wxALL, 2);
    grid->Add(number_field(this, 6036, 60), 0, wxALL, 2);
    add_label(grid, this, 6001, "Horizontal");
    add_label(grid, this, 6001, "Vertical");
    left->Add(grid, 0, wxALL, 5);
    columns->Add(left);
    auto* right = new wxBoxSizer(wxVERTICAL);
    const wxSize size = standard_button_size();
    right->Add(new wxButton(this, id_dialog_ok, "OK", wxDefaultPosition, size), 0, wxALL, 3);
    right->Add(new wxButton(this, id_dialog_cancel, "Cancel", wxDefaultPosition, size), 0, wxALL, 3);
    right->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, size), 0, wxALL, 3);
    right->AddSpacer(10);
    right->Add(new wxCheckBox(this, 6070, "Replot"), 0, wxALL, 5);
    columns->Add(right);
    SetSizer(columns);
    columns->Fit(this);
    columns->SetSizeHints(this);

    // The controls are tied to the values member, which is why centering_store can use it directly
    // after OK.
    DDX_Check(6070, values.replot);
    DDX_Text(6019, values.horizontal, false, 0.0, 0.0);
    DDX_Text(6036, values.vertical, false, 0.0, 0.0);
    DDX_Radio(6092, values.mode_item);
    if (MyShowModal() != id_dialog_ok) return false;
    centering_store(values);
    return values.replot;
}
