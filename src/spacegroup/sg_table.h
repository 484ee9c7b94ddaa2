// The fixed space-group symbol table: the 530 settings with their Hall symbols and the
// Schoenflies symbols by number. The data file sg_table.cpp is written by tools/gen_sgtable.py.
#pragma once

struct T_TabSgName {
    const char* HallSymbol;  // first character '-' (centrosymmetric) or ' '
    int SgNumber;            // 1..230
    const char* Extension;   // setting code, "" for the standard-only groups
    const char* SgLabels;    // Hermann-Mauguin text, '_' between parts, alternatives joined by " = "
    const char* OlderLabels = nullptr;  // the symbol before the 'e' glide (groups 39, 41, 64, 67, 68)
    const char* FullLabels = nullptr;   // full symbols ("I_2/b_2/a_2/m") the texts above do not give
};

constexpr int TabSgNameCount = 530;

// TabSgNameCount rows, then an end row whose HallSymbol is nullptr.
extern const T_TabSgName TabSgName[];

// "C1^1" .. "Oh^10" by space-group number 1..230 (entry 0 is nullptr).
extern const char* const SchoenfliesSymbols[231];
