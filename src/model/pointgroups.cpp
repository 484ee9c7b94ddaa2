/*
 * Point group codes are turned into table indices, crystal systems, axis settings and display
 * symbols for the current crystal. Codes 1 to 32 index the tables directly, and five codes above
 * 100 mark alternative orientations of the same groups. The setters share state through bc:
 * setorient may rewrite the crystal's code from the space group number, so setigrp and setsympoint
 * reflect that change only when run after it.
 */
#include "pointgroups.h"

#include <cstring>

#include "blocks.h"

// clang-format off
constexpr char pg_symbols[pg_symbol_count + 1][6] = {
    "     ",
    "1    ", "B1   ", "2    ", "m    ", "2/m  ", "mm2  ", "222  ", "mmm  ",   //  1.. 8
    "3    ", "B3   ", "32   ", "3m   ", "B3m  ",                            //  9..13
    "4    ", "B4   ", "4/m  ", "422  ", "4mm  ", "B42m ", "4/mmm",          // 14..20
    "6    ", "B6   ", "6/m  ", "622  ", "6mm  ", "B6m2 ", "6/mmm",          // 21..27
    "23   ", "mB3  ", "B43m ", "432  ", "m3m  ",                            // 28..32
    "312  ", "31m  ", "B31m ", "B4m2 ", "B62m ",                            // 111, 112, 113, 119, 126
};
// clang-format on

namespace {

// Each is a standard code plus 100, and their order must match symbol rows 33 to 37, because
// setsympoint pairs them by position.
constexpr int alternative_codes[] = {111, 112, 113, 119, 126};

// Crystal system of the codes 1..32, laid out as the symbol table.
// clang-format off
constexpr int pg_systems[33] = {
    0,
    system_triclinic, system_triclinic,                                                  //  1.. 2
    system_monoclinic, system_monoclinic, system_monoclinic,                             //  3.. 5
    system_orthorhombic, system_orthorhombic, system_orthorhombic,                       //  6.. 8
    system_trigonal, system_trigonal, system_trigonal, system_trigonal, system_trigonal, //  9..13
    system_tetragonal, system_tetragonal, system_tetragonal, system_tetragonal,          // 14..17
    system_tetragonal, system_tetragonal, system_tetragonal,                             // 18..20
    system_hexagonal, system_hexagonal, system_hexagonal, system_hexagonal,              // 21..24
    system_hexagonal, system_hexagonal, system_hexagonal,                                // 25..27
    system_cubic, system_cubic, system_cubic, system_cubic, system_cubic,                // 28..32
};
// clang-format on

// Space groups whose point group lies in an alternative orientation.
constexpr int alternative_space_groups[] = {115, 116, 117, 118, 119, 120, 149, 151,
                                            153, 157, 159, 162, 163, 189, 190};

}  // namespace

bool pg_is_alternative(int code) {
    for (int c : alternative_codes)
        if (c == code) return true;
    return false;
}

// 119 folds to 19; a code that is not listed, such as 100, passes through unchanged.
int pg_fold(int code) { return pg_is_alternative(code) ? code - 100 : code; }

int pg_crystal_system(int code) {
    const int index = pg_fold(code);
    // The range check after folding keeps unknown codes out of the table: 126 reads entry 26,
    // while 100 gives 0.
    return index >= 1 && index <= 32 ? pg_systems[index] : 0;
}

void setigrp() {
    const int k = bc.cur_crystal;
    if (is_crystal_slot(k)) {
        const int code = bc.point_group[k];
        bc.pg_index = pg_fold(code);
        bc.sym_axis_setting = pg_is_alternative(code) ? 1 : 0;
    }
    // Taken from crystal 1 whichever crystal is current, and set even when the current slot is
    // invalid.
    bc.orient_setting = pg_fold(bc.point_group[1]);
}

// The setting is reset before the slot check, so an invalid slot or an unlisted space group leaves
// it standard. For space group 115, code 19 becomes 119.
void setorient() {
    bc.sym_axis_setting = sym_axis_standard;
    const int k = bc.cur_crystal;
    if (!is_crystal_slot(k)) return;
    for (int sg : alternative_space_groups) {
        if (sg != bc.spgp_number_value) continue;
        // A code already in its alternative orientation stays as it is.
        if (bc.point_group[k] < 100) bc.point_group[k] += 100;
        bc.sym_axis_setting = sym_axis_alternative;
        return;
    }
}

void setsympoint() {
    const int k = bc.cur_crystal;
    if (!is_crystal_slot(k)) return;
    const int code = bc.point_group[k];
    int entry = 0;
    if (code >= 1 && code <= 32) {
        entry = code;
    } else {
        // Code 119 is at position 3, so it takes row 36, "B4m2 ".
        for (int i = 0; i < 5; ++i)
            if (alternative_codes[i] == code) entry = 33 + i;
    }
    // An unknown code leaves the crystal's previous symbol in place.
    if (entry == 0) return;
    // Copies all six bytes, the blank padding and terminator included.
    std::memcpy(bc.point_group_symbol[k], pg_symbols[entry], sizeof pg_symbols[entry]);
}
