/*
 * Builds the input window for one striation and ties its fields to the members of values. dodialog
 * passes the record number and the window texts to the inherited run; wxDesignerfunc creates the
 * controls and bind_fields connects them. The two meet only through the control ids, so a field
 * needs the same id in both.
 */
#include "striation_editor.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "dialogs/base/dialog_utils.h"

namespace {

// Positions 0 to 2 are h, k and l, in the order of values.face and values.dir.
constexpr int id_face[3] = {6479, 6480, 6481};
constexpr int id_dir[3] = {6482, 6483, 6484};
constexpr int id_spacing = 6485;
constexpr int id_striation_editor_crystal = 6486;

}  // namespace

void CStriate::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(head_row(50), 0, wxEXPAND | wxALL, 0);

    // Cells fill row by row, four to a row, so the blank text holds the corner above the row
    // labels; without it each later cell would move one column to the left.
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, " "), 0, wxALL, border);
    for (const char* head : {"h", "k", "l"})
        grid->Add(new wxStaticText(this, wxID_ANY, head), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    grid->Add(new wxStaticText(this, wxID_ANY, "Face which is striated"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    for (int id : id_face)
        grid->Add(new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(50, -1)), 0, wxALL, border);
    grid->Add(new wxStaticText(this, wxID_ANY, "Face defining direction"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
              border);
    for (int id : id_dir)
        grid->Add(new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(50, -1)), 0, wxALL, border);
    column->Add(grid, 0, wxALL, 5);

    auto* spacing_row = new wxBoxSizer(wxHORIZONTAL);
    spacing_row->Add(new wxStaticText(this, wxID_ANY, "Spacing (c.d.u.)"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    spacing_row->Add(new wxTextCtrl(this, id_spacing, wxString(), wxDefaultPosition, wxSize(80, -1)), 0, wxALL, border);
    column->Add(spacing_row, 0, wxALL, 0);
    auto* crystal_row = new wxBoxSizer(wxHORIZONTAL);
    crystal_row->Add(new wxStaticText(this, wxID_ANY, "Crystal Number"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    crystal_row->Add(value_field(this, id_striation_editor_crystal, 40, "20"), 0, wxALL, border);
    crystal_row->Add(new wxStaticText(this, wxID_ANY, "(Zero for all crystals of twins)"), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, border);
    column->Add(crystal_row, 0, wxALL, 0);

    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

// The 0 to 100 given for the crystal is wider than what StriationValues::acceptable allows: 50
// fits here but is refused there. The rules for the indices and the spacing are also kept there.
void CStriate::bind_fields() {
    for (int c = 0; c < 3; ++c) DDX_Text(id_face[c], values.face[c], false, 0, 0);
    for (int c = 0; c < 3; ++c) DDX_Text(id_dir[c], values.dir[c], false, 0, 0);
    DDX_Text(id_spacing, values.spacing, false, 0.0, 0.0);
    DDX_Text(id_striation_editor_crystal, values.crystal, true, 0, 100);
}

bool CStriate::dodialog(int n, int isnew, wxWindow* parent) {
    return run(n, isnew, true, parent, "Striation Data", "STR_INPUT1_STRIAT");
}
