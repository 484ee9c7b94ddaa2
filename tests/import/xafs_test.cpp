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

// The value of a keyword is the word after it: a standard uncertainty in parentheses is dropped.
// A keyword whose word gives no number ("(3)", "?", ".", the next keyword, none at all) is passed
// over where another word or line gives that constant a value of its own (a note naming keywords, a
// placeholder a later line corrects), and refuses the import where none does; a value that a number
// word follows (a number split by a blank) refuses it. The refusal is told with the line and the
// word: the cell is never read with a length of 1 or a number's leading digits.
TEST(Xafs, AKeywordWithoutANumberOfItsOwnRefusesTheImport) {
    const struct {
        const char* lines;
        int line;          // of the word told
        const char* told;  // the word told, or nullptr
        double a, c;
    } cases[] = {
        {"a = 4.5937(3) c = 2.9587\n", 0, nullptr, 4.5937, 2.9587},
        {"a = 4.5937 b = 4.5937 c = 2.9587 # rutile\n", 0, nullptr, 4.5937, 2.9587},
        {"a = 4.5937 c = 2.9587 ! a = b\n", 0, nullptr, 4.5937, 2.9587},
        {"a = 4.5937 c = 2.9587 # a b c\n", 0, nullptr, 4.5937, 2.9587},
        {"a = 4.5937 c = 2.9587 ! c axis\n", 0, nullptr, 4.5937, 2.9587},
        {"a = ?\na = 4.5937 c = 2.9587\n", 0, nullptr, 4.5937, 2.9587},
        {"a = ?\nc = 2.9587\n", 3, "\"?\" is not a number", 0, 0},
        {"a = (3) c = 2.9587\n", 3, "\"(3)\" is not a number", 0, 0},
        {"a = ? c = 2.9587\n", 3, "\"?\" is not a number", 0, 0},
        {"a = . c = 2.9587\n", 3, "\".\" is not a number", 0, 0},
        {"a = c = 2.9587\n", 3, "\"c\" is not a number", 0, 0},
        {"a = 4.5937 c = ?\n", 3, "\"?\" is not a number", 0, 0},
        {"a = 4.5937\nc = (3) 2.9587\n", 4, "\"(3)\" is not a number", 0, 0},
        {"a = 4.5937\nc =\n", 4, "c gives no number", 0, 0},
        {"a = 4.59 37\n", 3, "\"4.59 37\" is not a number", 0, 0},
        {"a = 4.5937 c = 2.95 87\n", 3, "\"2.95 87\" is not a number", 0, 0},
        {"a = 4.5937\nc = 2.9587 1\n", 4, "\"2.9587 1\" is not a number", 0, 0},
    };
    for (const std::string& end : import_test::line_ends()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.lines) + " " + import_test::line_end_name(end));
            ScriptedSeam seam;
            const import_test::TempFile file(
                import_test::with_line_ends(std::string("title Test\nspace P 1\n") + c.lines + atom_list, end), "x.inp");
            if (c.told)
                seam.expect("Error reading the cell in line " + std::to_string(c.line) + " of " + file.path() + ": " +
                                c.told + " - nothing imported",
                            "Error");
            import_test::reset_model();
            const double a = bc.cell_a[1];
            ASSERT_EQ(reader_test::read_path(reader_test::through(20), file.path()), c.told ? 0 : 1);
            EXPECT_TRUE(seam.done());
            EXPECT_EQ(bc.cell_a[1], c.told ? a : c.a);
            if (!c.told) EXPECT_EQ(bc.cell_c[1], c.c);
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
