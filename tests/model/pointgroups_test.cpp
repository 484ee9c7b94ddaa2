/*
 * Checks the point-group routines against a written-out symbol table, against crystal systems
 * worked out from the groups' own matrices, and against chosen codes with an alternative
 * orientation. The routines take no crystal argument in most tests: a test puts a code into
 * bc.point_group at the slot named by bc.cur_crystal, calls the routine and reads the answer back
 * from bc. That block is global, so the fixture zeroes it around each test and a test sets just
 * the inputs it needs.
 */
#include "pointgroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "blocks.h"
#include "symmetry_tables.h"

namespace {

class PointGroups : public ::testing::Test {
protected:
    void SetUp() override { std::memset(&bc, 0, sizeof bc); }
    // Clearing again afterwards keeps a test's codes out of any later test that uses the same
    // global block without this fixture.
    void TearDown() override { SetUp(); }
};

TEST_F(PointGroups, SymbolsOfEveryCode) {
    // The index is the code itself, so slot 0 is a null filler and must not be read; the loop
    // starts at 1.
    const char* standard[33] = {nullptr, "1",    "B1",  "2",   "m",    "2/m",   "mm2", "222",  "mmm",
                                "3",     "B3",   "32",  "3m",  "B3m",  "4",     "B4",  "4/m",  "422",
                                "4mm",   "B42m", "4/mmm", "6", "B6",   "6/m",   "622", "6mm",  "B6m2",
                                "6/mmm", "23",   "mB3", "B43m", "432", "m3m"};
    // Symbols are expected blank-padded to five characters, "m" as "m" plus four blanks. A symbol
    // longer than five would wrap the unsigned subtraction.
    auto padded = [](const char* s) { return std::string(s) + std::string(5 - std::strlen(s), ' '); };
    bc.cur_crystal = 3;
    for (int code = 1; code <= 32; ++code) {
        bc.point_group[3] = code;
        setsympoint();
        EXPECT_EQ(std::string(bc.point_group_symbol[3]), padded(standard[code])) << code;
    }
    // An alternative orientation is the standard code plus 100: 11 is "32" and 111 is "312".
    const std::pair<int, const char*> alternatives[] = {
        {111, "312"}, {112, "31m"}, {113, "B31m"}, {119, "B4m2"}, {126, "B62m"}};
    for (const auto& [code, symbol] : alternatives) {
        bc.point_group[3] = code;
        setsympoint();
        EXPECT_EQ(std::string(bc.point_group_symbol[3]), padded(symbol)) << code;
    }
}

// The crystal system of every point-group code, as the group's own operations make it: the
// index operations of its generators closed into the group, and the rotation orders of their
// proper parts counted (four threefold axes cubic; a sixfold hexagonal; a fourfold tetragonal; a
// threefold trigonal; three twofold orthorhombic; one monoclinic).
using IndexMatrix = std::array<int, 9>;

// An index operation is linear, so its images of the three unit vectors are the columns of its
// matrix, stored row by row.
IndexMatrix matrix_of(const symtab::IndexOp& op) {
    IndexMatrix m{};
    const int codes[3] = {op.a, op.b, op.c};
    for (int column = 0; column < 3; ++column) {
        const int e[3] = {column == 0, column == 1, column == 2};
        for (int row = 0; row < 3; ++row) m[3 * row + column] = symtab::index_by_code(codes[row], e[0], e[1], e[2]);
    }
    return m;
}

IndexMatrix product(const IndexMatrix& x, const IndexMatrix& y) {
    IndexMatrix m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 3; ++i) m[3 * r + c] += x[3 * r + i] * y[3 * i + c];
    return m;
}

int determinant(const IndexMatrix& m) {
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

// Gives the expected system without asking pg_crystal_system. An alternative code is folded to
// find its generators, then swaps in the alternative operations of those generators that have
// some.
int system_of_operations(int code, bool rhombohedral) {
    const IndexMatrix identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    const bool alternative = pg_is_alternative(code);
    std::vector<IndexMatrix> group{identity};
    const symtab::CodeList& generators = symtab::generators_of(pg_fold(code), rhombohedral);
    for (int g = 0; g < generators.count; ++g) {
        const symtab::GeneratorOps& ops = symtab::face_generators[generators.code[g]];
        const bool alt = alternative && ops.alt_count > 0;
        for (int i = 0; i < (alt ? ops.alt_count : ops.count); ++i) group.push_back(matrix_of(alt ? ops.alt[i] : ops.op[i]));
    }
    // The vector grows while it is walked. Pairing element i with each j up to i, in both orders,
    // covers every ordered pair once. The largest crystallographic point group has 48 operations,
    // so the bound of 96 only ends a closure that would not stop.
    for (std::size_t i = 0; i < group.size() && group.size() <= 96; ++i)
        for (std::size_t j = 0; j <= i; ++j)
            for (const IndexMatrix& m : {product(group[i], group[j]), product(group[j], group[i])})
                if (std::find(group.begin(), group.end(), m) == group.end()) group.push_back(m);
    int twofold = 0, threefold = 0, fourfold = 0, sixfold = 0;
    for (const IndexMatrix& m : group) {
        // Negating a matrix of negative determinant leaves its rotation part: a mirror diag(1, 1,
        // -1) becomes diag(-1, -1, 1), which counts as a twofold.
        IndexMatrix proper = m;
        if (determinant(m) < 0)
            for (int& v : proper) v = -v;
        int order = 1;
        // The identity keeps order 1 and is not counted; a matrix that has not returned to it by
        // the sixth power leaves with 7 and is not counted either.
        for (IndexMatrix power = proper; power != identity && order <= 6; power = product(power, proper)) ++order;
        twofold += order == 2;
        threefold += order == 3;
        fourfold += order == 4;
        sixfold += order == 6;
    }
    // One threefold axis gives two rotations of order 3, so four axes give at least 8. The order
    // of the tests matters: 432 also has fourfolds, and group 6 also has threefolds. Mirrors count
    // too, so mm2 reaches three twofolds, while 2/m has two and stays monoclinic.
    if (threefold >= 8) return system_cubic;
    if (sixfold > 0) return system_hexagonal;
    if (fourfold > 0) return system_tetragonal;
    if (threefold > 0) return system_trigonal;
    if (twofold >= 3) return system_orthorhombic;
    if (twofold > 0) return system_monoclinic;
    return system_triclinic;
}

TEST_F(PointGroups, CrystalSystemOfEveryCodeAsItsOperationsMakeIt) {
    std::vector<int> codes;
    for (int code = 1; code <= 32; ++code) codes.push_back(code);
    for (int code : {111, 112, 113, 119, 126}) codes.push_back(code);
    for (int code : codes) {
        EXPECT_EQ(pg_crystal_system(code), system_of_operations(code, false)) << "point group " << code;
        // Trigonal groups have a second set of generators for rhombohedral axes, which must lead
        // to the same system.
        if (pg_crystal_system(code) == system_trigonal)
            EXPECT_EQ(system_of_operations(code, true), system_trigonal) << "point group " << code << " rhombohedral";
    }
    EXPECT_EQ(pg_crystal_system(0), 0);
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

// The two results have different sources: pg_index comes from the current crystal (111 gives 11),
// orient_setting from crystal 1 (126 gives 26).
TEST_F(PointGroups, OrientSettingFollowsCrystalOne) {
    bc.point_group[1] = 126;
    bc.point_group[2] = 111;
    bc.cur_crystal = 2;
    setigrp();
    EXPECT_EQ(bc.pg_index, 11);
    EXPECT_EQ(bc.orient_setting, 26);
}

// The space-group number settles what the folded code leaves open: 162 and 164 both start from 13,
// but only 162 turns it into 113.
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
        // Starting from 1 makes the rows that expect 0 show that setorient clears the flag.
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
