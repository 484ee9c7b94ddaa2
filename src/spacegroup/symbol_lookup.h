// Finding a space-group setting in the symbol table by number, Hermann-Mauguin or Schoenflies
// symbol, with an optional ":" setting extension ("14:b2", "Fd-3m:1", "R-3:H", "62:cab").
#pragma once

#include "sg_records.h"
#include "sg_table.h"

// Axis codes of an extension in the order they are tried.
extern const char* const Ext_BT_or_UA[24];

// The matching table row, or nullptr. VolLetter: 0, ' ', 'A' or 'a' for the current conventions
// (unique axis b, cell choice 1, origin choice 2, hexagonal axes); '1', 'I' or 'i' for the older
// ones (unique axis c, rhombohedral axes); any other value finds nothing.
const T_TabSgName* FindTabSgNameEntry(const char* UserSgName, int VolLetter);

// Parse a setting extension: 0, or -1 when characters remain unread.
int ParseExtension(const char* Ext, T_ExtInfo* ExtInfo);

// Full three-position monoclinic symbol for unique axis a, b or c: "P21/c" -> "P121/c1" (b).
// out must hold strlen(short) + 3 characters.
void ExpandMonoclinic(int unique_axis, const char* short_symbol, char* out);
