// CIF files written by other programs (ASE, pymatgen, gemmi, Open Babel, cod-tools) give the cell
// and space group that gemmi reads from them (tests/import/cif_files/expected.txt, written with
// the files by make_cif_fixtures.py). Coordinates-only macromolecular files are read on unit
// Cartesian axes.
#include "cif.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "blocks.h"
#include "import_fixture.h"
#include "reader_fixture.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace cif_real_files_test_file {

using import_test::ScriptedChoices;
using kaldex::test::ScriptedSeam;

namespace {

struct Expected {
    std::string file;
    double cell[6];
    int number;
    bool cartesian;
};

std::vector<Expected> expected_files() {
    std::vector<Expected> list;
    std::ifstream in(std::string(KALDEX_SOURCE_DIR) + "/tests/import/cif_files/expected.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Expected e{};
        int cartesian = 0;
        words >> e.file;
        for (double& v : e.cell) words >> v;
        words >> e.number >> cartesian;
        e.cartesian = cartesian != 0;
        list.push_back(e);
    }
    return list;
}

}  // namespace

TEST(CifRealFiles, CellAndSpaceGroupAsGemmiReadsThem) {
    const std::vector<Expected> files = expected_files();
    ASSERT_GE(files.size(), 30u);
    for (const Expected& e : files) {
        SCOPED_TRACE(e.file);
        import_test::reset_model();
        ScriptedChoices choices;
        choices.path = std::string(KALDEX_SOURCE_DIR) + "/tests/import/cif_files/" + e.file;
        ScriptedSeam seam;
        if (e.cartesian)
            seam.expect("This is apparently a PDB/mmCIF file, giving data for a molecule.  Imported data will probably "
                        "be invalid.  You may be able to get the datafrom the CRYST1 line",
                        "Message");
        seam.allow_any(wxOK);
        const reader_test::WithoutFileLine without(choices.path);
        ASSERT_EQ(switchimport(3), 1);
        // The engine notes a group whose system differs from the cell's: P 1 written for a cubic
        // cell, a molecule on Cartesian axes. A trigonal group on hexagonal axes is trigonal.
        const bool other_system = e.number == 1 || e.cartesian;
        for (const auto& p : seam.seen()) {
            if (other_system && p.text == "Warning: space group does not match axis type") continue;
            if (p.text.rfind("This is apparently", 0) != 0)
                ADD_FAILURE() << "unexpected message [" << p.caption << "] " << p.text;
        }
        const double got[6] = {bc.cell_a[1], bc.cell_b[1], bc.cell_c[1], bc.cell_alpha[1], bc.cell_beta[1], bc.cell_gamma[1]};
        const double unit[6] = {1, 1, 1, 90, 90, 90};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], e.cartesian ? unit[i] : e.cell[i], 1e-4) << i;
        EXPECT_EQ(bc.spgp_number_value, e.number);
        if (e.number >= 143 && e.number <= 167 && !e.cartesian) EXPECT_EQ(bc.xtl_system[1], system_trigonal);
        EXPECT_GT(bc.point_group[1], 0);
        EXPECT_GE(bc.xtl_form_last[1], bc.xtl_form_first[1]);  // default forms
    }
}

}  // namespace cif_real_files_test_file
