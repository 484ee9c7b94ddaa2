/*
 * Writes a 2D drawing as plotter commands. ppout asks for a path; ppout_to_path opens it, points
 * wxgen.list_file at the stream and runs draw_plot, which fixes scale, clip window and origin
 * before the drawing passes. Lines handed to cmxplt are scaled, clipped, turned and rounded, then
 * formatted into wxgen.out_line and written by ppwrite. Section lines can instead be collected
 * with srtpen, lstpen and savpen and replayed by recpen.
 */
#include "drawing/penplot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "blocks.h"
#include "model/shell_calls.h"
#include "drawing/device_lines.h"
#include "drawing/device_mapping.h"
#include "drawing/draw_driver.h"
#include "drawing/draw_state.h"
#include "drawing/stereonet.h"
#include "drawing/view2d.h"
#include "model/output_file.h"
#include "perspective.h"
#include "rotation.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

// The plot's origin (frame centre) in plotter units and the clip switch.
double& origin_x(drawing_state& ds) { return ds.penplot_circle[1]; }
double& origin_y(drawing_state& ds) { return ds.penplot_circle[2]; }
double origin_x(const drawing_state& ds) { return ds.penplot_circle[1]; }
double origin_y(const drawing_state& ds) { return ds.penplot_circle[2]; }

// The first failed write sets this and saves its errno, as later calls may overwrite errno.
// Callers may ignore a returned false, because ppout_to_path checks this flag at the end.
bool plot_write_failed = false;
int plot_write_errno = 0;

// Ends are kept in drawing units, before scaling and clipping, so recpen applies the scale,
// displacement and origin in force when it replays them.
struct KeptLine {
    double x1, y1, x2, y2;
    int pen;
};
std::vector<KeptLine> kept_lines;

constexpr double two_pi = 6.283185307179586;

template <typename... Args>
bool put(const char* format, Args... args) {
    std::snprintf(wxgen.out_line, sizeof wxgen.out_line, format, args...);
    return ppwrite();
}

bool put_word(const char* word) { return put(" %s %s\r\n", word, wxgen.hpgl_terminator); }
bool put_number(const char* word, int n) { return put(" %s %d %s\r\n", word, n, wxgen.hpgl_terminator); }
bool put_point(const char* word, int x, int y) { return put(" %s %d %d %s\r\n", word, x, y, wxgen.hpgl_terminator); }

// Start of a plot: the start word and the speed.
void start_plot() {
    if (put_word(wxgen.hpgl_start)) put_number(wxgen.hpgl_speed, wxgen.plotter_speed);
}

// End of a plot: the pen to its finish position and the end word.
void park_pen() {
    if (put_point(wxgen.hpgl_move, static_cast<int>(wxgen.plotter_finish_x), static_cast<int>(wxgen.plotter_finish_y)))
        put_word(wxgen.hpgl_end);
}

bool single_pen_on_multipen() {
    return wxgen.pen_change_mode == pen_change_single && wxgen.plotter_pen_type == pen_type_multiple;
}

// The pen that draws everything with one pen: pen 0 puts the pen away in HP-GL, so it means pen 1.
int single_pen() { return wxgen.single_pen_number > 0 ? wxgen.single_pen_number : 1; }

// A point relative to the origin (plotter units) on the plotter, turned with the output.
void to_plotter(const drawing_state& ds, double X, double Y, int& px, int& py) {
    // Turned output rotates the point a quarter turn about the origin. With the origin at (5000,
    // 4000), the point (100, 20) lands on (5100, 4020) unturned and on (4980, 4100) turned.
    if (wxgen.output_orientation == 0) {
        px = round_half_away(X + origin_x(ds));
        py = round_half_away(Y + origin_y(ds));
    } else {
        px = round_half_away(origin_x(ds) - Y);
        py = round_half_away(X + origin_y(ds));
    }
}

bool plot_segment(const drawing_state& ds, double X1, double Y1, double X2, double Y2) {
    int x1, y1, x2, y2;
    to_plotter(ds, X1, Y1, x1, y1);
    to_plotter(ds, X2, Y2, x2, y2);
    return pline(x1, y1, x2, y2);
}

// Scale a line in drawing units to plotter units relative to the origin; false when clipping
// leaves nothing of it.
bool scale_and_clip(const drawing_state& ds, double y1, double z1, double y2, double z2, double& X1, double& Y1,
                    double& X2, double& Y2) {
    const double s = wxgen.scale_penplot;
    X1 = (y1 + wxgen.disp_h) * s;
    Y1 = (z1 + wxgen.disp_v) * s;
    X2 = (y2 + wxgen.disp_h) * s;
    Y2 = (z2 + wxgen.disp_v) * s;
    if (!ds.penplot_circle_on) return true;
    int outside = 0, moved = 0;
    penclip(ds, outside, moved, X1, Y1, X2, Y2, X1, Y1, X2, Y2);
    return outside == 0;
}

// plot_scale is the length of one dash and gap in plotter units, dash_ratio the share of it that
// is drawn, and f the fraction of the line used up by the periods so far. A length of 100 with
// plot_scale 30 and ratio 0.6 gives dashes at 0-18, 30-48, 60-78 and 90-100.
void plot_dashed(const drawing_state& ds, double X1, double Y1, double X2, double Y2) {
    const double dx = X2 - X1, dy = Y2 - Y1;
    const double length = std::hypot(dx, dy);
    if (length < wxgen.eq_tolerance) return;
    const double t = ds.plot_scale / length;
    const double ratio = wxgen.dash_ratio;
    double x = X1, y = Y1, f = 0.0;
    for (;;) {
        f += t;
        if (f > 0.999) {
            double ex = x + dx * t * ratio, ey = y + dy * t * ratio;
            // The last period may run past the end of the line. If only its gap does, the dash
            // keeps its full length; if the dash does too, it stops at (X2, Y2).
            if (f - (1.0 - ratio) * t > 0.999) ex = X2, ey = Y2;
            plot_segment(ds, x, y, ex, ey);
            return;
        }
        plot_segment(ds, x, y, x + dx * t * ratio, y + dy * t * ratio);
        x += dx * t;
        y += dy * t;
    }
}

// Scale, frame and passes of the whole plot between its header and trailer.
void draw_plot(const crystal_model& m, drawing_state& ds, double offset_x, double offset_y, double size_x,
               double size_y) {
    const bool turned = wxgen.output_orientation != 0;
    const bool pair = wxgen.draw_mode == draw_mode_2d_stereo;
    const bool two_views = pair || ds.display_mode != display_mode_standard;
    const double across = turned ? size_x : size_y, down = turned ? size_y : size_x;
    double half_sep = 0.0;
    if (two_views) {
        // Two views share the width, so each is fitted into half of it: an across of 8000 gives a
        // half-width of 2000 and a half_sep of 2000.
        maxscale(across / 4.0, down / 2.0, wxgen.scale_penplot);
        half_sep = across / 4.0;
    } else {
        maxscale(across / 2.0, down / 2.0, wxgen.scale_penplot);
    }
    ds.penplot_clip[1] = across / 2.0;
    ds.penplot_clip[2] = -across / 2.0;
    ds.penplot_clip[3] = down / 2.0;
    ds.penplot_clip[4] = -down / 2.0;
    origin_x(ds) = offset_x + size_y / 2.0;
    // Any other pen orientation mirrors the frame about plotter_center_y. With a centre of 4000,
    // offset_y 500 and size_x 2000, the origin is at 1500 or, mirrored, at 6500.
    origin_y(ds) = wxgen.pen_orientation == 1 ? offset_y + size_x / 2.0
                                            : 2.0 * wxgen.plotter_center_y - offset_y - size_x / 2.0;
    // Views side by side move the origin along the drawing's horizontal.
    double& along = turned ? origin_y(ds) : origin_x(ds);
    if (ds.display_mode == display_mode_stereonet) {
        along -= half_sep;
        ds.net_work[3] = 0.86 * half_sep;
    }
    start_plot();
    // A pass after an abort draws nothing; a stereo pair is still turned back.
    auto draw_pass = [&](const crystal_model& pm, int p) {
        if (wxgen.calc_abort != 0) return;
        // single_pen returns at least 1, so -1 keeps chpen from skipping the pass's first select
        // as already loaded.
        ds.penplot_state = -1;
        if (single_pen_on_multipen() && ds.zone_drawing_active == 0) chpen(ds, single_pen());
        if (pair) {
            draw2d.stereo_pass = p - 1;
            // The shifts add up, since along refers to the stored origin: from 4000 with half_sep
            // 1000, pass 1 draws at 3000 and the next at 5000.
            along += p == 1 ? -half_sep : 2.0 * half_sep;
        }
        if (ds.display_mode == display_mode_section) {
            ds.zone_drawing_active = 1;
            if (wxgen.scale_mode == scale_mode_each_view && pm.nsection_corners != 0)
                maxscale(size_x / 2.0, size_y / 2.0, wxgen.scale_penplot);
            secmas(ds);
            ds.zone_drawing_active = 0;
        } else {
            plot(pm, ds);
        }
    };
    if (pair)
        stereo_pair_views(wxgen.stereo_angle, draw_pass);
    else
        draw_pass(m, 1);
    if (ds.display_mode == display_mode_stereonet) {
        along += 2.0 * half_sep;
        const double h = wxgen.disp_h, v = wxgen.disp_v;
        // scale_and_clip adds the displacement to each line, so it is zeroed to keep it from
        // shifting the net, then put back.
        wxgen.disp_h = wxgen.disp_v = 0.0;
        stnet(m, ds);
        wxgen.disp_h = h;
        wxgen.disp_v = v;
    }
    park_pen();
}

void fail(const std::string& text) { kaldex::ask(text, "Message", wxOK); }

}  // namespace

bool ppwrite() {
    if (!wxgen.list_file) return false;
    const size_t n = std::strlen(wxgen.out_line);
    if (std::fwrite(wxgen.out_line, 1, n, wxgen.list_file) != n) {
        if (!plot_write_failed) plot_write_errno = errno;
        plot_write_failed = true;
        return false;
    }
    return true;
}

bool pline(int x1, int y1, int x2, int y2) {
    if (!put_point(wxgen.hpgl_move, x1, y1)) return false;
    return put_point(wxgen.hpgl_draw, x2, y2);
}

void cmxplt(const drawing_state& ds, double y1, double z1, double y2, double z2, int back) {
    double X1, Y1, X2, Y2;
    if (!scale_and_clip(ds, y1, z1, y2, z2, X1, Y1, X2, Y2)) return;
    // Dashes need a positive plot_scale; with zero or less, plot_dashed would never reach the end
    // of the line, so it is drawn solid.
    if (back == 0 || ds.back_edge_style != back_edges_dashed || ds.plot_scale <= 0.0)
        plot_segment(ds, X1, Y1, X2, Y2);
    else
        plot_dashed(ds, X1, Y1, X2, Y2);
}

void spline(const drawing_state& ds, double x1, double y1, double x2, double y2) { plot_segment(ds, x1, y1, x2, y2); }

// An end beyond an edge moves along the original line to its crossing with that edge, if the
// crossing lies within the window on the other axis. With limits of 10 either way, (0, 0) to (20,
// 10) has slope 0.5 and ends at (10, 5). A line from (5, 20) to (20, 5) crosses at (10, 15) and
// (15, 10); both are rejected, the ends stay outside, and outside becomes 1.
void penclip(const drawing_state& ds, int& outside, int& start_moved, double x1, double y1, double x2, double y2,
             double& cx1, double& cy1, double& cx2, double& cy2) {
    const double xmax = ds.penplot_clip[1], xmin = ds.penplot_clip[2];
    const double ymax = ds.penplot_clip[3], ymin = ds.penplot_clip[4];
    cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    outside = 0;
    start_moved = 0;
    if ((x1 < xmin && x2 < xmin) || (x1 > xmax && x2 > xmax) || (y1 < ymin && y2 < ymin) || (y1 > ymax && y2 > ymax)) {
        outside = 1;
        return;
    }
    auto inside = [&](double x, double y) { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; };
    if (inside(x1, y1) && inside(x2, y2)) return;
    const double dx = x2 - x1, dy = y2 - y1, tol = wxgen.eq_tolerance;
    // Lines nearly parallel to an axis get slope 0, which avoids dividing by almost zero and keeps
    // the fixed coordinate at its starting value.
    const double m = std::fabs(dx) < tol || std::fabs(dy) < tol ? 0.0 : dy / dx;
    const double w = std::fabs(dx) < tol || std::fabs(dy) < tol ? 0.0 : dx / dy;
    double* xs[2] = {&cx1, &cx2};
    double* ys[2] = {&cy1, &cy2};
    for (int edge = 0; edge < 4; ++edge) {
        const bool x_edge = edge < 2;
        const double at = edge == 0 ? xmin : edge == 1 ? xmax : edge == 2 ? ymin : ymax;
        for (int k = 0; k < 2; ++k) {
            const double v = x_edge ? *xs[k] : *ys[k];
            const bool beyond = (edge % 2 == 0) ? v < at : v > at;
            if (!beyond) continue;
            if (x_edge) {
                const double y = (at - x1) * m + y1;
                if (y < ymin || y > ymax) continue;
                *xs[k] = at;
                *ys[k] = y;
            } else {
                const double x = (at - y1) * w + x1;
                if (x < xmin || x > xmax) continue;
                *xs[k] = x;
                *ys[k] = at;
            }
            if (k == 0) start_moved = 1;
        }
    }
    // A segment that passes the window by a corner keeps an end outside: nothing of it is drawn.
    const double slack = 1e-6 * (1.0 + std::fabs(xmax) + std::fabs(ymax));
    // An end that misses the window by no more than the slack still counts as inside: about 0.008
    // plotter units with xmax and ymax at 4000.
    auto near_inside = [&](double x, double y) {
        return x >= xmin - slack && x <= xmax + slack && y >= ymin - slack && y <= ymax + slack;
    };
    if (!near_inside(cx1, cy1) || !near_inside(cx2, cy2)) outside = 1;
}

// Walks round from the top point (x, y + r) in chords, clipping each by itself and moving the pen
// only where a visible arc starts anew. The fallback step of 8 degrees gives 45 chords. A write
// failure ends the walk.
void cirseg(const drawing_state& ds, double x, double y, double r) {
    double step = ds.circle_segments_angle;
    // Written this way the test also catches NaN; a step of zero would never finish the circle.
    if (!(step > 0.0)) step = 8.0 * two_pi / 360.0;
    double px = x, py = y + r, a = 0.0;
    bool pen_down = false;
    bool ok = true;
    while (ok && a < two_pi) {
        a = std::min(a + step, two_pi);
        if (two_pi - a < 1e-9) a = two_pi;
        const double nx = x + r * std::sin(a), ny = y + r * std::cos(a);
        double X1 = px, Y1 = py, X2 = nx, Y2 = ny;
        px = nx, py = ny;
        if (ds.penplot_circle_on) {
            int outside = 0, moved = 0;
            penclip(ds, outside, moved, X1, Y1, X2, Y2, X1, Y1, X2, Y2);
            if (outside) {
                pen_down = false;
                continue;
            }
            // A moved start means the arc re-enters at the window's edge, away from the last drawn
            // point.
            if (moved) pen_down = false;
        }
        int ix, iy;
        if (!pen_down) {
            to_plotter(ds, X1, Y1, ix, iy);
            ok = put_point(wxgen.hpgl_move, ix, iy);
            pen_down = true;
        }
        to_plotter(ds, X2, Y2, ix, iy);
        ok = ok && put_point(wxgen.hpgl_draw, ix, iy);
    }
    put_word(wxgen.hpgl_raise);
}

void chpen(drawing_state& ds, int pen) {
    if (pen == ds.penplot_state) return;
    ds.penplot_state = pen;
    if (wxgen.pen_change_mode == pen_change_automatic || single_pen_on_multipen()) {
        put_number(wxgen.hpgl_pen_select, pen);
        return;
    }
    // A change by hand parks the pen and ends the plot before the prompt; start_plot then repeats
    // the start word and speed.
    park_pen();
    char text[64];
    std::snprintf(text, sizeof text, "Please insert new pen, number %d", pen);
    kaldex::ask(text, "Message", wxOK);
    start_plot();
}

void srtpen(drawing_state& ds) {
    wxgen.calc_abort = 0;
    kept_lines.clear();
    ds.penplot_pen_count = 0;
    ds.penplot_pen_current = 0;
    if (single_pen_on_multipen()) {
        ds.penplot_pen_list[1] = single_pen();
        ds.penplot_pen_count = 1;
        ds.penplot_pen_current = single_pen();
    }
}

// Pens are listed once each from index 1, in order of first use, and savpen stamps the lines that
// follow with the latest one. Pens 3, 1, 3 give the list 3, 1, so recpen draws all lines of pen 3
// before those of pen 1.
void lstpen(drawing_state& ds, int pen) {
    ds.penplot_pen_current = pen;
    for (int i = 1; i <= ds.penplot_pen_count; ++i)
        if (ds.penplot_pen_list[i] == pen) return;
    if (ds.penplot_pen_count >= cap_pen_list) {
        toomany(cap_pen_list, "pens");
        wxgen.calc_abort = 1;
        return;
    }
    ds.penplot_pen_list[++ds.penplot_pen_count] = pen;
}

void savpen(const drawing_state& ds, double x1, double y1, double x2, double y2) {
    kept_lines.push_back({x1, y1, x2, y2, ds.penplot_pen_current});
    wxgen.calc_abort = 0;
}

void recpen(drawing_state& ds) {
    if (single_pen_on_multipen()) chpen(ds, single_pen());
    wxgen.calc_abort = 0;
    for (int i = 1; i <= ds.penplot_pen_count; ++i) {
        const int pen = ds.penplot_pen_list[i];
        // In single mode the loaded pen draws the lines of every listed pen, so nothing is changed
        // between groups.
        if (wxgen.pen_change_mode != pen_change_single) chpen(ds, pen);
        for (const KeptLine& line : kept_lines) {
            if (line.pen != pen) continue;
            double X1, Y1, X2, Y2;
            if (scale_and_clip(ds, line.x1, line.y1, line.x2, line.y2, X1, Y1, X2, Y2))
                plot_segment(ds, X1, Y1, X2, Y2);
        }
    }
    kept_lines.clear();
}

bool ppout_to_path(const crystal_model& m, drawing_state& ds, const char* path, double offset_x, double offset_y,
                   double size_x, double size_y) {
    OutputFile out;
    if (!out.open(path)) {
        fail(out.failure("File open failed"));
        return false;
    }
    wxgen.list_file = out.stream();
    plot_write_failed = false;
    plot_write_errno = 0;
    wxgen.output_device = output_device_plotter;
    draw_plot(m, ds, offset_x, offset_y, size_x, size_y);
    wxgen.output_device = output_device_screen;
    wxgen.list_file = nullptr;
    // Hands the write error to out before commit, so that a partly written plot does not replace
    // the target.
    if (plot_write_failed) out.fail(plot_write_errno);
    if (out.commit()) return true;
    fail(out.failure("WriteFile error"));
    return false;
}

void ppout(const crystal_model& m, drawing_state& ds, double offset_x, double offset_y, double size_x, double size_y) {
    std::string path;
    if (!kaldex::shell_calls().request_output_file("Write a Pen Plotter file", "pgl", "Pen Plotter files", path)) return;
    stpeep();
    setwatch();
    ppout_to_path(m, ds, path.c_str(), offset_x, offset_y, size_x, size_y);
    setarrow();
    enpeep();
}
