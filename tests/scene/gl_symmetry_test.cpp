// Symmetry elements in the 3D picture: axis symbols, rotoinversion spokes, the centre ball and
// mirror planes with or without blending.
#include "scene_fixture.h"

#include "gl_symmetry.h"
#include "symmetry_fixture.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace gl_symmetry_test_file {
using namespace scene_test;

using kaldex::test::set_symmetry_elements;

namespace {

// Faces are switched off after loading because load_sample turns them on, and opaque faces would
// hide the centre ball. Loading also restores the start-up blocks, so each case begins without the
// settings of the one before.
void prepare() {
    load_sample("octahedron.kdx");
    kaldex::test::show_symmetry_elements();
    bc.threed_show_faces = 0;
}

}  // namespace

// Each corner is e + size * (x * a + y * b). With e at 5 on the first axis and size 0.5, the lens
// corner (0.5, 0.3) lands at (5, 0.25, 0.15). Order 2 gives the eight-cornered lens, orders 4 and
// -6 give polygons of 4 and 6 corners, and order 0 gives no corners.
TEST(GlSymmetry, SymbolShapes) {
    const double e[3] = {5, 0, 0}, a[3] = {0, 1, 0}, b[3] = {0, 0, 1};
    const auto lens = axis_symbol(2, e, a, b, 0.5);
    ASSERT_EQ(lens.size(), 8u);
    const double expected[8][2] = {{1, 0}, {0.5, 0.3}, {0, 0.4}, {-0.5, 0.3}, {-1, 0}, {-0.5, -0.3}, {0, -0.4}, {0.5, -0.3}};
    for (int j = 0; j < 8; ++j) {
        EXPECT_DOUBLE_EQ(lens[j][0], 5.0);
        EXPECT_DOUBLE_EQ(lens[j][1], 0.5 * expected[j][0]);
        EXPECT_DOUBLE_EQ(lens[j][2], 0.5 * expected[j][1]);
    }
    EXPECT_EQ(axis_symbol(4, e, a, b, 0.5).size(), 4u);
    EXPECT_EQ(axis_symbol(-6, e, a, b, 0.5).size(), 6u);
    EXPECT_TRUE(axis_symbol(0, e, a, b, 0.5).empty());
}

// An axis has a symbol at both ends, and each symbol carries its spokes on both sides, so the
// count is order * 2 * 2: -4 gives 4 * 2 * 2 = 16. Positive orders get none.
TEST(GlSymmetry, RotoinversionAxesGetBlackSpokesOnBothSidesOfBothSymbols) {
    struct Case {
        int order;
        int spokes;
    } cases[] = {{2, 0}, {4, 0}, {-4, 16}, {-6, 24}, {-3, 12}};
    for (const Case& c : cases) {
        prepare();
        set_symmetry_elements({c.order});
        Picture pic(100, 80);
        pic.draw();
        EXPECT_EQ(last_symmetry_drawn().symbols, 2) << c.order;
        EXPECT_EQ(last_symmetry_drawn().spokes, c.spokes) << c.order;
    }
}

// Opaque faces suppress the ball, while the same faces at opacity 0.5 let it be drawn. Sign mode 1
// suppresses it even with the faces off.
TEST(GlSymmetry, CentreBallOnlyForCentricGroupsNotHiddenByOpaqueFaces) {
    struct Case {
        int sign_mode;
        int faces;
        double opacity;
        bool ball;
    } cases[] = {{0, 0, 1.0, true}, {1, 0, 1.0, false}, {0, 1, 1.0, false}, {0, 1, 0.5, true}};
    for (const Case& c : cases) {
        prepare();
        set_symmetry_elements({4, -2});
        bc.sym_sign_mode[1] = c.sign_mode;
        bc.threed_show_faces = c.faces;
        bc.threed_opacity = c.opacity;
        Picture pic(100, 80);
        pic.draw();
        EXPECT_EQ(last_symmetry_drawn().centre, c.ball) << c.sign_mode << " " << c.faces << " " << c.opacity;
    }
}

// Drawing writes the size it used back into the block, which is why the size is read after each
// draw and set again before the next.
TEST(GlSymmetry, SymbolSizeBelowTheLimitBecomesTwoHundredths) {
    prepare();
    set_symmetry_elements({3});
    bc.sym3d_symbol_size = 0.0;
    Picture pic(100, 80);
    pic.draw();
    EXPECT_DOUBLE_EQ(bc.sym3d_symbol_size, 0.02);
    bc.sym3d_symbol_size = 0.001;
    pic.draw();
    EXPECT_DOUBLE_EQ(bc.sym3d_symbol_size, 0.001);
    // A crystal of 1e-300: the size Multiply gave its symbols is kept, and none set is its share of it.
    for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= 1e-300;
    {
        kaldex::test::ScriptedSeam quiet;
        quiet.allow_any(wxOK);
        // The changed distances reach the drawn crystal only through this recalculation, so it
        // comes before the next draw.
        calcall();
    }
    ASSERT_EQ(wxgen.calc_abort, 0);
    bc.sym3d_symbol_size = 2e-302;
    pic.draw();
    EXPECT_DOUBLE_EQ(bc.sym3d_symbol_size, 2e-302);
    bc.sym3d_symbol_size = 0.0;
    pic.draw();
    // The bounds allow two hundredths of a unit above half of 1e-300 and up to 1e-300, which fits
    // a power of two at or below the size.
    EXPECT_GT(bc.sym3d_symbol_size, 0.01e-300);
    EXPECT_LE(bc.sym3d_symbol_size, 0.02e-300);
}

// Crystals of size 0.5, 3 (drawn as typed), 2048 and 5000 (drawn in units of 2048 and 4096): a size
// the dialog takes (0.001 to 1) is kept; one below it becomes two hundredths of the unit.
TEST(GlSymmetry, SymbolSizeTypedInTheDialogsRangeIsKeptAtEverySize) {
    struct Case {
        // The lower limit does not grow with the unit: at size 2048 a typed 0.24 stays, though the
        // default there is 0.02 * 2048 = 40.96.
        double size, typed, drawn;
    } cases[] = {{0.5, 0.0, 0.02},   {0.5, 0.0005, 0.02}, {0.5, 0.24, 0.24},    {3.0, 0.0, 0.02},
                 {3.0, 0.001, 0.001}, {2048.0, 0.24, 0.24}, {2048.0, 1.0, 1.0}, {2048.0, 0.0, 0.02 * 2048},
                 {5000.0, 0.24, 0.24}, {5000.0, 1.0, 1.0}, {5000.0, 0.0005, 0.02 * 4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.typed);
        prepare();
        for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] = c.size;
        {
            kaldex::test::ScriptedSeam quiet;
            quiet.allow_any(wxOK);
            calcall();
        }
        ASSERT_EQ(wxgen.calc_abort, 0);
        set_symmetry_elements({3});
        bc.sym3d_symbol_size = c.typed;
        Picture pic(100, 80);
        pic.draw();
        // Exact equality holds because scaling 0.02 by a power of two adds no rounding.
        EXPECT_EQ(bc.sym3d_symbol_size, c.drawn);
    }
}

// The two -2 elements give the two planes and the 4 gives none. An opacity of 0.9999 already
// counts as opaque, and the outline setting has no effect on blending.
TEST(GlSymmetry, MirrorPlanesBlendBelowFullOpacityAndRestoreTheState) {
    struct Case {
        double opacity;
        int outline;
        bool blended;
    } cases[] = {{0.4, 0, true}, {0.4, 1, true}, {0.9999, 0, false}, {1.0, 1, false}};
    for (const Case& c : cases) {
        prepare();
        set_symmetry_elements({-2, -2, 4});
        bc.sym3d_mirror_opacity = c.opacity;
        bc.sym3d_show_planes = c.outline;
        Picture pic(100, 80);
        pic.draw();
        EXPECT_EQ(last_symmetry_drawn().planes, 2);
        EXPECT_EQ(last_symmetry_drawn().planes_blended, c.blended) << c.opacity;
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        // Depth writes left off would also keep glClear from clearing the depth buffer of the next
        // picture.
        GLboolean depth_writes = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_writes);
        EXPECT_TRUE(depth_writes);
        EXPECT_EQ(wxgen.gl_opacity_current, 1.0);
        EXPECT_GT(pic.covered(0, 0, 100, 80, 0x202020), 500);
    }
}

// The 4 accounts for both symbols, one at each end of its axis, since the -2 is drawn as a plane.
TEST(GlSymmetry, CrystalScaleOfZeroDrawsWithTheStartValue) {
    prepare();
    set_symmetry_elements({4, -2});
    bc.sym3d_crystal_scale = 0.0;
    Picture pic(100, 80);
    pic.draw();
    EXPECT_DOUBLE_EQ(sym3d_crystal_scale_used(bc), 0.6);
    EXPECT_EQ(last_symmetry_drawn().symbols, 2);
}

}  // namespace gl_symmetry_test_file
