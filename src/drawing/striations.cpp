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

bool splitting_lines() { return bc.ncrystal > 3 && bc.hidden_lines_removed; }

bool device_segment(double x1, double y1, double z1, double x2, double y2, double z2) {
    return drwstrstd(x1, y1, z1, x2, y2, z2) != 0;
}

bool gl_segment(double x1, double y1, double z1, double x2, double y2, double z2) {
    drwstr3d(bc, x1, y1, z1, x2, y2, z2);
    return true;
}

bool no_segment(double, double, double, double, double, double) { return true; }

}  // namespace

int drwstrstd(double x1, double y1, double z1, double x2, double y2, double z2) {
    if (splitting_lines()) {
        // Striation lines keep the intercrystal answer of the last edge classified.
        set_current_segment(x1, y1, z1, x2, y2, z2, 0, bc.work_96 == 1);
        srtedg();
        strhide();
        return 1;
    }
    double Y1 = y1, Z1 = z1, Y2 = y2, Z2 = z2;
    if (wxgen.persp_on) {
        perspeq(x1, y1, z1, Y1, Z1);
        perspeq(x2, y2, z2, Y2, Z2);
    }
    device_line(Y1, Z1, Y2, Z2, 0);
    return wxgen.output_device == output_device_plotter && wxgen.calc_abort ? 0 : 1;
}

bool randline(double x1, double y1, double z1, double x2, double y2, double z2, int type) {
    return random_dashes(x1, y1, z1, x2, y2, z2,
                         type == 0 ? device_segment : type == 1 ? gl_segment : no_segment);
}

void striate(int type) {
    if (type == 1) {
        gl_striations(bc);
        return;
    }
    if (type != 0) return;
    if (bc.nstriations <= 0 || (!bc.cartesian_mode && bc.point_group[1] == 0)) return;

    if (wxgen.output_device == output_device_plotter) {
        if (wxgen.pen_change_mode) chpen(bc.pen_striations);
    } else {
        int colour = bc.color_striations;
        if (wxgen.draw_mode == draw_mode_anaglyph) colour = draw2d.stereo_pass == 0 ? wxgen.anaglyph_color1 : wxgen.anaglyph_color2;
        setcolin(static_cast<unsigned>(colour), bc.pattern_striations);
    }
    const int keep_edges_in_faces = bc.edges_in_faces;
    bc.edges_in_faces = 1;
    const bool split = splitting_lines();
    if (split) begin_hidden_line_drawing();
    striation_lines(device_segment);
    if (split) end_hidden_line_drawing();
    bc.edges_in_faces = keep_edges_in_faces;
}
