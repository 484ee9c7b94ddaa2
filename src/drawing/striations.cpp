// Striation lines of the 2D drawing and the 3D scene.
#include "drawing/striations.h"

#include "blocks.h"
#include "drawing/device_colours.h"
#include "drawing/draw_state.h"
#include "drawing/hidden_lines.h"
#include "drawing/output_hooks.h"
#include "drawing/view2d.h"
#include "gl_geometry.h"
#include "perspective.h"
#include "striation_lines.h"

namespace {

bool splitting_lines(const crystal_model& m, const drawing_state& ds) {
    return m.ncrystal > 3 && ds.hidden_lines_removed;
}

// The returned function holds references to the model and the drawing state, so it must not
// outlive them. It turns the 0 that drwstrstd gives on an abort into false, which tells the line
// generator to stop.
StriationSegment device_segment(const crystal_model& m, drawing_state& ds) {
    return [&m, &ds](double x1, double y1, double z1, double x2, double y2, double z2) {
        return drwstrstd(m, ds, x1, y1, z1, x2, y2, z2) != 0;
    };
}

// The unit conversion is worked out once and stored by value in the function, not recomputed for
// each segment. The result is always true, so this back-end never ends the drawing early.
StriationSegment gl_segment(const crystal_model& m, const drawing_state& ds) {
    return [&ds, u = GlUnits::of(m)](double x1, double y1, double z1, double x2, double y2, double z2) {
        drwstr3d(ds, u, x1, y1, z1, x2, y2, z2);
        return true;
    };
}

bool no_segment(double, double, double, double, double, double) { return true; }

}  // namespace

// Draws a segment by one of two routes. When lines are split, the segment is made current, then
// srtedg and strhide handle it in that order, and the result is 1. Otherwise it is projected if
// needed and drawn whole.
int drwstrstd(const crystal_model& m, drawing_state& ds, double x1, double y1, double z1, double x2, double y2,
              double z2) {
    if (splitting_lines(m, ds)) {
        // Striation lines keep the intercrystal answer of the last edge classified.
        set_current_segment(x1, y1, z1, x2, y2, z2, 0, ds.work_96 == 1);
        srtedg(m, ds);
        strhide(m, ds);
        return 1;
    }
    // Without perspective the depth is simply dropped: y and z are already the drawing
    // coordinates.
    double Y1 = y1, Z1 = z1, Y2 = y2, Z2 = z2;
    if (wxgen.persp_on) {
        perspeq(x1, y1, z1, Y1, Z1);
        perspeq(x2, y2, z2, Y2, Z2);
    }
    device_line(ds, Y1, Z1, Y2, Z2, 0);
    return wxgen.output_device == output_device_plotter && wxgen.calc_abort ? 0 : 1;
}

bool randline(const crystal_model& m, drawing_state& ds, double x1, double y1, double z1, double x2, double y2,
              double z2, int type) {
    // For any type other than the 2D and GL ones, the dashes are still generated but each is
    // discarded.
    return random_dashes(ds, x1, y1, z1, x2, y2, z2,
                         type == striations_2d   ? device_segment(m, ds)
                         : type == striations_gl ? gl_segment(m, ds)
                                                 : no_segment);
}

void striate(const crystal_model& m, drawing_state& ds, int type) {
    if (type == striations_gl) {
        gl_striations(m, ds, GlUnits::of(m));
        return;
    }
    if (type != striations_2d) return;
    // Lines need a point group for crystal 1 unless the model is in Cartesian mode.
    if (m.nstriations <= 0 || (!m.cartesian_mode && m.point_group[1] == 0)) return;

    if (wxgen.output_device == output_device_plotter) {
        if (wxgen.pen_change_mode != pen_change_single) chpen(ds, ds.pen_striations);
    } else {
        int colour = ds.color_striations;
        if (wxgen.draw_mode == draw_mode_anaglyph) colour = draw2d.stereo_pass == 0 ? wxgen.anaglyph_color1 : wxgen.anaglyph_color2;
        setcolin(ds, static_cast<unsigned>(colour), ds.pattern_striations);
    }
    const int keep_edges_in_faces = ds.edges_in_faces;
    // Forced on only while the lines are generated; the user's setting is put back at the end.
    ds.edges_in_faces = 1;
    const bool split = splitting_lines(m, ds);
    // Uses the same test as drwstrstd, so the begin and end calls enclose the segments exactly
    // when those take the splitting route.
    if (split) begin_hidden_line_drawing(m);
    striation_lines(m, ds, device_segment(m, ds));
    if (split) end_hidden_line_drawing();
    ds.edges_in_faces = keep_edges_in_faces;
}
