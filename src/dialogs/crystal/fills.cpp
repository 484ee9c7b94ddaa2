/*
 * Runs the list window for the fills of the model. dodialog builds the controls, attaches the list
 * and its buttons to the record list base and lets run_list carry the session, while edit opens
 * the integer or the Cartesian editor to suit the mode. Fill All Forms bypasses the editors and
 * rebuilds the list in one go.
 */
#include "fills.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "fill_editor.h"
#include "fill_editor_cartesian.h"
#include "model/blocks.h"
#include "record_list_layout.h"

namespace {

constexpr int id_fills_all = 6078;
constexpr int id_fills_edges = 6085;
constexpr int id_fills_header = 6017;
constexpr int id_fills_list = 6024;
constexpr int id_fills_revise = 6360;
constexpr int id_fills_delete = 6026;
constexpr int id_fills_add = 6027;

}  // namespace

wxBEGIN_EVENT_TABLE(Cfills, RecordListWindow)
    EVT_BUTTON(id_fills_all, Cfills::OnClickedButall)
wxEND_EVENT_TABLE()

Cfills::Cfills() : RecordListWindow(fills, false), fills(bc.cartesian_mode != 0) {}

void Cfills::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(help_cancel_ok_row(this), 0, wxALIGN_RIGHT | wxALL, 0);
    auto* all_row = new wxBoxSizer(wxHORIZONTAL);
    all_row->Add(new wxButton(this, id_fills_all, "Fill All Forms"), 0, wxALL, border);
    all_row->Add(120, 10, 0, wxALL, 0);
    all_row->Add(new wxCheckBox(this, id_fills_edges, "Show crystal edges"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    column->Add(all_row, 0, wxALL, 5);
    // The two headings go with the two line formats of FillRecords::line, whose columns differ in
    // width.
    const char* header = bc.cartesian_mode != 0 ? "  No.         Indices           Face/form    Xtl."
                                                : "  No.         Indices      Face/form   Crystal";
    column->Add(dolistbox(this, id_fills_header, id_fills_list, header, 120), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(button_row(this, {{id_fills_revise, "Revise"}, {id_fills_delete, "Delete"}, {id_fills_add, "Add"}}, 75, 40), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void Cfills::OnInitDialog() { fill_list(); }

void Cfills::edit(int n, int isnew) { edit_in_mode<Cfilldat, Qfilldat>(n, isnew, this); }

// Sets the same state as fill_all_forms, so fills added singly count as applied too.
void Cfills::added() { bc.fills_state = fills_applied; }

void Cfills::OnClickedButall(wxCommandEvent& WXUNUSED(event)) {
    // A false result means that the user kept the existing fills, so the rows are still right.
    if (fill_all_forms()) refresh_list();
}

bool Cfills::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Face or Form Fills", "STR_INPUT1_FILLS")) return false;
    wxDesignerfunc();
    // The check box is the inverse of the flag: shading_hide_edges 0 ticks it. The flag is written
    // back only after run_list has returned true.
    show_edges = bc.shading_hide_edges == 0;
    DDX_Check(id_fills_edges, show_edges);
    attach_list({id_fills_list, id_fills_revise, id_fills_delete, id_fills_add});
    if (!run_list()) return false;
    bc.shading_hide_edges = show_edges ? 0 : 1;
    return true;
}

bool run_fills_dialog(wxWindow* parent) {
    Cfills dialog;
    return dialog.dodialog(parent);
}
