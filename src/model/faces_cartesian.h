// Faces of the forms in the Cartesian mode: real form vectors expanded by the crystal's
// Cartesian symmetry matrices, unit Cartesian axes and the intersection list.
#pragma once

// Expand the forms of the current crystal by its Cartesian symmetry matrices.
void seg2q();

// Unit cell, identity axes and the intersection list (every face) of the current crystal.
void seg3q();

// Number of Cartesian symmetry matrices of crystal j that may be used (0 for crystals
// without a matrix slot; never more than the table holds).
int usable_symmetry_matrices(int j);

// q' = S·q for symmetry matrix i of crystal j.
void apply_symmetry_matrix(int j, int i, const double q[3], double out[3]);
