// "Symmetry - Cartesian Matrices": in Cartesian mode the current crystal's symmetry is a list of
// Cartesian 3 x 3 matrices read from a symmetry file (.sym).
//
// .sym layout: line 1 the symbol, the sign mode (0 centric, 1 acentric) and the matrix count;
// per matrix a caption line and three lines with one row each; then, read for the main crystal,
// lines "SYMOP x y z kind" giving the directions of the symmetry elements.
#pragma once

#include <wx/string.h>

#include "dialogs/base/validialog.h"

// Read a .sym file into the current crystal; 1 on success (the name "None" reads nothing), 0 on
// failure after "File open failed" or "File read failed" with the file and where it failed (the
// header and the whole matrices read so far stay). A row without a number among the matrices, or
// with a number that bytes that are no text cut, fails the read as a file cut short does, as the rows
// after it would be read shifted. A header without its matrix count or with such bytes, and a file
// whose counts, symbol or directions do not fit the model are refused whole with a message; a SYMOP
// line with such bytes is passed over and told.
// A crystal whose axes are not unit Cartesian is offered the unit Cartesian cell.
int readcart(const char* path);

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
