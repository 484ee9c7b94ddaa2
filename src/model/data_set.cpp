/*
 * Empties the model by resetting counts, ranges and switches in the shared bc; form and face
 * entries themselves are not wiped.
 */
#include "data_set.h"

#include "blocks.h"

void clear_data_set() {
    for (int i = 1; i <= 3; ++i) bc.rot0[i] = 0.0;
    bc.nface_list = 0;
    clear_crystal_data();
}

// Crystal 1 gets the form range 1 to 0: last below first means no forms.
void clear_crystal_data() {
    bc.cur_crystal = 1;
    bc.ncrystal = 1;
    bc.nform = 0;
    bc.nface = 0;
    bc.xtl_form_first[1] = 1;
    bc.xtl_form_last[1] = 0;
    bc.epitaxy_state = step_off;
    bc.twin_state = step_off;
    bc.ntwin = 0;
    bc.ncplane = 0;
    bc.nfill = 0;
    bc.shading_on = 0;
    bc.nstriations = 0;
    bc.nsym_elements = 0;
    bc.nsym_vectors = 0;
    for (int i = 1; i <= cap_twins; ++i) bc.twin_parent[i] = 0;
}
