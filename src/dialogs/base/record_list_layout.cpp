/*
 * Creates the buttons and sizers that the record-list dialogs share, and fills their list box. The
 * buttons are children of the given dialog, while the returned sizer is still unattached, so the
 * caller must add it to its own layout. The list contents and the row to select come from
 * record_lines and restore_list_selection.
 */
#include "record_list_layout.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "dialogs/base/dialog_utils.h"
#include "dialogs/base/record_list.h"
#include "dialogs/base/validialog.h"
#include "model/blocks.h"

namespace {

void add_buttons(wxWindow* dialog, wxSizer* sizer, std::initializer_list<ButtonSpec> buttons, wxSize size, int gap) {
    bool first = true;
    for (auto [id, text] : buttons) {
        // The spacer goes before each button but the first, so three buttons get two gaps and none
        // trails at the end.
        if (!first && gap > 0) sizer->Add(gap, 10, 0, wxALL, 0);
        first = false;
        sizer->Add(new wxButton(dialog, id, text, wxDefaultPosition, size), 0, wxALL, button_border());
    }
}

}  // namespace

wxSizer* ok_cancel_help_column(wxWindow* dialog) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    add_buttons(dialog, column, {{id_dialog_ok, "OK"}, {id_dialog_cancel, "Cancel"}, {id_dialog_help, "Help"}},
                standard_button_size(), 0);
    return column;
}

wxSizer* help_cancel_ok_row(wxWindow* dialog) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    dummyradio(dialog, row);
    add_buttons(dialog, row, {{id_dialog_help, "Help"}, {id_dialog_cancel, "Cancel"}, {id_dialog_ok, "OK"}},
                standard_button_size(), 0);
    return row;
}

wxSizer* button_row(wxWindow* dialog, std::initializer_list<ButtonSpec> buttons, int width, int gap) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // A negative width selects the standard size; otherwise the height of -1 leaves that to the
    // toolkit's default.
    add_buttons(dialog, row, buttons, width < 0 ? standard_button_size() : wxSize(width, -1), gap);
    return row;
}

void fill_record_list(wxListBox* list, const RecordList& records) {
    if (!list) return;
    list->Clear();
    for (const std::string& line : record_lines(records)) list->Append(wxString::FromUTF8(line.c_str()));
    const int row = restore_list_selection(static_cast<int>(list->GetCount()));
    // An empty list gives -1, and nothing is selected.
    if (row >= 0) list->SetSelection(row);
}
