// The right side panel of the graphics window: the form list of all crystals, the cursor mode,
// the symmetry and clinographic switches, centre, orientation and scale buttons, and the stereo
// angle and perspective fields. Its controls send their commands to the frame.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

class wxCheckBox;
class wxListBox;
class wxRadioBox;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

// The form list's row of form f: "%-8s %5.2f" of "h,k,l" and the central distance, or in the
// Cartesian mode "%4.1f %4.1f %4.1f %5.2f"; a distance below 0.005 or from 1e6 on "%.2e".
wxString form_row(int f);
// The rows of the form list, with "Epi xtl no. %d" before the first form of each further crystal
// while epitaxy is on.
wxArrayString form_rows();
// Selection of the cursor-mode radio box for a cursor mode.
int cursor_mode_selection(int cursor_mode);

// Row of the form list to select after a refill.
extern int jcursel;

class DBRPanel : public wxPanel {
public:
    DBRPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
             const wxString& name);

    // Refill the form list from the model (nothing before any data exist) and re-read the two
    // check boxes.
    void setlist();

    wxListBox* formlist = nullptr;
    wxRadioBox* moderadio = nullptr;
    wxCheckBox* symcheck = nullptr;
    wxCheckBox* clinocheck = nullptr;
    wxTextCtrl* scaletext = nullptr;
    wxTextCtrl* stangtext = nullptr;
    wxStaticBox* stangbox = nullptr;
    wxStaticText* stangunit = nullptr;
    wxTextCtrl* perstext = nullptr;
    wxStaticBox* persbox = nullptr;
    wxStaticText* persunit = nullptr;
};
