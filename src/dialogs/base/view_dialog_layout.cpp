/*
 * Builds small pieces for dialogs to place in their own sizers: the controls become children of
 * the dialog passed in, while the returned row has no owner until the caller adds it to a sizer.
 */
#include "view_dialog_layout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "validialog.h"

wxSizer* replot_row(wxWindow* dialog, int replot_id, int gap_width) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxCheckBox(dialog, replot_id, "Replot"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->AddSpacer(gap_width);
    const wxSize size = standard_button_size();
    // The three ids are the ones Validialog looks for.
    row->Add(new wxButton(dialog, id_dialog_help, "Help", wxDefaultPosition, size), 0, wxALL, 3);
    row->Add(new wxButton(dialog, id_dialog_cancel, "Cancel", wxDefaultPosition, size), 0, wxALL, 3);
    row->Add(new wxButton(dialog, id_dialog_ok, "OK", wxDefaultPosition, size), 0, wxALL, 3);
    return row;
}

wxTextCtrl* number_field(wxWindow* dialog, int id, int width) {
    return new wxTextCtrl(dialog, id, wxString(), wxDefaultPosition, wxSize(width, -1));
}

void add_label(wxSizer* sizer, wxWindow* dialog, int id, const wxString& text) {
    sizer->Add(new wxStaticText(dialog, id, text), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
}

wxArrayString pattern_items() {
    wxArrayString items;
    items.Add("0 white");
    // Each item stands at the index equal to its number, 0 to 15, so a selection index is the
    // pattern number itself.
    for (int i = 1; i <= 14; ++i) items.Add(wxString::Format("%d", i));
    items.Add("15 black");
    return items;
}
