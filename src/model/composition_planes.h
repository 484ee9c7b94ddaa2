// Composition planes: the current crystal cut by planes through (or, for an epitaxial contact,
// near) its centre; the part on the inner side of every plane is kept and the planes become
// faces of the crystal.
#pragma once

#include "corners.h"

// Cut the current crystal (the last one of the model) by the composition planes. Adds one face
// per plane, removes the corners beyond the planes (farther than scale.inside()), adds the corners
// where the planes meet the crystal's edges, where two planes meet on a face and where three
// planes meet, and discards the crystal's edges for the caller to rebuild: the corners are those of
// the intersection of the crystal with the planes' half-spaces. A plane in the plane of an earlier
// face is listed on no corner. A guest's contact plane that passes near one of its corners, closer
// than the corner rule tells apart, cuts it as its half-space does (halfspace_clip.h), also where
// that leaves a plate thinner than the rule's tolerances. scale: the crystal's (crystal_scale in
// corners.h).
void cplane(const LengthScale& scale);

// A guest's contact plane (one composition plane) as cplane takes it when it passes near one of the
// guest's corners: the guest cut by the plane's half-space. True when done so; else (the plane
// passes near no corner, or the half-space leaves no solid) false with the face lists as before.
bool cplane_by_clip(const LengthScale& scale);

// The normal of the plane of indices p (Miller indices, or Cartesian ones in the Cartesian mode) on
// the reciprocal axes of crystal j, not made unit, and reach: the length it would have if its parts
// did not cancel.
void indices_direction(const double p[3], int j, double n[3], double& reach);

// n made unit; false, n unchanged, when it is no direction: not finite, or no longer than
// eq_tolerance times reach (whether it is one is an angle, whatever the units of the cell).
bool unit_direction(double n[3], double reach);

struct crystal_model;

// Face f of model m is one of its composition planes.
bool is_composition_face(const crystal_model& m, int f);
