// Striations on a cube: lines at multiples of the spacing on every equivalent front face, the
// symmetry check, the missing edge, random dashes, and the model left as it was.
#include "drawing/striations.h"

#include "drawing_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <cmath>

// This file's own namespace: its names and its using directive reach no other file.
namespace striations_test_file {
using namespace draw_test;

namespace {

constexpr int m3 = 29;   // m-3: pyrite's striated cube
constexpr int m3m = 32;  // m-3m

class StriationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_drawing_state();
        make_cube();
        bc.point_group[1] = m3;
        bc.max_striations = 20;
        bc.color_striations = 0x808000;
        bc.pattern_striations = 15;
        add_striation(1, 0, 0, 0, 1, 0, 0.5);
    }
    static void add_striation(int h, int k, int l, int dh, int dk, int dl, double spacing) {
        const int s = ++bc.nstriations;
        bc.striation_face_hkl[s][1] = h, bc.striation_face_hkl[s][2] = k, bc.striation_face_hkl[s][3] = l;
        bc.striation_dir_hkl[s][1] = dh, bc.striation_dir_hkl[s][2] = dk, bc.striation_dir_hkl[s][3] = dl;
        bc.striation_spacing[s] = spacing;
        bc.striation_crystal[s] = 0;
    }
    struct Counts {
        int nface, nform, ncrystal, cur_crystal, edges_in_faces, pg_index;
        bool operator==(const Counts& o) const {
            return nface == o.nface && nform == o.nform && ncrystal == o.ncrystal && cur_crystal == o.cur_crystal &&
                   edges_in_faces == o.edges_in_faces && pg_index == o.pg_index;
        }
    };
    static Counts counts() {
        return {bc.nface, bc.nform, bc.ncrystal, bc.cur_crystal, bc.edges_in_faces, bc.pg_index};
    }
};

// Device length of the image of a cube edge (2 units long, at 100 dots per unit).
double cube_edge_image() { return 100.0 * std::sqrt(8.0 / 3.0); }

TEST_F(StriationsTest, LinesAtMultiplesOfTheSpacingOnEachEquivalentFrontFace) {
    bc.cur_crystal = 1;
    const Counts before = counts();
    RecordingTarget rec;
    striate(bc, bc, 0);
    EXPECT_EQ(counts(), before) << "temporary crystals, forms and faces are gone";

    // Three front faces of {100}, each 2 wide: lines at 0.5, 1, 1.5 and 2 from the striation edge.
    const std::vector<Op> lines = rec.lines_in(0x808000);
    ASSERT_EQ(lines.size(), 12u);
    for (const Op& op : lines) EXPECT_NEAR(std::hypot(op.x2 - op.x1, op.y2 - op.y1), cube_edge_image(), 1.5);
    // On face +X the striation edge is the one with +Y (along z); the lines are parallel to it at
    // y = 1 - 0.5 q. Their images are the images of the segments x = 1, y = 1 - 0.5 q.
    int found = 0;
    for (int q = 1; q <= 4; ++q) {
        double x, y, z;
        to_view(1, 1 - 0.5 * q, 0, x, y, z);
        const wxPoint mid = screen_point(y, z);
        for (const Op& op : lines)
            if (std::abs((op.x1 + op.x2) / 2 - mid.x) <= 1 && std::abs((op.y1 + op.y2) / 2 - mid.y) <= 1) ++found;
    }
    EXPECT_EQ(found, 4);
}

TEST_F(StriationsTest, AFaceNarrowerThanTheSpacingGetsNone) {
    bc.striation_spacing[1] = 2.5;
    RecordingTarget rec;
    striate(bc, bc, 0);
    EXPECT_TRUE(rec.lines_in(0x808000).empty());
}

TEST_F(StriationsTest, InconsistentSymmetryEndsStriationDrawing) {
    bc.point_group[1] = m3m;  // the 4-fold axis turns the direction of (100)'s lines
    add_striation(0, 1, 0, 1, 0, 0, 0.5);
    const Counts before = counts();
    kaldex::test::ScriptedSeam seam;
    seam.expect("Striations on (1 0 0) inconsistent with symmetry", "Message");
    RecordingTarget rec;
    striate(bc, bc, 0);
    EXPECT_TRUE(seam.done());
    EXPECT_TRUE(rec.lines_in(0x808000).empty()) << "the second striation is skipped too";
    EXPECT_EQ(counts(), before);
}

TEST_F(StriationsTest, MissingFacesAndEdges) {
    bc.striation_dir_hkl[1][2] = 0;
    bc.striation_dir_hkl[1][1] = -1;  // (-1 0 0) never meets (1 0 0)
    kaldex::test::ScriptedSeam seam;
    for (int i = 0; i < 3; ++i) seam.expect("Striation edge not found", "Message");
    RecordingTarget rec;
    striate(bc, bc, 0);
    EXPECT_TRUE(seam.done());
    EXPECT_TRUE(rec.lines_in(0x808000).empty());

    bc.striation_face_hkl[1][1] = 2;  // (2 0 0) is no face of the cube
    bc.striation_dir_hkl[1][1] = 0, bc.striation_dir_hkl[1][2] = 1;
    seam.expect("Primary face not found", "Message");
    // The orbit of (200) under m-3 has six members: each is looked for.
    for (int i = 0; i < 5; ++i) seam.expect("Primary face not found", "Message");
    striate(bc, bc, 0);
    EXPECT_TRUE(seam.done());
}

TEST_F(StriationsTest, RandomDashesRepeatFromDrawingToDrawing) {
    bc.striation_random = 1;
    bc.striation_max_length = 0.3;
    bc.striation_max_interval = 0.2;
    RecordingTarget first;
    striate(bc, bc, 0);
    RecordingTarget second;
    striate(bc, bc, 0);
    const std::vector<Op> a = first.lines_in(0x808000), b = second.lines_in(0x808000);
    ASSERT_GT(a.size(), 12u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x1, b[i].x1);
        EXPECT_EQ(a[i].y2, b[i].y2);
        EXPECT_LE(std::hypot(a[i].x2 - a[i].x1, a[i].y2 - a[i].y1), 0.3 * 100 * 1.0 + 1.5);
    }
}

TEST_F(StriationsTest, RandomLinesStartAlternatelyWithADashAndAGap) {
    bc.striation_max_length = 0.1;
    bc.striation_max_interval = 0.1;
    // A line along y at the origin from -1 to 1: does a dash start at its first point?
    auto starts_with_dash = [] {
        RecordingTarget rec;
        randline(bc, bc, 0, -1, 0, 0, 1, 0, 0);
        const std::vector<Op> lines = rec.of_kind("line");
        return !lines.empty() && lines[0].x1 == screen_point(-1, 0).x;
    };
    const bool first = starts_with_dash();
    EXPECT_NE(starts_with_dash(), first);
    EXPECT_EQ(starts_with_dash(), first);
}

// Dashes typed for a crystal of size 1 on a line 1e40 long (a crystal typed that large) would be
// drawn without end: the line is drawn whole.
TEST_F(StriationsTest, ALineThousandsOfDashesLongIsDrawnWhole) {
    bc.striation_max_length = 0.1;
    bc.striation_max_interval = 0.1;
    wxgen.scale_screen = 100.0 / 1e40;
    RecordingTarget rec;
    randline(bc, bc, 0, -1e40, 0, 0, 1e40, 0, 0);
    EXPECT_EQ(rec.of_kind("line").size(), 1u);
}


// The cube in the Cartesian mode: unit normals in place of indices and crystal 1's symmetry as
// matrices, every signed axis permutation of determinant +1 (rotations of the cube), with both
// signs (sign mode 0); with only the cyclic permutations that is m-3.
void make_cartesian_cube(bool cyclic_only) {
    bc.cartesian_mode = 1;
    for (int f = 1; f <= 6; ++f)
        for (int c = 1; c <= 3; ++c) bc.face_q[f][c] = bc.face_hkl[f][c], bc.face_hkl[f][c] = 0;
    static constexpr int perms[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
    int count = 0;
    for (int p = 0; p < (cyclic_only ? 3 : 6); ++p)
        for (int signs = 0; signs < 8; ++signs) {
            double m[3][3] = {};
            for (int r = 0; r < 3; ++r) m[r][perms[p][r]] = (signs >> r & 1) ? -1.0 : 1.0;
            const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
            if (det < 0) continue;
            ++count;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) bc.symmat[r + 3 * c][count][1] = m[r][c];
        }
    bc.symmat_count[1] = count;
    bc.sym_sign_mode[1] = 0;
    bc.point_group[1] = 0;  // no point group in this mode
}

TEST_F(StriationsTest, CartesianCrystalGetsTheLinesOfItsStandardTwin) {
    bc.cur_crystal = 1;
    RecordingTarget standard;
    striate(bc, bc, 0);
    const std::vector<Op> expected = standard.lines_in(0x808000);
    ASSERT_EQ(expected.size(), 12u);

    make_cartesian_cube(true);
    const Counts before = counts();
    RecordingTarget cartesian;
    striate(bc, bc, 0);
    EXPECT_EQ(counts(), before);
    const std::vector<Op> lines = cartesian.lines_in(0x808000);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].x1, expected[i].x1);
        EXPECT_EQ(lines[i].y1, expected[i].y1);
        EXPECT_EQ(lines[i].x2, expected[i].x2);
        EXPECT_EQ(lines[i].y2, expected[i].y2);
    }
}

TEST_F(StriationsTest, CartesianSymmetryCheckAndMissingFace) {
    make_cartesian_cube(false);  // the fourfold axes turn the lines of (1 0 0)
    kaldex::test::ScriptedSeam seam;
    seam.expect("Striations on (1 0 0) inconsistent with symmetry", "Message");
    RecordingTarget rec;
    striate(bc, bc, 0);
    EXPECT_TRUE(seam.done());
    EXPECT_TRUE(rec.lines_in(0x808000).empty());

    make_cartesian_cube(true);
    bc.striation_face_hkl[1][2] = 1;  // (1 1 0) is no face of the cube: each of its 12 images is missing
    bc.striation_dir_hkl[1][2] = 0, bc.striation_dir_hkl[1][3] = 1;
    for (int i = 0; i < 12; ++i) seam.expect("Primary face not found", "Message");
    striate(bc, bc, 0);
    EXPECT_TRUE(seam.done());
}

}  // namespace

}  // namespace striations_test_file
