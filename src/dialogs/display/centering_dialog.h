// "Centering and Displacement": where the scaled drawing stands: not moved, centred
// automatically, or moved by constant displacements (central-distance units).
#pragma once

#include "validialog.h"

struct CenteringValues {
    bool replot = true;
    double horizontal = 0.0, vertical = 0.0;
    int mode_item = 0;  // 0 none, 1 automatic centring, 2 constant displacements
};

CenteringValues centering_load();
void centering_store(const CenteringValues& values);

class Ccentering : public Validialog {
public:
    // Run the dialog; after OK the "Replot" check (the values are then stored), else false.
    bool dodialog(wxWindow* parent);

private:
    CenteringValues values;
};
