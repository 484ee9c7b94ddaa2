// The largest ball inside a solid bounded by planes n·x <= d: how thick the solid is, whatever
// point its distances are measured from and whichever planes lie far outside it.
#pragma once

#include <vector>

struct BoundingPlane {
    double n[3];  // unit normal
    double d;
};

// The radius of the largest ball inside every plane (a small linear programme over the centre and
// the radius). Infinite when balls of any size fit (an open solid), 0 or less when the planes
// enclose no solid, NaN when a value is not finite or the programme does not settle.
double inscribed_radius(const std::vector<BoundingPlane>& planes);

// The same, and the centre of that ball where the radius is finite and positive.
double inscribed_ball(const std::vector<BoundingPlane>& planes, double centre[3]);
