#include "cplanes.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "cplane_editor.h"
#include "cplane_editor_cartesian.h"
#include "dialogs/base/dialog_utils.h"
#include "model/blocks.h"

namespace {

constexpr int id_header = 6017;
constexpr int id_list = 6024;
constexpr int id_revise = 6360;
constexpr int id_delete = 6026;
constexpr int id_add = 6027;

}  // namespace

wxBEGIN_EVENT_TABLE(Ccplanes, Validialog)
    EVT_BUTTON(id_add, Ccplanes::OnClickedButadd)
    EVT_BUTTON(id_delete, Ccplanes::OnClickedButdel)
    EVT_BUTTON(id_revise, Ccplanes::OnClickedButrevise)
    EVT_LISTBOX_DCLICK(id_list, Ccplanes::OnDblclkList1)
wxEND_EVENT_TABLE()

Ccplanes::Ccplanes() : planes(bc.cartesian_mode != 0) {}

void Ccplanes::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    dummyradio(this, top);
    for (auto [id, text] : {std::pair{id_dialog_help, "Help"}, std::pair{id_dialog_cancel, "Cancel"},
                            std::pair{id_dialog_ok, "OK"}})
        top->Add(new wxButton(this, id, text, wxDefaultPosition, standard_button_size()), 0, wxALL, border);
    column->Add(top, 0, wxALIGN_RIGHT | wxALL, 0);
    column->Add(dolistbox(this, id_header, id_list, "  No.          Indices       ", 120), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bool first = true;
    for (auto [id, text] : {std::pair{id_revise, "Revise..."}, std::pair{id_delete, "Delete"},
                            std::pair{id_add, "Add..."}}) {
        if (!first) bottom->Add(20, 20, 0, wxALL, 0);
        first = false;
        bottom->Add(new wxButton(this, id, text, wxDefaultPosition, wxSize(75, -1)), 0, wxALL, border);
    }
    column->Add(bottom, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void Ccplanes::setup() {
    if (!list) return;
    list->Clear();
    for (const std::string& line : record_lines(planes)) list->Append(wxString::FromUTF8(line.c_str()));
    const int row = restore_list_selection(static_cast<int>(list->GetCount()));
    if (row >= 0) list->SetSelection(row);
}

void Ccplanes::edit(int n, int isnew) {
    if (bc.cartesian_mode != 0) {
        Qcpdat editor;
        editor.dodialog(n, isnew, this);
    } else {
        Ccpdat editor;
        editor.dodialog(n, isnew, this);
    }
    TransferDataToWindow();
    setup();
    Refresh();
}

void Ccplanes::OnClickedButadd(wxCommandEvent& WXUNUSED(event)) {
    const int n = record_add(planes);
    if (n != 0) edit(n, 1);
}

void Ccplanes::OnClickedButrevise(wxCommandEvent& WXUNUSED(event)) {
    if (!list) return;
    const int n = record_of_row(planes, list->GetSelection());
    if (n != 0) edit(n, 0);
}

void Ccplanes::OnDblclkList1(wxCommandEvent& event) { OnClickedButrevise(event); }

void Ccplanes::OnClickedButdel(wxCommandEvent& WXUNUSED(event)) {
    if (!list || !record_delete(planes, list->GetSelection())) return;
    setup();
    Refresh();
}

bool Ccplanes::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Compositon Planes", "STR_INPUT1_CPLANES")) return false;
    wxDesignerfunc();
    list = wxDynamicCast(FindWindow(id_list), wxListBox);
    setup();
    return MyShowModal() == id_dialog_ok;
}
