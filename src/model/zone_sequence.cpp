#include "zone_sequence.h"

#include "blocks.h"
#include "growth.h"
#include "section.h"

namespace {

// Compute the section of the model as it is now and hand it to the drawing; false when the
// sequence must stop.
bool section_step(SectionPicture& picture) {
    clcsec();
    if (wxgen.calc_abort) return false;
    if (bc.nsection_corners > 0) {
        hide_section_parts();
        picture.zone(bc);
        if (wxgen.calc_abort == 0) keep_section_as_previous();
    }
    return wxgen.calc_abort == 0;
}

// Zone i is the crystal at i/nzones of its size.
void linear_zones(SectionPicture& picture) {
    const int zones = zone_count();
    const FullSizeCorners full;
    for (int i = 1; i <= zones; ++i) {
        full.scale(static_cast<double>(i) / zones);
        if (!section_step(picture)) break;
    }
    full.restore();
}

// Zones by the growth laws (or linear zones with epitaxial crystals).
void growth_law_zones(SectionPicture& picture) {
    const ZoneTimes times = begin_zone_sequence();
    const double tol = wxgen.eq_tolerance;
    for (int i = 1;; ++i) {
        const double t = times.t0 + i * times.step;
        if (t > times.end + tol) break;
        if (!compute_zone(times, t, i == 1) || !section_step(picture)) break;
    }
    end_zone_sequence(times);
}

}  // namespace

void draw_section_picture(SectionPicture& picture) {
    bc.section_added_corners = 0;
    bc.section_added_edges = 0;
    if (!picture.begin(bc)) return;
    if (bc.section_type != section_type_zones)
        section_step(picture);
    else if (bc.epitaxy_state != step_off || bc.zone_type != zone_type_linear)
        growth_law_zones(picture);
    else
        linear_zones(picture);
    picture.end();
}
