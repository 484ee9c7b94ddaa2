#include "helpdialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
constexpr int id_text = 18462;
}

void Chelpdialog::wxDesignerfunc(const wxString& text) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, standard_button_size()),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    buttons->Add(new wxButton(this, id_dialog_cancel, "Cancel", wxDefaultPosition,
                              standard_button_size()),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    buttons->Add(new wxButton(this, id_dialog_ok, "OK", wxDefaultPosition, standard_button_size()), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 2);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(new wxStaticText(this, id_text, text), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Chelpdialog::dodialog(wxWindow* parent, const char* text, const char* key) {
    if (!initvalidialog(parent, this, "", key ? key : "")) return false;
    wxDesignerfunc(text ? wxString::FromUTF8(text) : wxString());
    Centre(wxBOTH);
    return MyShowModal() == id_dialog_ok;
}
