// The ORTEP reader: cell in degrees or cosines, flagged symmetry records, atom pairs and the
// end of the file at each place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "blocks.h"
#include "reader_fixture.h"
#include "readers.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace ortep_test_file {

using reader_test::atoms;
using kaldex::test::ScriptedSeam;

namespace {

std::string cell(double a, double b, double c, double al, double be, double ga) {
    char text[80];
    std::snprintf(text, sizeof text, "%9.4f%9.4f%9.4f%9.4f%9.4f%9.4f\n", a, b, c, al, be, ga);
    return text;
}

// A symmetry record: flag, then per row the translation and three coefficients.
std::string sym(int flag, const double m[3][4]) {
    char text[96];
    std::snprintf(text, sizeof text, "%1d%14.6f%3.0f%3.0f%3.0f%15.6f%3.0f%3.0f%3.0f%15.6f%3.0f%3.0f%3.0f\n", flag,
                  m[0][3], m[0][0], m[0][1], m[0][2], m[1][3], m[1][0], m[1][1], m[1][2], m[2][3], m[2][0], m[2][1],
                  m[2][2]);
    return text;
}

std::string atom(const char* label, double p1, double p2, double p3, double code, int flag, double u11, double kind) {
    char text[200];
    std::snprintf(text, sizeof text, "%-6s   %9.4f%9.4f%9.4f%9.4f%9.4f%9.1f\n%1d%8.4f%9.4f%9.4f%9.4f%9.4f%9.4f%9.1f\n",
                  label, 0.0, 0.0, p1, p2, p3, code, flag, u11, 0.0, 0.0, 0.0, 0.0, 0.0, kind);
    return text;
}

const double identity[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
const double screw[3][4] = {{-1, 0, 0, 0}, {0, 1, 0, 0.5}, {0, 0, -1, 0}};

int import_ort(const std::string& text) { return reader_test::import_text(9, text, "x.ort", 1); }

}  // namespace

TEST(Ortep, CosinesBecomeDegreesWithoutSnapping) {
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    const std::string tail = sym(1, identity) + atom("C 1", 0.1, 0.2, 0.3, 4, 1, 0.5, 6);
    EXPECT_EQ(import_ort("Graphite-like\n" + cell(2.46, 2.46, 6.7, 0, 0, -0.5) + tail), 1);
    EXPECT_NEAR(bc.cell_alpha[1], 89.9999999997, 1e-9);
    EXPECT_NE(bc.cell_alpha[1], 90.0);
    EXPECT_NEAR(bc.cell_gamma[1], 119.9999999996, 1e-9);
    // Degrees, also when the first angle is exactly 1.
    EXPECT_EQ(import_ort("t\n" + cell(5, 6, 7, 90, 100, 90) + tail), 1);
    EXPECT_EQ(bc.cell_beta[1], 100.0);
    // Angles of 1, 0.5 and 0.5 degrees make no cell: read, then refused.
    EXPECT_EQ(import_ort("t\n" + cell(5, 6, 7, 1.0, 0.5, 0.5) + tail), 0);
    EXPECT_EQ(bc.cell_alpha[1], 1.0);
}

// Every line end (LF, CR, CRLF, LFCR) ends one record.
TEST(Ortep, FlaggedThirdRecordEndsTheOperatorsAndAtomsArePlaced) {
    for (const std::string& end : import_test::line_ends()) {
        SCOPED_TRACE(import_test::line_end_name(end));
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        const std::string text = "P21\n" + cell(5, 6, 7, 90, 100, 90) + sym(0, identity) + sym(0, screw) +
                                 sym(1, identity) + atom("Fe1", 0.1, 0.2, 0.3, 4, 0, 0.5, 6) +
                                 atom("O2", 1.0, 3.0, 3.5, 2, 1, 0.0, 0);
        EXPECT_EQ(import_ort(import_test::with_line_ends(text, end)), 1);
        EXPECT_STREQ(bc.crystal_title[1], "P21");
        EXPECT_EQ(bc.cell_beta[1], 100.0);
        ASSERT_EQ(bc.symop_count, 3);
        char expected[64];
        symxyz_text(screw, expected, sizeof expected);
        EXPECT_STREQ(bc.symop_text[1], expected);
        ASSERT_EQ(atoms.size(), 2u);
        EXPECT_STREQ(atoms[0].label, "Fe1");
        EXPECT_EQ(atoms[0].x, 0.1);  // code 4 keeps the position
        EXPECT_EQ(atoms[0].displacement[0], 0.5);
        EXPECT_TRUE(atoms[0].displacement_given);
        EXPECT_DOUBLE_EQ(atoms[1].y, 0.5);  // code 2 divides by the cell edges
        EXPECT_FALSE(atoms[1].displacement_given);
    }
}

TEST(Ortep, TooManySymmetryLinesAndEndsOfFile) {
    {
        // 192 records without a flag: the warning, and the next record is the first atom record;
        // the file then ends between atom pairs, which still imports.
        std::string text = "t\n" + cell(5, 5, 5, 90, 90, 90);
        for (int i = 0; i < 192; ++i) text += sym(0, identity);
        text += atom("Na", 0, 0, 0, 4, 0, 0, 0);
        ScriptedSeam seam;
        seam.expect("Too many symmetry lines", "Error");
        seam.expect("EOF or other error reading coordinates", "Error");
        seam.allow_any(wxOK);
        EXPECT_EQ(import_ort(text), 1);
        EXPECT_EQ(bc.symop_count, 192);
        ASSERT_EQ(atoms.size(), 1u);
        EXPECT_STREQ(atoms[0].label, "Na");
    }
    const std::string head = "t\n" + cell(5, 5, 5, 90, 90, 90);
    const std::string first_only = atom("Na", 0, 0, 0, 4, 0, 0, 0);
    const struct {
        std::string text;
        const char* part;
    } cases[] = {{"t\n", "cell record"},
                 {head, "symmetry records"},
                 {head + sym(0, identity), "symmetry records"},
                 {head + sym(1, identity) + first_only.substr(0, first_only.find('\n') + 1), "atom records"}};
    for (const auto& [text, part] : cases) {
        // The end of the file inside the cell, the symmetry or an atom pair imports nothing, and
        // the message says where. (An empty file is refused before it is read.)
        ScriptedSeam seam;
        seam.expect(std::string("Error reading ORTEP file - its ") + part + " cannot be read", "Error");
        EXPECT_EQ(import_ort(text), 0) << text;
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.symop_count, 0);
    }
}

// A position code or displacement kind (columns 55-63 of the pair's first or second line) that no
// int holds leaves that atom out, told with its file and line; the atoms around it are read.
TEST(Ortep, CodeOrKindThatNoIntegerHoldsLeavesTheAtomOut) {
    const struct {
        const char* field;
        bool kind;   // the displacement kind, else the position code
        bool kept;
    } rows[] = {{"1.E999", false, false}, {"nan", false, false}, {"3.E9", false, false},
                {"2.1E9", false, true}, {"-1.E999", true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.kind ? "kind " : "code ") + row.field);
        std::string pair = atom("Cl", 1.0, 2.0, 3.0, 4, 0, 0.5, 6);
        char field[16];
        std::snprintf(field, sizeof field, "%9s", row.field);
        pair.replace(row.kind ? pair.find('\n') + 1 + 54 : 54, 9, field);
        const import_test::TempFile file("t\n" + cell(5, 6, 7, 90, 90, 90) + sym(1, identity) +
                                             atom("Fe1", 0.1, 0.2, 0.3, 4, 0, 0.5, 6) + pair +
                                             atom("O2", 1.0, 3.0, 3.5, 2, 1, 0.0, 0),
                                         "x.ort");
        ScriptedSeam seam;
        if (!row.kept)
            seam.expect("Error reading the atoms in line " + std::to_string(row.kind ? 7 : 6) + " of " + file.path() +
                            ": \"" + row.field + "\" is no number an integer holds - the atom is left out",
                        "Error");
        seam.allow_any(wxOK);
        import_test::reset_model();
        EXPECT_EQ(reader_test::read_path(reader_test::through(9), file.path()), 1);
        EXPECT_TRUE(seam.done());
        const auto told = std::count_if(seam.seen().begin(), seam.seen().end(), [](const kaldex::test::Prompt& p) {
            return p.text.find(" is left out") != std::string::npos;
        });
        EXPECT_EQ(told, row.kept ? 0 : 1);
        EXPECT_EQ(bc.cell_c[1], 7.0);
        ASSERT_EQ(atoms.size(), row.kept ? 3u : 2u);
        EXPECT_STREQ(atoms.back().label, "O2");
        if (row.kept) EXPECT_DOUBLE_EQ(atoms[1].z, 3.0 / 7.0);  // a large code divides by the cell edges
    }
}

}  // namespace ortep_test_file
