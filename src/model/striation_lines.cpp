#include "striation_lines.h"

#include <cmath>
#include <cstdio>

#include "blocks.h"
#include "faces.h"
#include "faces_cartesian.h"
#include "ui_utils.h"

namespace {

constexpr int max_lines = 100;     // lines per face and crystal
constexpr int max_orbit = 192;     // faces of one expanded form kept here
constexpr double edge_margin = 0.001;
constexpr double normal_tolerance = 0.0002;  // unit normals that name the same Cartesian face

// The dash generator: its own fixed-seed sequence, started afresh for every drawing so that the
// same data always give the same dashes.
struct DashRandom {
    unsigned long state = 1;
    double next() {  // uniform in [0, 1)
        state = (state * 48271UL) % 2147483647UL;
        return (state - 1) / 2147483646.0;
    }
};
DashRandom dash_random;
bool start_with_dash = true;

struct Vec {
    double x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec corner(int c) { return {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]}; }
bool valid_corner(int c) { return c >= 1 && c <= cap_corners; }

struct Hkl {
    int h, k, l;
};
bool operator==(Hkl a, Hkl b) { return a.h == b.h && a.k == b.k && a.l == b.l; }
Hkl hkl_cross(Hkl a, Hkl b) {
    return {a.k * b.l - a.l * b.k, a.l * b.h - a.h * b.l, a.h * b.k - a.k * b.h};
}
Hkl face_indices(int f) { return {bc.face_hkl[f][1], bc.face_hkl[f][2], bc.face_hkl[f][3]}; }

// The striated faces and the direction faces of one striation, entry by entry: integer indices
// in the standard mode, unit normals in the Cartesian mode.
struct Orbit {
    Hkl striated[max_orbit];
    Hkl direction[max_orbit];
    Vec striated_q[max_orbit];
    Vec direction_q[max_orbit];
    int count = 0;
};

bool near(Vec a, Vec b) {
    return std::fabs(a.x - b.x) <= normal_tolerance && std::fabs(a.y - b.y) <= normal_tolerance &&
           std::fabs(a.z - b.z) <= normal_tolerance;
}
Vec unit(Vec a) {
    const double len = std::sqrt(dot(a, a));
    return len > 0.0 ? (1.0 / len) * a : a;
}
Vec hkl_vector(Hkl a) { return {double(a.h), double(a.k), double(a.l)}; }
Vec face_normal_q(int f) { return {bc.face_q[f][1], bc.face_q[f][2], bc.face_q[f][3]}; }

// Everything the temporary crystals change, put back when striation drawing ends.
struct ModelCounts {
    int nface, nform, ncrystal, cur_crystal, no_dup, pg_index, sym_axis_setting, orient_setting, edges_in_faces;
    struct FormSlot {
        int hkl[4];
        double dist;
        int present, first_face;
    } forms[2];
    struct CrystalSlot {
        int form_first, form_last, face_first, face_last, point_group, rhombo;
    } crystals[2];
};

int form_slot(int i) { return bc.nform + 2 <= cap_forms ? bc.nform + 1 + i : cap_forms - 1 + i; }
int crystal_slot(int i) { return bc.ncrystal + 2 <= cap_crystals ? bc.ncrystal + 1 + i : cap_crystals - 1 + i; }

ModelCounts save_counts() {
    ModelCounts s{};
    s.nface = bc.nface, s.nform = bc.nform, s.ncrystal = bc.ncrystal, s.cur_crystal = bc.cur_crystal;
    s.no_dup = bc.no_dup_suppression, s.pg_index = bc.pg_index, s.sym_axis_setting = bc.sym_axis_setting;
    s.orient_setting = bc.orient_setting, s.edges_in_faces = bc.edges_in_faces;
    for (int i = 0; i < 2; ++i) {
        const int n = form_slot(i), k = crystal_slot(i);
        for (int c = 1; c <= 3; ++c) s.forms[i].hkl[c] = bc.form_hkl[n][c];
        s.forms[i].dist = bc.form_dist[n];
        s.forms[i].present = bc.form_present[n];
        s.forms[i].first_face = bc.form_first_face[n];
        s.crystals[i] = {bc.xtl_form_first[k], bc.xtl_form_last[k], bc.xtl_face_first[k],
                         bc.xtl_face_last[k],  bc.point_group[k],   bc.xtl_rhombo[k]};
    }
    return s;
}

void restore_counts(const ModelCounts& s) {
    for (int i = 0; i < 2; ++i) {
        const int n = form_slot(i), k = crystal_slot(i);
        for (int c = 1; c <= 3; ++c) bc.form_hkl[n][c] = s.forms[i].hkl[c];
        bc.form_dist[n] = s.forms[i].dist;
        bc.form_present[n] = s.forms[i].present;
        bc.form_first_face[n] = s.forms[i].first_face;
        const ModelCounts::CrystalSlot& c = s.crystals[i];
        bc.xtl_form_first[k] = c.form_first, bc.xtl_form_last[k] = c.form_last;
        bc.xtl_face_first[k] = c.face_first, bc.xtl_face_last[k] = c.face_last;
        bc.point_group[k] = c.point_group, bc.xtl_rhombo[k] = c.rhombo;
    }
    bc.nface = s.nface, bc.nform = s.nform, bc.ncrystal = s.ncrystal, bc.cur_crystal = s.cur_crystal;
    bc.no_dup_suppression = s.no_dup, bc.pg_index = s.pg_index, bc.sym_axis_setting = s.sym_axis_setting;
    bc.orient_setting = s.orient_setting, bc.edges_in_faces = s.edges_in_faces;
}

// Expand (h k l) by crystal 1's point group, repeated faces kept, through temporary form and
// crystal slot i; the faces land after the model's faces. Returns the number of faces, or -1.
int expand_temporary(int i, Hkl indices, Hkl* out, int nface_before) {
    const int n = form_slot(i), k = crystal_slot(i);
    bc.form_hkl[n][1] = indices.h, bc.form_hkl[n][2] = indices.k, bc.form_hkl[n][3] = indices.l;
    bc.form_dist[n] = 1.0;
    bc.xtl_form_first[k] = bc.xtl_form_last[k] = n;
    bc.point_group[k] = bc.point_group[1];
    bc.xtl_rhombo[k] = bc.xtl_rhombo[1];
    bc.cur_crystal = k;
    bc.nface = nface_before;
    bc.no_dup_suppression = 1;
    seg2();
    if (wxgen.calc_abort) return -1;
    int count = 0;
    for (int f = nface_before + 1; f <= bc.nface && count < max_orbit; ++f) out[count++] = face_indices(f);
    return count;
}

// Whether a face of f names the face given by indices (standard mode) or unit normal q (Cartesian).
bool face_is(int f, Hkl indices, Vec q) {
    return bc.cartesian_mode ? near(face_normal_q(f), q) : face_indices(f) == indices;
}

bool is_cpface(Hkl indices, Vec q) {
    const int n = bc.ncpface < cap_cpfaces ? bc.ncpface : cap_cpfaces;
    for (int i = 1; i <= n; ++i) {
        const int f = bc.cpface[i];
        if (f >= 1 && f <= cap_faces && face_is(f, indices, q)) return true;
    }
    return false;
}

// Cartesian mode: the unit images s·S·q/|S·q| of both vectors under crystal 1's matrices and
// signs, entry by entry; repeats kept so the two lists correspond.
void expand_cartesian(Vec striated, Vec direction, bool fixed_direction, Orbit& orbit) {
    orbit.count = 0;
    const int passes = bc.sym_sign_mode[1] == sign_mode_both ? 2 : (bc.sym_sign_mode[1] == sign_mode_plus ? 1 : 0);
    const int matrices = usable_symmetry_matrices(1);
    for (int pass = 0; pass < passes; ++pass) {
        const double sign = pass == 0 ? 1.0 : -1.0;
        for (int i = 1; i <= matrices && orbit.count < max_orbit; ++i) {
            const double qs[3] = {striated.x, striated.y, striated.z}, qd[3] = {direction.x, direction.y, direction.z};
            double is[3], id[3];
            apply_symmetry_matrix(1, i, qs, is);
            apply_symmetry_matrix(1, i, qd, id);
            const Vec a = {is[0], is[1], is[2]}, b = {id[0], id[1], id[2]};
            if (!(dot(a, a) > 0.0) || !(dot(b, b) > 0.0)) continue;  // a singular matrix
            orbit.striated_q[orbit.count] = sign * unit(a);
            orbit.direction_q[orbit.count] = fixed_direction ? direction : sign * unit(b);
            orbit.striated[orbit.count] = {0, 0, 0};
            orbit.direction[orbit.count] = {0, 0, 0};
            ++orbit.count;
        }
    }
}

bool expand_striation(int s, Orbit& orbit, const ModelCounts& saved) {
    const Hkl striated = {bc.striation_face_hkl[s][1], bc.striation_face_hkl[s][2], bc.striation_face_hkl[s][3]};
    const Hkl direction = {bc.striation_dir_hkl[s][1], bc.striation_dir_hkl[s][2], bc.striation_dir_hkl[s][3]};
    const Hkl none = {0, 0, 0};
    if (striated == none || direction == none) {
        painterr(striated == none ? "Primary face not found" : "Secondary face not found");
        return false;
    }
    if (bc.cartesian_mode) {
        const Vec direction_q = unit(hkl_vector(direction));
        expand_cartesian(unit(hkl_vector(striated)), direction_q, is_cpface(direction, direction_q), orbit);
        return true;
    }
    if (bc.nface >= cap_faces) return false;
    const int count = expand_temporary(0, striated, orbit.striated, saved.nface);
    if (count < 0) return false;
    orbit.count = count;
    if (is_cpface(direction, {})) {
        for (int j = 0; j < count; ++j) orbit.direction[j] = direction;
    } else {
        const int dcount = expand_temporary(1, direction, orbit.direction, saved.nface);
        if (dcount < 0) return false;
        if (dcount < orbit.count) orbit.count = dcount;
    }
    bc.nface = saved.nface;
    bc.cur_crystal = saved.cur_crystal;
    return true;
}

int find_face(int crystal, Hkl indices, Vec q) {
    const int first = bc.xtl_face_first[crystal], last = bc.xtl_face_last[crystal];
    for (int f = first < 1 ? 1 : first; f <= last && f <= cap_faces; ++f)
        if (face_is(f, indices, q)) return f;
    return 0;
}

// Entries i and j of the orbit stand for the same striated face.
bool same_striated(const Orbit& orbit, int i, int j) {
    return bc.cartesian_mode ? near(orbit.striated_q[i], orbit.striated_q[j])
                             : orbit.striated[i] == orbit.striated[j];
}

// The zone axes of entries i and j (striated face x direction face) are equal or opposite.
bool same_zone(const Orbit& orbit, int i, int j) {
    if (!bc.cartesian_mode) {
        const Hkl zone = hkl_cross(orbit.striated[j], orbit.direction[j]);
        const Hkl other = hkl_cross(orbit.striated[i], orbit.direction[i]);
        return other == zone || other == Hkl{-zone.h, -zone.k, -zone.l};
    }
    const Vec zone = cross(orbit.striated_q[j], orbit.direction_q[j]);
    const Vec other = cross(orbit.striated_q[i], orbit.direction_q[i]);
    const Vec across = cross(zone, other);
    return std::sqrt(dot(across, across)) <= normal_tolerance;
}

bool faces_viewer(int f) {
    if (bc.face_nx[f] < wxgen.eq_tolerance) return false;
    if (!wxgen.persp_on) return true;
    return (bc.face_ny[f] * wxgen.disp_h + bc.face_nz[f] * wxgen.disp_v + bc.face_dist[f]) / bc.face_nx[f] <=
           wxgen.persp_distance;
}

bool draw_segment(Vec a, Vec b, const StriationSegment& draw) {
    if (bc.striation_random && bc.striation_max_length > 0.0 && bc.striation_max_interval > 0.0)
        return random_dashes(a.x, a.y, a.z, b.x, b.y, b.z, draw);
    return draw(a.x, a.y, a.z, b.x, b.y, b.z);
}

// Lines on face `primary` of one crystal, parallel to its edge with `secondary`; edges are
// searched in first_edge..last_edge. False when drawing must stop.
bool striate_face(int primary, int secondary, int first_edge, int last_edge, double spacing, const StriationSegment& draw,
                  bool report_missing_edge) {
    int striation_edge = 0;
    static int candidates[cap_edges + 1];
    int ncandidates = 0;
    for (int e = first_edge < 1 ? 1 : first_edge; e <= last_edge && e <= cap_edges; ++e) {
        const int f1 = bc.edge_f1[e], f2 = bc.edge_f2[e];
        if (f1 != primary && f2 != primary) continue;
        if (!valid_corner(bc.edge_c1[e]) || !valid_corner(bc.edge_c2[e])) continue;
        if (!striation_edge && (f1 == secondary || f2 == secondary))
            striation_edge = e;
        else
            candidates[ncandidates++] = e;
    }
    if (!striation_edge) {
        if (report_missing_edge) painterr("Striation edge not found");
        return true;
    }
    const Vec n = {bc.face_nx[primary], bc.face_ny[primary], bc.face_nz[primary]};
    const Vec B = corner(bc.edge_c1[striation_edge]);
    const Vec across = cross(n, corner(bc.edge_c2[striation_edge]) - B);
    const double len = std::sqrt(dot(across, across));
    if (len == 0.0) return true;
    const Vec u = (-1.0 / len) * across;

    struct Candidate {
        Vec a, b;
        double t0, dt;
    };
    static Candidate use[cap_edges];
    int nuse = 0;
    for (int i = 0; i < ncandidates; ++i) {
        const int e = candidates[i];
        const Vec a = corner(bc.edge_c1[e]), b = corner(bc.edge_c2[e]);
        const double pa = dot(a - B, u), pb = dot(b - B, u);
        if (std::fabs(pb - pa) < wxgen.eq_tolerance) continue;
        use[nuse++] = {a, b, -pa / (pb - pa), spacing / (pb - pa)};
    }

    int drawn = 0;
    double side = 1.0;
    for (int q = 1; q <= max_lines && drawn < max_lines; ++q) {
        Vec ends[2];
        int met = 0;
        for (int i = 0; i < nuse && met < 2; ++i) {
            const double s = q * side * use[i].dt + use[i].t0;
            if (s > -edge_margin && s < 1.0 + edge_margin) ends[met++] = use[i].a + s * (use[i].b - use[i].a);
        }
        if (met == 0) {
            if (q == 1 && side > 0.0) {
                side = -1.0;
                q = 0;
                continue;
            }
            break;
        }
        if (met < 2) continue;
        ++drawn;
        if (!draw_segment(ends[0], ends[1], draw)) return false;
    }
    return true;
}

bool twins_present() { return bc.epitaxy_state == step_off && bc.ntwin > 0 && bc.ncrystal > 1; }

// Draw striation s; false when striation drawing ends.
bool draw_striation(int s, const Orbit& orbit, const StriationSegment& draw) {
    const bool twins = twins_present();
    int crystal = 1;
    if (bc.epitaxy_state != step_off || twins) crystal = bc.striation_crystal[s];
    if (crystal < 1 || crystal > bc.ncrystal || crystal > cap_crystals) crystal = 1;
    const bool every_individual = twins && bc.striation_crystal[s] == 0;
    const double spacing = bc.striation_spacing[s];

    for (int j = 0; j < orbit.count; ++j) {
        bool repeated = false;
        for (int i = 0; i < j && !repeated; ++i) repeated = same_striated(orbit, i, j);
        if (repeated) continue;

        for (int i = 0; i < orbit.count; ++i) {
            if (!same_striated(orbit, i, j) || same_zone(orbit, i, j)) continue;
            // The Cartesian images are real: the message names the striation's own face.
            const Hkl named = bc.cartesian_mode ? Hkl{bc.striation_face_hkl[s][1], bc.striation_face_hkl[s][2],
                                                      bc.striation_face_hkl[s][3]}
                                                : orbit.striated[j];
            char text[96];
            std::snprintf(text, sizeof text, "Striations on (%d %d %d) inconsistent with symmetry", named.h, named.k,
                          named.l);
            painterr(text);
            return false;
        }

        const int primary = find_face(crystal, orbit.striated[j], orbit.striated_q[j]);
        if (!primary) {
            painterr("Primary face not found");
            continue;
        }
        if (!twins && !faces_viewer(primary)) continue;
        const int secondary = find_face(crystal, orbit.direction[j], orbit.direction_q[j]);
        if (!secondary) {
            painterr("Secondary face not found");
            continue;
        }

        const int first_individual = every_individual ? 1 : crystal;
        const int last_individual = every_individual ? bc.ncrystal : crystal;
        for (int m = first_individual; m <= last_individual && m <= cap_crystals; ++m) {
            const int face_offset = every_individual ? bc.xtl_face_first[m] - bc.xtl_face_first[crystal] : 0;
            const int edge_offset = every_individual ? bc.xtl_edge_first[m] - bc.xtl_edge_first[crystal] : 0;
            const int p = primary + face_offset, q = secondary + face_offset;
            if (p < 1 || p > cap_faces || q < 1 || q > cap_faces) continue;
            if (twins && !faces_viewer(p)) continue;
            if (!striate_face(p, q, bc.xtl_edge_first[crystal] + edge_offset, bc.xtl_edge_last[crystal] + edge_offset,
                              spacing, draw, !twins))
                return false;
        }
    }
    return true;
}

}  // namespace

bool random_dashes(double x1, double y1, double z1, double x2, double y2, double z2, const StriationSegment& draw) {
    const Vec P = {x1, y1, z1}, Q = {x2, y2, z2};
    const double L = std::sqrt(dot(Q - P, Q - P));
    auto at = [&](double w) { return L > 0.0 ? P + (w / L) * (Q - P) : P; };
    auto dash_from = [&](double w0, double w1) {
        const Vec a = at(w0), b = at(w1);
        return draw(a.x, a.y, a.z, b.x, b.y, b.z);
    };
    bool dash = start_with_dash;
    double w = 0.0;
    for (;;) {
        if (dash) {
            const double next = w + dash_random.next() * bc.striation_max_length;
            if (!dash_from(w, next < L ? next : L)) return false;
            if (next >= L) break;
            w = next;
        } else {
            const double next = w + dash_random.next() * bc.striation_max_interval;
            if (next >= L) break;
            w = next;
        }
        dash = !dash;
    }
    start_with_dash = !start_with_dash;
    return true;
}

void striation_lines(const StriationSegment& draw) {
    const int nstriations = bc.nstriations < cap_striations ? bc.nstriations : cap_striations;
    if (nstriations <= 0) return;
    if (!bc.cartesian_mode && bc.point_group[1] == 0) return;
    dash_random = DashRandom{};
    start_with_dash = true;

    const ModelCounts saved = save_counts();
    bc.edges_in_faces = 1;
    static Orbit orbit;
    for (int s = 1; s <= nstriations; ++s) {
        if (!expand_striation(s, orbit, saved)) {
            if (wxgen.calc_abort) break;
            continue;
        }
        restore_counts(saved);
        bc.edges_in_faces = 1;
        if (!draw_striation(s, orbit, draw)) break;
    }
    restore_counts(saved);
}
