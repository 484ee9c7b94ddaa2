// "Clinographic Viewing": switch the clinographic tilt of every crystal on or off.
#pragma once

#include "validialog.h"

struct ClinoValues {
    bool replot = true;
    int choice = 1;  // 0 on, 1 off
};

ClinoValues clino_load();
// Switch to the chosen state; false, turning nothing, when it is already in force.
bool clino_switch(int choice);

class Cclino : public Validialog {
public:
    // True when OK switched the view with "Replot" ticked.
    bool dodialog(wxWindow* parent);

private:
    void wxDesignerfunc();

    ClinoValues values;
};
