// The (face, edge) pairs of an aggregate where an edge of one crystal may pierce a face of another,
// or meet a corner: every pair whose corner search can change the model, and few others.
#pragma once

#include "calc_lookup.h"
#include "corners.h"

#include <vector>

// One pair: face i of one crystal against edge j of another. inside: the corner search keeps the
// planes' point as a new corner (twin_point_kept) unless it meets one; without it the pair can
// only add faces to a corner it meets (a point that meets one of the corners as they stand is
// never inside: the corner search takes that corner whatever the answer).
struct PiercingPair {
    int face = 0, edge = 0;
    bool inside = false;
    bool has_point = false;  // point holds the planes' point as triple_point gives it
    double point[3] = {0.0, 0.0, 0.0};
};

// The pairs for faces 1..nface and edges 1..nedge with the corners 1..ncorner as they stand (also
// in corners, by place), in the order of the plain scan (faces outer, edges inner), each pair once,
// for the corner search under scale.
// False when the model is beyond what the bounds assume (faces or corners out of range, the epitaxy
// state on): the plain scan is then the only way.
bool find_piercing_pairs(std::vector<PiercingPair>& pairs, CornerGrid& corners, const LengthScale& scale);
