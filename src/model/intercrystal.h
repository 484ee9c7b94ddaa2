// Intercrystal corners and edges of an aggregate of crystals that grow through each other: the
// points where an edge of one crystal pierces a face of another, and the segments between them
// along which the surfaces of two crystals cross.
#pragma once

// Append the intercrystal corners and edges of the whole aggregate after the crystals' own ones.
void ptwin();

// Most faces that two corners of the aggregate may have in common.
constexpr int max_common_faces = 12;
