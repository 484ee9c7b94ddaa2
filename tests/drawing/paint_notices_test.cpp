// A notice raised while the screen picture is drawn is shown after the paint, once, not again on
// every repaint that raises it again.
#include "drawing/paint_notices.h"

#include "drawing/draw_driver.h"
#include "drawing_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

// This file's own namespace: its names and its using directive reach no other file.
namespace paint_notices_test_file {
using namespace draw_test;

namespace {

// A cube whose face +X has more than 100 edges and is filled: every paint raises the notice.
void make_unfillable_face() {
    reset_drawing_state();
    make_cube();
    bc.nfill = 1;
    bc.fill_kind[1] = 0;
    bc.fill_hkl[1][1] = 1;
    bc.fills_state = 1;
    const int f = cube_face(0, 1);
    for (int e = bc.nedge + 1; e <= 110; ++e) {
        bc.edge_c1[e] = 1, bc.edge_c2[e] = 2;
        bc.edge_f1[e] = f, bc.edge_f2[e] = 0;
    }
    bc.nedge = 110;
}

void paint() {
    RecordingTarget rec;
    drawkaldex(bc, bc);
}

TEST(PaintNotices, ShownAfterThePaintAndOnlyOnceWhileRepeated) {
    make_unfillable_face();
    kaldex::test::ScriptedSeam seam;
    paint();
    EXPECT_TRUE(seam.seen().empty()) << "nothing is shown while painting";
    seam.expect("Too many edges on face for fill", "Message");
    show_paint_notices();
    EXPECT_TRUE(seam.done());

    paint();
    paint();
    show_paint_notices();
    EXPECT_EQ(seam.seen().size(), 1u) << "repaints that raise it again stay silent";

    bc.nfill = 0;  // a clean paint: the next time it is new again
    paint();
    bc.nfill = 1;
    paint();
    seam.expect("Too many edges on face for fill", "Message");
    show_paint_notices();
    EXPECT_TRUE(seam.done());
}

}  // namespace

}  // namespace paint_notices_test_file
