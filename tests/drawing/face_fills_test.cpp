// Face and form fills and shading: which faces are painted, their outlines, their colours, the
// shade of a lit face, and the faces too large to fill.
#include "drawing/face_fills.h"

#include "drawing_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

// This file's own namespace: its names and its using directive reach no other file.
namespace face_fills_test_file {
using namespace draw_test;

namespace {

class FaceFillsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_drawing_state();
        make_cube();
        wxgen.bw_pattern_fill = 0;
        bc.anaglyph_scale = 31.9999;
        bc.fills_state = 2;
    }
    // Fill k of face (h k l) or (kind 1) of form n, on crystal xtl, in colour.
    static void add_fill(int kind, int h, int k, int l, int xtl, int colour, int form = 0) {
        const int i = ++bc.nfill;
        bc.fill_kind[i] = kind;
        bc.fill_hkl[1][i] = h, bc.fill_hkl[2][i] = k, bc.fill_hkl[3][i] = l;
        bc.fill_xtl[i] = xtl;
        bc.fill_color[i] = colour;
        bc.fill_num[i] = form;
        bc.fill_pattern[i] = 5;
    }
    // Colours of the solid brushes that painted polygons, in order.
    static std::vector<int> painted(const RecordingTarget& rec) {
        std::vector<int> out;
        int brush = -1;
        for (const Op& op : rec.ops) {
            if (op.kind == "brush") brush = op.colour;
            if (op.kind == "polygon") out.push_back(brush);
        }
        return out;
    }
};

TEST(Colfac, ShadeAndPattern) {
    bc.anaglyph_scale = 31.9999;
    const struct {
        double lightness, darkest, top;
        double shade;
        int pattern;
    } cases[] = {
        {1.0, 0.0, 1.0, 1.0, 0}, {0.0, 0.0, 1.0, 0.0, 31}, {0.5, 0.0, 1.0, 0.5, 15},
        {0.0, 0.3, 1.0, 0.3, 22}, {2.0, 0.0, 1.0, 1.0, 0}, {0.5, 0.8, 0.2, 0.8, 6},
    };
    for (const auto& c : cases) {
        int pattern = -1;
        double shade = -1;
        colfac(bc, 1, c.lightness, c.darkest, c.top, pattern, shade);
        EXPECT_DOUBLE_EQ(shade, c.shade) << c.lightness << " " << c.darkest << " " << c.top;
        EXPECT_EQ(pattern, c.pattern) << c.lightness << " " << c.darkest << " " << c.top;
    }
    int untouched = 77;
    double shade = 0;
    colfac(bc, 0, 0.5, 0.0, 1.0, untouched, shade);
    EXPECT_EQ(untouched, 77);
}

TEST_F(FaceFillsTest, AFaceFillPaintsTheFaceOutline) {
    add_fill(0, 1, 0, 0, 0, 0x0000AA);
    RecordingTarget rec;
    fillsub(bc, bc);
    const std::vector<Op> polygons = rec.of_kind("polygon");
    ASSERT_EQ(polygons.size(), 1u);
    const std::vector<wxPoint>& p = polygons[0].points;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p.front(), p.back()) << "closed by repeating the first point";
    std::set<std::pair<int, int>> got, want;
    for (size_t i = 0; i < 4; ++i) got.insert({p[i].x, p[i].y});
    for (int sy : {-1, 1})
        for (int sz : {-1, 1}) {
            const int c = cube_corner(1, sy, sz);
            const wxPoint q = screen_point(bc.corner_y[c], bc.corner_z[c]);
            want.insert({q.x, q.y});
        }
    EXPECT_EQ(got, want);
    // In outline order (not a bow tie): the area is the face's projected area, 4 n_x units.
    double area = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i) area += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
    EXPECT_NEAR(std::fabs(area) / 2, 4.0 * bc.face_nx[cube_face(0, 1)] * 100 * 100, 300.0);
    EXPECT_EQ(painted(rec), std::vector<int>{0x0000AA});
}

TEST_F(FaceFillsTest, BackFacesAbsentFormsAndCompositionPlanesAreNeverPainted) {
    add_fill(0, -1, 0, 0, 0, 1);  // turned away
    add_fill(0, 0, 1, 0, 0, 2);   // a composition plane
    add_fill(0, 0, 0, 1, 0, 3);   // of an absent form
    bc.ncpface = 1;
    bc.cpface[1] = cube_face(1, 1);
    bc.nform = 2;
    bc.face_form[cube_face(2, 1)] = 2;
    RecordingTarget rec;
    fillsub(bc, bc);
    EXPECT_TRUE(rec.of_kind("polygon").empty());
}

TEST_F(FaceFillsTest, FormFillsAndCrystalRestriction) {
    add_moved_cube(0.0, 5.0, 0.0);
    add_fill(1, 1, 0, 0, 0, 0x000011, 1);  // the form on every crystal: 3 front faces each
    add_fill(0, 1, 0, 0, 2, 0x000022);     // (100) of crystal 2 only
    RecordingTarget rec;
    fillsub(bc, bc);
    std::vector<int> expected(6, 0x000011);
    expected.push_back(0x000022);
    EXPECT_EQ(painted(rec), expected);
    // The last polygon is crystal 2's face: right of the first crystal.
    const Op last = rec.of_kind("polygon").back();
    for (const wxPoint& p : last.points) EXPECT_GT(p.x, screen_point(3.0, 0).x);
}

TEST_F(FaceFillsTest, BlackAndWhiteAndUnappliedFills) {
    add_fill(0, 1, 0, 0, 0, 0x0000AA);
    wxgen.output_bw = 1;
    {
        RecordingTarget rec;
        fillsub(bc, bc);
        EXPECT_EQ(painted(rec), std::vector<int>{bc.gray_levels[5 + 1]}) << "the grey of pattern 5";
        EXPECT_EQ(bc.fill_pen_current, 10);
    }
    wxgen.output_bw = 0;
    bc.fills_state = 1;
    bc.form_color[1] = 0x00BB00;
    bc.form_pattern[1] = 4;
    RecordingTarget rec;
    fillsub(bc, bc);
    EXPECT_EQ(painted(rec), std::vector<int>{0x00BB00}) << "before the fills are applied: form k's colour";
    EXPECT_EQ(bc.fill_pen_current, 4);
}

TEST_F(FaceFillsTest, ShadingDarkensByTheAngleToTheLight) {
    bc.shading_on = 1;
    bc.crystal_colors[1] = 0x0000C8;  // red 200
    const int lit = cube_face(0, 1);
    bc.illumination[1] = bc.face_nx[lit], bc.illumination[2] = bc.face_ny[lit], bc.illumination[3] = bc.face_nz[lit];
    bc.shading_darkness_angle = 60.0;
    wxgen.deg_to_rad = std::acos(-1.0) / 180.0;
    for (double darkest : {0.0, 0.3}) {
        bc.shading_darkest = darkest;
        RecordingTarget rec;
        fillsub(bc, bc);
        // +X lit head-on: full colour; +Y and +Z at 90 degrees, beyond the darkness angle: darkest.
        const int dark = static_cast<int>(200 * darkest + 0.5);
        EXPECT_EQ(painted(rec), (std::vector<int>{0x0000C8, dark, dark})) << darkest;
    }
}

TEST_F(FaceFillsTest, AFaceWithMoreThanAHundredEdgesIsNotFilled) {
    add_fill(1, 1, 0, 0, 0, 0x000011, 1);
    const int f = cube_face(0, 1);
    for (int e = bc.nedge + 1; e <= 101 + 8; ++e) {  // the face has 4 edges; add 97 more
        bc.edge_c1[e] = 1, bc.edge_c2[e] = 2;
        bc.edge_f1[e] = f, bc.edge_f2[e] = 0;
    }
    bc.nedge = 101 + 8;
    kaldex::test::ScriptedSeam seam;
    seam.expect("Too many edges on face for fill", "Message");
    RecordingTarget rec;
    fillsub(bc, bc);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(rec.of_kind("polygon").size(), 2u) << "the other faces are painted";
}

}  // namespace

}  // namespace face_fills_test_file
