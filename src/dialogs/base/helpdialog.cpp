/*
 * Builds a small message box: initvalidialog readies the window, one vertical sizer takes the
 * buttons and the text, and the answer is whether the modal run ended with id_dialog_ok.
 */
#include "helpdialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
constexpr int id_helpdialog_text = 18462;
}

void Chelpdialog::wxDesignerfunc(const wxString& text) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    add_dialog_buttons(this, column);
    column->Add(new wxStaticText(this, id_helpdialog_text, text), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Chelpdialog::dodialog(wxWindow* parent, const char* text, const char* key) {
    if (!initvalidialog(parent, this, "", key ? key : "")) return false;
    // A null text becomes an empty label.
    wxDesignerfunc(text ? wxString::FromUTF8(text) : wxString());
    Centre(wxBOTH);
    return MyShowModal() == id_dialog_ok;
}
