// Capacity limits: the runtime capacity words of the model block, never above the room the arrays
// have; a word of 0 or less means the room of the array.
#pragma once

#include "blocks.h"
#include "ui_utils.h"

inline int capacity_limit(int configured, int room) { return (configured <= 0 || configured > room) ? room : configured; }
inline int face_limit() { return capacity_limit(bc.max_faces, cap_faces); }
inline int corner_limit() { return capacity_limit(bc.max_corners, cap_corners); }
inline int edge_limit() { return capacity_limit(bc.max_edges, cap_edges); }
inline int corner_face_limit() { return capacity_limit(bc.max_corner_faces, cap_corner_faces); }
inline int form_limit() { return capacity_limit(bc.max_forms, cap_forms); }
inline int crystal_limit() { return capacity_limit(bc.max_crystals, cap_crystals); }
inline int twin_limit() { return capacity_limit(bc.max_twins, cap_twins); }
inline int fill_limit() { return capacity_limit(bc.max_fills, cap_fills); }
inline int isect_limit() { return capacity_limit(bc.max_isect, cap_isect); }
inline int striation_limit() { return capacity_limit(bc.max_striations, cap_striations); }

// A new face at the end of the face table: its index, or 0 when the table is full (the
// calculation is then aborted and the count stays at the limit).
inline int new_face(const char* what = "faces") {
    if (over_capacity(bc.nface + 1, face_limit(), what)) {
        bc.nface = face_limit();
        return 0;
    }
    return ++bc.nface;
}
