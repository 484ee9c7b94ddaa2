// Face and form fills and shading of the 2D drawing.
#include "drawing/face_fills.h"

#include <cmath>

#include "blocks.h"
#include "colours.h"
#include "composition_planes.h"
#include "drawing/device_colours.h"
#include "drawing/draw_state.h"
#include "drawing/model_numbers.h"
#include "perspective.h"
#include "ui_utils.h"
#include "model/vec3.h"

namespace {

// The edge arrays are counted from 1, so they are declared one element longer than this.
constexpr int max_face_edges = 100;
constexpr int max_sweeps = 51;

// The edges of the face being filled: images of their two ends.
struct FaceOutline {
    // Entry i holds both ends of edge i, (y1, z1) and (y2, z2), in the order the edge list gives
    // them; neighbouring entries need not touch. sortcor finds the order.
    double y1[max_face_edges + 1], z1[max_face_edges + 1];
    double y2[max_face_edges + 1], z2[max_face_edges + 1];
};
// Shared by paint_face, which fills entries 1..n, and sortcor, which reads them. The next face
// overwrites it, so one face must be collected and sorted before another starts.
FaceOutline outline;

// Corner c on the drawing plane, in perspective when that is on.
void corner_image(const crystal_model& m, int c, double& y, double& z) {
    if (wxgen.persp_on) {
        perspeq(m.corner_x[c], m.corner_y[c], m.corner_z[c], y, z);
    } else {
        y = m.corner_y[c];
        z = m.corner_z[c];
    }
}

// Facing value of face f; with perspective seen from the midpoint of its first edge.
// Returns false for a face without edges.
bool face_facing(const crystal_model& m, int f, double& facing) {
    int first = 0;
    // The loop ends at the first edge that borders f on either side.
    for (int e = 1, n = edges_held(m); e <= n && !first; ++e)
        if (m.edge_f1[e] == f || m.edge_f2[e] == f) first = e;
    if (!first) return false;
    // Without perspective the view runs along x, so the x component of the normal tells how far
    // the face turns to the viewer.
    if (!wxgen.persp_on) {
        facing = m.face_nx[f];
        return true;
    }
    const int c1 = m.edge_c1[first], c2 = m.edge_c2[first];
    if (!valid_corner_number(c1) || !valid_corner_number(c2)) return false;
    const double ax = wxgen.persp_distance - 0.5 * (m.corner_x[c1] + m.corner_x[c2]);
    const double ay = wxgen.view_center[1] - 0.5 * (m.corner_y[c1] + m.corner_y[c2]);
    const double az = wxgen.view_center[2] - 0.5 * (m.corner_z[c1] + m.corner_z[c2]);
    const double len = vec3::length(ax, ay, az);
    // Projection of the normal on the direction from the edge midpoint to the eye. An eye lying on
    // the midpoint gives 0 instead of a division by zero.
    facing = len == 0.0 ? 0.0 : (m.face_nx[f] * ax + m.face_ny[f] * ay + m.face_nz[f] * az) / len;
    return true;
}

// Whether f is painted at all. The form number is checked before it indexes form_present, and
// faces seen edge-on, with a facing value below the tolerance, are left out like those turned
// away.
bool considered(const crystal_model& m, int f) {
    const int form = m.face_form[f];
    if (form < 1 || form > cap_forms || !m.form_present[form]) return false;
    if (is_composition_face(m, f)) return false;
    double facing = 0.0;
    if (!face_facing(m, f, facing)) return false;
    return facing >= wxgen.eq_tolerance;
}

// Black-and-white mode turns colours into greys only on devices numbered up to output_device_dc;
// those above it keep their colours.
bool colour_output() { return wxgen.output_bw == 0 || wxgen.output_device > output_device_dc; }

// Fill k applies to face f: its crystal, and its form or the face's indices.
bool fill_applies_to_face(const crystal_model& m, int k, int f) {
    // Crystal number 0 makes a fill apply to every crystal.
    if (m.fill_xtl[k] != 0 && m.fill_xtl[k] != m.face_xtl[f]) return false;
    if (m.fill_kind[k] == fill_kind_form) return m.face_form[f] == m.fill_num[k];
    if (m.cartesian_mode) {
        // The fill arrays have the component first and the fill second, the face arrays the other
        // way round.
        for (int i = 1; i <= 3; ++i)
            if (std::fabs(m.face_q[f][i] - m.fill_q[i][k]) > wxgen.eq_tolerance) return false;
        return true;
    }
    for (int i = 1; i <= 3; ++i)
        if (m.face_hkl[f][i] != m.fill_hkl[i][k]) return false;
    return true;
}

void set_fill_colour(const crystal_model& m, drawing_state& ds, int k) {
    if (m.fills_state == fills_applied) {
        wxgen.picked_color =
            colour_output() ? m.fill_color[k] : grey_of_pattern(m.fill_pattern[k]);
        ds.fill_pen_current = 15 - m.fill_pattern[k];
    } else {
        wxgen.picked_color =
            colour_output() ? m.form_color[k] : grey_of_pattern(m.form_pattern[k]);
        ds.fill_pen_current = m.form_pattern[k];
    }
}

// Sets the colour and the shade of f for fsubshad. fillsub must have stored the cosine limits in
// fill_work before.
void set_shading(const crystal_model& m, drawing_state& ds, int f) {
    if (wxgen.draw_mode == draw_mode_anaglyph) {
        wxgen.picked_color = draw2d.stereo_pass == 0 ? wxgen.anaglyph_color1 : wxgen.anaglyph_color2;
    } else if (m.ncrystal == 1 || !ds.crystal_colors_individual) {
        wxgen.picked_color = colour_output() ? ds.crystal_colors[1] : grey_of_pattern(0);
    } else {
        // A crystal number out of range falls back to 1. Crystal 1 gets grey pattern 0, the same
        // as in the single-crystal branch.
        const int k = m.face_xtl[f] >= 1 && m.face_xtl[f] <= cap_crystals ? m.face_xtl[f] : 1;
        wxgen.picked_color = colour_output() ? ds.crystal_colors[k] : grey_of_pattern(k - 1);
    }
    const double c = ds.fill_work[1];
    double L = ds.illumination[1] * m.face_nx[f] + ds.illumination[2] * m.face_ny[f] +
               ds.illumination[3] * m.face_nz[f];
    // Light weaker than the cosine of the darkness angle counts as that cosine, so the scale ends
    // at 0 there. With an angle of 60 degrees c is 0.5 and the range 0.5; L = 0.75 gives 1 - 0.25
    // / 0.5 = 0.5.
    if (L < c) L = c;
    // A darkness angle of 0 leaves no range of shades: every lit face is at full colour.
    double scale = ds.fill_work[2] > 0.0 ? 1.0 - (1.0 - L) / ds.fill_work[2] : 1.0;
    if (scale < 0.0) scale = 0.0;
    if (scale > 1.0) scale = 1.0;
    ds.fill_scale = scale;
}

// Collect the edges of face f and paint its outline; false after the too-many-edges message.
void paint_face(const crystal_model& m, const drawing_state& ds, int f, bool shaded) {
    int n = 0;
    for (int e = 1, last = edges_held(m); e <= last; ++e) {
        if (m.edge_f1[e] != f && m.edge_f2[e] != f) continue;
        const int c1 = m.edge_c1[e], c2 = m.edge_c2[e];
        if (!valid_corner_number(c1) || !valid_corner_number(c2)) continue;
        // Tested before the edge is stored, so entry 100 is the last one used; a face with one
        // more usable edge is not painted.
        if (n == max_face_edges) {
            painterr("Too many edges on face for fill");
            return;
        }
        ++n;
        corner_image(m, c1, outline.y1[n], outline.z1[n]);
        corner_image(m, c2, outline.y2[n], outline.z2[n]);
    }
    // On success sortcor has left the outline in the polygon buffer, which must be there before
    // either painter runs.
    if (n == 0 || !sortcor(n)) return;
    if (shaded)
        fsubshad(ds);
    else
        fsubnosh(ds, 0);
}

}  // namespace

void colfac(const drawing_state& ds, int want_pattern, double lightness, double darkest, double top, int& pattern,
            double& shade) {
    if (top - darkest < 0.0) {
        shade = darkest;
    } else {
        shade = darkest + lightness * (top - darkest);
        if (shade < 0.0) shade = 0.0;
        if (shade > 1.0) shade = 1.0;
    }
    // With the scale 31.9999 a shade of 0 gives pattern 31, 0.5 gives 15 and 1 gives 0.
    if (want_pattern) pattern = static_cast<int>((1.0 - shade) * ds.anaglyph_scale);
}

bool sortcor(int n) {
    if (n < 1 || n > max_face_edges) return false;
    const double tol = wxgen.eq_tolerance;
    double py[max_face_edges + 2], pz[max_face_edges + 2];
    bool used[max_face_edges + 1] = {};
    // Edge 1 supplies the first two points, and its second end is where the chain grows.
    int m = 2;
    py[1] = outline.y1[1], pz[1] = outline.z1[1];
    py[2] = outline.y2[1], pz[2] = outline.z2[1];
    used[1] = true;
    auto near = [tol](double ay, double az, double by, double bz) {
        return std::fabs(ay - by) <= tol && std::fabs(az - bz) <= tol;
    };
    // The edge that continues the chain may stand earlier in the list, hence repeated sweeps;
    // their limit ends the search when nothing fits. For four edges, edge 1 gives two points and
    // two more edges one each; the remaining edge is the closing side and is not looked up.
    for (int sweep = 1; m < n && sweep <= max_sweeps; ++sweep) {
        for (int e = 2; e <= n && m < n; ++e) {
            if (used[e]) continue;
            if (near(outline.y1[e], outline.z1[e], py[m], pz[m])) {
                ++m;
                py[m] = outline.y2[e], pz[m] = outline.z2[e];
                used[e] = true;
            } else if (near(outline.y2[e], outline.z2[e], py[m], pz[m])) {
                ++m;
                py[m] = outline.y1[e], pz[m] = outline.z1[e];
                used[e] = true;
            }
        }
    }
    // A broken chain returns before the polygon buffer is touched.
    if (m < n) return false;
    for (int k = 1; k <= m; ++k) addsfl(k, py[k], pz[k]);
    // The first corner is repeated at the end, so a four-sided face has a poly_count of 5.
    addsfl(m + 1, py[1], pz[1]);
    draw2d.poly_count = m + 1;
    return true;
}

void fillsub(const crystal_model& m, drawing_state& ds) {
    const double c = std::cos(ds.shading_darkness_angle * wxgen.deg_to_rad);
    ds.fill_work[1] = c;
    ds.fill_work[2] = 1.0 - c;
    const int nface = m.nface < cap_faces ? m.nface : cap_faces;

    if (ds.shading_on) {
        for (int f = 1; f <= nface; ++f) {
            if (m.open_form && f > m.nfaces_real) break;
            if (!considered(m, f)) continue;
            set_shading(m, ds, f);
            paint_face(m, ds, f, true);
        }
        // Shading replaces the fills: with it on, none of them is painted.
        return;
    }
    const int nfill = m.nfill < cap_fills ? m.nfill : cap_fills;
    // Fills are the outer loop, so where two apply to one face the later one is painted over the
    // earlier.
    for (int k = 1; k <= nfill; ++k) {
        for (int f = 1; f <= nface; ++f) {
            if (!considered(m, f) || !fill_applies_to_face(m, k, f)) continue;
            set_fill_colour(m, ds, k);
            paint_face(m, ds, f, false);
        }
    }
}
