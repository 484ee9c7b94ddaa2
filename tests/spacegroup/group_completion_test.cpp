// Group completion and classification, checked for every table setting against spglib's data.
#include "group_completion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
