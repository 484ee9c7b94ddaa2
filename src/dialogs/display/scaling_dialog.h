// "Scaling": automatic scale (each view, or universal maximum) with a rescale factor, or fixed
// factors per device in the length unit of the preferences per central-distance unit.
#pragma once

#include "validialog.h"

struct ScalingValues {
    bool replot = true;
    double screen = 1.0, printer = 1.0, pen = 1.0;  // shown unit per cdu
    int mode_item = 0;  // 0 maximise each view, 1 universal maximum, 2 fixed factors
    double rescale = 1.0;
};

// Radio item of a scale_mode, and the scale_mode of an item.
int scaling_item_of_mode(int mode);
int scaling_mode_of_item(int item);

ScalingValues scaling_load();
void scaling_store(const ScalingValues& values);
// The fixed factors the dialog accepts: each above 0 or as it is stored.
bool fixed_factors_accepted(const ScalingValues& values);

class Cscaling : public Validialog {
public:
    // Run the dialog; after OK the "Replot" check (the values are then stored), else false.
    bool dodialog(wxWindow* parent);
    void OnOk(wxCommandEvent& event);

private:
    ScalingValues values;
    wxDECLARE_EVENT_TABLE();
};
