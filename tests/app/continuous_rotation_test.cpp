// The continuous rotation of the graphics window (its loop, the halt question, the close box during
// a rotation), the held-key commands and full-screen mode, on a cube in the real window with a
// keyboard whose held keys the test sets.
#include "app.h"
#include "toolkit_env.h"

// Full screen covers the whole display: an X server of this program's own, so that the windows of
// other tests are not uncovered and repainted meanwhile (in place of the shared set-up of app_test_env.h).
inline const auto* const private_display_environment = kaldex::test::use_toolkit(
    {[] { return static_cast<wxApp*>(new RealApp); }, true, true});

#define KALDEX_APP_TEST_OWN_TOOLKIT
#include "app_test_env.h"

#include <wx/textctrl.h>

#include <cmath>
#include <functional>
#include <set>

#include "continuous_rotation.h"
#include "held_keys.h"
#include "fullscreen.h"
#include "graphics_window.h"
#include "grax_ids.h"
#include "left_panel.h"
#include "model/rotation.h"
#include "right_panel.h"
#include "shell_state.h"
#include "side_bars.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace continuous_rotation_test_file {
using namespace app_test;
using kaldex::test::ScriptedSeam;

namespace {

const char* const halt_question = "Rotation halted by keypress/mouse - Abort now? - YES to abort, NO to continue";

// The keyboard of the tests: the keys held now, and an action at each pass of the rotation loop
// (the loop asks for Shift first in each pass; the idle handler asks for Esc just before Shift).
struct Keyboard {
    // Holds wxWidgets key codes and plain characters side by side, such as WXK_SHIFT and 'F'.
    std::set<int> held;
    std::function<void(int pass)> on_pass;
    // Counts the Shift queries that no Esc query came before. A test that runs the loop a second
    // time sets it back to 0, or its pass numbers would go on from the first run.
    int passes = 0;
    // Set by an Esc query and cleared by the next Shift query, which is then not counted as a
    // pass.
    bool in_idle = false;
};
// The key probe is a plain function without a context argument, so it reaches the running test's
// keys through this pointer. It is null between tests.
Keyboard* keyboard = nullptr;

// Answers a key query from the held set. It dereferences the pointer unchecked, so it may be
// installed only while a fixture is set up.
bool test_key_held(int key) {
    Keyboard& k = *keyboard;
    if (key == WXK_ESCAPE) k.in_idle = true;
    if (key == WXK_SHIFT) {
        if (k.in_idle) {
            k.in_idle = false;
        } else {
            ++k.passes;
            if (k.passes > 500) wxgen.rotation_abort = true;  // the loop did not stop: give up
            if (k.on_pass) k.on_pass(k.passes);
        }
    }
    // Looked up after the pass action has run, so keys that the action sets already count for this
    // same Shift query.
    return k.held.count(key) > 0;
}

double degrees(double radians) { return radians * 180.0 / std::acos(-1.0); }

// Angle difference b - a in degrees, within -180..180.
double turn(double a, double b) {
    // From 170 to -170 degrees the raw difference is -340, which becomes 20. Exactly -180 becomes
    // 180, so a turn of half a circle loses its sign.
    double d = degrees(b - a);
    while (d > 180) d -= 360;
    while (d <= -180) d += 360;
    return d;
}

struct Point {
    double x, y, z;
};
// Returns a copy, so a point taken before a rotation keeps its old coordinates when the rotation
// changes the corner arrays.
Point corner(int c) { return {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]}; }
// For a unit vector v this is the height of p along v, which a rotation about v leaves unchanged.
double dot(const Point& p, const double v[3]) { return p.x * v[0] + p.y * v[1] + p.z * v[2]; }

// Opens a cube in a temporary directory for each test and puts the test keyboard in place of the
// real one. The settings live in globals that outlast a test, so SetUp gives the ones that matter
// here a known start value.
class ContinuousRotation : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_contin_");
        bc.dlgbar_left_shown = 1;
        bc.dlgbar_right_shown = 1;
        ASSERT_TRUE(open_cube_in(dir_, true));
        ASSERT_EQ(wxgen.data_state, 2);
        // Must be set before the probe is installed, because a query may follow at once. TearDown
        // undoes the two in the opposite order.
        keyboard = &keys_;
        set_key_probe(test_key_held);
        wxgen.query_on_halt = 0;
        wxgen.clino_on = 0;
        rdiag(wxgen.clino_matrix);
        wxgen.draw_mode = draw_mode_2d;
    }
    void TearDown() override {
        set_key_probe(nullptr);
        keyboard = nullptr;
        // Cleared before the windows are closed, so that the closing finds no change left to save.
        wxgen.data_modified = false;
        rdiag(wxgen.saved_view_matrix);
        close_windows();
        remove_dir(dir_);
    }
    // Looks the window up at each call. It must not be called when no graphics window is open; a
    // test that closes the window checks graphics_window() itself.
    GraxFrame& window() { return *graphics_window(); }
    // Stop the loop at the given pass with the halt question (no query).
    void stop_at(int pass) {
        // Replaces any earlier action. The pass number is captured by value because the action
        // runs after stop_at has returned.
        keys_.on_pass = [pass](int n) {
            if (n == pass) haltmess();
        };
    }

    Keyboard keys_;
    std::string dir_;
};

TEST_F(ContinuousRotation, TurnsByTheIncrementAboutTheAxisOncePerPass) {
    // The expected angle is increment times passes, folded into half a circle either way: 400
    // degrees in one pass shows as 40. The pass in which the halt comes still turns, so a halt at
    // pass 3 with 10 degrees gives 30, not 20.
    const struct {
        double increment;
        int axis;
        int passes;
        double expected;  // degrees about the axis, right-handed
    } cases[] = {
        {10, 2, 3, 30}, {-5, 2, 2, -10}, {400, 2, 1, 40}, {15, 0, 2, 30}, {20, 1, 1, 20}, {0, 2, 3, 0},
    };
    for (const auto& c : cases) {
        wxgen.contin_increment = c.increment;
        bc.contin_axis = c.axis;
        // The cases follow each other on the same cube without a reset, so each one measures from
        // where the previous one left the corner.
        const Point before = corner(1);
        keys_.passes = 0;
        stop_at(c.passes);
        // Sets the global and keeps the same value to compare with after the loop.
        const int kept_double_buffer = wxgen.double_buffer = 0;
        const int kept_beep = wxgen.beep_on = 1;
        EXPECT_TRUE(docontinuous(window()));
        const Point after = corner(1);
        // The plane turned: (x, y) about z, (y, z) about x, (z, x) about y.
        const double* p[3][2] = {{&before.y, &before.z}, {&before.z, &before.x}, {&before.x, &before.y}};
        const double* q[3][2] = {{&after.y, &after.z}, {&after.z, &after.x}, {&after.x, &after.y}};
        // The coordinate pairs are in cyclic order, which makes a positive angle right-handed
        // about all three axes. With (x, z) instead of (z, x) the sign about y would be reversed.
        const double a = std::atan2(*p[c.axis][1], *p[c.axis][0]);
        const double b = std::atan2(*q[c.axis][1], *q[c.axis][0]);
        EXPECT_NEAR(turn(a, b), c.expected, 1e-6) << c.increment << " about " << c.axis;
        const double* fixed_before[3] = {&before.x, &before.y, &before.z};
        const double* fixed_after[3] = {&after.x, &after.y, &after.z};
        // The coordinate along the axis of rotation must not move, which the angle in the plane
        // alone would not show.
        EXPECT_NEAR(*fixed_after[c.axis], *fixed_before[c.axis], 1e-9);
        EXPECT_EQ(keys_.passes, c.passes);
        // The loop leaves the state as it found it.
        EXPECT_FALSE(realcontinuous);
        EXPECT_EQ(wxgen.rotating, 0);
        EXPECT_EQ(wxgen.double_buffer, kept_double_buffer);
        EXPECT_EQ(wxgen.beep_on, kept_beep);
        EXPECT_EQ(bc.contin_axis, c.axis);
        // The turn ends up in the corner coordinates, while the view matrix is exactly the
        // identity afterwards.
        for (int r = 1; r <= 3; ++r)
            for (int s = 1; s <= 3; ++s) EXPECT_EQ(wxgen.view_matrix[r][s], r == s ? 1.0 : 0.0);
    }
}

TEST_F(ContinuousRotation, ClinographicViewTurnsAboutTheTiltedAxis) {
    // A tilt of 0.5 radian about x. The third row, about (0, 0.479, 0.878), is the tilted axis
    // that the rotation must follow.
    const double s = std::sin(0.5), c = std::cos(0.5);
    const double rows[3][3] = {{1, 0, 0}, {0, c, -s}, {0, s, c}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) wxgen.clino_matrix[r + 1][k + 1] = rows[r][k];
    wxgen.clino_on = 1;
    bc.contin_axis = 2;
    wxgen.contin_increment = 25;
    const Point before = corner(1);
    stop_at(2);
    docontinuous(window());
    const Point after = corner(1);
    const double vertical[3] = {0, 0, 1};
    // Two passes of 25 degrees leave the height along the tilted axis as it was. The next check
    // needs the screen height to change, which a turn about the screen's vertical would not do.
    EXPECT_NEAR(dot(after, rows[2]), dot(before, rows[2]), 1e-9) << "along the tilted axis nothing moves";
    EXPECT_GT(std::fabs(dot(after, vertical) - dot(before, vertical)), 1e-3) << "not about the screen's vertical";
}

TEST_F(ContinuousRotation, ShiftFAndGChangeTheStepWhileItRuns) {
    wxgen.contin_increment = 4;
    bc.contin_axis = 2;
    const Point before = corner(1);
    // Pass 2 with Shift+F: 6 from then on; pass 4 with Shift+G: back to 4.
    keys_.on_pass = [this](int n) {
        // Releases the keys of the previous pass, so that F and G each act in one pass; otherwise
        // F would still be held in pass 3.
        keys_.held.clear();
        if (n == 2) keys_.held = {WXK_SHIFT, 'F'};
        if (n == 4) keys_.held = {WXK_SHIFT, 'G'};
        if (n == 5) haltmess();
    };
    docontinuous(window());
    const Point after = corner(1);
    // The steps of passes 1 to 5, 24 degrees in all. A key already acts in the pass in which it is
    // pressed, so pass 2 turns by 6 and pass 4 by 4.
    EXPECT_NEAR(turn(std::atan2(before.y, before.x), std::atan2(after.y, after.x)), 4 + 6 + 6 + 4 + 4, 1e-6);
    EXPECT_DOUBLE_EQ(wxgen.contin_increment, 4.0);
}

TEST_F(ContinuousRotation, HaltQuestionNoGoesOnYesStopsAndShiftQAsksIt) {
    wxgen.query_on_halt = 1;
    wxgen.contin_increment = 1;
    ScriptedSeam seam;
    // The answers are used in order: No at pass 2 lets the loop go on, Yes at pass 4 ends it.
    seam.expect(halt_question, "", wxNO).expect(halt_question, "", wxYES);
    keys_.on_pass = [](int n) {
        if (n == 2 || n == 4) haltmess();
    };
    docontinuous(window());
    EXPECT_EQ(keys_.passes, 4);
    EXPECT_TRUE(seam.done());

    // Shift+Q held during the rotation: the idle handler asks (here answered at once, no query)
    // and nothing else.
    wxgen.query_on_halt = 0;
    // The first run left the count at 4, so without this the action would never see pass 3.
    keys_.passes = 0;
    wxgen.rescale_factor = 1.0;
    keys_.on_pass = [this](int n) {
        if (n != 3) return;
        // The plus key is held as well: had the idle handler gone on to the rescale keys, the
        // factor would no longer be 1.0.
        keys_.held = {WXK_SHIFT, 'Q', '+'};
        // Called from inside a pass. Its Esc query marks the Shift query after it as the idle
        // handler's, so the count stays at 3 and the action is not entered again.
        OnGraxIdle(window());
    };
    docontinuous(window());
    EXPECT_EQ(keys_.passes, 3);
    EXPECT_EQ(wxgen.rescale_factor, 1.0);
}

TEST_F(ContinuousRotation, MenuCommandStartsItAfterTheDialogAndCancelDoesNot) {
    wxgen.contin_increment = 3;
    bc.contin_axis = 0;
    // Must be set up before the command, which does not return while the modal dialog is open. No
    // halt is set here: if Cancel did start the loop, the limit of 500 passes would end it and the
    // count would show it.
    when_modal([](wxDialog& d) { click(d, wxID_CANCEL); });
    command(&window(), ID_ROT_CONTINUOUS);
    EXPECT_EQ(keys_.passes, 0);

    stop_at(2);
    when_modal([](wxDialog& d) { click(d, wxID_OK); });
    command(&window(), ID_ROT_CONTINUOUS);
    EXPECT_EQ(keys_.passes, 2);
    // Turning the crystal does not by itself count as a change to save.
    EXPECT_FALSE(wxgen.data_modified);
}

TEST_F(ContinuousRotation, CloseBoxAsksTheHaltQuestionFirst) {
    wxgen.query_on_halt = 1;
    ScriptedSeam seam;
    seam.expect(halt_question, "", wxNO)
        .expect(halt_question, "", wxYES)
        .expect("Save current orientation as inital rotations ?", "", wxNO);
    keys_.on_pass = [this](int n) {
        // Close is called while the loop is still running, so the window must outlive the call and
        // the rest of the loop.
        if (n == 2 || n == 4) window().Close();
    };
    GraxFrame* frame = &window();
    docontinuous(*frame);
    EXPECT_EQ(keys_.passes, 4) << "No went on, Yes stopped";
    EXPECT_EQ(graphics_window(), frame) << "the window closes only after the loop";
    // Lets the postponed close take place, and with it the third question, about saving the
    // orientation.
    settle();
    EXPECT_EQ(graphics_window(), nullptr);
    EXPECT_TRUE(seam.done());
}

TEST_F(ContinuousRotation, ShiftKeysChangeTheViewWhileHeld) {
    GraxFrame& w = window();
    ASSERT_NE(w.rightbar, nullptr);

    // Stereo angle: only in the stereo modes, limited to 10 and kept at least 0.1.
    wxgen.stereo_angle = 9.0;
    keys_.held = {WXK_SHIFT, 'A'};
    OnGraxIdle(w);
    EXPECT_EQ(wxgen.stereo_angle, 9.0) << "2D single";
    wxgen.draw_mode = draw_mode_2d_stereo;
    OnGraxIdle(w);
    // One step up from 9.0 would go past the limit, so the angle ends exactly on 10.
    EXPECT_EQ(wxgen.stereo_angle, 10.0);
    EXPECT_EQ(w.rightbar->stangtext->GetValue(), "  10.00");
    // Starts on the lower limit, so a step down must change neither the value nor the field.
    wxgen.stereo_angle = 0.1;
    keys_.held = {WXK_SHIFT, 'S'};
    OnGraxIdle(w);
    EXPECT_EQ(w.rightbar->stangtext->GetValue(), "   0.10");
    EXPECT_DOUBLE_EQ(wxgen.stereo_angle, 0.1);
    wxgen.draw_mode = draw_mode_2d;

    // Perspective distance only with perspective on.
    wxgen.persp_on = 0;
    wxgen.persp_distance = 60;
    keys_.held = {WXK_SHIFT, 'P'};
    OnGraxIdle(w);
    EXPECT_EQ(wxgen.persp_distance, 60.0);
    wxgen.persp_on = 1;
    OnGraxIdle(w);
    // P divides the distance by 1.2, 60 to 50, and the bracket key below multiplies it by 1.2
    // again.
    EXPECT_DOUBLE_EQ(wxgen.persp_distance, 50.0);
    keys_.held = {WXK_SHIFT, '['};
    OnGraxIdle(w);
    EXPECT_DOUBLE_EQ(wxgen.persp_distance, 60.0);
    // The field shows two decimals; the value behind it stays exact, and is a change to save.
    wxgen.persp_distance = 100.0;
    wxgen.data_modified = false;
    keys_.held = {WXK_SHIFT, 'P'};
    OnGraxIdle(w);
    // Reading the value back from the field would give 83.33 instead of 83.333...
    EXPECT_DOUBLE_EQ(wxgen.persp_distance, 100.0 / 1.2);
    EXPECT_EQ(w.rightbar->perstext->GetValue(), "  83.33");
    EXPECT_TRUE(wxgen.data_modified);
    wxgen.persp_on = 0;

    // Without Shift nothing happens.
    keys_.held = {'+'};
    wxgen.scale_mode = 0;
    wxgen.rescale_factor = 1.0;
    OnGraxIdle(w);
    EXPECT_EQ(wxgen.rescale_factor, 1.0);
    keys_.held = {WXK_SHIFT, '+'};
    wxgen.data_modified = false;
    OnGraxIdle(w);
    EXPECT_DOUBLE_EQ(wxgen.rescale_factor, 1.05);
    EXPECT_TRUE(wxgen.data_modified);
}

TEST_F(ContinuousRotation, ShiftZTurnsAboutZAndKeepsTheSettingsAxis) {
    bc.contin_axis = 0;
    wxgen.contin_increment = 10;
    const Point before = corner(1);
    keys_.held = {WXK_SHIFT, 'Z'};
    // Set before the idle handler is called, since that call runs the whole rotation before it
    // returns: three passes of 10 degrees. The settings' axis is 0, so a turn about z cannot come
    // from it.
    stop_at(3);
    OnGraxIdle(window());
    const Point after = corner(1);
    EXPECT_NEAR(turn(std::atan2(before.y, before.x), std::atan2(after.y, after.x)), 30, 1e-6);
    EXPECT_EQ(bc.contin_axis, 0);
}

TEST(FullscreenRescale, StepsOfTheFactorOrOfTheFixedScales) {
    wxgen.scale_mode = 0;
    wxgen.rescale_factor = 2.0;
    dofsrescale(0);
    dofsrescale(0);
    // Two enlarging steps of 5 percent: 1.05 * 1.05 = 1.1025.
    EXPECT_DOUBLE_EQ(wxgen.rescale_factor, 2.0 * 1.1025);
    dofsrescale(1);
    dofsrescale(7);
    // Codes 1 and 7 together undo the two steps, 2.205 back to 2.0. The tolerance allows for
    // rounding in the divisions.
    EXPECT_NEAR(wxgen.rescale_factor, 2.0, 1e-12);

    wxgen.scale_mode = 2;
    wxgen.fixed_scale_screen = wxgen.fixed_scale_print = wxgen.fixed_scale_pen = 1.0;
    wxgen.device_dpi = 72, wxgen.output_dpi_x = 300, wxgen.plotter_units_per_inch = 1016;
    wxgen.data_modified = false;
    dofsrescale(0);
    EXPECT_TRUE(wxgen.data_modified);
    // With fixed scales the step goes into the scales, each being the units per inch of its device
    // times the stepped scale: 72 * 1.05 = 75.6 for the screen. The rescale factor stays at 2.0.
    EXPECT_DOUBLE_EQ(wxgen.scale_screen, 72 * 1.05);
    EXPECT_DOUBLE_EQ(wxgen.scale_output, 300 * 1.05);
    EXPECT_DOUBLE_EQ(wxgen.scale_penplot, 1016 * 1.05);
    EXPECT_NEAR(wxgen.rescale_factor, 2.0, 1e-12);
    // The fixture does not reset this global, so it is put back for the tests that follow.
    wxgen.scale_mode = 0;
}

TEST_F(ContinuousRotation, FullScreenHidesTheBarsAndEscBringsThemBack) {
    GraxFrame& w = window();
    ASSERT_NE(w.leftbar, nullptr);
    wxgen.cursor_mode = cursor_mode_resize;
    wxgen.cursor_kind = cursor_kind_resize;
    wxgen.stereo_angle = 4.5;
    wxgen.persp_distance = 33;
    wxgen.persp_on = 1;
    const wxWindow* canvas = w.active_canvas();
    // Kept as a number, to compare with the canvas width after the bars have come back.
    const int canvas_width = canvas->GetSize().x;
    // Typed by the user; rot_step and rescale_percent stay as they are.
    w.leftbar->incrtext->ChangeValue("30");
    // ChangeValue sends no text event, so the typed text is known to the field alone. The bars are
    // destroyed in full-screen mode, so the text has to be carried over to the new ones.
    w.rightbar->scaletext->ChangeValue("12");
    command(&w, ID_GRAX_FULLSCREEN);
    settle();
    EXPECT_EQ(wxgen.full_screen, 1);
    EXPECT_EQ(wxgen.cursor_mode, cursor_mode_full_screen);
    EXPECT_EQ(w.leftbar, nullptr);
    EXPECT_EQ(w.rightbar, nullptr);
    EXPECT_EQ(bc.dlgbar_left_shown + bc.dlgbar_right_shown, 0);
    // Without the left bar the canvas begins at the left edge of the window.
    EXPECT_EQ(w.active_canvas()->GetPosition().x, 0);

    wxgen.data_modified = false;
    keys_.held = {WXK_ESCAPE};
    OnGraxIdle(w);
    settle();
    EXPECT_EQ(wxgen.full_screen, 0);
    EXPECT_EQ(bc.dlgbar_left_shown, 1);
    EXPECT_EQ(bc.dlgbar_right_shown, 1);
    // These are newly built bars, so the pointers are checked again before their fields are read.
    ASSERT_NE(w.leftbar, nullptr);
    ASSERT_NE(w.rightbar, nullptr);
    EXPECT_EQ(w.rightbar->stangtext->GetValue(), "   4.50");
    EXPECT_EQ(w.rightbar->perstext->GetValue(), "  33.00");
    EXPECT_EQ(w.leftbar->incrtext->GetValue(), "30") << "the typed increment is kept";
    EXPECT_EQ(w.rightbar->scaletext->GetValue(), "12") << "the typed rescale step is kept";
    EXPECT_EQ(wxgen.cursor_mode, cursor_mode_resize);
    EXPECT_EQ(wxgen.cursor_kind, cursor_kind_resize);
    EXPECT_TRUE(wxgen.data_modified);
    EXPECT_EQ(w.active_canvas()->GetSize().x, canvas_width);
    wxgen.persp_on = 0;
}

TEST_F(ContinuousRotation, TypedStepsOutliveAHiddenBarButNotTheirWindow) {
    GraxFrame& w = window();
    ASSERT_NE(w.leftbar, nullptr);
    ASSERT_NE(w.rightbar, nullptr);
    w.leftbar->incrtext->ChangeValue("30");
    w.rightbar->scaletext->ChangeValue("12");
    // Each call switches its bar: the first pair of calls removes the bars, the second builds them
    // anew.
    ondisplaydbl(w);
    ondisplaydbr(w);
    EXPECT_EQ(w.leftbar, nullptr);
    EXPECT_EQ(w.rightbar, nullptr);
    ondisplaydbl(w);
    ondisplaydbr(w);
    ASSERT_NE(w.leftbar, nullptr);
    ASSERT_NE(w.rightbar, nullptr);
    EXPECT_EQ(w.leftbar->incrtext->GetValue(), "30");
    EXPECT_EQ(w.rightbar->scaletext->GetValue(), "12");

    // A new graphics window starts from the preferences' steps.
    ondisplaydbl(w);
    // The bars are hidden again before the window goes, so the typed steps are in keeping at that
    // moment and must be dropped with the window.
    ondisplaydbr(w);
    // Destroy only schedules the deletion of a frame; settle lets it happen. After that w refers
    // to a deleted window, so the rest of the test goes through window().
    w.Destroy();
    settle();
    ASSERT_EQ(graphics_window(), nullptr);
    ScriptedSeam quiet;
    quiet.allow_any(wxOK);
    bc.dlgbar_left_shown = bc.dlgbar_right_shown = 1;
    act_on_command_line({"cube.kdx"}, dir_);
    settle();
    ASSERT_NE(graphics_window(), nullptr);
    ASSERT_NE(window().leftbar, nullptr);
    ASSERT_NE(window().rightbar, nullptr);
    EXPECT_EQ(window().leftbar->incrtext->GetValue(), wxString::Format("%7.2f", bc.rot_step));
    EXPECT_EQ(window().rightbar->scaletext->GetValue(), wxString::Format("%4.0f", bc.rescale_percent));
}

TEST_F(ContinuousRotation, ControlBoxCommandsAndTheCodeOnlyAfterTheBoxRan) {
    GraxFrame& w = window();
    command(&w, ID_GRAX_FULLSCREEN);
    settle();
    // The second member is the result expected from the box, true when the picture has to be drawn
    // again. Cases that change nothing, the close box among them, give false.
    const struct {
        int button;  // 0: the close box
        bool redraw;
    } cases[] = {{6221, true}, {6234, false}, {5100, false}, {0, false}, {6257, true}};
    wxgen.rescale_factor = 1.0;
    wxgen.persp_on = 0;
    wxgen.persp_distance = 40;
    wxgen.draw_mode = draw_mode_2d_stereo;
    wxgen.stereo_angle = 2.0;
    for (const auto& c : cases) {
        when_modal([c](wxDialog& d) {
            if (c.button)
                click(d, c.button);
            else
                d.Close();
        });
        EXPECT_EQ(fullscreen_control_box(w), c.redraw) << c.button;
    }
    EXPECT_DOUBLE_EQ(wxgen.rescale_factor, 1.05);
    EXPECT_EQ(wxgen.persp_distance, 40.0) << "Closer does nothing without perspective";
    // A single step by the factor 1.2, from 2.0 to 2.4, is left after the five boxes.
    EXPECT_DOUBLE_EQ(wxgen.stereo_angle, 2.4);
    wxgen.draw_mode = draw_mode_2d;

    // Rotate on y: a rotation about y; the settings' axis stays.
    bc.contin_axis = 2;
    // Set before the box is shown, because the rotation runs inside the call that shows it.
    stop_at(1);
    when_modal([](wxDialog& d) { click(d, 6213); });
    EXPECT_TRUE(fullscreen_control_box(w));
    EXPECT_EQ(keys_.passes, 1);
    EXPECT_EQ(bc.contin_axis, 2);

    when_modal([](wxDialog& d) { click(d, 6247); });
    EXPECT_TRUE(fullscreen_control_box(w));
    // This button ends full-screen mode, so the test does not leave it switched on for the next
    // one.
    EXPECT_EQ(wxgen.full_screen, 0);
}

}  // namespace

}  // namespace continuous_rotation_test_file
