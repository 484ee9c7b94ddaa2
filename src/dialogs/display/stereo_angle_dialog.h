// "Stereopair Angle": the rotation in degrees that separates the two views of a stereo pair.
#pragma once

#include "validialog.h"

class Cstpairs : public Validialog {
public:
    // Run the dialog; after OK the "Replot" check (the angle is then stored), else false.
    bool dodialog(wxWindow* parent);

private:
    bool replot = true;
    double angle = 0.0;  // degrees, -90..90
};
