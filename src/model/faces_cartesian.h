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

// Append sign·S·q/|S·q| as a face of crystal j (with the given distance and form) for every
// usable symmetry matrix S whose image repeats no face from `first` on within `tolerance`;
// false when the face table is full (the calculation is then aborted).
bool append_unit_images(int j, const double q[3], double sign, int first, double tolerance, double distance,
                        int form);
