// "Growth Zone Settings": the growth-function type (linear zones, exponential rate laws,
// discontinuous growth intervals), the number of zones, the total time and time interval, marker
// zones, sector boundaries and the colouring of one-face edges; buttons to the forms' growth-rate
// parameters and to the times of epitaxial crystals.
#pragma once

#include "dialogs/base/validialog.h"

struct ZoneValues {
    bool sector_boundaries = false;
    bool markers = false;
    int marker_interval = 10;
    double interval = 0.1;
    double total_time = 1.0;
    int nzones = 10;
    int type = 0;             // 0 linear, 1 exponential, 2 discontinuous
    int one_face_colors = 0;  // 0 default, 1 form
};

ZoneValues zone_load();
// Store on OK, with the corrections: a total time of 0 or less becomes 1.0, a time interval of
// 0 or less 0.1 (single precision), an interval beyond the total time raises the total to the
// interval + 0.001 (single precision), fewer than one zone becomes 10.
void zone_store(const ZoneValues& values);

// The rate buttons store the selected type at once and, when it changed since the type
// remembered and is 1 or 2, offer to reset every form's growth parameters to the defaults of
// that type.
void apply_growth_type(int selected, int& remembered);

class Czone : public Validialog {
public:
    bool dodialog(wxWindow* parent);

    void Onradiobuttons(wxCommandEvent& event);
    void OnClickedButrate(wxCommandEvent& event);
    void OnClickedButinterval(wxCommandEvent& event);
    void OnClickedButtimes(wxCommandEvent& event);

private:
    void wxDesignerfunc();
    void open_rate_list();

    ZoneValues values;
    int remembered_type = 0;

    wxDECLARE_EVENT_TABLE();
};
