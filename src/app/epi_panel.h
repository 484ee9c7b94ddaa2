// The epitaxial side panel of the graphics window: for one guest crystal the host plane and
// vector of its relation, and its distance and two translations, stored by "Calculate".
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

class wxChoice;
class wxStaticText;
class wxTextCtrl;

// The crystal the bar shows (epi_bar_option + 1), after bringing epi_bar_option back to 1 when
// it names no guest crystal.
int epi_bar_crystal();
// "(%3d %3d %3d)" of crystal c's host face and "[%3d %3d %3d]" of its host vector.
wxString epi_host_plane_text(int c);
wxString epi_host_vector_text(int c);
// Store the three typed numbers into crystal c and set its translation flag. A field without a
// leading number is refused with a message naming it, and nothing is stored: false.
bool epi_bar_store(int c, const wxString& dist, const wxString& par, const wxString& perp);

class DBMPanel : public wxPanel {
public:
    DBMPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
             const wxString& name);

    // Show the chosen crystal's relation and numbers.
    void setvals();
    // Store the three fields into the chosen crystal; false when a field was refused.
    bool getvals();
    // Trace where the controls stand on screen, once the bar is shown.
    void trace_controls();
    void OnChoicecrys(wxCommandEvent& event);
    void OnButtoncalc(wxCommandEvent& event);
    void OnButtonhelp(wxCommandEvent& event);

    wxChoice* crystchoice = nullptr;
    wxStaticText* hostplane = nullptr;
    wxStaticText* hostvector = nullptr;
    wxTextCtrl* disttext = nullptr;
    wxTextCtrl* partext = nullptr;
    wxTextCtrl* perptext = nullptr;

private:
    void wxDesignerfunc();
    wxDECLARE_EVENT_TABLE();
};
