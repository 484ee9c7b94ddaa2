// "Bravais/Donnay/Harker Morphology": the space group, picked from the list file HALL.DAT or typed
// as a Hermann-Mauguin symbol, a Hall symbol or a number, and the growth law from which the
// space-group engine builds the main crystal's Donnay-Harker forms.
#pragma once

#include <vector>

#include <wx/string.h>

#include "dialogs/base/validialog.h"

class wxListBox;

struct SpaceGroupValues {
    wxString hm_text, number_text, hall_text;
    int symbol_kind = 0;  // 0 Hermann-Mauguin, 1 Hall, 2 number
    double k_value = 1.0;
    int growth_law = 0;   // 0 1/d, 1 exp(-kd), 2 d exp(-kd)
    int hmax = 6, kmax = 6, lmax = 6;
    int max_list_forms = 20;
};

// The space-group record.
SpaceGroupValues spgp_load();

// The text of the chosen kind without leading and trailing blanks.
wxString spgp_chosen_symbol(const SpaceGroupValues& values);

// True when the chosen symbol fits its field of the record; otherwise the message and false.
bool spgp_symbol_fits(const SpaceGroupValues& values);

// True when the chosen symbol fits and names a group the engine can apply; otherwise the message
// and false, with nothing changed.
bool spgp_symbol_accepted(const SpaceGroupValues& values);

// What OK came to: the group and its list applied; a question answered Cancel or a cell that is no
// cell (the dialog closes); a symbol or a list the engine refused (the dialog stays open with what
// was typed).
enum class SpgpOutcome { applied, declined, refused };

// OK: a refused symbol first (nothing asked, nothing changed); with guests present the question
// whether to delete them, with forms present whether to replace them (both OK and Cancel); then the
// symbol kind, the chosen symbol, k, the law and the maxima into the record, and the engine applies
// the group and builds the Donnay-Harker forms. The guests are dropped only when the engine
// succeeded.
SpgpOutcome spgp_apply_outcome(const SpaceGroupValues& values);
// spgp_apply_outcome; true when the engine succeeded.
bool spgp_apply(const SpaceGroupValues& values);

// "Reset list": the same check and questions, then the chosen kind and symbol into the record and the
// engine with the law, k and maxima the record holds; the three texts come back as the engine
// left them. True when the engine succeeded.
bool spgp_reset_list(SpaceGroupValues& values);

// The rows of HALL.DAT (each line from its fourth character) and the row to select: the first
// whose number begins with key (blanks before it skipped, case ignored), else list_selection kept
// inside the list. False, with the message "Unable to find or open HALL.DAT file.", when the
// file cannot be opened.
bool read_hall_list(const char* path, const wxString& key, std::vector<wxString>& rows, int& selection);

// The number, Hermann-Mauguin and Hall columns of a row, without blanks around them.
void split_hall_row(const wxString& row, wxString& number, wxString& hm, wxString& hall);

class Cspgp : public Validialog {
public:
    // True when OK was pressed, both questions were answered OK and the engine accepted the group.
    bool dodialog(wxWindow* parent);

    // Fill the list from HALL.DAT in the program directory.
    void OnInitDialog();
    void OnButselect(wxCommandEvent& event);
    void OnDblclkListsymsp(wxCommandEvent& event);
    void Onresetlist(wxCommandEvent& event);
    void Onradiobuttons(wxCommandEvent& event);
    void OnClickedButOK(wxCommandEvent& event);

private:
    void wxDesignerfunc();
    void select_kind(int kind);

    SpaceGroupValues values;
    wxListBox* hall_list = nullptr;

    wxDECLARE_EVENT_TABLE();
};
