/*
 * Offers two switches for the results listing and keeps them in bc as integers. The dialog edits a
 * copy bound to its check boxes, and only OK writes that copy back.
 */
#include "list_input.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "model/blocks.h"

namespace {
constexpr int id_detail = 6176;
constexpr int id_edge_angles = 6177;
}  // namespace

// The braces fill the struct by position, detail first. Any non-zero number counts as on, and
// storing brings it back to 1.
ListInputValues clstinp_load() { return {bc.list_detail != 0, bc.list_edge_angles != 0}; }

void clstinp_store(const ListInputValues& values) {
    bc.list_detail = values.detail ? 1 : 0;
    bc.list_edge_angles = values.edge_angles ? 1 : 0;
}

bool Clstinp::dodialog(wxWindow* parent) {
    values = clstinp_load();
    if (!initvalidialog(parent, this, "List Input", "STR_FILE_LISTINPUT")) return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    add_dialog_buttons(this, column);
    column->AddSpacer(10);
    column->Add(new wxCheckBox(this, id_detail, "List detailed information on faces, corners and edges"), 0,
                wxALL, wxgen.sizer_border);
    column->Add(new wxCheckBox(this, id_edge_angles, "List angles between edges in faces"), 0, wxALL,
                wxgen.sizer_border);
    SetSizer(column);
    column->SetSizeHints(this);
    DDX_Check(id_detail, values.detail);
    DDX_Check(id_edge_angles, values.edge_angles);
    // Cancel leaves the stored switches alone, though values may hold edits.
    if (MyShowModal() != id_dialog_ok) return false;
    clstinp_store(values);
    return true;
}
