// The space group of an imported structure: its operator lines (coordinate triplets) and its
// centring letter turned into a complete group whose texts and point group are stored for the
// current crystal.
#pragma once

#include <string>
#include <string_view>

// Derive the group from symop_text, symop_count, import_lattice_code and sym_sign_mode of the
// current crystal; 1 when it was derived and stored, 0 on failure (a message has been shown).
// The point group stored makes only face copies that the operators make: where the file's axes
// lie elsewhere than the program's point groups put them, a smaller one, with a message.
// point_group_code, when given, receives the engine's point-group code of the derived group;
// in_table whether a setting of the symbol table holds it (else the texts stored are those of P 1).
int xyz2space(int* point_group_code = nullptr, bool* in_table = nullptr);

// The operator lines as xyz2space reads them, into operators (room for cap_symops): their number,
// or -1 when a line cannot be read. No message.
struct T_RTMx;
int read_operator_lines(T_RTMx* operators);

// True when the operator lines, with the added inversion and the import centring, form a space
// group, as xyz2space would find. No message.
bool operator_lines_form_group();

// The point group kept for the import's group makes fewer face copies than the group: the file's
// axes lie elsewhere, a message says so. A group without a table row (named false) then stores no
// space-group names either.
void report_axes_elsewhere(bool named);

// Centring number of a lattice letter: 'A' 2, 'B' 3, 'C' 4, 'F' 5, 'I' 6, 'R' 7, else 1.
int setlat(char letter);

// Append one operator line (at most 31 characters) to symop_text; a full list of 192 lines
// refuses it with a message. The view form takes a text without NUL bytes.
void addxyz(const char* text);
void addxyz(std::string_view text);
