// Intercrystal corners and edges of an aggregate of crystals that grow through each other: the
// points where an edge of one crystal pierces a face of another, and the segments between them
// along which the surfaces of two crystals cross.
#pragma once

#include "corners.h"

// Append the intercrystal corners and edges of the whole aggregate after the crystals' own ones.
// Every length the step compares is a multiple of scale's size (that of the aggregate's crystals),
// so that the aggregate typed in other units gives the same corners and edges.
void ptwin(const LengthScale& scale);

// How ptwin finds the intercrystal corners and edges. The scan is the reference: every face against
// every edge of another crystal, every pair of corners. The pair search gives the same corners and
// edges, in the same order, from the pairs that can give one.
enum class IntercrystalSearch { pairs, scan };
extern IntercrystalSearch intercrystal_search_method;

// Most faces that two corners of the aggregate may have in common.
constexpr int max_common_faces = 12;
