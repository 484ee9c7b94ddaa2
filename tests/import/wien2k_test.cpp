// The WIEN2K reader: lattice line, bohr cell and the rhombohedral conversion, atom blocks, the
// symmetry rows as operator texts, the line codes of a short file, and files written by ASE.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "blocks.h"
#include "reader_fixture.h"
#include "import_ops.h"

using kaldex::test::ScriptedSeam;

namespace {

using reader_test::atoms;

std::string lattice_line(const std::string& letter, int sites, const std::string& group) {
    char text[128];
    std::snprintf(text, sizeof text, "%-4sLATTICE,NONEQUIV.ATOMS:%3d%s\n", letter.c_str(), sites, group.c_str());
    return text;
}

std::string cell_line(double a, double b, double c, double alpha, double beta, double gamma) {
    char text[128];
    std::snprintf(text, sizeof text, "%10.6f%10.6f%10.6f%10.6f%10.6f%10.6f\n", a, b, c, alpha, beta, gamma);
    return text;
}

// One atom block with its multiplicity and further positions.
std::string atom_block(int n, const char* element, double z, int multiplicity = 1, const char* head = "ATOM") {
    char text[512];
    std::string block;
    std::snprintf(text, sizeof text, "%s%4d: X=0.12500000 Y=0.25000000 Z=0.50000000\n", head, -n);
    block += text;
    std::snprintf(text, sizeof text, "          MULT=%2d          ISPLIT= 8\n", multiplicity);
    block += text;
    for (int i = 1; i < multiplicity; ++i) block += "    -1: X=0.87500000 Y=0.75000000 Z=0.50000000\n";
    std::snprintf(text, sizeof text, "%-10s NPT=  781  R0=0.00005000 RMT=    2.0000   Z:%10.5f\n", element, z);
    block += text;
    block += "LOCAL ROT MATRIX:    1.0000000 0.0000000 0.0000000\n"
             "                     0.0000000 1.0000000 0.0000000\n"
             "                     0.0000000 0.0000000 1.0000000\n";
    return block;
}

// One operation: three rows "%2d%2d%2d%11.8f" and its number.
std::string operation(const int m[3][3], const double t[3], int number) {
    std::string text;
    char row[64];
    for (int r = 0; r < 3; ++r) {
        std::snprintf(row, sizeof row, "%2d%2d%2d%11.8f\n", m[r][0], m[r][1], m[r][2], t[r]);
        text += row;
    }
    std::snprintf(row, sizeof row, "%8d\n", number);
    return text + row;
}

std::string symmetry(const std::vector<std::string>& operations) {
    char head[64];
    std::snprintf(head, sizeof head, "%4d      NUMBER OF SYMMETRY OPERATIONS\n", static_cast<int>(operations.size()));
    std::string text = head;
    for (const auto& op : operations) text += op;
    return text;
}

std::string file(const std::string& lattice, const std::string& cell, const std::string& blocks,
                 const std::string& ops) {
    return "Title of the structure\n" + lattice + "MODE OF CALC=RELA unit=bohr\n" + cell + blocks + ops;
}

int import_struct(const std::string& text, int symmetry_source = 0) {
    reader_test::Seen seen;
    const int result = reader_test::import_text(21, text, "x.struct", symmetry_source, 1, &seen);
    EXPECT_EQ(seen.caption, "Import WIEN2K File");
    EXPECT_EQ(seen.ext, "stw");
    return result;
}

constexpr int identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
constexpr int inversion[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
constexpr double no_shift[3] = {0, 0, 0};

}  // namespace

TEST(Wien2k, FaceCentredCubicInBohrWithItsSymbol) {
    ScriptedSeam seam;
    const std::string text = file(lattice_line("F", 1, " 225_Fm-3m"), cell_line(7.67, 7.67, 7.67, 90, 90, 90),
                                  atom_block(1, "Cu1", 29.0, 1), symmetry({}));
    ASSERT_EQ(import_struct(text), 1);
    EXPECT_STREQ(bc.crystal_title[1], "Title of the structure");
    EXPECT_EQ(bc.import_lattice_code, 5);
    EXPECT_EQ(bc.spgp_number_value, 225);
    EXPECT_STREQ(bc.spgp_hm, "Fm-3m");
    for (double length : {bc.cell_a[1], bc.cell_b[1], bc.cell_c[1]}) EXPECT_NEAR(length, 4.058789, 1e-6);
    EXPECT_EQ(bc.xtl_system[1], system_cubic);
    EXPECT_EQ(import_test::forms_of(1), std::vector<std::string>{"1 0 0"});
    ASSERT_EQ(atoms.size(), 1u);
    EXPECT_STREQ(atoms[0].label, "Cu1");
    EXPECT_EQ(atoms[0].atomic_number, 29);
    EXPECT_DOUBLE_EQ(atoms[0].x, 0.125);
    EXPECT_DOUBLE_EQ(atoms[0].z, 0.5);
}

TEST(Wien2k, LatticeLettersAndTheSpaceGroupColumns) {
    const struct {
        const char* letter;
        const char* group;
        int code;
        int number;
        const char* symbol;
    } cases[] = {
        {"P", " 136 P42/mnm", 1, 136, "P42/mnm"}, {"  H", "194_P63/mmc  ", 1, 194, "P63/mmc"},
        {"CXY", "  12_C2/m", 4, 12, "C2/m"},      {"CYZ", " 38 Amm2", 2, 38, "Amm2"},
        {" B", " 229_Im-3m", 6, 229, "Im-3m"},    {"p", " 221_Pm-3m", 1, 221, "Pm-3m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        const std::string text = file(lattice_line(c.letter, 0, c.group), cell_line(9, 9, 9, 90, 90, 90), "",
                                      symmetry({}));
        ASSERT_EQ(import_struct(text), 1);
        EXPECT_EQ(bc.import_lattice_code, c.code);
        EXPECT_STREQ(bc.spgp_hm, c.symbol);
        EXPECT_EQ(bc.spgp_number_value, c.number);
    }
}

TEST(Wien2k, NumberWithoutSeparatorIsNotTaken) {
    ScriptedSeam seam;
    seam.expect("Insufficient information to assign symmetry - default P-1 will be used", "Message");
    const std::string text =
        file(lattice_line("P", 0, "  225"), cell_line(9, 10, 11, 80, 85, 95), "", symmetry({}));
    ASSERT_EQ(import_struct(text), 1);
    EXPECT_EQ(bc.spgp_number_value, 2);
}

TEST(Wien2k, RhombohedralLatticeOnHexagonalAxes) {
    ScriptedSeam seam;
    // The symbol names the hexagonal setting of the group; the cell is now rhombohedral.
    seam.expect("Error - crystal axes are rhombohedral and space group is non-rhombohedral", "Message");
    const std::string text =
        file(lattice_line("R", 0, " 166_R-3m"), cell_line(9.0, 9.0, 30.0, 90, 90, 120), "", symmetry({}));
    ASSERT_EQ(import_struct(text), 1);
    for (double length : {bc.cell_a[1], bc.cell_b[1], bc.cell_c[1]}) EXPECT_NEAR(length, 5.963524, 1e-6);
    for (double angle : {bc.cell_alpha[1], bc.cell_beta[1], bc.cell_gamma[1]}) EXPECT_NEAR(angle, 47.070154, 1e-6);
    EXPECT_EQ(bc.xtl_system[1], system_trigonal);
    EXPECT_EQ(bc.xtl_rhombo[1], 1);
}

TEST(Wien2k, OperationRowsBecomeOperatorTexts) {
    ScriptedSeam seam;
    const int m1[3][3] = {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    const double t1[3] = {0.5, 0.0, -0.25};
    const int m2[3][3] = {{1, -1, 0}, {0, 1, 0}, {0, 0, 1}};
    const double t2[3] = {0.1, 0.33333333, 0.875};
    const std::string text = file(lattice_line("P", 0, " 2_P-1"), cell_line(9, 10, 11, 80, 85, 95), "",
                                  symmetry({operation(m1, t1, 1), operation(m2, t2, 2)}));
    ASSERT_EQ(import_struct(text), 1);
    ASSERT_EQ(bc.symop_count, 2);
    EXPECT_STREQ(bc.symop_text[0], "1/2-x,+y,-1/4-z");
    EXPECT_STREQ(bc.symop_text[1], "+x-y,1/3+y,7/8+z");
}

TEST(Wien2k, OperatorsGiveTheGroupWhenTheOptionsAskForThem) {
    const int screw[3][3] = {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    const int glide[3][3] = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    const double half[3] = {0, 0.5, 0.5};
    const std::string ops = symmetry({operation(identity, no_shift, 1), operation(screw, half, 2),
                                      operation(inversion, no_shift, 3), operation(glide, half, 4)});
    // The symbol says P-1; the operators say P 1 21/c 1.
    const std::string text =
        file(lattice_line("P", 0, " 2_P-1"), cell_line(10, 11, 12, 90, 100, 90), "", ops);
    {
        ScriptedSeam seam;
        ASSERT_EQ(import_struct(text, 1), 1);
        EXPECT_EQ(bc.spgp_number_value, 14);
    }
    {
        ScriptedSeam seam;
        seam.expect("Warning: space group does not match axis type", "Message");
        ASSERT_EQ(import_struct(text, 0), 1);
        EXPECT_EQ(bc.spgp_number_value, 2);
    }
}

TEST(Wien2k, MultiplicityLinesAndAMissingAtomHeader) {
    ScriptedSeam seam;
    seam.expect("ATOM line not found", "Message");
    const std::string blocks =
        atom_block(1, "Ti 1", 22.0, 2) + atom_block(2, "O", 7.6, 4, "XTOM") + atom_block(3, "X", 9e9, 1);
    const std::string text =
        file(lattice_line("P", 3, " 136_P42/mnm"), cell_line(8.68, 8.68, 5.59, 90, 90, 90), blocks, symmetry({}));
    ASSERT_EQ(import_struct(text), 1);
    ASSERT_EQ(atoms.size(), 3u);
    EXPECT_STREQ(atoms[0].label, "Ti1");
    EXPECT_EQ(atoms[0].atomic_number, 22);
    EXPECT_EQ(atoms[1].atomic_number, 8);  // 7.6 rounds to 8
    EXPECT_EQ(atoms[2].atomic_number, 2147483647);  // beyond an int: its largest value
    EXPECT_EQ(bc.spgp_number_value, 136);
}

// A file cut after its n-th line fails with the code of the missing line and imports nothing.
TEST(Wien2k, ShortFileGivesTheLineCodeAndImportsNothing) {
    const int m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const std::string whole = file(lattice_line("P", 1, " 1_P1"), cell_line(9, 10, 11, 80, 85, 95),
                                   atom_block(1, "Cu", 29, 2), symmetry({operation(m, no_shift, 1)}));
    std::vector<std::string> lines;
    std::istringstream in(whole);
    for (std::string l; std::getline(in, l);) lines.push_back(l + "\n");
    const struct {
        int kept;
        const char* code;
    } cases[] = {{0, "1.000000"}, {1, "2.000000"}, {2, "3.000000"}, {3, "4.000000"},  {4, "5.000000"},
                 {5, "5.100000"}, {6, "5.100000"}, {7, "5.100000"}, {9, "5.000000"},  {11, "6.000000"},
                 {13, "6.000000"}, {15, "6.000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        std::string text;
        for (int i = 0; i < c.kept; ++i) text += lines[i];
        ScriptedSeam seam;
        seam.expect(std::string("Error reading file - line: ") + c.code, "Error");
        bc.crystal_title[1][0] = '\0';
        EXPECT_EQ(import_struct(text), 0);
        EXPECT_STREQ(bc.crystal_title[1], "");
        EXPECT_EQ(seam.busy_depth(), 0);
    }
    ScriptedSeam seam;
    EXPECT_EQ(import_struct(whole), 1);
}

TEST(Wien2k, CancelledOptionsOrFileImportNothing) {
    import_test::reset_model();
    ScriptedSeam seam;
    import_test::ScriptedChoices choices;
    choices.options_answer = false;
    EXPECT_EQ(switchimport(21), 0);
    EXPECT_EQ(choices.file_calls, 0);
    choices.options_answer = true;
    EXPECT_EQ(switchimport(21), 0);
    EXPECT_EQ(choices.file_calls, 1);
}

// ASE writes no space group and an empty symmetry section: the cell (bohr back to angstrom) and the
// lattice are what it was given.
TEST(Wien2kRealFiles, AseStructFilesGiveTheirCell) {
    const std::string folder = std::string(KALDEX_SOURCE_DIR) + "/tests/import/wien2k_files/";
    std::ifstream expected(folder + "expected.txt");
    int files = 0;
    for (std::string line; std::getline(expected, line);) {
        std::istringstream in(line);
        std::string name, letter;
        int sites = 0;
        double cell[6];
        in >> name >> letter >> sites >> cell[0] >> cell[1] >> cell[2] >> cell[3] >> cell[4] >> cell[5];
        SCOPED_TRACE(name);
        ++files;
        std::ifstream f(folder + name + ".struct");
        std::stringstream text;
        text << f.rdbuf();
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        ASSERT_EQ(import_struct(text.str()), 1);
        ASSERT_FALSE(seam.seen().empty());
        EXPECT_EQ(seam.seen()[0].text, "Insufficient information to assign symmetry - default P-1 will be used");
        for (std::size_t i = 1; i < seam.seen().size(); ++i)  // P-1 on the axes of a higher system
            EXPECT_EQ(seam.seen()[i].caption, "Message") << seam.seen()[i].text;
        EXPECT_STREQ(bc.crystal_title[1], "ASE generated");
        const double got[6] = {bc.cell_a[1], bc.cell_b[1], bc.cell_c[1], bc.cell_alpha[1], bc.cell_beta[1],
                               bc.cell_gamma[1]};
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], cell[i], 2e-5) << i;  // six decimals of bohr
        for (int i = 3; i < 6; ++i) EXPECT_NEAR(got[i], cell[i], 1e-5) << i;
        EXPECT_EQ(bc.xtl_rhombo[1], letter == "R" ? 1 : 0);
        EXPECT_EQ(static_cast<int>(atoms.size()), sites);
        EXPECT_EQ(bc.symop_count, 0);
    }
    EXPECT_EQ(files, 4);
}
