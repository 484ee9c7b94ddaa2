// One view of the 2D drawing on the current output device.
#include "drawing/view2d.h"

#include "blocks.h"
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

enum class LineKind { front, back, imaginary, axes, section_front, section_back };

// Make a line kind current: its pen on the pen plotter (when pens change), else its colour
// and pattern; in an anaglyph the crystal's own lines take the colour of the pass.
void select_line_kind(LineKind kind) {
    int colour = 0, pattern = 0, pen = 0;
    bool crystal_line = true;
    switch (kind) {
    case LineKind::front:
        colour = bc.color_edges_front, pattern = bc.pattern_edges_front, pen = bc.pen_edges_front;
        break;
    case LineKind::back:
        colour = bc.color_edges_back, pattern = bc.pattern_edges_back, pen = bc.pen_edges_back;
        break;
    case LineKind::imaginary:
        colour = bc.color_edges_imag, pattern = bc.pattern_edges_imag, pen = bc.pen_edges_imag;
        break;
    case LineKind::axes:
        colour = bc.color_axes, pattern = bc.pattern_axes, pen = bc.pen_axes;
        break;
    case LineKind::section_front:
        colour = bc.zone_color_one_face, pattern = bc.section_patterns[1], pen = bc.section_pens[1];
        crystal_line = false;
        break;
    case LineKind::section_back:
        colour = bc.zone_color_a, pattern = bc.section_patterns2, pen = bc.section_pen2;
        crystal_line = false;
        break;
    }
    if (wxgen.output_device == output_device_plotter) {
        if (wxgen.pen_change_mode) chpen(pen);
        return;
    }
    if (wxgen.draw_mode == draw_mode_anaglyph && crystal_line)
        colour = draw2d.stereo_pass == 0 ? wxgen.anaglyph_color1 : wxgen.anaglyph_color2;
    setcolin(static_cast<unsigned>(colour), pattern);
}

bool face_labels_here() {
    return bc.labels_mode && wxgen.output_device != output_device_plotter && bc.cartesian_mode == 0;
}

// Edges of several crystals that hide each other: no back edges, front edges split by htwin.
void edges_with_hidden_lines() {
    DrawTarget& target = draw_target();
    const int saved_style = bc.back_edge_style;
    bc.back_edge_style = 0;
    target.mark("front edges");
    select_line_kind(LineKind::front);
    htwin(1, bc.nedge);
    if (face_labels_here()) {
        target.mark("front labels");
        labeloop(0);
    }
    if (bc.section_added_edges > 0) {
        select_line_kind(LineKind::section_front);
        htwin(bc.nedge + 1, bc.nedge + bc.section_added_edges);
    }
    bc.back_edge_style = saved_style;
}

// One class of edges (back 1 or front 0) of every line kind.
void edges_of_class(int back) {
    const int real_only = bc.open_form ? 1 : 0;
    select_line_kind(back ? LineKind::back : LineKind::front);
    edglup(1, bc.nedge, back, real_only);
    if (bc.open_form) {
        select_line_kind(LineKind::imaginary);
        edglup(1, bc.nedge, back, 2);
    }
    if (bc.section_added_edges > 0) {
        select_line_kind(back ? LineKind::section_back : LineKind::section_front);
        edglup(bc.nedge + 1, bc.nedge + bc.section_added_edges, back, 0);
    }
}

void edges_single_view() {
    DrawTarget& target = draw_target();
    if (bc.back_edge_style != 0) {
        target.mark("back edges");
        edges_of_class(1);
        if (face_labels_here() && bc.labels_back_faces) {
            target.mark("back labels");
            labeloop(1);
        }
    }
    target.mark("front edges");
    edges_of_class(0);
    if (face_labels_here()) {
        target.mark("front labels");
        labeloop(0);
    }
}

struct AxisPoint {
    double x, y, z;  // depth, across, up
};

void project(AxisPoint& p) {
    double u = 0.0, v = 0.0;
    perspeq(p.x, p.y, p.z, u, v);
    p.y = u;
    p.z = v;
}

// Names of the axes by crystal system: a, b, c; a1, a2, c (a3 for cubic and rhombohedral).
void axis_names(const char* names[4]) {
    const int system = bc.xtl_system[1];
    names[0] = "a", names[1] = "b", names[2] = "c", names[3] = "a3";
    if (system >= system_trigonal && system <= system_cubic) {
        names[0] = "a1";
        names[1] = "a2";
        if (system == system_cubic || (system == system_trigonal && bc.xtl_rhombo[1])) names[2] = "a3";
    }
}

// The label font of the axis names.
void select_axes_label_font() {
    draw2d.label_cur_half_height = draw2d.axes_label_half_height;
    if (wxgen.output_kind == output_kind_postscript)
        draw2d.label_size_pt = static_cast<int>(bc.label_font_size * bc.axes_label_scale + 0.5);
    else
        draw_target().select_font(bc_gui.label_font2);
}

// Ends of the axis lines: -s axis (neg) and +s axis (pos), s = axes_scale * draw_scale; a fourth
// axis a3 = -(a1 + a2) in the hexagonal and trigonal (not rhombohedral) groups. Returns the count.
int axis_ends(AxisPoint (&neg)[4], AxisPoint (&pos)[4]) {
    for (int k = 0; k < 3; ++k) {
        axend(k);
        neg[k] = {wxgen.rot_angles[1], wxgen.rot_angles[2], wxgen.rot_angles[3]};
        pos[k] = {bc.vtmp[1][1], bc.vtmp[1][2], bc.vtmp[1][3]};
    }
    const int setting = bc.orient_setting;
    const bool four_axes = bc.xtl_rhombo[1] == 0 &&
                           ((setting >= 9 && setting <= 13) || (setting >= 21 && setting <= 27));
    if (!four_axes) return 3;
    const AxisPoint sum = {pos[0].x + pos[1].x, pos[0].y + pos[1].y, pos[0].z + pos[1].z};
    pos[3] = {-sum.x, -sum.y, -sum.z};
    neg[3] = sum;
    return 4;
}

// Where axis k's name goes (its positive end displaced, projected when asked), and whether that
// end lies in front.
void name_point(const AxisPoint& neg, const AxisPoint& pos, AxisPoint& name_pos, bool& in_front) {
    const AxisPoint shift = {bc.axes_displacement_ff, wxgen.axes_disp_h, wxgen.axes_disp_v};
    AxisPoint name_neg = {neg.x + shift.x, neg.y + shift.y, neg.z + shift.z};
    name_pos = {pos.x + shift.x, pos.y + shift.y, pos.z + shift.z};
    if (bc.sym3d_option_a && wxgen.persp_on) {
        project(name_neg);
        project(name_pos);
    }
    if (!wxgen.persp_on) {
        in_front = name_pos.x > -0.1;
        return;
    }
    const double ex = wxgen.persp_distance, ey = wxgen.view_center[1], ez = wxgen.view_center[2];
    auto dist2 = [&](const AxisPoint& p) {
        return (ex - p.x) * (ex - p.x) + (ey - p.y) * (ey - p.y) + (ez - p.z) * (ez - p.z);
    };
    in_front = dist2(name_neg) - dist2(name_pos) > -2.0;
}

// One axis line from p1 to p2, with dashes half as long as the edges'.
void axis_line(AxisPoint p1, AxisPoint p2, int kind) {
    if (wxgen.persp_on) {
        project(p1);
        project(p2);
    }
    if (bc.display_mode != display_mode_stereonet) {
        p1.y += wxgen.axes_disp_h, p1.z += wxgen.axes_disp_v;
        p2.y += wxgen.axes_disp_h, p2.z += wxgen.axes_disp_v;
    }
    const double plot_scale = bc.plot_scale, dash_out = wxgen.dash_length_out;
    const double dash_dots = wxgen.dash_length_dots, dash_ratio = wxgen.dash_ratio;
    bc.plot_scale *= 0.5;
    wxgen.dash_length_out *= 0.5;
    wxgen.dash_length_dots *= 0.5;
    wxgen.dash_ratio *= 0.6;
    device_line(p1.y, p1.z, p2.y, p2.z, kind);
    bc.plot_scale = plot_scale;
    wxgen.dash_length_out = dash_out;
    wxgen.dash_length_dots = dash_dots;
    wxgen.dash_ratio = dash_ratio;
}

void draw_axes() {
    const bool named = bc.axes_shown && wxgen.output_kind != output_kind_plotter;
    if (named) select_axes_label_font();
    if (wxgen.draw_mode == draw_mode_2d_stereo) return;  // no axes on a 2D stereo pair

    const int saved_style = bc.back_edge_style;
    bc.back_edge_style = bc.axes_dashed;
    draw_target().mark("axes");
    select_line_kind(LineKind::axes);

    AxisPoint neg[4], pos[4];
    const int naxes = axis_ends(neg, pos);
    AxisPoint name_pos[4];
    bool in_front[4];
    for (int k = 0; k < naxes; ++k) name_point(neg[k], pos[k], name_pos[k], in_front[k]);
    const char* names[4];
    axis_names(names);

    // Names behind the axes first, those in front last.
    if (named) {
        for (int k = 0; k < naxes; ++k)
            if (!in_front[k]) labelgen(name_pos[k].y, name_pos[k].z, names[k], "  ", 0);
    }
    if (wxgen.output_device != output_device_plotter) select_line_kind(LineKind::axes);
    // a, b, c run from their negative ends; the fourth from -s (a + b) to +s (a + b).
    for (int k = 0; k < naxes; ++k) axis_line(k == 3 ? pos[k] : neg[k], k == 3 ? neg[k] : pos[k], k == 2 ? 0 : 1);
    if (named) {
        for (int k = 0; k < naxes; ++k)
            if (in_front[k]) labelgen(name_pos[k].y, name_pos[k].z, names[k], "  ", 0);
    }
    bc.back_edge_style = saved_style;
}

}  // namespace

void line_width_setup(bool on_screen) { psize(on_screen ? bc.line_width_screen : bc.line_width_out); }

void device_line(double y1, double z1, double y2, double z2, int back) {
    switch (wxgen.output_device) {
    case output_device_screen:
        scrplt(y1, z1, y2, z2, back);
        break;
    case output_device_plotter:
        cmxplt(y1, z1, y2, z2, back);
        break;
    default:
        dotplt(y1, z1, y2, z2, back);
        break;
    }
}

void edglup(int first, int last, int back, int mode) {
    if (first < 1) first = 1;
    if (last > cap_edges) last = cap_edges;
    for (int i = first; i <= last; ++i) {
        if (mode) {
            const bool real1 = bc.edge_f1[i] <= bc.nfaces_real;
            const bool real2 = bc.edge_f2[i] <= bc.nfaces_real;
            if (mode == 1 && !(real1 && real2)) continue;
            if (mode == 2 && real1 == real2) continue;
        }
        const int c1 = bc.edge_c1[i];
        const int c2 = bc.edge_c2[i];
        if (c1 < 1 || c1 > cap_corners || c2 < 1 || c2 > cap_corners) continue;
        double x1 = bc.corner_x[c1], y1 = bc.corner_y[c1], z1 = bc.corner_z[c1];
        double x2 = bc.corner_x[c2], y2 = bc.corner_y[c2], z2 = bc.corner_z[c2];
        double mx = 0.0, my = 0.0, mz = 0.0;
        if (wxgen.persp_on) {
            mx = 0.5 * (x1 + x2);
            my = 0.5 * (y1 + y2);
            mz = 0.5 * (z1 + z2);
        }
        int cls = 2;
        tstedg(i, cls, mx, my, mz);
        if (cls != back) continue;
        if (wxgen.persp_on) {
            double u = 0.0, v = 0.0;
            perspeq(x1, y1, z1, u, v);
            y1 = u, z1 = v;
            perspeq(x2, y2, z2, u, v);
            y2 = u, z2 = v;
        }
        device_line(y1, z1, y2, z2, cls);
    }
}

void plot() {
    DrawTarget& target = draw_target();
    line_width_setup(wxgen.output_kind == output_kind_screen);
    wxgen.calc_abort = 0;

    if (wxgen.output_device != output_device_plotter && wxgen.output_device != output_device_eps3d_end && (bc.nfill != 0 || bc.shading_on)) {
        target.mark("fills");
        fillsub();
        if (bc.shading_hide_edges) return;  // only the painted faces
    }
    if (bc.nstriations != 0) {
        target.mark("striations");
        striate(0);
    }
    if (bc.labels_mode) {
        draw2d.label_cur_half_height = draw2d.label_half_height;
        if (wxgen.output_kind == output_kind_postscript || wxgen.output_kind == output_kind_plotter)
            draw2d.label_size_pt = bc.label_font_size;
        else
            target.select_font(bc_gui.label_font);
    }

    if (bc.ncrystal > 1 && bc.hidden_lines_removed)
        edges_with_hidden_lines();
    else
        edges_single_view();

    if (bc.show_axes) draw_axes();
}
