/*
 * Edits the three initial rotation angles and the clinographic setting, then rebuilds the initial
 * orientation from them without turning the present view. The dialog works on a copy from
 * initor_load, and initor_store writes to bc and wxgen only after OK and only for a real change.
 * To keep the view, it works out the present orientation first, replaces the initial one, and then
 * adapts the saved matrix to it.
 */
#include "initial_orientation_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

#include "model/blocks.h"
#include "model/rotation.h"

namespace {

constexpr int ids_label[3] = {6018, 6020, 6038};
constexpr int ids_field[3] = {6019, 6036, 6037};
constexpr int id_clino = 6105;

}  // namespace

InitorValues initor_load() {
    InitorValues v;
    // rot0 counts from 1 and rot from 0, so rot[0] is rot0[1].
    for (int i = 0; i < 3; ++i) v.rot[i] = bc.rot0[i + 1];
    v.clino = bc.clino_view != 0;
    return v;
}

bool initor_store(const InitorValues& v) {
    bool changed = v.clino != (bc.clino_view != 0);
    // The tolerance keeps small rounding differences from the text fields from counting as a
    // change.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(v.rot[i] - bc.rot0[i + 1]) > wxgen.eq_tolerance) changed = true;
    if (!changed) return false;
    for (int i = 0; i < 3; ++i) bc.rot0[i + 1] = v.rot[i];

    // The present orientation, from the standard setting.
    double present[4][4];
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) present[r][c] = bc.orient_mat[r][c];
    bc.clino_view = v.clino ? 1 : 0;
    // mmul leaves the product in its second argument, so present becomes saved x old initial. This
    // has to happen before orient_mat is overwritten below, because the old initial orientation is
    // gone after that.
    mmul(wxgen.saved_view_matrix, present);

    rdiag(wxgen.view_matrix);
    inimat();
    // The tilt joins the initial orientation only: the crystals do not move here, so the state of
    // the present view (clino_on, clino_matrix) stays as it is.
    if (v.clino) mmul(bc.clino_mat, wxgen.view_matrix);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) bc.orient_mat[r][c] = wxgen.view_matrix[r][c];

    // Re-base: present = saved x initial, so saved = present x transpose(initial).
    double inverse[4][4];
    // For a rotation the transpose is the inverse, so no general matrix inversion is needed.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) inverse[r][c] = wxgen.view_matrix[c][r];
    // If saved was the identity and the initial orientation goes from A to B, saved becomes A x
    // transpose(B); multiplied by B this gives A again, so the view stays put.
    mmul(present, inverse);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) wxgen.saved_view_matrix[r][c] = inverse[r][c];
    return true;
}

void Cinitor::wxDesignerfunc() {
    const wxSize button = standard_button_size();
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Initial Cartesian rotations (deg.):"), 0, wxALL, 5);
    const char* names[3] = {"x:", "y:", "z:"};
    for (int i = 0; i < 3; ++i) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, ids_label[i], names[i]), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row->Add(new wxTextCtrl(this, ids_field[i], wxString(), wxDefaultPosition, wxSize(60, -1)), 0, wxALL, 5);
        left->Add(row);
    }
    top->Add(left);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxButton(this, id_dialog_ok, "OK", wxDefaultPosition, button), 0, wxALL, 5);
    right->Add(new wxButton(this, id_dialog_cancel, "Cancel", wxDefaultPosition, button), 0, wxALL, 5);
    right->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, button), 0, wxALL, 5);
    right->AddSpacer(10);
    right->Add(new wxCheckBox(this, id_clino, "Clinographic viewing"), 0, wxALL, 5);
    top->Add(right);
    SetSizer(top);
    top->Fit(this);
    top->SetSizeHints(this);
}

bool Cinitor::dodialog(wxWindow* parent) {
    values = initor_load();
    if (!initvalidialog(parent, this, "Initial Orientation", "STR_INPUT2_INITOR")) return false;
    wxDesignerfunc();
    DDX_Check(id_clino, values.clino);
    for (int i = 0; i < 3; ++i) DDX_Text(ids_field[i], values.rot[i], true, -360.0, 360.0);
    TransferDataToWindow();
    if (MyShowModal() != id_dialog_ok) return false;
    // False covers a cancelled dialog and also OK without a real change.
    return initor_store(values);
}
