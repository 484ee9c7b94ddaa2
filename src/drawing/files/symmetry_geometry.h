// The symmetry elements of crystal 1 as 3D geometry, walked once for every back-end (OpenGL,
// VRML): rotation and rotoinversion axes with their symbols at both ends, the centre of symmetry
// and the mirror planes as discs or square slabs. Points are model axes (x, y, z) unless a
// function says GL axes (y, z, x).
#pragma once

#include <vector>

struct crystal_model;
struct drawing_state;

using SymbolPolygon = std::vector<std::vector<double>>;

// Corners of the symbol of an axis of the given order around the point e (model axes), with the
// element's perpendicular unit vectors a and b and the symbol size s; empty for order 0.
SymbolPolygon axis_symbol(int order, const double e[3], const double a[3], const double b[3], double s);

// Crystal scale factor used by the scene: a value of 0 or less counts as the start value 0.6.
double sym3d_crystal_scale_used(const drawing_state& ds);

// The radius the VRML and POV-Ray scenes are framed by: the farthest corner from the origin,
// widened as the crystal shrinks when the symmetry elements of a single crystal are shown.
double scene_radius(const crystal_model& m, const drawing_state& ds);

// One face of a slab (GL axes): its corners in drawing order and its normal.
struct SlabFace {
    std::vector<std::vector<double>> corners;
    double normal[3];
};

// The polygon of n corners (GL axes) extruded to half thickness h: top, bottom and one side per
// edge, each wound counter-clockwise seen from outside. Empty for fewer than 3 corners or a
// polygon without area.
std::vector<SlabFace> slab_faces(const double (*corners)[3], int n, double h);

// A back-end of the symmetry traversal.
class SymmetryPainter {
public:
    virtual ~SymmetryPainter() = default;
    // The axis from ep to em: a cylinder of radius r in the edges material, or a line.
    virtual void axis(const double ep[3], const double em[3], double r, bool cylinder, unsigned colour) = 0;
    // The faces material in the colour, opaque: symbols after their axis and spokes.
    virtual void symbol_material(unsigned colour) = 0;
    // A polygon (GL axes) extruded to a slab of half thickness h.
    virtual void slab(const double (*corners)[3], int n, double h) = 0;
    // Black lines from centre to every corner (model axes).
    virtual void spokes(const double centre[3], const SymbolPolygon& corners) = 0;
    // The centre of symmetry, a ball of radius r at the origin.
    virtual void centre(double r) = 0;
    // Before and after the mirror planes; transparent when their opacity is below 0.9999.
    virtual void planes_begin(bool transparent, double opacity) {}
    virtual void planes_end(bool transparent) {}
    virtual void plane_material(unsigned colour, bool transparent, double opacity) = 0;
    // A closed disc: a capped cylinder from p1 to p2 of the radius.
    virtual void disc(const double p1[3], const double p2[3], double radius) = 0;
};

// Axes, their symbols and the centre of symmetry of crystal 1. A symbol size below 0.001 is set
// to the start value 0.02 first.
void trace_symmetry_axes(const crystal_model& m, drawing_state& ds, SymmetryPainter& painter);

// Mirror planes of crystal 1.
void trace_mirror_planes(const crystal_model& m, const drawing_state& ds, SymmetryPainter& painter);

// What the last traversal drew, for checking the elements.
struct SymmetryDrawn {
    int symbols = 0;         // symbol slabs
    int spokes = 0;          // black rotoinversion spokes
    bool centre = false;     // centre ball
    int planes = 0;          // mirror planes
    bool planes_blended = false;
};
const SymmetryDrawn& last_symmetry_drawn();
