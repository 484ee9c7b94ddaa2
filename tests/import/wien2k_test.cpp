// The WIEN2K reader: lattice line, bohr cell and the rhombohedral conversion, atom blocks, the
// symmetry rows as operator texts, the line codes of a short file, and files written by ASE.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "blocks.h"
#include "reader_fixture.h"
#include "import_ops.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace wien2k_test_file {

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
    // The cell is now rhombohedral: the symbol's group takes its rhombohedral setting.
    const std::string text =
        file(lattice_line("R", 0, " 166_R-3m"), cell_line(9.0, 9.0, 30.0, 90, 90, 120), "", symmetry({}));
    ASSERT_EQ(import_struct(text), 1);
    EXPECT_TRUE(seam.seen().empty());
    EXPECT_STREQ(bc.spgp_hm, "R-3m:R");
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
    // A translation that is no twelfth keeps its number, for the engine to refuse by name.
    EXPECT_STREQ(bc.symop_text[1], "0.1+x-y,1/3+y,0.875+z");
}

// The translation is the number after the matrix, however it is written.
TEST(Wien2k, TranslationsInAnyLayout) {
    const struct {
        const char* row;
        const char* text;
    } cases[] = {
        {" 0 0 1 0.50000000", "1/2+z"},  // (3I2,F11.8)
        {" 0 0 10.33333333", "1/3+z"},  // F10.8 without its blank
        {" 0 0 1 .50", "1/2+z"},        // F4.2
        {" 0 0 1  .5000000", "1/2+z"},  // F10.7
        {" 0 0 1-0.66666667", "-2/3+z"},
        {" 0 0 10.16666667", "1/6+z"},
        {" 0 0 11.00000000", "+z"},
        {" 0 0 1", "+z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        const std::string op = std::string(" 1 0 0 0.0\n 0 1 0 0.0\n") + c.row + "\n       1\n";
        const std::string text = file(lattice_line("P", 0, " 1_P1"), cell_line(9, 10, 11, 80, 85, 95), "",
                                      "   1      NUMBER OF SYMMETRY OPERATIONS\n" + op);
        ASSERT_EQ(import_struct(text), 1);
        ASSERT_EQ(bc.symop_count, 1);
        EXPECT_EQ(bc.symop_text[0], std::string("+x,+y,") + c.text);
    }
}

// Angles WIEN2K leaves to the lattice type are implied; a zero angle of any other lattice is
// refused by name and nothing is imported.
TEST(Wien2k, AnglesOfTheLatticeType) {
    const struct {
        const char* letter;
        const char* cell;
        double alpha, beta, gamma;
    } cases[] = {
        {"H", "  6.000000  6.000000 23.000000\n", 90, 90, 120},
        {"H", "  6.000000  6.000000 23.000000  0.000000 90.000000120.000000\n", 90, 90, 120},
        {"H", "  6.000000  0.000000 23.000000\n", 90, 90, 120},
        {"F", "  7.000000  7.000000  7.000000\n", 90, 90, 90},
        {"B", "  7.000000  7.000000  9.000000\n", 90, 90, 90},
        {"CXY", "  7.000000  8.000000  9.000000\n", 90, 90, 90},
        {"CXZ", "  7.000000  8.000000  9.000000  0.000000  0.000000100.000000\n", 90, 90, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + " " + c.cell);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        ASSERT_EQ(import_struct(file(lattice_line(c.letter, 0, ""), c.cell, "", symmetry({}))), 1);
        EXPECT_DOUBLE_EQ(bc.cell_alpha[1], c.alpha);
        EXPECT_DOUBLE_EQ(bc.cell_beta[1], c.beta);
        EXPECT_DOUBLE_EQ(bc.cell_gamma[1], c.gamma);
        EXPECT_DOUBLE_EQ(bc.cell_b[1], c.letter[0] == 'H' ? bc.cell_a[1] : bc.cell_b[1]);
    }
    for (const char* letter : {"P", "CXZ"}) {
        SCOPED_TRACE(letter);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        EXPECT_EQ(import_struct(file(lattice_line(letter, 0, ""), "  9.000000  9.000000  9.000000\n", "", symmetry({}))),
                  0);
        ASSERT_EQ(seam.seen().size(), 1u);
        EXPECT_EQ(seam.seen()[0].caption, "Error");
        EXPECT_NE(seam.seen()[0].text.find("The unit cell 4.76259, 4.76259, 4.76259, "), std::string::npos)
            << seam.seen()[0].text;
        EXPECT_NE(seam.seen()[0].text.find(" = 0 is no cell angle"), std::string::npos) << seam.seen()[0].text;
    }
}

TEST(Wien2k, OperatorsGiveTheGroupWhenTheOptionsAskForThem) {
    const int screw[3][3] = {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    const int glide[3][3] = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    const double half[3] = {0, 0.5, 0.5};
    const std::string ops = symmetry({operation(identity, no_shift, 1), operation(screw, half, 2),
                                      operation(inversion, no_shift, 3), operation(glide, half, 4)});
    // The symbol says P-1; the operators say P 1 21/c 1, and one notice says which is used.
    import_test::TempFile struct_file(file(lattice_line("P", 0, " 2_P-1"), cell_line(10, 11, 12, 90, 100, 90), "", ops),
                                      "x.struct");
    {
        ScriptedSeam seam;
        seam.expect(reader_test::other_group(struct_file.path(), "space-group symbol 'P-1'",
                                             "the symmetry operators are used"),
                    "Message");
        ASSERT_EQ(reader_test::import_file(21, struct_file, 1), 1);
        EXPECT_EQ(bc.spgp_number_value, 14);
    }
    {
        ScriptedSeam seam;
        seam.expect(reader_test::other_group(struct_file.path(), "space-group symbol 'P-1'",
                                             "the space-group symbol is used"),
                    "Message");
        ASSERT_EQ(reader_test::import_file(21, struct_file, 0), 1);
        EXPECT_EQ(bc.spgp_number_value, 2);
        EXPECT_EQ(bc.xtl_system[1], system_triclinic);  // P-1 on the monoclinic cell: its axes fit
    }
}

TEST(Wien2k, MultiplicityLinesAndAMissingAtomHeader) {
    const std::string blocks =
        atom_block(1, "Ti 1", 22.0, 2) + atom_block(2, "O", 7.6, 4, "XTOM") + atom_block(3, "X", 9e9, 1);
    import_test::TempFile struct_file(
        file(lattice_line("P", 3, " 136_P42/mnm"), cell_line(8.68, 8.68, 5.59, 90, 90, 90), blocks, symmetry({})),
        "rutile.struct");
    ScriptedSeam seam;
    seam.expect("ATOM line not found in " + struct_file.path(), "Message");
    ASSERT_EQ(reader_test::import_file(21, struct_file), 1);
    ASSERT_EQ(atoms.size(), 3u);
    EXPECT_STREQ(atoms[0].label, "Ti1");
    EXPECT_EQ(atoms[0].atomic_number, 22);
    EXPECT_EQ(atoms[1].atomic_number, 8);  // 7.6 rounds to 8
    EXPECT_EQ(atoms[2].atomic_number, 2147483647);  // beyond an int: its largest value
    EXPECT_EQ(bc.spgp_number_value, 136);
}

// A file cut after its n-th line fails with the code of the missing line and imports nothing.
// (An empty file is refused before it is read.)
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
    } cases[] = {{1, "2.000000"}, {2, "3.000000"}, {3, "4.000000"},  {4, "5.000000"},
                 {5, "5.100000"}, {6, "5.100000"}, {7, "5.100000"}, {9, "5.000000"},  {11, "6.000000"},
                 {13, "6.000000"}, {15, "6.000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        std::string text;
        for (int i = 0; i < c.kept; ++i) text += lines[i];
        import_test::TempFile struct_file(text, "cut.struct");
        ScriptedSeam seam;
        seam.expect(reader_test::line_error(struct_file.path(), c.code), "Error");
        EXPECT_EQ(reader_test::import_file(21, struct_file), 0);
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

// Files in the layouts of real ones: no space-group symbol (",NEW format" where it would be),
// "Atom", translations without their blank, a hexagonal cell line without angles or with alpha 0.
// On default options the group comes from the file's own operations.
TEST(Wien2kRealFiles, OperationsGiveTheGroupWhenNoSymbolIsGiven) {
    const double corundum_a = std::sqrt(3 * 4.7589 * 4.7589 + 12.991 * 12.991) / 3;
    const double corundum_alpha = 2 * std::asin(3 / (2 * std::sqrt(3 + 12.991 * 12.991 / (4.7589 * 4.7589)))) * 180 / M_PI;
    const struct {
        const char* name;
        const char* number;
        int system;
        int lattice_code;
        double cell[6];
    } cases[] = {
        {"gaas", "216", system_cubic, 5, {5.6533, 5.6533, 5.6533, 90, 90, 90}},
        {"quartz", "154", system_trigonal, 1, {4.9134, 4.9134, 5.4052, 90, 90, 120}},
        {"corundum", "167:R", system_trigonal, 1,
         {corundum_a, corundum_a, corundum_a, corundum_alpha, corundum_alpha, corundum_alpha}},
        {"mos2", "194", system_hexagonal, 1, {3.1604, 3.1604, 12.295, 90, 90, 120}},
    };
    const std::string folder = std::string(KALDEX_SOURCE_DIR) + "/tests/import/wien2k_files/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ifstream f(folder + c.name + ".struct");
        std::stringstream text;
        text << f.rdbuf();
        ScriptedSeam seam;
        ASSERT_EQ(import_struct(text.str()), 1);
        EXPECT_TRUE(seam.done());
        EXPECT_STREQ(bc.spgp_number, c.number);
        EXPECT_EQ(bc.xtl_system[1], c.system);
        EXPECT_EQ(bc.import_lattice_code, c.lattice_code);
        const double got[6] = {bc.cell_a[1], bc.cell_b[1], bc.cell_c[1], bc.cell_alpha[1], bc.cell_beta[1],
                               bc.cell_gamma[1]};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], c.cell[i], 1e-5) << i;
        EXPECT_EQ(atoms.size(), 2u);
    }
}

// Operation rows written without blanks ("010000", as WIEN2K's fixed columns allow), and a
// translation that is no twelfth: the group comes from the operations, or nothing is imported.
TEST(Wien2k, OperationsInFixedColumnsAndTranslationsThatAreNoTwelfth) {
    const std::string identity_op = " 1 0 0 0.00000000\n 0 1 0 0.00000000\n 0 0 1 0.00000000\n       1\n";
    const struct {
        const char* name;
        std::string second;
        int result, number;
    } cases[] = {
        {"blanks", "-1 0 0 0.00000000\n 0-1 0 0.00000000\n 0 0-1 0.00000000\n       2\n", 1, 2},
        {"no blanks", "-10000 0.00000000\n00-100 0.00000000\n0000-1 0.00000000\n       2\n", 1, 2},
        {"leading zeros", "-10000 0.00000000\n000100 0.50000000\n0000-1 0.00000000\n       2\n", 1, 4},
        {"no twelfth", "-1 0 0 0.10000000\n 0-1 0 0.00000000\n 0 0-1 0.00000000\n       2\n", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        import_test::reset_model();
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        const std::string text = file(lattice_line("P", 0, ""), cell_line(9, 10, 11, 90, 100, 90), "",
                                      "   2      NUMBER OF SYMMETRY OPERATIONS\n" + identity_op + c.second);
        EXPECT_EQ(import_struct(text), c.result);
        if (c.result == 1) {
            EXPECT_EQ(bc.spgp_number_value, c.number);
            EXPECT_FALSE(import_test::forms_of(1).empty());
        } else {
            ASSERT_FALSE(seam.seen().empty());
            EXPECT_NE(seam.seen().back().text.find("nothing imported"), std::string::npos) << seam.seen().back().text;
        }
    }
}

// Operations of m-3m about an origin a quarter along the body diagonal, in the old layout (atom
// lines without "ATOM") and naming no group: the table holds no such setting. The crystal keeps
// the point group of the operations and gets no P 1 names that a Donnay-Harker list would take;
// the messages name the file.
TEST(Wien2k, OperationsInASettingTheTableLacksKeepTheirPointGroupAndNoP1) {
    const double shift[3] = {0.25, 0.25, 0.25};
    const int permutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    std::vector<std::string> ops;
    for (const auto& p : permutations)
        for (int signs = 0; signs < 8; ++signs) {
            int m[3][3] = {};
            for (int r = 0; r < 3; ++r) m[r][p[r]] = (signs >> r) & 1 ? -1 : 1;
            double t[3];
            for (int r = 0; r < 3; ++r) {
                double turned = 0;
                for (int c = 0; c < 3; ++c) turned += m[r][c] * shift[c];
                t[r] = std::fmod(shift[r] - turned + 2.0, 1.0);
            }
            ops.push_back(operation(m, t, static_cast<int>(ops.size()) + 1));
        }
    import_test::TempFile struct_file(file(lattice_line("P", 1, ""), cell_line(7, 7, 7, 90, 90, 90),
                                           atom_block(1, "Cu", 29, 1, "    "), symmetry(ops)),
                                      "old.struct");
    const std::string& path = struct_file.path();
    ScriptedSeam seam;
    seam.expect("ATOM line not found in " + path, "Message");
    seam.expect("Unable to assign space-group symbols", "Message");
    seam.expect("Off-origin inversion detected", "Message");
    seam.expect(reader_test::no_table_setting(path), "Message");
    ASSERT_EQ(reader_test::import_file(21, struct_file), 1);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.pg_index, 32);
    EXPECT_EQ(bc.spgp_number_value, 0);
    EXPECT_STREQ(bc.spgp_hm, "");
    EXPECT_STREQ(bc.spgp_number, "");
    EXPECT_EQ(import_test::forms_of(1), std::vector<std::string>{"1 0 0"});
}

// A line longer than a WIEN2K line can be (here the cell line) is read for its columns and the rest
// of it passed over, said with the file and the line; the lines after it are read as they stand.
TEST(Wien2k, LongLineIsCutNotReadAsFurtherLines) {
    const std::string cell = cell_line(7.67, 7.67, 7.67, 90, 90, 90);
    import_test::TempFile struct_file(file(lattice_line("F", 1, " 225_Fm-3m"),
                                           cell.substr(0, cell.size() - 1) + std::string(4000, '9') + "\n",
                                           atom_block(1, "Cu1", 29.0, 1), symmetry({})),
                                      "long.struct");
    ScriptedSeam seam;
    seam.expect(struct_file.path() + " has a line longer than 127 characters (line 4) - the rest of it is not read",
                "Message");
    ASSERT_EQ(reader_test::import_file(21, struct_file), 1);
    EXPECT_TRUE(seam.done());
    EXPECT_NEAR(bc.cell_a[1], 4.058789, 1e-6);
    EXPECT_EQ(bc.spgp_number_value, 225);
    EXPECT_EQ(atoms.size(), 1u);
}

// An F cubic cell whose operations are those of -3m about [1 1 1] (a trigonal structure on a
// cubic-shaped cell): the crystal takes rhombohedral axes and keeps -3m, whose face copies are
// exactly the operations', with no word on axes that lie elsewhere.
TEST(Wien2k, TrigonalOperationsOnAnFCubicCellKeepTheirPointGroupOnRhombohedralAxes) {
    using Matrix = std::array<std::array<int, 3>, 3>;
    auto product = [](const Matrix& a, const Matrix& b) {
        Matrix m{};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k) m[r][c] += a[r][k] * b[k][c];
        return m;
    };
    // The threefold z,x,y, the inversion and the mirror y,x,z, closed by products.
    std::set<Matrix> group = {Matrix{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, Matrix{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}},
                              Matrix{{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}}};
    for (bool grew = true; grew;) {
        grew = false;
        const std::set<Matrix> now = group;
        for (const Matrix& a : now)
            for (const Matrix& b : now) grew = group.insert(product(a, b)).second || grew;
    }
    ASSERT_EQ(group.size(), 12u);
    std::vector<std::string> ops;
    for (const Matrix& m : group) {
        const int rows[3][3] = {{m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]}, {m[2][0], m[2][1], m[2][2]}};
        ops.push_back(operation(rows, no_shift, static_cast<int>(ops.size()) + 1));
    }
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    ASSERT_EQ(import_struct(file(lattice_line("F", 1, ""), cell_line(10.2, 10.2, 10.2, 90, 90, 90),
                                 atom_block(1, "Si", 14.0, 1), symmetry(ops))),
              1);
    for (const kaldex::test::Prompt& p : seam.seen())
        EXPECT_EQ(p.text.find("do not lie where"), std::string::npos) << p.text;
    EXPECT_EQ(bc.point_group[1], 13);
    EXPECT_EQ(bc.xtl_rhombo[1], 1);
    EXPECT_EQ(bc.xtl_system[1], system_trigonal);
}

}  // namespace wien2k_test_file
