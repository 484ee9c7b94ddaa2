#include "cartesian_vector_rotation_dialog.h"

#include "cartesian_rotation_dialog.h"
#include "model/blocks.h"
#include "model/rotation.h"
#include "model/ui_utils.h"
#include "vector_rotation_dialog.h"

namespace {

constexpr int id_status = 6018;
constexpr int id_angle = 6117;
constexpr int id_u = 6132;
constexpr int id_v = 6133;
constexpr int id_w = 6134;
constexpr int id_replot = 6070;
constexpr int id_rotate = 6131;

}  // namespace

QvecrotValues qvecrot_load() {
    rdiag(wxgen.view_matrix);
    QvecrotValues values;
    for (int i = 0; i < 3; ++i) values.uvw[i] = bc.rot_vector_cart[i + 1];
    return values;
}

bool qvecrot_press(QvecrotValues& values) {
    if (!vecrot_step(values.uvw[0], values.uvw[1], values.uvw[2], values.angle)) return false;
    for (int i = 0; i < 3; ++i) bc.rot_vector_cart[i + 1] = values.uvw[i];
    ++values.count;
    return true;
}

wxBEGIN_EVENT_TABLE(Qvecrot, Validialog)
    EVT_BUTTON(id_rotate, Qvecrot::OnClickedButrot)
wxEND_EVENT_TABLE()

bool Qvecrot::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Rotate on Cartesian Crystal Vector", "STR_ROTATE_VECROT")) return false;
    vecrot_layout(*this, "Components on the crystal's Cartesian axes", 100);
    values = qvecrot_load();
    DDX_Check(0, id_replot, values.replot);
    DDX_Text(0, id_angle, values.angle, true, -360.0, 360.0);
    DDX_Text(0, id_u, values.uvw[0], false, 0.0, 0.0);
    DDX_Text(0, id_v, values.uvw[1], false, 0.0, 0.0);
    DDX_Text(0, id_w, values.uvw[2], false, 0.0, 0.0);
    TransferDataToWindow();
    if (MyShowModal() != id_dialog_ok) return false;
    rotate(0);
    return values.replot;
}

void Qvecrot::OnClickedButrot(wxCommandEvent& WXUNUSED(event)) {
    for (int id : {id_u, id_v, id_w, id_angle}) {
        wxValidator* validator = FindWindow(id) ? FindWindow(id)->GetValidator() : nullptr;
        if (validator && !validator->TransferFromWindow()) break;
    }
    if (!qvecrot_press(values)) return;
    SetDlgItemText(id_status, cartrot_status(values.count));
    stpeep();
    Refresh(true);
}
