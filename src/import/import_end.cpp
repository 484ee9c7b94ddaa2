#include "import_end.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "blocks.h"
#include "formlist.h"
#include "import_ops.h"
#include "pointgroups.h"
#include "group_completion.h"
#include "sg_import.h"
#include "sg_records.h"
#include "sg_select.h"
#include "textio.h"
#include "user_seam.h"

namespace {

void message(const char* text) { kaldex::ask(text, "Message", wxOK | wxCENTRE); }

// Copy a record field (size bytes, perhaps unterminated) into a model text of dst_size bytes.
void copy_field(char* dst, std::size_t dst_size, const char* src, std::size_t src_size) {
    std::size_t n = 0;
    while (n < src_size && src[n] != '\0' && n + 1 < dst_size) {
        dst[n] = src[n];
        ++n;
    }
    dst[n] = '\0';
}

template <std::size_t N, std::size_t M>
void copy_field(char (&dst)[N], const char (&src)[M]) {
    copy_field(dst, N, src, M);
}

struct Hkl {
    int h, k, l;
};

// Default forms of the point groups, by point-group index; trigonal groups drop the basal forms
// on rhombohedral axes.
struct DefaultForms {
    int first_index, last_index;
    Hkl forms[6];
    int count;
    int count_rhombohedral;
};
constexpr DefaultForms default_forms[] = {
    {1, 1, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, 6, 6},
    {2, 2, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 3, 3},
    {3, 3, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}}, 4, 4},
    {4, 4, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}}, 5, 5},
    {5, 5, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 3, 3},
    {6, 6, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}}, 4, 4},
    {7, 8, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 3, 3},
    {9, 9, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, 3, 1},
    {10, 10, {{1, 0, 0}, {0, 0, 1}}, 2, 1},
    {11, 11, {{1, 0, 0}, {0, 0, 1}}, 2, 1},
    {12, 12, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, 3, 1},
    {13, 13, {{1, 0, 0}, {0, 0, 1}}, 2, 1},
    {14, 14, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, 3, 3},
    {15, 17, {{1, 0, 0}, {0, 0, 1}}, 2, 2},
    {18, 18, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, 3, 3},
    {19, 20, {{1, 0, 0}, {0, 0, 1}}, 2, 2},
    {21, 21, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, 3, 3},
    {22, 24, {{1, 0, 0}, {0, 0, 1}}, 2, 2},
    {25, 25, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, 3, 3},
    {26, 27, {{1, 0, 0}, {0, 0, 1}}, 2, 2},
    {28, 32, {{1, 0, 0}}, 1, 1},
};

bool empty_text(const char* s) { return s[0] == '\0'; }

// A cell on hexagonal axes is classed hexagonal from its shape alone; a trigonal group on those
// axes makes the crystal trigonal (on hexagonal axes), as the engine expects. The group is built
// quietly: dosginfo reports any fault of the symbol itself.
void trigonal_on_hexagonal_axes(const char* symbol, int kind) {
    const int k = std::clamp(bc.cur_crystal, 1, cap_crystals);
    if (bc.xtl_system[k] != system_hexagonal || bc.xtl_rhombo[k] != 0) return;
    constexpr int engine_trigonal = 5;
    T_SgInfo sg{};
    SgInfoLists lists(&sg);
    const bool built = BuildSgInfo(&sg, symbol, kind, bc.spgp_selector) == 0;
    ClearSgError();
    if (built && sg.CrystalSystem == engine_trigonal) bc.xtl_system[k] = system_trigonal;
}

// dosginfo after the crystal system has been set from the group's own system where the cell
// cannot tell it.
int apply_symbol(const char* symbol, int kind) {
    trigonal_on_hexagonal_axes(symbol, kind);
    return dosginfo(symbol, kind, bc.spgp_selector, true);
}

// The space group from the symbol path: the Hall symbol when the file gave one (it names the
// setting exactly), else the Hermann-Mauguin symbol, else the number (1..230); nothing usable
// sets P-1 after its message. True when the engine built a group.
bool space_group_from_symbols(const _lsymm& record) {
    if (!empty_text(record.hall_symbol)) return apply_symbol(bc.spgp_hall, 1) == 0;
    if (!empty_text(bc.spgp_hm) && bc.spgp_hm[0] != '*') return apply_symbol(bc.spgp_hm, 0) == 0;
    if (record.sg_number >= 1 && record.sg_number <= 230) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", record.sg_number);
        return apply_symbol(number, 2) == 0;
    }
    message("Insufficient information to assign symmetry - default P-1 will be used");
    std::snprintf(bc.spgp_hm, sizeof bc.spgp_hm, "%s", "P -1");
    return apply_symbol(bc.spgp_hm, 0) == 0;
}

}  // namespace

void add_default_forms(int k, int pg_index, bool rhombohedral) {
    for (const DefaultForms& row : default_forms) {
        if (pg_index < row.first_index || pg_index > row.last_index) continue;
        const int count = rhombohedral ? row.count_rhombohedral : row.count;
        for (int i = 0; i < count; ++i) addform(k, row.forms[i].h, row.forms[i].k, row.forms[i].l, 1.0);
        return;
    }
}

void endimport(bool force_operators, _lsymm record) {
    const int k = std::clamp(bc.cur_crystal, 1, cap_crystals);

    if (wxgen.import_format == 18 && record.symmetry_option != 1 && record.symmetry_option != 4 &&
        record.symmetry_option != 11)
        message("The symmetry option in this file does not appear to be correct for a crystal");

    bc.spgp_number_value = record.sg_number;
    bc.sym_sign_mode[k] = record.sign_mode;
    bc.xtl_rhombo[k] = record.rhombohedral;
    bc.import_lattice_code = record.lattice_code;
    bc.monoclinic_setting = record.unique_axis;
    bc.import_lattice_letter = record.lattice_letter[0];
    copy_field(bc.spgp_hm, record.spgp_symbol);
    copy_field(bc.spgp_hall, record.hall_symbol);
    copy_field(bc.spgp_number, record.sg_number_text);
    copy_field(bc.spgp_schoenflies, record.pg_schoenflies);
    copy_field(bc.spgp_pg_symbol, record.pg_symbol);
    copy_field(bc.crystal_title[k], record.title);

    if (record.has_cell) {
        bc.cell_a[k] = record.cell[0];
        bc.cell_b[k] = record.cell[1];
        bc.cell_c[k] = record.cell[2];
        bc.cell_alpha[k] = record.cell[3];
        bc.cell_beta[k] = record.cell[4];
        bc.cell_gamma[k] = record.cell[5];
    } else {
        message("Unit-cell not found - Cartesian axes will be used");
    }

    setisyst();
    if (bc.xtl_system[k] == system_monoclinic && bc.monoclinic_setting != 0) {
        message(
            "This appears to be a monoclinic crystal with unique (symmetry) axis other than b - KALDEX requires "
            "the unique axis\tto be b");
        bc.monoclinic_setting = 0;
    }

    if (bc.import_lattice_code <= 0) {
        bc.import_lattice_letter = bc.spgp_hm[0];
        bc.import_lattice_code = setlat(bc.import_lattice_letter);
    }
    if (bc.xtl_rhombo[k] != 0) {
        bc.import_lattice_letter = 'P';
        bc.import_lattice_code = 1;
    }

    if ((wxgen.import_symmetry_source == 1 || force_operators) && record.has_operators) {
        if (xyz2space() == 0 && !empty_text(bc.spgp_hm) && bc.spgp_hm[0] != '*') {
            if (kaldex::ask("Conversion of operators as XYZ failed - do you want to try using the symbol?", "",
                            wxOK | wxCANCEL) == wxOK)
                apply_symbol(bc.spgp_hm, 0);
        }
    } else {
        // The symbol's blanks at either end go before the engine sees it.
        trim(bc.spgp_hm, 1, 1, 0, 16);
        space_group_from_symbols(record);
        std::snprintf(bc.spgp_number, sizeof bc.spgp_number, "%d", bc.spgp_number_value);
        if (!empty_text(bc.spgp_hall))
            bc.spgp_option_a = 1;
        else if (!empty_text(bc.spgp_hm))
            bc.spgp_option_a = 0;
        else if (record.sg_number >= 1 && record.sg_number <= 230)
            bc.spgp_option_a = 2;
    }

    setigrp();
    // Operators of a trigonal group on hexagonal axes.
    constexpr int first_trigonal_pg = 9, last_trigonal_pg = 13;
    if (bc.xtl_system[k] == system_hexagonal && bc.xtl_rhombo[k] == 0 && bc.pg_index >= first_trigonal_pg &&
        bc.pg_index <= last_trigonal_pg)
        bc.xtl_system[k] = system_trigonal;

    if (bc.xtl_form_last[k] < bc.xtl_form_first[k] || bc.xtl_form_first[k] < 1) {
        bc.xtl_form_first[k] = std::max(bc.nform, 0) + 1;
        bc.xtl_form_last[k] = std::max(bc.nform, 0);
        add_default_forms(k, bc.pg_index, bc.xtl_rhombo[k] != 0);
    }
}
