// The scale grid of the 2D drawing.
#include "drawing/scale_grid.h"

#include <cmath>

#include "blocks.h"
#include "drawing/device_colours.h"
#include "drawing/device_lines.h"
#include "drawing/output_hooks.h"
#include "drawing/view2d.h"

namespace {

// Most lines one direction of the grid may take: an interval far below the drawing's size draws
// no more than this many pairs.
constexpr int max_line_pairs = 10000;

// Sets the pen width for the grid and the wide-line flag that other strokes test. On pixel devices
// width times dots per inch is rounded and held to at least 1: 0.01 at 300 gives 3.4999, so 3
// pixels and a wide line, while 0.001 gives 0.7999, which truncates to 0 and becomes 1. The flag
// is cleared first, so a thin line never inherits it from the drawing before.
void grid_line_width(drawing_state& ds) {
    ds.cur_wide_line = 0;
    switch (wxgen.output_device) {
    case output_device_screen:
    case output_device_dc: {
        const double r = wxgen.output_device == output_device_screen ? wxgen.device_dpi : wxgen.output_dpi_x;
        const double width = wxgen.output_device == output_device_screen ? ds.line_width_screen : ds.line_width_out;
        const int n = static_cast<int>(width * r + 0.4999);
        ds.cur_line_width_px = n < 1 ? 1 : n;
        if (ds.cur_line_width_px > 1) ds.cur_wide_line = 1;
        break;
    }
    case output_device_postscript: {
        double v = ds.line_width_out * wxgen.ps_dpi + 0.4999;
        if (v < 1.0) v = 1.0;
        pssetlw(v);
        if (v >= 2.0) ds.cur_wide_line = 1;
        break;
    }
    case output_device_eps3d_end:
        ds.cur_line_width = ds.line_width_out * wxgen.raster_dpi * 0.5;
        if (ds.cur_line_width >= 2.0) ds.cur_wide_line = 1;
        break;
    default:
        break;
    }
}

}  // namespace

void plgrid(drawing_state& ds) {
    const int device = wxgen.output_device;
    if (device == output_device_plotter) return;
    const double g = ds.grid_interval;
    if (!(g > 0.0) || !std::isfinite(g)) return;  // no finite grid
    double W, H;
    if (device == output_device_screen) {
        // A zero, negative or NaN scale fails this test and returns before the displacement is
        // touched, so nothing has to be restored.
        if (!(wxgen.scale_screen > 0.0)) return;
        // Half extents in drawing units: a centre at 400 pixels with 50 pixels per unit gives W =
        // 8.
        W = wxgen.center_x / wxgen.scale_screen;
        H = wxgen.center_y / wxgen.scale_screen;
    } else {
        if (!(wxgen.scale_output > 0.0)) return;
        W = wxgen.output_center_x / wxgen.scale_output;
        H = wxgen.output_center_y / wxgen.scale_output;
        if (wxgen.output_orientation) {
            const double t = W;
            W = H;
            H = t;
        }
    }
    // The grid belongs to the origin, so the displacement is zeroed while it is drawn and added by
    // hand for the second mark. No return may come between here and the restoring lines at the
    // end.
    const double dh = wxgen.disp_h, dv = wxgen.disp_v;
    wxgen.disp_h = wxgen.disp_v = 0.0;

    grid_line_width(ds);
    setcolin(ds, static_cast<unsigned>(ds.grid_color), ds.grid_pattern);
    auto line = [&ds](double y1, double z1, double y2, double z2) { device_line(ds, y1, z1, y2, z2, 0); };

    line(-W, 0.0, W, 0.0);
    line(0.0, -H, 0.0, H);
    for (int k = 1; k <= max_line_pairs; ++k) {
        const double x = k * g;
        // The first pair is drawn even when the interval exceeds the half width. With W = 5 and g
        // = 2 the lines are at 2 and 4, and 6 ends the loop.
        if (k > 1 && x > W) break;
        line(x, -H, x, H);
        line(-x, -H, -x, H);
    }
    for (int k = 1; k <= max_line_pairs; ++k) {
        const double y = k * g;
        if (k > 1 && y > H) break;
        line(-W, y, W, y);
        line(-W, -y, W, -y);
    }
    // Both marks scale with the interval; the upright plus is longer than the cross, so it stays
    // visible over it.
    const double m = 0.07 * g, p = 0.1 * g;
    line(-m, -m, m, m);
    line(-m, m, m, -m);
    line(dh - m, dv - m, dh + m, dv + m);
    line(dh - m, dv + m, dh + m, dv - m);
    line(dh - p, dv, dh + p, dv);
    line(dh, dv - p, dh, dv + p);

    wxgen.disp_h = dh;
    wxgen.disp_v = dv;
}
