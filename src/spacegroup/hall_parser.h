// The Hall-symbol parser: reads an explicit-origin space-group symbol (" P 2yb", "-F 4vw 2vw 3",
// " P 31 2c (0 0 1)") and feeds the operators it denotes into a record's operator list.
#pragma once

#include "sg_records.h"

// Translation letters of Hall symbols and their vectors in twelfths; a 0 letter ends the table.
struct T_HallTr {
    int Symbol;
    int Tr[3];
};
extern const T_HallTr HallTranslations[];

// Parse hsym into SgInfo, which must be empty with its lists allocated. Returns the number of
// characters read; success or failure is told by SgError. Stores the lattice letter and its
// number in import_lattice_letter and import_lattice_code of bc.
int ParseHallSymbol(const char* hsym, T_SgInfo* SgInfo);
