#include "import_end.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "blocks.h"
#include "cell_check.h"
#include "crystal_system.h"
#include "faces.h"
#include "formlist.h"
#include "import_frame.h"
#include "import_ops.h"
#include "listed_symmetry.h"
#include "pointgroups.h"
#include "group_completion.h"
#include "sg_import.h"
#include "sg_records.h"
#include "sg_select.h"
#include "sg_table.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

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

// Default forms of the point groups, by point-group index; trigonal groups on rhombohedral axes
// take their own list (0 forms: the same as on other axes): without the basal forms, and with the
// negative rhombohedron where {1 0 0} alone (3, 3m) would make no closed crystal.
struct DefaultForms {
    int first_index, last_index;
    FaceIndices forms[6];
    int count;
    FaceIndices rhombohedral_forms[2];
    int count_rhombohedral;
};
constexpr DefaultForms default_forms[] = {
    {1, 1, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, 6, {}, 0},
    {2, 2, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 3, {}, 0},
    {3, 3, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}}, 4, {}, 0},
    {4, 4, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}}, 5, {}, 0},
    {5, 5, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 3, {}, 0},
    {6, 6, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}}, 4, {}, 0},
    {7, 8, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 3, {}, 0},
    {9, 9, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, 3, {{1, 0, 0}, {-1, 0, 0}}, 2},
    {10, 10, {{1, 0, 0}, {0, 0, 1}}, 2, {{1, 0, 0}}, 1},
    {11, 11, {{1, 0, 0}, {0, 0, 1}}, 2, {{1, 0, 0}}, 1},
    {12, 12, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, 3, {{1, 0, 0}, {-1, 0, 0}}, 2},
    {13, 13, {{1, 0, 0}, {0, 0, 1}}, 2, {{1, 0, 0}}, 1},
    {14, 14, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, 3, {}, 0},
    {15, 17, {{1, 0, 0}, {0, 0, 1}}, 2, {}, 0},
    {18, 18, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, 3, {}, 0},
    {19, 20, {{1, 0, 0}, {0, 0, 1}}, 2, {}, 0},
    {21, 21, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, 3, {}, 0},
    {22, 24, {{1, 0, 0}, {0, 0, 1}}, 2, {}, 0},
    {25, 25, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, 3, {}, 0},
    {26, 27, {{1, 0, 0}, {0, 0, 1}}, 2, {}, 0},
    {28, 32, {{1, 0, 0}}, 1, {}, 0},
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
    // A group on rhombohedral axes does not fit these axes: the engine's warning says so.
    const bool rhombohedral_setting = sg.TableEntry != nullptr && sg.TableEntry->Extension[0] == 'R';
    if (built && sg.CrystalSystem == engine_trigonal && !rhombohedral_setting) bc.xtl_system[k] = system_trigonal;
}

// dosginfo after the crystal system has been set from the group's own system where the cell
// cannot tell it.
int apply_symbol(const char* symbol, int kind) {
    trigonal_on_hexagonal_axes(symbol, kind);
    return dosginfo(symbol, kind, bc.spgp_selector, true, true);
}

// True when the symbol (kind as dosginfo) builds a group of the table, tried without a message.
bool builds_quietly(const std::string& symbol, int kind) {
    ClearSgError();
    T_SgInfo sg{};
    SgInfoLists lists(&sg);
    const bool built = BuildSgInfo(&sg, symbol.c_str(), kind, bc.spgp_selector) == 0 && sg.TableEntry != nullptr;
    ClearSgError();
    return built;
}

bool rhombohedral_group_number(int n) {
    return n == 146 || n == 148 || n == 155 || n == 160 || n == 161 || n == 166 || n == 167;
}

// The setting extension that picks a rhombohedral group's axes to suit the crystal's cell: ":R" on
// rhombohedral axes, ":H" on hexagonal ones; "" when the lookup picks that setting anyway, the
// symbol names a setting already, is no rhombohedral group, or the cell is neither.
std::string rhombohedral_extension(const std::string& symbol, int kind) {
    // A Hall symbol names its axes itself.
    if (kind == 1 || symbol.find(':') != std::string::npos) return "";
    const std::size_t first = symbol.find_first_not_of(" _");
    if (first == std::string::npos) return "";
    const bool rhombohedral_group = kind == 2 ? rhombohedral_group_number(std::atoi(symbol.c_str()))
                                              : (symbol[first] == 'R' || symbol[first] == 'r');
    if (!rhombohedral_group) return "";
    // Without an extension a number names the hexagonal setting; a symbol the one of the table
    // convention (rhombohedral under the older one).
    const bool older_convention = kind != 2 && bc.spgp_selector != 0;
    const int k = std::clamp(bc.cur_crystal, 1, cap_crystals);
    if (bc.xtl_rhombo[k] != 0) return older_convention ? "" : ":R";
    if (bc.xtl_system[k] == system_hexagonal || bc.xtl_system[k] == system_trigonal) return older_convention ? ":H" : "";
    return "";
}

// One way the file names its group.
struct Naming {
    std::string text;
    int kind;          // as dosginfo: 0 Hermann-Mauguin, 1 Hall, 2 number
    const char* what;  // for the message when a later naming is used instead
};

// The namings of the group the file gives, in the order they are tried: the Hall symbol (it names
// the setting exactly), the Hermann-Mauguin symbol, the number (1..230).
std::vector<Naming> namings_of(const _lsymm& record) {
    std::vector<Naming> namings;
    if (!empty_text(bc.spgp_hall)) namings.push_back({bc.spgp_hall, 1, "Hall symbol"});
    if (!empty_text(bc.spgp_hm) && bc.spgp_hm[0] != '*') namings.push_back({bc.spgp_hm, 0, "space-group symbol"});
    if (record.sg_number >= 1 && record.sg_number <= 230)
        namings.push_back({std::to_string(record.sg_number), 2, "space-group number"});
    return namings;
}

// The naming as the table is asked for it: a rhombohedral group with the setting of the crystal's
// axes where that builds.
std::string naming_text(const Naming& n) {
    const std::string extension = rhombohedral_extension(n.text, n.kind);
    const std::string text = n.text + extension;
    return !extension.empty() && !builds_quietly(text, n.kind) ? n.text : text;
}

// The first of the namings (of namings_of, in their order; the symbols only when symbols_only)
// that builds a group, and its text as the table is asked for it; no naming (index
// namings.size()) when none does.
struct BuildingNaming {
    std::size_t index;
    std::string text;
};
BuildingNaming first_building_naming(const std::vector<Naming>& namings, bool symbols_only) {
    for (std::size_t i = 0; i < namings.size(); ++i) {
        if (symbols_only && namings[i].kind == 2) continue;
        std::string text = naming_text(namings[i]);
        if (builds_quietly(text, namings[i].kind)) return {i, std::move(text)};
    }
    return {namings.size(), ""};
}

// The file names its setting by a symbol (Hall or Hermann-Mauguin) and none of them is known (no
// symbol built): the operators the file lists then stand in (a number names the standard setting
// only). The message names the symbol given first.
bool symbols_give_way_to_operators(const _lsymm& record, const std::vector<Naming>& namings,
                                   const BuildingNaming& built_symbol, char letter_added) {
    if (!record.has_operators) return false;
    const bool symbol_given = !namings.empty() && namings[0].kind != 2;
    if (!symbol_given || built_symbol.index < namings.size()) return false;
    message_box("The " + std::string(namings[0].what) + " '" + namings[0].text + "' in " + import_file_name() +
            " names no group of the Int. Tables list - the symmetry operators that the file gives are used "
            "instead" +
            (letter_added != '\0' ? std::string(", with the centring of the symbol's letter ") + letter_added + " added"
                                   : std::string()));
    return true;
}

// The space group from the symbol path: the namings of namings_of in turn, built the first that
// builds. A naming the table does not know gives way to the next one the file gives, with a
// message; a rhombohedral group takes the setting of the crystal's axes. Nothing usable sets P-1
// after its message. True when the engine built a group.
bool space_group_from_symbols(const std::vector<Naming>& namings, const BuildingNaming& built) {
    if (namings.empty()) {
        message_box("Insufficient information to assign symmetry - default P-1 will be used");
        std::snprintf(bc.spgp_hm, sizeof bc.spgp_hm, "%s", "P -1");
        return apply_symbol(bc.spgp_hm, 0) == 0;
    }
    if (built.index < namings.size()) {
        const Naming& n = namings[built.index];
        if (built.index > 0)
            message_box("The " + std::string(namings[0].what) + " '" + namings[0].text + "' in " + import_file_name() +
                    " names no group of the Int. Tables list - the " + n.what + " '" + n.text +
                    "' that the file gives is used instead");
        if (n.kind == 0) std::snprintf(bc.spgp_hm, sizeof bc.spgp_hm, "%s", built.text.c_str());
        return apply_symbol(built.text.c_str(), n.kind) == 0;
    }
    // No naming builds a group: the engine's own message for the first one.
    return apply_symbol(namings[0].text.c_str(), namings[0].kind) == 0;
}

bool space_group_from_symbols(const _lsymm& record) {
    const std::vector<Naming> namings = namings_of(record);
    return space_group_from_symbols(namings, first_building_naming(namings, false));
}

// The receiving crystal's cell, checked; false after a message naming the cell.
bool cell_usable(int k) {
    const double c[6] = {bc.cell_a[k], bc.cell_b[k], bc.cell_c[k], bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]};
    const std::string fault = cell_fault(c);
    if (fault.empty()) return true;
    kaldex::ask("The unit cell " + cell_text(c) + " in " + import_file_name() + " cannot be used: " + fault +
                    " - nothing imported",
                "Error", wxOK | wxCENTRE);
    return false;
}

// The point group built from the operators stays; no space-group name is stored, since none is known.
void keep_point_group_only() {
    bc.spgp_hm[0] = bc.spgp_hall[0] = bc.spgp_number[0] = '\0';
    bc.spgp_number_value = 0;
    message_box("The symmetry operators in " + import_file_name() +
            " form a space group in a setting that the Int. Tables list does not hold - its point group is kept, but "
            "no space-group symbol is stored: give one in the space-group dialog before a Donnay-Harker list");
}

// The centring of the symbol's letter goes to the operators the file lists only where they give
// no centring copies of their own: a list with its own copies gives its own group. The letter
// whose centring is added, or '\0'.
char letter_centring_beside_list(const _lsymm& record, ListedOperators& listed) {
    if (record.lattice_code > 0 || bc.import_lattice_code <= 1) return '\0';
    if (listed.count < 0) read_listed_operators(listed);
    if (!lists_centring_copies(listed)) return bc.import_lattice_letter;
    bc.import_lattice_letter = 'P';
    bc.import_lattice_code = 1;
    return '\0';
}

// How the model records the way its group was named, after the symbol road.
void note_symbol_kind(const _lsymm& record) {
    *std::to_chars(bc.spgp_number, bc.spgp_number + sizeof bc.spgp_number - 1, bc.spgp_number_value).ptr = '\0';
    if (!empty_text(bc.spgp_hall))
        bc.spgp_option_a = 1;
    else if (!empty_text(bc.spgp_hm))
        bc.spgp_option_a = 0;
    else if (record.sg_number >= 1 && record.sg_number <= 230)
        bc.spgp_option_a = 2;
}

// Order of the crystal classes 1..32 of the engine's point-group codes.
constexpr int class_order[33] = {0, 1,  2,  2,  2,  4,  4,  4,  8,  4,  4,  8,  8,  8,  8,  16, 3,
                                 6, 6,  6,  12, 6,  6,  12, 12, 12, 12, 24, 12, 24, 24, 24, 48};

// The number the file gives stands in for operators that form no group (where no symbol is there
// to ask for instead) or a group of another point group than the number's and no larger (a list
// short of the number's group): true when it did, after a message naming the file.
bool number_stands_in(const _lsymm& record, bool operators_built, int operators_code, bool symbol_to_ask) {
    if (record.sg_number < 1 || record.sg_number > 230) return false;
    const std::string number = std::to_string(record.sg_number);
    const std::string text = naming_text({number, 2, "space-group number"});
    const int number_code = point_group_code_named(text.c_str(), 2);
    if (number_code == 0) return false;
    std::string why;
    if (!operators_built) {
        if (symbol_to_ask) return false;
        why = "form no space group";
    } else if (point_class_of_code(operators_code) != point_class_of_code(number_code) &&
               class_order[point_class_of_code(operators_code)] <= class_order[point_class_of_code(number_code)]) {
        why = std::string("form a group of point group ") + PG_Names[operators_code / 396] + ", not of the point group " +
              PG_Names[number_code / 396] + " that the space-group number " + number + " names";
    } else {
        return false;
    }
    message_box("The symmetry operators in " + import_file_name() + " " + why + " - the space-group number '" + number +
            "' that the file gives is used instead");
    const int k = std::clamp(bc.cur_crystal, 1, cap_crystals);
    bc.point_group[k] = 0;
    bc.spgp_hm[0] = bc.spgp_hall[0] = '\0';
    apply_symbol(text.c_str(), 2);
    note_symbol_kind(record);
    return true;
}

// One notice when the group the operators gave (a table setting) is not the one the file's naming
// (the first that builds) names, nor that one with its origin moved: a symbol names one setting,
// a number any setting of its group.
void notice_operators_beside_naming(const _lsymm& record, const std::vector<Naming>& namings) {
    const BuildingNaming built = first_building_naming(namings, false);
    if (built.index >= namings.size()) return;
    const Naming& n = namings[built.index];
    bool same;
    if (n.kind == 2) {
        same = bc.spgp_number_value == record.sg_number;
    } else {
        // A symbol names its group's origin choice only by the table's default.
        const T_TabSgName* row = table_row_named(built.text.c_str(), n.kind);
        const T_TabSgName* operators_row = table_row_named(bc.spgp_hall, 1);
        same = row != nullptr && operators_row != nullptr &&
               (row == operators_row || settings_differ_in_origin_only(*row, *operators_row));
    }
    if (!same) {
        // The named group with its origin elsewhere is no other group.
        ListedOperators listed;
        read_listed_operators(listed);
        same = listed_in_group_at_another_origin(listed, built.text.c_str(), n.kind,
                                                 record.sign_mode == sign_mode_both);
    }
    if (!same)
        message_box("The symmetry operators in " + import_file_name() + " form another group than the " + n.what + " '" +
                n.text + "' names - the symmetry operators are used");
}

// The space group from the operators: xyz2space, and a group in a setting the table lacks keeps
// its point group only. With compare (the file's names may stand in), the number the file gives
// replaces operators that form no group (unless a symbol is there to ask for) or a group of
// another point group, and a group other than the file's names gets one notice. False when no
// group was built.
bool space_group_from_operators(const _lsymm& record, bool compare, bool symbol_to_ask) {
    // The namings before xyz2space writes the model's texts over them.
    const std::vector<Naming> namings = compare ? namings_of(record) : std::vector<Naming>();
    int code = 0;
    bool in_table = false;
    const bool built = xyz2space(&code, &in_table) != 0;
    if (compare && number_stands_in(record, built, code, symbol_to_ask)) return true;
    if (!built) return false;
    // The engine gives a group in a setting the table does not hold (a centred triclinic list
    // among them) the names of P 1, and a Donnay-Harker list would take P 1; such a group has no
    // names to compare. Its names are gone already where the point group kept is smaller.
    if (!in_table) {
        if (bc.spgp_number_value != 0) keep_point_group_only();
    } else if (compare) {
        notice_operators_beside_naming(record, namings);
    }
    return true;
}

// On the symbol road, beside the operators the file lists (read as listed), before the naming is
// applied: a number alone takes the table setting of that number whose operators the list holds;
// otherwise operators that form another group than the naming (one that holds an operator the
// named group lacks) get one notice. A list that cannot be read, or lists a part of the named
// group, or its group in another origin choice of the named setting or with its origin moved,
// changes nothing.
void match_naming_to_listed(const _lsymm& record, std::vector<Naming>& namings, BuildingNaming& built,
                            const ListedOperators& listed) {
    if (built.index >= namings.size() || listed.count < 0) return;
    Naming& n = namings[built.index];
    const bool inversion_added = bc.sym_sign_mode[std::clamp(bc.cur_crystal, 1, cap_crystals)] == sign_mode_both;
    if (listed_part_of_group(listed, built.text.c_str(), n.kind, inversion_added) != ListedPart::outside) return;
    const T_TabSgName* named_row = table_row_named(built.text.c_str(), n.kind);
    const T_TabSgName* listed_row =
        named_row != nullptr ? listed_setting_of_number(listed, named_row->SgNumber, inversion_added) : nullptr;
    if (n.kind == 2 && listed_row != nullptr) {
        std::snprintf(bc.spgp_hall, sizeof bc.spgp_hall, "%s", listed_row->HallSymbol);
        n = {listed_row->HallSymbol, 1, "Hall symbol"};
        built.text = listed_row->HallSymbol;
        return;
    }
    if (listed_row != nullptr && settings_differ_in_origin_only(*named_row, *listed_row)) return;
    if (listed_in_group_at_another_origin(listed, built.text.c_str(), n.kind, inversion_added)) return;
    if (operator_lines_form_group())
        message_box("The symmetry operators in " + import_file_name() + " form another group than the " + n.what + " '" +
                n.text + "' names - the " + n.what + " is used");
}

// Crystal k's cell with the exact values of its point group's system where the file gives them to
// within its digits; the program's monoclinic groups leave beta free.
void fit_cell_to_point_group(int k) {
    double cell[6] = {bc.cell_a[k], bc.cell_b[k], bc.cell_c[k], bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]};
    if (!snap_structure_cell(pg_crystal_system(bc.point_group[k]), bc.xtl_rhombo[k], monoclinic_unique_b, cell))
        return;
    double* values[6] = {&bc.cell_a[k], &bc.cell_b[k], &bc.cell_c[k], &bc.cell_alpha[k], &bc.cell_beta[k], &bc.cell_gamma[k]};
    for (int i = 0; i < 6; ++i) *values[i] = cell[i];
}

}  // namespace

bool space_group_symbol_known(const char* symbol) { return symbol != nullptr && builds_quietly(symbol, 0); }

void add_default_forms(int k, int pg_index, bool rhombohedral) {
    for (const DefaultForms& row : default_forms) {
        if (pg_index < row.first_index || pg_index > row.last_index) continue;
        const bool own_list = rhombohedral && row.count_rhombohedral > 0;
        const FaceIndices* forms = own_list ? row.rhombohedral_forms : row.forms;
        const int count = own_list ? row.count_rhombohedral : row.count;
        for (int i = 0; i < count; ++i) addform(k, forms[i].h, forms[i].k, forms[i].l, 1.0);
        return;
    }
}

bool endimport(bool force_operators, _lsymm record) {
    import_messages_final();
    // A cell word that is no number was told where it was met: the data set gives nothing.
    if (import_cell_refused()) return false;
    const int k = std::clamp(bc.cur_crystal, 1, cap_crystals);

    if (wxgen.import_format == 18 && record.symmetry_option != 1 && record.symmetry_option != 4 &&
        record.symmetry_option != 11)
        message_box("The symmetry option in this file does not appear to be correct for a crystal");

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

    // A file without a cell gives no crystal: the import is refused and the caller keeps the
    // crystal the user had, rather than a unit-cell placeholder.
    if (!record.has_cell) {
        message_box("Unit-cell not found in " + import_file_name() + " - nothing imported");
        return false;
    }
    bc.cell_a[k] = record.cell[0];
    bc.cell_b[k] = record.cell[1];
    bc.cell_c[k] = record.cell[2];
    bc.cell_alpha[k] = record.cell[3];
    bc.cell_beta[k] = record.cell[4];
    bc.cell_gamma[k] = record.cell[5];
    if (!cell_usable(k)) return false;

    setisyst();
    if (bc.xtl_system[k] == system_monoclinic && bc.monoclinic_setting != monoclinic_unique_b) {
        message_box(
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

    // Operators that come without any name of their group give it: the symbol road would make
    // any such file P-1.
    const bool named = !empty_text(bc.spgp_hall) || (!empty_text(bc.spgp_hm) && bc.spgp_hm[0] != '*') ||
                       (record.sg_number >= 1 && record.sg_number <= 230);
    bool operators_failed = false;
    const bool from_operators =
        (wxgen.import_symmetry_source == symmetry_from_positions || force_operators || !named) && record.has_operators;
    // The operators the file lists, read where they are compared with its names or its letter.
    ListedOperators listed;
    if (record.has_operators && !from_operators) read_listed_operators(listed);
    const char letter_added = record.has_operators ? letter_centring_beside_list(record, listed) : '\0';
    // The symbol's blanks at either end go before the engine sees it.
    if (!from_operators) trim(bc.spgp_hm, 1, 1, 0, 16);
    // The symbol road builds the group a symbol names once, both to know whether the symbols give
    // way to the operators and to take it; a number is tried only when they do not.
    std::vector<Naming> namings = from_operators ? std::vector<Naming>() : namings_of(record);
    BuildingNaming built =
        from_operators ? BuildingNaming{0, ""} : first_building_naming(namings, record.has_operators);
    const bool symbol_to_ask = !empty_text(bc.spgp_hm) && bc.spgp_hm[0] != '*';
    if (!from_operators && symbols_give_way_to_operators(record, namings, built, letter_added)) {
        operators_failed = !space_group_from_operators(record, true, false);
    } else if (from_operators) {
        operators_failed = !space_group_from_operators(record, !force_operators, symbol_to_ask);
        if (operators_failed && symbol_to_ask) {
            if (kaldex::ask("Conversion of operators as XYZ failed - do you want to try using the symbol?", "",
                            wxOK | wxCANCEL) == wxOK) {
                trim(bc.spgp_hm, 1, 1, 0, 16);
                bc.spgp_hall[0] = '\0';
                space_group_from_symbols(record);
            }
        }
    } else {
        if (built.index == namings.size() && record.has_operators) built = first_building_naming(namings, false);
        if (record.has_operators) match_naming_to_listed(record, namings, built, listed);
        space_group_from_symbols(namings, built);
        note_symbol_kind(record);
    }

    setigrp();
    // The operators built no group (the engine said why) and no symbol stood in: a crystal without a
    // point group has no forms, so nothing is imported rather than an empty crystal reported as one.
    if (operators_failed && bc.pg_index <= 0) {
        message_box("No space group could be built from " + import_file_name() + " - nothing imported");
        return false;
    }
    // The crystal's system by the rule its data file is read by: its point group where the cell fits
    // it (a trigonal group on hexagonal axes is trigonal, a monoclinic group on a right-angled cell
    // monoclinic), else the cell's own shape. A cell that fits the group's system to within the
    // digits of a structure file takes its exact values first.
    fit_cell_to_point_group(k);
    set_crystal_system(k);
    // The import ends on the program's monoclinic setting, the one a data file opens with (its
    // unique axis b), whatever axis the file or its cell named: Title+Axes then offers the same free
    // angle before and after the crystal is saved and opened again.
    bc.monoclinic_setting = monoclinic_unique_b;

    if (bc.xtl_form_last[k] < bc.xtl_form_first[k] || bc.xtl_form_first[k] < 1) {
        bc.xtl_form_first[k] = std::max(bc.nform, 0) + 1;
        bc.xtl_form_last[k] = std::max(bc.nform, 0);
        add_default_forms(k, bc.pg_index, bc.xtl_rhombo[k] != 0);
    }
    return true;
}
