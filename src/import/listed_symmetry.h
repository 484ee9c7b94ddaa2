// How the symmetry operators an import file lists agree with the centring letter and the
// space-group symbol or number the file gives beside them.
#pragma once

#include "ct_bc_sizes.h"
#include "sg_records.h"

// The operator lines of the running import, read as operators.
struct ListedOperators {
    T_RTMx operators[cap_symops];
    int count = -1;  // -1: not read, or a line cannot be read
};

// Read the operator lines (symop_text) into listed, without a message.
void read_listed_operators(ListedOperators& listed);

// True when two listed operators share their rotation: the list gives centring copies of its own.
bool lists_centring_copies(const ListedOperators& listed);

// How the listed operators (with their products by the inversion when it is added to them) stand
// to the group the text names (kind as dosginfo: 0 Hermann-Mauguin, 1 Hall, 2 number), modulo its
// centring: all of its operators, a part of them, or one at least outside it (also when the list
// cannot be read or the text names no group). No message.
enum class ListedPart { whole, part, outside };
ListedPart listed_part_of_group(const ListedOperators& listed, const char* text, int kind, bool inversion_added);

// True when the listed operators (with their products by the inversion when it is added to them)
// are operators of the group the text names (kind as dosginfo) once the origin is moved by one
// vector s: each translation t' is the group's t + (I - R)s modulo its lattice, s in 24ths (with
// an added inversion, one that keeps the origin a centre). No message.
bool listed_in_group_at_another_origin(const ListedOperators& listed, const char* text, int kind,
                                       bool inversion_added);

// True when two table settings of one group differ in their origin choice alone.
bool settings_differ_in_origin_only(const T_TabSgName& a, const T_TabSgName& b);

// The table setting of space-group number whose operators the listed ones are, or nullptr.
const T_TabSgName* listed_setting_of_number(const ListedOperators& listed, int number, bool inversion_added);

// The table row of the group the text names (kind as dosginfo), or nullptr. No message.
const T_TabSgName* table_row_named(const char* text, int kind);

// The engine's point-group code (index * 396 + class * 12 + Laue class) of the group the text
// names (kind as dosginfo), 0 when none builds. No message.
int point_group_code_named(const char* text, int kind);

// The crystal class (1..32) of an engine point-group code.
inline int point_class_of_code(int code) { return code % 396 / 12; }
