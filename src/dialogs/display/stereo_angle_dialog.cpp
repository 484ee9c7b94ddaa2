/*
 * Edits wxgen.stereo_angle: dodialog copies it into a member, builds and binds the fields, and
 * writes it back after OK.
 */
#include "stereo_angle_dialog.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "view_dialog_layout.h"

bool Cstpairs::dodialog(wxWindow* parent) {
    replot = true;
    angle = wxgen.stereo_angle;
    if (!initvalidialog(parent, this, "Stereopair Angle", "STR_INPUT2_STPAIRS")) return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(replot_row(this, 6070, 30));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    add_label(row, this, 6001, "Rotation angle (deg.):");
    row->Add(number_field(this, 6019, 54), 0, wxALL, 4);
    column->Add(row);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);

    DDX_Check(6070, replot);
    DDX_Text(6019, angle, true, -90.0, 90.0);
    // Cancel and OK with "Replot" cleared both return false, but the second still stores the
    // angle.
    if (MyShowModal() != id_dialog_ok) return false;
    wxgen.stereo_angle = angle;
    return replot;
}
