/*
 * Shows the composition planes in a list and opens an editor for one of them. The Cartesian mode
 * is read when the dialog object is constructed, so the object must be made after the mode is set.
 */
#include "cplanes.h"

#include <wx/listbox.h>
#include <wx/sizer.h>

#include "cplane_editor.h"
#include "cplane_editor_cartesian.h"
#include "model/blocks.h"
#include "record_list_layout.h"

namespace {

constexpr int id_cplanes_header = 6017;
constexpr int id_cplanes_list = 6024;
constexpr int id_cplanes_revise = 6360;
constexpr int id_cplanes_delete = 6026;
constexpr int id_cplanes_add = 6027;

}  // namespace

// Base classes are constructed before members, so the base constructor may keep the reference to
// planes but must not use the object yet.
Ccplanes::Ccplanes() : RecordListWindow(planes, false), planes(bc.cartesian_mode != 0) {}

void Ccplanes::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(help_cancel_ok_row(this), 0, wxALIGN_RIGHT | wxALL, 0);
    column->Add(dolistbox(this, id_cplanes_header, id_cplanes_list, "  No.          Indices       ", 120), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(button_row(this, {{id_cplanes_revise, "Revise..."}, {id_cplanes_delete, "Delete"}, {id_cplanes_add, "Add..."}}, 75, 20), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void Ccplanes::setup() { fill_list(); }

void Ccplanes::edit(int n, int isnew) { edit_in_mode<Ccpdat, Qcpdat>(n, isnew, this); }

bool Ccplanes::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Compositon Planes", "STR_INPUT1_CPLANES")) return false;
    wxDesignerfunc();
    // The ids refer to controls that wxDesignerfunc has just created, so this cannot come earlier.
    attach_list({id_cplanes_list, id_cplanes_revise, id_cplanes_delete, id_cplanes_add});
    return run_list();
}
