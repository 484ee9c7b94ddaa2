// The Z-matrix builder's core: conversion and placement, rows that name no earlier atom, the
// orientation check, editing commands, the screen rows, the .zmt file and the listing; molecules
// checked against positions that openbabel computed from the same Z-matrices.
#include "zmatrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "blocks.h"
#include "import_fixture.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace zmatrix_test_file {

using import_test::TempFile;
using kaldex::test::ScriptedSeam;

namespace {

struct Row {
    const char* label;
    int bond;
    double distance;
    int angle_atom;
    double angle;
    int dihedral_atom;
    double dihedral;
};

void set_table(const std::vector<Row>& rows) {
    zmat_reserve_new(static_cast<int>(rows.size()) + 3);
    for (const Row& r : rows) {
        ZmatRow z{};
        std::snprintf(z.label, sizeof z.label, "%s", r.label);
        z.bond_atom = r.bond, z.distance = r.distance;
        z.angle_atom = r.angle_atom, z.angle = r.angle;
        z.dihedral_atom = r.dihedral_atom, z.dihedral = r.dihedral;
        zmatrow[static_cast<std::size_t>(nzmatat++)] = z;
    }
}

void set_orientation(std::vector<double> v, std::vector<double> n) {
    zmat_default_orientation(posmatrix);
    for (int i = 0; i < 3; ++i) posmatrix[1][i] = v[i], posmatrix[2][i] = n[i];
}

using Point = std::array<double, 3>;

Point point(int a) { return {zinat[a].x, zinat[a].y, zinat[a].z}; }  // 0-based

double distance(const Point& p, const Point& q) {
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}
double distance(int a, int b) { return distance(point(a), point(b)); }

// Signed dihedral angle p0-p1-p2-p3 in degrees: tells a molecule from its mirror image.
double dihedral(const Point& p0, const Point& p1, const Point& p2, const Point& p3) {
    const auto sub = [](const Point& a, const Point& b) { return Point{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    const auto cross = [](const Point& a, const Point& b) {
        return Point{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    const auto dot = [](const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    const Point b0 = sub(p0, p1), b1 = sub(p2, p1), b2 = sub(p3, p2);
    const Point n1 = cross(b0, b1), n2 = cross(b1, b2);
    const double len = std::sqrt(dot(b1, b1));
    return std::atan2(dot(cross(n1, n2), b1) / len, dot(n1, n2)) * 180.0 / M_PI;
}

class Zmatrix : public ::testing::Test {
protected:
    void SetUp() override {
        import_test::reset_model();
        zmat_default_orientation(posmatrix);
        zmat_reserve_new(20);
    }
};

const std::vector<Row> peroxide = {{"O1", 0, 0, 0, 0, 0, 0},
                                   {"O2", 1, 1.45, 0, 0, 0, 0},
                                   {"H3", 1, 0.97, 2, 100.0, 0, 0},
                                   {"H4", 2, 0.97, 1, 100.0, 3, 120.0}};

}  // namespace

TEST_F(Zmatrix, FirstRowsWithTheDefaultOrientation) {
    set_table({{"A", 0, 0, 0, 0, 0, 0}, {"B", 1, 1.2, 0, 0, 0, 0}, {"C", 2, 1.0, 1, 90.0, 0, 0}});
    ASSERT_EQ(zmat2xyz(), 1);
    EXPECT_DOUBLE_EQ(zinat[0].x, 0.0);
    EXPECT_NEAR(zinat[1].x, 1.2, 1e-12);
    EXPECT_NEAR(zinat[1].y, 0.0, 1e-12);
    // Row 3 in the plane z = 0 on the side of the reference point (100, 100, 0).
    EXPECT_NEAR(zinat[2].x, 1.2, 1e-12);
    EXPECT_NEAR(zinat[2].y, 1.0, 1e-12);
    EXPECT_NEAR(zinat[2].z, 0.0, 1e-12);
}

TEST_F(Zmatrix, OrientationPlacesTheFirstAtoms) {
    const struct {
        std::vector<double> v, n, p;
        double x2, y2, z2;
    } cases[] = {
        {{0, 1, 0}, {0, 0, -1}, {0, 0, 0}, 0, 1.5, 0},
        {{-1, 0, 0}, {0, 0, -1}, {1, 2, 3}, -0.5, 2, 3},  // along -x: half a turn
        {{0, 0, 1}, {1, 0, 0}, {0, 0, 0}, 0, 0, 1.5},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, 0}, 1.5, 0, 0},  // a quarter turn about V in the left-hand sense
    };
    // The placement turns with its own rotation: the shared view is left alone.
    double view[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) wxgen.view_matrix[i][j] = view[i][j] = 0.25 * i + j;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v[0] * 100 + c.v[1] * 10 + c.v[2]);
        set_table({{"A", 0, 0, 0, 0, 0, 0}, {"B", 1, 1.5, 0, 0, 0, 0}, {"C", 2, 1.0, 1, 90.0, 0, 0},
                   {"D", 3, 1.0, 2, 90.0, 1, 90.0}});
        set_orientation(c.v, c.n);
        for (int i = 0; i < 3; ++i) posmatrix[0][i] = c.p[i];
        ASSERT_EQ(zmat2xyz(), 1);
        EXPECT_NEAR(zinat[0].x, c.p[0], 1e-12);
        EXPECT_NEAR(zinat[1].x, c.x2, 1e-9);
        EXPECT_NEAR(zinat[1].y, c.y2, 1e-9);
        EXPECT_NEAR(zinat[1].z, c.z2, 1e-9);
        // The first three atoms lie in the plane whose normal is N.
        const double e1[3] = {zinat[1].x - zinat[0].x, zinat[1].y - zinat[0].y, zinat[1].z - zinat[0].z};
        const double e2[3] = {zinat[2].x - zinat[0].x, zinat[2].y - zinat[0].y, zinat[2].z - zinat[0].z};
        EXPECT_NEAR(e1[0] * c.n[0] + e1[1] * c.n[1] + e1[2] * c.n[2], 0.0, 1e-9);
        EXPECT_NEAR(e2[0] * c.n[0] + e2[1] * c.n[1] + e2[2] * c.n[2], 0.0, 1e-9);
        // ... on the side that the default (normal -z, atom 3 towards +y) gives: e1 x e2 along -N.
        const double e3[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                              e1[0] * e2[1] - e1[1] * e2[0]};
        EXPECT_LT(e3[0] * c.n[0] + e3[1] * c.n[1] + e3[2] * c.n[2], 0.0);
        // Row 4 keeps its bond length and angle after the placement.
        EXPECT_NEAR(distance(3, 2), 1.0, 1e-9);
        EXPECT_NEAR(distance(3, 1), std::sqrt(2.0), 1e-9);
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(wxgen.view_matrix[i][j], view[i][j]);
}

TEST_F(Zmatrix, StraightAngleIgnoresTheDihedral) {
    for (double dihedral : {0.0, 77.0}) {
        set_table({{"A", 0, 0, 0, 0, 0, 0}, {"B", 1, 1.0, 0, 0, 0, 0}, {"C", 2, 1.0, 1, 90.0, 0, 0},
                   {"D", 2, 2.0, 1, 180.0, 3, dihedral}});
        ASSERT_EQ(zmat2xyz(), 1);
        EXPECT_NEAR(zinat[3].x, 3.0, 1e-12);
        EXPECT_NEAR(zinat[3].y, 0.0, 1e-12);
    }
}

TEST_F(Zmatrix, RowsThatNameNoEarlierAtomAreRefused) {
    const std::vector<Row> cases[] = {
        {{"A", 0, 0, 0, 0, 0, 0}, {"B", 1, 1, 0, 0, 0, 0}, {"C", 3, 1, 1, 90, 0, 0}},       // itself
        {{"A", 0, 0, 0, 0, 0, 0}, {"B", 1, 1, 0, 0, 0, 0}, {"C", 2, 1, 0, 90, 0, 0}},       // atom 0
        {{"A", 0, 0, 0, 0, 0, 0}, {"B", 1, 1, 0, 0, 0, 0}, {"C", 2, 1, 2, 90, 0, 0}},       // bond = angle atom
        {{"A", 0, 0, 0, 0, 0, 0}, {"B", 1, 1, 0, 0, 0, 0}, {"C", 2, 1, 1, 90, 0, 0},
         {"D", 3, 1, 2, 90, 7, 0}},                                                           // a later row
        {{"A", 0, 0, 0, 0, 0, 0}, {"B", 1, 1, 0, 0, 0, 0}, {"C", 2, 1, 1, 180, 0, 0},
         {"D", 3, 1, 2, 90, 1, 0}},                                                           // all on one line
    };
    for (const auto& rows : cases) {
        SCOPED_TRACE(rows.size());
        set_table(rows);
        ScriptedSeam seam;
        char text[160];
        std::snprintf(text, sizeof text,
                      "Row %d of the Z-matrix does not name distinct earlier atoms that fix its place - "
                      "conversion stopped",
                      static_cast<int>(rows.size()));
        seam.expect(text, "Error");
        EXPECT_EQ(zmat2xyz(), 0);
    }
}

TEST_F(Zmatrix, OrientationCheck) {
    {
        ScriptedSeam seam;
        seam.expect("Vector and plane not parallel - plane will be reset to default", "Warning");
        double o[3][3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}};
        EXPECT_TRUE(zmat_check_orientation(o));
        EXPECT_EQ(o[2][0], 0.0);
        EXPECT_EQ(o[2][1], 0.0);
        EXPECT_EQ(o[2][2], 1.0);
    }
    {
        ScriptedSeam seam;
        double o[3][3] = {{5, 6, 7}, {0, 3, 4}, {0, 0, 0.5}};
        o[2][1] = -0.4, o[2][2] = 0.3;  // perpendicular to (0, 3, 4)
        EXPECT_FALSE(zmat_check_orientation(o));
        EXPECT_DOUBLE_EQ(o[1][1], 0.6);
        EXPECT_DOUBLE_EQ(o[2][1], -0.8);
        EXPECT_EQ(o[0][0], 5.0);
    }
    {
        // A vector of length 0 is never divided by.
        ScriptedSeam seam;
        seam.expect("First-bond vector of length 0 - it will be reset to default", "Warning");
        double o[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, -1}};
        EXPECT_FALSE(zmat_check_orientation(o));
        EXPECT_EQ(o[1][0], 1.0);
    }
}

TEST_F(Zmatrix, EditingCommands) {
    ASSERT_TRUE(zmat_insert(0));
    ASSERT_EQ(nzmatat, 1);
    EXPECT_STREQ(zmatrow[0].label, "XX");
    EXPECT_EQ(zmatrow[0].bond_atom, 0);
    EXPECT_EQ(zmatrow[0].distance, 0.0);
    set_table(peroxide);
    ASSERT_TRUE(zmat_insert(1));
    EXPECT_STREQ(zmatrow[1].label, "XX");
    EXPECT_STREQ(zmatrow[2].label, "O2");
    ASSERT_TRUE(zmat_insert(9));  // past the end: after the last row
    EXPECT_STREQ(zmatrow[5].label, "XX");
    EXPECT_TRUE(zmat_delete(1));
    EXPECT_FALSE(zmat_delete(5));
    EXPECT_STREQ(zmatrow[1].label, "O2");
    EXPECT_TRUE(zmat_move_up(1));
    EXPECT_STREQ(zmatrow[0].label, "O2");
    EXPECT_FALSE(zmat_move_up(0));
    EXPECT_TRUE(zmat_move_down(0));
    EXPECT_STREQ(zmatrow[1].label, "O2");
    EXPECT_FALSE(zmat_move_down(nzmatat - 1));
    // Growing keeps the rows.
    const int capacity = nzzmat;
    while (nzmatat < capacity) zmat_insert(nzmatat);
    ASSERT_TRUE(zmat_insert(0));
    EXPECT_EQ(nzzmat, capacity + nzzmatinc);
    EXPECT_STREQ(zmatrow[1].label, "O1");
    zmat_clear();
    EXPECT_EQ(nzmatat, 0);
}

TEST_F(Zmatrix, ScreenRowsToTheTableAndBack) {
    set_table(peroxide);
    ZmatScreen screen;
    screen.first = 2;
    zmat_setvals(screen);
    EXPECT_EQ(screen.cells[0][0], "H3");
    EXPECT_EQ(screen.cells[1][7], "120.000000");
    EXPECT_EQ(screen.cells[2][0], "");
    // A row below an empty row makes the rows between empty rows.
    screen.cells[1][5] = "104.5";
    screen.cells[4][0] = "Hlonglabel";
    screen.cells[4][2] = "x";
    ScriptedSeam seam;
    EXPECT_FALSE(zmat_getvals(screen));
    EXPECT_EQ(nzmatat, 7);
    EXPECT_DOUBLE_EQ(zmatrow[3].angle, 104.5);
    EXPECT_STREQ(zmatrow[4].label, "");
    EXPECT_STREQ(zmatrow[6].label, "Hlongl");
    EXPECT_EQ(zmatrow[6].bond_atom, 0);
}

TEST_F(Zmatrix, FileWrittenAndReadBack) {
    set_table(peroxide);
    zmatrow[3].type = 7;
    std::snprintf(zmatrow[0].label, sizeof zmatrow[0].label, "Oxygen");
    set_orientation({0, 2, 0}, {0, 0, 3});
    ScriptedSeam seam;
    double o[3][3];
    std::memcpy(o, posmatrix, sizeof o);
    zmat_check_orientation(o);
    std::memcpy(posmatrix, o, sizeof o);
    TempFile f("", "x.zmt");
    ASSERT_TRUE(zmat_write_file(f.path()));
    std::ifstream in(f.path());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              " Oxygen 0    0.00000 0    0.00000 0    0.00000   0\n"
              " O2     1    1.45000 0    0.00000 0    0.00000   0\n"
              " H3     1    0.97000 2  100.00000 0    0.00000   0\n"
              " H4     2    0.97000 1  100.00000 3  120.00000   7\n"
              "\nORIENTATION DATA\n"
              "    0.00000    0.00000    0.00000\n"
              "    0.00000    1.00000    0.00000\n"
              "    0.00000    0.00000    1.00000\n");
    const std::vector<ZmatRow> written(zmatrow.begin(), zmatrow.begin() + nzmatat);
    zmat_clear();
    zmat_default_orientation(posmatrix);
    ASSERT_TRUE(zmat_read_file(f.path()));
    ASSERT_EQ(nzmatat, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(zmatrow[i].label, written[i].label);
        EXPECT_EQ(zmatrow[i].bond_atom, written[i].bond_atom);
        EXPECT_EQ(zmatrow[i].dihedral_atom, written[i].dihedral_atom);
        EXPECT_EQ(zmatrow[i].type, written[i].type);
        EXPECT_DOUBLE_EQ(zmatrow[i].angle, written[i].angle);
    }
    EXPECT_EQ(posmatrix[1][1], 1.0);
    EXPECT_EQ(posmatrix[2][2], 1.0);
    EXPECT_GE(nzzmat, zmat_screen_rows);
}

TEST_F(Zmatrix, ReadingLongLabelsAndAShortOrientation) {
    TempFile f(" Carbonyl 0 0 0 0 0 0 6\n\n H 1 1.1 0 0 0 0 1\nORIENTATION DATA\n 1 2 3\n 0 1\n", "x.zmt");
    ScriptedSeam seam;
    seam.expect(f.path() +
                    ": line 6 ends the file after 5 of the 9 orientation values - the first-bond vector and the "
                    "plane normal keep their values",
                "Message");
    ASSERT_TRUE(zmat_read_file(f.path()));
    EXPECT_TRUE(seam.done());
    ASSERT_EQ(nzmatat, 2);
    EXPECT_STREQ(zmatrow[0].label, "Carbon");
    EXPECT_EQ(zmatrow[0].type, 6);
    EXPECT_DOUBLE_EQ(zmatrow[1].distance, 1.1);
    EXPECT_EQ(posmatrix[0][2], 3.0);
    EXPECT_EQ(posmatrix[1][0], 1.0);  // an incomplete group is not taken
    seam.expect(std::string("File open failed: /nonexistent/x.zmt\n") + std::strerror(ENOENT), "Error");
    EXPECT_FALSE(zmat_read_file("/nonexistent/x.zmt"));
    EXPECT_EQ(nzmatat, 2);
}

// An orientation block the end of the file cuts short takes its whole groups, not the cut one: a
// number read short is not applied. A cut after a line end keeps the groups before it, and a block
// read to its last number keeps it all. Nothing is said.
TEST_F(Zmatrix, OrientationCutByTheEndOfTheFile) {
    const std::string rows = " C 0 0 0 0 0 0 6\n O 1 1.2 0 0 0 0 8\n\nORIENTATION DATA\n";
    const std::string position = "    1.00000    2.00000    3.25000\n";
    const std::string bond = "    0.00000    0.60000    0.85000\n";
    const std::string whole = rows + position + bond + "    0.00000    0.80000   -0.65000\n";
    const struct {
        const char* name;
        std::string text;
        double z, bond_z, normal_z;
    } cases[] = {
        {"whole", whole, 3.25, 0.85, -0.65},
        {"cut inside its last number", whole.substr(0, whole.size() - 5), 3.25, 0.85, -0.6},
        {"cut inside the second group's last number", rows + position + bond.substr(0, bond.size() - 5), 3.25, 0.0,
         -1.0},
        {"cut after the second group", rows + position + bond, 3.25, 0.85, -1.0},
        {"cut inside the first group's last number", rows + position.substr(0, position.size() - 5), 0.0, 0.0,
         -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zmat_default_orientation(posmatrix);
        TempFile f(c.text, "x.zmt");
        ScriptedSeam seam;
        ASSERT_TRUE(zmat_read_file(f.path()));
        EXPECT_EQ(nzmatat, 2);
        EXPECT_DOUBLE_EQ(posmatrix[0][2], c.z);
        EXPECT_DOUBLE_EQ(posmatrix[1][0], c.bond_z == 0.0 ? 1.0 : 0.0);  // the default group, or the file's
        EXPECT_DOUBLE_EQ(posmatrix[1][2], c.bond_z);
        EXPECT_DOUBLE_EQ(posmatrix[2][2], c.normal_z);
    }
}

// The nine orientation values run on over line ends, as the file's stream read takes them: every
// layout reads the same three groups. A number after the ninth value on the line where they end (a
// number split by a blank anywhere in the block, or one too many) is told with that line and keeps
// every group, as any value before it may have moved; text after the ninth value is a note.
TEST_F(Zmatrix, OrientationValuesRunOnOverLineEnds) {
    const std::string rows = " C 0 0 0 0 0 0 6\n O 1 1.2 0 0 0 0 8\n\nORIENTATION DATA\n";
    const struct {
        const char* block;
        const char* told;  // the line and the fault, or nullptr when the block reads
    } cases[] = {
        {" 1.0 2.0 3.25\n 0.0 0.6 0.8\n 0.0 0.8 -0.6\n", nullptr},
        {" 1.0 2.0 3.25 0.0 0.6 0.8 0.0 0.8 -0.6\n", nullptr},
        {" 1.0 2.0 3.25\n 0.0 0.6 0.8 0.0 0.8 -0.6\n", nullptr},
        {" 1.0 2.0\n 3.25 0.0 0.6 0.8\n 0.0 0.8 -0.6\n", nullptr},
        {" 1.0\n\n 2.0 3.25 0.0 0.6 0.8 0.0 0.8 -0.6 normal\n", nullptr},
        {" 1.0 2.0 3.25 0.0 0.6 0.8 0.0 0.8 -0.6 7\n",
         "line 5 holds the number 7 after its last value - the position, the first-bond vector and the plane "
         "normal keep their values"},
        {" 1.0 2.0 3. 25\n 0.0 0.6 0.8 0.0 0.8 -0.6\n",
         "line 6 holds the number -0.6 after its last value - the position, the first-bond vector and the plane "
         "normal keep their values"},
        {" 1.0 2.0\n 3.25 0.0 0.6 0.8\n 0.0 0.8 -0. 6\n",
         "line 7 holds the number 6 after its last value - the position, the first-bond vector and the plane "
         "normal keep their values"},
    };
    for (const std::string& end : import_test::line_ends()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.block) + " " + import_test::line_end_name(end));
            zmat_default_orientation(posmatrix);
            TempFile f(import_test::with_line_ends(rows + c.block, end), "x.zmt");
            ScriptedSeam seam;
            if (c.told) seam.expect(f.path() + ": " + c.told, "Message");
            ASSERT_TRUE(zmat_read_file(f.path()));
            EXPECT_TRUE(seam.done());
            EXPECT_EQ(nzmatat, 2);
            const double read[3][3] = {{1.0, 2.0, 3.25}, {0.0, 0.6, 0.8}, {0.0, 0.8, -0.6}};
            const double defaults[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}};
            for (int g = 0; g < 3; ++g)
                for (int i = 0; i < 3; ++i) EXPECT_EQ(posmatrix[g][i], c.told ? defaults[g][i] : read[g][i]);
        }
    }
}

// A word in the orientation block that is no decimal number (inf, nan, a letter, a comma,
// hexadecimal digits, a dangling exponent, text) ends the block: it is told with the file, the line
// and the word, the groups read whole before it are taken and the others keep their values. No atom
// is placed at a position that is not finite.
TEST_F(Zmatrix, OrientationWordsThatAreNoNumbersAreTold) {
    const std::string rows = " C 0 0 0 0 0 0 6\n O 1 1.2 0 0 0 0 8\n\nORIENTATION DATA\n";
    const std::string all = " - the position, the first-bond vector and the plane normal keep their values";
    const std::string two = " - the first-bond vector and the plane normal keep their values";
    const std::string last = " - the plane normal keeps its value";
    const struct {
        const char* block;
        std::string told;  // the line and the fault
        int groups;        // groups taken from the file
    } cases[] = {
        {" nan 0.0 0.0\n 0.0 1.0 0.0\n 0.0 0.0 1.0\n", "line 5 holds the number nan, which is no finite number" + all,
         0},
        {" 0.0 0.0 0.0\n 0.0 inf 0.0\n 0.0 0.0 1.0\n", "line 6 holds the number inf, which is no finite number" + two,
         1},
        {" 0.0 0.0 0.0\n 0.0 1.0 0.0\n 0.0 0.0 -inf\n",
         "line 7 holds the number -inf, which is no finite number" + last, 2},
        {" 0x1 0.0 0.0\n 0.0 1.0 0.0\n 0.0 0.0 1.0\n", "line 5 holds the damaged number 0x1" + all, 0},
        {" 0.0 0.0 0.0\n 1,0 1.0 0.0\n 0.0 0.0 1.0\n", "line 6 holds the damaged number 1,0" + two, 1},
        {" 0.0 0.0 0.0\n 0.0 1.0 0.0\n 0.0 0.0 1e\n", "line 7 holds the damaged number 1e" + last, 2},
        {" 0.0 0.0 2q\n 0.0 1.0 0.0\n 0.0 0.0 1.0\n", "line 5 holds the damaged number 2q" + all, 0},
        {" 0.0 0.0 0.0 0.0\n 1.0 0.0 x\n 0.0 0.0 1.0\n", "line 6 holds the damaged number x" + last, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        zmat_default_orientation(posmatrix);
        posmatrix[0][0] = 7.0;
        TempFile f(rows + c.block, "x.zmt");
        ScriptedSeam seam;
        seam.expect(f.path() + ": " + c.told, "Message");
        ASSERT_TRUE(zmat_read_file(f.path()));
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(nzmatat, 2);
        EXPECT_DOUBLE_EQ(posmatrix[0][0], c.groups >= 1 ? 0.0 : 7.0);
        EXPECT_DOUBLE_EQ(posmatrix[1][1], c.groups >= 2 ? 1.0 : 0.0);
        EXPECT_DOUBLE_EQ(posmatrix[2][2], c.groups >= 3 ? 1.0 : -1.0);
        for (const auto& row : posmatrix)
            for (double v : row) EXPECT_TRUE(std::isfinite(v));
    }
}

// A row is read from its own line: a word that is no decimal number, a row cut short (to its label)
// or a number after its last value is told with the file, its line and the word. The row keeps its
// place (the rows after it name atoms by it) with the values before the fault and 0 for the rest,
// never a number's leading digits. A byte-order mark is no part of the first label, and every line
// end counts one line.
TEST_F(Zmatrix, RowsAreReadEachFromItsLine) {
    const std::string keeps = " - its row keeps its place, with 0 for the values from there on";
    const struct {
        const char* row;
        const char* told;
        int bond;
        double distance, angle;
        int type;
    } cases[] = {
        {" H3 1 1.4,3000 2 100.0 0 0.0 1", "holds the damaged number 1.4,3000", 1, 0.0, 0.0, 0},
        {" H3 1 0x1.8p0 2 100.0 0 0.0 1", "holds the damaged number 0x1.8p0", 1, 0.0, 0.0, 0},
        {" H3 1 inf 2 100.0 0 0.0 1", "holds the number inf, which is no finite number", 1, 0.0, 0.0, 0},
        {" H3 1 0.97 2 1q00.0 0 0.0 1", "holds the damaged number 1q00.0", 1, 0.97, 0.0, 0},
        {" H3 1 0.97 2 100.0 0 0.0 1,5", "holds the damaged number 1,5", 1, 0.97, 100.0, 0},
        {" H3", "holds 1 of its 8 values", 0, 0.0, 0.0, 0},
        {" H3 1 0.97 2 100", "holds 5 of its 8 values", 1, 0.97, 100.0, 0},
        {" H3 1 0.97 2 100.0 0 0.0 1 7", "holds the number 7 after its last value", 1, 0.97, 100.0, 1},
        {" H3 1 0.97 2 100.0 0 0. 0 1", "holds the number 1 after its last value", 1, 0.97, 100.0, 0},
        {" H3 1 0.97 2 100.0 0 0.0 1 hydrogen", nullptr, 1, 0.97, 100.0, 1},
    };
    for (const char* mark : {"", "\xEF\xBB\xBF"}) {
        for (const std::string& end : import_test::line_ends()) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.row) + " " + import_test::line_end_name(end) + (*mark ? " marked" : ""));
                TempFile f(import_test::with_line_ends(std::string(mark) + " O1 0 0 0 0 0 0 8\n O2 1 1.45 0 0 0 0 8\n" +
                                                           c.row + "\n H4 2 0.97 1 100.0 3 120.0 1\n",
                                                       end),
                           "x.zmt");
                ScriptedSeam seam;
                if (c.told)
                    seam.expect(f.path() + ": line 3 " + c.told +
                                    (std::strstr(c.told, "after its last") ? " - its row is read without it" : keeps),
                                "Message");
                ASSERT_TRUE(zmat_read_file(f.path()));
                EXPECT_TRUE(seam.done());
                ASSERT_EQ(nzmatat, 4);
                EXPECT_STREQ(zmatrow[0].label, "O1");
                EXPECT_STREQ(zmatrow[2].label, "H3");
                EXPECT_EQ(zmatrow[2].bond_atom, c.bond);
                EXPECT_EQ(zmatrow[2].distance, c.distance);
                EXPECT_EQ(zmatrow[2].angle, c.angle);
                EXPECT_EQ(zmatrow[2].type, c.type);
                EXPECT_EQ(zmatrow[3].dihedral_atom, 3);
            }
        }
    }
}

// openbabel converted the same Z-matrices (Gaussian input, zmatrix_files/*.gzmat) to Cartesian
// positions (*.xyz); every distance between two atoms agrees.
// A row longer than 254 characters is one row: its tail is no further row, and the cut is said
// once, naming the file and the line.
TEST_F(Zmatrix, LongRowIsOneRow) {
    std::string row = " C 0 0 0 0 0 0 6";
    row.resize(254, ' ');
    TempFile f(row + " O 1 1.2\n H 1 1.1 0 0 0 0 1\n", "x.zmt");
    ScriptedSeam seam;
    seam.expect(f.path() + " has a line longer than 254 characters (line 1) - the rest of it is not read", "Message");
    ASSERT_TRUE(zmat_read_file(f.path()));
    ASSERT_EQ(nzmatat, 2);
    EXPECT_STREQ(zmatrow[1].label, "H");
}

TEST_F(Zmatrix, MoleculesAgreeWithOpenbabel) {
    const std::string folder = std::string(KALDEX_SOURCE_DIR) + "/tests/import/zmatrix_files/";
    const struct {
        const char* name;
        std::vector<Row> rows;
    } cases[] = {
        {"peroxide", peroxide},
        {"methanol",
         {{"C", 0, 0, 0, 0, 0, 0},
          {"O", 1, 1.43, 0, 0, 0, 0},
          {"H", 1, 1.09, 2, 109.5, 0, 0},
          {"H", 1, 1.09, 2, 109.5, 3, 120.0},
          {"H", 1, 1.09, 2, 109.5, 3, -120.0},
          {"H", 2, 0.96, 1, 108.0, 3, 180.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_table(c.rows);
        set_orientation({0.3, 0.5, 0.8}, {0, -0.8, 0.5});
        ScriptedSeam seam;
        double o[3][3];
        std::memcpy(o, posmatrix, sizeof o);
        zmat_check_orientation(o);
        std::memcpy(posmatrix, o, sizeof o);
        ASSERT_EQ(zmat2xyz(), 1);
        std::ifstream xyz(folder + c.name + ".xyz");
        int count = 0;
        std::string title;
        xyz >> count;
        std::getline(xyz, title);
        std::getline(xyz, title);
        std::vector<Point> ref(static_cast<std::size_t>(count));
        for (auto& p : ref) {
            std::string element;
            xyz >> element >> p[0] >> p[1] >> p[2];
        }
        ASSERT_EQ(count, nzmatat);
        for (int a = 0; a < count; ++a)
            for (int b = a + 1; b < count; ++b)
                EXPECT_NEAR(distance(a, b), distance(ref[a], ref[b]), 2e-5) << a << " " << b;
        // Distances alone would pass the mirror image: each row's dihedral keeps its sense.
        for (int i = 3; i < count; ++i) {
            const Row& r = c.rows[static_cast<std::size_t>(i)];
            const int d = r.dihedral_atom - 1, a = r.angle_atom - 1, b = r.bond - 1;
            EXPECT_NEAR(dihedral(point(d), point(a), point(b), point(i)), dihedral(ref[d], ref[a], ref[b], ref[i]),
                        1e-3)
                << i;
        }
    }
}

TEST_F(Zmatrix, Listing) {
    set_table(peroxide);
    ASSERT_EQ(zmat2xyz(), 1);
    TempFile f("", "ZMAT.ZTD");
    ASSERT_TRUE(zmat_write_listing(f.path()));
    std::ifstream in(f.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string head = "Z-matrix:\n\n O1     0    0.00000 0    0.00000 0    0.00000  0\n O2     1";
    EXPECT_EQ(text.str().substr(0, head.size()), head);
    EXPECT_NE(text.str().find("\nConverted Cartesian coordinates:\n\n O1        0.00000    0.00000    0.00000  0\n"
                              " O2        1.45000    0.00000    0.00000  0\n"),
              std::string::npos);
}

}  // namespace zmatrix_test_file
