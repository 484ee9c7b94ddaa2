// The section picture as a sequence of zones: the model side computes each zone's section (the
// whole crystal shrunk, or recalculated at the zone's time) and hands the model to the drawing,
// which only draws it.
#pragma once

#include "ct_bc.h"

// What draws the section picture; the sequence calls begin, zone per drawn section, then end.
class SectionPicture {
public:
    virtual ~SectionPicture() = default;
    // Before the first section; false when nothing is to be drawn (end is not called then).
    virtual bool begin(const crystal_model& m) = 0;
    // One section with corners, its parts inside other individuals flagged. The section becomes
    // the previous one afterwards unless the drawing was aborted.
    virtual void zone(const crystal_model& m) = 0;
    virtual void end() = 0;
};

// Drop a section appended to the crystal, then draw the section picture that section_type,
// zone_type and the epitaxy ask for: one section, linear zones or zones by the growth laws.
void draw_section_picture(SectionPicture& picture);
