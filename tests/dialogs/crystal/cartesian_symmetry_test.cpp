// The symmetry line of the "Symmetry - Cartesian Matrices" dialog.
#include "cartesian_symmetry.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "crystal_fixture.h"

namespace {

// Checks the line for the current crystal: sign mode 1 reads "acentric", while crystal 2, whose
// sign mode and count the reset left at zero, reads "centric" with 0 matrices, so nothing of
// crystal 1 carries over.
TEST(CartesianSymmetryLine, SymbolSignModeAndCount) {
    crystal_test::reset_crystal_model();
    std::snprintf(bc.point_group_symbol[1], sizeof bc.point_group_symbol[1], "icosa");
    bc.sym_sign_mode[1] = 1;
    bc.symmat_count[1] = 2;
    EXPECT_EQ(cartesian_symmetry_line(), "Symbol: icosa - acentric  - matrices: 2");
    bc.cur_crystal = 2;
    std::snprintf(bc.point_group_symbol[2], sizeof bc.point_group_symbol[2], "m3m");
    EXPECT_EQ(cartesian_symmetry_line(), "Symbol: m3m - centric  - matrices: 0");
}

}  // namespace
