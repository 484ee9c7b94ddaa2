// The end of every import: the reader's record becomes the receiving crystal's title, cell,
// crystal system, centring and space group, and a crystal that got no forms from the file gets
// the default forms of its point group.
#pragma once

#include "records.h"

// force_operators: the operator texts define the space group whenever the file gave any,
// whatever the "Source of symmetry" option says. Operators also define it when the file names the
// group in no way (no symbol, Hall symbol or number), or only by symbols the table does not know.
// False when the record holds no cell, or its cell cannot be used (not finite, an edge outside
// 0.0001..10000 angstrom, an angle outside 0..180 degrees, or angles that make no cell), or the
// operators make no group and no symbol stands in: one message says so and the reader must import
// nothing. False without a further message when a cell word of the file was refused.
bool endimport(bool force_operators, _lsymm record);

// True when the Hermann-Mauguin symbol names a group of the symbol table (no message).
bool space_group_symbol_known(const char* symbol);

// Add the default forms of point-group index pg_index (1..32) to crystal k (rhombohedral: the
// trigonal forms without 0 0 1, and with -1 0 0 for 3 and 3m).
void add_default_forms(int k, int pg_index, bool rhombohedral);
