// The XAFS site-list reader: keyword lines for the title, the symbol and the cell constants, and
// the atom list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks.h"
#include "reader_fixture.h"
#include "import_ops.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace xafs_test_file {

using kaldex::test::ScriptedSeam;

namespace {

using reader_test::atoms;

int import_inp(const std::string& text) {
    reader_test::Seen seen;
    const int result = reader_test::import_text(20, text, "x.inp", 0, 1, &seen);
    EXPECT_EQ(seen.caption, "Import XAFS Sitelist File");
    return result;
}

const std::string atom_list = "atom\n# comment\nSi 0.0 0.0 0.0 Si1 x\nO 0.25 0.25 0.25 O1 x\n-----\nNot read\n";

}  // namespace

TEST(Xafs, SymbolAloneEndsWithTheMessageAndAHexagonalGamma) {
    ScriptedSeam seam;
    seam.expect("End of file or read error", "Error");
    seam.allow_any(wxOK);
    // No length: no cell, nothing imported.
    ASSERT_EQ(import_inp("space = P 63/m m c\n"), 0);
    ASSERT_EQ(seam.seen().size(), 2u);
    EXPECT_EQ(seam.seen()[1].text.rfind("Unit-cell not found in ", 0), 0u);
    // With a length the symbol gives the hexagonal gamma.
    ASSERT_EQ(import_inp("space = P 63/m m c\na = 3 c = 5\n"), 1);
    EXPECT_EQ(bc.cell_a[1], 3.0);
    EXPECT_EQ(bc.cell_alpha[1], 90.0);
    EXPECT_EQ(bc.cell_gamma[1], 120.0);
    EXPECT_EQ(bc.spgp_number_value, 194);
}

TEST(Xafs, CellLines) {
    const struct {
        const char* lines;
        double a, b, c;
    } cases[] = {
        {"a = 3.9\n", 3.9, 3.9, 3.9},
        {"a = 5.4 b = 5.4 c = 13.2\nc = 13.5\n", 5.4, 5.4, 13.5},
        {"a = 5.4\nb=6\nc =7.5\n", 5.4, 6.0, 7.5},
        {"a=5\n", 1.0, 1.0, 1.0},               // no blank before "=": not a cell line
        {"A = 4\n", 1.0, 1.0, 1.0},             // the word A is not the keyword a
        {"a = 5.431(2)\n", 5.431, 5.431, 5.431},  // the standard uncertainty is dropped
        {"a = 5 b = 6\tc = 7 alpha = 60\n", 5.0, 6.0, 7.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        ScriptedSeam seam;
        seam.allow_any(wxOK);  // the cubic symbol on other axes
        // A file whose lines give no length has no cell: nothing is imported.
        const bool cell = c.a != 1.0;
        ASSERT_EQ(import_inp(std::string("title Test\nspace P m -3 m\n") + c.lines + atom_list), cell ? 1 : 0);
        if (!cell) continue;
        EXPECT_EQ(bc.cell_a[1], c.a);
        EXPECT_EQ(bc.cell_b[1], c.b);
        EXPECT_EQ(bc.cell_c[1], c.c);
        EXPECT_EQ(bc.cell_alpha[1], 90.0);  // angles need their own line
    }
}

// Each keyword of a cell line takes the first number after it, passing over words that are none,
// up to its family's next keyword; keywords that follow one another directly take one value. A
// length that no keyword sets refuses the import, told with the keyword's line and word, or with
// the lengths that no line gives; so do a damaged number where a value is sought and a number split
// by a blank. A constant named without a value of its own keeps its value, told in a note. "@"
// stands for the file's path.
TEST(Xafs, CellKeywordsTakeTheirOwnNumbers) {
    struct Told {
        const char* caption;
        std::string text;
    };
    const auto refused = [](int line, const std::string& fault) {
        return Told{"Error", "Error reading the cell in line " + std::to_string(line) + " of @: " + fault + " - nothing imported"};
    };
    const auto unnamed = [](const std::string& lengths) {
        return Told{"Error", "Error reading the cell of @: no line gives " + lengths + " - nothing imported"};
    };
    const auto note = [](int line, const std::string& rest) {
        return Told{"Message", "Line " + std::to_string(line) + " of @ gives no number for " + rest + " - it is not read"};
    };
    const struct {
        std::string lines;
        std::vector<Told> told;
        std::vector<double> cell;  // empty: nothing imported
        const char* symbol = "P 1";
    } cases[] = {
        {"a = 4.5937(3) c = 2.9587\n", {}, {4.5937, 4.5937, 2.9587, 90, 90, 90}},
        {"a = 4.5937 b = 4.5937 c = 2.9587 # rutile\n", {}, {4.5937, 4.5937, 2.9587, 90, 90, 90}},
        {"a = b = 4.5937 c = 2.9587\n", {}, {4.5937, 4.5937, 2.9587, 90, 90, 90}},
        {"a = ? 4.5937 c = 2.9587\n", {}, {4.5937, 4.5937, 2.9587, 90, 90, 90}},
        {"a = c = 2.9587\n", {}, {2.9587, 2.9587, 2.9587, 90, 90, 90}},
        {"a = 4.5937\nc = (3) 2.9587\n", {}, {4.5937, 4.5937, 2.9587, 90, 90, 90}},
        {"a = ?\na = 4.5937 c = 2.9587\n", {}, {4.5937, 4.5937, 2.9587, 90, 90, 90}},
        {"a = 4.5937 c = 2.9587 ! c axis\n", {}, {4.5937, 4.5937, 2.9587, 90, 90, 90}},
        {"a = 5 b = 6 c = 7\nalpha = beta = 80 gamma = 100\n", {}, {5, 6, 7, 80, 80, 100}},
        // Notes naming keywords: the cell as written, the keywords told.
        {"a = 5.4309 ! a = b = c\n", {note(3, "b"), note(3, "c")}, {5.4309, 5.4309, 5.4309, 90, 90, 90}, "F d -3 m"},
        {"a = 4.5937 c = 2.9587 ! b axis\n", {note(3, "b (\"axis\")")}, {4.5937, 4.5937, 2.9587, 90, 90, 90}},
        {"a = 4.5937 c = 2.9587 ! a = b\n", {note(3, "b")}, {4.5937, 4.5937, 2.9587, 90, 90, 90}},
        {"a = 4.5937 c = 2.9587 # a b c\n", {note(3, "b")}, {4.5937, 4.5937, 2.9587, 90, 90, 90}},
        {"a = 4.5937 c = 2.9587\nalpha = 90 ! alpha beta gamma\n", {note(4, "beta"), note(4, "gamma")},
         {4.5937, 4.5937, 2.9587, 90, 90, 90}},
        // A constant named without a number keeps the value it has.
        {"a = 4.5937 c = ?\n", {note(3, "c (\"?\")")}, {4.5937, 4.5937, 4.5937, 90, 90, 90}},
        {"a = 4.5937\nc =\n", {note(4, "c")}, {4.5937, 4.5937, 4.5937, 90, 90, 90}},
        {"a = 3 c = 4\nbeta = ?\n", {note(4, "beta (\"?\")")}, {3, 3, 4, 90, 90, 90}},
        {"a = 3 c = 4\nalpha = 90 beta = ? gamma = 90\n", {note(4, "beta (\"?\")")}, {3, 3, 4, 90, 90, 90}},
        {"a = 3 c = 5\ngamma = ?\n", {note(4, "gamma (\"?\")")}, {3, 3, 5, 90, 90, 120}, "P 63/m m c"},
        // Damaged numbers where a value is sought, wherever another line gives one.
        {"a = 4.5937 c = 2.9587\nc = 3,2\n", {refused(4, "\"3,2\" is not a number")}, {}},
        {"a = 4.5937 c = 2.9587\nc = 3.2e\n", {refused(4, "\"3.2e\" is not a number")}, {}},
        {"a = 4.5937 c = 2.9587\nc = ? 3q2\n", {refused(4, "\"3q2\" is not a number")}, {}},
        {"c = 3,2\na = 4.5937 c = 2.9587\n", {refused(3, "\"3,2\" is not a number")}, {}},
        {"a = 4.59 37\n", {refused(3, "\"4.59 37\" is not a number")}, {}},
        {"a = 4.5937 c = 2.95 87\n", {refused(3, "\"2.95 87\" is not a number")}, {}},
        {"a = 4.5937\nc = 2.9587 1\n", {refused(4, "\"2.9587 1\" is not a number")}, {}},
        // Lengths that would be left at 1.
        {"a = ?\n", {refused(3, "\"?\" is not a number")}, {}},
        {"a = ?\nc = 2.9587\n", {refused(3, "\"?\" is not a number")}, {}},
        {"a = ? c = 2.9587\n", {refused(3, "\"?\" is not a number")}, {}},
        {"a = (3) c = 2.9587\n", {refused(3, "\"(3)\" is not a number")}, {}},
        {"a = . c = 2.9587\n", {refused(3, "\".\" is not a number")}, {}},
        {"a =\nc = 2.9587\n", {refused(3, "a gives no number")}, {}},
        {"c = 2.9587\n", {unnamed("the lengths a and b")}, {}},
        {"c = 2.9587 a =\n", {unnamed("the lengths a and b")}, {}},
        {"a=4.59\nc = 2.9587\n", {unnamed("the lengths a and b")}, {}},
        {"b = 3 c = 4\n", {unnamed("the lengths a and c")}, {}},  // a b line gives b alone
        {"a = ?\nb = 3\n", {refused(3, "\"?\" is not a number")}, {}},
        {"b = 3\nc = 4\n", {unnamed("the length a")}, {}},
    };
    for (const std::string& end : import_test::line_ends()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.lines + " " + import_test::line_end_name(end));
            ScriptedSeam seam;
            const import_test::TempFile file(
                import_test::with_line_ends("title Test\nspace " + std::string(c.symbol) + "\n" + c.lines + atom_list, end),
                "x.inp");
            for (const Told& t : c.told) {
                std::string text = t.text;
                text.replace(text.find('@'), 1, file.path());
                seam.expect(text, t.caption);
            }
            import_test::reset_model();
            const double a = bc.cell_a[1];
            ASSERT_EQ(reader_test::read_path(reader_test::through(20), file.path()), c.cell.empty() ? 0 : 1);
            EXPECT_TRUE(seam.done());
            if (c.cell.empty()) {
                EXPECT_EQ(bc.cell_a[1], a);
                continue;
            }
            EXPECT_EQ(std::vector<double>({bc.cell_a[1], bc.cell_b[1], bc.cell_c[1], bc.cell_alpha[1], bc.cell_beta[1],
                                           bc.cell_gamma[1]}),
                      c.cell);
        }
    }
}

TEST(Xafs, RhombohedralSymbol) {
    ScriptedSeam seam;
    const std::string text = "space = R -3 m\nalpha = 60\na = 5\n" + atom_list;
    ASSERT_EQ(import_inp(text), 1);
    // "R -3 m:R" selects rhombohedral axes: no message about the axes.
    EXPECT_EQ(bc.spgp_number_value, 166);
    EXPECT_STREQ(bc.spgp_hm, "R -3 m:R");
    EXPECT_EQ(bc.cell_alpha[1], 60.0);
    EXPECT_EQ(bc.cell_beta[1], 60.0);
    EXPECT_EQ(bc.cell_gamma[1], 60.0);
}

TEST(Xafs, TitleAndAtomList) {
    ScriptedSeam seam;
    const std::string text = "# comment\ntitle = Silicon ! cubic\ntitle second\nspace F d -3 m\na = 5.431\n" + atom_list;
    ASSERT_EQ(import_inp(text), 1);
    EXPECT_STREQ(bc.crystal_title[1], " = Silicon ");
    EXPECT_EQ(bc.spgp_number_value, 227);
    ASSERT_EQ(atoms.size(), 2u);
    EXPECT_STREQ(atoms[1].label, "O1");
    EXPECT_STREQ(atoms[1].type_symbol, "O");
    EXPECT_DOUBLE_EQ(atoms[1].z, 0.25);
}

}  // namespace xafs_test_file
