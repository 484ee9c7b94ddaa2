/*
 * Lists the forms of all crystals and opens the growth-rate editor that suits the current zone
 * type for the chosen one. Crconst fills its list box from rate_list_lines, and after each
 * revision rebuilds it and reselects a row through bc.list_selection. The editors write straight
 * to the model, so the dialog takes a snapshot on opening and restores it unless closed with OK.
 */
#include "rate_list_dialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "dialog_utils.h"
#include "intervals_dialog.h"
#include "model/blocks.h"
#include "model/formlist.h"
#include "model/model_snapshot.h"
#include "rate_law_dialog.h"
#include "record_list.h"
#include "section_layout.h"

#include <cstdio>

namespace {

constexpr int id_rate_list_header = 6017;
constexpr int id_rate_list_list = 6024;
constexpr int id_rate_list_revise = 6360;

}  // namespace

std::vector<std::string> rate_list_lines() {
    std::vector<std::string> lines;
    char line[128];
    // Lines follow form order without gaps, so list row r is form r + 1; Revise relies on this.
    // The second bound keeps the index within the form arrays.
    for (int n = 1; n <= bc.nform && n <= cap_forms; ++n) {
        if (bc.cartesian_mode)
            std::snprintf(line, sizeof line, " %3d  %7.4f %7.4f %7.4f  %3d", n, bc.form_q[n][1], bc.form_q[n][2],
                          bc.form_q[n][3], crystal_of_form(n));
        else
            std::snprintf(line, sizeof line, " %3d    %5d %5d %5d     %3d", n, bc.form_hkl[n][1], bc.form_hkl[n][2],
                          bc.form_hkl[n][3], crystal_of_form(n));
        lines.push_back(line);
    }
    return lines;
}

// A zone type other than these two opens nothing. The editor's result can be ignored, since it has
// stored or restored the model itself by the time it returns.
void edit_growth_rates(int n, wxWindow* parent) {
    if (bc.zone_type == zone_type_exponential) {
        Cformrcon editor;
        editor.dodialog(n, parent);
    } else if (bc.zone_type == zone_type_discontinuous) {
        Cformint editor;
        editor.dodialog(n, parent);
    }
}

wxBEGIN_EVENT_TABLE(Crconst, Validialog)
    EVT_BUTTON(id_rate_list_revise, Crconst::OnClickedButrevise)
    EVT_LISTBOX_DCLICK(id_rate_list_list, Crconst::OnDblclkList1)
wxEND_EVENT_TABLE()

void Crconst::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    dummyradio(this, top);
    add_standard_buttons(this, top, {id_dialog_help, id_dialog_cancel, id_dialog_ok});
    column->Add(top, 0, wxALIGN_RIGHT, 0);
    column->Add(dolistbox(this, id_rate_list_header, id_rate_list_list, "Form           Indices        Crystal", 120), 0,
                wxALIGN_CENTER_HORIZONTAL, 0);
    column->Add(new wxButton(this, id_rate_list_revise, "Revise", wxDefaultPosition, wxSize(75, -1)), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, button_border());
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Crconst::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Forms List for Growth Rate Constants", "STR_INPUT1_RCONST")) return false;
    wxDesignerfunc();
    // The cast gives null if no list box is found; setup and the Revise handler both check for
    // that.
    list = wxDynamicCast(FindWindow(id_rate_list_list), wxListBox);
    setup();
    // Taken before the window runs, so Cancel here also undoes revisions that were confirmed with
    // OK in an editor.
    const auto opened = take_snapshot();
    if (MyShowModal() == id_dialog_ok) return true;
    restore(*opened);
    return false;
}

void Crconst::setup() {
    if (!list) return;
    // Clearing drops the list box's own selection, which is why a row is chosen again below; a
    // negative row leaves none selected.
    list->Clear();
    for (const std::string& line : rate_list_lines()) list->Append(wxString::FromUTF8(line.c_str()));
    const int row = restore_list_selection(static_cast<int>(list->GetCount()));
    if (row >= 0) list->SetSelection(row);
}

void Crconst::OnClickedButrevise(wxCommandEvent& WXUNUSED(event)) {
    const int row = list ? list->GetSelection() : wxNOT_FOUND;
    // Saved before the editor opens, because the rate-law editor shifts this value as it steps:
    // starting at row 2 and pressing Next Form once leaves 3. With no row selected it becomes
    // negative and nothing opens.
    bc.list_selection = row;
    if (row < 0) return;
    // List rows count from 0 and forms from 1, so row 0 opens form 1.
    edit_growth_rates(row + 1, this);
    setup();
    Refresh();
}

void Crconst::OnDblclkList1(wxCommandEvent& event) { OnClickedButrevise(event); }
