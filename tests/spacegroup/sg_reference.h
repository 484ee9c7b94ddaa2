// spglib's data for every setting of the symbol table, in table order (written by
// tools/gen_sgtable.py): the space-group number, the group order, the point group and the
// operators, for checking the engine against an independent library.
#pragma once

namespace sg_test {

struct Reference {
    int number;
    int order;
    const char* point_group;  // spglib's symbol: "-42m" for both orientations, "32", "3m", "-3m", "-6m2"
    const char* operators;    // 12 characters per operator, see decode() in sg_fixture.h
};

inline const Reference references[] = {
#include "sg_reference.inc"
};

}  // namespace sg_test
