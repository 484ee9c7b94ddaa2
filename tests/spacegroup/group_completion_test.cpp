// Group completion and classification, checked for every table setting against spglib's data.
#include "group_completion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "hall_parser.h"
#include "operator_list.h"
#include "sg_fixture.h"
#include "sg_reference.h"
#include "sg_table.h"

using sg_test::Built;
using sg_test::references;
using sg_test::decode;
using sg_test::expand;

namespace {

// The engine's point group in spglib's spelling (orientations folded).
std::string folded(int pg_index) {
    std::string name = PG_Names[pg_index];
    if (name == "321" || name == "312") return "32";
    if (name == "3m1" || name == "31m") return "3m";
    if (name == "-3m1" || name == "-31m") return "-3m";
    if (name == "-4m2") return "-42m";
    if (name == "-62m") return "-6m2";
    return name;
}

int system_of_number(int n) {
    if (n <= 2) return 1;
    if (n <= 15) return 2;
    if (n <= 74) return 3;
    if (n <= 142) return 4;
    if (n <= 167) return 5;
    if (n <= 194) return 6;
    return 7;
}

}  // namespace

TEST(CompleteSgInfo, EveryTableSettingRebuildsItsOwnGroup) {
    ASSERT_EQ(sizeof references / sizeof references[0], static_cast<size_t>(TabSgNameCount));
    for (int i = 0; i < TabSgNameCount; ++i) {
        const T_TabSgName& row = TabSgName[i];
        const sg_test::Reference& ref = references[i];
        SCOPED_TRACE(std::string("setting ") + std::to_string(i + 1) + " \"" + row.HallSymbol + "\"");
        Built b(row.HallSymbol);
        ASSERT_EQ(b.result, 0) << SgError;
        EXPECT_STREQ(b.info.HallSymbol, row.HallSymbol);
        EXPECT_TRUE(b.info.TableEntry && std::strcmp(b.info.TableEntry->HallSymbol, row.HallSymbol) == 0);
        EXPECT_EQ(row.SgNumber, ref.number);
        EXPECT_EQ(b.info.GroupOrder, ref.order);
        EXPECT_EQ(expand(b.info), decode(ref.operators));
        EXPECT_EQ(folded(b.info.PointGroupCode / 396), ref.point_group);
        EXPECT_EQ(b.info.CrystalSystem, system_of_number(row.SgNumber));
    }
}

TEST(CompleteSgInfo, TableSymbolsAgreeWithTheGroupTheParserBuilds) {
    // Schoenflies point group in the engine's folded spelling.
    const std::map<std::string, std::string> schoenflies = {
        {"C1", "1"},     {"Ci", "-1"},     {"C2", "2"},      {"Cs", "m"},     {"C2h", "2/m"},  {"D2", "222"},
        {"C2v", "mm2"},  {"D2h", "mmm"},   {"C4", "4"},      {"S4", "-4"},    {"C4h", "4/m"},  {"D4", "422"},
        {"C4v", "4mm"},  {"D2d", "-42m"},  {"D4h", "4/mmm"}, {"C3", "3"},     {"C3i", "-3"},   {"D3", "32"},
        {"C3v", "3m"},   {"D3d", "-3m"},   {"C6", "6"},      {"C3h", "-6"},   {"C6h", "6/m"},  {"D6", "622"},
        {"C6v", "6mm"},  {"D3h", "-6m2"},  {"D6h", "6/mmm"}, {"T", "23"},     {"Th", "m-3"},   {"O", "432"},
        {"Td", "-43m"},  {"Oh", "m-3m"},
    };
    std::map<std::string, int> seen;  // superscripts count up through the numbers of each point group
    for (int n = 1; n <= 230; ++n) {
        const std::string s = SchoenfliesSymbols[n];
        const std::size_t hat = s.find('^');
        ASSERT_NE(hat, std::string::npos) << s;
        EXPECT_EQ(std::stoi(s.substr(hat + 1)), ++seen[s.substr(0, hat)]) << s;
    }
    for (int i = 0; i < TabSgNameCount; ++i) {
        const T_TabSgName& row = TabSgName[i];
        SCOPED_TRACE(std::string(row.HallSymbol) + " / " + row.SgLabels);
        Built b(row.HallSymbol);
        ASSERT_EQ(b.result, 0) << SgError;
        const std::string s = SchoenfliesSymbols[row.SgNumber];
        const auto pg = schoenflies.find(s.substr(0, s.find('^')));
        ASSERT_NE(pg, schoenflies.end());
        EXPECT_EQ(folded(b.info.PointGroupCode / 396), pg->second);
        // One of the Hermann-Mauguin symbols of the row (the first is the standard one, a later one
        // names the setting) starts with the Hall lattice, or with R on rhombohedral axes.
        const bool rhombohedral_axes = std::strchr(row.HallSymbol, '*') != nullptr;
        const char lattice = rhombohedral_axes ? 'R' : b.info.Lattice->LatticeCode;
        bool named = row.SgLabels[0] == lattice;
        for (const char* p = std::strstr(row.SgLabels, " = "); p; p = std::strstr(p + 3, " = "))
            named = named || p[3] == lattice;
        EXPECT_TRUE(named) << "lattice " << lattice;
    }
}

TEST(BuildSgInfo, HostileTextOfEveryKindGivesAnError) {
    const std::string long_number(100000, '9');
    const std::string long_symbol = "P" + std::string(100000, '2');
    const std::string long_hall = " P " + std::string(50000, '(');
    const char binary[] = {'\xff', '\x01', '(', ':', '\x80', '\0'};
    const char* const texts[] = {"", " ", binary, "(((", ")", ":", "1:::::", long_number.c_str(), long_symbol.c_str(),
                                 long_hall.c_str(), "-2147483649", "1e309"};
    for (int kind : {0, 1, 2}) {
        for (const char* text : texts) {
            // As a Hall symbol, "P222..." is a valid run of 2-fold generators (the group 222).
            if (kind == 1 && text == long_symbol.c_str()) continue;
            SCOPED_TRACE(std::to_string(kind) + " \"" + std::string(text).substr(0, 20) + "\"");
            Built b(text, kind, 1);
            EXPECT_EQ(b.result, -1);
            EXPECT_TRUE(SgErrorSet());
            EXPECT_GT(std::strlen(SgError), 0u);
        }
    }
}

TEST(CompleteSgInfo, ClassifiesTypicalGroups) {
    struct Case {
        const char* hall;
        int system;
        int pg_code;
        int setting_remark;
        int main_axis_code;
        int generators;
    };
    const Case cases[] = {
        {" P 1", 1, 409, 0, 0, 1},
        {"-P 1", 1, 817, 0, 0, 1},
        {" C 2c -2", 3, 2859, 0, 0, 2},
        {" R 3", 5, PG_Code(17), 2, '=', 1},
        {" P 3*", 5, PG_Code(17), 0, '*', 1},
        {" P 31", 5, PG_Code(17), 1, '=', 1},
        {" P 3 -2\"", 5, 8947, 0, '=', 2},
        {"-F 4 2 3", 7, 16235, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hall);
        Built b(c.hall);
        ASSERT_EQ(b.result, 0) << SgError;
        EXPECT_EQ(b.info.CrystalSystem, c.system);
        EXPECT_EQ(b.info.PointGroupCode, c.pg_code);
        EXPECT_EQ(b.info.SettingRemark, c.setting_remark);
        EXPECT_EQ(b.info.MainAxisDirCode, c.main_axis_code);
        EXPECT_EQ(b.info.GeneratorCount, c.generators);
    }
    Built inversion("-P 1");
    EXPECT_EQ(inversion.info.CentreOfSymmetry, -1);
    EXPECT_EQ(inversion.info.ListCount, 1);
}

TEST(CompleteSgInfo, OriginChoiceOneKeepsItsShiftedInversion) {
    Built b(" P 2 2 -1n");
    ASSERT_EQ(b.result, 0) << SgError;
    EXPECT_EQ(b.info.CentreOfSymmetry, 0);
    EXPECT_EQ(b.info.InversionShifted, 1);
    EXPECT_EQ(b.info.ListCount, 8);
    EXPECT_EQ(b.info.TableEntry->SgNumber, 48);
    EXPECT_STREQ(b.info.TableEntry->Extension, "1");
}

// The row check of imported operators counts on it: a row's group has the order its number
// gives times its centring vectors.
TEST(PointOrderOfNumber, GivesEveryTableGroupsOrder) {
    for (int row = 0; row < TabSgNameCount; ++row) {
        Built b(TabSgName[row].HallSymbol);
        ASSERT_EQ(b.result, 0) << TabSgName[row].HallSymbol;
        EXPECT_EQ(b.info.GroupOrder, PointOrderOfNumber(TabSgName[row].SgNumber) * b.info.Lattice->TrCount)
            << TabSgName[row].HallSymbol;
    }
    EXPECT_EQ(PointOrderOfNumber(0), 0);
    EXPECT_EQ(PointOrderOfNumber(231), 0);
}

TEST(CompleteSgInfo, SymbolOutsideTheTableStillCompletes) {
    // The same group as P 2y with another origin: no table row, which is not an error.
    Built b(" P 2y (1 0 0)");
    ASSERT_EQ(b.result, 0) << SgError;
    EXPECT_EQ(b.info.TableEntry, nullptr);
    EXPECT_EQ(b.info.CrystalSystem, 2);
}

TEST(BuildSgInfo, LooksUpSymbolsByKind) {
    Built by_number("14", 2, 1);  // numbers always follow the current conventions
    ASSERT_EQ(by_number.result, 0) << SgError;
    EXPECT_STREQ(by_number.info.HallSymbol, "-P 2ybc");

    Built older("14", 0, 1);
    ASSERT_EQ(older.result, 0) << SgError;
    EXPECT_STREQ(older.info.HallSymbol, "-P 2bc");

    Built unknown("Xyz", 0, 0);
    EXPECT_EQ(unknown.result, -1);
    EXPECT_STREQ(SgError, "Space-group symbol not found in Int. Tables list");

    Built bad_hall(" P 5", 1, 0);
    EXPECT_EQ(bad_hall.result, -1);
    EXPECT_STREQ(SgError, "Error: Illegal 5-fold rotation");
}

namespace {

// A record as the plain chain builds it: explicit closure over every operator (list mode 0).
struct ExplicitBuild {
    sg_test::EmptyList list;
    int result;
    explicit ExplicitBuild(const char* hall) {
        ParseHallSymbol(hall, &list.info);
        result = SgErrorSet() ? -1 : CompleteSgInfo(&list.info);
    }
};

// Every field and list entry of two completed records, or the first difference.
std::string difference(const T_SgInfo& a, const T_SgInfo& b) {
    const int fields_a[] = {a.ListMode, a.CentreOfSymmetry, a.InversionShifted, a.LatticeTrState, a.OriginOffset[0],
                            a.OriginOffset[1], a.OriginOffset[2], a.ListCount, a.GroupOrder, a.PointOrder,
                            a.CrystalSystem, a.UniqueAxis, a.MainAxisDirCode, a.SettingRemark, a.PointGroupCode,
                            a.GeneratorCount, a.GeneratorIndex[0], a.GeneratorIndex[1], a.GeneratorIndex[2],
                            a.GeneratorIndex[3], a.SeminvariantCount};
    const int fields_b[] = {b.ListMode, b.CentreOfSymmetry, b.InversionShifted, b.LatticeTrState, b.OriginOffset[0],
                            b.OriginOffset[1], b.OriginOffset[2], b.ListCount, b.GroupOrder, b.PointOrder,
                            b.CrystalSystem, b.UniqueAxis, b.MainAxisDirCode, b.SettingRemark, b.PointGroupCode,
                            b.GeneratorCount, b.GeneratorIndex[0], b.GeneratorIndex[1], b.GeneratorIndex[2],
                            b.GeneratorIndex[3], b.SeminvariantCount};
    for (size_t i = 0; i < sizeof fields_a / sizeof fields_a[0]; ++i)
        if (fields_a[i] != fields_b[i]) return "field " + std::to_string(i);
    if (a.Lattice != b.Lattice || a.TableEntry != b.TableEntry || a.CCMx != b.CCMx) return "lattice, row or matrix";
    if (std::strcmp(a.HallSymbol, b.HallSymbol) != 0) return std::string("Hall ") + a.HallSymbol + " <> " + b.HallSymbol;
    for (int i = 0; i < a.ListCount; ++i) {
        if (std::memcmp(&a.ListSeitzMx[i], &b.ListSeitzMx[i], sizeof(T_RTMx)) != 0) return "operator " + std::to_string(i);
        if (std::memcmp(&a.ListRotMxInfo[i], &b.ListRotMxInfo[i], sizeof(T_RotMxInfo)) != 0)
            return "rotation info " + std::to_string(i);
    }
    return "";
}

}  // namespace

// The build closes one operator per coset where that is sound; the record it gives is the one of
// the explicit closure, for every setting and for symbols that need the explicit one.
TEST(BuildSgInfo, SameRecordAsTheExplicitClosure) {
    std::vector<std::string> symbols;
    for (int i = 0; i < TabSgNameCount; ++i) symbols.push_back(TabSgName[i].HallSymbol);
    for (const char* odd : {"-P -2", "-P 2 -2", "-P 4w", "-P 2yd", "-P 2 2 (1 0 0)", "-F 4 2 3 (1 2 3)", "-I 4bd -2",
                            "-P 2 -1n", "-C 2 2 (0 0 1)", "-R 3 2\" (0 0 3)", " P 2 2 -1ab -1", "-P 61"})
        symbols.push_back(odd);
    for (const std::string& hall : symbols) {
        SCOPED_TRACE("\"" + hall + "\"");
        ExplicitBuild expected(hall.c_str());
        const std::string expected_error = expected.result == 0 ? "" : SgError;
        Built built(hall.c_str());
        ASSERT_EQ(built.result, expected.result);
        if (expected.result != 0) {
            EXPECT_EQ(SgError, expected_error);
            continue;
        }
        EXPECT_EQ(difference(built.info, expected.list.info), "");
    }
}

// Every operator of a completed record, each centring copy and inversion partner listed, translations
// reduced: the operator lines of a file that lists the whole group.
std::vector<T_RTMx> all_operators(const T_SgInfo& s) {
    std::vector<T_RTMx> ops;
    for (int i = 0; i < s.ListCount; ++i) {
        for (int v = 0; v < s.Lattice->TrCount; ++v) {
            for (int inverted = 0; inverted < (s.CentreOfSymmetry == -1 ? 2 : 1); ++inverted) {
                T_RTMx m = s.ListSeitzMx[i];
                for (int k = 0; k < 3; ++k) m.Tr[k] += s.Lattice->TrVectors[v][k];
                if (inverted) {
                    for (int& r : m.Rot) r = -r;
                    for (int& t : m.Tr) t = -t;
                }
                for (int& t : m.Tr) t = iModPositive(t, STBF);
                ops.push_back(m);
            }
        }
    }
    return ops;
}

// The record completed from a whole group's operators is the record of its Hall symbol, whatever
// the order of the operators and whether the list takes them at once or one by one.
TEST(CompleteSgInfo, SameRecordFromTheOperatorsInAnyOrder) {
    for (int row = 0; row < TabSgNameCount; ++row) {
        SCOPED_TRACE(TabSgName[row].HallSymbol);
        Built built(TabSgName[row].HallSymbol);
        ASSERT_EQ(built.result, 0) << SgError;
        std::vector<T_RTMx> ops = all_operators(built.info);
        std::vector<T_RTMx> interleaved;
        for (std::size_t i = 0; i < ops.size(); ++i)
            interleaved.push_back(ops[i % 2 == 0 ? i / 2 : ops.size() - 1 - i / 2]);
        const struct {
            const std::vector<T_RTMx>* ops;
            bool at_once;
        } roads[] = {{&ops, true}, {&interleaved, true}, {&interleaved, false}};
        for (const auto& road : roads) {
            SCOPED_TRACE(road.ops == &ops ? "listed order" : road.at_once ? "interleaved" : "one by one");
            sg_test::EmptyList list;
            if (road.at_once) {
                ASSERT_EQ(ListGroupOfOperators(&list.info, road.ops->data(), static_cast<int>(road.ops->size())), 1);
            } else {
                for (const T_RTMx& m : *road.ops) ASSERT_EQ(Add2ListSeitzMx(&list.info, &m), 0) << SgError;
            }
            ASSERT_EQ(CompleteSgInfo(&list.info), 0) << SgError;
            EXPECT_EQ(difference(list.info, built.info), "");
        }
    }
}

// A group asked for again is the record of a fresh build, by Hall symbol and by table lookup,
// whether it was kept from the last builds or built anew; a build that starts with an error set
// is never taken from them.
TEST(BuildSgInfo, RepeatedBuildsGiveTheFreshRecord) {
    for (const T_TabSgName* row = TabSgName; row->HallSymbol != nullptr; ++row) {
        const std::string labels = row->SgLabels;
        const std::string hm = labels.substr(0, labels.find(" = ")) + (row->Extension[0] ? std::string(":") + row->Extension : "");
        for (const auto& [text, kind] : {std::pair<std::string, int>{row->HallSymbol, 1}, {hm, 0}}) {
            SCOPED_TRACE(text);
            ForgetBuiltGroups();
            Built fresh(text.c_str(), kind);
            Built again(text.c_str(), kind);
            ASSERT_EQ(again.result, fresh.result);
            EXPECT_EQ(again.info.TableEntry, fresh.info.TableEntry);
            EXPECT_STREQ(again.info.HallSymbol, fresh.info.HallSymbol);
            EXPECT_EQ(difference(again.info, fresh.info), "");
        }
    }
    ForgetBuiltGroups();
    auto with_error_set = [] {
        ClearSgError();
        SetSgError("earlier error");
        T_SgInfo sg{};
        SgInfoLists lists(&sg);
        const int result = BuildSgInfo(&sg, "-F 4vw 2vw 3", 1, 0);
        return std::make_pair(result, std::string(SgError));
    };
    const auto cold = with_error_set();
    Built kept("-F 4vw 2vw 3");
    ASSERT_EQ(kept.result, 0);
    EXPECT_EQ(with_error_set(), cold);
    ClearSgError();
}

// Generators that do not keep the named centring: the build gives the group of the centring
// they do keep, or refuses the symbol; never a list that is not a group.
TEST(BuildSgInfo, GeneratorsThatChangeTheCentring) {
    struct Case {
        const char* hall;
        const char* built;  // nullptr: refused
        int order;
    };
    const Case cases[] = {
        {" A 4-1n", " F 4 -1c", 32},
        {" C 4ydv 2", " F 4ycuw 2", 32},
        {" A 2x 4y", " F 4y 2", 32},
        {" A 4", " F 4", 16},
        {" B -4", " F -4", 16},
        {" B 3*", " F 3*", 12},
        {" C 6", nullptr, 0},
        {"-A 6y", nullptr, 0},
        {"-A 4 -1n", nullptr, 0},
        {" I 3", nullptr, 0},
        {"-R 2 3", nullptr, 0},
        {" R 2uu", nullptr, 0},
        {" S 2", nullptr, 0},
        {" T -6", nullptr, 0},
        {" F 6uv", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hall);
        ExplicitBuild expected(c.hall);
        Built b(c.hall);
        if (c.built == nullptr) {
            EXPECT_EQ(b.result, -1);
            EXPECT_STREQ(SgError, "Error: Illegal lattice translation");
            EXPECT_EQ(expected.result, -1);
            continue;
        }
        ASSERT_EQ(b.result, 0) << SgError;
        EXPECT_STREQ(b.info.HallSymbol, c.built);
        EXPECT_EQ(b.info.GroupOrder, c.order);
        EXPECT_TRUE(sg_test::closed_group(b.info));
        EXPECT_EQ(difference(b.info, expected.list.info), "");
        Built again(b.info.HallSymbol);
        ASSERT_EQ(again.result, 0) << SgError;
        EXPECT_STREQ(again.info.HallSymbol, c.built);
        EXPECT_EQ(again.info.GroupOrder, c.order);
    }
}
