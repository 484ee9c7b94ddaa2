// The stereonet of the 2D drawing on the current device.
#include "drawing/stereonet.h"

#include <algorithm>
#include <cmath>

#include "blocks.h"
#include "drawing/device_colours.h"
#include "drawing/device_lines.h"
#include "drawing/device_mapping.h"
#include "drawing/draw_target.h"
#include "drawing/output_hooks.h"

namespace {

// One straight stroke between scaled points (dots from the net centre).
void stroke(const drawing_state& ds, double X1, double Y1, double X2, double Y2) {
    switch (wxgen.output_device) {
    case output_device_screen: {
        int x1, y1, x2, y2;
        map_screen(X1, Y1, x1, y1);
        map_screen(X2, Y2, x2, y2);
        draw_target().line(x1, y1, x2, y2);
        break;
    }
    case output_device_dc:
        // Only the device context sends wide strokes through wdline; the PostScript case uses
        // dline whatever the flag says.
        if (ds.cur_wide_line)
            wdline(ds, 0, X1, Y1, X2, Y2);
        else
            dline(X1, Y1, X2, Y2);
        break;
    case output_device_postscript:
        dline(X1, Y1, X2, Y2);
        break;
    case output_device_plotter:
        spline(ds, X1, Y1, X2, Y2);
        break;
    default:
        break;
    }
}

// Takes the centre as an offset from the net centre and the radius in device units. For PostScript
// the centre is mapped here, whereas sccir does its own mapping and must get the unmapped point.
void circle(const drawing_state& ds, double r, double a, double b) {
    switch (wxgen.output_device) {
    case output_device_screen:
    case output_device_dc:
        sccir(ds, r, a, b);
        break;
    case output_device_postscript: {
        int x, y;
        map_hard_copy(a, b, x, y);
        pscirc(x, y, r, 0.0, 360.0);
        break;
    }
    case output_device_plotter:
        cirseg(ds, a, b, r);
        break;
    default:
        break;
    }
}

double net_radius(const drawing_state& ds) {
    switch (wxgen.output_device) {
    case output_device_screen: return ds.stnet_scale;
    case output_device_plotter: return ds.net_work[3];
    default: return ds.stnet_center;
    }
}

// Multiplies a stored size by the resolution of the output, so a symbol keeps its size on paper:
// 0.05 at 300 dots per inch is a radius of 15 dots. Output kinds other than printer and raster
// fall back on the screen resolution.
double symbol_radius(const drawing_state& ds) {
    if (wxgen.output_device == output_device_screen) return ds.stnet_radius_screen * wxgen.device_dpi;
    if (wxgen.output_device == output_device_plotter) return ds.stnet_radius_penplot * wxgen.plotter_units_per_inch;
    switch (wxgen.output_kind) {
    case output_kind_printer: return ds.stnet_radius_dotmatrix * wxgen.output_dpi_x;
    case output_kind_raster: return ds.stnet_radius_dotmatrix * wxgen.raster_dpi;
    default: return ds.stnet_radius_dotmatrix * wxgen.device_dpi;
    }
}

void select_colour(drawing_state& ds, int colour, int pattern, int pen) {
    if (wxgen.output_device == output_device_plotter) {
        if (wxgen.pen_change_mode != pen_change_single) chpen(ds, pen);
        return;
    }
    setcolin(ds, static_cast<unsigned>(colour), pattern);
}

// Face normals of all crystals, then the three axes of crystal 1.
int direction_count(const crystal_model& m) { return (m.nface < cap_faces ? m.nface : cap_faces) + 3; }

// Indices count from 1: first the face normals, then three axes. With 8 faces, i = 9 gives k = 0
// and reads elements 0 to 2 of xtl_axes, and i = 11 gives k = 2 and reads elements 6 to 8. The
// face count is taken from direction_count, so both functions apply the same cap.
void direction(const crystal_model& m, int i, double& x, double& y, double& z, bool& axis) {
    const int nface = direction_count(m) - 3;
    axis = i > nface;
    if (!axis) {
        x = m.face_nx[i], y = m.face_ny[i], z = m.face_nz[i];
        return;
    }
    const int k = i - nface - 1;
    x = m.xtl_axes[3 * k][1], y = m.xtl_axes[3 * k + 1][1], z = m.xtl_axes[3 * k + 2][1];
}

}  // namespace

// Normalises the direction and divides y and z by 1 + |x|, where x is the depth towards the
// viewer. The absolute value folds the far hemisphere onto the same disc, so only the upper flag
// tells the two apart. For example, (0.6, 0.8, 0) gives Y = 0.8 / 1.6 = 0.5 and Z = 0.
void stereonet_pole(double x, double y, double z, double& Y, double& Z, bool& upper) {
    const double tol = wxgen.eq_tolerance;
    upper = x >= -tol;
    // A direction in the drawing plane belongs exactly on the primitive circle, so it is
    // normalised from y and z alone: (0, 3, 4) gives (0.6, 0.8). The nested tests snap near-axial
    // directions to exactly 1 or -1 and keep a zero vector from dividing by zero, placing it at
    // the centre.
    if (std::fabs(x) <= tol) {
        if (std::fabs(z) <= tol) {
            Y = y > 0 ? 1.0 : (y < 0 ? -1.0 : 0.0), Z = 0.0;
        } else if (std::fabs(y) <= tol) {
            Y = 0.0, Z = z > 0 ? 1.0 : -1.0;
        } else {
            const double len = std::hypot(y, z);
            Y = y / len, Z = z / len;
        }
        return;
    }
    if (std::fabs(y) <= tol && std::fabs(z) <= tol) {
        Y = Z = 0.0;
        return;
    }
    const double len = std::sqrt(x * x + y * y + z * z);
    x /= len, y /= len, z /= len;
    Y = y / (1.0 + std::fabs(x));
    Z = z / (1.0 + std::fabs(x));
}

void sccir(const drawing_state& ds, double r, double a, double b) {
    if (!drawing_on_device_context()) return;
    // Wide black-and-white circles are built from short wdline chords instead of the target's
    // ellipse. With the fallback step of 0.1 radian that takes 63 chords.
    if (wxgen.output_device == output_device_dc && wxgen.output_bw && ds.cur_wide_line) {
        const double step = ds.circle_segments_angle > 0.0 ? ds.circle_segments_angle : 0.1;
        const double two_pi = 2.0 * std::acos(-1.0);
        double px = a, py = b + r, angle = 0.0;
        while (angle < two_pi) {
            // Clamping the last angle to a full turn makes the final chord end where the first
            // began, whatever the step.
            angle = std::min(angle + step, two_pi);
            const double qx = a + r * std::sin(angle), qy = b + r * std::cos(angle);
            wdline(ds, 0, px, py, qx, qy);
            px = qx, py = qy;
        }
        return;
    }
    int x1, y1, x2, y2;
    if (wxgen.output_device == output_device_screen) {
        map_screen(a - r, b + r, x1, y1);
        map_screen(a + r, b - r, x2, y2);
    } else {
        map_hard_copy(a - r, b + r, x1, y1);
        map_hard_copy(a + r, b - r, x2, y2);
    }
    // Mapping may reverse an axis, so the corner and the size are taken in a form that does not
    // depend on which mapped point is smaller.
    draw_target().ellipse(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

void stnet(const crystal_model& m, drawing_state& ds) {
    const double R = net_radius(ds);
    const double r = symbol_radius(ds);
    // About r divided by the square root of 2, so each arm of a diagonal cross is r long: r = 10
    // gives offsets of 7.07.
    const double s = 0.707 * r;

    select_colour(ds, ds.color_stnet_outline, ds.pattern_stnet_outline, ds.pen_stnet_outline);
    circle(ds, R, 0.0, 0.0);
    stroke(ds, -R, 0.0, R, 0.0);
    stroke(ds, 0.0, -R, 0.0, R);

    const double tol = wxgen.eq_tolerance;
    // The lower hemisphere goes first, so that symbols of the upper one lie on top where they
    // overlap. It also means that colour or pen is selected once per pass rather than per symbol.
    for (int pass = 0; pass < 2; ++pass) {
        const bool upper_pass = pass == 1;
        if (upper_pass)
            select_colour(ds, ds.color_stnet_upper, ds.pattern_stnet_upper, ds.pen_stnet_upper);
        else
            select_colour(ds, ds.color_stnet_lower, ds.pattern_stnet_lower, ds.pen_stnet_lower);
        for (int i = 1, n = direction_count(m); i <= n; ++i) {
            double x, y, z;
            bool axis;
            direction(m, i, x, y, z, axis);
            // A direction in the drawing plane, x = 0, is skipped in the lower pass and drawn in
            // the upper one, in agreement with the flag set by stereonet_pole.
            if (upper_pass ? x < -tol : x > -tol) continue;
            double Y, Z;
            bool upper;
            stereonet_pole(x, y, z, Y, Z, upper);
            // Only the position scales with the net radius; the symbol size r is already in device
            // units.
            Y *= R, Z *= R;
            if (!axis && upper_pass) {
                circle(ds, r, Y, Z);
            } else if (!axis) {
                stroke(ds, Y - s, Z - s, Y + s, Z + s);
                stroke(ds, Y - s, Z + s, Y + s, Z - s);
            } else if (upper_pass) {
                stroke(ds, Y - r, Z - r, Y + r, Z - r);
                stroke(ds, Y + r, Z - r, Y + r, Z + r);
                stroke(ds, Y + r, Z + r, Y - r, Z + r);
                stroke(ds, Y - r, Z + r, Y - r, Z - r);
            } else {
                stroke(ds, Y - r, Z, Y + r, Z);
                stroke(ds, Y, Z - r, Y, Z + r);
            }
        }
    }
}
