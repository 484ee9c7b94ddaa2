// Closed-form test and imaginary faces: a crystal whose edges do not span a solid is reported
// open; with the user's consent imaginary faces a little beyond it close it.
#pragma once

// Closed-form test of the current crystal: open := 1 when it is not closed (after telling the
// user), else 0; other is always 0. May set open_form when the user wants imaginary faces.
void clstst(int& open, int& other);

// Add imaginary faces to crystal 1 and recompute its corners and edges.
void imagine();

// Cartesian mode: append the images of the direction in wxgen.rot_angles under the current
// crystal's symmetry matrices as faces at the given distance.
void addxhkl(double distance);
