// Line primitives of the 2D drawing on the screen, device contexts and PostScript.
#include "drawing/device_lines.h"

#include <cmath>

#include "blocks.h"
#include "drawing/device_colours.h"
#include "drawing/device_mapping.h"
#include "drawing/draw_state.h"
#include "drawing/draw_target.h"
#include "drawing/output_hooks.h"
#include "drawing/wxgen_gui.h"
#include "ui_utils.h"

namespace {

// Break the scaled line (X1, Y1)-(X2, Y2) into dashes: one every `period` dots, each
// dash_ratio of a period long, the first at the start; the last one is cut at the end point.
template <class DrawDash>
void dash_line(double X1, double Y1, double X2, double Y2, double period, DrawDash draw_dash) {
    const double dx = X2 - X1;
    const double dy = Y2 - Y1;
    const double len2 = dx * dx + dy * dy;
    // The test is on the squared length and comes before the square root is used as a divisor, so
    // a line with almost no length draws no dash at all.
    if (len2 < wxgen.eq_tolerance) return;
    // For a line of 100 dots, a period of 30 and a ratio of 0.5, t is 0.3 and each full dash is 15
    // dots long, starting at 0, 30, 60 and 90.
    const double t = period / std::sqrt(len2);  // share of the line per period
    const double r = wxgen.dash_ratio;
    const double ddx = dx * t * r;
    const double ddy = dy * t * r;
    double f = 0.0;
    double px = X1, py = Y1, qx, qy;
    for (;;) {
        qx = px + ddx;
        qy = py + ddy;
        f += t;
        // f is where the current period ends. The loop stops with the last dash worked out but not
        // drawn; it is drawn after the loop. Testing against 0.999 instead of 1 keeps rounding
        // from adding a dash at the end point when the periods fit exactly.
        if (f > 0.999) break;
        draw_dash(px, py, qx, qy);
        px += dx * t;
        py += dy * t;
    }
    // Taking the gap off f gives the end of the last dash. In the example above f is 1.2 and the
    // dash would end at 1.05, or 105 dots, so it is cut back to the end point at 100.
    if (f - (1.0 - r) * t > 0.999) {
        qx = X2;
        qy = Y2;
    }
    draw_dash(px, py, qx, qy);
}

// A dash period of zero or less (or not a number) would never end a line: such lines are solid.
bool dashes_possible(double period) { return period > 0.0; }

void hard_copy_line(double X1, double Y1, double X2, double Y2) {
    int x1, y1, x2, y2;
    map_hard_copy(X1, Y1, x1, y1);
    map_hard_copy(X2, Y2, x2, y2);
    draw_target().line(x1, y1, x2, y2);
}

void postscript_line(double X1, double Y1, double X2, double Y2) {
    int x1, y1, x2, y2;
    map_hard_copy(X1, Y1, x1, y1);
    map_hard_copy(X2, Y2, x2, y2);
    // A PostScript path leaves no mark until it is stroked, so the three calls belong together in
    // this order.
    psmoveto(x1, y1);
    pslineto(x2, y2);
    psstroke();
}

}  // namespace

void scrplt(const drawing_state& ds, double y1, double z1, double y2, double z2, int back) {
    // The displacement is in drawing units and is added before scaling, so it grows and shrinks
    // with the picture.
    const double s = wxgen.scale_screen;
    const double X1 = (y1 + wxgen.disp_h) * s;
    const double Y1 = (z1 + wxgen.disp_v) * s;
    const double X2 = (y2 + wxgen.disp_h) * s;
    const double Y2 = (z2 + wxgen.disp_v) * s;
    DrawTarget& target = draw_target();

    // A back line whose dash period cannot be used falls through to the solid line below.
    if (back && ds.back_edge_style == back_edges_dashed && dashes_possible(wxgen.dash_length_dots)) {
        dash_line(X1, Y1, X2, Y2, wxgen.dash_length_dots, [&target](double ax, double ay, double bx, double by) {
            int x1, yy1, x2, yy2;
            // The dash ends stay unrounded until here, so rounding errors do not add up along the
            // line.
            map_screen(ax, ay, x1, yy1);
            map_screen(bx, by, x2, yy2);
            target.line(x1, yy1, x2, yy2);
        });
        return;
    }
    int x1, yy1, x2, yy2;
    map_screen(X1, Y1, x1, yy1);
    map_screen(X2, Y2, x2, yy2);
    target.line(x1, yy1, x2, yy2);
}

void dotplt(const drawing_state& ds, double y1, double z1, double y2, double z2, int back) {
    const int device = wxgen.output_device;
    if (device == output_device_eps3d_end) return;
    const double s = wxgen.scale_output;
    const double X1 = (y1 + wxgen.disp_h) * s;
    const double Y1 = (z1 + wxgen.disp_v) * s;
    const double X2 = (y2 + wxgen.disp_h) * s;
    const double Y2 = (z2 + wxgen.disp_v) * s;
    const bool dashed = back && ds.back_edge_style == back_edges_dashed;

    if (dashed && device == output_device_postscript) {
        // The line goes out as one stroke between psdash and psdoff, so dash_line and its period
        // are not used on this device. Without psdoff the dash setting would stay on for the lines
        // that follow.
        psdash();
        postscript_line(X1, Y1, X2, Y2);
        psdoff();
        return;
    }
    if (dashed && dashes_possible(wxgen.dash_length_out)) {
        dash_line(X1, Y1, X2, Y2, wxgen.dash_length_out, [&ds](double ax, double ay, double bx, double by) {
            // Each dash of a wide line becomes a polygon of its own with rounded ends, so it
            // reaches half a line width past both of its end points.
            if (ds.cur_wide_line)
                wdline(ds, 0, ax, ay, bx, by);
            else
                hard_copy_line(ax, ay, bx, by);
        });
        return;
    }
    // PostScript is tested before the wide-line flag because its width was already set through
    // pssetlw in psize; it needs no polygon.
    if (device == output_device_postscript)
        postscript_line(X1, Y1, X2, Y2);
    else if (ds.cur_wide_line)
        wdline(ds, 0, X1, Y1, X2, Y2);
    else
        hard_copy_line(X1, Y1, X2, Y2);
}

void wdline(const drawing_state& ds, int zero_width, double X1, double Y1, double X2, double Y2) {
    // h is half the line width in dots: 0.02 inch at 300 dots per inch gives 3.
    double h = ds.line_width_out * 0.5 * wxgen.output_dpi_x;
    if (zero_width) h = 0.0;
    const double dx = X2 - X1;
    const double dy = Y2 - Y1;
    const double len2 = dx * dx + dy * dy;
    if (!zero_width && len2 < wxgen.eq_tolerance) return;
    // With zero_width set a line of no length gets this far, hence the guards on the two divisions
    // below.
    const double len = std::sqrt(len2);
    // a runs along the line, n across it, both h long.
    const double ax = len > 0.0 ? dx * h / len : 0.0;
    const double ay = len > 0.0 ? dy * h / len : 0.0;
    // This is a quarter turn of a: for a line along X with h = 3, a is (3, 0) and n is (0, 3).
    const double nx = -ay;
    const double ny = ax;
    // These are the cosine and sine of 30 degrees, which place the points of the round ends in
    // steps of 30 degrees at distance h from the end point.
    const double c = 0.866;
    const double s = 0.5;

    // The outline runs along the +n side, round the second end, back along the -n side and round
    // the first end, then repeats its first point to close. The table for y must keep the same
    // order.
    const double px[15] = {
        X1 + nx,               X2 + nx,
        X2 + c * nx + s * ax,  X2 + s * nx + c * ax,
        X2 + ax,               X2 - s * nx + c * ax,
        X2 - c * nx + s * ax,  X2 - nx,
        X1 - nx,               X1 - c * nx - s * ax,
        X1 - s * nx - c * ax,  X1 - ax,
        X1 + s * nx - c * ax,  X1 + c * nx - s * ax,
        X1 + nx,
    };
    const double py[15] = {
        Y1 + ny,               Y2 + ny,
        Y2 + c * ny + s * ay,  Y2 + s * ny + c * ay,
        Y2 + ay,               Y2 - s * ny + c * ay,
        Y2 - c * ny + s * ay,  Y2 - ny,
        Y1 - ny,               Y1 - c * ny - s * ay,
        Y1 - s * ny - c * ay,  Y1 - ay,
        Y1 + s * ny - c * ay,  Y1 + c * ny - s * ay,
        Y1 + ny,
    };
    for (int k = 0; k < 15; ++k) {
        int x, y;
        map_hard_copy(px[k], py[k], x, y);
        // The polygon buffer counts from 1, so the points fill entries 1 to 15 and overwrite the
        // polygon held there before.
        wxgen_gui.poly_points[k + 1] = wxPoint(x, y);
    }
    draw2d.poly_count = 15;
    fsubnosh(ds, 1);
}

void dline(double X1, double Y1, double X2, double Y2) {
    if (wxgen.output_device == output_device_dc)
        hard_copy_line(X1, Y1, X2, Y2);
    else if (wxgen.output_device == output_device_postscript)
        postscript_line(X1, Y1, X2, Y2);
}

void mydrawline(int x1, int y1, int x2, int y2) { draw_target().line(x1, y1, x2, y2); }

void psize(drawing_state& ds, double width) {
    // The flag is cleared first, so a device without a case below draws thin lines.
    ds.cur_wide_line = 0;
    switch (wxgen.output_device) {
    case output_device_screen:
    case output_device_dc: {
        const double r = wxgen.output_device == output_device_screen ? wxgen.device_dpi : wxgen.output_dpi_x;
        // At 96 dots per inch a width of 0.02 inch gives 1.92 + 0.4999, cut to 2 and so wide;
        // 0.015 inch gives 1.44 + 0.4999, cut to 1 and so thin.
        const int n = static_cast<int>(width * r + 0.4999);
        ds.cur_line_width_px = n < 1 ? 1 : n;
        if (n >= 2) ds.cur_wide_line = 1;
        break;
    }
    case output_device_postscript: {
        double v = width * wxgen.ps_dpi + 0.4999;
        // The width sent to PostScript is at least 1, and from 2 upwards the line counts as wide.
        if (v < 1.0) v = 1.0;
        pssetlw(v);
        if (v >= 2.0) ds.cur_wide_line = 1;
        break;
    }
    case output_device_eps3d_end:
        ds.cur_line_width = width * wxgen.raster_dpi * 0.5;
        if (ds.cur_line_width >= 2.0) ds.cur_wide_line = 1;
        break;
    default:
        break;
    }
}

void setwatch(int on) {
    // The calls without an argument pick the other overload of setwatch, so this one does not call
    // itself.
    if (on)
        setwatch();
    else
        setarrow();
}
