// "Initial Orientation": the initial rotations about the observer's x, y and z axes and whether
// the clinographic rotation follows them. A change becomes the new initial orientation while the
// crystals keep their present orientation.
#pragma once

#include "validialog.h"

struct InitorValues {
    double rot[3] = {0, 0, 0};  // degrees about x, y, z
    bool clino = false;
};

InitorValues initor_load();
// Store the values; false, changing nothing, when they equal the stored ones within eq_tolerance.
bool initor_store(const InitorValues& values);

class Cinitor : public Validialog {
public:
    // True when OK changed a value.
    bool dodialog(wxWindow* parent);

private:
    void wxDesignerfunc();

    InitorValues values;
};
