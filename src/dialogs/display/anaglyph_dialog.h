// "Anaglyph Settings": the stereo angle, the pair of view colours (red with blue, green or cyan)
// and the black or white background of the anaglyph drawing.
#pragma once

#include "validialog.h"

struct AnaglyphValues {
    bool replot = true;
    double angle = 0.0;  // degrees
    int background = 0;  // 0 black, 1 white
    int pair = 0;        // 0 red/blue, 1 red/green, 2 red/cyan
};

AnaglyphValues anaglyph_load();
// Stores the angle and the background, and packs the two view colours: red is colour 1 on a
// black background and colour 2 on a white one, the partner of the pair the other.
void anaglyph_store(const AnaglyphValues& values);

class Canaglyph : public Validialog {
public:
    // Run the dialog; after OK the "Replot" check (the values are then stored), else false.
    bool dodialog(wxWindow* parent);

private:
    AnaglyphValues values;
};
