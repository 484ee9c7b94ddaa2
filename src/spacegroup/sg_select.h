// Applying a space group to the crystal being edited: the group's number and symbols, the checks
// against the crystal's axes and point group, and the Donnay-Harker forms list.
#pragma once

// Build the group named by symbol (kind 0 Hermann-Mauguin, 1 Hall, 2 number; convention_flag as
// spgp_selector), store its texts and point group for the current crystal and, unless
// symbol_only, replace the forms by a Donnay-Harker list. 1 when the group could not be built, or
// when the growth law gives central distances past the range of a number (the forms stay as they
// were); the message has been shown. Else 0. A crystal without a point group gets the largest of the
// program's whose face copies the group makes; where that is smaller than the group's own, a
// message says so, naming the import file when imported.
int dosginfo(const char* symbol, int kind, int convention_flag, bool symbol_only, bool imported = false);

// Whether dosginfo would accept the symbol, changing nothing: false, with dosginfo's message
// shown, when the group cannot be built or has no row in the symbol table.
bool sg_symbol_accepted(const char* symbol, int kind, int convention_flag);

struct T_SgInfo;

// Why a built group has no row in the symbol table: a centred triclinic lattice (C 1, C -1) is
// named as such; anything else gets the general text.
const char* no_table_row_message(const T_SgInfo& sg);

// point_group of the current crystal := the program's code of the engine's point-group index.
void getptno(int pg_index);

// The alternative orientation of the point group of spgp_number_value, with its notice.
void altorient();

// 1 when (h k l) is a positive multiple or submultiple of a listed form whose weight is not
// larger than weight, else 0; such a form with a larger weight is deleted. With a group, every
// member of a form's orbit counts (and (h k l) in the orbit itself gives 1).
int testmult(int h, int k, int l, double weight, const T_SgInfo* sg = nullptr);
