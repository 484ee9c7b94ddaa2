/*
 * Draws the outline of one growth zone and, from the second zone on, the lines that link its
 * corners to those of the zone before. Each visible edge is first given a colour, pattern and pen,
 * which are made current, and is then sent to the routine of the output device. Corner coordinates
 * come from the model in two sets, current and previous, so both must be filled before the linking
 * lines are drawn. The abort flag is tested after each line and again between the two stages, so a
 * cancelled drawing ends early.
 */
#include "drawing/section_drawing.h"

#include "blocks.h"
#include "drawing/device_colours.h"
#include "drawing/device_lines.h"
#include "drawing/output_hooks.h"
#include "model/growth.h"
#include "model/section.h"

#include <algorithm>

namespace {

// The colour, pattern and pen of one line kind.
struct LineAttributes {
    int colour;
    int pattern;
    int pen;
};

// Make a line kind current: the colour and pattern, or on the pen plotter the pen (only when
// pens are changed).
void use_kind(drawing_state& ds, const LineAttributes& kind) {
    if (!drawing_on_plotter())
        setcolin(ds, static_cast<unsigned>(kind.colour), kind.pattern);
    else if (wxgen.pen_change_mode != pen_change_single)
        lstpen(ds, kind.pen);
}

// The closing 0 is the line class, the value that marks front edges elsewhere, so section lines
// are not treated as back edges.
void section_line(const drawing_state& ds, double y1, double z1, double y2, double z2) {
    switch (wxgen.output_device) {
    case output_device_screen:
        scrplt(ds, y1, z1, y2, z2, 0);
        break;
    case output_device_plotter:
        savpen(ds, y1, z1, y2, z2);
        break;
    default:
        dotplt(ds, y1, z1, y2, z2, 0);
        break;
    }
}

// Picks the attributes by precedence: a marker zone overrides everything, then comes any edge that
// is not of the one-face kind, and last the one-face edge.
LineAttributes edge_kind(const crystal_model& m, const drawing_state& ds, int e, bool marker) {
    if (marker) return {ds.zone_marker_color, ds.zone_marker_pattern, ds.zone_marker_pen};
    if (m.section_edge_kind[e] != section_edge_one_face) return {ds.zone_color_b, ds.section_patterns[2], ds.section_pens[2]};
    LineAttributes kind{ds.zone_color_one_face, ds.section_patterns[1], ds.section_pens[1]};
    if (ds.zone_one_face_edge_colors == 1) {
        const int f = section_edge_face(m, e, 1);
        // A one-face edge can take the attributes of its face's form. A face or form number out of
        // range leaves n at 0 or fails the next test, and the general one-face attributes stay in
        // force.
        const int n = f >= 1 && f <= cap_faces ? m.face_form[f] : 0;
        if (n >= 1 && n <= cap_forms) kind = {m.form_color[n], m.form_pattern[n], m.form_pen[n]};
    }
    return kind;
}

void draw_outline(const crystal_model& m, drawing_state& ds) {
    const bool marker = marker_zone(ds, ds.zone_current);
    // On the plotter, pen 0 means that a marker zone is left out.
    if (marker && drawing_on_plotter() && ds.zone_marker_pen == 0) return;
    const int n = std::min(m.nsection_edges, cap_section_edges);
    for (int e = 1; e <= n; ++e) {
        if (section_edge_hidden(m, e)) continue;
        // Chosen anew for each edge, because neighbouring edges may differ in kind or form.
        use_kind(ds, edge_kind(m, ds, e, marker));
        const int a = m.section_edge_c1[e], b = m.section_edge_c2[e];
        section_line(ds, section_corner_y(m, a, section_current), section_corner_z(m, a, section_current),
                     section_corner_y(m, b, section_current), section_corner_z(m, b, section_current));
        if (wxgen.calc_abort) return;
    }
}

// Two corners match when they lie on the same faces listed in the same order: 3, 7 against 3, 7
// matches, but 3, 7 against 7, 3 does not. The counts are compared first, so the loop never reads
// past the shorter list.
bool same_faces(const crystal_model& m, int p, int c) {
    const int n = section_corner_nface(m, p, section_previous);
    if (n != section_corner_nface(m, c, section_current)) return false;
    for (int k = 1; k <= n; ++k)
        if (section_corner_face(m, p, section_previous, k) != section_corner_face(m, c, section_current, k))
            return false;
    return true;
}

void draw_sector_boundaries(const crystal_model& m, drawing_state& ds) {
    use_kind(ds, {ds.zone_color_c, ds.section_patterns[3], ds.section_pens[3]});
    const int previous = std::min(m.section_corner_count_prev, cap_section_corners);
    const int current = std::min(m.nsection_corners, cap_section_corners);
    for (int p = 1; p <= previous; ++p) {
        if (section_corner_hidden(m, p, section_previous)) continue;
        // The search goes on after a match, so one previous corner is joined to each current
        // corner with the same faces.
        for (int c = 1; c <= current; ++c) {
            if (section_corner_hidden(m, c, section_current) || !same_faces(m, p, c)) continue;
            section_line(ds, section_corner_y(m, p, section_previous), section_corner_z(m, p, section_previous),
                         section_corner_y(m, c, section_current), section_corner_z(m, c, section_current));
            if (wxgen.calc_abort) return;
        }
    }
}

}  // namespace

void draw_section(const crystal_model& m, drawing_state& ds) {
    draw_outline(m, ds);
    if (wxgen.calc_abort) return;
    // Zone 1 has no zone before it to join to.
    if (ds.zone_current != 1 && ds.zone_sector_boundaries) draw_sector_boundaries(m, ds);
}
