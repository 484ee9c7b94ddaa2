// The cell words of the structure readers: a word that is no decimal number refuses the data set
// with one message naming the file, the line and the word; a standard uncertainty still reads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "blocks.h"
#include "cell_word_fixture.h"

// This file's own namespace: its names reach no other file.
namespace cell_words_test_file {

namespace {

using import_test::replaced;

// A file of one data set whose cell length a is the word put at '@' (right-aligned in width
// columns of a fixed layout), in the given line; with_uncertainty where the reader takes a
// standard uncertainty after a cell number.
struct CellFile {
    const char* reader;
    int format;
    const char* file_name;
    std::string text;
    int line;
    bool with_uncertainty = true;
    int width = 0;
    double scale = 1.0;  // of the length a as stored
};

const double bohr_in_angstrom = 0.529177;

const std::vector<CellFile>& cell_files() {
    static const std::vector<CellFile> files = {
        {"CIF", 3, "x.cif",
         "data_rutile\n_cell_length_a @\n_cell_length_b 4.5937\n_cell_length_c 2.9587\n_cell_angle_alpha 90\n"
         "_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 42/m n m'\n",
         2},
        {"SHELX", 2, "x.res", "TITL rutile\nCELL 0.71073 @ 4.5937 2.9587 90 90 90\nLATT 1\nEND\n", 2, false},
        {"ICSD RETRIEVE", 6, "x.ret",
         " COL  Collection Code 1001\n NAME Rutile\n CELL a=@ b=4.5937 c=2.9587 A=90. B=90. C=90.\n SGR  P 42/m n m\n",
         3},
        {"ICSD FINDIT", 19, "x.txt",
         "*data for ICSD #1001\nColl Code   1001\nChem Name   Rutile\nSpace Group P 42/m n m\n"
         "Unit Cell   @ 4.5937 2.9587 90 90 90\n",
         5},
        {"ICSD CAN/SND", 7, "x.can",
         "ID: 1001\nNA: Rutile\nCE: A=@ B=4.5937 C=2.9587 SYS=T SPGR=P42/mnm\nAT COORDS:\n     X     TI1   0.0 0.0 0.0\n"
         "---\n",
         3},
        {"AmMin", 13, "x.amc",
         "Rutile\nsomeone\n      @     4.5937     2.9587    90.000    90.000    90.000 P4_2/mnm\n"
         "atom       x         y         z\n   Ti   0.0       0.0       0.0\n",
         3},
        {"IZA", 22, "x.iza",
         "\n\nRUT\nMaterial name: rutile\nCrystal data:  Space group P42/mnm (No. 136)\n"
         "a = @ A  b = 4.5937 A  c = 2.9587 A\nalpha = 90.000 deg  beta = 90.000 deg  gamma = 90.000 deg\n"
         "Atomic coordinates\n\nT1  Ti  0.0 0.0 0.0 1.0 1.5\n",
         6, false},
        {"GSAS", 12, "x.exp",
         "     VERSION   1\n HSTRY  1 GSAS\nCRS1    PNAM  Rutile\nCRS1   NATOM    1\nCRS1  ABC   @ 4.5937 2.9587\n"
         "CRS1  ANGLES  90.0 90.0 90.0\nCRS1  SG SYM  P 42/m n m\nCRS1  AT  1A   TI 0.0 0.0 0.0 1.0 Ti1\n",
         5, false},
        {"XAFS", 20, "x.inp", "title Rutile\nspace = P 42/m n m\na = @ c = 2.9587\natom\nTi 0.0 0.0 0.0 Ti1 x\n-----\n", 3},
        {"RIETAN", 11, "x.xyz",
         "   Rutile\ncontrol\nENDCON1\n 25\nTi1      1.0 0.0 0.0 0.0 0.5\nO 1      1.0 0.3 0.3 0.0 0.5\nline\n 1\nfurther\n"
         "@ 4.5937 2.9587 0.0 0.0 0.0\nx\nx\nENDSYM\n",
         10, false},
        {"PRISMEYE", 10, "x.xtl", "Rutile\ncomment\nSPACE GROUP = P42/mnm\n@ 4.5937 2.9587 90 90 90 1\nTi\n 0 0 0\nEND\n", 4,
         false},
        {"ZENTRO tagged", 16, "x.str",
         "ZTUNIV2\nVERS  5.1\nTITL   Rutile\nGNFP1 @ 4.5937 2.9587 90 90 90\nCSPGP  P42/mnm\n", 4, false},
        {"FULLPROF", 14, "x.pcr",
         replaced(import_test::source_file("fixed_column_files/nacl.pcr"), "   5.640000   5.640000", "   @   5.640000"), 33, false},
        {"WIEN2K", 21, "x.struct", replaced(import_test::source_file("wien2k_files/rutile.struct"), "  8.680835  8.680835", "@  8.680835"),
         4, false, 10, bohr_in_angstrom},
        {"ORTEP", 9, "x.ort",
         "Rutile\n@   4.5937   2.9587  90.0000  90.0000  90.0000\n"
         "1      0.000000  1  0  0       0.000000  0  1  0       0.000000  0  0  1\n"
         "Ti1         0.0000   0.0000   0.0000   0.0000   0.0000      4.0\n"
         "1  0.5000   0.0000   0.0000   0.0000   0.0000   0.0000      6.0\n",
         2, false, 9},
    };
    return files;
}

}  // namespace

TEST(CellWords, AWordThatIsNoNumberRefusesTheDataSetNamingFileLineAndWord) {
    for (const CellFile& f : cell_files()) {
        SCOPED_TRACE(f.reader);
        reader_test::expect_damaged_cells_refused(f.format, f.file_name, f.text, f.line, f.width);
    }
    // A cell angle as a cell length.
    SCOPED_TRACE("CIF angle");
    reader_test::expect_damaged_cells_refused(
        3, "x.cif",
        "data_rutile\n_cell_length_a 4.5937\n_cell_length_b 4.5937\n_cell_length_c 2.9587\n_cell_angle_alpha 90\n"
        "_cell_angle_beta 90\n_cell_angle_gamma @\n",
        7);
}

// In the readers that take a cell value by its keyword, a number split by a blank refuses the data
// set as a damaged word does: the cell is never read with the number's first part.
TEST(CellWords, ANumberSplitByABlankRefusesTheDataSet) {
    for (const CellFile& f : cell_files()) {
        const std::string reader = f.reader;
        if (reader != "CIF" && reader != "XAFS" && reader != "ICSD CAN/SND") continue;
        SCOPED_TRACE(f.reader);
        reader_test::expect_damaged_cells_refused(f.format, f.file_name, f.text, f.line, f.width, {"4.59 37", "4.5937 1"});
    }
}

// A SHELX CELL line holds the wavelength and six values: a number after them (a number split by a
// blank shifts the values) refuses the data set, told with its line and the number.
TEST(CellWords, ANumberAfterTheShelxCellRefusesTheDataSet) {
    for (const char* cell : {"CELL 0.71073 4.59 37 4.5937 2.9587 90 90 90", "CELL 0.71073 4.5937 4.5937 =\n 2.9587 90 90 90 1"}) {
        SCOPED_TRACE(cell);
        const import_test::TempFile file(std::string("TITL rutile\n") + cell + " ! cell\nLATT 1\nEND\n", "x.res");
        kaldex::test::ScriptedSeam seam;
        const bool continued = std::strchr(cell, '=') != nullptr;
        seam.expect("Error reading the cell in line " + std::to_string(continued ? 3 : 2) + " of " + file.path() +
                        ": the number \"" + (continued ? "1" : "90") + "\" follows its last value - nothing imported",
                    "Error");
        import_test::reset_model();
        const double a = bc.cell_a[1];
        EXPECT_EQ(reader_test::read_path(reader_test::through(2), file.path()), 0);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.cell_a[1], a);
    }
}

// Every line end (LF, CR, CRLF, LFCR) ends one line: the message names the line of the word.
TEST(CellWords, EveryLineEndCountsOneLine) {
    for (const std::string& end : import_test::line_ends()) {
        for (const CellFile& f : cell_files()) {
            SCOPED_TRACE(std::string(f.reader) + " " + import_test::line_end_name(end));
            reader_test::expect_damaged_cells_refused(f.format, f.file_name, import_test::with_line_ends(f.text, end),
                                                      f.line, f.width, {"4,5937"});
        }
    }
}

TEST(CellWords, StandardUncertaintyAndExponentStillRead) {
    const struct {
        const char* word;
        double value;
    } good[] = {{"4.5937(3)", 4.5937}, {"4.5937", 4.5937}, {"+4.5937", 4.5937}, {"45.937e-1", 4.5937}};
    for (const CellFile& f : cell_files()) {
        for (const auto& g : good) {
            if (!f.with_uncertainty && std::string(g.word).find('(') != std::string::npos) continue;
            SCOPED_TRACE(std::string(f.reader) + " " + g.word);
            ASSERT_EQ(reader_test::import_cell_word(f.format, f.file_name, f.text, g.word, f.width), 1);
            EXPECT_NEAR(bc.cell_a[1], g.value * f.scale, 1e-5);
        }
    }
}

}  // namespace cell_words_test_file
