// "Perspective": perspective viewing on or off and the eye's distance from the drawing (cdu).
#pragma once

#include "validialog.h"

struct PerspectiveValues {
    double distance = 40.0;  // central-distance units, 0..1000
    bool replot = true;
    bool on = false;
};

PerspectiveValues perspective_load();
void perspective_store(const PerspectiveValues& values);

class Cperspec : public Validialog {
public:
    // Run the dialog; after OK the "Replot" check (the values are then stored), else false.
    bool dodialog(wxWindow* parent);

private:
    PerspectiveValues values;
};
