// The crystal model block: zero at load; start-up stores the initial values.
#include "ct_bc.h"

ct_bc bc;

void set_capacity_words() {
    bc.max_corner_faces = cap_corner_faces;
    bc.max_corners = cap_corners;
    bc.max_crystals = cap_crystals;
    bc.max_edges = cap_edges;
    bc.max_faces = cap_faces;
    bc.max_forms = cap_forms;
    bc.max_isect = cap_isect;
    bc.max_twins = cap_twins;
    bc.max_fills = cap_fills;
}
