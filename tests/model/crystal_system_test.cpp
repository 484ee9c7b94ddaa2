// The crystal system rule: the point group's system where the cell fits it, else the cell's shape.
#include "crystal_system.h"

#include <gtest/gtest.h>

#include "blocks.h"

namespace {

TEST(CrystalSystem, PointGroupWhereTheCellFitsItElseTheCellsShape) {
    struct Case {
        const char* name;
        int point_group, rhombohedral;
        double cell[6];
        int system;
    };
    // clang-format off
    const Case cases[] = {
        {"cubic class on the unit cell",              32, 0, {1, 1, 1, 90, 90, 90},        system_cubic},
        {"no class on the unit cell",                  0, 0, {1, 1, 1, 90, 90, 90},        system_cartesian},
        {"no class on a cube",                         0, 0, {5, 5, 5, 90, 90, 90},        system_cubic},
        {"-1 on a cube",                               2, 0, {5, 5, 5, 90, 90, 90},        system_triclinic},
        {"2/m on a right-angled cell",                 5, 0, {5, 6, 7, 90, 90, 90},        system_monoclinic},
        {"2/m, unique axis c",                         5, 0, {5, 6, 7, 90, 90, 100},       system_monoclinic},
        {"mmm with beta a little off 90",              8, 0, {5, 6, 7, 90, 90.013, 90},    system_monoclinic},
        {"m3m on a tetragonal cell",                  32, 0, {5, 5, 7, 90, 90, 90},        system_tetragonal},
        {"32 on hexagonal axes",                      11, 0, {5, 5, 7, 90, 90, 120},       system_trigonal},
        {"-3m on rhombohedral axes",                  13, 1, {5, 5, 5, 80, 80, 80},        system_trigonal},
        {"-3m on rhombohedral axes, hexagonal flag",  13, 0, {5, 5, 5, 80, 80, 80},        system_triclinic},
        {"3 on rhombohedral axes of a cube",           9, 1, {5, 5, 5, 90, 90, 90},        system_trigonal},
        {"no class, rhombohedral flag",                0, 1, {5, 5, 5, 80, 80, 80},        system_trigonal},
        {"no class on hexagonal axes",                 0, 0, {5, 5, 7, 90, 90, 120},       system_hexagonal},
        {"6/mmm on a monoclinic cell",                27, 0, {5, 6, 7, 90, 90, 120},       system_monoclinic},
        {"-3 in another orientation",                113, 0, {5, 5, 7, 90, 90, 120},       system_trigonal},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(system_of_crystal(c.point_group, c.rhombohedral, c.cell), c.system) << c.name;
}

}  // namespace
