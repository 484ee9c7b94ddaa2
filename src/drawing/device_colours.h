// Colours, fills and fonts of the 2D drawing on the current device: the line colour, flat and
// shaded polygon fills (grey levels or 8x8 stipples in black-and-white output), the polygon
// buffer and the two label fonts.
#pragma once

#include "ct_bc.h"

// Make colour (packed) and pattern (0 white .. 15 black) the current line colour.
void setcolin(drawing_state& ds, unsigned colour, int pattern);

// Fill the polygon in wxgen_gui.poly_points with the current colour at the current lightness;
// mode 1 for widened lines, 0 for face fills.
void fsubnosh(const drawing_state& ds, int mode);

// Fill the polygon in wxgen_gui.poly_points with a shaded version of the current colour.
void fsubshad(const drawing_state& ds);

// Store drawing point (y, z) as point k (1-based) of the polygon buffer, mapped for the device.
void addsfl(int k, double y, double z);

// Build the face-label and axes-label fonts for a device of the given resolution (dots per inch).
void makefonts(const drawing_state& ds, double resolution);

// Build (or rebuild) the 64 8x8 pattern bitmaps bc_gui.pattern_bitmaps[1..64] from
// wxgen.fill_patterns: a set bit paints black, the least significant bit is the leftmost pixel.
void build_pattern_bitmaps();
