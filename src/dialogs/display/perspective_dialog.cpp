/*
 * Edits the perspective switch and viewing distance of wxgen through a copy, which is stored after
 * OK. The result is the "Replot" check, so false can mean Cancel, a dialog that failed to start,
 * or values stored without a redraw.
 */
#include "perspective_dialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "view_dialog_layout.h"

PerspectiveValues perspective_load() {
    PerspectiveValues v;
    v.distance = wxgen.persp_distance;
    v.replot = true;
    v.on = wxgen.persp_on != 0;
    return v;
}

void perspective_store(const PerspectiveValues& v) {
    // The distance is stored even with perspective off, so it is there when viewing is switched on
    // again.
    wxgen.persp_distance = v.distance;
    // Any non-zero flag loads as on and is written back as 1.
    wxgen.persp_on = v.on ? 1 : 0;
}

bool Cperspec::dodialog(wxWindow* parent) {
    values = perspective_load();
    if (!initvalidialog(parent, this, "Perspective", "STR_INPUT2_PERSPEC")) return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(replot_row(this, 6070, 80));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxCheckBox(this, 6069, "Perspective viewing"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->AddSpacer(20);
    add_label(row, this, 6001, "Perspective distance(cdu):");
    row->Add(number_field(this, 6019, 50), 0, wxALL, 4);
    column->Add(row);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);

    DDX_Text(6019, values.distance, true, 0.0, 1000.0);
    DDX_Check(6070, values.replot);
    DDX_Check(6069, values.on);
    if (MyShowModal() != id_dialog_ok) return false;
    perspective_store(values);
    return values.replot;
}
