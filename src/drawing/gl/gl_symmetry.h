// Symmetry elements of crystal 1 in the 3D picture: rotation and rotoinversion axes with their
// symbols at both ends, the centre of symmetry as a ball, and mirror planes as discs or slabs.
// The elements' geometry is walked by symmetry_geometry; type 0 draws it with OpenGL.
#pragma once

#include "gl_units.h"
#include "symmetry_geometry.h"

// Axes, their symbols and the centre of symmetry.
void plotsymax(const crystal_model& m, drawing_state& ds, int type, const GlUnits& u);

// Mirror planes (drawn last, so transparent planes blend over the crystal).
void plotsympl(const crystal_model& m, const drawing_state& ds, int type, const GlUnits& u);

// Extrude the polygon of n corners (GL axes, three doubles each) into a slab of half thickness h.
void drawplane3d(const double (*corners)[3], int n, double h, int type, const GlUnits& u);
