// "Data Sets in Import File": the choice of one data set (data block, phase or crystal) of a
// structure file that holds several.
#pragma once

#include "validialog.h"

#include <vector>

class wxListBox;

// The file line and the list lines the dialog shows: "File: %s" and " %2d   %s" for each name
// (at most 31 characters of it), and the row the reader offers selected (-1: none).
struct CiflstValues {
    wxString file_line;
    std::vector<wxString> lines;
    int selected = -1;
};
CiflstValues ciflst_load();

class Cciflst : public Validialog {
public:
    // The 1-based number of the chosen data set; 0 when cancelled or not created.
    int dodialog(wxWindow* parent);

    // Double click on the list: choose that row and end with OK.
    void OnDblclkList1(wxCommandEvent& event);

private:
    void wxDesignerfunc();

    wxListBox* list = nullptr;
    int result = 0;

    wxDECLARE_EVENT_TABLE();
};
