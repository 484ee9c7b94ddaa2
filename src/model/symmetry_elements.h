// Symmetry elements of the drawing: rotation axes, rotoinversion axes and mirror planes of the
// main crystal, each as a unit direction with a frame of two further unit vectors.
#pragma once

// Standard mode: the elements of the point group of the current crystal on crystal 1's axes.
void multsym();

// Apply generator code 1..14 to the directions of the element being completed.
void prsbx(int code);

// Append the images of the directions of the element being completed under one operation;
// each argument picks a component: 1 u, 2 v, 3 w, 4 u - v, negative codes negate.
void symsubx(int a, int b, int c);

// Cartesian mode: the elements from the seed list and crystal 1's Cartesian matrices.
void qmultsym();
