// Clearing the data set: what a new data set or an operating-mode switch starts from.
#pragma once

// One crystal with no forms, no twins, guests, fills, striations or symmetry elements; title, cell
// and symmetry stay.
void clear_data_set();

// The same without touching the start rotations or the face list: a structure that replaces the
// data set (crystal 1 receives the import).
void clear_crystal_data();
