/*
 * Builds the window that both twin operator editors share. The cartesian flag in values, set by
 * the constructor, decides the width of the index fields and whether there is a parent row. The
 * derived bind_fields then connects the controls by id, so it may bind only fields that were
 * created for its mode.
 */
#include "twin_operator_window.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "dialogs/base/dialog_utils.h"

void TwinOperatorWindow::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(head_row(50), 0, wxEXPAND | wxALL, 0);

    auto* type_row = new wxBoxSizer(wxHORIZONTAL);
    const wxString kinds[] = {"Reflection", "Rotation - Angle (deg.):"};
    type_row->Add(new wxRadioBox(this, id_type, "Operation type", wxDefaultPosition, wxDefaultSize, 2, kinds, 1,
                                 wxRA_SPECIFY_COLS),
                  0, wxALL, border);
    // The extra 20 pixels on top lower the angle field towards the second radio item, whose label
    // ends in "Angle (deg.):".
    type_row->Add(new wxTextCtrl(this, id_angle, wxString(), wxDefaultPosition, wxSize(90, -1)), 0,
                  wxTOP | wxLEFT | wxRIGHT, 20 + border);
    column->Add(type_row, 0, wxALL, 0);

    auto* index_row = new wxBoxSizer(wxHORIZONTAL);
    index_row->Add(new wxStaticText(this, 6001, "Indices:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    const int width = values.cartesian ? 100 : 60;
    for (int id : id_index)
        index_row->Add(new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(width, -1)), 0, wxALL, border);
    column->Add(index_row, 0, wxALL, 0);
    column->Add(new wxStaticText(this, 6001, "hkl for reflection - uvw for rotation"), 0, wxALL, border);

    // Only the standard editor binds id_parent, so the two conditions have to stay in step.
    if (!values.cartesian) {
        auto* parent_row = new wxBoxSizer(wxHORIZONTAL);
        parent_row->Add(new wxStaticText(this, 9157, "Parent twin (0 for main):"), 0,
                        wxALIGN_CENTER_VERTICAL | wxALL, border);
        parent_row->Add(value_field(this, id_parent, 30, "20"), 0, wxALL,
                        border);
        column->Add(parent_row, 0, wxALL, 0);
    }

    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}
