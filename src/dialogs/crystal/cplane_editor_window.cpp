/*
 * Lays out the controls and ties them to the record's values for both composition-plane editors.
 * The flag values.cartesian decides two things that must agree: how wide the three index fields
 * are, and whether they are bound to the real q or the integer hkl. The control ids are the same
 * in both modes.
 */
#include "cplane_editor_window.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "record_list_layout.h"

namespace {

constexpr int id_cplane_editor_window_title = 6017;
constexpr int id_cplane_editor_window_type = 6092;
constexpr int id_cplane_editor_window_last = 6040;
constexpr int id_cplane_editor_window_next = 6041;
// The ids are not consecutive (6038 is left out), so reach the fields through this array, not as
// the first id plus c.
constexpr int id_cplane_editor_window_index[3] = {6036, 6037, 6039};

}  // namespace

void CplaneEditorWindow::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, id_cplane_editor_window_title, "Static0", wxDefaultPosition, wxSize(220, -1)), 0, wxALL, border);
    auto* type_row = new wxBoxSizer(wxHORIZONTAL);
    // wxRadioBox numbers its choices from 0 in this order, so reordering the labels would change
    // what a selection means.
    const wxString kinds[] = {"Rhombic section", "Indexed plane"};
    type_row->Add(new wxRadioBox(this, id_cplane_editor_window_type, "Type", wxDefaultPosition, wxDefaultSize, 2, kinds, 1,
                                 wxRA_SPECIFY_COLS),
                  0, wxALL, border);
    type_row->Add(20, 20, 0, wxALL, 0);
    type_row->Add(new wxButton(this, id_cplane_editor_window_last, "Last", wxDefaultPosition, wxSize(56, -1)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, border);
    type_row->Add(new wxButton(this, id_cplane_editor_window_next, "Next", wxDefaultPosition, wxSize(56, -1)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, border);
    left->Add(type_row, 0, wxALL, 0);
    auto* index_row = new wxBoxSizer(wxHORIZONTAL);
    index_row->Add(new wxStaticText(this, 6001, "Indices:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    const int width = values.cartesian ? 100 : 60;
    for (int id : id_cplane_editor_window_index)
        index_row->Add(new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(width, -1)), 0, wxALL, border);
    left->Add(index_row, 0, wxALL, 0);
    row->Add(left, 1, wxALL, 0);
    row->Add(ok_cancel_help_column(this), 0, wxALL, 0);
    SetSizer(row);
    row->Fit(this);
    // Makes the fitted size the smallest one, so that the window cannot be shrunk until controls
    // are cut off.
    row->SetSizeHints(this);
}

void CplaneEditorWindow::bind_fields() {
    for (int c = 0; c < 3; ++c) {
        if (values.cartesian)
            DDX_Text(id_cplane_editor_window_index[c], values.q[c], false, 0.0, 0.0);
        else
            DDX_Text(id_cplane_editor_window_index[c], values.hkl[c], false, 0, 0);
    }
    DDX_Radio(id_cplane_editor_window_type, values.plane_kind);
}
