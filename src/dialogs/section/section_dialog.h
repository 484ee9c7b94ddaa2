// "Sections and Growth Zones": the section height, single outline or growth zones, scaling to
// the section or to all corners; the zone settings, line colours and patterns sub-dialogs; and
// adding the last section's edges to the crystal drawing.
#pragma once

#include "dialogs/base/validialog.h"

struct SectionValues {
    double height = 0.0;
    int type = 0;     // 0 single section outline, 1 growth zones
    int scaling = 0;  // 0 section only, 1 all corners
};

SectionValues section_load();
void section_store(const SectionValues& values);

// End code of the dialog after the Add action.
constexpr int section_added_code = 99;

class Csection : public Validialog {
public:
    // Run the dialog; true on OK (the three settings are then stored).
    bool dodialog(wxWindow* parent);

    void OnClickedButadd(wxCommandEvent& event);
    void OnClickedButcolors(wxCommandEvent& event);
    void OnClickedButzset(wxCommandEvent& event);
    void OnClickedButpat(wxCommandEvent& event);

private:
    void wxDesignerfunc();

    SectionValues values;

    wxDECLARE_EVENT_TABLE();
};
