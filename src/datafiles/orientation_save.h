// Orientation saving: the current view of crystal 1 becomes its initial rotations.
#pragma once

// Turn two 3-vectors (the columns of vectors; row i holds component i of both) about axis
// 1 x, 2 y or 3 z. In: value is a cosine (clamped to [-1, 1]); out: the signed angle in degrees
// (negated when negate is set). The turn is composed into view_matrix by rotmat. The first
// argument is not used.
void rotor(int unused, int axis, int negate, double& value, double vectors[3][2]);

// Ask whether to keep the current orientation as the initial rotations and store it.
// Returns 2 (wxYES) when stored, 8 (wxNO) when nothing was stored, 16 (wxCANCEL) when cancelled.
int saveor();
