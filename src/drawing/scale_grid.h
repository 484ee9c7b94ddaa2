// The scale grid of the 2D drawing: lines at a fixed interval in central-distance units through
// the drawing origin, a cross at the origin and a cross with a plus at the displacement.
#pragma once

#include "ct_bc.h"

// Draw the grid on the current device (screen and hard copy; nothing on the pen plotter).
void plgrid(drawing_state& ds);
