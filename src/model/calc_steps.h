// The twin and epitaxy steps of the calculation driver. calcall clears the abort flag before
// each, and on success sets calc_state and the step's own state to 2.
#pragma once

#include "length_unit.h"

// Twin individuals of the main crystal: for contact twins (twin_kind 0) the composition-plane
// cut and a second edge pass over the main crystal; then ncrystal := 1, one crystal per twin
// individual, threed_faces_count := nedge; for twin_kind 2 the intercrystal edges. A failing
// part shows its message, sets calc_abort and returns.
void run_twin_step(LengthUnit calculation);

// Epitaxial guest crystals, in the calculation's unit. A failing part shows its message, sets
// calc_abort and returns.
void run_epitaxy_step(LengthUnit calculation);
