// Face and form fills and shading of the 2D drawing: which faces are painted and in what
// colour, their outline polygons, and the shade of a lit face.
#pragma once

#include "ct_bc.h"

// Paint the filled or shaded faces of all crystals on the current device.
void fillsub(const crystal_model& m, drawing_state& ds);

// Order the n collected edges of one face into a closed outline in the polygon buffer;
// false when the outline does not close.
bool sortcor(int n);

// shade := darkest + lightness (top - darkest), held to 0..1 (left unclamped at darkest when top
// is below darkest); with want_pattern, pattern := int((1 - shade) x 31.9999).
void colfac(const drawing_state& ds, int want_pattern, double lightness, double darkest, double top, int& pattern,
            double& shade);
