/*
 * Edits the eleven-entry PostScript transfer table in a modal dialog. dodialog copies the table
 * from wxgen into values, binds one text field to each entry and copies them back after OK, so
 * Cancel changes nothing in wxgen. Entry i belongs to nominal value i / 10 throughout.
 */
#include "transfer_dialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "output_frame.h"

namespace {
// The rows "0.1" and "0.2" have their ids the other way round.
constexpr int field_ids[11] = {18540, 18542, 18541, 18543, 18544, 18545, 18546, 18547, 18548, 18549, 18550};
}  // namespace

// i must lie in 0 to 10; it is not checked.
int transfer_field_id(int i) { return field_ids[i]; }

void Ctransfer::wxDesignerfunc(wxPanel*, bool fit) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, 18471, "Nominal white value - transmitted value"), 0, wxALL, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Builds the label and field pairs for entries first to last, both included.
    auto grid_of = [this](int first, int last) {
        auto* grid = new wxFlexGridSizer(2, 2, 4);
        for (int i = first; i <= last; ++i) {
            // Integer arithmetic makes the label: entry 3 gives "0.3" and entry 10 gives "1.0".
            grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format("%d.%d", i / 10, i % 10)), 0,
                      wxALIGN_CENTER_VERTICAL);
            grid->Add(new wxTextCtrl(this, field_ids[i], "", wxDefaultPosition, wxSize(60, -1)));
        }
        return grid;
    };
    row->Add(grid_of(0, 5), 0, wxALL, 4);
    row->AddSpacer(10);
    row->Add(grid_of(6, 10), 0, wxALL, 4);
    row->Add(make_button_column(this), 0, wxALL, 4);
    column->Add(row);
    SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

bool Ctransfer::dodialog(wxWindow* parent) {
    for (int i = 0; i < 11; ++i) values[i] = wxgen.ps_transfer[i];
    if (!initvalidialog(parent, this, "PostScript Transfer Function", "STR_TRANSFER")) return false;
    wxDesignerfunc(nullptr, true);
    // Binding through field_ids keeps each value with its label although two ids are swapped.
    for (int i = 0; i < 11; ++i) DDX_Text(field_ids[i], values[i], true, 0.0, 1.0);
    TransferDataToWindow();
    if (MyShowModal() != id_dialog_ok) return false;
    for (int i = 0; i < 11; ++i) wxgen.ps_transfer[i] = values[i];
    return true;
}
