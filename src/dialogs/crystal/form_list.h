// "Forms List": the input forms of the current crystal with Add, Revise and Delete (the record
// list of the forms), and the multiplication of the central distances by a factor.
#pragma once

#include "form_records.h"
#include "record_list_window.h"

// Multiply the central distance of every form of every crystal by factor; with all_parameters
// also the lengths that scale with the crystal (striation lengths, epitaxial distances and
// shifts, section height, perspective distance, displacements, label offsets, 3D sizes, growth
// data and times), the fixed scales divided by it. The symmetry display's crystal scale is a ratio
// (0 to 1) of the picture, not a length: it stays, so the 3D view stays fitted. A factor of 0 or less, or one that
// ScaleChange refuses for any of these values, is refused with a message and changes nothing;
// false then.
bool multiply_forms(double factor, bool all_parameters);

class Cformlist : public RecordListWindow {
public:
    Cformlist();

    // True when it was closed with OK; Cancel puts the forms (and what Multiply scaled) back as they were.
    bool dodialog(wxWindow* parent);

    // Refill the list and restore its selection.
    void setup();
    void OnButmult(wxCommandEvent& event);

private:
    void wxDesignerfunc();
    // Run the form editor of the mode on form n.
    void edit(int n, int isnew) override;

    FormRecords forms;
    double factor = 1.0;
    bool all_parameters = false;

    wxDECLARE_EVENT_TABLE();
};
