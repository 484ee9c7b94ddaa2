// "Continuous Rotation": the axis, the angle of one step and the delay of the continuous
// rotation; OK starts the rotation.
#pragma once

#include "validialog.h"

struct ContinValues {
    double increment = 1.0;  // degrees per step
    int axis = 2;            // 0 x, 1 y, 2 z
    int delay = 0;           // seconds; kept, not used by the rotation
};

ContinValues contin_load();
void contin_store(const ContinValues& values);

class Ccontin : public Validialog {
public:
    // True after OK (the settings are then stored and the caller starts the rotation).
    bool dodialog(wxWindow* parent);
    // The controls on panel; the sizer installed when set_sizer is set, the dialog fitted to it
    // when fit is set as well.
    void wxDesignerfunc(wxWindow* panel, bool fit, bool set_sizer);

private:
    ContinValues values;
};
