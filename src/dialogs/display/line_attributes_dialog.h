// "Line Attributes": how back edges are drawn (none, dashed, solid), the dash length and ratio,
// and the edge widths on screen and for output, lengths in the unit of the preferences.
#pragma once

#include "validialog.h"

struct LineAttributesValues {
    bool replot = true;
    double dash_length = 0.2;  // shown unit
    double dash_ratio = 0.5;   // 0..1
    double screen_width = 0.0; // shown unit
    int back_edges = 0;        // 0 none, 1 dashed, 2 solid
    double output_width = 0.0; // shown unit
};

LineAttributesValues line_attributes_load();
void line_attributes_store(const LineAttributesValues& values);
// A dash length the dialog accepts: above 0 (a dashed line advances one period per dash), or
// the one stored.
bool dash_length_accepted(double length);

class Ccrysedges : public Validialog {
public:
    // Run the dialog; after OK the "Replot" check (the values are then stored), else false.
    bool dodialog(wxWindow* parent);
    void OnOk(wxCommandEvent& event);

private:
    LineAttributesValues values;
    wxDECLARE_EVENT_TABLE();
};
