// The RIETAN reader: atom count, cosine cell angles, fixed-column operators and the ENDSYM pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "blocks.h"
#include "reader_fixture.h"
#include "readers.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace rietan_test_file {

using reader_test::atoms;
using kaldex::test::ScriptedSeam;

namespace {

// One operator line: per row a translation and two axis numbers.
std::string op(double t1, int a1, int b1, double t2, int a2, int b2, double t3, int a3, int b3) {
    char text[64];
    std::snprintf(text, sizeof text, "%11.4f%2d%2d%11.4f%2d%2d%11.4f%2d%2d\n", t1, a1, b1, t2, a2, b2, t3, a3, b3);
    return text;
}

std::string file(const std::string& cell, const std::string& operators, int count = 25) {
    return "   Quartz low\ncontrol\nENDCON1\n " + std::to_string(count) +
           "\nSi1      1.0 0.47 0.0 0.333 0.5\nO 1      1.0 0.41 0.27 0.12 0.01 0.02 0.03 0.0 0.0 0.0\nline\n 1\nfurther\n" +
           cell + "\nx\nx\n" + operators;
}

int import_xyz(const std::string& text) { return reader_test::import_text(11, text, "x.xyz"); }

}  // namespace

TEST(Rietan, CellCosinesSnapNearNinetyAndOneTwenty) {
    const struct {
        const char* cosines;
        double alpha, gamma;
    } cases[] = {{"0.0 0.0 -0.5", 90.0, 120.0}, {"0.0174 0.0 -0.5", 90.0, 120.0}, {"0.0349 0.0 0.0", 0.0, 90.0}};
    for (const auto& c : cases) {
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        EXPECT_EQ(import_xyz(file(std::string("4.913 4.913 5.405 ") + c.cosines, "ENDSYM\n")), 1);
        if (c.alpha == 0.0) EXPECT_NEAR(bc.cell_alpha[1], 88.0, 0.01);
        else EXPECT_EQ(bc.cell_alpha[1], c.alpha);
        EXPECT_EQ(bc.cell_gamma[1], c.gamma);
        EXPECT_EQ(bc.cell_a[1], 4.913);
    }
    EXPECT_STREQ(bc.crystal_title[1], "Quartz low");
    ASSERT_EQ(atoms.size(), 2u);  // 25 means two atom lines
    EXPECT_STREQ(atoms[1].label, "O1");
    EXPECT_EQ(atoms[0].displacement_kind, 6);
    EXPECT_EQ(atoms[1].displacement_kind, 8);
    EXPECT_EQ(atoms[1].displacement[2], 0.03);
}

TEST(Rietan, OperatorsFromFixedColumns) {
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    const std::string ops = op(-0.25, 1, -2, 1.5, 2, 0, 0.0, 0, 0) + "pair\n" + op(0, 1, 0, 0, 2, 0, 0, 3, 0) + "pair\n";
    // Read as they stand; the second one, whose third row is empty, builds no group: nothing is
    // imported.
    EXPECT_EQ(import_xyz(file("5 5 5 0 0 0", ops + "ENDSYM\n")), 0);
    const double m[3][4] = {{1, -1, 0, 0.75}, {0, 1, 0, 0.5}, {0, 0, 0, 0}};
    char expected[64];
    symxyz_text(m, expected, sizeof expected);
    ASSERT_GE(bc.symop_count, 2);
    EXPECT_STREQ(bc.symop_text[0], "X,Y,Z; ");
    EXPECT_STREQ(bc.symop_text[1], expected);
}

TEST(Rietan, EndsWithAMessageWhenEndsymIsMissedOrAnAtomHasNoNumber) {
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    EXPECT_EQ(import_xyz(file("5 5 5 0 0 0", op(0, 1, 0, 0, 2, 0, 0, 3, 0) + "ENDSYM\n")), 0);
    EXPECT_EQ(import_xyz(file("5 5 5 0 0 0", "ENDSYM\n", 35)), 0);  // a third atom line that is "line"
    ASSERT_EQ(seam.seen().size(), 2u);
    for (const auto& p : seam.seen()) {
        EXPECT_EQ(p.text.rfind("The RIETAN file ", 0), 0u);
        EXPECT_NE(p.text.find(" ends before its ENDSYM line, or one of its atom lines holds no number - nothing "
                              "imported"),
                  std::string::npos);
    }
    // Five numbers, or a cosine that is no cosine: the cell line does not read.
    seam.allow_any(wxOK);
    // Without a cell nothing is imported.
    // (A word that is no number, such as nan, is told by its own message: see the cell words test.)
    for (const char* cell : {"5 5 5 0 0", "5 5 5 0 -40 0"}) {
        seam.expect("Error reading cell line", "Error");
        EXPECT_EQ(import_xyz(file(cell, "ENDSYM\n")), 0) << cell;
    }
}

}  // namespace rietan_test_file
