/*
 * Runs the dialog that lists the main crystal and its guests, and hands the work of its buttons to
 * the epitaxy functions, which change the model in bc. The crystal to edit is passed through
 * bc.cur_crystal, which must be set before edit() is called; refresh() then rebuilds the list from
 * the model. Changes reach the model at once, not on OK, so Cancel works by restoring the snapshot
 * taken when the dialog was opened.
 */
#include "epitaxy_list.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "datafiles/kdx_read.h"
#include "dialogs/base/filechooser.h"
#include "epitaxy_records.h"
#include "epitaxy_relation.h"
#include "epitaxy_relation_cartesian.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "model/calc.h"
#include "model/pointgroups.h"
#include "model/ui_utils.h"

namespace {

constexpr int id_epitaxy_list_edges = 6059;
constexpr int id_epitaxy_list_header = 6017;
constexpr int id_epitaxy_list_list = 6382;
constexpr int id_epitaxy_list_revise = 6360;
constexpr int id_epitaxy_list_delete = 6026;
constexpr int id_epitaxy_list_add = 6027;
constexpr int id_duplicate = 6383;
constexpr int id_epitaxy_list_read = 6201;

}  // namespace

wxBEGIN_EVENT_TABLE(Cepilist, Validialog)
    EVT_BUTTON(id_epitaxy_list_add, Cepilist::OnClickedButadd)
    EVT_BUTTON(id_epitaxy_list_delete, Cepilist::OnClickedButdel)
    EVT_BUTTON(id_epitaxy_list_revise, Cepilist::OnClickedButrevise)
    EVT_BUTTON(id_epitaxy_list_read, Cepilist::OnClickedButread)
    EVT_BUTTON(id_duplicate, Cepilist::OnClickedButdup)
    EVT_LISTBOX_DCLICK(id_epitaxy_list_list, Cepilist::OnDblclkList)
wxEND_EVENT_TABLE()

int openafile(int mode) {
    char path[4096];
    if (!getfilename(choose_to_open, "Open a KALDEX data file", "kdx", "KALDEX files", path, sizeof path)) return 0;
    // A guest read is an edit of the data set: the modified flag stays as it was, also after a
    // file the reader refuses.
    wxgen.default_dir = wxFileName(wxString::FromUTF8(path)).GetPath();
    // A refused file ends the function before the calculation, but the default folder has already
    // moved to that of the chosen file.
    int error = 0;
    finoutr_telling(mode, path, error);
    if (error != 0) return 0;
    // A calculation that fails does not undo the read: 2 is returned all the same, and only the
    // marks for calculated data are left unset.
    if (calcall_keeping_data()) {
        wxgen.data_state = data_state_calculated;
        bc.calc_done_flag = 1;
    }
    return 2;
}

void Cepilist::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxCheckBox(this, id_epitaxy_list_edges, "Intercrystal edges"), 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    for (auto [id, text] : {std::pair{id_dialog_ok, "OK"}, std::pair{id_dialog_cancel, "Cancel"},
                            std::pair{id_dialog_help, "Help"}})
        top->Add(new wxButton(this, id, text, wxDefaultPosition, standard_button_size()), 0, wxALL, border);
    column->Add(top, 0, wxEXPAND | wxALL, 0);
    const char* header = bc.cartesian_mode != 0 ? "  No.           Host                   Guest          Title"
                                                : "  No.           Host               Guest          Title";
    column->Add(dolistbox(this, id_epitaxy_list_header, id_epitaxy_list_list, header, 120), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    for (auto [id, text] : {std::pair{id_epitaxy_list_revise, "Revise..."}, std::pair{id_epitaxy_list_delete, "Delete"},
                            std::pair{id_epitaxy_list_add, "Add..."}, std::pair{id_duplicate, "Duplicate"},
                            std::pair{id_epitaxy_list_read, "Read from File"}})
        bottom->Add(new wxButton(this, id, text), 0, wxALL, border);
    column->Add(bottom, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void Cepilist::setup() {
    if (!list) return;
    list->Clear();
    for (const std::string& line : epitaxy_lines(bc.cartesian_mode != 0))
        list->Append(wxString::FromUTF8(line.c_str()));
    // The row is -1 for an empty list, and then nothing is selected.
    const int row = epitaxy_selection(static_cast<int>(list->GetCount()));
    if (row >= 0) list->SetSelection(row);
}

void Cepilist::refresh() {
    TransferDataToWindow();
    setup();
    Refresh();
}

bool Cepilist::edit() {
    if (bc.cartesian_mode != 0) {
        Qepidat editor;
        return editor.dodialog(this);
    }
    Cepidat editor;
    return editor.dodialog(this);
}

void Cepilist::OnClickedButadd(wxCommandEvent& WXUNUSED(event)) {
    if (epitaxy_add() == 0) return;
    // The guest is appended before its editor opens, so the editor has a record to work on; the
    // editor's result then decides whether epitaxy_add_done keeps or drops it.
    epitaxy_add_done(edit());
    refresh();
}

void Cepilist::OnClickedButdup(wxCommandEvent& WXUNUSED(event)) {
    // Without a list the row is -1, the same value GetSelection gives when nothing is selected;
    // epitaxy_duplicate refuses both.
    if (epitaxy_duplicate(list ? list->GetSelection() : -1) == 0) return;
    // The result is ignored, unlike after Add: the copy already has a full relation and stays when
    // the editor is cancelled.
    edit();
    bc.epitaxy_state = step_requested;
    refresh();
}

void Cepilist::OnClickedButrevise(wxCommandEvent& WXUNUSED(event)) {
    if (!list) return;
    const int row = list->GetSelection();
    bc.list_selection = row;
    // Row 0 is the main crystal, which has no relation to a host. With three crystals, rows 1 and
    // 2 pass and become crystals 2 and 3.
    if (row <= 0 || row >= bc.ncrystal) return;
    bc.cur_crystal = row + 1;
    setigrp();
    edit();
    refresh();
}

void Cepilist::OnDblclkList(wxCommandEvent& event) { OnClickedButrevise(event); }

void Cepilist::OnClickedButread(wxCommandEvent& WXUNUSED(event)) {
    if (epitaxy_list_full()) return;
    // Taken before the read, so that a cancelled relation editor can drop everything the file
    // brought in. The data state is saved beside it because openafile may set it to calculated.
    const auto before = take_snapshot();
    const int data_state = wxgen.data_state;
    if (openafile(1) == 0) return;
    // Makes the crystal just read the current one, so it must run before edit().
    epitaxy_read_done();
    // A guest whose relation editor is cancelled goes again with its forms, as after Add.
    if (!edit()) {
        restore(*before);
        wxgen.data_state = data_state;
    }
    refresh();
}

void Cepilist::OnClickedButdel(wxCommandEvent& WXUNUSED(event)) {
    if (!list || !epitaxy_delete(list->GetSelection())) return;
    refresh();
}

bool Cepilist::dodialog(wxWindow* parent) {
    // Cancel takes back the deletion of the twins too.
    const auto opened = take_snapshot();
    const bool modified = wxgen.data_modified;
    const int data_state = wxgen.data_state;
    if (!epitaxy_may_open()) return false;
    if (!initvalidialog(parent, this, "Epitaxial Crystals", "STR_INPUT1_EPILIST")) return false;
    // The order matters: the controls must exist before the check box is bound and the list looked
    // up, and setup() does nothing while list is null.
    wxDesignerfunc();
    intercrystal_edges = bc.stnet_symbols != 0;
    DDX_Check(id_epitaxy_list_edges, intercrystal_edges);
    list = wxDynamicCast(FindWindow(id_epitaxy_list_list), wxListBox);
    setup();
    if (MyShowModal() != id_dialog_ok) {
        // Cancel takes back the guests read from files too.
        restore(*opened);
        // Put back after restore(), so the flags end with the values they had on opening.
        wxgen.data_modified = modified;
        wxgen.data_state = data_state;
        return false;
    }
    bc.stnet_symbols = intercrystal_edges ? 1 : 0;
    return true;
}

bool run_epitaxy_dialog(wxWindow* parent) {
    Cepilist dialog;
    return dialog.dodialog(parent);
}
