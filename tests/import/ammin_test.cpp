// The American Mineralogist reader: data sets found by their atom header lines, the cell line
// and its symbol, the origin offset, header columns cutting the atom lines, and its errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks.h"
#include "reader_fixture.h"
#include "import_ops.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace ammin_test_file {

using kaldex::test::ScriptedSeam;

namespace {

using reader_test::atoms;

// An atom line: each value ends in the last column of its header name.
std::string aligned(const std::string& header, const std::vector<std::string>& values) {
    std::string line;
    std::size_t col = 0;
    for (const std::string& v : values) {
        while (col < header.size() && header[col] == ' ') ++col;
        while (col < header.size() && header[col] != ' ') ++col;
        line += std::string(col > line.size() + v.size() ? col - line.size() - v.size() : 1, ' ') + v;
    }
    return line + "\n";
}

const std::string quartz_header = "atom       x         y         z     Uiso";
const std::string quartz = "Quartz\n"
                           "Levien L, Prewitt C T, Weidner D J\n"
                           "American Mineralogist 65 (1980) 920-930\n"
                           "      4.916     4.916     5.405    90.000    90.000   120.000 P3_221\n" +
                           quartz_header + "\n" + aligned(quartz_header, {"Si", ".4697", "0.00000", "0.00000", ".0117"}) +
                           aligned(quartz_header, {"O", ".4135", ".2669", ".1191", ".0200"});

// A tetragonal data set with an origin offset line after its starred symbol; an empty field reads 0.
const std::string scheelite_header = "atom       x         y         z     occ     Biso";
const std::string scheelite = "Scheelite\n"
                              "Hazen R M, Finger L W\n"
                              "      5.243     5.243    11.376    90.000    90.000    90.000 *P4_2/n\n"
                              "   0.0   0.25   0.125\n" +
                              scheelite_header + "\n" + aligned(scheelite_header, {"W", "0.0", "0.0", "0.0", "0.0", "0.4"}) +
                              aligned(scheelite_header, {"O", ".1505", ".0086", ".2106", ".5"}) + "<end of data>\n" +
                              aligned(scheelite_header, {"Ca", ".5", ".5", ".5", "1.0", "0.5"});

const std::string corundum_header = "atom    x     y     z     U(1,1) U(2,2) U(3,3) U(1,2) U(1,3) U(2,3)";
const std::string anisotropic =
    "Corundum\n"
    "      4.759     4.759    12.991    90.000    90.000   120.000 R-3c\n" +
    corundum_header + "\n" +
    aligned(corundum_header, {"Al", "0", "0", ".3523", ".0031", ".0031", ".0029", ".0015", "0", "0.0007"}) + "\n" +
    aligned(corundum_header, {"Ox", ".3064", "0", ".25", ".0032", ".0039", ".0036", ".0019", ".0003", ".0006"});

int import_amc(const std::string& text, int data_set = 1, reader_test::Seen* seen = nullptr) {
    return reader_test::import_text(13, text, "x.amc", 0, data_set, seen);
}

}  // namespace

TEST(AmMineral, OneDataSetWithoutTheChooser) {
    ScriptedSeam seam;
    reader_test::Seen seen;
    ASSERT_EQ(import_amc(quartz, 1, &seen), 1);
    EXPECT_EQ(seen.data_set_calls, 0);
    EXPECT_STREQ(bc.crystal_title[1], "American Mineralogist 65 (1980) 920-930");
    EXPECT_STREQ(bc.spgp_hm, "P3221");
    EXPECT_EQ(bc.spgp_number_value, 154);
    EXPECT_DOUBLE_EQ(bc.cell_c[1], 5.405);
    EXPECT_EQ(bc.xtl_system[1], system_trigonal);  // a trigonal group on hexagonal axes
    ASSERT_EQ(atoms.size(), 2u);
    EXPECT_STREQ(atoms[1].label, "O");
    EXPECT_DOUBLE_EQ(atoms[1].y, 0.2669);
    EXPECT_EQ(atoms[1].displacement_kind, 10);
    EXPECT_DOUBLE_EQ(atoms[1].displacement[0], 0.02);
}

TEST(AmMineral, SeveralDataSetsNamedByTheLineBeforeTheCell) {
    const std::string file = quartz + scheelite + anisotropic;
    const struct {
        int choice;
        const char* title;
        const char* symbol;
        double c;
    } cases[] = {{1, "American Mineralogist 65 (1980) 920-930", "P3221", 5.405},
                 {2, "Hazen R M, Finger L W", "P42/n", 11.376},
                 {3, "Corundum", "R-3c", 12.991}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        ScriptedSeam seam;
        reader_test::Seen seen;
        ASSERT_EQ(import_amc(file, c.choice, &seen), 1);
        EXPECT_EQ(seen.data_set_calls, 1);
        EXPECT_EQ(seen.offered_data_sets, 3);
        EXPECT_STREQ(wxgen.data_set_names[2], "Hazen R M, Finger L W");
        EXPECT_STREQ(bc.crystal_title[1], c.title);
        EXPECT_STREQ(bc.spgp_hm, c.symbol);
        EXPECT_DOUBLE_EQ(bc.cell_c[1], c.c);
    }
    ScriptedSeam seam;
    EXPECT_EQ(import_amc(file, 0), 0);
}

TEST(AmMineral, OriginOffsetAndTheEndsOfTheAtomList) {
    ScriptedSeam seam;
    ASSERT_EQ(import_amc(scheelite), 1);
    EXPECT_EQ(bc.spgp_number_value, 86);
    ASSERT_EQ(atoms.size(), 2u);  // "<" ends the list
    EXPECT_DOUBLE_EQ(atoms[0].y, 0.25);
    EXPECT_DOUBLE_EQ(atoms[0].z, 0.125);
    EXPECT_DOUBLE_EQ(atoms[0].occupancy, 1.0);  // 0 becomes 1
    EXPECT_DOUBLE_EQ(atoms[0].displacement[0], 0.4);
    EXPECT_EQ(atoms[0].displacement_kind, 6);
    EXPECT_DOUBLE_EQ(atoms[1].x, 0.1505);
    EXPECT_DOUBLE_EQ(atoms[1].occupancy, 0.5);
    EXPECT_EQ(atoms[1].displacement_kind, 6);  // an empty field reads 0.0
    EXPECT_FALSE(atoms[1].displacement_given);
}

TEST(AmMineral, AnisotropicColumnsUpToTheLastName) {
    ScriptedSeam seam;
    ASSERT_EQ(import_amc(anisotropic), 1);
    ASSERT_EQ(atoms.size(), 1u);  // the blank line ends the list
    EXPECT_EQ(atoms[0].displacement_kind, 8);
    EXPECT_DOUBLE_EQ(atoms[0].displacement[0], 0.0031);
    EXPECT_DOUBLE_EQ(atoms[0].displacement[4], 0.0);
    EXPECT_DOUBLE_EQ(atoms[0].displacement[5], 0.0007);
    EXPECT_TRUE(atoms[0].displacement_given);
}

TEST(AmMineral, FilesThatEndEarlyOrHaveNoDataSet) {
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        // The scan takes "ATOM " as a header, the reading does not.
        {"capital header", "T\n 1 2 3 90 90 90 P1\nATOM x y z\nA 0 0 0\n", "Error reading atom format line"},
        {"header read as the offset", "T\n 5 5 5 90 90 90 *P4_2/n\natom x y z\n", "Error reading atom format line"},
        // The cell line comes after the atom header: it is no cell of this data set.
        {"cell after the header", "A\nB\natom x\nSi 0\n 1 1 1 90 90 90 *P1\n",
         "Error reading cell line: the data set \"A\" has no line of six cell values and a space-group symbol "
         "before its atom header line"},
        {"no data set", "T\n 5 5 5 90 90 90 P1\nSi 0 0 0\n", "Error at data location"},
        // A data set would start before the file: it starts at its first line.
        {"header on the first line", "atom x y z\n 5 5 5 90 90 90 P1\nSi 0 0 0\n", "Error reading atom format line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        seam.expect(c.message, "Error");
        EXPECT_EQ(import_amc(c.text), 0);
        EXPECT_EQ(seam.busy_depth(), 0);
    }
}

// A data set whose cell line does not read ends at its atom header: the reading does not go on into
// the next data set to import that one's cell and group under the first one's title.
TEST(AmMineral, ACellLineThatDoesNotReadIsToldNotTakenFromTheNextDataSet) {
    const std::string damaged = "Quartz\n"
                                "Levien L, Prewitt C T, Weidner D J\n"
                                "      4.916     4.916     5.405    90.000    90.000 P3_221\n" +
                                quartz_header + "\n" + aligned(quartz_header, {"Si", ".4697", "0.00000", "0.00000", ".0117"});
    const std::string silicon = "Silicon\nToebbens D M\n"
                                "      5.431     5.431     5.431    90.000    90.000    90.000 Fd-3m\n"
                                "atom    x     y     z\n"
                                "Si      0     0     0\n";
    const std::string told = "Error reading cell line: the data set \"Quartz\" has no line of six cell values and a "
                             "space-group symbol before its atom header line";
    {
        ScriptedSeam seam;
        seam.expect(told, "Error");
        reader_test::Seen seen;
        EXPECT_EQ(import_amc(damaged + silicon, 1, &seen), 0);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(seen.offered_data_sets, 2);
        EXPECT_NE(bc.cell_a[1], 5.431) << "no cell of the next data set";
    }
    // The next data set still imports.
    ScriptedSeam seam;
    ASSERT_EQ(import_amc(damaged + silicon, 2), 1);
    EXPECT_DOUBLE_EQ(bc.cell_a[1], 5.431);
    EXPECT_EQ(bc.spgp_number_value, 227);
}

// A data set that starts at its cell line (no title line before it, as the first of a file) is read,
// with no title.
TEST(AmMineral, ADataSetWithoutATitleLineIsRead) {
    const std::string silicon = "      5.431     5.431     5.431    90.000    90.000    90.000 Fd-3m\n"
                                "atom    x     y     z\n"
                                "Si      0     0     0\n";
    const std::string scheelite_untitled = scheelite.substr(scheelite.find("      5.243"));
    const struct {
        const char* name;
        std::string text;
        double c;
        int number;
    } cases[] = {
        {"cell line first", silicon, 5.431, 227},
        {"cell line first, origin offset after it", scheelite_untitled, 11.376, 86},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        ASSERT_EQ(import_amc(c.text), 1);
        EXPECT_STREQ(bc.crystal_title[1], "");
        EXPECT_DOUBLE_EQ(bc.cell_c[1], c.c);
        EXPECT_EQ(bc.spgp_number_value, c.number);
        EXPECT_FALSE(atoms.empty());
    }
}

}  // namespace ammin_test_file
