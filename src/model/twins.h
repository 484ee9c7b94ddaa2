// Twin individuals: every twin operator turns a copy of the main crystal into one more crystal
// of the model, appended after the main crystal in the face, corner and edge lists.
#pragma once

// Build one crystal per twin operator from the complete main crystal (crystal 1). A contact
// twin whose operation keeps the composition planes' sides (a turn about the plane normal) is
// built from the inverted cut crystal when the main crystal has a centre of symmetry, so that the
// individuals meet along the planes instead of lying on one side.
void twin2();

// Cartesian axis (rotation twin) or plane normal (reflection twin) of twin operator t on the
// axes of crystal j: direct axes for a rotation, reciprocal axes for a reflection; in the
// Cartesian mode the real indices on the direct axes for both kinds. False (axis zero) when the
// indices give no direction.
bool twin_axis_vector(int t, int j, double axis[3]);
