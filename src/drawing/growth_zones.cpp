#include "drawing/growth_zones.h"

#include "blocks.h"
#include "drawing/output_hooks.h"
#include "drawing/section_drawing.h"
#include "model/growth.h"
#include "model/section.h"
#include "model/user_seam.h"

namespace {

bool on_plotter() { return wxgen.output_device == output_device_plotter; }

// The opening of both sequences: the pause notice on the screen and the pen sorting of the
// plotter. False when nothing is to be drawn.
bool begin_zones() {
    if (bc.zone_epitaxy_times != 0 && wxgen.output_device == output_device_screen &&
        kaldex::ask("KALDEX will pause between zones and wait for you to press any key", "", wxOK | wxCANCEL) !=
            wxOK)
        return false;
    if (on_plotter()) srtpen();
    return wxgen.calc_abort == 0;
}

void end_zones() {
    if (on_plotter()) recpen();
}

// The section of the zone just computed; false when the sequence must stop.
bool draw_zone() {
    clcsec();
    if (wxgen.calc_abort) return false;
    if (bc.nsection_corners > 0) {
        plotsc();
        ++bc.zone_current;
    }
    return wxgen.calc_abort == 0;
}

}  // namespace

void mullin() {
    bc.zone_current = 1;
    if (!begin_zones()) return;
    const int zones = zone_count();
    const FullSizeCorners full;
    for (int i = 1; i <= zones; ++i) {
        full.scale(static_cast<double>(i) / zones);
        if (!draw_zone()) break;
    }
    full.restore();
    end_zones();
}

void mulsec() {
    bc.zone_current = 1;
    if (!begin_zones()) return;
    const ZoneTimes times = begin_zone_sequence();
    const double tol = wxgen.eq_tolerance;
    for (int i = 1;; ++i) {
        const double t = times.t0 + i * times.step;
        if (t > times.end + tol) break;
        if (!compute_zone(times, t, i == 1) || !draw_zone()) break;
    }
    end_zone_sequence(times);
    end_zones();
}
