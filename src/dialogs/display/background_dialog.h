// "Background Color": the one background colour of the drawing, a single colour group whose
// picker opens over the graphics window.
#pragma once

#include "colour_group.h"
#include "validialog.h"

class Cbckgrnd : public Validialog {
public:
    Cbckgrnd();
    // Run the dialog; after OK the "Replot" check (the colour is then stored), else false.
    bool dodialog(wxWindow* parent);

private:
    bool replot = true;
    bool ready = false;
    ColourGroup colour;
};
