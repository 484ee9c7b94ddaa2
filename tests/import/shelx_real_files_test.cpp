// SHELX files written by another program (ASE) and a hand-written refinement file: the cell and
// space group they hold.
#include "shelx.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "blocks.h"
#include "reader_fixture.h"
#include "initial.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace shelx_real_files_test_file {

using kaldex::test::ScriptedSeam;

namespace {

const std::string folder = std::string(KALDEX_SOURCE_DIR) + "/tests/import/shelx_files/";

int import_file(const std::string& name) {
    import_test::reset_model();
    init_shelx_tags();
    return reader_test::read_path(reader_test::through(2), folder + name);
}

}  // namespace

// ASE writes the structure in P1: the cell, LATT -1 and every atom, no SYMM lines.
TEST(ShelxRealFiles, AseResFilesGiveTheirCellInP1) {
    std::ifstream expected(folder + "expected.txt");
    std::string line;
    int files = 0;
    while (std::getline(expected, line)) {
        std::istringstream in(line);
        std::string name;
        double cell[6];
        in >> name >> cell[0] >> cell[1] >> cell[2] >> cell[3] >> cell[4] >> cell[5];
        SCOPED_TRACE(name);
        ++files;
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        ASSERT_EQ(import_file(name), 1);
        for (const auto& p : seam.seen()) {
            // P 1 on axes of a higher system is noted by the engine.
            if (p.text != "Warning: space group does not match axis type")
                ADD_FAILURE() << "unexpected message [" << p.caption << "] " << p.text;
        }
        const double got[6] = {bc.cell_a[1], bc.cell_b[1], bc.cell_c[1], bc.cell_alpha[1], bc.cell_beta[1], bc.cell_gamma[1]};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], cell[i], 1e-6) << i;
        EXPECT_EQ(bc.spgp_number_value, 1);
    }
    EXPECT_EQ(files, 4);
}

TEST(ShelxRealFiles, RefinementFileWithOperators) {
    ScriptedSeam seam;
    ASSERT_EQ(import_file("rutile.res"), 1);
    EXPECT_STREQ(bc.crystal_title[1], "rutile in P4(2)/mnm");
    EXPECT_DOUBLE_EQ(bc.cell_a[1], 4.5937);
    EXPECT_DOUBLE_EQ(bc.cell_c[1], 2.9587);
    EXPECT_EQ(bc.spgp_number_value, 136);
    EXPECT_EQ(bc.xtl_system[1], system_tetragonal);
}

}  // namespace shelx_real_files_test_file
