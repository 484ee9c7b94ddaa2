// "Rotate on Cartesian Axes": each Rotate composes one turn about a viewer or clinographic axis
// into the pending rotation; Done turns every crystal by the whole of it, Cancel turns nothing.
#pragma once

#include <wx/string.h>

#include "validialog.h"

struct CartrotValues {
    bool replot = true;
    double angle = 10;  // degrees
    int axis = 0;       // 0 x, 1 y, 2 z
    int system = 0;     // 0 clinographic axes, 1 viewer axes
    int count = 0;      // rotations composed in this opening
};

// Values of a fresh opening; the pending rotation starts as the identity.
CartrotValues cartrot_load();
// Compose one step of the values' angle about their axis into the pending rotation.
void cartrot_step(CartrotValues& values);
// Status line: "No rotations done", or the count of steps made.
wxString cartrot_status(int count);
// Done: turn every crystal by the pending rotation; returns the Replot flag.
bool cartrot_store(const CartrotValues& values);

class Ccartrot : public Validialog {
public:
    // True when Done ended the dialog with "Replot" ticked.
    bool dodialog(wxWindow* parent);
    void OnClickedButrot(wxCommandEvent& event);

private:
    void wxDesignerfunc();

    CartrotValues values;

    wxDECLARE_EVENT_TABLE();
};
