// Symmetry elements of crystal 1 in the 3D picture: rotation and rotoinversion axes with their
// symbols at both ends, the centre of symmetry as a ball, and mirror planes as discs or slabs.
#pragma once

#include <vector>

// Axes, their symbols and the centre of symmetry.
void plotsymax(int type);

// Mirror planes (drawn last, so transparent planes blend over the crystal).
void plotsympl(int type);

// Extrude the polygon of n corners (GL axes, three doubles each) into a slab of half thickness h.
void drawplane3d(const double (*corners)[3], int n, double h, int type);

// Corners of the symbol of an axis of the given order around the point e (model axes), with the
// element's perpendicular unit vectors a and b and the symbol size s; empty for order 0.
std::vector<std::vector<double>> axis_symbol(int order, const double e[3], const double a[3], const double b[3],
                                             double s);

// What the last plotsymax / plotsympl drew, for checking the elements.
struct SymmetryDrawn {
    int symbols = 0;         // symbol slabs
    int spokes = 0;          // black rotoinversion spokes
    bool centre = false;     // centre ball
    int planes = 0;          // mirror planes
    bool planes_blended = false;
};
const SymmetryDrawn& last_symmetry_drawn();

// Crystal scale factor used by the scene: a value of 0 or less counts as the start value 0.6.
double sym3d_crystal_scale_used();
