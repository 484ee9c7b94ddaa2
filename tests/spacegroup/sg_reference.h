// spglib's data for every setting of the symbol table, in table order (written by
// tools/gen_sgtable.py): the space-group number, the group order, the point group and the
// operators, for checking the engine against an independent library.
#pragma once

#include <string>
#include <vector>

#include "group_closure.h"
#include "sg_fixture.h"
#include "sg_table.h"
#include "xyz_triplets.h"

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

// The operators of spglib's setting row (table order), as triplets.
inline std::vector<std::string> reference_lines(int row) {
    return triplets_of(decode(references[row].operators));
}

// A cell that suits the group of a table setting.
inline std::vector<double> cell_of_setting(const T_SgInfo& sg, const T_TabSgName& row) {
    switch (sg.CrystalSystem) {
        case 1: return {5, 6, 7, 80, 85, 95};
        case 2: return {5, 6, 7, sg.UniqueAxis == 'x' ? 100.0 : 90.0, sg.UniqueAxis == 'y' ? 100.0 : 90.0,
                        sg.UniqueAxis == 'z' ? 100.0 : 90.0};
        case 3: return {5, 6, 7, 90, 90, 90};
        case 4: return {5, 5, 7, 90, 90, 90};
        case 7: return {5, 5, 5, 90, 90, 90};
        default:
            if (row.Extension[0] == 'R') return {5, 5, 5, 70, 70, 70};
            return {5, 5, 8, 90, 90, 120};
    }
}

}  // namespace sg_test
