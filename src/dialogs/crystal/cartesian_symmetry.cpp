/*
 * Lets the user choose, read or remove the Cartesian symmetry file of the current crystal. The
 * edit field works on file_text, a copy of the crystal's symmetry_file entry, and store_file_name
 * copies it back after a length check. Browse and Get Symmetry store the name and call readcart at
 * once, before OK; file_read remembers this so that dodialog does not read again afterwards.
 * Crystals are numbered from 1 to cap_crystals, and bc.cur_crystal is checked against that range
 * before it indexes the tables here.
 */
#include "cartesian_symmetry.h"

#include <cstring>
#include <utility>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/base/dialog_utils.h"
#include "dialogs/base/filechooser.h"
#include "drawing/wxgen_gui.h"
#include "form_records.h"
#include "model/blocks.h"
#include "model/face_forms.h"
#include "model/user_seam.h"

namespace {

constexpr int id_cartesian_symmetry_crystal = 6017;
constexpr int id_file_label = 6018;
constexpr int id_cartesian_symmetry_file = 6019;
constexpr int id_cartesian_symmetry_symmetry = 6020;
constexpr int id_browse = 6021;
constexpr int id_cartesian_symmetry_get = 6022;
constexpr int id_cartesian_symmetry_remove = 6023;

}  // namespace

wxString cartesian_symmetry_line() {
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals) return wxString();
    // Matrix counts are kept only up to cap_sym_crystals; a crystal above that shows 0 instead of
    // indexing past the table.
    const int count = k <= cap_sym_crystals ? bc.symmat_count[k] : 0;
    return wxString::Format("Symbol: %s - %s  - matrices: %d",
                            field_text(bc.point_group_symbol[k], sizeof bc.point_group_symbol[k]),
                            bc.sym_sign_mode[k] != sign_mode_both ? "acentric" : "centric", count);
}

wxBEGIN_EVENT_TABLE(Csymct, Validialog)
    EVT_BUTTON(id_dialog_ok, Csymct::OnClickedButOK)
    EVT_BUTTON(id_browse, Csymct::OnClickedButbrowse)
    EVT_BUTTON(id_cartesian_symmetry_get, Csymct::OnClickedButgetsym)
    EVT_BUTTON(id_cartesian_symmetry_remove, Csymct::OnClickedButremove)
wxEND_EVENT_TABLE()

void Csymct::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* lines = new wxBoxSizer(wxVERTICAL);
    // The placeholder labels are replaced by OnInitDialog before the dialog is shown, and the
    // edit's initial text by its validator on showing.
    lines->Add(new wxStaticText(this, id_cartesian_symmetry_crystal, "Static0", wxDefaultPosition, wxSize(240, -1)), 0, wxALL, 5);
    auto* file_row = new wxBoxSizer(wxHORIZONTAL);
    file_row->Add(new wxStaticText(this, id_file_label, "File name:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    file_row->Add(new wxTextCtrl(this, id_cartesian_symmetry_file, "IDC_EDIT1", wxDefaultPosition, wxSize(218, -1)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    lines->Add(file_row, 0, wxALL, 0);
    lines->Add(new wxStaticText(this, id_cartesian_symmetry_symmetry, "Static2", wxDefaultPosition, wxSize(240, -1)), 0, wxALL, 5);
    top->Add(lines, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (auto [id, label] : {std::pair{id_dialog_ok, "OK"}, std::pair{id_dialog_cancel, "Cancel"},
                             std::pair{id_dialog_help, "Help"}})
        buttons->Add(new wxButton(this, id, label, wxDefaultPosition, standard_button_size()), 0, wxALL, border);
    top->Add(buttons, 0, wxALL, 5);
    column->Add(top, 0, wxALL, 0);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    for (auto [id, label] : {std::pair{id_browse, "Browse..."}, std::pair{id_cartesian_symmetry_get, "Get Symmetry..."},
                             std::pair{id_cartesian_symmetry_remove, "Remove Symmetry"}})
        bottom->Add(new wxButton(this, id, label, wxDefaultPosition, wxgen_gui.wide_button_size), 0, wxALL, border);
    column->Add(bottom, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

// Called directly by dodialog and the button handlers, and only after wxDesignerfunc, since the
// labels are found by id.
void Csymct::OnInitDialog() {
    SetDlgItemText(id_cartesian_symmetry_crystal, crystal_label(bc.cur_crystal));
    SetDlgItemText(id_cartesian_symmetry_symmetry, cartesian_symmetry_line());
}

bool Csymct::store_file_name() {
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals) return false;
    // The text binding does not limit the length, so it is checked before storing; a name that is
    // too long leaves the crystal's entry as it was.
    if (!field_fits(file_text, sizeof bc.symmetry_file[k])) {
        kaldex::ask("File name is too long - at most 255 characters", "Message", wxOK);
        return false;
    }
    store_field_text(bc.symmetry_file[k], sizeof bc.symmetry_file[k], file_text);
    return true;
}

void Csymct::OnClickedButbrowse(wxCommandEvent& WXUNUSED(event)) {
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals) return;
    char chosen[path_len] = {};
    if (!getfilename(choose_to_open, "Open a Cartesian symmetry file", "sym", "Symmetry files", chosen, sizeof chosen)) return;
    // Copies the whole entry, not just the name, so path_len must be at least the size of a
    // symmetry_file entry.
    std::memcpy(bc.symmetry_file[k], chosen, sizeof bc.symmetry_file[k]);
    readcart(bc.symmetry_file[k]);
    file_read = true;
    // file_text has to be refreshed before the transfer, or the edit field would show the old name
    // again.
    file_text = field_text(bc.symmetry_file[k], sizeof bc.symmetry_file[k]);
    TransferDataToWindow();
    OnInitDialog();
    Refresh();
}

void Csymct::OnClickedButgetsym(wxCommandEvent& WXUNUSED(event)) {
    // Brings a name just typed into file_text, so it can be read without pressing OK first.
    TransferDataFromWindow();
    if (!store_file_name()) return;
    const int k = bc.cur_crystal;
    // Tested after storing, so an emptied edit field also ends here, with the dialog still open
    // and nothing read.
    if (bc.symmetry_file[k][0] == '\0') {
        kaldex::ask("No file selected - enter File name or hit Browse", "Message", wxOK | wxCENTRE);
        return;
    }
    readcart(bc.symmetry_file[k]);
    file_read = true;
    file_text = field_text(bc.symmetry_file[k], sizeof bc.symmetry_file[k]);
    TransferDataToWindow();
    OnInitDialog();
    Refresh();
}

void Csymct::OnClickedButremove(wxCommandEvent& WXUNUSED(event)) {
    conform();
    const int k = bc.cur_crystal;
    // Reloaded after conform, so the field shows what the entry now holds and a name typed but not
    // stored is dropped.
    if (k >= 1 && k <= cap_crystals) file_text = field_text(bc.symmetry_file[k], sizeof bc.symmetry_file[k]);
    TransferDataToWindow();
    OnInitDialog();
    Refresh();
}

void Csymct::OnClickedButOK(wxCommandEvent& WXUNUSED(event)) {
    // This handler replaces the toolkit's own handling of OK, so it must validate and transfer
    // itself.
    if (!Validate() || !TransferDataFromWindow()) return;
    // Checked while the dialog is still open so the user can correct the name; the check in
    // store_file_name comes only after it has closed.
    if (!field_fits(file_text, path_len)) {
        kaldex::ask("File name is too long - at most 255 characters", "Message", wxOK);
        return;
    }
    EndModal(id_dialog_ok);
}

// Returns 0 when the dialog is cancelled or cannot run, 1 when a button already read a file, and
// otherwise the result of readcart.
int Csymct::dodialog(wxWindow* parent) {
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals) return 0;
    file_read = false;
    file_text = field_text(bc.symmetry_file[k], sizeof bc.symmetry_file[k]);
    if (!initvalidialog(parent, this, "Symmetry - Cartesian Matrices", "STR_INPUT1_SYMCART")) return 0;
    wxDesignerfunc();
    OnInitDialog();
    // The binding needs the edit field to exist, so it follows wxDesignerfunc; file_text appears
    // in the field when MyShowModal shows the dialog.
    DDX_Text(id_cartesian_symmetry_file, &file_text, false, path_len - 1);
    if (MyShowModal() != id_dialog_ok) return 0;
    if (!store_file_name()) return 0;
    if (file_read) return 1;
    return readcart(bc.symmetry_file[k]);
}
