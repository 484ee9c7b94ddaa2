/*
 * Draws the striations of the crystal faces as line segments handed to a callback. For each
 * striation the striated face and the face that gives the direction are expanded together by the
 * symmetry of crystal 1 into an Orbit of pairs. Each distinct striated face is then looked up in
 * the crystal, and lines parallel to its edge with the paired face are cut off at its other edges,
 * whole or as random dashes. A false from the callback ends the whole drawing. The dash state and
 * several work buffers are static, so one drawing must finish before the next begins.
 */
#include "striation_lines.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "blocks.h"
#include "calc_limits.h"
#include "corners.h"
#include "faces.h"
#include "faces_cartesian.h"
#include "ui_utils.h"
#include "vec3.h"

namespace {

constexpr int max_lines = 100;     // lines per face and crystal
constexpr int max_orbit = 192;     // faces of one expanded form kept here
// Fraction of an edge's length by which a line may miss its ends and still count as meeting it, so
// that rounding does not lose a line through a corner.
constexpr double edge_margin = 0.001;
constexpr double most_dashes = 1000.0;  // dashes and gaps of a line at their longest
constexpr double normal_tolerance = 0.0002;  // unit normals that name the same Cartesian face

// The dash generator: its own fixed-seed sequence, started afresh for every drawing so that the
// same data always give the same dashes.
struct DashRandom {
    // From state 1 the first two values are about 0.0000225 and 0.0850, so the first dash of a
    // drawing is almost a point.
    unsigned long state = 1;
    double next() {  // uniform in [0, 1)
        state = (state * 48271UL) % 2147483647UL;
        return (state - 1) / 2147483646.0;
    }
};
DashRandom dash_random;
// Flipped after each line that random_dashes breaks up, so that neighbouring lines begin in turn
// with a dash and with a gap.
bool start_with_dash = true;

vec3::Vec3 corner(const crystal_model& m, int c) { return {m.corner_x[c], m.corner_y[c], m.corner_z[c]}; }
bool valid_corner(int c) { return c >= 1 && c <= cap_corners; }

bool operator==(FaceIndices a, FaceIndices b) { return a.h == b.h && a.k == b.k && a.l == b.l; }
// Zone axis of two faces, the direction of the edge in which they meet: (1 0 0) and (0 1 0) give
// [0 0 1].
FaceIndices hkl_cross(FaceIndices a, FaceIndices b) {
    return {a.k * b.l - a.l * b.k, a.l * b.h - a.h * b.l, a.h * b.k - a.k * b.h};
}
FaceIndices indices_of_face(const crystal_model& m, int f) { return {m.face_hkl[f][1], m.face_hkl[f][2], m.face_hkl[f][3]}; }

// The striated faces and the direction faces of one striation, entry by entry: integer indices
// in the standard mode, unit normals in the Cartesian mode.
struct Orbit {
    // Entry j of the striated list and entry j of the direction list must come from the same
    // symmetry operation, because each pair fixes the line direction on one face. Dropping or
    // reordering entries in one list alone would turn the lines.
    FaceIndices striated[max_orbit];
    FaceIndices direction[max_orbit];
    vec3::Vec3 striated_q[max_orbit];
    vec3::Vec3 direction_q[max_orbit];
    int count = 0;
};

bool normals_match(vec3::Vec3 a, vec3::Vec3 b) {
    return std::fabs(a.x - b.x) <= normal_tolerance && std::fabs(a.y - b.y) <= normal_tolerance &&
           std::fabs(a.z - b.z) <= normal_tolerance;
}
// A zero vector comes back unchanged instead of being divided by zero.
vec3::Vec3 unit_vector(vec3::Vec3 a) {
    const double len = std::sqrt(vec3::dot(a, a));
    return len > 0.0 ? (1.0 / len) * a : a;
}
vec3::Vec3 hkl_vector(FaceIndices a) { return {double(a.h), double(a.k), double(a.l)}; }
vec3::Vec3 face_normal_q(const crystal_model& m, int f) { return {m.face_q[f][1], m.face_q[f][2], m.face_q[f][3]}; }

// The faces of (h k l) under crystal 1's point group as the face expansion makes them, repeats
// kept, at most max_orbit of them. Returns their number, or -1 when the calculation was aborted.
int expand_form_orbit(const crystal_model& m, FaceIndices indices, FaceIndices* out) {
    static std::vector<FaceIndices> faces;
    const int room = capacity_limit(m.max_faces, cap_faces) - m.nface;
    if (!expand_one_form(m, 1, {indices.h, indices.k, indices.l}, room, faces) || wxgen.calc_abort) return -1;
    int count = 0;
    for (const FaceIndices& f : faces) {
        if (count == max_orbit) break;
        out[count++] = {f.h, f.k, f.l};
    }
    return count;
}

// Whether a face of f names the face given by indices (standard mode) or unit normal q (Cartesian).
bool face_is(const crystal_model& m, int f, FaceIndices indices, vec3::Vec3 q) {
    return m.cartesian_mode ? normals_match(face_normal_q(m, f), q) : indices_of_face(m, f) == indices;
}

// A direction face found in this list is not expanded by symmetry: every striated face of the
// orbit is then paired with that same face.
bool is_cpface(const crystal_model& m, FaceIndices indices, vec3::Vec3 q) {
    const int n = m.ncpface < cap_cpfaces ? m.ncpface : cap_cpfaces;
    for (int i = 1; i <= n; ++i) {
        const int f = m.cpface[i];
        if (f >= 1 && f <= cap_faces && face_is(m, f, indices, q)) return true;
    }
    return false;
}

// Cartesian mode: the unit images s·S·q/|S·q| of both vectors under crystal 1's matrices and
// signs, entry by entry; repeats kept so the two lists correspond.
void expand_cartesian(const crystal_model& m, vec3::Vec3 striated, vec3::Vec3 direction, bool fixed_direction, Orbit& orbit) {
    orbit.count = 0;
    // A sign mode other than both or plus gives no pass, hence an empty orbit and no lines. With
    // both signs the second pass adds the negated images, so 4 usable matrices give up to 8
    // entries.
    const int passes = m.sym_sign_mode[1] == sign_mode_both ? 2 : (m.sym_sign_mode[1] == sign_mode_plus ? 1 : 0);
    const int matrices = usable_symmetry_matrices(1);
    for (int pass = 0; pass < passes; ++pass) {
        const double sign = pass == 0 ? 1.0 : -1.0;
        for (int i = 1; i <= matrices && orbit.count < max_orbit; ++i) {
            const double qs[3] = {striated.x, striated.y, striated.z}, qd[3] = {direction.x, direction.y, direction.z};
            double is[3], id[3];
            apply_symmetry_matrix(1, i, qs, is);
            apply_symmetry_matrix(1, i, qd, id);
            const vec3::Vec3 a = {is[0], is[1], is[2]}, b = {id[0], id[1], id[2]};
            // The entry is skipped for both vectors at once, which keeps the two lists in step.
            // The negated test also catches a result that is not a number.
            if (!(vec3::dot(a, a) > 0.0) || !(vec3::dot(b, b) > 0.0)) continue;  // a singular matrix
            orbit.striated_q[orbit.count] = sign * unit_vector(a);
            // A fixed direction takes neither the matrix nor the sign of the pass.
            orbit.direction_q[orbit.count] = fixed_direction ? direction : sign * unit_vector(b);
            orbit.striated[orbit.count] = {0, 0, 0};
            orbit.direction[orbit.count] = {0, 0, 0};
            ++orbit.count;
        }
    }
}

// Fills orbit with the pairs of striation s. False means there is nothing to draw for it; the
// caller then looks at calc_abort to tell a skipped striation from an abort of the whole drawing.
bool expand_striation(const crystal_model& m, int s, Orbit& orbit) {
    const FaceIndices striated = {m.striation_face_hkl[s][1], m.striation_face_hkl[s][2], m.striation_face_hkl[s][3]};
    const FaceIndices direction = {m.striation_dir_hkl[s][1], m.striation_dir_hkl[s][2], m.striation_dir_hkl[s][3]};
    const FaceIndices none = {0, 0, 0};
    if (striated == none || direction == none) {
        painterr(striated == none ? "Primary face not found" : "Secondary face not found");
        return false;
    }
    if (m.cartesian_mode) {
        // In this mode the three integers are used as vector components: (1 1 0) becomes the unit
        // normal (0.7071, 0.7071, 0).
        const vec3::Vec3 direction_q = unit_vector(hkl_vector(direction));
        expand_cartesian(m, unit_vector(hkl_vector(striated)), direction_q, is_cpface(m, direction, direction_q), orbit);
        return true;
    }
    if (m.nface >= cap_faces) return false;
    const int count = expand_form_orbit(m, striated, orbit.striated);
    if (count < 0) return false;
    orbit.count = count;
    if (is_cpface(m, direction, {})) {
        for (int j = 0; j < count; ++j) orbit.direction[j] = direction;
    } else {
        const int dcount = expand_form_orbit(m, direction, orbit.direction);
        if (dcount < 0) return false;
        // Cut to the shorter list so that every entry kept has both a striated and a direction
        // face.
        if (dcount < orbit.count) orbit.count = dcount;
    }
    return true;
}

// Searches the faces of one crystal only and returns the first match, or 0 when the form has no
// such face on it.
int find_face(const crystal_model& m, int crystal, FaceIndices indices, vec3::Vec3 q) {
    const int first = m.xtl_face_first[crystal], last = m.xtl_face_last[crystal];
    for (int f = first < 1 ? 1 : first; f <= last && f <= cap_faces; ++f)
        if (face_is(m, f, indices, q)) return f;
    return 0;
}

// Entries i and j of the orbit stand for the same striated face.
bool same_striated(const crystal_model& m, const Orbit& orbit, int i, int j) {
    return m.cartesian_mode ? normals_match(orbit.striated_q[i], orbit.striated_q[j])
                             : orbit.striated[i] == orbit.striated[j];
}

// The zone axes of entries i and j (striated face x direction face) are equal or opposite.
bool same_zone(const crystal_model& m, const Orbit& orbit, int i, int j) {
    if (!m.cartesian_mode) {
        const FaceIndices zone = hkl_cross(orbit.striated[j], orbit.direction[j]);
        const FaceIndices other = hkl_cross(orbit.striated[i], orbit.direction[i]);
        return other == zone || other == FaceIndices{-zone.h, -zone.k, -zone.l};
    }
    const vec3::Vec3 zone = vec3::cross(orbit.striated_q[j], orbit.direction_q[j]);
    const vec3::Vec3 other = vec3::cross(orbit.striated_q[i], orbit.direction_q[i]);
    const vec3::Vec3 across = vec3::cross(zone, other);
    return std::sqrt(vec3::dot(across, across)) <= normal_tolerance;
}

bool faces_viewer(const crystal_model& m, int f) {
    // Drops faces turned away from the viewer or seen edge-on, and keeps the divisor below from
    // being zero.
    if (m.face_nx[f] < wxgen.eq_tolerance) return false;
    if (!wxgen.persp_on) return true;
    // With the plane written as n · p = face_dist, the quotient is the x at which it crosses the
    // line y = -disp_h, z = -disp_v. For normal (0.6, 0.8, 0), distance 3 and no shift this is 3 /
    // 0.6 = 5, so the face counts as visible from persp_distance 5 upwards.
    return (m.face_ny[f] * wxgen.disp_h + m.face_nz[f] * wxgen.disp_v + m.face_dist[f]) / m.face_nx[f] <=
           wxgen.persp_distance;
}

bool draw_segment(const drawing_state& ds, vec3::Vec3 a, vec3::Vec3 b, const StriationSegment& draw) {
    // Both maximum lengths must be positive: with both at zero the dash loop would never move
    // forward along the line.
    if (ds.striation_random && ds.striation_max_length > 0.0 && ds.striation_max_interval > 0.0)
        return random_dashes(ds, a.x, a.y, a.z, b.x, b.y, b.z, draw);
    return draw(a.x, a.y, a.z, b.x, b.y, b.z);
}

// Lines on face `primary` of one crystal, parallel to its edge with `secondary`; edges are
// searched in first_edge..last_edge. False when drawing must stop.
bool striate_face(const crystal_model& m, const drawing_state& ds, int primary, int secondary, int first_edge,
                  int last_edge, double spacing, const StriationSegment& draw, bool report_missing_edge) {
    int striation_edge = 0;
    static int candidates[cap_edges + 1];
    int ncandidates = 0;
    // Sorts the edges of the face: the first one shared with the secondary face sets the direction
    // of the lines, and the others are the outline that may cut them off. Edges with an invalid
    // corner number are left out.
    for (int e = first_edge < 1 ? 1 : first_edge; e <= last_edge && e <= cap_edges; ++e) {
        const int f1 = m.edge_f1[e], f2 = m.edge_f2[e];
        if (f1 != primary && f2 != primary) continue;
        if (!valid_corner(m.edge_c1[e]) || !valid_corner(m.edge_c2[e])) continue;
        if (!striation_edge && (f1 == secondary || f2 == secondary))
            striation_edge = e;
        else
            candidates[ncandidates++] = e;
    }
    if (!striation_edge) {
        if (report_missing_edge) painterr("Striation edge not found");
        return true;
    }
    const vec3::Vec3 n = {m.face_nx[primary], m.face_ny[primary], m.face_nz[primary]};
    const vec3::Vec3 B = corner(m, m.edge_c1[striation_edge]);
    const vec3::Vec3 across = vec3::cross(n, corner(m, m.edge_c2[striation_edge]) - B);
    const double len = vec3::length(across.x, across.y, across.z);
    if (len == 0.0) return true;
    // Unit vector in the plane of the face, at right angles to the striation edge. Its sign
    // depends on the order of the edge's two corners, so it may point into the face or out of it;
    // the line loop finds out which.
    const vec3::Vec3 u = (-1.0 / len) * across;

    struct Candidate {
        vec3::Vec3 a, b;
        double t0, dt;
    };
    static Candidate use[cap_edges];
    int nuse = 0;
    // An edge along the lines meets none of them: its ends within eq_tolerance of the crystal's unit.
    const double along_tolerance = wxgen.eq_tolerance * drawing_length_unit(m);
    for (int i = 0; i < ncandidates; ++i) {
        const int e = candidates[i];
        const vec3::Vec3 a = corner(m, m.edge_c1[e]), b = corner(m, m.edge_c2[e]);
        const double pa = vec3::dot(a - B, u), pb = vec3::dot(b - B, u);
        if (std::fabs(pb - pa) < along_tolerance) continue;
        use[nuse++] = {a, b, -pa / (pb - pa), spacing / (pb - pa)};
    }

    int drawn = 0;
    double side = 1.0;
    // Lines are numbered outwards from the striation edge, starting one spacing away from it. The
    // search for ends stops at two, which is what a line across a convex outline has.
    for (int q = 1; q <= max_lines && drawn < max_lines; ++q) {
        vec3::Vec3 ends[2];
        int met = 0;
        for (int i = 0; i < nuse && met < 2; ++i) {
            const double s = q * side * use[i].dt + use[i].t0;
            if (s > -edge_margin && s < 1.0 + edge_margin) ends[met++] = use[i].a + s * (use[i].b - use[i].a);
        }
        if (met == 0) {
            // If the very first line meets no edge, u points out of the face, and counting starts
            // again on the other side (q becomes 1 after the increment). A miss there too, as when
            // the spacing is wider than the face, ends the loop with nothing drawn.
            if (q == 1 && side > 0.0) {
                side = -1.0;
                q = 0;
                continue;
            }
            break;
        }
        // A line with a single end is left out, but the lines after it are still tried.
        if (met < 2) continue;
        ++drawn;
        if (!draw_segment(ds, ends[0], ends[1], draw)) return false;
    }
    return true;
}

bool twins_present(const crystal_model& m) { return m.epitaxy_state == step_off && m.ntwin > 0 && m.ncrystal > 1; }

// Draw striation s; false when striation drawing ends.
bool draw_striation(const crystal_model& m, const drawing_state& ds, int s, const Orbit& orbit,
                    const StriationSegment& draw) {
    const bool twins = twins_present(m);
    int crystal = 1;
    // The crystal number of the striation counts only for an epitaxy or a twin. An unusable number
    // falls back to 1; for a twin, 0 means every individual, and crystal 1 then serves as the
    // reference for the offsets below.
    if (m.epitaxy_state != step_off || twins) crystal = m.striation_crystal[s];
    if (crystal < 1 || crystal > m.ncrystal || crystal > cap_crystals) crystal = 1;
    const bool every_individual = twins && m.striation_crystal[s] == 0;
    const double spacing = m.striation_spacing[s];

    for (int j = 0; j < orbit.count; ++j) {
        bool repeated = false;
        for (int i = 0; i < j && !repeated; ++i) repeated = same_striated(m, orbit, i, j);
        if (repeated) continue;

        // All entries that name the same striated face must give the same line direction. A
        // fourfold axis along c keeps (0 0 1) but turns (1 0 0) into (0 1 0), giving zones [0 1 0]
        // and [-1 0 0], so that pair is refused; a twofold axis gives [0 1 0] and [0 -1 0], which
        // agree.
        for (int i = 0; i < orbit.count; ++i) {
            if (!same_striated(m, orbit, i, j) || same_zone(m, orbit, i, j)) continue;
            // The Cartesian images are real: the message names the striation's own face.
            const FaceIndices named = m.cartesian_mode ? FaceIndices{m.striation_face_hkl[s][1], m.striation_face_hkl[s][2],
                                                      m.striation_face_hkl[s][3]}
                                                : orbit.striated[j];
            char text[96];
            std::snprintf(text, sizeof text, "Striations on (%d %d %d) inconsistent with symmetry", named.h, named.k,
                          named.l);
            painterr(text);
            // Ends the remaining striations as well, not just this one.
            return false;
        }

        const int primary = find_face(m, crystal, orbit.striated[j], orbit.striated_q[j]);
        if (!primary) {
            painterr("Primary face not found");
            continue;
        }
        // For twins this test is left to the loop over individuals, because the same face can be
        // turned towards the viewer in one individual and away in another.
        if (!twins && !faces_viewer(m, primary)) continue;
        const int secondary = find_face(m, crystal, orbit.direction[j], orbit.direction_q[j]);
        if (!secondary) {
            painterr("Secondary face not found");
            continue;
        }

        const int first_individual = every_individual ? 1 : crystal;
        const int last_individual = every_individual ? m.ncrystal : crystal;
        for (int x = first_individual; x <= last_individual && x <= cap_crystals; ++x) {
            // Relies on the individuals listing their faces and edges in the same order. If
            // crystal 1 starts at face 1 and individual 2 at face 13, the offset is 12 and face 5
            // corresponds to face 17.
            const int face_offset = every_individual ? m.xtl_face_first[x] - m.xtl_face_first[crystal] : 0;
            const int edge_offset = every_individual ? m.xtl_edge_first[x] - m.xtl_edge_first[crystal] : 0;
            const int p = primary + face_offset, q = secondary + face_offset;
            if (p < 1 || p > cap_faces || q < 1 || q > cap_faces) continue;
            if (twins && !faces_viewer(m, p)) continue;
            // For twins a missing striation edge is passed over without a message.
            if (!striate_face(m, ds, p, q, m.xtl_edge_first[crystal] + edge_offset,
                              m.xtl_edge_last[crystal] + edge_offset, spacing, draw, !twins))
                return false;
        }
    }
    return true;
}

}  // namespace

bool random_dashes(const drawing_state& ds, double x1, double y1, double z1, double x2, double y2, double z2,
                   const StriationSegment& draw) {
    const vec3::Vec3 P = {x1, y1, z1}, Q = {x2, y2, z2};
    const double L = vec3::length(Q.x - P.x, Q.y - P.y, Q.z - P.z);
    // Dashes and gaps far shorter than the line (lengths typed for a crystal of another size) would
    // take without end: the line is drawn whole.
    if (!(L <= most_dashes * (ds.striation_max_length + ds.striation_max_interval)))
        return draw(x1, y1, z1, x2, y2, z2);
    auto at = [&](double w) { return L > 0.0 ? P + (w / L) * (Q - P) : P; };
    auto dash_from = [&](double w0, double w1) {
        const vec3::Vec3 a = at(w0), b = at(w1);
        return draw(a.x, a.y, a.z, b.x, b.y, b.z);
    };
    bool dash = start_with_dash;
    double w = 0.0;
    // w is the distance covered so far from the first end. A dash that passes the end is cut at L,
    // while a gap that reaches it simply ends the line.
    for (;;) {
        if (dash) {
            const double next = w + dash_random.next() * ds.striation_max_length;
            if (!dash_from(w, next < L ? next : L)) return false;
            if (next >= L) break;
            w = next;
        } else {
            const double next = w + dash_random.next() * ds.striation_max_interval;
            if (next >= L) break;
            w = next;
        }
        dash = !dash;
    }
    start_with_dash = !start_with_dash;
    return true;
}

void striation_lines(const crystal_model& m, const drawing_state& ds, const StriationSegment& draw) {
    const int nstriations = m.nstriations < cap_striations ? m.nstriations : cap_striations;
    if (nstriations <= 0) return;
    // The standard mode needs a point group to expand the forms; the Cartesian mode works from the
    // symmetry matrices instead.
    if (!m.cartesian_mode && m.point_group[1] == 0) return;
    dash_random = DashRandom{};
    start_with_dash = true;

    static Orbit orbit;
    for (int s = 1; s <= nstriations; ++s) {
        if (!expand_striation(m, s, orbit)) {
            // A striation with unusable faces is skipped and the next one tried; only an aborted
            // calculation ends the loop here.
            if (wxgen.calc_abort) break;
            continue;
        }
        if (!draw_striation(m, ds, s, orbit, draw)) break;
    }
}
