// "Shading": shading on or off, the illumination vector, the darkest shade and the darkness
// angle, edges over shaded faces, the main crystal's colour, individual crystal colours and
// the number of colour zones; "More Colors" opens the crystal colours.
#pragma once

#include "colour_group.h"
#include "validialog.h"

struct ShadingValues {
    bool replot = true;
    double darkness_angle = 60.0;  // degrees
    double darkest = 0.2;          // 0..1
    double illumination[3] = {1.0, 0.0, 0.0};
    bool show_edges = true;
    bool shading_on = false;
    int zones = 0;  // 0: 16 colour zones, 1: 32
    bool individual = false;
};

// The smallest darkness angle accepted: below it the shading term 1 - cos A is too near 0.
constexpr double min_darkness_angle = 0.01;

ShadingValues shading_load();
// Stores everything but the main crystal's colour: the angle held below 180, the illumination
// made a unit vector (a vector shorter than sqrt(0.1) gets x = 1 first).
void shading_store(const ShadingValues& values);

class Cshading : public Validialog {
public:
    Cshading();
    // Run the dialog; after OK the "Replot" check (the values are then stored), else false.
    bool dodialog(wxWindow* parent);

    void OnButxcols(wxCommandEvent& event);

private:
    ShadingValues values;
    bool ready = false;
    ColourGroup colour;

    wxDECLARE_EVENT_TABLE();
};
