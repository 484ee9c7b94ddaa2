// Growth zoning: the crystal at successive growth times. Per-form growth laws (an exponential
// rate law or piecewise-constant rates over growth intervals), start and end times of epitaxial
// crystals, and the model of one zone: form distances at the zone's time, the whole morphology
// recalculated and turned into the view of the drawing.
#pragma once

#include <vector>

#include "ct_bc.h"

constexpr int cap_form_intervals = 16;  // growth intervals per form

// The zone settings as the sequence uses them: a zone count, interval or total time of zero or
// less (read from a file) falls back on the dialog's defaults, a marker interval of zero or less
// means no marker zones.
int zone_count();
double zone_time_step();
bool marker_zone(const drawing_state& ds, int zone);

// Rate of form n at time t by its exponential law a1 + a2 t^b2 + a3 t^b3 + a4 t^b4.
double exponential_rate(int n, double t);
// Rate of form n at time t by its growth intervals: the first interval not ended by t, the last
// one past every end time, 0 without intervals.
double interval_rate(int n, double t);

// Times of the general sequence: zones at t0 + step, t0 + 2 step, ... up to end.
struct ZoneTimes {
    double step = 0.0;
    double t0 = 0.0;
    double end = 0.0;
    double view[4][4] = {};  // the view rotation before the sequence
};

// Start of the general sequence: keeps the view rotation and the form distances, and returns its
// times (forms start at distance 0 for the growth laws).
ZoneTimes begin_zone_sequence();

// The model of the zone ending at time t: form distances by the growth laws and the crystals'
// growth windows, the morphology recalculated and turned into the drawing's view. False when a
// calculation step failed (calc_abort is set).
bool compute_zone(const ZoneTimes& times, double t, bool first_zone);

// End of the general sequence: every form's distance back from form_dist_saved, the view
// rotation as it was.
void end_zone_sequence(const ZoneTimes& times);

// The crystal's corners at full size while the linear zones shrink them about the origin.
class FullSizeCorners {
public:
    FullSizeCorners();
    // Every corner at factor times its full size.
    void scale(double factor) const;
    // Every corner back at full size.
    void restore() const { scale(1.0); }

private:
    std::vector<double> x_, y_, z_;
};
