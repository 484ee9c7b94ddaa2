/*
 * Returns the view to the standard setting or the initial orientation, or saves the present
 * orientation as the initial one. The dialog only picks an action number; remrot_apply does the
 * work on the matrices of wxgen, reading the initial state from bc. Going back runs in stages:
 * first the rotation since the initial orientation is undone, then, for action 0, the initial
 * orientation as well.
 */
#include "saved_orientation_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "datafiles/orientation_save.h"
#include "model/blocks.h"
#include "model/rotation.h"

namespace {

constexpr int id_saved_orientation_replot = 6059;
constexpr int id_saved_orientation_blank = 6017;
constexpr int id_action = 6092;
// Both lines of the note share this id; neither is looked up by it here.
constexpr int id_saved_orientation_text = 6001;

}  // namespace

bool remrot_apply(int action) {
    // Saving turns nothing, so the result is false and no replot follows. A number other than 0
    // and 2 takes the path of action 1.
    if (action == 2) {
        saveor();
        return false;
    }
    // Undo the rotation accumulated since the initial orientation (a rotation's inverse is its
    // transpose).
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) wxgen.view_matrix[r][c] = wxgen.saved_view_matrix[c][r];
    // view_matrix now holds the transpose. For a quarter turn with [1][2] = -1 and [2][1] = 1 it
    // has 1 and -1 there, the turn the other way.
    rotate(0);
    rdiag(wxgen.saved_view_matrix);
    // The clinographic state goes back to the one kept in bc with the initial orientation.
    wxgen.clino_on = bc.clino_view;
    if (bc.clino_view != 0) {
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) wxgen.clino_matrix[r][c] = bc.clino_mat[r][c];
    } else {
        rdiag(wxgen.clino_matrix);
    }
    // The last rotation applied has to be undone first, so the initial orientation is taken off
    // only now, again by its transpose. Action 0 ends with the clinographic view off, whatever
    // bc.clino_view holds.
    if (action == 0) {
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) wxgen.view_matrix[r][c] = bc.orient_mat[c][r];
        wxgen.clino_on = 0;
        rotate(0);
        rdiag(wxgen.clino_matrix);
    }
    return true;
}

void Cremrot::wxDesignerfunc() {
    const wxSize button = standard_button_size();
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    row1->Add(new wxCheckBox(this, id_saved_orientation_replot, "Replot"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row1->AddSpacer(70);
    row1->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, button), 0, wxALL, 5);
    row1->Add(new wxButton(this, id_dialog_cancel, "Cancel", wxDefaultPosition, button), 0, wxALL, 5);
    row1->Add(new wxButton(this, id_dialog_ok, "OK", wxDefaultPosition, button), 0, wxALL, 5);
    column->Add(row1);
    column->Add(new wxStaticText(this, id_saved_orientation_blank, "Static0", wxDefaultPosition, wxSize(270, -1)), 0, wxALL, 5);
    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    // The item index is the action number given to remrot_apply, so the order is fixed.
    const wxString actions[] = {"Return to original orientation", "Return to initial orientation ",
                                "Save current as initial orientation"};
    row3->Add(new wxRadioBox(this, id_action, "Action", wxDefaultPosition, wxDefaultSize, 3, actions, 1,
                             wxRA_SPECIFY_COLS),
              0, wxALL, 5);
    auto* note = new wxBoxSizer(wxVERTICAL);
    note->Add(new wxStaticText(this, id_saved_orientation_text, "Initial orientation is after initial "), 0, wxLEFT | wxTOP, 5);
    note->Add(new wxStaticText(this, id_saved_orientation_text, "and clinographic rotations"), 0, wxLEFT, 5);
    row3->Add(note, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(row3);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Cremrot::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Save/Recover Orientation", "STR_ROTATE_REMOVE")) return false;
    wxDesignerfunc();
    // Each run starts with "Replot" ticked and action 0 chosen, not with the last choice.
    values = RemrotValues{};
    DDX_Check(id_saved_orientation_replot, values.replot);
    DDX_Radio(id_action, values.action);
    SetDlgItemText(id_saved_orientation_blank, "");
    if (MyShowModal() != id_dialog_ok) return false;
    // remrot_apply must stand on the left: the other way round, an unticked "Replot" would skip
    // the action itself.
    return remrot_apply(values.action) && values.replot;
}
