// Composition planes: the current crystal cut by planes through (or, for an epitaxial contact,
// near) its centre; the part on the inner side of every plane is kept and the planes become
// faces of the crystal.
#pragma once

#include "corner_step.h"
#include "corners.h"
#include "length_unit.h"

// Cut the current crystal (the last one of the model) by the composition planes. Adds one face
// per plane, removes the corners beyond the planes (farther than scale.inside()), adds the corners
// where the planes meet the crystal's edges, where two planes meet on a face and where three
// planes meet, and discards the crystal's edges for the caller to rebuild: the corners are those of
// the intersection of the crystal with the planes' half-spaces. A plane in the plane of an earlier
// face is listed on no corner. A plane that passes near one of the crystal's corners, closer than
// the corner rule tells apart, cuts it as its half-space does (halfspace_clip.h), also where that
// leaves a plate thinner than the rule's tolerances; a plate thinner than the calculation resolves
// (5e-10 of the size) is told and ends the calculation. scale: the crystal's (crystal_scale in
// corners.h).
void cplane(const LengthScale& scale, LengthUnit calculation);

// A plane that cuts a crystal: its unit outward normal, its distance from the crystal's centre, and
// the indices its face is listed with (Miller indices; Cartesian ones in the Cartesian mode).
struct CuttingPlane {
    double n[3];
    double dist;
    int hkl[3];
    double q[3];
};

enum class CutRoad { any, clip_only };

// The current crystal cut by cuts[0..planes) as cplane cuts it by the composition planes (a guest
// by its one contact plane): one face per plane, listed among the composition-plane faces. With
// CutRoad::clip_only the crystal is cut by the planes' half-spaces, as where one passes near a
// corner, or not at all: true when done so; else (no plane passes near a corner, or the half-spaces
// leave no solid) false with the face lists as before. Lengths in messages are told in the user's
// units through calculation. The road of its corners goes to taken when given: doubt_clip where a
// plane passes near a corner, solid_cut where the crystal's solid is at hand from its clip and the
// planes cut it, crowded_clip where so many faces pass through the corners that the clip costs less
// than the cut's corner rule, else finish_corners's.
bool cut_by_planes(const CuttingPlane* cuts, int planes, const LengthScale& scale, CutRoad road,
                   LengthUnit calculation, CornerRoad* taken = nullptr);

// A plane passes near a corner that stands offset off it without passing through it: farther than
// the rounding of corners (1e-11 of the size), within the reach in which the corner rule takes two
// corners for one; a crystal cut by it is then no longer a matter of that rule. within_reach: that
// band, for the corners the rule has kept. surely: the band narrowed by half at each end, for the
// vertices of the solid before any rule, so that every corner the rule would keep for them lies in
// the first band.
enum class NearBand { within_reach, surely };
bool plane_passes_near(double offset, const LengthScale& scale, NearBand band);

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
