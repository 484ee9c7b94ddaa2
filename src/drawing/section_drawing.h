// The section outline on the current output device: the edges of the current section in their
// line kinds (one-face, two-face, marker zone) and the sector boundaries that join the corners of
// consecutive growth zones.
#pragma once

#include "ct_bc.h"

// Draw the current outline and, from the second zone on, the sector boundaries to the previous
// zone's corners.
void draw_section(const crystal_model& m, drawing_state& ds);
