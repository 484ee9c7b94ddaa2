// The cell lines of the readers that take cell values by their place on the line: a number split by
// a blank, or one number more, shifts no value. The data set is refused, told with the line and the
// number after the record's last value; a line that holds its record reads as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks.h"
#include "cell_word_fixture.h"

// This file's own namespace: its names reach no other file.
namespace cell_records_test_file {

namespace {

using import_test::replaced;

// A cell line (put at the '@' of a reader's file) and what it gives.
struct Row {
    std::string cell;
    std::string told;     // the number told after the last value; empty: the line reads
    double a = 0.0, c = 0.0;  // the cell lengths a and c imported
};

// Each row, in a file whose lines end with each line end, imported by format; the cell line is the
// given line of the file. A file that reads shows notice when one is given.
void expect_cell_rows(int format, const std::string& file_name, const std::string& text, int line,
                      const std::vector<Row>& rows, const std::string& notice = std::string()) {
    for (const std::string& end : import_test::line_ends()) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.cell + " " + import_test::line_end_name(end));
            const import_test::TempFile file(import_test::with_line_ends(reader_test::with_cell_word(text, row.cell), end),
                                             file_name);
            kaldex::test::ScriptedSeam seam;
            if (!row.told.empty())
                seam.expect("Error reading the cell in line " + std::to_string(line) + " of " + file.path() +
                                ": the number \"" + row.told + "\" follows its last value - nothing imported",
                            "Error");
            else if (!notice.empty())
                seam.expect(notice, "Message");
            import_test::reset_model();
            const double a = bc.cell_a[1], c = bc.cell_c[1];
            const int imported = reader_test::read_path(reader_test::through(format), file.path());
            EXPECT_TRUE(seam.done());
            if (!row.told.empty()) {
                EXPECT_EQ(imported, 0);
                EXPECT_EQ(bc.cell_a[1], a);
                EXPECT_EQ(bc.cell_c[1], c);
            } else {
                EXPECT_EQ(imported, 1);
                EXPECT_NEAR(bc.cell_a[1], row.a, 1e-9);
                EXPECT_NEAR(bc.cell_c[1], row.c, 1e-9);
            }
        }
    }
}

}  // namespace

// Six values, then the space-group symbol: a number where the symbol stands is a value too many.
TEST(CellRecords, AmMinCellLineHoldsSixValuesThenItsSymbol) {
    expect_cell_rows(13, "x.amc",
                     "Rutile\nsomeone\n      @ P4_2/mnm\natom       x         y         z\n   Ti   0.0       0.0       0.0\n",
                     3,
                     {{"4.5937     4.5937     2.9587    90.000    90.000    90.000", "", 4.5937, 2.9587},
                      {"4.59 37     4.5937     2.9587    90.000    90.000    90.000", "90.000"},
                      {"4.5937     4.5937     2.9587    90.000    90.000    90.000 1", "1"},
                      {"4.5937     4.5937     2.9587    90.000    90.000    9 0.000", "0.000"}});
}

// The tagged layout's cell line holds six values; text may follow them.
TEST(CellRecords, ZentroCellLineHoldsSixValues) {
    expect_cell_rows(16, "x.str", "ZTUNIV2\nVERS  5.1\nTITL   Rutile\nGNFP1 @\nCSPGP  P42/mnm\n", 4,
                     {{"4.5937 4.5937 2.9587 90 90 90", "", 4.5937, 2.9587},
                      {"4.5937 4.5937 2.9587 90 90 90 cell", "", 4.5937, 2.9587},
                      {"4.59 37 4.5937 2.9587 90 90 90", "90"},
                      {"4.5937 4.5937 2.9587 90 90 90 1", "1"}});
}

// The ABC and ANGLES records hold three values each; the refinement flag and its damping follow.
TEST(CellRecords, GsasCellRecordsHoldThreeValuesEach) {
    const std::string phase = "     VERSION   1\n HSTRY  1 GSAS\nCRS1    PNAM  Rutile\nCRS1   NATOM    1\n";
    const std::string tail = "CRS1  SG SYM  P 42/m n m\nCRS1  AT  1A   TI 0.0 0.0 0.0 1.0 Ti1\n";
    expect_cell_rows(12, "x.exp", phase + "CRS1  ABC   @\nCRS1  ANGLES  90.0 90.0 90.0\n" + tail, 5,
                     {{"  4.593700  4.593700  2.958700    Y    0", "", 4.5937, 2.9587},
                      {"4.59 37 4.5937 2.9587", "2.9587"},
                      {"4.5937 4.5937 2.9587 1", "1"}});
    expect_cell_rows(12, "x.exp", phase + "CRS1  ABC   4.5937 4.5937 2.9587\nCRS1  ANGLES@\n" + tail, 6,
                     {{"   90.0000   90.0000   90.0000", "", 4.5937, 2.9587},
                      {"  9 0.0 90.0 90.0", "90.0"},
                      {"  90.0 90.0 90.0 0", "0"}});
}

// The label's two words and six values; further items are not read, so a number there stays
// unread and silent.
TEST(CellRecords, FinditCellLineReadsNoFurtherItems) {
    expect_cell_rows(19, "x.txt",
                     "*data for ICSD #1001\nColl Code   1001\nChem Name   Rutile\nSpace Group P 42/m n m\nUnit Cell   @\n", 5,
                     {{"4.5937(3) 4.5937(3) 2.9587(2) 90. 90. 90.", "", 4.5937, 2.9587},
                      {"4.5937(3) 4.5937(3) 2.9587(2) 90. 90. 90. 1", "", 4.5937, 2.9587}});
}

// Six values and the symmetry mode code; text may follow them.
TEST(CellRecords, PrismeyeCellLineHoldsSixValuesAndTheModeCode) {
    expect_cell_rows(10, "x.xtl", "Rutile\ncomment\nSPACE GROUP = P42/mnm\n@\nTi\n 0 0 0\nEND\n", 4,
                     {{"4.5937 4.5937 2.9587 90 90 90 1", "", 4.5937, 2.9587},
                      {"4.5937 4.5937 2.9587 90 90 90 1 rutile", "", 4.5937, 2.9587},
                      {"4.59 37 4.5937 2.9587 90 90 90 1", "1"},
                      {"4.5937 4.5937 2.9587 90 90 90 1 0", "0"}});
}

TEST(CellRecords, FullprofCellLineHoldsSixValues) {
    const std::string pcr = replaced(import_test::source_file("fixed_column_files/nacl.pcr"),
                                     "   5.640000   5.640000   5.640000  90.000000  90.000000  90.000000", "@");
    expect_cell_rows(14, "x.pcr", pcr, 33,
                     {{"   5.640000   5.640000   5.640000  90.000000  90.000000  90.000000", "", 5.64, 5.64},
                      {"   5.64 0000   5.640000   5.640000  90.000000  90.000000  90.000000", "90.000000"},
                      {"   5.640000   5.640000   5.640000  90.000000  90.000000  90.000000 1", "1"}});
}

// a, b, c and the cosines of the three angles. The file gives no operator.
TEST(CellRecords, RietanCellLineHoldsSixValues) {
    expect_cell_rows(11, "x.xyz",
                     "   Rutile\ncontrol\nENDCON1\n 25\nTi1      1.0 0.0 0.0 0.0 0.5\nO 1      1.0 0.3 0.3 0.0 0.5\nline\n 1\n"
                     "further\n@\nx\nx\nENDSYM\n",
                     10,
                     {{"4.5937 4.5937 2.9587 0.0 0.0 0.0", "", 4.5937, 2.9587},
                      {"4.59 37 4.5937 2.9587 0.0 0.0 0.0", "0.0"},
                      {"4.5937 4.5937 2.9587 0.0 0.0 0.0 1", "1"}},
                     "Insufficient information to assign symmetry - default P-1 will be used");
}

}  // namespace cell_records_test_file
