// "Epitaxial Crystals": the main crystal and its guests with Add, Duplicate, Revise, Read from
// File and Delete, and the intercrystal-edges switch.
#pragma once

#include "dialogs/base/validialog.h"

class wxListBox;

class Cepilist : public Validialog {
public:
    // True when closed with OK (the switch stored); Cancel puts the records back as they were. With
    // twins present and the question answered No it does not open.
    bool dodialog(wxWindow* parent);

    void setup();
    void OnClickedButadd(wxCommandEvent& event);
    void OnClickedButdup(wxCommandEvent& event);
    void OnClickedButrevise(wxCommandEvent& event);
    void OnDblclkList(wxCommandEvent& event);
    void OnClickedButread(wxCommandEvent& event);
    void OnClickedButdel(wxCommandEvent& event);

private:
    void wxDesignerfunc();
    // The relation editor of the mode for cur_crystal.
    bool edit();
    void refresh();

    bool intercrystal_edges = false;
    wxListBox* list = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Choose a data file and read its crystal as one more guest (mode 1); 2 when read, 0 when no
// file was chosen or it could not be read. The current data file's name and path stay.
int openafile(int mode);

// The Input1 menu's Epitaxy command.
bool run_epitaxy_dialog(wxWindow* parent);
