/*
 * Runs the modal list of striations together with the line pattern settings below it. dodialog
 * copies the settings out of bc, creates the window and its controls, binds the fields, attaches
 * the list and hands control to run_list. The controls must exist before they are bound or
 * attached, as both go by control id. Records are edited one at a time through CStriate, while the
 * settings return to bc only after run_list succeeds.
 */
#include "striations.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "record_list_layout.h"
#include "striation_editor.h"

namespace {

constexpr int id_striations_note = 6017;
constexpr int id_striations_header = 6018;
constexpr int id_striations_list = 6024;
constexpr int id_striations_revise = 6025;
constexpr int id_striations_delete = 6026;
constexpr int id_striations_add = 6027;
constexpr int id_random = 6487;
constexpr int id_max_length = 6488;
constexpr int id_max_interval = 6489;

}  // namespace

void CStriations::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* notes = new wxBoxSizer(wxVERTICAL);
    // Both note lines carry the same id, so a lookup by that id cannot tell them apart.
    notes->Add(new wxStaticText(this, id_striations_note, "List of striated faces - striations are parallel to"), 0, wxALL,
               border);
    notes->Add(new wxStaticText(this, id_striations_note, "intersection of main and secondary faces"), 0, wxALL, border);
    top->Add(notes, 1, wxALL, 0);
    top->Add(ok_cancel_help_column(this), 0, wxALL, 0);
    column->Add(top, 0, wxEXPAND | wxALL, 0);
    // The heading names the columns printed by StriationRecords::line, so a change to that format
    // has to be matched here.
    column->Add(dolistbox(this, id_striations_header, id_striations_list, "No. -    Striated Face  -   Secondary Face  Spacing  ", 120), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(button_row(this, {{id_striations_revise, "Revise..."}, {id_striations_delete, "Delete..."}, {id_striations_add, "Add..."}}), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* pattern = new wxFlexGridSizer(2, 0, 0);
    pattern->Add(new wxCheckBox(this, id_random, "Randomize -"), 0, wxALL, border);
    // The empty spacer takes the second column beside the check box, so that the next label starts
    // a row of its own.
    pattern->Add(1, 1);
    pattern->Add(new wxStaticText(this, wxID_ANY, "Maximum line length:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    pattern->Add(new wxTextCtrl(this, id_max_length, wxString(), wxDefaultPosition, wxSize(80, -1)), 0, wxALL, border);
    pattern->Add(new wxStaticText(this, wxID_ANY, "Maximum. interval:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    pattern->Add(new wxTextCtrl(this, id_max_interval, wxString(), wxDefaultPosition, wxSize(80, -1)), 0, wxALL,
                 border);
    column->Add(pattern, 0, wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void CStriations::setup() { fill_list(); }

// Each call makes a new editor, so nothing typed for one striation carries over to the next.
// Whether the editor closed with OK is not reported back.
void CStriations::edit(int n, int isnew) {
    CStriate editor;
    editor.dodialog(n, isnew, this);
}

bool CStriations::dodialog(wxWindow* parent) {
    settings = load_striation_settings();
    if (!initvalidialog(parent, this, "Striations", "STR_INPUT1_STRIATIONS")) return false;
    wxDesignerfunc();
    // The fields are bound to the settings member, not to bc, which is why a cancelled dialog can
    // leave the stored settings alone by just returning.
    DDX_Check(id_random, settings.random);
    DDX_Text(id_max_length, settings.max_length, false, 0.0, 0.0);
    DDX_Text(id_max_interval, settings.max_interval, false, 0.0, 0.0);
    attach_list({id_striations_list, id_striations_revise, id_striations_delete, id_striations_add});
    if (!run_list()) return false;
    store_striation_settings(settings);
    return true;
}

bool run_striations_dialog(wxWindow* parent) {
    CStriations dialog;
    return dialog.dodialog(parent);
}
