// "Forms List": the input forms of the current crystal with Add, Revise and Delete (the record
// list of the forms), and the multiplication of the central distances by a factor.
#pragma once

#include "dialogs/base/validialog.h"
#include "form_records.h"

class wxListBox;

// Multiply the central distance of every form of every crystal by factor; with all_parameters
// also the lengths that scale with the crystal (striation lengths, epitaxial distances and
// shifts, section height, perspective distance, displacements, label offsets, 3D sizes, growth
// data and times), the fixed scales divided by it. A factor of 0 or less is refused with a
// message; false then.
bool multiply_forms(double factor, bool all_parameters);

class Cformlist : public Validialog {
public:
    Cformlist();

    // True when it was closed with OK; what Add, Revise, Delete and Multiply did stays anyway.
    bool dodialog(wxWindow* parent);

    // Refill the list and restore its selection.
    void setup();
    void OnClickedButadd(wxCommandEvent& event);
    void OnClickedButmod(wxCommandEvent& event);
    void OnDblclkList1(wxCommandEvent& event);
    void OnClickedButdel(wxCommandEvent& event);
    void OnButmult(wxCommandEvent& event);

private:
    void wxDesignerfunc();
    // Run the form editor of the mode on form n, then refresh the list.
    void edit(int n, int isnew);
    void refresh();

    FormRecords forms;
    double factor = 1.0;
    bool all_parameters = false;
    wxListBox* list = nullptr;

    wxDECLARE_EVENT_TABLE();
};
