/*
 * Lets the user set a continuous rotation and keeps the settings for the code that carries it out.
 * dodialog builds the controls, copies the stored settings into the values member, binds the
 * controls to it and runs the dialog. The settings go back to the shared model after OK; any other
 * ending leaves them as they were.
 */
#include "continuous_rotation_dialog.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/base/record_list_layout.h"
#include "model/blocks.h"

namespace {

constexpr int id_continuous_rotation_axis = 6092;
constexpr int id_continuous_rotation_increment = 6463;
constexpr int id_delay = 6036;
constexpr int id_continuous_rotation_label = 6001;
constexpr int field_width = 60;

}  // namespace

ContinValues contin_load() {
    ContinValues v;
    v.increment = wxgen.contin_increment;
    v.axis = bc.contin_axis;
    v.delay = bc.contin_delay;
    return v;
}

void contin_store(const ContinValues& v) {
    wxgen.contin_increment = v.increment;
    bc.contin_delay = v.delay;
    bc.contin_axis = v.axis;
}

void Ccontin::wxDesignerfunc(wxWindow* panel, bool fit, bool set_sizer) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    const wxString axes[] = {"x", "y", "z"};
    // One row of three buttons, so the button index is the axis number: x is 0, y is 1 and z is 2.
    // Reordering the names would change the meaning of the stored axis.
    left->Add(new wxRadioBox(panel, id_continuous_rotation_axis, "Axis", wxDefaultPosition, wxDefaultSize, 3, axes, 1,
                             wxRA_SPECIFY_ROWS),
              0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->Add(new wxStaticText(panel, id_continuous_rotation_label, "Increment (degrees):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxTextCtrl(panel, id_continuous_rotation_increment, "", wxDefaultPosition, wxSize(field_width, -1)), 0, wxALL, 5);
    grid->Add(new wxStaticText(panel, id_continuous_rotation_label, "Delay (sec):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxTextCtrl(panel, id_delay, "", wxDefaultPosition, wxSize(field_width, -1)), 0, wxALL, 5);
    left->Add(grid);
    top->Add(left);
    top->AddSpacer(10);
    top->Add(ok_cancel_help_column(panel), 0, wxALL, 5);
    column->Add(top);
    column->Add(new wxStaticText(panel, id_continuous_rotation_label, "OK will start rotation - click mouse or press any key to stop "),
                0, wxALL, 5);
    if (!set_sizer) return;
    panel->SetSizer(column);
    if (fit) {
        column->Fit(panel);
        column->SetSizeHints(panel);
    }
}

bool Ccontin::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Continuous Rotation", "STR_ROTATE_CONTIN")) return false;
    wxDesignerfunc(this, true, true);
    // The members are filled before the controls are bound to them, so the dialog opens with the
    // stored settings and not with the defaults of ContinValues.
    values = contin_load();
    DDX_Text(id_continuous_rotation_increment, values.increment, false, 0.0, 0.0);
    DDX_Radio(id_continuous_rotation_axis, values.axis);
    DDX_Text(id_delay, values.delay, false, 0, 0);
    // Cancel returns before contin_store, so edits that reached the members are dropped and the
    // caller starts no rotation.
    if (MyShowModal() != id_dialog_ok) return false;
    contin_store(values);
    return true;
}
