/*
 * Switches the clinographic tilt by turning the crystals themselves, not just by setting a flag.
 * clino_switch puts the turn into wxgen.view_matrix, updates clino_matrix and clino_on to match,
 * and lets rotate apply it. These three must change together, since the Cartesian rotation dialog
 * takes its clinographic axes from clino_matrix.
 */
#include "clinographic_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

#include "model/blocks.h"
#include "model/rotation.h"

namespace {

constexpr int id_clinographic_choice = 6092;
constexpr int id_clinographic_replot = 6070;

}  // namespace

ClinoValues clino_load() {
    ClinoValues v;
    // The radio order is On, Off, so the index is the reverse of the flag.
    v.choice = wxgen.clino_on != 0 ? 0 : 1;
    return v;
}

bool clino_switch(int choice) {
    if (choice == 1) {
        // Without this test, and its twin below, a repeated choice would turn the crystals a
        // second time.
        if (wxgen.clino_on == 0) return false;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) wxgen.view_matrix[r][c] = bc.clino_mat[c][r];
        rdiag(wxgen.clino_matrix);
        wxgen.clino_on = 0;
    } else {
        if (wxgen.clino_on != 0) return false;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) wxgen.clino_matrix[r][c] = wxgen.view_matrix[r][c] = bc.clino_mat[r][c];
        wxgen.clino_on = 1;
    }
    // Must follow the filling of view_matrix in either branch.
    rotate(0);
    return true;
}

void Cclino::wxDesignerfunc() {
    const wxSize button = standard_button_size();
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    const wxString items[] = {"On", "Off"};
    left->Add(new wxRadioBox(this, id_clinographic_choice, "-", wxDefaultPosition, wxDefaultSize, 2, items, 1, wxRA_SPECIFY_COLS),
              0, wxALL, 5);
    left->AddSpacer(10);
    left->Add(new wxCheckBox(this, id_clinographic_replot, "Replot"), 0, wxALL, 5);
    top->Add(left);
    top->AddSpacer(20);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxButton(this, id_dialog_ok, "OK", wxDefaultPosition, button), 0, wxALL, 5);
    right->Add(new wxButton(this, id_dialog_cancel, "Cancel", wxDefaultPosition, button), 0, wxALL, 5);
    right->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, button), 0, wxALL, 5);
    top->Add(right);
    SetSizer(top);
    top->Fit(this);
    top->SetSizeHints(this);
}

bool Cclino::dodialog(wxWindow* parent) {
    values = clino_load();
    if (!initvalidialog(parent, this, "Clinographic Viewing", "STR_ROTATE_CLINO")) return false;
    wxDesignerfunc();
    DDX_Check(id_clinographic_replot, values.replot);
    DDX_Radio(id_clinographic_choice, values.choice);
    if (MyShowModal() != id_dialog_ok) return false;
    // The switch comes first in the condition, so it happens even with Replot unticked; an
    // unchanged choice asks for no replot.
    return clino_switch(values.choice) && values.replot;
}
