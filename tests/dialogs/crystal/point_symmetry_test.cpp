// Point symmetry: the buttons, the codes they stand for and what OK stores.
#include "point_symmetry.h"

#include <gtest/gtest.h>

#include "crystal_fixture.h"

namespace {

TEST(PointSymmetry, ButtonsAndCodes) {
    struct Case {
        int code;
        int index;
        const char* label;
    };
    // The listed codes up to 32 sit one above their index, so 19 gives 18, while 111, 113 and 126
    // close up behind them at 32, 34 and 36. Codes 0 and 77 fall back to index 0.
    const Case cases[] = {{0, 0, "1 - C1"},       {1, 0, "1 - C1"},       {11, 10, "321 - D3"},
                          {19, 18, "B42M - D2d"}, {32, 31, "m3m - Oh"},   {111, 32, "312 - D3"},
                          {113, 34, "B31m - D3d"}, {126, 36, "B62m - D3h"}, {77, 0, "1 - C1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(point_symmetry_index(c.code), c.index) << c.code;
        EXPECT_STREQ(point_symmetry_label(c.index), c.label) << c.code;
    }
    // The round trip holds only if no two buttons share a code.
    for (int i = 0; i < point_symmetry_buttons; ++i)
        EXPECT_EQ(point_symmetry_index(point_symmetry_code(i)), i) << "index " << i;
    EXPECT_TRUE(is_point_group_code(119));
    EXPECT_FALSE(is_point_group_code(0));
    EXPECT_FALSE(is_point_group_code(33));
}

TEST(PointSymmetry, OkStoresTheCodeAndItsSymbol) {
    struct Case {
        int index;
        int code;
        const char* symbol;
    };
    const Case cases[] = {{10, 11, "32"}, {32, 111, "312"}, {36, 126, "B62m"}, {0, 1, "1"}, {31, 32, "m3m"}};
    for (const Case& c : cases) {
        crystal_test::reset_crystal_model();
        // Crystal 3 is current so that a store into a fixed slot 1 would show up below.
        bc.cur_crystal = 3;
        bc.ncrystal = 3;
        point_symmetry_store(c.index);
        EXPECT_EQ(bc.point_group[3], c.code);
        // Trim drops trailing blanks, so a symbol padded to its field width still compares equal.
        EXPECT_EQ(wxString(bc.point_group_symbol[3]).Trim(), c.symbol);
        EXPECT_EQ(bc.point_group[1], 0) << "only the current crystal";
    }
}

}  // namespace
