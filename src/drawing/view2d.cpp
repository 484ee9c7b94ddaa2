// One view of the 2D drawing on the current output device.
#include "drawing/view2d.h"

#include "blocks.h"
#include "pointgroups.h"
#include "drawing/bc_gui.h"
#include "drawing/device_colours.h"
#include "drawing/device_lines.h"
#include "drawing/draw_state.h"
#include "drawing/draw_target.h"
#include "drawing/face_fills.h"
#include "drawing/face_labels.h"
#include "drawing/hidden_lines.h"
#include "drawing/output_hooks.h"
#include "drawing/striations.h"
#include "numeric.h"
#include "perspective.h"

namespace {

// The two section kinds are set apart from the rest because they keep their own colours in an
// anaglyph.
enum class LineKind { front, back, imaginary, axes, section_front, section_back };

// Make a line kind current: its pen on the pen plotter (when pens change), else its colour
// and pattern; in an anaglyph the crystal's own lines take the colour of the pass.
void select_line_kind(drawing_state& ds, LineKind kind) {
    int colour = 0, pattern = 0, pen = 0;
    bool crystal_line = true;
    switch (kind) {
    case LineKind::front:
        colour = ds.color_edges_front, pattern = ds.pattern_edges_front, pen = ds.pen_edges_front;
        break;
    case LineKind::back:
        colour = ds.color_edges_back, pattern = ds.pattern_edges_back, pen = ds.pen_edges_back;
        break;
    case LineKind::imaginary:
        colour = ds.color_edges_imag, pattern = ds.pattern_edges_imag, pen = ds.pen_edges_imag;
        break;
    case LineKind::axes:
        colour = ds.color_axes, pattern = ds.pattern_axes, pen = ds.pen_axes;
        break;
    case LineKind::section_front:
        colour = ds.zone_color_one_face, pattern = ds.section_patterns[1], pen = ds.section_pens[1];
        crystal_line = false;
        break;
    case LineKind::section_back:
        colour = ds.zone_color_a, pattern = ds.section_patterns2, pen = ds.section_pen2;
        crystal_line = false;
        break;
    }
    // The plotter has no use for colours, so it leaves here; with a single pen no change is asked
    // for.
    if (wxgen.output_device == output_device_plotter) {
        if (wxgen.pen_change_mode != pen_change_single) chpen(ds, pen);
        return;
    }
    if (wxgen.draw_mode == draw_mode_anaglyph && crystal_line)
        colour = draw2d.stereo_pass == 0 ? wxgen.anaglyph_color1 : wxgen.anaglyph_color2;
    setcolin(ds, static_cast<unsigned>(colour), pattern);
}

// Shared by both edge routes, so that labels appear under the same conditions with or without
// hidden-line splitting.
bool face_labels_here(const crystal_model& m, const drawing_state& ds) {
    return ds.labels_mode && wxgen.output_device != output_device_plotter && m.cartesian_mode == 0;
}

// Edges of several crystals that hide each other: no back edges, front edges split by htwin.
void edges_with_hidden_lines(const crystal_model& m, drawing_state& ds) {
    DrawTarget& target = draw_target();
    const int saved_style = ds.back_edge_style;
    // Back edges are switched off only for this drawing. The saved style is restored on the last
    // line, so a return added in between would leave them off for later views.
    ds.back_edge_style = back_edges_none;
    target.mark("front edges");
    select_line_kind(ds, LineKind::front);
    htwin(m, ds, 1, m.nedge);
    if (face_labels_here(m, ds)) {
        target.mark("front labels");
        labeloop(m, ds, 0);
    }
    if (m.section_added_edges > 0) {
        select_line_kind(ds, LineKind::section_front);
        // Added section edges are stored directly after the crystal's own: with 30 edges and 4
        // added, they are numbers 31 to 34.
        htwin(m, ds, m.nedge + 1, m.nedge + m.section_added_edges);
    }
    ds.back_edge_style = saved_style;
}

// One class of edges (back 1 or front 0) of every line kind.
void edges_of_class(const crystal_model& m, drawing_state& ds, int back) {
    // With an open form the edges are drawn in two runs, so that those bordering one imaginary
    // face get their own line kind. An edge between two imaginary faces passes neither filter and
    // is not drawn. Without an open form one run takes every edge.
    const int real_only = m.open_form ? edges_real : edges_all;
    select_line_kind(ds, back ? LineKind::back : LineKind::front);
    edglup(m, ds, 1, m.nedge, back, real_only);
    if (m.open_form) {
        select_line_kind(ds, LineKind::imaginary);
        edglup(m, ds, 1, m.nedge, back, edges_one_imaginary);
    }
    if (m.section_added_edges > 0) {
        select_line_kind(ds, back ? LineKind::section_back : LineKind::section_front);
        edglup(m, ds, m.nedge + 1, m.nedge + m.section_added_edges, back, edges_all);
    }
}

// Draws from back to front: back edges and their labels first, then front edges and theirs, so
// that nearer lines and names end up on top.
void edges_single_view(const crystal_model& m, drawing_state& ds) {
    DrawTarget& target = draw_target();
    if (ds.back_edge_style != back_edges_none) {
        target.mark("back edges");
        edges_of_class(m, ds, 1);
        if (face_labels_here(m, ds) && ds.labels_back_faces) {
            target.mark("back labels");
            labeloop(m, ds, 1);
        }
    }
    target.mark("front edges");
    edges_of_class(m, ds, 0);
    if (face_labels_here(m, ds)) {
        target.mark("front labels");
        labeloop(m, ds, 0);
    }
}

struct AxisPoint {
    double x, y, z;  // depth, across, up
};

// Overwrites only the two drawing coordinates; x keeps the depth in model space.
void project(AxisPoint& p) {
    double u = 0.0, v = 0.0;
    perspeq(p.x, p.y, p.z, u, v);
    p.y = u;
    p.z = v;
}

// Names of the axes by crystal system: a, b, c; a1, a2, c (a3 for cubic and rhombohedral).
void axis_names(const crystal_model& m, const char* names[4]) {
    const int system = m.xtl_system[1];
    names[0] = "a", names[1] = "b", names[2] = "c", names[3] = "a3";
    // This is a range test, so it relies on the order of the system constants. Cubic gives a1, a2,
    // a3; hexagonal gives a1, a2, c, with a3 as the fourth name, which is used only when axis_ends
    // returns 4.
    if (system >= system_trigonal && system <= system_cubic) {
        names[0] = "a1";
        names[1] = "a2";
        if (system == system_cubic || (system == system_trigonal && m.xtl_rhombo[1])) names[2] = "a3";
    }
}

// The label font of the axis names.
void select_axes_label_font(const drawing_state& ds) {
    draw2d.label_cur_half_height = draw2d.axes_label_half_height;
    if (wxgen.output_kind == output_kind_postscript)
        draw2d.label_size_pt = static_cast<int>(ds.label_font_size * ds.axes_label_scale + 0.5);
    else
        draw_target().select_font(bc_gui.label_font2);
}

// Ends of the axis lines: -s axis (neg) and +s axis (pos), s = axes_scale * draw_scale; a fourth
// axis a3 = -(a1 + a2) in the hexagonal and trigonal (not rhombohedral) groups. Returns the count.
int axis_ends(const crystal_model& m, drawing_state& ds, AxisPoint (&neg)[4], AxisPoint (&pos)[4]) {
    for (int k = 0; k < 3; ++k) {
        // The ends are read back from shared work arrays after each call, so they must be copied
        // before the next axis is asked for.
        axend(m, ds, k);
        neg[k] = {wxgen.rot_angles[1], wxgen.rot_angles[2], wxgen.rot_angles[3]};
        pos[k] = {ds.vtmp[1][1], ds.vtmp[1][2], ds.vtmp[1][3]};
    }
    const int system = pg_crystal_system(m.orient_setting);
    const bool four_axes = m.xtl_rhombo[1] == 0 && (system == system_trigonal || system == system_hexagonal);
    if (!four_axes) return 3;
    // The ends of the fourth axis follow from a1 + a2 + a3 = 0. With a1 = (0, 2, 0) and a2 = (0,
    // -1, 1.73) the sum is (0, 1, 1.73), so the positive end is (0, -1, -1.73) and the negative
    // end is the sum itself.
    const AxisPoint sum = {pos[0].x + pos[1].x, pos[0].y + pos[1].y, pos[0].z + pos[1].z};
    pos[3] = {-sum.x, -sum.y, -sum.z};
    neg[3] = sum;
    return 4;
}

// Where axis k's name goes (its positive end displaced, projected when asked), and whether that
// end lies in front.
void name_point(const drawing_state& ds, const AxisPoint& neg, const AxisPoint& pos, AxisPoint& name_pos,
                bool& in_front) {
    const AxisPoint shift = {ds.axes_displacement_ff, wxgen.axes_disp_h, wxgen.axes_disp_v};
    AxisPoint name_neg = {neg.x + shift.x, neg.y + shift.y, neg.z + shift.z};
    name_pos = {pos.x + shift.x, pos.y + shift.y, pos.z + shift.z};
    if (ds.sym3d_option_a && wxgen.persp_on) {
        project(name_neg);
        project(name_pos);
    }
    if (!wxgen.persp_on) {
        // The small negative limit counts an axis lying in the drawing plane as in front, so its
        // name is drawn after the lines.
        in_front = name_pos.x > -0.1;
        return;
    }
    const double ex = wxgen.persp_distance, ey = wxgen.view_center[1], ez = wxgen.view_center[2];
    // Squared distances are enough for a comparison, so no root is taken.
    auto dist2 = [&](const AxisPoint& p) {
        return (ex - p.x) * (ex - p.x) + (ey - p.y) * (ey - p.y) + (ez - p.z) * (ez - p.z);
    };
    // The positive end is in front when it is nearer to the eye than the negative one, with some
    // slack for near ties: squared distances of 100 for the negative end and 101 for the positive
    // give -1, which still counts as in front.
    in_front = dist2(name_neg) - dist2(name_pos) > -2.0;
}

// One axis line from p1 to p2, with dashes half as long as the edges'.
void axis_line(drawing_state& ds, AxisPoint p1, AxisPoint p2, int kind) {
    // The points were passed by value, so projecting and shifting them here leaves the caller's
    // axis ends unchanged.
    if (wxgen.persp_on) {
        project(p1);
        project(p2);
    }
    // The displacement is added after projection, as a plain shift in the drawing plane. In
    // stereonet mode the axes stay centred.
    if (ds.display_mode != display_mode_stereonet) {
        p1.y += wxgen.axes_disp_h, p1.z += wxgen.axes_disp_v;
        p2.y += wxgen.axes_disp_h, p2.z += wxgen.axes_disp_v;
    }
    // Dash lengths are read from shared settings, so the four values are saved, reduced for one
    // device_line call and put back. Without the restore each further axis, and later the edges,
    // would get ever shorter dashes.
    const double plot_scale = ds.plot_scale, dash_out = wxgen.dash_length_out;
    const double dash_dots = wxgen.dash_length_dots, dash_ratio = wxgen.dash_ratio;
    ds.plot_scale *= 0.5;
    wxgen.dash_length_out *= 0.5;
    wxgen.dash_length_dots *= 0.5;
    wxgen.dash_ratio *= 0.6;
    device_line(ds, p1.y, p1.z, p2.y, p2.z, kind);
    ds.plot_scale = plot_scale;
    wxgen.dash_length_out = dash_out;
    wxgen.dash_length_dots = dash_dots;
    wxgen.dash_ratio = dash_ratio;
}

// Works out all ends and name positions before drawing, because the names are split into two
// groups around the lines: those behind can be crossed by an axis, those in front cover it. On the
// plotter output kind the axes are drawn without names.
void draw_axes(const crystal_model& m, drawing_state& ds) {
    const bool named = ds.axes_shown && wxgen.output_kind != output_kind_plotter;
    if (named) select_axes_label_font(ds);
    if (wxgen.draw_mode == draw_mode_2d_stereo) return;  // no axes on a 2D stereo pair

    const int saved_style = ds.back_edge_style;
    // The back-edge style is borrowed to carry the dash setting of the axes, since the line
    // routines know only that one. It is restored at the end, after the last name.
    ds.back_edge_style = ds.axes_dashed;
    draw_target().mark("axes");
    select_line_kind(ds, LineKind::axes);

    AxisPoint neg[4], pos[4];
    const int naxes = axis_ends(m, ds, neg, pos);
    AxisPoint name_pos[4];
    bool in_front[4];
    for (int k = 0; k < naxes; ++k) name_point(ds, neg[k], pos[k], name_pos[k], in_front[k]);
    const char* names[4];
    axis_names(m, names);

    // Names behind the axes first, those in front last.
    if (named) {
        for (int k = 0; k < naxes; ++k)
            if (!in_front[k]) labelgen(ds, name_pos[k].y, name_pos[k].z, names[k], "  ", 0);
    }
    // Drawing the names may have changed the current colour, so the axis attributes are selected
    // again before the lines.
    if (wxgen.output_device != output_device_plotter) select_line_kind(ds, LineKind::axes);
    // a, b, c run from their negative ends; the fourth from -s (a + b) to +s (a + b).
    for (int k = 0; k < naxes; ++k) axis_line(ds, k == 3 ? pos[k] : neg[k], k == 3 ? neg[k] : pos[k], k == 2 ? 0 : 1);
    if (named) {
        for (int k = 0; k < naxes; ++k)
            if (in_front[k]) labelgen(ds, name_pos[k].y, name_pos[k].z, names[k], "  ", 0);
    }
    ds.back_edge_style = saved_style;
}

}  // namespace

void line_width_setup(drawing_state& ds, bool on_screen) {
    psize(ds, on_screen ? ds.line_width_screen : ds.line_width_out);
}

// Sends a line that is already projected to the routine of the current device. The back argument
// is the edge class, 0 for front and 1 for back, and is passed on unchanged; everything except
// screen and plotter shares dotplt.
void device_line(const drawing_state& ds, double y1, double z1, double y2, double z2, int back) {
    switch (wxgen.output_device) {
    case output_device_screen:
        scrplt(ds, y1, z1, y2, z2, back);
        break;
    case output_device_plotter:
        cmxplt(ds, y1, z1, y2, z2, back);
        break;
    default:
        dotplt(ds, y1, z1, y2, z2, back);
        break;
    }
}

// Draws those edges from first to last that pass the face filter and belong to the class asked
// for. Drawing both classes therefore takes two calls, and each classifies every edge again.
void edglup(const crystal_model& m, drawing_state& ds, int first, int last, int back, int mode) {
    // Edge arrays count from 1, so the range is cut to valid numbers; an empty range draws
    // nothing.
    if (first < 1) first = 1;
    if (last > cap_edges) last = cap_edges;
    for (int i = first; i <= last; ++i) {
        if (mode) {
            // Faces numbered above nfaces_real are imaginary. With nfaces_real = 8, an edge
            // between faces 5 and 9 fails the real filter and passes the one for a single
            // imaginary face.
            const bool real1 = m.edge_f1[i] <= m.nfaces_real;
            const bool real2 = m.edge_f2[i] <= m.nfaces_real;
            if (mode == edges_real && !(real1 && real2)) continue;
            if (mode == edges_one_imaginary && real1 == real2) continue;
        }
        const int c1 = m.edge_c1[i];
        const int c2 = m.edge_c2[i];
        // An edge whose corner numbers are out of range is skipped before they are used as
        // indices.
        if (c1 < 1 || c1 > cap_corners || c2 < 1 || c2 > cap_corners) continue;
        double x1 = m.corner_x[c1], y1 = m.corner_y[c1], z1 = m.corner_z[c1];
        double x2 = m.corner_x[c2], y2 = m.corner_y[c2], z2 = m.corner_z[c2];
        double mx = 0.0, my = 0.0, mz = 0.0;
        // The midpoint is worked out only for perspective; in parallel projection tstedg receives
        // zeros.
        if (wxgen.persp_on) {
            mx = 0.5 * (x1 + x2);
            my = 0.5 * (y1 + y2);
            mz = 0.5 * (z1 + z2);
        }
        // Starts at 2, which is neither front nor back, so an edge that tstedg leaves unclassified
        // is not drawn in either run.
        int cls = 2;
        tstedg(m, ds, i, cls, mx, my, mz);
        if (cls != back) continue;
        // Projection comes after classification, because the midpoint given to tstedg must be in
        // model coordinates.
        if (wxgen.persp_on) {
            double u = 0.0, v = 0.0;
            perspeq(x1, y1, z1, u, v);
            y1 = u, z1 = v;
            perspeq(x2, y2, z2, u, v);
            y2 = u, z2 = v;
        }
        device_line(ds, y1, z1, y2, z2, cls);
    }
}

// Paints one view in layers, each over the one before: face fills, striations, edges with their
// labels, then axes. The line width is set and the abort flag cleared first, so that a cancelled
// earlier drawing does not stop this one.
void plot(const crystal_model& m, drawing_state& ds) {
    DrawTarget& target = draw_target();
    line_width_setup(ds, wxgen.output_kind == output_kind_screen);
    wxgen.calc_abort = 0;

    // The pen plotter and the eps3d device get no fills, and so never reach the early return for
    // painted faces.
    if (wxgen.output_device != output_device_plotter && wxgen.output_device != output_device_eps3d_end &&
        (m.nfill != 0 || ds.shading_on)) {
        target.mark("fills");
        fillsub(m, ds);
        if (ds.shading_hide_edges) return;  // only the painted faces
    }
    if (m.nstriations != 0) {
        target.mark("striations");
        striate(m, ds, striations_2d);
    }
    // The label font must be ready before the edges, because the edge routines draw the face
    // labels between their own runs.
    if (ds.labels_mode) {
        draw2d.label_cur_half_height = draw2d.label_half_height;
        if (wxgen.output_kind == output_kind_postscript || wxgen.output_kind == output_kind_plotter)
            draw2d.label_size_pt = ds.label_font_size;
        else
            target.select_font(bc_gui.label_font);
    }

    if (m.ncrystal > 1 && ds.hidden_lines_removed)
        edges_with_hidden_lines(m, ds);
    else
        edges_single_view(m, ds);

    // Axes come last also because they switch to a label font of their own, which would otherwise
    // be used for the face labels.
    if (ds.show_axes) draw_axes(m, ds);
}
