/*
 * Checks how a picture is fitted to its window: the perspective projection, the extents, the
 * centring, the scales, the dash lengths, and the saving and restoring of these settings. Inputs
 * and most results pass through the globals bc and wxgen, and the fitted scale comes back through
 * a reference argument, so a test fills the globals, calls one of the fitting functions and reads
 * the fields back. The numbers expected belong to a view along x, with y horizontal and z vertical
 * on the picture. Messages raised on the way are caught by a ScriptedSeam, which has to be told of
 * them before the call that raises them.
 */
#include "perspective.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "blocks.h"
#include "formlist.h"
#include "rotation.h"
#include "scripted_seam.h"

namespace {

class Perspective : public ::testing::Test {
protected:
    // Some tests call this again inside a loop to start a pass afresh. bc is cleared completely,
    // so the corners must be filled in again afterwards, while wxgen keeps whatever is not listed
    // here: a test that depends on the resolutions, the dash lengths or the fixed scales has to
    // set them itself.
    void SetUp() override {
        std::memset(&bc, 0, sizeof bc);
        wxgen.deg_to_rad = M_PI / 180.0;
        wxgen.persp_on = 0;
        wxgen.persp_distance = 40.0;
        wxgen.centering_mode = 1;
        wxgen.scale_mode = 1;
        wxgen.rescale_factor = 1.0;
        wxgen.scale_margin_factor = 0.96;
        wxgen.disp_h = wxgen.disp_v = 0.0;
        wxgen.draw_mode = draw_mode_2d;
        wxgen.rotating = 0;
        wxgen.mouse_down = false;
        for (int i = 1; i <= 3; ++i) wxgen.model_centre[i] = wxgen.view_center[i] = 0.0;
        rdiag(wxgen.view_matrix);
        // maxscale hands this value on to bc.draw_scale, which is how the 0.75 turns up again in
        // the centring test.
        bc.calc_extent2 = 0.75;
    }
    void TearDown() override { std::memset(&bc, 0, sizeof bc); }

    // An elongated box: x -0.5..0.5, y -1..3, z -1..1 (eight corners).
    void box() {
        bc.nface = 6;
        bc.ncorner = 8;
        // Corners count from 1 with z changing fastest, so corner 1 is (-0.5, -1, -1) and corner 8
        // is (0.5, 3, 1). The test with the huge extents relies on these two being at opposite
        // ends of y.
        int c = 0;
        for (double x : {-0.5, 0.5})
            for (double y : {-1.0, 3.0})
                for (double z : {-1.0, 1.0}) {
                    ++c;
                    bc.corner_x[c] = x, bc.corner_y[c] = y, bc.corner_z[c] = z;
                }
        // The middle of the box: y runs from -1 to 3, so its centre is (-1 + 3) / 2 = 1, and the
        // box is not symmetric about the origin.
        wxgen.model_centre[1] = 0.0, wxgen.model_centre[2] = 1.0, wxgen.model_centre[3] = 0.0;
    }
    void turn_about_x(double angle) {
        // Starting again from the plain view makes the angle absolute, so turns do not add up.
        rdiag(wxgen.view_matrix);
        wxgen.rot_angles[1] = 1, wxgen.rot_angles[2] = 0, wxgen.rot_angles[3] = 0;
        rotmat(angle);
        rotate(0);
    }
    kaldex::test::ScriptedSeam seam;
};

TEST_F(Perspective, Projection) {
    wxgen.persp_distance = 10.0;
    wxgen.centering_mode = 0;
    // The first two entries are the centre for y and z on the picture: y = 3 lies 2 from 1 and z =
    // 4 lies 2 from 2, and both offsets are enlarged by e.
    wxgen.view_center[1] = 1.0, wxgen.view_center[2] = 2.0, wxgen.view_center[3] = 4.0;
    double u, v;
    perspeq(5.0, 3.0, 4.0, u, v);  // e = 10 / (10 - 5) = 2
    EXPECT_DOUBLE_EQ(u, 1.0 + 2.0 * 2.0);
    EXPECT_DOUBLE_EQ(v, 2.0 + 2.0 * 2.0);
    wxgen.centering_mode = 1;
    // Automatic centring moves the eye out by the depth of the view centre, 4, so x = 9 is
    // enlarged here as x = 5 was in the manual mode, and the same point of the picture results.
    perspeq(9.0, 3.0, 4.0, u, v);  // e = 10 / (10 + 4 - 9) = 2
    EXPECT_DOUBLE_EQ(u, 5.0);
    EXPECT_DOUBLE_EQ(v, 6.0);
}

TEST_F(Perspective, AutomaticCentringInModeOne) {
    box();
    double scale = 0;
    maxscale(400, 200, scale);
    // The middle of y is 1, so a displacement of -1 brings it to 0; z is symmetric and needs none.
    EXPECT_DOUBLE_EQ(wxgen.disp_h, -1.0);
    EXPECT_DOUBLE_EQ(wxgen.disp_v, 0.0);
    // Half extents 2 and 1: 0.96 * 400 / 2 = 192, 0.96 * 200 / 1 = 192.
    EXPECT_DOUBLE_EQ(scale, 192.0);
    EXPECT_DOUBLE_EQ(wxgen.scale_output, scale);
    EXPECT_DOUBLE_EQ(bc.draw_scale, 0.75);
}

TEST_F(Perspective, ManualCentringKeepsThePictureOnTheDisplacedOrigin) {
    box();
    wxgen.centering_mode = 0;
    // Manual centring leaves this displacement alone and measures from the origin instead of the
    // middle of the box, so the larger side counts: 3 + 1 = 4, where automatic centring would find
    // 2.
    wxgen.disp_h = 1.0;
    double scale = 0;
    maxscale(400, 400, scale);
    // Horizontal extents 0..4 after the displacement: half extent 4.
    EXPECT_DOUBLE_EQ(scale, 0.96 * 400 / 4);
    EXPECT_DOUBLE_EQ(wxgen.disp_h, 1.0);

    // The enlargement multiplies the fitted scale: 96 becomes 384.
    wxgen.rescale_factor = 4.0;
    double scaled = 0;
    maxscale(400, 400, scaled);
    EXPECT_DOUBLE_EQ(scaled, 4.0 * scale);
}

TEST_F(Perspective, ModeZeroScaleDoesNotChangeWithOrientationButModeOneDoes) {
    box();
    wxgen.centering_mode = 0;
    for (int mode : {0, 1}) {
        // Undoes the turn of the previous pass and clears bc, which is why the box and the
        // centring are set again.
        SetUp();
        box();
        wxgen.centering_mode = 0;
        wxgen.scale_mode = mode;
        double s1 = 0, s2 = 0;
        maxscale(300, 300, s1);
        turn_about_x(30.0);
        maxscale(300, 300, s2);
        // Mode 0 fits the sphere round the corners, which no turn changes. Mode 1 fits the view
        // itself: the reach along y is 3 at first, scale 288 / 3 = 96, and after 30 degrees 3 cos
        // 30 + 1 sin 30 = 3.098, scale about 93.
        if (mode == 0)
            EXPECT_NEAR(s1, s2, 1e-9);
        else
            EXPECT_GT(std::fabs(s1 - s2), 1e-3);
    }
}

TEST_F(Perspective, TooSmallPerspectiveDistanceIsCorrected) {
    // The corners are (5, 0, 1) and (-5, 1, 0), the coordinates not set here being zero from
    // SetUp. The deepest one towards the eye is at x = 5, so a distance of 10 is left as it is.
    bc.nface = 1;
    bc.ncorner = 2;
    bc.corner_x[1] = 5.0;
    bc.corner_x[2] = -5.0;
    bc.corner_y[2] = 1.0;
    bc.corner_z[1] = 1.0;
    wxgen.persp_on = 1;
    wxgen.persp_distance = 10.0;
    wxgen.centering_mode = 0;
    double scale = 0;
    maxscale(100, 100, scale);
    EXPECT_DOUBLE_EQ(wxgen.persp_distance, 10.0);

    // 3 would put the eye inside the crystal, in front of the corner at 5. The corrected distance
    // is that depth plus 2.5, which gives 7.5.
    wxgen.persp_distance = 3.0;
    seam.expect("Perspective distance too small - corrected", "Message");
    maxscale(100, 100, scale);
    EXPECT_TRUE(seam.done());
    EXPECT_DOUBLE_EQ(wxgen.persp_distance, 7.5);

    // On a crystal 1e300 across the corrected eye lies beyond every corner and the picture is finite.
    for (int c = 1; c <= 2; ++c) bc.corner_x[c] *= 1e300, bc.corner_y[c] *= 1e300, bc.corner_z[c] *= 1e300;
    wxgen.persp_distance = 3.0;
    seam.expect("Perspective distance too small - corrected", "Message");
    maxscale(100, 100, scale);
    EXPECT_TRUE(seam.done());
    // The margin has to grow with the crystal: 5e300 + 2.5 rounds to 5e300 in a double, and the
    // eye would sit exactly at the depth of the corner.
    EXPECT_GT(wxgen.persp_distance, 5e300);
    for (int c = 1; c <= 2; ++c) {
        double u, v;
        // The projection divides by the distance from the eye to the corner, so an eye at the
        // corner's own depth would give no finite point.
        perspeq(bc.corner_x[c], bc.corner_y[c], bc.corner_z[c], u, v);
        EXPECT_TRUE(std::isfinite(u) && std::isfinite(v)) << c;
    }
    EXPECT_TRUE(std::isfinite(scale) && scale > 0);
}

TEST_F(Perspective, PictureThatCorrectsTheDistanceIsFittedFromTheCorrectedDistance) {
    // In every scale mode and centring the picture that corrects the distance has the scale, the
    // extents and the centring of the next one, which the corrected distance fits without a word.
    for (int mode : {scale_mode_universal, scale_mode_each_view, scale_mode_fixed})
        for (int centering : {centering_manual, centering_automatic}) {
            SCOPED_TRACE(testing::Message() << "scale mode " << mode << ", centring " << centering);
            SetUp();
            box();
            turn_about_x(30.0);
            wxgen.scale_mode = mode;
            wxgen.centering_mode = centering;
            wxgen.fixed_scale_screen = 0.5;
            wxgen.device_dpi = 72;
            wxgen.persp_on = 1;
            // Less than the depth of the box, whose corners reach x = 0.5 before and after a turn
            // about x, so the correction is certain to happen.
            wxgen.persp_distance = 0.2;
            seam.expect("Perspective distance too small - corrected", "Message");
            // The fixed scale mode does not write the argument, so first and second must start
            // from the same value for the comparison to hold there too.
            double first = 0.0;
            maxscale(300, 200, first);
            ASSERT_TRUE(seam.done());
            const double corrected = wxgen.persp_distance;
            // Copied before the second fit, which writes the same wxgen fields again.
            const std::vector<double> fitted{first,           wxgen.disp_h,    wxgen.disp_v,   wxgen.proj_xmin,
                                             wxgen.proj_xmax, wxgen.proj_ymin, wxgen.proj_ymax};
            double second = 0.0;
            maxscale(300, 200, second);
            // Compared exactly: a distance that crept up a little at each fit would make the
            // picture drift from one drawing to the next.
            EXPECT_EQ(wxgen.persp_distance, corrected);
            EXPECT_EQ(fitted, (std::vector<double>{second, wxgen.disp_h, wxgen.disp_v, wxgen.proj_xmin,
                                                   wxgen.proj_xmax, wxgen.proj_ymin, wxgen.proj_ymax}));
        }
}

TEST_F(Perspective, FixedScaleMode) {
    box();
    wxgen.scale_mode = 2;
    wxgen.fixed_scale_screen = 0.5;
    wxgen.fixed_scale_print = 0.25;
    wxgen.fixed_scale_pen = 2.0;
    wxgen.device_dpi = 72;
    wxgen.output_dpi_x = 300;
    wxgen.plotter_units_per_inch = 1000;
    // The screen's own scale is passed as the argument here, and the fixed mode sets it directly:
    // 0.5 times 72 dots per inch is 36. The pen plotter gets 2.0 * 1000 = 2000 in the same call.
    maxscale(400, 400, wxgen.scale_screen);
    EXPECT_DOUBLE_EQ(wxgen.scale_screen, 36.0);
    EXPECT_DOUBLE_EQ(wxgen.scale_penplot, 2000.0);
    EXPECT_DOUBLE_EQ(wxgen.scale_output, 36.0);
    // Centring still works when the scale is fixed, since SetUp leaves it automatic.
    EXPECT_DOUBLE_EQ(wxgen.disp_h, -1.0);

    double own = 12.5;  // not written in the fixed mode
    maxscale(400, 400, own);
    EXPECT_DOUBLE_EQ(own, 12.5);
    // The output scale follows the argument even when the argument is left untouched.
    EXPECT_DOUBLE_EQ(wxgen.scale_output, 12.5);
}

// With bc cleared there are no corners and the extents are zero, so a plain division of the window
// by the extent would give infinity. The test asks only for a finite positive scale, not for a
// particular one.
TEST_F(Perspective, EmptyModelGetsAHarmlessScale) {
    for (int mode : {0, 1}) {
        for (int centring : {0, 1}) {
            wxgen.scale_mode = mode;
            wxgen.centering_mode = centring;
            double scale = 0;
            maxscale(200, 100, scale);
            EXPECT_TRUE(std::isfinite(scale) && scale > 0) << mode << centring;
        }
    }
    double scale = 0;
    secscl(200, 100, scale);
    EXPECT_TRUE(std::isfinite(scale) && scale > 0);
    iscale(200, 100, scale);
    EXPECT_TRUE(std::isfinite(scale) && scale > 0);
}

// Settings derived from a crystal whose extent is no finite number (corners past half the largest
// number): each goes back to its first-start value with a note, in every scale and centring mode,
// so that the data file can hold it.
TEST_F(Perspective, DerivedSettingsThatAreNoNumberGoBackToTheirFirstStartValues) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        box();
        // Each value fits in a double, but their difference, 3.4e308, is beyond the largest one,
        // about 1.8e308, and becomes infinite.
        bc.corner_y[1] = -1.7e308, bc.corner_y[8] = 1.7e308;
        bc.calc_extent2 = HUGE_VAL;
        wxgen.scale_mode = mode;
        wxgen.centering_mode = 0;
        wxgen.persp_on = 1;
        wxgen.persp_distance = 10.0;
        wxgen.disp_h = wxgen.disp_v = 3.0;
        // Several notes may appear in one fit, so this seam answers whatever comes with wxOK and
        // records it; the one note that matters is looked for afterwards.
        kaldex::test::ScriptedSeam notes;
        notes.allow_any(wxOK);
        double scale = 0.0;
        maxscale(400, 300, scale);
        EXPECT_EQ(bc.draw_scale, first_start_draw_scale);
        EXPECT_TRUE(std::isfinite(wxgen.persp_distance));
        EXPECT_TRUE(std::isfinite(wxgen.disp_h) && std::isfinite(wxgen.disp_v));
        bool told = false;
        for (const auto& p : notes.seen()) told = told || p.text == "The drawing scale found for this crystal is inf - set to 0.5";
        EXPECT_TRUE(told);
    }
}

// The perspective distance stepped by the keys or the full-screen box stays a number the file holds.
TEST_F(Perspective, PerspectiveStepsStayWithinTheScaledBounds) {
    for (bool closer : {false, true}) {
        wxgen.persp_distance = 40.0;
        // 5000 steps of 1.2 make a factor of about 1e396, far outside the range of a double:
        // without bounds the distance would end at infinity or at zero.
        for (int i = 0; i < 5000; ++i) step_perspective_distance(closer, 1.2);
        EXPECT_EQ(wxgen.persp_distance, closer ? smallest_scaled_value : largest_scaled_value);
        // One step the other way must leave the bound at once, so the distance cannot get stuck
        // there.
        step_perspective_distance(!closer, 1.2);
        EXPECT_DOUBLE_EQ(wxgen.persp_distance, closer ? smallest_scaled_value * 1.2 : largest_scaled_value / 1.2);
    }
}

// The box 1e-300 or 1e300 times as large is drawn as large as at size 1: each scale of the picture
// (fitted on one view, on the sphere round the corners, for output) is the size-1 scale divided by
// the size, and finite.
TEST_F(Perspective, ScalesOfACrystalOfAnySize) {
    const auto scales = [this](double times) {
        // box() puts the corners and the centre back to size 1 on each call, so the factors of
        // successive calls do not multiply up.
        box();
        for (int c = 1; c <= bc.ncorner; ++c) bc.corner_x[c] *= times, bc.corner_y[c] *= times, bc.corner_z[c] *= times;
        for (int i = 1; i <= 3; ++i) wxgen.model_centre[i] *= times;
        // Four scales in a fixed order, maxscale and then iscale for mode 0 and the same for mode
        // 1, so that equal positions can be compared between sizes.
        std::vector<double> out;
        for (int mode : {0, 1}) {
            wxgen.scale_mode = mode;
            double scale = 0;
            maxscale(400, 300, scale);
            out.push_back(scale);
            iscale(400, 300, scale);
            out.push_back(scale);
        }
        return out;
    };
    const std::vector<double> unit = scales(1.0);
    // At 1e160 the square of a length overflows and at 1e-160 it loses its digits, so these sizes
    // catch squared lengths; 1e-300 and 1e300 come near the ends of the range itself.
    for (double times : {1e-300, 1e-160, 1e160, 1e300}) {
        SCOPED_TRACE(times);
        const std::vector<double> scaled = scales(times);
        ASSERT_EQ(scaled.size(), unit.size());
        for (size_t i = 0; i < unit.size(); ++i) {
            EXPECT_TRUE(std::isfinite(scaled[i])) << i;
            // Multiplying by the size first brings the number back to ordinary magnitude: a scale
            // of 192 at size 1 is 1.92e302 at size 1e-300.
            EXPECT_NEAR(scaled[i] * times / unit[i], 1.0, 1e-12) << i;
        }
    }
}

TEST_F(Perspective, ExtentsIncludeTheCrystalAxes) {
    box();
    wxgen.centering_mode = 0;
    bc.show_axes = 1;
    bc.axes_shown = 1;
    bc.draw_scale = 2.0;
    bc.axes_scale = 3.0;
    // The first index is the coordinate, 2 being z, and the second the axis; the half length is
    // 2.0 * 3.0 = 6.
    bc.xtl_axes[2][1] = 1.0;  // axis A along z, drawn from z -6 to 6
    newxymax();
    EXPECT_DOUBLE_EQ(wxgen.proj_ymax, 6.0);
    EXPECT_DOUBLE_EQ(wxgen.proj_ymin, -6.0);
    // The axis has no horizontal part, so the width still comes from the box, whose y reaches 3.
    EXPECT_DOUBLE_EQ(wxgen.proj_xmax, 3.0);
    wxgen.draw_mode = draw_mode_2d_stereo;  // stereo pairs leave the axes out
    // The extents are measured anew on each call: the 6 of the axis is not carried over, and the
    // box alone gives 1.
    newxymax();
    EXPECT_DOUBLE_EQ(wxgen.proj_ymax, 1.0);
}

// The first fit after the crystal changed its size takes the axes at the new size, as drawn, and
// gives the scale every later fit gives.
TEST_F(Perspective, TheFirstFitAfterASizeChangeMeasuresTheAxesOfTheNewSize) {
    box();
    bc.show_axes = 1;
    bc.axes_shown = 1;
    bc.axes_scale = 1.0;
    bc.xtl_axes[2][1] = 1.0;
    // Left at 0.75 on purpose while the crystal shrinks to a thousandth. A fit that measured the
    // axes before renewing draw_scale would see them reach 0.75 beside a box 0.004 long, and would
    // give a far smaller scale the first time than the second.
    bc.draw_scale = bc.calc_extent2;  // the picture before, at size 1
    for (int c = 1; c <= bc.ncorner; ++c) bc.corner_x[c] *= 1e-3, bc.corner_y[c] *= 1e-3, bc.corner_z[c] *= 1e-3;
    for (int i = 1; i <= 3; ++i) wxgen.model_centre[i] *= 1e-3;
    bc.calc_extent2 *= 1e-3;
    double first = 0, second = 0;
    maxscale(400, 300, first);
    maxscale(400, 300, second);
    EXPECT_DOUBLE_EQ(first, second);
    EXPECT_DOUBLE_EQ(bc.draw_scale, bc.calc_extent2);
}

TEST_F(Perspective, DashLengths) {
    wxgen.dash_length = 0.0;
    wxgen.dash_ratio = 0.0;
    wxgen.device_dpi = 72;
    wxgen.output_dpi_x = 300;
    wxgen.plotter_units_per_inch = 1000;
    setscpr();
    // A length of zero is replaced by a default, here the single-precision 0.2 widened to double,
    // hence the digits in an exact comparison.
    EXPECT_EQ(wxgen.dash_length, 0.20000000298023224);
    EXPECT_DOUBLE_EQ(wxgen.dash_ratio, 0.5);
    // A length already set is kept, and each device gets it in its own units: 0.5 * 1000, 0.5 *
    // 300 and 0.5 * 72.
    wxgen.dash_length = 0.5;
    setscpr();
    EXPECT_DOUBLE_EQ(wxgen.dash_length, 0.5);
    EXPECT_DOUBLE_EQ(bc.plot_scale, 500.0);
    EXPECT_DOUBLE_EQ(wxgen.dash_length_out, 150.0);
    EXPECT_DOUBLE_EQ(wxgen.dash_length_dots, 36.0);
}

TEST_F(Perspective, SavedScalingRecordsRoundTrip) {
    // The numbers differ from field to field, so two fields exchanged between saving and restoring
    // would show.
    wxgen.fixed_scale_screen = 1, wxgen.fixed_scale_print = 2, wxgen.fixed_scale_pen = 3;
    wxgen.rescale_factor = 4, wxgen.disp_h = 5, wxgen.disp_v = 6;
    wxgen.scale_mode = 2, wxgen.centering_mode = 0;
    Resetscale(0);
    // Overwritten with other values, so the checks below can pass only if Resetscale(1) brings
    // back what Resetscale(0) stored.
    wxgen.fixed_scale_screen = wxgen.fixed_scale_print = wxgen.fixed_scale_pen = 0;
    wxgen.rescale_factor = wxgen.disp_h = wxgen.disp_v = 0;
    wxgen.scale_mode = wxgen.centering_mode = 1;
    Resetscale(1);
    EXPECT_EQ(wxgen.fixed_scale_screen, 1);
    EXPECT_EQ(wxgen.fixed_scale_print, 2);
    EXPECT_EQ(wxgen.fixed_scale_pen, 3);
    EXPECT_EQ(wxgen.rescale_factor, 4);
    EXPECT_EQ(wxgen.disp_h, 5);
    EXPECT_EQ(wxgen.disp_v, 6);
    EXPECT_EQ(wxgen.scale_mode, 2);
    EXPECT_EQ(wxgen.centering_mode, 0);

    wxgen.center_x = 10, wxgen.device_dpi = 300, wxgen.dash_length = 0.5, wxgen.scale_screen = 9;
    savescale(0);
    wxgen.center_x = 0, wxgen.device_dpi = 72, wxgen.scale_screen = 0, wxgen.disp_h = 0;
    savescale(1);
    EXPECT_EQ(wxgen.center_x, 10);
    EXPECT_EQ(wxgen.device_dpi, 300);
    EXPECT_EQ(wxgen.scale_screen, 9);
    EXPECT_EQ(wxgen.disp_h, 5);
    // The dash length in dots belongs to the restored resolution: 0.5 * 300 = 150, not the 36 of
    // 72 dots per inch.
    EXPECT_DOUBLE_EQ(wxgen.dash_length_dots, 150.0);
}

TEST_F(Perspective, CentreExtentsAndLargestDistance) {
    box();
    center();
    EXPECT_DOUBLE_EQ(wxgen.disp_h, -1.0);
    EXPECT_DOUBLE_EQ(wxgen.disp_v, 0.0);
    // Measured with the displacement center() has just set: y from -1 to 3 becomes -2 to 2, hence
    // 2.
    getxymax();
    EXPECT_DOUBLE_EQ(wxgen.proj_xmax, 2.0);
    EXPECT_DOUBLE_EQ(wxgen.proj_ymax, 1.0);
    getumax();
    // The farthest corner, (0.5, 3, 1), is measured from the origin and not from the model centre.
    EXPECT_DOUBLE_EQ(bc.output_scale, std::sqrt(0.25 + 9 + 1));
    fscale();
    teminit();
    EXPECT_EQ(islcsph, 20);
    EXPECT_EQ(istksph, 10);
    EXPECT_EQ(islccyl, 20);
    EXPECT_EQ(istkcyl, 1);
}

TEST_F(Perspective, SectionFitUsesTheSectionCorners) {
    bc.nsection_corners = 3;
    const double xs[] = {1.0, -4.0, 2.0}, ys[] = {0.5, 1.0, -2.0};
    for (int c = 1; c <= 3; ++c) {
        // Section corner c is stored at the odd position 2c - 1, so the three corners occupy 1, 3
        // and 5.
        bc.section_x[2 * c - 1] = xs[c - 1];
        bc.section_y[2 * c - 1] = ys[c - 1];
    }
    bc.zone_drawing_active = 1;
    bc.section_scaling = 0;
    double scale = 0;
    iscale(400, 400, scale);
    // The extents are symmetric about zero: the corner at x = -4 sets the maximum to 4, although
    // the largest positive x is 2. The width then limits the scale, 384 / 4 = 96 against 384 / 2 =
    // 192 for the height.
    EXPECT_DOUBLE_EQ(wxgen.proj_xmax, 4.0);
    EXPECT_DOUBLE_EQ(wxgen.proj_ymax, 2.0);
    EXPECT_DOUBLE_EQ(scale, 0.96 * 400 / 4.0);
}

}  // namespace
