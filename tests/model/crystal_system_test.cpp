// The crystal system rule: the point group's system where the cell fits it, else the cell's shape.
#include "crystal_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "blocks.h"

namespace {

// Each row pairs a class and an axes flag with a cell, and the expected system shows which of them
// decides. On the cell 5, 5, 5 with right angles, class -1 stays triclinic because such a cell
// meets its demands too, while no class at all gives cubic. m3m on 5, 5, 7 cannot be cubic, so the
// shape decides and the result is tetragonal.
TEST(CrystalSystem, PointGroupWhereTheCellFitsItElseTheCellsShape) {
    struct Case {
        const char* name;
        // A point group of 0 stands for no class, which leaves the flag and the cell to decide.
        // The flag matters on equal axes with equal angles: class 13 on 5, 5, 5, 80, 80, 80 is
        // trigonal with the flag at 1 but triclinic with it at 0.
        int point_group, rhombohedral;
        // Three lengths, then alpha, beta and gamma in degrees. A beta of 90.013 already counts as
        // off 90, so the mmm row falls from orthorhombic to monoclinic.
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

// A cell read from a structure file takes the values its system fixes where they lie within the
// file's digits; a value the system leaves free stays as read, however near 90 or another value.
TEST(CrystalSystem, StructureCellSnapTakesOnlyTheValuesTheSystemFixes) {
    struct Case {
        const char* name;
        // The unique axis tells which angle stays free in the monoclinic rows; the rows of other
        // systems all pass b.
        int system, rhombohedral, unique_axis;
        double cell[6];
        // The expected return value. The rows bracket the angle tolerance: 90.009 is still taken
        // as 90, while 90.02 makes the whole cell unfit.
        bool fits;
        // Fixed lengths take the value of a, and rhombohedral angles take alpha rather than 90:
        // 90.003, 90.001, 90.003 become three times 90.003. In the tetragonal row b becomes 5, but
        // c stays at 5.00005 because that system leaves it free.
        double snapped[6];  // the cell after the snap (the cell read where it does not fit)
    };
    // Short names keep each row on one line. Since c is an axis here, the loop below calls its
    // case t.
    constexpr int b = monoclinic_unique_b, a = monoclinic_unique_a, c = monoclinic_unique_c;
    // clang-format off
    const Case cases[] = {
        {"monoclinic b, beta 90.003 free",          system_monoclinic,   0, b, {5, 6, 7, 90, 90.003, 90},              true,  {5, 6, 7, 90, 90.003, 90}},
        {"monoclinic b, beta 90.005 free",          system_monoclinic,   0, b, {5, 6, 7, 90, 90.005, 90},              true,  {5, 6, 7, 90, 90.005, 90}},
        {"monoclinic b, alpha and gamma fixed",     system_monoclinic,   0, b, {5, 6, 7, 90.004, 90.003, 89.996},      true,  {5, 6, 7, 90, 90.003, 90}},
        {"monoclinic b, gamma too far from 90",     system_monoclinic,   0, b, {5, 6, 7, 90, 100, 90.02},             false, {5, 6, 7, 90, 100, 90.02}},
        {"monoclinic b on a cell of unique axis a", system_monoclinic,   0, b, {5, 6, 7, 100, 90, 90},                false, {5, 6, 7, 100, 90, 90}},
        {"monoclinic a, alpha free",                system_monoclinic,   0, a, {5, 6, 7, 90.003, 90.002, 89.999},      true,  {5, 6, 7, 90.003, 90, 90}},
        {"monoclinic c, gamma free",                system_monoclinic,   0, c, {5, 6, 7, 90.004, 90.002, 90.003},      true,  {5, 6, 7, 90, 90, 90.003}},
        {"orthorhombic, every angle fixed",         system_orthorhombic, 0, b, {5, 6, 7, 90.004, 89.996, 90.009},      true,  {5, 6, 7, 90, 90, 90}},
        {"tetragonal, c near a free",               system_tetragonal,   0, b, {5, 5.00005, 5.00005, 90, 90, 90.003},  true,  {5, 5, 5.00005, 90, 90, 90}},
        {"hexagonal, c free",                       system_hexagonal,    0, b, {5, 5.00004, 5.00004, 89.997, 90, 119.995}, true, {5, 5, 5.00004, 90, 90, 120}},
        {"trigonal on hexagonal axes",              system_trigonal,     0, b, {5, 5, 7, 90.002, 90, 120.003},         true,  {5, 5, 7, 90, 90, 120}},
        {"rhombohedral, alpha 90.003 free",         system_trigonal,     1, b, {5, 5.00004, 5, 90.003, 90.001, 90.003}, true, {5, 5, 5, 90.003, 90.003, 90.003}},
        {"cubic, every value fixed",                system_cubic,        0, b, {5, 5.00005, 4.99998, 90.003, 89.999, 90}, true, {5, 5, 5, 90, 90, 90}},
        {"triclinic, nothing fixed",                system_triclinic,    0, b, {5, 6, 7, 90.003, 89.997, 90.001},      true,  {5, 6, 7, 90.003, 89.997, 90.001}},
    };
    // clang-format on
    for (const Case& t : cases) {
        // The snap changes the array it is given, so it works on a copy and the constant table
        // keeps the cell as read.
        double cell[6];
        std::copy(t.cell, t.cell + 6, cell);
        EXPECT_EQ(snap_structure_cell(t.system, t.rhombohedral, t.unique_axis, cell), t.fits) << t.name;
        // The comparison is exact on purpose: a tolerance would hide a free 90.003 wrongly pulled
        // to 90, or a fixed angle left at 90.004. It also runs for cells that do not fit, which
        // must come back unchanged.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(cell[i], t.snapped[i]) << t.name << ", value " << i;
    }
}

// The free angle of a monoclinic crystal: its cell's where the cell has exactly two right angles,
// else beta (the program's monoclinic groups have their unique axis on b).
TEST(CrystalSystem, MonoclinicUniqueAxisOfACell) {
    const struct {
        // Alpha, beta and gamma. With exactly two at 90, the third names the axis: 100, 90, 90
        // gives a. Three right angles, or only one as in 80, 100, 90, fall back to b.
        double angles[3];
        int axis;
    } cases[] = {
        {{90, 100, 90}, monoclinic_unique_b}, {{100, 90, 90}, monoclinic_unique_a},
        {{90, 90, 100}, monoclinic_unique_c}, {{90, 90, 90}, monoclinic_unique_b},
        {{80, 100, 90}, monoclinic_unique_b}, {{90, 90.003, 90}, monoclinic_unique_b},
    };
    for (const auto& t : cases) {
        // The lengths are the same unequal three in each case, so only the angles can change the
        // answer.
        const double cell[6] = {5, 6, 7, t.angles[0], t.angles[1], t.angles[2]};
        EXPECT_EQ(monoclinic_unique_axis(cell), t.axis) << t.angles[0] << " " << t.angles[1] << " " << t.angles[2];
    }
}

}  // namespace
