// "Crystal Colors": the list of crystals with their colours; the selected crystal's colour is
// edited in a colour group. A colour chosen in the picker is stored at once.
#pragma once

#include "colour_group.h"
#include "validialog.h"

class wxListBox;

// A list line: " %3d  %4d %4d %4d" with the crystal number and its red, green and blue.
wxString crystal_colour_line(int crystal, int colour);

class Cxtlcols : public Validialog {
public:
    Cxtlcols();
    // Run the dialog; true after OK (the fields' colour is then stored for the selected crystal).
    bool dodialog(wxWindow* parent);
    // Refill the list from the stored colours and select list_selection (row 0 past the end).
    void setup();

    void OnSelchangeList1(wxCommandEvent& event);
    void OnDblclkList1(wxCommandEvent& event);
    void OnButcolp(wxCommandEvent& event);

private:
    wxListBox* list = nullptr;
    bool ready = true;
    ColourGroup colour;

    wxDECLARE_EVENT_TABLE();
};

// Run the crystal colours dialog over parent; its result.
bool run_crystal_colours(wxWindow* parent);
