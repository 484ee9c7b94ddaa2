// Epitaxial crystals: guest crystals grown on a face of the host (crystal 1) in a fixed
// crystallographic relation (a guest face on or parallel to a host face, a guest direction
// parallel to a host direction), and the rotation that brings a face normal and a direction of a
// crystal into fixed directions.
#pragma once

#include "length_unit.h"

// Compute every guest crystal (2..ncrystal): faces, corners and edges from its own forms, the
// contact cut, the turn into the relation, the placement on the host face and, when asked, the
// intercrystal corners and edges of the aggregate. Lengths in the unit `calculation` (the
// calculation's units, CalculationUnits::unit; as typed outside a calculation).
void genep(LengthUnit calculation);

// view_matrix := the rotation that takes the face entry's direction to +y and the vector entry's
// direction to +z, from the relation stored for the current crystal. which 1: host entries on
// crystal 1's axes; 2: guest entries on the current crystal's axes. swap 0: face entry a plane
// (reciprocal axes) and vector entry a direction (direct axes); not 0: the other way round.
// False, with view_matrix the identity, when an entry gives no direction or the two directions
// are parallel; no crystal is moved.
bool orex(int which, int swap);

// One elementary turn of orex for the stored unit directions of (crystal, which): part 1 the face
// entry, 2 the vector entry; about coordinate axis 1 x, 2 y, 3 z by acos(cosine), negated when
// component (1 x, 2 y, 3 z) of the named entry is not negative. The turn is composed into
// view_matrix and applied to both stored directions; the signed angle in degrees is written back
// into cosine and returned.
double rotcry(int crystal, int which, int part, int axis, int component, double& cosine);
