// "Forms List for Growth Rate Constants": every input form of every crystal, and Revise to open
// the editor of the chosen form's growth-rate parameters for the current growth-function type.
#pragma once

#include <string>
#include <vector>

#include "validialog.h"

class wxListBox;

// The list lines, one per form: number, indices and the crystal that owns it.
std::vector<std::string> rate_list_lines();

// Open the growth-rate editor of form n by zone_type (1 rate law, 2 intervals, else none).
void edit_growth_rates(int n, wxWindow* parent);

class Crconst : public Validialog {
public:
    // Run the list; true when closed with OK (nothing is stored by the list itself).
    bool dodialog(wxWindow* parent);

    void OnClickedButrevise(wxCommandEvent& event);
    void OnDblclkList1(wxCommandEvent& event);

    // Refill the list and select row list_selection.
    void setup();

private:
    void wxDesignerfunc();

    wxListBox* list = nullptr;

    wxDECLARE_EVENT_TABLE();
};
