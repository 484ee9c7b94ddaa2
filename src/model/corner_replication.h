// Corner replication from the symmetry wedge: the corners found inside one wedge bounded by
// sector planes are cleaned of the sector planes and copied by the point group's operations
// into the corners of the whole crystal.
#pragma once

#include "corners.h"

// Turn the wedge corners of the current crystal into the corners of the whole crystal; scale is
// the crystal's (what seg4 gave).
void sseg(const LengthScale& scale);

// Apply the copying operations of one wedge-copying code (1..13).
void prsb3(int code);

// Copy every corner of the current crystal by one operation: b, c, d give the face indices of
// the copy, e, f, g its coordinates (codes as in symmetry_tables.h).
void repsec(int b, int c, int d, int e, int f, int g);
