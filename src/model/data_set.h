// Clearing the data set: what a new data set or an operating-mode switch starts from.
#pragma once

// One crystal with no forms, no twins, guests, fills, striations or symmetry elements; title, cell
// and symmetry stay.
void clear_data_set();
