#include "fills.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "dialogs/base/dialog_utils.h"
#include "fill_editor.h"
#include "fill_editor_cartesian.h"
#include "model/blocks.h"

namespace {

constexpr int id_all = 6078;
constexpr int id_edges = 6085;
constexpr int id_header = 6017;
constexpr int id_list = 6024;
constexpr int id_revise = 6360;
constexpr int id_delete = 6026;
constexpr int id_add = 6027;

}  // namespace

wxBEGIN_EVENT_TABLE(Cfills, Validialog)
    EVT_BUTTON(id_add, Cfills::OnClickedButadd)
    EVT_BUTTON(id_all, Cfills::OnClickedButall)
    EVT_BUTTON(id_delete, Cfills::OnClickedButdel)
    EVT_BUTTON(id_revise, Cfills::OnClickedButrevise)
    EVT_LISTBOX_DCLICK(id_list, Cfills::OnDblclkList1)
wxEND_EVENT_TABLE()

Cfills::Cfills() : fills(bc.cartesian_mode != 0) {}

void Cfills::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    dummyradio(this, top);
    for (auto [id, text] : {std::pair{id_dialog_help, "Help"}, std::pair{id_dialog_cancel, "Cancel"},
                            std::pair{id_dialog_ok, "OK"}})
        top->Add(new wxButton(this, id, text, wxDefaultPosition, standard_button_size()), 0, wxALL, border);
    column->Add(top, 0, wxALIGN_RIGHT | wxALL, 0);
    auto* all_row = new wxBoxSizer(wxHORIZONTAL);
    all_row->Add(new wxButton(this, id_all, "Fill All Forms"), 0, wxALL, border);
    all_row->Add(120, 10, 0, wxALL, 0);
    all_row->Add(new wxCheckBox(this, id_edges, "Show crystal edges"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    column->Add(all_row, 0, wxALL, 5);
    const char* header = bc.cartesian_mode != 0 ? "  No.         Indices           Face/form    Xtl."
                                                : "  No.         Indices      Face/form   Crystal";
    column->Add(dolistbox(this, id_header, id_list, header, 120), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bool first = true;
    for (auto [id, text] : {std::pair{id_revise, "Revise"}, std::pair{id_delete, "Delete"}, std::pair{id_add, "Add"}}) {
        if (!first) bottom->Add(40, 10, 0, wxALL, 0);
        first = false;
        bottom->Add(new wxButton(this, id, text, wxDefaultPosition, wxSize(75, -1)), 0, wxALL, border);
    }
    column->Add(bottom, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void Cfills::OnInitDialog() {
    if (!list) return;
    list->Clear();
    for (const std::string& line : record_lines(fills)) list->Append(wxString::FromUTF8(line.c_str()));
    const int row = restore_list_selection(static_cast<int>(list->GetCount()));
    if (row >= 0) list->SetSelection(row);
}

void Cfills::refresh() {
    TransferDataToWindow();
    OnInitDialog();
    Refresh();
}

void Cfills::edit(int n, int isnew) {
    if (bc.cartesian_mode != 0) {
        Qfilldat editor;
        editor.dodialog(n, isnew, this);
    } else {
        Cfilldat editor;
        editor.dodialog(n, isnew, this);
    }
}

void Cfills::OnClickedButadd(wxCommandEvent& WXUNUSED(event)) {
    const int n = record_add(fills);
    if (n == 0) return;
    edit(n, 1);
    bc.fills_state = 2;
    refresh();
}

void Cfills::OnClickedButrevise(wxCommandEvent& WXUNUSED(event)) {
    if (!list) return;
    const int n = record_of_row(fills, list->GetSelection());
    if (n == 0) return;
    edit(n, 0);
    refresh();
}

void Cfills::OnDblclkList1(wxCommandEvent& event) { OnClickedButrevise(event); }

void Cfills::OnClickedButdel(wxCommandEvent& WXUNUSED(event)) {
    if (!list || !record_delete(fills, list->GetSelection())) return;
    refresh();
}

void Cfills::OnClickedButall(wxCommandEvent& WXUNUSED(event)) {
    if (fill_all_forms()) refresh();
}

bool Cfills::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Face or Form Fills", "STR_INPUT1_FILLS")) return false;
    wxDesignerfunc();
    show_edges = bc.shading_hide_edges == 0;
    DDX_Check(wxgen.ddx_context, id_edges, show_edges);
    list = wxDynamicCast(FindWindow(id_list), wxListBox);
    OnInitDialog();
    if (MyShowModal() != id_dialog_ok) return false;
    bc.shading_hide_edges = show_edges ? 0 : 1;
    return true;
}

bool run_fills_dialog(wxWindow* parent) {
    Cfills dialog;
    return dialog.dodialog(parent);
}
