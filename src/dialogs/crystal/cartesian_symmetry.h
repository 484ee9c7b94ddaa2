// "Symmetry - Cartesian Matrices": in Cartesian mode the current crystal's symmetry is a list of
// Cartesian 3 x 3 matrices read from a symmetry file (.sym, read by readcart).
#pragma once

#include <wx/string.h>

#include "datafiles/sym_file.h"
#include "dialogs/base/validialog.h"

// "Symbol: %s - %s  - matrices: %d" for the current crystal.
wxString cartesian_symmetry_line();

class Csymct : public Validialog {
public:
    // On OK 1 when a file was read during the dialog, else the result of reading the stored
    // name; 0 on Cancel.
    int dodialog(wxWindow* parent);

    // The crystal line and the symmetry line.
    void OnInitDialog();
    void OnClickedButbrowse(wxCommandEvent& event);
    void OnClickedButgetsym(wxCommandEvent& event);
    void OnClickedButremove(wxCommandEvent& event);
    void OnClickedButOK(wxCommandEvent& event);

private:
    void wxDesignerfunc();
    // The typed name into the current crystal's symmetry_file; false (with a message) when it
    // is too long for it.
    bool store_file_name();

    wxString file_text;
    bool file_read = false;

    wxDECLARE_EVENT_TABLE();
};
