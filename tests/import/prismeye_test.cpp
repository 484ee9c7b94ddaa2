// The PRISMEYE reader: the data-set list, the space-group line, the cell line and its mode code,
// symmetry matrices with the centring vectors, axis transpositions, and the record list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocks.h"
#include "cell_word_fixture.h"
#include "reader_fixture.h"
#include "import_ops.h"
#include "structure_readers.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace prismeye_test_file {

using kaldex::test::ScriptedSeam;

namespace {

using reader_test::atoms;

std::string data_set(const std::string& title, const std::string& group, const std::string& cell,
                     const std::string& symmetry = "", const std::string& records = "Ti\n 0 0 0\n") {
    return title + "\ncomment\n" + group + "\n" + cell + "\n" + symmetry + records + "END\n";
}

int import_xtl(const std::string& text, int symmetry_source = 0, int data_set_answer = 1,
               int* chooser_calls = nullptr) {
    reader_test::Seen seen;
    const int result = reader_test::import_text(10, text, "x.xtl", symmetry_source, data_set_answer, &seen);
    if (chooser_calls) *chooser_calls = seen.data_set_calls;
    return result;
}

const std::string rutile = data_set("Rutile", "SPACE GROUP = P42/mnm", "4.594 4.594 2.959 90 90 90 1");

}  // namespace

TEST(Prismeye, SpaceGroupLineGivesTheSymbol) {
    const struct {
        const char* line;
        const char* symbol;
    } cases[] = {{"SPACE GROUP = P42/mnm", "P42/MNM"},
                 {"space group (P 21/m)", "P"},       // a blank after the first character ends it
                 {"Space Group: Fm-3m extra", "FM-3M"},
                 {"the space group", "P -1"},  // an empty symbol: the default group
                 {"no group here", "not found"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        ASSERT_EQ(import_xtl(data_set("T", c.line, "5 5 5 90 90 90 1")), 1);
        EXPECT_STREQ(bc.spgp_hm, c.symbol);
    }
}

TEST(Prismeye, DataSetsAndTheChooser) {
    const struct {
        std::string text;
        int chooser_calls;
        const char* title;
    } cases[] = {
        {rutile, 0, "Rutile"},
        // Two sets, or one followed by a stray line: the first set, without a choice.
        {rutile + "stray line\n", 0, "Rutile"},
        {rutile + data_set("Anatase", "SPACE GROUP = I41/amd", "3.785 3.785 9.514 90 90 90 1"), 0, "Rutile"},
        {rutile + "  indented lines are passed over\nSTOP\n" +
             data_set("Anatase", "SPACE GROUP = I41/amd", "3.785 3.785 9.514 90 90 90 1") +
             data_set("Brookite", "SPACE GROUP = Pbca", "9.18 5.45 5.14 90 90 90 1"),
         1, "Brookite"},
    };
    for (const auto& c : cases) {
        ScriptedSeam seam;
        int calls = -1;
        ASSERT_EQ(import_xtl(c.text, 0, 3, &calls), 1);
        EXPECT_EQ(calls, c.chooser_calls);
        EXPECT_STREQ(bc.crystal_title[1], c.title);
    }
    {
        // A chosen set named like an earlier one is read from the first that agrees with its name.
        ScriptedSeam seam;
        const std::string text = rutile + data_set("Anatase", "SPACE GROUP = I41/amd", "3.785 3.785 9.514 90 90 90 1") +
                                 data_set("Rutile", "SPACE GROUP = P42/mnm", "9 9 9 90 90 90 1");
        ASSERT_EQ(import_xtl(text, 0, 3), 1);
        EXPECT_DOUBLE_EQ(bc.cell_a[1], 4.594);
    }
    ScriptedSeam seam;
    const std::string three = rutile + rutile + data_set("Brookite", "SPACE GROUP = Pbca", "9 5 5 90 90 90 1");
    EXPECT_EQ(import_xtl(three, 0, 0), 0);
}

TEST(Prismeye, MoreThanAHundredSets) {
    std::string text;
    for (int n = 1; n <= 102; ++n) text += data_set("Set " + std::to_string(n), "SPACE GROUP P1", "5 6 7 80 85 95 1");
    import_test::reset_model();
    import_test::TempFile file(text, "x.xtl");
    ScriptedSeam seam;
    seam.expect("More than 100 data sets: remainder ignored - " + file.path() + " holds 102, the first 100 are offered",
                "Warning");
    seam.allow_any(wxOK);
    reader_test::Seen seen;
    ASSERT_EQ(reader_test::read_path(reader_test::through(10), file.path(), 100, &seen), 1);
    EXPECT_EQ(seen.offered_data_sets, 100);
    EXPECT_STREQ(bc.crystal_title[1], "Set 100");
}

TEST(Prismeye, CellLineWithoutItsModeCode) {
    ScriptedSeam seam;
    seam.expect("Error reading cell line", "Error");
    seam.allow_any(wxOK);
    // No cell taken: nothing imported.
    EXPECT_EQ(import_xtl(data_set("T", "SPACE GROUP = P42/mnm", "4.594 4.594 2.959 90 90 90")), 0);
}

TEST(Prismeye, MatricesAndCentringVectors) {
    const std::string mirror = "1 0 0 0\n0 -1 0 0\n0 0 1 0\n";
    const std::string inversion = "-1 0 0 0\n0 -1 0 0\n0 0 -1 0\n";
    const struct {
        const char* name;
        std::string symmetry;
        int group;
        int sign_mode;
    } cases[] = {
        // Mirror, inversion at the origin and C centring: C 1 2/m 1.
        {"C2/m", "2\n" + mirror + inversion + "0.5 0.5 0\n0 0 0\n", 12, 0},
        // Two centring vectors are R, not F.
        {"two vectors",
         "2\n0 -1 0 0\n1 -1 0 0\n0 0 1 0\n-1 1 0 0\n-1 0 0 0\n0 0 1 0\n0.6667 0.3333 0.3333\n0.3333 0.6667 0.6667\n\n",
         146, 1},
        {"I", "1\n" + mirror + "0.5 0.5 0.5\n", 8, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        const std::string cell = c.group == 146 ? "5 5 13 90 90 120 0" : "5 6 7 90 100 90 0";
        ASSERT_EQ(import_xtl(data_set("T", "SPACE GROUP P1", cell, c.symmetry), 1), 1);
        EXPECT_EQ(bc.spgp_number_value, c.group);
        // The file's symbol says P1: one notice that the operators are used.
        ASSERT_EQ(seam.seen().size(), 1u);
        EXPECT_NE(seam.seen()[0].text.find(" form another group than the space-group symbol 'P1' names - the symmetry "
                                           "operators are used"),
                  std::string::npos);
        EXPECT_STREQ(bc.symop_text[0], "X,Y,Z;");
    }
}

// An inversion off the origin is an operator, not the centre of symmetry.
TEST(Prismeye, InversionWithATranslationStaysAnOperator) {
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    // The engine sees the inversion at 1/4 0 0, a setting without a table entry.
    const std::string symmetry = "1\n-1 0 0 0.5\n0 -1 0 0\n0 0 -1 0\n\n";
    ASSERT_EQ(import_xtl(data_set("T", "SPACE GROUP P1", "5 6 7 80 85 95 0", symmetry), 1), 1);
    ASSERT_EQ(seam.seen().size(), 3u);
    EXPECT_EQ(seam.seen()[0].text, "Unable to assign space-group symbols");
    EXPECT_EQ(seam.seen()[1].text, "Off-origin inversion detected");
    EXPECT_EQ(seam.seen()[2].text, reader_test::no_table_setting(wxgen.import_path));
    EXPECT_EQ(bc.pg_index, 2);  // -1, and no P 1 names beside it
    EXPECT_EQ(bc.spgp_number_value, 0);
    ASSERT_EQ(bc.symop_count, 2);
    EXPECT_STREQ(bc.symop_text[1], "1/2-X,-Y,-Z; ");

}

TEST(Prismeye, AxisTranspositions) {
    const struct {
        int rows[3][3];
        const char* suffix;
    } cases[] = {{{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, ":cab"},  {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, ":bca"},
                 {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, ":a-cb"}, {{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, ":ba-c"},
                 {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, ":-cba"}, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, nullptr}};
    for (const auto& c : cases) {
        const char* got = prismeye_transposition_suffix(c.rows);
        EXPECT_STREQ(got ? got : "none", c.suffix ? c.suffix : "none");
    }
    {
        ScriptedSeam seam;
        seam.expect("Unknown axis transposition - try using symbol", "Error");
        const std::string identity = "0 0 0\n1 0 0\n0 1 0\n0 0 1\n";
        ASSERT_EQ(import_xtl(data_set("T", "SPACE GROUP = P2/m", "5 6 7 90 100 90 -1", identity)), 1);
        EXPECT_EQ(bc.spgp_number_value, 10);
    }
    {
        // A known transposition is taken without a message.
        ScriptedSeam seam;
        const std::string cab = "0 0 0\n0 1 0\n0 0 1\n1 0 0\n";
        ASSERT_EQ(import_xtl(data_set("T", "SPACE GROUP = P2/m", "5 6 7 90 100 90 -1", cab)), 1);
        EXPECT_EQ(bc.spgp_number_value, 10);
    }
    // With an origin shift the transposition is not looked at.
    ScriptedSeam seam;
    const std::string shifted = "0.25 0 0\n1 0 0\n0 1 0\n0 0 1\n";
    ASSERT_EQ(import_xtl(data_set("T", "SPACE GROUP = P2/m", "5 6 7 90 100 90 -1", shifted)), 1);
}

// The matrix count and rows, the centring vectors, the origin shift and the transposition rows
// decide the symmetry: a number after a line's last value, a number split by a blank or a damaged
// number refuses the data set, told with its line and word; a line short of values reads its
// missing values as 0, as before.
TEST(Prismeye, SymmetryLinesShiftNoValue) {
    const std::string mirror = "1\n1 0 0 0\n0 -1 0 0\n0 0 1 0\n", centring = "0.5 0.5 0\n0 0 0\n";
    const std::string cab = "0 0 0\n0 1 0\n0 0 1\n1 0 0\n";
    const char* matrices = "the symmetry matrices";
    const char* vectors = "the centring vectors";
    const char* transposition = "the axis transposition";
    const struct {
        std::string symmetry;  // mode 0 when it begins with a matrix count, else mode -1
        reader_test::RecordFault fault;
        int group;  // read
    } rows[] = {
        {mirror + centring, {}, 8},
        {mirror + "0.5 0.5 0 C centring\n0 0 0\n", {}, 8},
        {"1\n1 0 0 0\n0 -1 0\n0 0 1 0\n0.5 0.5\n0 0 0\n", {}, 8},
        {cab, {}, 10},
        {"0 0 0\n0 1\n0 0 1\n1 0 0\n", {}, 10},  // the missing value is 0
        {"1 2\n1 0 0 0\n0 -1 0 0\n0 0 1 0\n" + centring, {5, matrices, "2", true}},
        {"1\n1 0 0 0\n0 -1 0 0 5\n0 0 1 0\n" + centring, {7, matrices, "5", true}},
        {"1\n1 0 0 0\n0 -1 0 0. 5\n0 0 1 0\n" + centring, {7, matrices, "5", true}},
        {"1\n1 0 0 0\n0 -1q 0 0\n0 0 1 0\n" + centring, {7, matrices, "-1q"}},
        {"1\n1 0 0 0\n0 -1 0 %0.5\n0 0 1 0\n" + centring, {7, matrices, "%0.5"}},
        {"1\n1 0 0 0\n0 -1 0 0\n0 0 1 1e999\n" + centring, {8, matrices, "1e999"}},
        {mirror + "0.5 0. 5 0\n0 0 0\n", {9, vectors, "0", true}},
        {mirror + "0.5 0,5 0\n0 0 0\n", {9, vectors, "0,5"}},
        {mirror + "0.5 0.5 0\n0 0 0 0\n", {10, vectors, "0", true}},
        {"0 0 0 1\n0 1 0\n0 0 1\n1 0 0\n", {5, transposition, "1", true}},
        {"0 0 0\n0 1 0 0\n0 0 1\n1 0 0\n", {6, transposition, "0", true}},
        {"0 0 0\n0 1 0\n0 0 1\n1 0 0 1\n", {8, transposition, "1", true}},
        {"0 0 0\n0 1 0\n0 0 1.0\n1 0 0\n", {7, transposition, "1.0"}},
    };
    for (const std::string& end : import_test::line_ends()) {
        for (const auto& row : rows) {
            std::string shown = row.symmetry;
            std::replace(shown.begin(), shown.end(), '\n', '/');
            SCOPED_TRACE(shown + import_test::line_end_name(end));
            const bool mode_0 = row.symmetry.compare(0, 2, "1\n") == 0 || row.symmetry.compare(0, 2, "1 ") == 0;
            const std::string text = data_set("T", mode_0 ? "SPACE GROUP C1m1" : "SPACE GROUP = P2/m",
                                              mode_0 ? "5 6 7 90 100 90 0" : "5 6 7 90 100 90 -1", row.symmetry);
            const import_test::TempFile file(import_test::with_line_ends(text, end), "x.xtl");
            if (reader_test::import_told(10, file, row.fault)) EXPECT_EQ(bc.spgp_number_value, row.group);
        }
    }
}

TEST(Prismeye, RecordList) {
    ScriptedSeam seam;
    const std::string records = "ANIONS\nISO\nTi\n 0.1 0.2 0.3\n\nANISOU\nO 1\n 0.3 0.3 0 0.01 0.01 0.02 0 0 0\n";
    ASSERT_EQ(import_xtl("Rutile\nc\nSPACE GROUP = P42/mnm\n4.594 4.594 2.959 90 90 90 1\n" + records), 1);
    ASSERT_EQ(atoms.size(), 2u);  // no END: the file's end ends the list
    EXPECT_DOUBLE_EQ(atoms[0].z, 0.3);
    EXPECT_STREQ(atoms[1].label, "O1");
    EXPECT_EQ(atoms[1].displacement_kind, 8);
    EXPECT_DOUBLE_EQ(atoms[1].displacement[2], 0.02);
    EXPECT_EQ(bc.spgp_number_value, 136);
}

}  // namespace prismeye_test_file
