/*
 * Builds up a rotation step by step and applies it to the crystals only at the end.
 * wxgen.view_matrix holds the pending rotation: cartrot_load resets it, each press of Rotate
 * composes a turn into it through cartrot_step, and cartrot_store applies the product. The
 * dialog's values carry the axis, angle and step count between these calls. Cancel skips the
 * store, so the crystals stay put.
 */
#include "cartesian_rotation_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "model/rotation.h"
#include "model/ui_utils.h"

namespace {

constexpr int id_cartesian_rotation_blank = 6017;
constexpr int id_cartesian_rotation_status = 6018;
constexpr int id_angle_label = 6001;
constexpr int id_cartesian_rotation_angle = 6019;
constexpr int id_cartesian_rotation_axis = 6092;
constexpr int id_cartesian_rotation_system = 6060;
constexpr int id_cartesian_rotation_replot = 6070;
constexpr int id_cartesian_rotation_rotate = 6131;

}  // namespace

CartrotValues cartrot_load() {
    // Drops steps left behind by a cancelled opening; without this they would be added to the new
    // ones.
    rdiag(wxgen.view_matrix);
    return CartrotValues{};
}

void cartrot_step(CartrotValues& v) {
    // Clamped because n picks a matrix row below; -1, a radio box's "no selection", becomes axis
    // x.
    const int n = v.axis < 0 ? 0 : (v.axis > 2 ? 2 : v.axis);
    for (int c = 1; c <= 3; ++c) {
        // Row n of the clinographic matrix is where the tilt has turned viewer axis n.
        wxgen.rot_angles[c] = v.system == 1 ? (c == n + 1 ? 1.0 : 0.0) : wxgen.clino_matrix[n + 1][c];
    }
    // The axis must be in place before this call, which gets only the angle as an argument.
    rotmat(v.angle);
    ++v.count;
}

wxString cartrot_status(int count) {
    if (count == 0) return "No rotations done";
    return wxString::Format("No. of rotations made: %d", count);
}

bool cartrot_store(const CartrotValues& v) {
    // The crystals turn here, once, by the product of the steps: two presses of 10 degrees about
    // one axis turn them by 20. Done with no press applies the identity.
    rotate(0);
    return v.replot;
}

wxBEGIN_EVENT_TABLE(Ccartrot, Validialog)
    EVT_BUTTON(id_cartesian_rotation_rotate, Ccartrot::OnClickedButrot)
wxEND_EVENT_TABLE()

void Ccartrot::wxDesignerfunc() {
    const wxSize button = standard_button_size();
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, id_cartesian_rotation_blank, wxString(), wxDefaultPosition, wxSize(160, -1)), 0, wxALL, 5);
    const wxString axes[] = {"x", "y", "z"};
    left->Add(new wxRadioBox(this, id_cartesian_rotation_axis, "Axis", wxDefaultPosition, wxDefaultSize, 3, axes, 1, wxRA_SPECIFY_ROWS),
              0, wxALL, 5);
    const wxString systems[] = {"Clinographic axes", "Viewer axes"};
    left->Add(new wxRadioBox(this, id_cartesian_rotation_system, "Coordinate system", wxDefaultPosition, wxDefaultSize, 2, systems, 1,
                             wxRA_SPECIFY_COLS),
              0, wxALL, 5);
    auto* angle = new wxBoxSizer(wxHORIZONTAL);
    angle->Add(new wxStaticText(this, id_angle_label, "Angle (deg.):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    angle->Add(new wxTextCtrl(this, id_cartesian_rotation_angle, wxString(), wxDefaultPosition, wxSize(60, -1)), 0, wxALL, 5);
    left->Add(angle);
    top->Add(left);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxButton(this, id_cartesian_rotation_rotate, "Rotate", wxDefaultPosition, button), 0, wxALL, 5);
    right->Add(new wxButton(this, id_dialog_cancel, "Cancel", wxDefaultPosition, button), 0, wxALL, 5);
    right->Add(new wxButton(this, id_dialog_ok, "Done", wxDefaultPosition, button), 0, wxALL, 5);
    right->AddSpacer(10);
    right->Add(new wxCheckBox(this, id_cartesian_rotation_replot, "Replot"), 0, wxALL, 5);
    right->AddSpacer(10);
    right->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, button), 0, wxALL, 5);
    top->Add(right);

    column->Add(top);
    // The text is set after the window has been fitted, so the fixed width reserves room for the
    // longer count message.
    column->Add(new wxStaticText(this, id_cartesian_rotation_status, wxString(), wxDefaultPosition, wxSize(230, -1)), 0, wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Ccartrot::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Rotate on Cartesian Axes", "STR_ROTATE_CARTROT")) return false;
    wxDesignerfunc();
    // Runs at every opening, so the angle, axis and count also return to their defaults.
    values = cartrot_load();
    DDX_Check(id_cartesian_rotation_replot, values.replot);
    DDX_Text(id_cartesian_rotation_angle, values.angle, true, -360.0, 360.0);
    DDX_Radio(id_cartesian_rotation_axis, values.axis);
    DDX_Radio(id_cartesian_rotation_system, values.system);
    SetDlgItemText(id_cartesian_rotation_status, cartrot_status(0));
    SetDlgItemText(id_cartesian_rotation_blank, "");
    // Cancel leaves the composed steps in view_matrix; the next cartrot_load clears them.
    if (MyShowModal() != id_dialog_ok) return false;
    return cartrot_store(values);
}

void Ccartrot::OnClickedButrot(wxCommandEvent& WXUNUSED(event)) {
    // The angle is used as typed; the range check runs when Done is pressed.
    TransferDataFromWindow();
    // Uses the values just read from the controls, so angle, axis and system may change between
    // presses.
    cartrot_step(values);
    SetDlgItemText(id_cartesian_rotation_status, cartrot_status(values.count));
    stpeep();
    Refresh(true);
}
