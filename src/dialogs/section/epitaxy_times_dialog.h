// "Start and End Times for Epitaxial Crystals": when each guest crystal starts and stops growing
// in the growth-zone drawing; the host crystal keeps 0.0 to 1.0.
#pragma once

#include "validialog.h"

constexpr int epitaxy_time_rows = 15;  // guest crystals 2 .. 16

struct EpitaxyTimeValues {
    double start[epitaxy_time_rows] = {};
    double end[epitaxy_time_rows] = {};
};

EpitaxyTimeValues epitaxy_times_load();
// The times of crystals 2 .. 16, then crystal 1 at 0.0 to 1.0; crystals 17 .. 20 keep theirs.
void epitaxy_times_store(const EpitaxyTimeValues& values);

class Cepitimes : public Validialog {
public:
    // Run the dialog; true on OK (the times are then stored).
    bool dodialog(wxWindow* parent);

private:
    void wxDesignerfunc();

    EpitaxyTimeValues values;
};
