// The vertices of a solid bounded by planes n·x <= d (all d > 0), from an incremental convex hull of
// the dual points n / d: every triangle of that hull is a vertex of the solid, on the triangle's three
// planes. Degenerate vertices (more than three planes) come out as several triangles.
#pragma once

#include <vector>

struct PlaneHull {
    std::vector<double> points;   // three coordinates per vertex of the solid
    std::vector<int> planes;      // three plane positions (1-based) per vertex
    std::vector<int> neighbours;  // three per vertex: the vertex across the edge opposite each plane
};

// Planes at positions 1..count of the arrays. False when a d is not positive, the planes do not
// bound a solid around the origin, or rounding leaves the hull in doubt (nearly flat triangles, a
// visible region that is no disc); the caller then takes another method.
bool build_plane_hull(int count, const double* nx, const double* ny, const double* nz, const double* d,
                      PlaneHull& out);

// The hull of the planes asked for last is kept for the next request of the same planes within one
// calculation (the corner search and the half-space solid ask in turn); a calculation starts by
// dropping it, so that none takes a hull built by an earlier one.
void forget_plane_hull();
// How many hulls build_plane_hull has built, kept ones not counted.
long plane_hulls_built();
