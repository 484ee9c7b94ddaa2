/*
 * Lets the user pick an entry of the import tables in wxgen and returns its format number.
 * dodialog loads the remembered position, builds the controls, shows the dialog and, only after
 * OK, stores the new position.
 */
#include "butimport.h"

#include "model/blocks.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr int id_butimport_choice = 18461;
constexpr int id_butimport_label = 18462;

// Entries the import tables can hold, whatever import_menu_count says.
int menu_entries() {
    const int capacity = static_cast<int>(std::size(wxgen.import_menu_labels));
    // A negative count gives an empty list, and one above the table size is cut to it, so loops
    // over the labels stay inside the array.
    return std::clamp(wxgen.import_menu_count, 0, capacity);
}

}  // namespace

int butimport_load() {
    const int choice = wxgen.last_import_choice;
    // An empty list gives 0 as well, which butimport_store then refuses.
    return choice >= 0 && choice < menu_entries() ? choice : 0;
}

int butimport_store(int choice) {
    // Returns before the assignment, so a refused position leaves last_import_choice as it was.
    if (choice < 0 || choice >= menu_entries()) return -1;
    wxgen.last_import_choice = choice;
    return wxgen.import_menu_formats[choice];
}

void Cbutimport::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    add_dialog_buttons(this, column);

    wxArrayString labels;
    for (int i = 0; i < menu_entries(); ++i) labels.Add(wxgen.import_menu_labels[i]);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, id_butimport_label, "File format:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxChoice(this, id_butimport_choice, wxDefaultPosition, wxDefaultSize, labels), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

int Cbutimport::dodialog(wxWindow* parent) {
    choice = butimport_load();
    if (!initvalidialog(parent, this, "Import a File", "IMPLIST")) return 0;
    wxDesignerfunc();
    // Comes after wxDesignerfunc, which creates the control with this id.
    DDX_CBIndex(id_butimport_choice, choice);
    if (MyShowModal() != id_dialog_ok) return -1;
    return butimport_store(choice);
}
