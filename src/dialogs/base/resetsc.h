// "Reset Scaling and Centering": shows the current, the previous and the default scaling and
// centring, and keeps the current as the previous, restores the previous, or sets the defaults.
#pragma once

#include "validialog.h"

// Text of a scaling mode with the rescale factor and the printer, pen-plotter and screen factors
// (fixed mode; shown multiplied by unit_factor in unit_name); empty for an unknown mode.
wxString scaling_text(int mode, double rescale, double print, double pen, double screen,
                      double unit_factor, const wxString& unit_name);
// Text of a centring mode with the horizontal and vertical displacements; empty for an unknown
// mode.
wxString centering_text(int mode, double h, double v);

// The four texts the dialog shows, from wxgen.
struct ResetscValues {
    wxString current_scaling;
    wxString current_centering;
    wxString last_scaling;
    wxString last_centering;
};
ResetscValues resetsc_load();

// The Default button's values: universal maximum, rescale 1, automatic centring, no
// displacement; they become the previous record too.
void resetsc_defaults();

class Cresetsc : public Validialog {
public:
    // True when the dialog ended through Last or Default (scaling or centring changed).
    bool dodialog(wxWindow* parent);

    void OnCurrent(wxCommandEvent& event);
    void OnLast(wxCommandEvent& event);
    void OnDefault(wxCommandEvent& event);

private:
    void wxDesignerfunc();

    ResetscValues texts;

    wxDECLARE_EVENT_TABLE();
};
