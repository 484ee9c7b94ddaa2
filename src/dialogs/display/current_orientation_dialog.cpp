/*
 * Shows how crystal 1 lies relative to the observer, without changing anything. orientation_line
 * takes one observer axis from the matrix of the crystal's axes or reciprocal axes and formats it
 * as a unit triple. dodialog first creates the controls with placeholder texts and then replaces
 * the four values by id, before the dialog is shown.
 */
#include "current_orientation_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>

#include "model/blocks.h"

namespace {

constexpr int id_current_orientation_text = 6001;
constexpr int id_view_vector = 6018;
constexpr int id_view_face = 6020;
constexpr int id_vertical_vector = 6038;
constexpr int id_vertical_face = 6055;

}  // namespace

wxString orientation_line(bool reciprocal, int component) {
    // Products of a direction with the reciprocal axes are its coefficients along the crystal
    // axes, hence the "Vector" line; products with the crystal axes themselves give the indices of
    // the face at right angles to it, hence the "Face" line.
    const auto& m = reciprocal ? bc.xtl_recip : bc.xtl_axes;
    double t[3];
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        // The nine entries of a crystal lie in one column, three to each axis, so steps of 3 pick
        // the same observer component of each axis: component 2 reads entries 2, 5 and 8. A triple
        // of 3, 0, 4 has length 5 and is shown as 0.600, 0.000, 0.800.
        t[i] = m[component + 3 * i][1];
        sum += t[i] * t[i];
    }
    const double len = std::sqrt(sum);
    // Axes not yet computed give a zero triple, shown as zeros.
    for (double& x : t) x = len > 0 ? x / len : 0.0;
    return wxString::Format("%6.3f   %6.3f   %6.3f", t[0], t[1], t[2]);
}

void Ccurorient::wxDesignerfunc() {
    const wxSize button = standard_button_size();
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    row1->Add(new wxStaticText(this, id_current_orientation_text, "Components in Structure Axes"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row1->AddSpacer(20);
    row1->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, button), 0, wxALL, 5);
    row1->Add(new wxButton(this, id_dialog_ok, "OK", wxDefaultPosition, button), 0, wxALL, 5);
    column->Add(row1);
    auto value_row = [&](const char* label, int id, const char* initial) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, id_current_orientation_text, label, wxDefaultPosition, wxSize(70, -1)), 0, wxALL, 5);
        // The fixed width of 170 reserves room for the triple, because the dialog is fitted while
        // the placeholder is still in place.
        row->Add(new wxStaticText(this, id, initial, wxDefaultPosition, wxSize(170, -1)), 0, wxALL, 5);
        column->Add(row);
    };
    column->Add(new wxStaticText(this, id_current_orientation_text, "View direction ( x observer )"), 0, wxALL, 5);
    value_row("Vector", id_view_vector, "Static1");
    value_row("Face", id_view_face, "Static2");
    column->Add(new wxStaticText(this, id_current_orientation_text, "Vertical ( z observer )"), 0, wxALL, 5);
    value_row("Vector", id_vertical_vector, "Static3");
    value_row("Face", id_vertical_face, "Static4");
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Ccurorient::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Current Orientation", "STR_ROTATE_ORIENT")) return false;
    wxDesignerfunc();
    // The values are set by control id, so this has to follow wxDesignerfunc, and the four value
    // ids must stay distinct.
    SetDlgItemText(id_view_vector, orientation_line(true, 0));
    SetDlgItemText(id_view_face, orientation_line(false, 0));
    SetDlgItemText(id_vertical_vector, orientation_line(true, 2));
    SetDlgItemText(id_vertical_face, orientation_line(false, 2));
    return MyShowModal() == id_dialog_ok;
}
