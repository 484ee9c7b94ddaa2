// "Save/Recover Orientation": turn every crystal back to the standard setting or to the initial
// orientation, or make the present orientation the initial one.
#pragma once

#include "validialog.h"

struct RemrotValues {
    bool replot = true;
    int action = 0;  // 0 standard setting, 1 initial orientation, 2 save the present as initial
};

// Carry out the action; true when crystals were turned (actions 0 and 1).
bool remrot_apply(int action);

class Cremrot : public Validialog {
public:
    // True when action 0 or 1 was carried out with "Replot" ticked.
    bool dodialog(wxWindow* parent);

private:
    void wxDesignerfunc();

    RemrotValues values;
};
