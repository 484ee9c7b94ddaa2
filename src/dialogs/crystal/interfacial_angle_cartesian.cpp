/*
 * Runs the angle tool on real-valued indices. A click gathers six doubles into two triples,
 * interfacial_angle does the arithmetic, and OnInitDialog shows the angle. Layout, field ids and
 * result text are shared with the integer tool, so a change to them reaches both windows.
 */
#include "interfacial_angle_cartesian.h"

#include "interfacial_angle.h"
#include "model/blocks.h"

wxBEGIN_EVENT_TABLE(Qangle, Validialog)
    EVT_BUTTON(interfacial_angle_get, Qangle::OnClickedButget)
wxEND_EVENT_TABLE()

void Qangle::OnInitDialog() { SetDlgItemText(interfacial_angle_result, interfacial_angle_line(angle)); }

void Qangle::OnClickedButget(wxCommandEvent& WXUNUSED(event)) {
    bc.cur_crystal = 1;
    TransferDataFromWindow();
    const double face1[3] = {h1, k1, l1};
    const double face2[3] = {h2, k2, l2};
    double degrees = 0.0;
    // A refused pair leaves the last computed angle on display.
    if (interfacial_angle(face1, face2, degrees)) angle = degrees;
    OnInitDialog();
    Refresh();
}

bool Qangle::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Interfacial Angle (Cartesian)", "STR_INPUT1_ANGLE")) return false;
    build_interfacial_angle_layout(this, 100);
    h1 = k1 = l1 = h2 = k2 = l2 = 0.0;
    angle = 0.0;
    double* members[6] = {&h1, &k1, &l1, &h2, &k2, &l2};
    for (int i = 0; i < 6; ++i)
        DDX_Text(wxgen.ddx_context, interfacial_angle_fields[i], *members[i], false, 0.0, 0.0);
    OnInitDialog();
    return MyShowModal() == id_dialog_ok;
}
