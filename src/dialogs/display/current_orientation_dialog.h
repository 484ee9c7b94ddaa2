// "Current Orientation": how crystal 1 is turned toward the observer, as the direction and the
// face along the observer's x axis (the view direction) and z axis (the vertical), each a unit
// triple in the crystal's axes.
#pragma once

#include <wx/string.h>

#include "validialog.h"

// One value line: the triple of entries component, component + 3, component + 6 of crystal 1's
// reciprocal axes (reciprocal true: the "Vector" line) or axes (the "Face" line), scaled to unit
// length, "%6.3f   %6.3f   %6.3f". Component 0 is the observer's x axis, 2 its z axis.
wxString orientation_line(bool reciprocal, int component);

class Ccurorient : public Validialog {
public:
    // True when OK closed the dialog.
    bool dodialog(wxWindow* parent);

private:
    void wxDesignerfunc();
};
