// Finding settings in the symbol table.
#include "symbol_lookup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The Hall symbol of the row found, or "none".
std::string hall_of(const char* symbol, int convention = 'A') {
    // The lookup hands back a pointer to a table row, or null when no row matches, so the result
    // has to be tested before HallSymbol is read.
    const T_TabSgName* row = FindTabSgNameEntry(symbol, convention);
    return row ? row->HallSymbol : "none";
}

}  // namespace

// The convention settles what a symbol leaves open. Bare "14" gives "-P 2ybc" under 'A' and "-P
// 2bc" under 'I', and "146" gives " R 3" or " P 3*". An explicit choice wins over it: "R3:H" under
// 'I' still gives " R 3". For "14", 0 acts like 'A', '1' and 'i' act like 'I', and 'X' finds
// nothing.
TEST(FindTabSgNameEntry, FindsSettings) {
    struct Case {
        const char* symbol;
        int convention;
        const char* hall;
    };
    // Hall symbols are compared character for character, so the leading blank of those without a
    // minus sign, as in " P -4 2", is part of the expected text.
    const Case cases[] = {
        {"14", 'A', "-P 2ybc"},
        {"14", 'I', "-P 2bc"},
        {"14", 0, "-P 2ybc"},
        {"14", '1', "-P 2bc"},
        {"14", 'i', "-P 2bc"},
        {"P21/c", 'A', "-P 2ybc"},
        {"P 1 21/c 1", 'A', "-P 2ybc"},
        {"p21/c", 'A', "-P 2ybc"},
        {"P_21/c", 'A', "-P 2ybc"},
        {"C2h^5", 'A', "-P 2ybc"},
        {"c2h-5", 'A', "-P 2ybc"},
        {"P 1 1 21/b", 'A', "-P 2bc"},
        {"P21/b", 'A', "-P 2bc"},
        {"P21/n", 'A', "-P 2yn"},      // a short monoclinic symbol, expanded with unique axis b
        {"P21/n", 'I', "-P 2n"},       // ... with unique axis c
        {"14:b2", 'A', "-P 2yn"},
        {"14:c", 'A', "-P 2ac"},
        {"14:-c3", 'A', "none"},
        {"9", 'I', " B -2b"},
        {"5:b1", 'A', " C 2y"},
        {"146", 'A', " R 3"},
        {"146", 'I', " P 3*"},
        {"146:R", 'A', " P 3*"},
        {"146:R", 'I', " P 3*"},
        {"R3R", 'A', " P 3*"},
        {"R3R", 'I', " P 3*"},
        {"R3:H", 'I', " R 3"},
        {"146:1", 'A', "none"},
        {"Fd-3m", 'A', "-F 4vw 2vw 3"},
        {"Fd-3m:1", 'A', " F 4d 2 3 -1d"},
        {"Fd-3mS", 'A', " F 4d 2 3 -1d"},
        {"Fd-3mZ", 'A', "-F 4vw 2vw 3"},
        {"Fd-3m:1H", 'A', "none"},
        {"Fd-3mS:2", 'A', "none"},
        {"227", 'A', "-F 4vw 2vw 3"},
        {"Oh^7", 'A', "-F 4vw 2vw 3"},
        {"62:cab", 'A', "-P 2c 2ab"},
        {"Pbnm", 'A', "-P 2c 2ab"},
        {"62", 'A', "-P 2ac 2n"},
        {"62:abc", 'A', "-P 2ac 2n"},
        {"Pnma:cab", 'A', "none"},
        {"62:xyz", 'A', "none"},
        {"50:2cab", 'A', "-P 2b 2bc"},
        {"50:cab", 'A', "-P 2b 2bc"},
        {"P-42m", 'A', " P -4 2"},
        {"Pb42m", 'A', " P -4 2"},
        {"P4b2m", 'A', " P -4 2"},
        {"Fm3m", 'A', "-F 4 2 3"},
        {"Fm-3m", 'A', "-F 4 2 3"},
        {"Ia3d", 'A', "-I 4bd 2c 3"},
        {"Pm-3mS", 'A', "-P 4 2 3"},
        {"P 63/m m c", 'A', "-P 6c 2c"},
        {"0", 'A', "none"},
        {"231", 'A', "none"},
        {"7a", 'A', "none"},
        {"14", 'X', "none"},
        {"", 'A', "none"},
        {":b1", 'A', "none"},
        {"#14", 'A', "none"},
        {"Pxyz", 'A', "none"},
        {"14:b1b1b1", 'A', "none"},
        {"P123456789012345678901", 'A', "none"},
        {"99999999999999999999", 'A', "none"},
    };
    for (const Case& c : cases) {
        // Convention 0 is shown as the digit '0', because a zero char would put a NUL into the
        // trace message.
        SCOPED_TRACE(std::string(c.symbol) + " under " + static_cast<char>(c.convention ? c.convention : '0'));
        EXPECT_EQ(hall_of(c.symbol, c.convention), c.hall);
    }
}

// Each row must be reachable by its own name, such as "14:b1" for number 14 with extension "b1".
// Two rows sharing a number and extension would fail here, since one name can lead to only one of
// them.
TEST(FindTabSgNameEntry, EveryNumberWithItsExtensionFindsItsRow) {
    for (int i = 0; i < TabSgNameCount; ++i) {
        const T_TabSgName& row = TabSgName[i];
        std::string name = std::to_string(row.SgNumber);
        // A row with an empty extension is looked up by number alone, as in "61", without a
        // trailing colon.
        if (row.Extension[0]) name += std::string(":") + row.Extension;
        // Addresses are compared, so a different row that happens to carry the same Hall symbol
        // does not pass.
        EXPECT_EQ(FindTabSgNameEntry(name.c_str(), 'A'), &row) << name;
    }
}

// The result is 0 when the whole text is understood and -1 otherwise, and a choice that is not
// given stays a blank. A '1' or '2' sets both the origin and the cell choice, as "2-cba" shows,
// while '3' sets only the cell. Axis codes come back in one spelling: "bac" becomes "ba-c" and
// "CB" becomes "-c". A failed parse keeps what it had read, so "b1x" returns -1 with '1', '1' and
// "b" in place.
TEST(ParseExtension, ChoicesAndAxisCodes) {
    struct Case {
        const char* text;
        int result;
        int origin, cell, axes;
        const char* axis_code;
    };
    const Case cases[] = {
        {"", 0, ' ', ' ', ' ', ""},       {"b1", 0, '1', '1', ' ', "b"},    {"-c3", 0, ' ', '3', ' ', "-c"},
        {"2-cba", 0, '2', '2', ' ', "-cba"}, {"1ba-c", 0, '1', '1', ' ', "ba-c"}, {"bac", 0, ' ', ' ', ' ', "ba-c"},
        {"CB", 0, ' ', ' ', ' ', "-c"},   {"H", 0, ' ', ' ', 'H', ""},      {"r", 0, ' ', ' ', 'R', ""},
        {"S", 0, '1', ' ', ' ', ""},      {"z", 0, '2', ' ', ' ', ""},      {"xyz", -1, ' ', ' ', ' ', ""},
        {"b1x", -1, '1', '1', ' ', "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Left uninitialized, so the checks below rely on ParseExtension setting every field, on
        // failure too.
        T_ExtInfo e;
        EXPECT_EQ(ParseExtension(c.text, &e), c.result);
        EXPECT_EQ(e.OriginChoice, c.origin);
        EXPECT_EQ(e.CellChoice, c.cell);
        EXPECT_EQ(e.AxesChoice, c.axes);
        EXPECT_STREQ(e.AxisCode, c.axis_code);
    }
}

// The first argument names the unique axis. The symbol's one element goes to that axis's position
// and a 1 fills each of the other two: "P21/c" becomes P, 1, 21/c, 1 for b, and P, 1, 1, 21/c for
// c.
TEST(ExpandMonoclinic, ThreePositionSymbols) {
    char out[32];
    ExpandMonoclinic('b', "P21/c", out);
    EXPECT_STREQ(out, "P121/c1");
    ExpandMonoclinic('a', "P21/c", out);
    EXPECT_STREQ(out, "P21/c11");
    ExpandMonoclinic('c', "P21/c", out);
    EXPECT_STREQ(out, "P1121/c");
}

TEST(FindTabSgNameEntry, OlderSymbolsFindTheirOwnSetting) {
    int older = 0;
    for (int i = 0; i < TabSgNameCount; ++i) {
        const T_TabSgName& row = TabSgName[i];
        if (row.OlderLabels == nullptr) continue;
        ++older;
        std::string name = row.OlderLabels;
        // Both origin choices of a setting share one older label, so the leading digit is needed
        // to tell them apart. The axis code is left out because the label already implies it: the
        // row with extension "2bca" is looked up as "Bbcb:2".
        if (row.Extension[0] == '1' || row.Extension[0] == '2') name += std::string(":") + row.Extension[0];
        EXPECT_EQ(FindTabSgNameEntry(name.c_str(), 'A'), &row) << name;
    }
    // Rows without an older label are skipped above, so without this count a table that had lost
    // its labels would pass unnoticed.
    EXPECT_EQ(older, 36);  // six settings each of 39, 41, 64, 67; twelve rows of 68

    struct Case {
        const char* older;
        const char* newer;
    };
    const Case cases[] = {
        {"Cmca", "Cmce"},         {"C m c a", "Cmce"},     {"C_m_c_a", "C m c e"}, {"Abm2", "Aem2"},
        {"Aba2", "Aea2"},         {"Cmma", "Cmme"},        {"Ccca", "Ccce"},       {"Ccca:1", "Ccce:1"},
        {"Bbcm", "Bbem"},         {"ccmb", "64:ba-c"},     {"Cmmb", "67:ba-c"},    {"Bbcb:1", "68:1bca"},
        {"Bbcb:2", "68:2bca"},    {"Bbeb:2", "68:2bca"},   {"Bbab:2", "68:2a-cb"}, {"Ac2a", "41:a-cb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.older) + " / " + c.newer);
        const T_TabSgName* a = FindTabSgNameEntry(c.older, 'A');
        // Two failed lookups would compare equal as null pointers, so the first must be known to
        // have found a row.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a, FindTabSgNameEntry(c.newer, 'A'));
    }
}

// The two rows differ in the leading origin digit of the extension and share the axis code "bca".
TEST(FindTabSgNameEntry, BothOriginChoicesOfASettingAreOneKindOfRow) {
    const T_TabSgName* one = FindTabSgNameEntry("Bbeb:1", 'A');
    const T_TabSgName* two = FindTabSgNameEntry("Bbeb:2", 'A');
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_STREQ(one->Extension, "1bca");
    EXPECT_STREQ(two->Extension, "2bca");
    // The table keeps underscores between the parts of a label, though the lookup was given "Bbeb"
    // without them.
    EXPECT_STREQ(two->SgLabels, "B_b_e_b");
}

// Full Hermann-Mauguin symbols as structure files write them, with and without blanks.
TEST(FindTabSgNameEntry, FullSymbolsFindTheirSettings) {
    struct Case {
        const char* symbol;
        const char* setting;  // number and extension of the row found
    };
    // Symbols that leave a choice open get a default: origin choice 2, as in "68:2", and hexagonal
    // axes, as in "166:H", unless a suffix such as ":1" or ":R" says otherwise. The order of the
    // elements picks the axis setting, so "I 2/m 2/c 2/b" is "72:cab". The last two look well
    // formed but match no row, and must not fall back to a similar one.
    const Case cases[] = {
        {"I 2/b 2/a 2/m", "72"},
        {"I2/b2/a2/m", "72"},
        {"i 2/b 2/a 2/m", "72"},
        {"I 2/m 2/c 2/b", "72:cab"},
        {"P 21/b 21/c 21/a", "61"},
        {"P 2_1/b 2_1/c 2_1/a", "61"},
        {"P 2_1/c 2_1/c 2/n", "56"},
        {"P 21/n 21/m 21/a", "62"},
        {"P 21/b 21/n 21/m", "62:cab"},
        {"C 2/m 2/c 2_1/e", "64"},
        {"C 2/m 2/c 21/a", "64"},  // before the e glide
        {"C 2/c 2/c 2/a", "68:2"},
        {"C 2/c 2/c 2/a:1", "68:1"},
        {"P 2/n 2/n 2/n", "48:2"},
        {"P 2/m 2/m 2/m", "47"},
        {"F 2/d 2/d 2/d", "70:2"},
        {"P 4/m 2_1/b 2/m", "127"},
        {"P 4/m 21/b m", "127"},
        {"P 4/n 2_1/c 2/c", "130:2"},
        {"P 4_2/n 2/b 2/c", "133:2"},
        {"I 4/m 2/m 2/m", "139"},
        {"I 41/a 2/m 2/d", "141:2"},
        {"I 41/a 2/m 2/d:1", "141:1"},
        {"P -3 1 2/m", "162"},
        {"P -3 2/m 1", "164"},
        {"R -3 2/m", "166:H"},
        {"R -3 2/c:R", "167:R"},
        {"P 6/m 2/m 2/m", "191"},
        {"P 63/m 2/m 2/c", "194"},
        {"P 6_3/m 2/m 2/c", "194"},
        {"P 2/m -3", "200"},
        {"F 2/d -3", "203:2"},
        {"P 4/m -3 2/m", "221"},
        {"F 4/m -3 2/m", "225"},
        {"F 4/m 3 2/m", "225"},
        {"F 41/d -3 2/m", "227:2"},
        {"F 4_1/d -3 2/m:1", "227:1"},
        {"I 41/a -3 2/d", "230"},
        {"P 1 21/c 1", "14:b1"},
        {"I 2/b 2/a 2/n", "none"},
        {"P 4/m 2/b 2/m", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        const T_TabSgName* row = FindTabSgNameEntry(c.symbol, 'A');
        // Rebuilt in the same form as the expected text: number, then a colon and extension only
        // if there is one. A failed lookup keeps "none", so it can be listed as a case.
        std::string setting = "none";
        if (row != nullptr) {
            setting = std::to_string(row->SgNumber);
            if (row->Extension[0] != '\0') setting += std::string(":") + row->Extension;
        }
        EXPECT_EQ(setting, c.setting);
    }
}
