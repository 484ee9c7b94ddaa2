// The solid a crystal's typed forms bound, before the calculation: the planes of their faces and
// how thick the solid is, which decide the lengths the calculation has to resolve.
#pragma once

#include "inscribed_ball.h"

#include <functional>
#include <vector>

// The face planes of crystal k's forms that keep takes (all with none), at their central distances
// as typed: the forms expanded by the crystal's point group on its cell, or in the Cartesian mode by
// its symmetry matrices. Empty when the cell has no volume or a form gives no face.
std::vector<BoundingPlane> form_planes(int k, const std::function<bool(int form)>& keep = {});

// The radius of the largest ball inside those planes: infinite when balls of any size fit, NaN when
// that is not known (no planes, no solid, or the programme does not settle).
double form_solid_radius(int k, const std::function<bool(int form)>& keep = {});

// Whether the planes bound a solid in every direction (their normals leave no direction that
// leads away from all of them): a prism or a pyramid without its ends does not.
bool planes_bound_every_direction(const std::vector<BoundingPlane>& planes);
