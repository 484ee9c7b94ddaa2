/*
 * Lists the crystals with their colours and edits the colour of the selected one. The selection
 * lives in the shared bc.list_selection, counted from 0, while bc.crystal_colors is counted from
 * 1. A typed colour is stored by OK for the crystal selected at that moment, but a colour taken
 * from the picker goes into the model at once and stays there after Cancel. After such a change
 * setup rebuilds the list from the model.
 */
#include "crystal_colours_dialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "dialog_utils.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "palcols.h"
#include "view_dialog_layout.h"

namespace {

constexpr ColourGroupIds crystal_colours_colour_ids = {6519, 6520, 6521, 6522, 6523};
constexpr int id_crystal_colours_list = 6024;

// The number of crystals held to 1..cap_crystals: a count of 0 still gives one row, and a count
// above the capacity cannot lead setup past it.
int row_count() { return bc.ncrystal < 1 ? 1 : (bc.ncrystal > cap_crystals ? cap_crystals : bc.ncrystal); }

// From list row to crystal number: row 0 is crystal 1.
int selected_crystal() { return bc.list_selection + 1; }

}  // namespace

wxString crystal_colour_line(int crystal, int colour) {
    const unsigned int c = static_cast<unsigned int>(colour);
    // Fixed widths keep the columns aligned under a fixed-pitch font. Crystal 2 with parts 255,
    // 128 and 0 gives "   2   255  128    0".
    return wxString::Format(" %3d  %4d %4d %4d", crystal, cref2rgb(c, 0), cref2rgb(c, 1), cref2rgb(c, 2));
}

wxBEGIN_EVENT_TABLE(Cxtlcols, Validialog)
    EVT_BUTTON(6523, Cxtlcols::OnButcolp)
    EVT_LISTBOX_DCLICK(id_crystal_colours_list, Cxtlcols::OnDblclkList1)
    EVT_LISTBOX(id_crystal_colours_list, Cxtlcols::OnSelchangeList1)
wxEND_EVENT_TABLE()

Cxtlcols::Cxtlcols() : colour(*this, crystal_colours_colour_ids, "crystal 1", ready) {}

bool Cxtlcols::dodialog(wxWindow* parent) {
    // Row 0 and the colour of crystal 1 loaded next belong together: OK stores the fields under
    // the selected crystal, so a mismatch would give one crystal the colour of another.
    bc.list_selection = 0;
    colour.load(bc.crystal_colors[1]);
    if (!initvalidialog(parent, this, "Crystal Colors", "STR_XTLCOLORS")) return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    dummyradio(this, buttons);
    const wxSize size = standard_button_size();
    buttons->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, size), 0, wxALL, 3);
    buttons->Add(new wxButton(this, id_dialog_cancel, "Cancel", wxDefaultPosition, size), 0, wxALL, 3);
    buttons->Add(new wxButton(this, id_dialog_ok, "OK", wxDefaultPosition, size), 0, wxALL, 3);
    column->Add(buttons, 0, wxALIGN_RIGHT);
    column->Add(dolistbox(this, 6001, id_crystal_colours_list, "No.      Color (RGB)", 120), 0, wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    colour.add_controls(row, 36, "Select Color", standard_button_size());
    column->Add(row, 0, wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
    colour.bind();

    list = wxDynamicCast(FindWindow(id_crystal_colours_list), wxListBox);
    setup();
    if (MyShowModal() != id_dialog_ok) return false;
    bc.crystal_colors[selected_crystal()] = colour.packed();
    return true;
}

void Cxtlcols::setup() {
    if (!list) return;
    list->Clear();
    const int rows = row_count();
    for (int k = 1; k <= rows; ++k) list->Append(crystal_colour_line(k, bc.crystal_colors[k]));
    // The selection may date from a longer list. With 3 rows, a selection of 3 falls back to row
    // 0.
    if (bc.list_selection < 0 || bc.list_selection >= rows) bc.list_selection = 0;
    // Selecting a row from code raises no selection event in wxWidgets, so OnSelchangeList1 does
    // not run and the colour fields keep their contents.
    list->SetSelection(bc.list_selection);
}

// Another crystal: its stored colour replaces what was typed.
void Cxtlcols::OnSelchangeList1(wxCommandEvent& WXUNUSED(event)) {
    if (!list || list->GetSelection() == wxNOT_FOUND) return;
    bc.list_selection = list->GetSelection();
    colour.load(bc.crystal_colors[selected_crystal()]);
    // The group's load changes its members alone; this call shows them in the fields.
    TransferDataToWindow();
    Refresh(true);
    colour.refresh_swatch();
}

void Cxtlcols::OnDblclkList1(wxCommandEvent& WXUNUSED(event)) {
    if (!list || list->GetSelection() == wxNOT_FOUND) return;
    bc.list_selection = list->GetSelection();
    const int k = selected_crystal();
    // The picker takes its starting colour from wxgen.picked_color and leaves the chosen one
    // there. A double click starts from the stored colour, whereas the button starts from what the
    // fields hold.
    wxgen.picked_color = bc.crystal_colors[k];
    Cpalcols picker;
    const wxScopedCharBuffer word = wxString::Format("crystal %d", k).utf8_str();
    if (!picker.dodialog(word.data(), this)) return;
    colour.load(wxgen.picked_color);
    // Stored before setup runs, because setup makes the list lines from bc.crystal_colors.
    bc.crystal_colors[k] = wxgen.picked_color;
    TransferDataToWindow();
    setup();
    Refresh(true);
    colour.refresh_swatch();
}

void Cxtlcols::OnButcolp(wxCommandEvent& WXUNUSED(event)) {
    // The word is renewed at each press, since the selection may have moved from the crystal named
    // by the constructor.
    colour.set_word(wxString::Format("crystal %d", selected_crystal()));
    if (!colour.pick()) return;
    bc.crystal_colors[selected_crystal()] = colour.packed();
    setup();
}

bool run_crystal_colours(wxWindow* parent) {
    Cxtlcols dialog;
    return dialog.dodialog(parent);
}
