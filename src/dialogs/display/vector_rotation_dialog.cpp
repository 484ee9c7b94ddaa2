/*
 * Runs the modal windows that turn crystals about a vector, and supplies the lattice-vector
 * arithmetic behind the crystal version. One window template, instantiated for two value types,
 * builds the controls and reaches its model through the load and press functions in its fields.
 * For the crystal version, opening resets the pending rotation in wxgen, each accepted Rotate
 * composes one more step into it, and Done passes control to rotate. The values member ties these
 * stages together: the controls are bound to it, and press reads its vector and angle and advances
 * its count.
 */
#include "vector_rotation_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <type_traits>

#include "cartesian_rotation_dialog.h"
#include "cartesian_vector_rotation_dialog.h"
#include "model/blocks.h"
#include "model/rotation.h"
#include "model/ui_utils.h"
#include "model/user_seam.h"

namespace {

constexpr int id_vector_rotation_blank = 6017;
constexpr int id_vector_rotation_status = 6018;
constexpr int id_vector_rotation_text = 6001;
constexpr int id_vector_rotation_angle = 6117;
constexpr int id_u = 6132;
constexpr int id_v = 6133;
constexpr int id_w = 6134;
constexpr int id_vector_rotation_replot = 6070;
constexpr int id_vector_rotation_rotate = 6131;

}  // namespace

bool vecrot_step(double u, double v, double w, double angle) {
    // An all-zero vector has no direction, so it is refused before rot_angles or the pending
    // rotation is touched.
    if (u == 0 && v == 0 && w == 0) {
        kaldex::ask("All vector indices cannot be zero", "Message", wxOK);
        return false;
    }
    // Rows 0-2, 3-5 and 6-8 of xtl_axes hold the three components of each axis. Despite its name,
    // rot_angles receives a direction here, in elements 1 to 3: [1 0 0] gives the first axis
    // itself, [1 1 0] the sum of the first two. It must be filled before rotmat, which is passed
    // only the angle.
    for (int c = 0; c < 3; ++c)
        wxgen.rot_angles[c + 1] = u * bc.xtl_axes[c][1] + v * bc.xtl_axes[3 + c][1] + w * bc.xtl_axes[6 + c][1];
    rotmat(angle);
    return true;
}

VecrotValues vecrot_load() {
    // Cancel does not undo steps already composed, so without this reset they would carry over
    // into the next session.
    rdiag(wxgen.view_matrix);
    VecrotValues values;
    for (int i = 0; i < 3; ++i) values.uvw[i] = bc.rot_vector_uvw[i + 1];
    return values;
}

bool vecrot_press(VecrotValues& values) {
    if (!vecrot_step(values.uvw[0], values.uvw[1], values.uvw[2], values.angle)) return false;
    // Reached only after an accepted step, so a zero vector is never stored. Storing at each press
    // also means that Cancel keeps the last vector used.
    for (int i = 0; i < 3; ++i) bc.rot_vector_uvw[i + 1] = values.uvw[i];
    ++values.count;
    return true;
}

namespace {

// The layout: component fields of the given width under the caption.
void vecrot_layout(Validialog& dialog, const wxString& caption, int field_width) {
    const wxSize button = standard_button_size();
    auto* top = new wxBoxSizer(wxHORIZONTAL);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(&dialog, id_vector_rotation_blank, wxString(), wxDefaultPosition, wxSize(200, -1)), 0, wxALL, 5);
    left->Add(new wxStaticText(&dialog, id_vector_rotation_text, caption), 0, wxALL, 5);
    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    for (int id : {id_u, id_v, id_w})
        fields->Add(new wxTextCtrl(&dialog, id, wxString(), wxDefaultPosition, wxSize(field_width, -1)), 0, wxALL, 5);
    left->Add(fields);
    auto* angle = new wxBoxSizer(wxHORIZONTAL);
    angle->Add(new wxStaticText(&dialog, id_vector_rotation_text, "Angle (deg.):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    angle->Add(new wxTextCtrl(&dialog, id_vector_rotation_angle, wxString(), wxDefaultPosition, wxSize(60, -1)), 0, wxALL, 5);
    left->Add(angle);
    // Created with a seven-digit count so that its best size, frozen as the minimum, leaves room
    // for later counts. The real text replaces it once the window has been fitted.
    auto* status = new wxStaticText(&dialog, id_vector_rotation_status, "No. of rotations done:9999999");
    status->SetMinSize(status->GetBestSize());
    left->Add(status, 0, wxALL, 5);
    top->Add(left);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxButton(&dialog, id_vector_rotation_rotate, "Rotate", wxDefaultPosition, button), 0, wxALL, 5);
    right->Add(new wxButton(&dialog, id_dialog_cancel, "Cancel", wxDefaultPosition, button), 0, wxALL, 5);
    right->Add(new wxButton(&dialog, id_dialog_ok, "Done", wxDefaultPosition, button), 0, wxALL, 5);
    right->Add(new wxButton(&dialog, id_dialog_help, "Help", wxDefaultPosition, button), 0, wxALL, 5);
    right->AddSpacer(10);
    right->Add(new wxCheckBox(&dialog, id_vector_rotation_replot, "Replot"), 0, wxALL, 5);
    top->Add(right);

    dialog.SetSizer(top);
    top->Fit(&dialog);
    top->SetSizeHints(&dialog);
    dialog.SetDlgItemText(id_vector_rotation_status, cartrot_status(0));
    dialog.SetDlgItemText(id_vector_rotation_blank, "");
}

}  // namespace

template <class Values>
bool VecrotWindow<Values>::dodialog(wxWindow* parent) {
    using Component = std::remove_extent_t<decltype(Values::uvw)>;
    if (!initvalidialog(parent, this, fields.title, "STR_ROTATE_VECROT")) return false;
    Bind(wxEVT_BUTTON, &VecrotWindow::OnClickedButrot, this, id_vector_rotation_rotate);
    vecrot_layout(*this, fields.caption, fields.field_width);
    // The bindings below need both the controls from the layout and loaded values, which
    // TransferDataToWindow then shows.
    values = fields.load();
    DDX_Check(id_vector_rotation_replot, values.replot);
    DDX_Text(id_vector_rotation_angle, values.angle, true, -360.0, 360.0);
    DDX_Text(id_u, values.uvw[0], false, Component{}, Component{});
    DDX_Text(id_v, values.uvw[1], false, Component{}, Component{});
    DDX_Text(id_w, values.uvw[2], false, Component{}, Component{});
    TransferDataToWindow();
    if (MyShowModal() != id_dialog_ok) return false;
    // Cancel returns before this call. The caller gets false both for Cancel and for Done with
    // Replot cleared, though the crystals have turned in the second case.
    rotate(0);
    return values.replot;
}

template <class Values>
void VecrotWindow<Values>::OnClickedButrot(wxCommandEvent& WXUNUSED(event)) {
    // Used as typed: the range check runs when Done is pressed.
    for (int id : {id_u, id_v, id_w, id_vector_rotation_angle}) {
        // Copying stops at the first field that does not transfer, and press then works with what
        // values holds.
        wxValidator* validator = FindWindow(id) ? FindWindow(id)->GetValidator() : nullptr;
        if (validator && !validator->TransferFromWindow()) break;
    }
    if (!fields.press(values)) return;
    SetDlgItemText(id_vector_rotation_status, cartrot_status(values.count));
    stpeep();
    Refresh(true);
}

// The member functions are defined in this source file, so each value type in use has to be
// instantiated here.
template class VecrotWindow<VecrotValues>;
template class VecrotWindow<QvecrotValues>;

Cvecrot::Cvecrot()
    : VecrotWindow<VecrotValues>({"Rotate on Crystal Vector", "Structure vector components (integers)", 60,
                                  vecrot_load, vecrot_press}) {}
