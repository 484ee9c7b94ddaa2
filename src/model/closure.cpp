#include "closure.h"

#include "blocks.h"
#include "calc_limits.h"
#include "corner_replication.h"
#include "corner_step.h"
#include "edges.h"
#include "faces.h"
#include "faces_cartesian.h"
#include "insertion_sort.h"
#include "pointgroups.h"
#include "symmetry_elements.h"
#include "ui_utils.h"
#include "user_seam.h"
#include "vec3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

bool unit_edge_direction(int e, double v[3]) {
    const int a = bc.edge_c1[e], b = bc.edge_c2[e];
    v[0] = bc.corner_x[a] - bc.corner_x[b];
    v[1] = bc.corner_y[a] - bc.corner_y[b];
    v[2] = bc.corner_z[a] - bc.corner_z[b];
    // Scaled by a power of two near its length first (exact): the squares of an edge of a crystal of
    // any size neither overflow nor vanish.
    const double largest = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
    if (largest > 0.0 && std::isfinite(largest)) {
        // A normal largest has its exponent in its bits, and 2^-exponent is a normal number but for
        // the extremes: then a product is ldexp's rounding of the same.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &largest, sizeof bits);
        const int biased = static_cast<int>((bits >> 52) & 0x7ff);
        if (biased >= 1 && biased <= 2045) {
            const std::uint64_t scale_bits = static_cast<std::uint64_t>(2046 - biased) << 52;
            double scale = 0.0;
            std::memcpy(&scale, &scale_bits, sizeof scale);
            for (int i = 0; i < 3; ++i) v[i] *= scale;
        } else {
            for (int i = 0; i < 3; ++i) v[i] = std::ldexp(v[i], -std::ilogb(largest));
        }
    }
    const double len = vec3::norm(v);
    if (!(len > 0.0)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= len;
    return true;
}

// Unit directions v and u are parallel, either way, within eq_tolerance along each axis: edges, which
// have no outward side, unlike the face normals of same_normal (corner_rules.h).
bool parallel(const double v[3], const double u[3]) {
    const double t = wxgen.eq_tolerance;
    bool same = true, opposite = true;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(v[i] - u[i]) > t) same = false;
        if (std::fabs(v[i] + u[i]) > t) opposite = false;
    }
    return same || opposite;
}

// Edge e is crystal k's own. A crystal's edge range may hold edges of other crystals (the
// intercrystal edges of an interpenetration twin follow the crystal they were built on): those with
// a face of another crystal are not its own.
inline bool own_edge(int k, int e) {
    if (bc.ncrystal <= 1) return true;
    const int f1 = bc.edge_f1[e], f2 = bc.edge_f2[e];
    return f1 >= 1 && f1 <= cap_faces && f2 >= 1 && f2 <= cap_faces && bc.face_xtl[f1] == k && bc.face_xtl[f2] == k;
}

// Three edges of crystal k (any crystal: 0) among first..last with independent directions.
bool edges_span_a_solid(int k, int first, int last) {
    auto counted = [k](int e) { return k == 0 || own_edge(k, e); };
    double u[3], w[3], n[3];
    int e = first;
    while (e <= last && !(counted(e) && unit_edge_direction(e, u))) ++e;
    bool have_w = false;
    for (++e; e <= last; ++e) {
        double v[3];
        if (!counted(e) || !unit_edge_direction(e, v)) continue;
        if (!have_w) {
            if (parallel(v, u)) continue;
            for (int i = 0; i < 3; ++i) w[i] = v[i];
            vec3::cross(u, w, n);
            have_w = true;
            continue;
        }
        if (!parallel(v, w) && std::fabs(vec3::dot(v, n)) > wxgen.eq_tolerance) return true;
    }
    return false;
}

// v[i] and v[j] in order, the exchange of the sorting networks below.
inline void order_pair(int* v, int i, int j) {
    const int a = v[i], b = v[j];
    v[i] = std::min(a, b), v[j] = std::max(a, b);
}

// The six faces at a corner of three edges put in order by a fixed network of twelve exchanges,
// the commonest corner without the shifts of an insertion.
void sort_faces_of_three_edges(int* v) {
    auto order = [v](int i, int j) { order_pair(v, i, j); };
    order(0, 5), order(1, 3), order(2, 4);
    order(1, 2), order(3, 4);
    order(0, 3), order(2, 5);
    order(0, 1), order(2, 3), order(4, 5);
    order(1, 2), order(3, 4);
}

// The eight faces at a corner of four edges (where a form touches a corner) by a network of
// nineteen exchanges.
void sort_faces_of_four_edges(int* v) {
    auto order = [v](int i, int j) { order_pair(v, i, j); };
    order(0, 2), order(1, 3), order(4, 6), order(5, 7);
    order(0, 4), order(1, 5), order(2, 6), order(3, 7);
    order(0, 1), order(2, 3), order(4, 5), order(6, 7);
    order(2, 4), order(3, 5);
    order(1, 4), order(3, 6);
    order(1, 2), order(3, 4), order(5, 6);
}

void add_imaginary_face(int h, int k, int l, double distance) {
    if (wxgen.calc_abort) return;
    const int f = new_face();
    if (f == 0) return;
    bc.face_hkl[f][1] = h;
    bc.face_hkl[f][2] = k;
    bc.face_hkl[f][3] = l;
    bc.face_dist[f] = distance;
    bc.face_xtl[f] = 1;
    bc.face_form[f] = 0;  // imaginary faces belong to no form
}

// The edges of crystal k: all edges while the model holds one crystal.
void crystal_edges(int k, int& first, int& last) {
    if (bc.ncrystal <= 1) {
        first = 1;
        last = bc.nedge;
    } else {
        first = bc.xtl_edge_first[k];
        last = bc.xtl_edge_last[k];
    }
    first = std::max(first, 1);
    last = std::min(last, cap_edges);
}

}  // namespace

Closure closure_of(int k, ClosureCounts* counts) {
    int first = 0, last = 0;
    crystal_edges(k, first, last);
    if (counts) *counts = ClosureCounts{};
    if (first > last) return Closure::no_edges;
    // The faces at each corner, once per edge end: a corner's edges grouped by counting, over the
    // corners lo..hi the crystal's own edges end at.
    static std::vector<int> own, start, faces_at, face_seen;
    static int generation = 0;
    start.assign(static_cast<size_t>(std::max(bc.ncorner, 0)) + 2, 0);
    face_seen.resize(static_cast<size_t>(cap_faces) + 1, 0);
    if (++generation == 0) std::fill(face_seen.begin(), face_seen.end(), 0), generation = 1;
    own.clear();
    int face_count = 0, lo = bc.ncorner + 1, hi = 0;
    bool bad_corner = false;
    const bool all_own = bc.ncrystal <= 1;
    for (int e = first; e <= last; ++e) {
        if (!all_own && !own_edge(k, e)) continue;
        own.push_back(e);
        auto count_face = [&](int f) {
            if (f >= 0 && f <= cap_faces && face_seen[static_cast<size_t>(f)] != generation)
                face_seen[static_cast<size_t>(f)] = generation, ++face_count;
        };
        auto count_end = [&](int c) {
            if (c < 1 || c > bc.ncorner) {
                bad_corner = true;
                return;
            }
            start[static_cast<size_t>(c) + 1] += 2;
            lo = std::min(lo, c), hi = std::max(hi, c);
        };
        count_face(bc.edge_f1[e]), count_face(bc.edge_f2[e]);
        count_end(bc.edge_c1[e]), count_end(bc.edge_c2[e]);
    }
    const int edge_count = static_cast<int>(own.size());
    if (edge_count == 0) return Closure::no_edges;
    if (lo > hi) lo = 1, hi = 0;
    const auto from = static_cast<size_t>(lo), to = static_cast<size_t>(hi) + 1;  // corner c's faces: start[c]..start[c + 1]
    int corner_count = 0;
    for (size_t c = from; c < to; ++c) corner_count += start[c + 1] > 0;
    for (size_t c = from + 1; c <= to; ++c) start[c] += start[c - 1];
    faces_at.assign(static_cast<size_t>(start[to]), 0);
    static std::vector<int> filled;
    filled.assign(start.begin(), start.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    for (int e : own) {
        const int f1 = bc.edge_f1[e], f2 = bc.edge_f2[e];
        auto fill_end = [&](int c) {
            if (c < 1 || c > bc.ncorner) return;
            int& next = filled[static_cast<size_t>(c)];
            faces_at[static_cast<size_t>(next)] = f1, faces_at[static_cast<size_t>(next) + 1] = f2;
            next += 2;
        };
        fill_end(bc.edge_c1[e]), fill_end(bc.edge_c2[e]);
    }
    const ClosureCounts got{face_count, corner_count, edge_count};
    if (counts) *counts = got;
    if (!edges_span_a_solid(k, first, last)) return Closure::no_solid;
    if (bad_corner || got.corners - got.edges + got.faces != 2) return Closure::open;
    // Round each face through a corner two of its edges meet there: the faces at a corner in order,
    // each face twice.
    for (size_t c = from; c < to; ++c) {
        int* in_order = faces_at.data() + start[c];
        const size_t n = static_cast<size_t>(start[c + 1] - start[c]);
        if (n == 6)
            sort_faces_of_three_edges(in_order);
        else if (n == 8)
            sort_faces_of_four_edges(in_order);
        else
            insertion_sort(in_order, n);
        for (size_t i = 0; i < n; i += 2)
            if (i + 1 >= n || in_order[i + 1] != in_order[i] || (i + 2 < n && in_order[i + 2] == in_order[i]))
                return Closure::open;
    }
    return Closure::whole;
}

bool closed_form(int j) {
    const int faces = bc.xtl_face_last[j] - bc.xtl_face_first[j] + 1;
    const int corners = bc.xtl_corner_last[j] - bc.xtl_corner_first[j] + 1;
    const int edge_count = bc.xtl_edge_last[j] - bc.xtl_edge_first[j] + 1;
    return corners > 3 && faces > 3 && edge_count > 3 &&
           edges_span_a_solid(0, bc.xtl_edge_first[j], bc.xtl_edge_last[j]);
}

void clstst(int& open, int& other) {
    other = 0;
    open = 0;
    const int j = bc.cur_crystal;
    if (closed_form(j)) return;
    const int faces = bc.xtl_face_last[j] - bc.xtl_face_first[j] + 1;
    const int corners = bc.xtl_corner_last[j] - bc.xtl_corner_first[j] + 1;
    const int edge_count = bc.xtl_edge_last[j] - bc.xtl_edge_first[j] + 1;

    char text[256];
    if (bc.ncrystal > 1)
        std::snprintf(text, sizeof text, "Closed form not defined for crystal %d: ", j);
    else
        std::snprintf(text, sizeof text, "Closed form not defined: ");
    std::string message = text;
    std::snprintf(text, sizeof text, "%d faces, %d corners, %d edges", faces, corners, edge_count);
    message += text;
    if (bc.ncrystal > 1 || bc.ntwin != 0) {
        kaldex::ask(message, "Message", wxOK);
    } else {
        message += " - do you want to calculate again to find imaginary edges?";
        if (kaldex::ask(message, "", wxOK | wxCANCEL) == wxOK) bc.open_form = 1;
    }
    open = 1;
}

void addxhkl(double distance) {
    const int j = bc.cur_crystal;
    const double v[3] = {wxgen.rot_angles[1], wxgen.rot_angles[2], wxgen.rot_angles[3]};
    const int passes = bc.sym_sign_mode[j] == sign_mode_plus ? 1 : 2;
    for (int pass = 0; pass < passes; ++pass) {
        const double sign = pass == 0 ? 1.0 : -1.0;
        // imaginary faces belong to no form
        if (!append_unit_images(j, v, sign, bc.xtl_face_first[j], wxgen.eq_tolerance, distance, 0)) return;
    }
}

// Largest distance of a corner or form of crystal 1 from the centre.
double crystal_reach() {
    double reach = 0.0;
    for (int c = 1; c <= bc.ncorner; ++c) {
        double r = std::sqrt(bc.corner_x[c] * bc.corner_x[c] + bc.corner_y[c] * bc.corner_y[c] +
                             bc.corner_z[c] * bc.corner_z[c]);
        // Where the squares overflow, the length taken without them.
        if (std::isinf(r)) r = vec3::length(bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]);
        if (r > reach) reach = r;
    }
    for (int n = 1; n <= bc.xtl_form_last[1] && n <= cap_forms; ++n)
        if (bc.form_dist[n] > reach) reach = bc.form_dist[n];
    return reach;
}

// The imaginary faces of the Cartesian mode: the images of the six axis directions.
void add_cartesian_imaginary_faces(double distance) {
    static const double directions[6][3] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
    for (const auto& d : directions) {
        for (int i = 0; i < 3; ++i) wxgen.rot_angles[i + 1] = d[i];
        addxhkl(distance);
        if (wxgen.calc_abort) return;
    }
}

// The imaginary faces from Miller indices: pinacoid and a prism that fits the point group.
void add_indexed_imaginary_faces(double distance) {
    const bool rhombohedral = bc.xtl_rhombo[1] != 0;
    const int pg = bc.orient_setting;
    if (!rhombohedral) {
        add_imaginary_face(0, 0, 1, distance);
        add_imaginary_face(0, 0, -1, distance);
    }
    // Trigonal groups get a trigonal prism, hexagonal ones the hexagonal prism. The alternative
    // trigonal orientations (312, 31m, -31m) have their mirrors and twofold axes across the
    // trigonal prism, which only the hexagonal prism matches.
    const bool trigonal = pg_crystal_system(pg) == system_trigonal;
    const bool hexagonal =
        pg_crystal_system(pg) == system_hexagonal || (trigonal && bc.sym_axis_setting != sym_axis_standard);
    if (!trigonal && !hexagonal) {
        add_imaginary_face(1, 0, 0, distance);
        add_imaginary_face(-1, 0, 0, distance);
        add_imaginary_face(0, 1, 0, distance);
        add_imaginary_face(0, -1, 0, distance);
    } else if (rhombohedral) {
        add_imaginary_face(1, 1, 1, distance);
        add_imaginary_face(-1, -1, -1, distance);
        add_imaginary_face(2, -1, -1, distance);
        add_imaginary_face(-1, -1, 2, distance);
        add_imaginary_face(-1, 2, -1, distance);
    } else {
        add_imaginary_face(1, 0, 0, distance);
        add_imaginary_face(-1, 1, 0, distance);
        add_imaginary_face(0, -1, 0, distance);
        if (hexagonal) {
            add_imaginary_face(0, 1, 0, distance);
            add_imaginary_face(-1, 0, 0, distance);
            add_imaginary_face(1, -1, 0, distance);
        }
    }
}

// Corners, edges and the closure test of crystal 1 with its imaginary faces.
void recalculate_with_imaginary_faces() {
    bc.no_dup_suppression = 0;
    bc.ncorner = bc.nedge = bc.ncpface = bc.nsecface = 0;
    wxgen.calc_abort = 0;
    bc.section_added_corners = bc.section_added_edges = 0;
    bc.cur_crystal = 1;
    setigrp();

    if (bc.cartesian_mode) {
        seg3q();
        qmultsym();
    } else {
        seg3();
        if (wxgen.calc_abort) return;
        multsym();
    }
    if (wxgen.calc_abort) return;
    const LengthScale scale = seg4();
    if (wxgen.calc_abort) return;
    if (bc.nsecface && !bc.cartesian_mode) {
        sseg(scale);
        if (wxgen.calc_abort) return;
    }
    edges();
    if (wxgen.calc_abort) return;
    int open = 0, other = 0;
    clstst(open, other);
}

void imagine() {
    const double reach = crystal_reach();
    const double distance = bc.ncorner > 0 ? static_cast<double>(1.1f) * reach : 1.5 * reach;

    bc.cur_crystal = 1;
    setigrp();
    if (bc.cartesian_mode)
        add_cartesian_imaginary_faces(distance);
    else
        add_indexed_imaginary_faces(distance);
    if (wxgen.calc_abort) return;
    bc.xtl_face_last[1] = bc.nface;
    recalculate_with_imaginary_faces();
}
