// Point-group codes of the crystals: 1..32, and 111, 112, 113, 119, 126 for the alternative
// orientations 312, 31m, -31m, -4m2, -62m. Translation to the symmetry-table index and to symbols.
#pragma once

// Number of entries of the point-group symbol table (1..37; entry 0 unused).
constexpr int pg_symbol_count = 37;

// Symbols padded with blanks to five characters; a leading 'B' is the bar over the next digit.
// Entries 1..32 are the codes 1..32; 33..37 are 312, 31m, B31m, B4m2, B62m.
extern const char pg_symbols[pg_symbol_count + 1][6];

// Index 1..32 of a point-group code (alternative orientations folded: 113 -> 13); the code itself
// for any other value.
int pg_fold(int code);

// True for the codes of the alternative orientations (111, 112, 113, 119, 126).
bool pg_is_alternative(int code);

// Crystal system (system_triclinic .. system_cubic) of a point-group code; 0 for a code that names
// no point group (0, a crystal without a class yet).
int pg_crystal_system(int code);

// From point_group[cur_crystal]: pg_index and sym_axis_setting; orient_setting from crystal 1.
void setigrp();

// Alternative orientation from the space-group number spgp_number_value.
void setorient();

// point_group_symbol[cur_crystal] := the symbol of point_group[cur_crystal].
void setsympoint();
