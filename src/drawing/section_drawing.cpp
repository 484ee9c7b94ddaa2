#include "drawing/section_drawing.h"

#include "blocks.h"
#include "drawing/device_colours.h"
#include "drawing/device_lines.h"
#include "drawing/output_hooks.h"
#include "model/growth.h"
#include "model/section.h"

#include <algorithm>

namespace {

bool on_plotter() { return wxgen.output_device == output_device_plotter; }

// The colour, pattern and pen of one line kind.
struct LineKind {
    int colour;
    int pattern;
    int pen;
};

// Make a line kind current: the colour and pattern, or on the pen plotter the pen (only when
// pens are changed).
void use_kind(const LineKind& kind) {
    if (!on_plotter())
        setcolin(static_cast<unsigned>(kind.colour), kind.pattern);
    else if (wxgen.pen_change_mode != 0)
        lstpen(kind.pen);
}

void section_line(double y1, double z1, double y2, double z2) {
    switch (wxgen.output_device) {
    case output_device_screen:
        scrplt(y1, z1, y2, z2, 0);
        break;
    case output_device_plotter:
        savpen(y1, z1, y2, z2);
        break;
    default:
        dotplt(y1, z1, y2, z2, 0);
        break;
    }
}

LineKind edge_kind(int e, bool marker) {
    if (marker) return {bc.zone_marker_color, bc.zone_marker_pattern, bc.zone_marker_pen};
    if (bc.section_edge_kind[e] != 1) return {bc.zone_color_b, bc.section_patterns[2], bc.section_pens[2]};
    LineKind kind{bc.zone_color_one_face, bc.section_patterns[1], bc.section_pens[1]};
    if (bc.zone_one_face_edge_colors == 1) {
        const int f = section_edge_face(e, 1);
        const int n = f >= 1 && f <= cap_faces ? bc.face_form[f] : 0;
        if (n >= 1 && n <= cap_forms) kind = {bc.form_color[n], bc.form_pattern[n], bc.form_pen[n]};
    }
    return kind;
}

void draw_outline() {
    const bool marker = marker_zone(bc.zone_current);
    if (marker && on_plotter() && bc.zone_marker_pen == 0) return;
    const int n = std::min(bc.nsection_edges, cap_section_edges);
    for (int e = 1; e <= n; ++e) {
        if (section_edge_hidden(e)) continue;
        use_kind(edge_kind(e, marker));
        const int a = bc.section_edge_c1[e], b = bc.section_edge_c2[e];
        section_line(section_corner_y(a, section_current), section_corner_z(a, section_current),
                     section_corner_y(b, section_current), section_corner_z(b, section_current));
        if (wxgen.calc_abort) return;
    }
}

bool same_faces(int p, int c) {
    const int n = section_corner_nface(p, section_previous);
    if (n != section_corner_nface(c, section_current)) return false;
    for (int k = 1; k <= n; ++k)
        if (section_corner_face(p, section_previous, k) != section_corner_face(c, section_current, k)) return false;
    return true;
}

void draw_sector_boundaries() {
    use_kind({bc.zone_color_c, bc.section_patterns[3], bc.section_pens[3]});
    const int previous = std::min(bc.section_corner_count_prev, cap_section_corners);
    const int current = std::min(bc.nsection_corners, cap_section_corners);
    for (int p = 1; p <= previous; ++p) {
        if (section_corner_hidden(p, section_previous)) continue;
        for (int c = 1; c <= current; ++c) {
            if (section_corner_hidden(c, section_current) || !same_faces(p, c)) continue;
            section_line(section_corner_y(p, section_previous), section_corner_z(p, section_previous),
                         section_corner_y(c, section_current), section_corner_z(c, section_current));
            if (wxgen.calc_abort) return;
        }
    }
}

}  // namespace

void plotsc() {
    hide_section_parts();
    draw_outline();
    if (wxgen.calc_abort) return;
    if (bc.zone_current != 1 && bc.zone_sector_boundaries) {
        draw_sector_boundaries();
        if (wxgen.calc_abort) return;
    }
    keep_section_as_previous();
}

void onesec() {
    bc.zone_current = 1;
    const bool plotter = on_plotter();
    if (plotter) {
        srtpen();
        if (wxgen.calc_abort) return;
    }
    clcsec();
    if (!wxgen.calc_abort && bc.nsection_corners != 0) plotsc();
    if (plotter) recpen();
}
