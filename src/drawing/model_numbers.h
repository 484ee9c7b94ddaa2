// Whether a face, corner, form or fill number names an entry of the crystal model's tables, and
// how many edges the tables hold: the checks the drawing, the cursor picking and the dialogs make
// before they index the model.
#pragma once

#include "model/ct_bc.h"

inline bool valid_face_number(int f) { return f >= 1 && f <= cap_faces; }
inline bool valid_corner_number(int c) { return c >= 1 && c <= cap_corners; }
inline bool valid_form_number(int n) { return n >= 1 && n <= cap_forms; }
inline bool valid_fill_number(int n) { return n >= 1 && n <= cap_fills; }

// The model's edges that its tables hold.
inline int edges_held(const crystal_model& m) { return m.nedge < cap_edges ? m.nedge : cap_edges; }
