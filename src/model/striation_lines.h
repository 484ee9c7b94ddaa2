// Striation geometry: the lines of every striation on every symmetry-equivalent face of the
// striated crystals, parallel to the edge with the direction face at the striation's spacing,
// solid or as random dashes; each segment goes to the drawing that asks for them.
#pragma once

#include <functional>

#include "ct_bc.h"

// Draw one segment between two model points; false when striation drawing must stop.
using StriationSegment = std::function<bool(double x1, double y1, double z1, double x2, double y2, double z2)>;

// Hand every striation line of the model to draw; the model is left as it is.
void striation_lines(const crystal_model& m, const drawing_state& ds, const StriationSegment& draw);

// The segment from (x1, y1, z1) to (x2, y2, z2) as random dashes through draw; consecutive
// segments start alternately with a dash and with a gap. A segment longer than a thousand of the
// longest dash and gap is drawn whole. False when drawing must stop.
bool random_dashes(const drawing_state& ds, double x1, double y1, double z1, double x2, double y2, double z2,
                   const StriationSegment& draw);
