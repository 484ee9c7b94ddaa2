/*
 * Drives the interface helpers against a scripted seam that stands in for message boxes, the busy
 * cursor and the bell. A test sets flags in the global wxgen or bc, queues the prompts it expects,
 * calls a helper and then compares what the seam recorded. Since those flags are shared, the
 * fixture resets them around each test.
 */
#include "ui_utils.h"

#include <gtest/gtest.h>

#include <string>

#include "blocks.h"
#include "scripted_seam.h"

namespace {

class UiUtils : public ::testing::Test {
protected:
    void SetUp() override {
        wxgen.beep_on = 0;
        wxgen.rotating = 0;
        wxgen.mouse_down = false;
        wxgen.cursor_kind = cursor_kind_normal;
        wxgen.calc_abort = 0;
        bc.log_paint_errors = false;
    }
    // The same reset runs again afterwards, so that a flag set here, such as rotating, does not
    // leak into tests outside this fixture.
    void TearDown() override { SetUp(); }
    kaldex::test::ScriptedSeam seam;
};

TEST_F(UiUtils, ToomanyWarnsWithBellWhenTheOptionIsOn) {
    wxgen.beep_on = 1;
    seam.expect("Limit reached for face/form fills: 51", "Warning");
    toomany(51, "face/form fills");
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(seam.bells(), 1);
    EXPECT_EQ(wxgen.calc_abort, 0);  // toomany only informs

    wxgen.beep_on = 0;
    seam.expect("Limit reached for faces: 701", "Warning");
    toomany(701, "faces");
    // The bell count accumulates over the seam's life, so a count still at 1 proves the second
    // warning was silent.
    EXPECT_EQ(seam.bells(), 1);
}

TEST_F(UiUtils, ToomanyRingsTheBellBeforeTheWarning) {
    // Records the order in which the bell and the message reach the user.
    struct OrderSeam : kaldex::UserSeam {
        std::string order;
        int message(const std::string&, const std::string&, long) override {
            order += 'M';
            return wxOK;
        }
        void busy(bool) override {}
        void bell() override { order += 'B'; }
    } order_seam;
    kaldex::UserSeam* previous = kaldex::set_user_seam(&order_seam);
    wxgen.beep_on = 1;
    toomany(51, "face/form fills");
    // The earlier seam must go back before order_seam leaves scope, or the global pointer would
    // dangle.
    kaldex::set_user_seam(previous);
    EXPECT_EQ(order_seam.order, "BM");
}

TEST_F(UiUtils, OverCapacityWarnsAndAbortsOnlyPastTheLimit) {
    // The limit itself is allowed: 200 of 200 passes, and 201 is the first count to warn and set
    // calc_abort.
    EXPECT_FALSE(over_capacity(200, 200, "input forms"));
    EXPECT_EQ(wxgen.calc_abort, 0);
    seam.expect("Limit reached for input forms: 201", "Warning");
    EXPECT_TRUE(over_capacity(201, 200, "input forms"));
    EXPECT_EQ(wxgen.calc_abort, 1);
    EXPECT_TRUE(seam.done());
}

TEST_F(UiUtils, BusyCursorIsLeftAloneDuringRotation) {
    setwatch();
    EXPECT_EQ(seam.busy_depth(), 1);
    setarrow();
    EXPECT_EQ(seam.busy_depth(), 0);
    wxgen.rotating = 1;
    setwatch();
    EXPECT_EQ(seam.busy_depth(), 0);
}

TEST_F(UiUtils, ArrowInRotateOrResizeModeSwitchesTheBellOff) {
    for (int kind : {0, 1, 2}) {
        // Set again in each pass because setarrow clears it for kinds 1 and 2.
        wxgen.beep_on = 1;
        wxgen.cursor_kind = kind;
        setarrow();
        EXPECT_EQ(wxgen.beep_on, kind == 0 ? 1 : 0) << kind;
    }
}

TEST_F(UiUtils, PeepsRingOnlyWithTheBellOption) {
    stpeep();
    enpeep();
    EXPECT_EQ(seam.bells(), 0);
    wxgen.beep_on = 1;
    stpeep();
    enpeep();
    EXPECT_EQ(seam.bells(), 2);
}

TEST_F(UiUtils, PainterrIsSilentWhileRotatingOrMouseHeld) {
    seam.expect("Perspective distance too small - corrected", "Message");
    painterr("Perspective distance too small - corrected");
    EXPECT_TRUE(seam.done());
    wxgen.rotating = 1;
    painterr("not shown");
    wxgen.rotating = 0;
    wxgen.mouse_down = true;
    painterr("not shown");
    wxgen.mouse_down = false;
    bc.log_paint_errors = true;  // goes to the error log instead of a box
    painterr("logged only");
    // The single entry is the first call's message; the three later calls must add none.
    EXPECT_EQ(seam.seen().size(), 1u);
}

TEST_F(UiUtils, ConvertletMakesSizesPositiveAndAtLeastSix) {
    // Pairs of input and expected size. The sign goes before the minimum applies: -10 gives 10,
    // while clamping first would give 6.
    const int cases[][2] = {{-10, 10}, {4, 6}, {-3, 6}, {0, 6}, {12, 12}};
    for (const auto& c : cases) {
        _letter font{};
        font.point_size = c[0];
        convertlet(font, 0);
        EXPECT_EQ(font.point_size, c[1]) << c[0];
    }
}

}  // namespace
