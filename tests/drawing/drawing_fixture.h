// Test support for the 2D drawing: the toolkit environment, a drawing target
// that records what reaches the device, and a cube seen along a body diagonal filled into the
// model block by hand (three faces towards the viewer, nine front and three back edges).
#pragma once

#include "app/app_shell_calls.h"
#include "blocks.h"
#include "drawing/bc_gui.h"
#include "drawing/draw_state.h"
#include "drawing/draw_target.h"
#include "drawing/wxgen_gui.h"
#include "rotation.h"
#include "toolkit_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace draw_test {

// Bitmaps, fonts and memory device contexts need the toolkit; each test program on an X server of
// its own, so that a display crowded by the other tests cannot refuse it.
inline ::testing::Environment* const toolkit_environment = kaldex::test::use_toolkit({{}, true, false});

// One device operation as the drawing sent it.
struct Op {
    std::string kind;  // clear, pen, brush, line, polygon, font, function, layer+, layer-, mark,
                       // textcolour, text, rectangle (x1, y1, width x2, height y2), ellipse
    int colour = 0;    // pen colour of a line or polygon; the colour of pen, brush, clear
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string detail;          // pen/brush kind, mark name
    std::vector<wxPoint> points; // polygon points
};

class RecordingTarget : public DrawTarget {
public:
    RecordingTarget() { previous_ = set_draw_target(this); }
    ~RecordingTarget() override { set_draw_target(previous_); }

    void clear(int colour) override { add("clear", colour); }
    void select_pen(PenKind kind, int colour, int width) override {
        pen_ = kind == PenKind::line ? colour : -1;
        pen_width_ = width;
        Op& op = add("pen", colour);
        op.detail = kind == PenKind::line ? "line" : kind == PenKind::white ? "white" : "none";
        op.x1 = width;
    }
    void select_brush(BrushKind kind, int colour, int stipple) override {
        Op& op = add("brush", colour);
        op.detail = kind == BrushKind::solid ? "solid" : kind == BrushKind::white ? "white" : "stipple";
        op.x1 = stipple;
    }
    void line(int x1, int y1, int x2, int y2) override {
        Op& op = add("line", pen_);
        op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    }
    void polygon(int n, const wxPoint* points) override {
        Op& op = add("polygon", pen_);
        op.points.assign(points, points + n);
    }
    void select_font(const wxFont&) override { add("font", 0); }
    // Text is 8 dots a character wide and 12 high.
    void text_colour(int colour) override { add("textcolour", colour); }
    wxSize text_extent(const wxString& text) override { return wxSize(8 * static_cast<int>(text.length()), 12); }
    void text(const wxString& text, int x, int y) override {
        Op& op = add("text", 0);
        op.detail = text.ToStdString();
        op.x1 = x, op.y1 = y;
    }
    void rectangle(int x, int y, int width, int height) override {
        Op& op = add("rectangle", 0);
        op.x1 = x, op.y1 = y, op.x2 = width, op.y2 = height;
    }
    void ellipse(int x, int y, int width, int height) override {
        Op& op = add("ellipse", pen_);
        op.x1 = x, op.y1 = y, op.x2 = width, op.y2 = height;
    }
    void set_logical_function(wxRasterOperationMode function) override {
        add("function", 0).detail = function == wxOR ? "OR" : function == wxAND ? "AND" : "COPY";
    }
    void begin_layer() override { add("layer+", 0); }
    void end_layer() override { add("layer-", 0); }
    void mark(const char* part) override { add("mark", 0).detail = part; }

    std::vector<Op> ops;

    std::vector<Op> of_kind(const std::string& kind) const {
        std::vector<Op> out;
        for (const Op& op : ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    std::vector<std::string> marks() const {
        std::vector<std::string> out;
        for (const Op& op : ops)
            if (op.kind == "mark") out.push_back(op.detail);
        return out;
    }
    // Lines drawn in a colour.
    std::vector<Op> lines_in(int colour) const {
        std::vector<Op> out;
        for (const Op& op : ops)
            if (op.kind == "line" && op.colour == colour) out.push_back(op);
        return out;
    }
    int pen_width() const { return pen_width_; }

private:
    Op& add(const char* kind, int colour) {
        ops.push_back(Op{});
        ops.back().kind = kind;
        ops.back().colour = colour;
        return ops.back();
    }
    DrawTarget* previous_ = nullptr;
    int pen_ = -1;
    int pen_width_ = 0;
};

// Line-kind colours of the tests: one colour per kind, so a line tells its kind.
constexpr int front_colour = 0x0000FF;
constexpr int back_colour = 0x00FF00;
constexpr int imaginary_colour = 0xFF0000;
constexpr int axes_colour = 0x00FFFF;
constexpr int anaglyph_left = 0x0000FF;
constexpr int anaglyph_right = 0xFFFF00;

// Screen drawing state: one 2D view, dashed back edges, a fixed scale of 100 dots per unit.
inline void reset_drawing_state() {
    install_shell_calls();  // the shell's fill check and file chooser, as in the program
    std::memset(&bc, 0, sizeof bc);
    wxgen.eq_tolerance = 5e-7;
    wxgen.small_tolerance = 2e-5;
    wxgen.deg_to_rad = M_PI / 180.0;
    wxgen.sqrt_two = std::sqrt(2.0);
    wxgen.calc_abort = 0;
    wxgen.rotating = 0;
    wxgen.mouse_down = false;
    wxgen.output_device = output_device_screen;
    wxgen.output_kind = output_kind_screen;
    wxgen.output_bw = 0;
    wxgen.screen_bw = 0;
    wxgen.ps_bw = 0;
    wxgen.output_orientation = 1;
    wxgen.output_dpi_ratio = 1.0;
    wxgen.output_dpi_x = wxgen.output_dpi_y = 300.0;
    wxgen.device_dpi = 72.0;
    wxgen.center_x = 200.0;
    wxgen.center_y = 150.0;
    wxgen.device_offset_x = wxgen.device_offset_y = 0.0;
    wxgen.frame_origin_x = wxgen.frame_origin_y = 0.0;
    wxgen.scale_screen = 100.0;
    wxgen.scale_output = 100.0;
    wxgen.disp_h = wxgen.disp_v = 0.0;
    wxgen.axes_disp_h = wxgen.axes_disp_v = 0.0;
    wxgen.dash_length_dots = 10.0;
    wxgen.dash_length_out = 10.0;
    wxgen.dash_ratio = 0.5;
    wxgen.draw_mode = draw_mode_2d;
    wxgen.stereo_angle = 3.0;
    wxgen.persp_on = 0;
    wxgen.centering_mode = 0;
    wxgen.scale_mode = 2;  // fixed: maxscale leaves scale_screen alone
    wxgen.fixed_scale_screen = 100.0 / 72.0;
    wxgen.fixed_scale_print = 1.0;
    wxgen.rescale_factor = 1.0;
    wxgen.scale_margin_factor = 0.96;
    wxgen.background_color = 0xFFFFFF;
    wxgen.anaglyph_background = 0x000000;
    wxgen.anaglyph_background_white = 0;
    wxgen.anaglyph_color1 = anaglyph_left;
    wxgen.anaglyph_color2 = anaglyph_right;
    wxgen.bw_pattern_fill = 1;
    wxgen.pattern_series = 0;
    wxgen.print_ps_page = 0;
    wxgen.pen_change_mode = 0;
    wxgen.clino_on = 0;
    wxgen.stereo_view = 1;
    for (int i = 1; i <= 3; ++i) wxgen.model_centre[i] = wxgen.view_center[i] = 0.0;
    rdiag(wxgen.view_matrix);
    rdiag(wxgen.saved_view_matrix);

    bc.draw_unit = 1.0;
    bc.back_edge_style = 1;
    bc.color_edges_front = front_colour;
    bc.color_edges_back = back_colour;
    bc.color_edges_imag = imaginary_colour;
    bc.color_axes = axes_colour;
    bc.pattern_edges_front = 15;
    bc.pattern_edges_back = 7;
    bc.pattern_edges_imag = 3;
    bc.pattern_axes = 15;
    bc.line_width_screen = 0.0;
    bc.line_width_out = 1.0 / 300.0;
    bc.axes_scale = 1.5;
    bc.draw_scale = 1.0;
    bc.axes_label_scale = 1.3;
    bc.label_font_size = 12;
    bc.anaglyph_option_a = 0x000000;
    bc.anaglyph_option_b = 0xFFFFFF;
    for (int i = 1; i <= 16; ++i) {
        const int g = 255 - 17 * (i - 1);
        bc.gray_levels[i] = g | g << 8 | g << 16;
    }
    bc.max_fills = 50;
    bc.max_edges = 1600;
    draw2d = draw_state_2d{};
}

// The view frame: x towards the viewer along the cube's (1 1 1), y across, z up.
inline void to_view(double px, double py, double pz, double& x, double& y, double& z) {
    const double r3 = std::sqrt(3.0), r2 = std::sqrt(2.0), r6 = std::sqrt(6.0);
    x = (px + py + pz) / r3;
    y = (-px + py) / r2;
    z = (-px - py + 2.0 * pz) / r6;
}

// Faces: 1 +X, 2 -X, 3 +Y, 4 -Y, 5 +Z, 6 -Z; +X, +Y, +Z face the viewer.
inline int cube_face(int axis, int sign) { return 1 + 2 * axis + (sign > 0 ? 0 : 1); }

// Corner of the signs (sx, sy, sz), each -1 or +1.
inline int cube_corner(int sx, int sy, int sz) { return 1 + (sx > 0) + 2 * (sy > 0) + 4 * (sz > 0); }

// The 12 edges of a cube whose corners and faces follow corner0 and face0 in the tables, written
// after edge0: along each axis the other two coordinates are fixed and their faces bound the edge.
// Returns the last edge's index.
inline int add_cube_edges(int corner0, int face0, int edge0) {
    int e = edge0;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int su : {-1, 1})
            for (int sv : {-1, 1}) {
                int lo[3], hi[3];
                lo[axis] = -1, hi[axis] = 1;
                lo[u] = hi[u] = su;
                lo[v] = hi[v] = sv;
                ++e;
                bc.edge_c1[e] = corner0 + cube_corner(lo[0], lo[1], lo[2]);
                bc.edge_c2[e] = corner0 + cube_corner(hi[0], hi[1], hi[2]);
                bc.edge_f1[e] = face0 + cube_face(u, su);
                bc.edge_f2[e] = face0 + cube_face(v, sv);
            }
    }
    return e;
}

// A cube of half edge 1 (the form {100} at distance 1) as the calculation leaves it, turned so
// that the corner (1 1 1) points at the viewer. Crystal 1, cubic, axes along the cube's edges.
inline void make_cube() {
    bc.ncrystal = 1;
    bc.nform = 1;
    bc.form_present[1] = 1;
    bc.xtl_system[1] = system_cubic;
    bc.orient_setting = 32;
    bc.cell_a[1] = bc.cell_b[1] = bc.cell_c[1] = 1.0;

    bc.nface = bc.nfaces_real = 6;
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign : {1, -1}) {
            const int f = cube_face(axis, sign);
            double n[3] = {0, 0, 0};
            n[axis] = sign;
            to_view(n[0], n[1], n[2], bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]);
            bc.face_hkl[f][axis + 1] = sign;
            bc.face_dist[f] = 1.0;
            bc.face_xtl[f] = 1;
            bc.face_form[f] = 1;
            // The label anchor: the face's centre, the mean of its 4 edges' 8 end points.
            to_view(n[0], n[1], n[2], bc.face_centre[f][1], bc.face_centre[f][2], bc.face_centre[f][3]);
            bc.face_centre[f][4] = 8.0;
        }
        double a[3] = {0, 0, 0};
        a[axis] = 1.0;
        to_view(a[0], a[1], a[2], bc.xtl_axes[3 * axis][1], bc.xtl_axes[3 * axis + 1][1],
                bc.xtl_axes[3 * axis + 2][1]);
    }
    bc.xtl_face_first[1] = 1, bc.xtl_face_last[1] = 6;

    bc.ncorner = 8;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            for (int sz : {-1, 1}) {
                const int c = cube_corner(sx, sy, sz);
                to_view(sx, sy, sz, bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]);
            }
    bc.xtl_corner_first[1] = 1, bc.xtl_corner_last[1] = 8;

    const int e = add_cube_edges(0, 0, 0);
    bc.nedge = e;
    bc.xtl_edge_first[1] = 1, bc.xtl_edge_last[1] = e;
}

// Append a copy of the cube of crystal 1 as the next crystal, moved by (dx, dy, dz) in the view
// frame (dx towards the viewer); its faces get the planes of the moved cube.
inline void add_moved_cube(double dx, double dy, double dz) {
    const int k = ++bc.ncrystal;
    const int face0 = bc.nface, corner0 = bc.ncorner, edge0 = bc.nedge;
    for (int f = 1; f <= 6; ++f) {
        const int g = face0 + f;
        for (int i = 1; i <= 3; ++i) bc.face_hkl[g][i] = bc.face_hkl[f][i];
        bc.face_nx[g] = bc.face_nx[f], bc.face_ny[g] = bc.face_ny[f], bc.face_nz[g] = bc.face_nz[f];
        bc.face_dist[g] = bc.face_dist[f] + bc.face_nx[f] * dx + bc.face_ny[f] * dy + bc.face_nz[f] * dz;
        bc.face_xtl[g] = k;
        bc.face_form[g] = 1;
        bc.face_centre[g][1] = bc.face_centre[f][1] + dx;
        bc.face_centre[g][2] = bc.face_centre[f][2] + dy;
        bc.face_centre[g][3] = bc.face_centre[f][3] + dz;
        bc.face_centre[g][4] = bc.face_centre[f][4];
    }
    for (int c = 1; c <= 8; ++c) {
        bc.corner_x[corner0 + c] = bc.corner_x[c] + dx;
        bc.corner_y[corner0 + c] = bc.corner_y[c] + dy;
        bc.corner_z[corner0 + c] = bc.corner_z[c] + dz;
    }
    for (int e = 1; e <= 12; ++e) {
        bc.edge_c1[edge0 + e] = corner0 + bc.edge_c1[e];
        bc.edge_c2[edge0 + e] = corner0 + bc.edge_c2[e];
        bc.edge_f1[edge0 + e] = face0 + bc.edge_f1[e];
        bc.edge_f2[edge0 + e] = face0 + bc.edge_f2[e];
    }
    bc.nface = bc.nfaces_real = face0 + 6;
    bc.ncorner = corner0 + 8;
    bc.nedge = edge0 + 12;
    bc.xtl_face_first[k] = face0 + 1, bc.xtl_face_last[k] = face0 + 6;
    bc.xtl_corner_first[k] = corner0 + 1, bc.xtl_corner_last[k] = corner0 + 8;
    bc.xtl_edge_first[k] = edge0 + 1, bc.xtl_edge_last[k] = edge0 + 12;
}

// Device point of a view point (y, z) on the screen.
inline wxPoint screen_point(double y, double z) {
    return wxPoint(static_cast<int>(std::lround(wxgen.center_x + (y + wxgen.disp_h) * wxgen.scale_screen)),
                   static_cast<int>(std::lround(wxgen.center_y - (z + wxgen.disp_v) * wxgen.scale_screen)));
}

// The plotter's default command words and geometry (HP-GL), one pen of a multiple-pen plotter.
inline void default_plotter() {
    std::strcpy(wxgen.hpgl_terminator, ";");
    std::strcpy(wxgen.hpgl_speed, "VS");
    std::strcpy(wxgen.hpgl_move, "PU");
    std::strcpy(wxgen.hpgl_draw, "PD");
    std::strcpy(wxgen.hpgl_start, "IN");
    std::strcpy(wxgen.hpgl_end, "SP0");
    std::strcpy(wxgen.hpgl_raise, "PU");
    std::strcpy(wxgen.hpgl_pen_select, "SP");
    wxgen.plotter_speed = 30;
    wxgen.plotter_pen_type = 2;
    wxgen.pen_change_mode = 0;
    wxgen.single_pen_number = 0;
    wxgen.plotter_finish_x = 0;
    wxgen.plotter_finish_y = 7962;
    wxgen.plotter_center_x = 5182;
    wxgen.plotter_center_y = 3981;
    wxgen.plotter_units_per_inch = 1021;
    wxgen.pen_orientation = 1;
}

// A letter page at 300 dpi with half-inch margins, written to a file.
inline void default_postscript_page() {
    wxgen.ps_dpi = 300.0;
    wxgen.ps_margin_x = wxgen.ps_margin_y = 0.5;
    wxgen.ps_page_x = 8.5;
    wxgen.ps_page_y = 11.0;
    wxgen.ps_portrait = 1;
    wxgen.ps_destination = 1;
    wxgen.dash_length = 0.1;
    wxgen.version_string = "KALDEX V1.0 ";
    wxgen.release_date = "(12/14/2026)";
}

}  // namespace draw_test
