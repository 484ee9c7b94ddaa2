/*
 * Computes the angle between two crystal faces and runs the window that asks for them. A click on
 * Get Angle moves the fields into indices, interfacial_angle turns each index triple into a normal
 * and takes the angle from their dot product, and OnInitDialog writes the result line. The layout
 * has to be built before the fields are bound or the line is written, because both find their
 * controls by id. The layout and the calculation are free functions, so they do not depend on the
 * index type.
 */
#include "interfacial_angle.h"

#include <cmath>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "model/user_seam.h"

namespace {

// The face's normal in crystal 1's reciprocal axes (entry 3 x axis + component).
void normal(const double face[3], double n[3]) {
    // Multiplies the indices by the reciprocal matrix: component c sums entries c, 3 + c and 6 +
    // c, so c = 1 reads entries 1, 4 and 7. The second subscript picks crystal 1.
    for (int c = 0; c < 3; ++c)
        n[c] = face[0] * bc.xtl_recip[c][1] + face[1] * bc.xtl_recip[3 + c][1] + face[2] * bc.xtl_recip[6 + c][1];
}

}  // namespace

bool interfacial_angle(const double face1[3], const double face2[3], double& degrees) {
    for (const double* face : {face1, face2}) {
        if (face[0] == 0.0 && face[1] == 0.0 && face[2] == 0.0) {
            kaldex::ask("Indices cannot all be zero", "Message", wxOK);
            return false;
        }
    }
    double u[3], v[3];
    normal(face1, u);
    normal(face2, v);
    const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    const double lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Written as !(lu > 0.0) so that a NaN length is caught as well as zero; either would spoil
    // the division below.
    if (!(lu > 0.0) || !(lv > 0.0) || !std::isfinite(lu) || !std::isfinite(lv)) {
        kaldex::ask("The crystal must be calculated before angles can be computed", "Message", wxOK);
        return false;
    }
    double c = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (lu * lv);
    // Rounding can carry the cosine of parallel normals just past 1 or -1, where acos returns NaN.
    if (c > 1.0) c = 1.0;
    if (c < -1.0) c = -1.0;
    degrees = std::acos(c) / wxgen.deg_to_rad;
    return true;
}

wxString interfacial_angle_line(double degrees) {
    return wxString::Format("Interfacial angle (degrees): %8.2f", degrees);
}

void build_interfacial_angle_layout(wxWindow* dialog, int field_width) {
    // With -1 the toolkit chooses the height itself.
    const int height = wxgen.control_height > 0 ? wxgen.control_height : -1;
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (auto [id, label] : {std::pair{id_dialog_help, "Help"}, std::pair{id_dialog_cancel, "Done"},
                             std::pair{interfacial_angle_get, "Get Angle"}})
        buttons->Add(new wxButton(dialog, id, label, wxDefaultPosition, wxSize(85, height)), 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Four columns: a row label and three indices. The empty text fills the corner so that h, k
    // and l stand over their fields.
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    grid->Add(new wxStaticText(dialog, 9157, ""), 0, wxALL, 5);
    int head = 6033;
    for (const char* name : {"h", "k", "l"})
        grid->Add(new wxStaticText(dialog, head++, name), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(new wxStaticText(dialog, 6020, "Face 1 indices:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    for (int i = 0; i < 3; ++i)
        grid->Add(new wxTextCtrl(dialog, interfacial_angle_fields[i], wxString(), wxDefaultPosition,
                                 wxSize(field_width, -1)),
                  0, wxALL, 5);
    grid->Add(new wxStaticText(dialog, 6038, "Face 2 indices:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    for (int i = 3; i < 6; ++i)
        grid->Add(new wxTextCtrl(dialog, interfacial_angle_fields[i], wxString(), wxDefaultPosition,
                                 wxSize(field_width, -1)),
                  0, wxALL, 5);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Fit measures this text, so its trailing blanks widen the line for the number that comes
    // later.
    column->Add(new wxStaticText(dialog, interfacial_angle_result, "Interfacial angle (degrees):           "), 0,
                wxALL, 10);
    dialog->SetSizer(column);
    column->Fit(dialog);
    column->SetSizeHints(dialog);
}

template <class Index>
void AngleWindow<Index>::OnInitDialog() {
    SetDlgItemText(interfacial_angle_result, interfacial_angle_line(angle));
}

template <class Index>
void AngleWindow<Index>::OnClickedButget(wxCommandEvent& WXUNUSED(event)) {
    // Crystal 1 stays the current crystal after the click.
    bc.cur_crystal = 1;
    TransferDataFromWindow();
    const double face1[3] = {double(indices[0]), double(indices[1]), double(indices[2])};
    const double face2[3] = {double(indices[3]), double(indices[4]), double(indices[5])};
    double degrees = 0.0;
    // When the faces are refused, angle keeps its value and the line shows the previous result
    // again.
    if (interfacial_angle(face1, face2, degrees)) angle = degrees;
    OnInitDialog();
    Refresh();
}

template <class Index>
bool AngleWindow<Index>::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, title, "STR_INPUT1_ANGLE")) return false;
    Bind(wxEVT_BUTTON, &AngleWindow::OnClickedButget, this, interfacial_angle_get);
    build_interfacial_angle_layout(this, field_width);
    angle = 0.0;
    for (int i = 0; i < 6; ++i) {
        indices[i] = Index{};
        DDX_Text(interfacial_angle_fields[i], indices[i], false, Index{}, Index{});
    }
    OnInitDialog();
    return MyShowModal() == id_dialog_ok;
}

// The member templates are defined in this source file, so other sources can link only against the
// index types instantiated here.
template class AngleWindow<int>;
template class AngleWindow<double>;
