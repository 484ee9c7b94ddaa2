// Capacity limits of the calculation: the runtime capacity words of the model block, never
// above the room the arrays have.
#pragma once

#include "blocks.h"

inline int capacity_limit(int configured, int room) { return (configured <= 0 || configured > room) ? room : configured; }
inline int face_limit() { return capacity_limit(bc.max_faces, cap_faces); }
inline int corner_limit() { return capacity_limit(bc.max_corners, cap_corners); }
inline int edge_limit() { return capacity_limit(bc.max_edges, cap_edges); }
inline int corner_face_limit() { return capacity_limit(bc.max_corner_faces, cap_corner_faces); }
inline int form_limit() { return capacity_limit(bc.max_forms, cap_forms); }
