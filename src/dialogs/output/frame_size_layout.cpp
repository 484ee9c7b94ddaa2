/*
 * Builds reusable pieces of dialog layout and returns them as sizers. The controls become children
 * of the given dialog at once, but the sizer itself belongs to nobody until the caller adds it to
 * the dialog's layout. Values are neither set nor read here; callers reach the controls through
 * their ids.
 */
#include "frame_size_layout.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

#include "dialogs/base/validialog.h"
#include "model/blocks.h"

wxSizer* dialog_button_column(wxWindow* dialog) {
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // Only the first element names the pair type; the braced ones after it are converted to that
    // type.
    for (auto [id, label] : {std::pair<int, const char*>{id_dialog_ok, "OK"}, {id_dialog_cancel, "Cancel"},
                             {id_dialog_help, "Help"}})
        buttons->Add(new wxButton(dialog, id, label, wxDefaultPosition, standard_button_size()), 0, wxALL,
                     wxgen.sizer_border);
    return buttons;
}

wxSizer* frame_size_row(wxWindow* dialog, int units_id, const char* cm_label, int across_id, int down_id,
                        int field_width) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The order fixes the selection index: 0 dots, 1 inches, 2 the caller's centimetre label.
    const wxString units[] = {"Dots", "Inches", cm_label};
    row->Add(new wxRadioBox(dialog, units_id, "Units for frame", wxDefaultPosition, wxDefaultSize, 3, units, 1,
                            wxRA_SPECIFY_COLS),
             0, wxALL, 2);
    auto* group = new wxStaticBoxSizer(new wxStaticBox(dialog, wxID_ANY, "Frame size"), wxHORIZONTAL);
    for (auto [id, label] : {std::pair<int, const char*>{across_id, "Across"}, {down_id, "Down"}}) {
        auto* field = new wxBoxSizer(wxVERTICAL);
        field->Add(new wxTextCtrl(dialog, id, "", wxDefaultPosition, wxSize(field_width, -1)), 0, wxALL, 2);
        field->Add(new wxStaticText(dialog, wxID_ANY, label), 0, wxALL, 2);
        group->Add(field, 0, wxALL, 2);
    }
    row->Add(group, 0, wxALL, 2);
    return row;
}
