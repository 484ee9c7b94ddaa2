#include "pointgroups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "blocks.h"

namespace {

class PointGroups : public ::testing::Test {
protected:
    void SetUp() override { std::memset(&bc, 0, sizeof bc); }
    void TearDown() override { SetUp(); }
};

TEST_F(PointGroups, SymbolsOfEveryCode) {
    const char* standard[33] = {nullptr, "1",    "B1",  "2",   "m",    "2/m",   "mm2", "222",  "mmm",
                                "3",     "B3",   "32",  "3m",  "B3m",  "4",     "B4",  "4/m",  "422",
                                "4mm",   "B42m", "4/mmm", "6", "B6",   "6/m",   "622", "6mm",  "B6m2",
                                "6/mmm", "23",   "mB3", "B43m", "432", "m3m"};
    auto padded = [](const char* s) { return std::string(s) + std::string(5 - std::strlen(s), ' '); };
    bc.cur_crystal = 3;
    for (int code = 1; code <= 32; ++code) {
        bc.point_group[3] = code;
        setsympoint();
        EXPECT_EQ(std::string(bc.point_group_symbol[3]), padded(standard[code])) << code;
    }
    const std::pair<int, const char*> alternatives[] = {
        {111, "312"}, {112, "31m"}, {113, "B31m"}, {119, "B4m2"}, {126, "B62m"}};
    for (const auto& [code, symbol] : alternatives) {
        bc.point_group[3] = code;
        setsympoint();
        EXPECT_EQ(std::string(bc.point_group_symbol[3]), padded(symbol)) << code;
    }
}

TEST_F(PointGroups, SetigrpFoldsAlternativeOrientations) {
    struct Case {
        int code, index, alternative;
    };
    const Case cases[] = {{113, 13, 1}, {13, 13, 0}, {111, 11, 1}, {119, 19, 1}, {126, 26, 1}, {32, 32, 0}, {1, 1, 0}};
    bc.cur_crystal = 1;
    for (const Case& c : cases) {
        bc.point_group[1] = c.code;
        setigrp();
        EXPECT_EQ(bc.pg_index, c.index) << c.code;
        EXPECT_EQ(bc.sym_axis_setting, c.alternative) << c.code;
        EXPECT_EQ(bc.orient_setting, c.index) << c.code;
    }
}

TEST_F(PointGroups, OrientSettingFollowsCrystalOne) {
    bc.point_group[1] = 126;
    bc.point_group[2] = 111;
    bc.cur_crystal = 2;
    setigrp();
    EXPECT_EQ(bc.pg_index, 11);
    EXPECT_EQ(bc.orient_setting, 26);
}

TEST_F(PointGroups, SetorientFromTheSpaceGroupNumber) {
    bc.cur_crystal = 1;
    struct Case {
        int space_group, code_before, code_after, alternative;
    };
    const Case cases[] = {{162, 13, 113, 1}, {163, 13, 113, 1}, {164, 13, 13, 0}, {165, 13, 13, 0},
                          {115, 19, 119, 1}, {149, 11, 111, 1}, {189, 26, 126, 1}, {225, 32, 32, 0}};
    for (const Case& c : cases) {
        bc.point_group[1] = c.code_before;
        bc.spgp_number_value = c.space_group;
        bc.sym_axis_setting = 1;
        setorient();
        EXPECT_EQ(bc.point_group[1], c.code_after) << c.space_group;
        EXPECT_EQ(bc.sym_axis_setting, c.alternative) << c.space_group;
    }
    // A second call does not push the code past the alternative orientation.
    bc.point_group[1] = 13;
    bc.spgp_number_value = 162;
    setorient();
    setorient();
    EXPECT_EQ(bc.point_group[1], 113);
}

}  // namespace
