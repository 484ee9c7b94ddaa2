#include "closure.h"

#include "blocks.h"
#include "calc_limits.h"
#include "corner_replication.h"
#include "corners.h"
#include "edges.h"
#include "faces.h"
#include "faces_cartesian.h"
#include "pointgroups.h"
#include "symmetry_elements.h"
#include "ui_utils.h"
#include "user_seam.h"
#include "vec3.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

bool unit_edge_direction(int e, double v[3]) {
    const int a = bc.edge_c1[e], b = bc.edge_c2[e];
    v[0] = bc.corner_x[a] - bc.corner_x[b];
    v[1] = bc.corner_y[a] - bc.corner_y[b];
    v[2] = bc.corner_z[a] - bc.corner_z[b];
    const double len = vec3::norm(v);
    if (!(len > 0.0)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= len;
    return true;
}

bool parallel(const double v[3], const double u[3]) {
    const double t = wxgen.eq_tolerance;
    bool same = true, opposite = true;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(v[i] - u[i]) > t) same = false;
        if (std::fabs(v[i] + u[i]) > t) opposite = false;
    }
    return same || opposite;
}

// Three edges with independent directions.
bool edges_span_a_solid(int first, int last) {
    double u[3], w[3], n[3];
    int e = first;
    while (e <= last && !unit_edge_direction(e, u)) ++e;
    bool have_w = false;
    for (++e; e <= last; ++e) {
        double v[3];
        if (!unit_edge_direction(e, v)) continue;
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

}  // namespace

void clstst(int& open, int& other) {
    other = 0;
    open = 0;
    const int j = bc.cur_crystal;
    const int faces = bc.xtl_face_last[j] - bc.xtl_face_first[j] + 1;
    const int corners = bc.xtl_corner_last[j] - bc.xtl_corner_first[j] + 1;
    const int edge_count = bc.xtl_edge_last[j] - bc.xtl_edge_first[j] + 1;
    if (corners > 3 && faces > 3 && edge_count > 3 && edges_span_a_solid(bc.xtl_edge_first[j], bc.xtl_edge_last[j]))
        return;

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
        const double r = std::sqrt(bc.corner_x[c] * bc.corner_x[c] + bc.corner_y[c] * bc.corner_y[c] +
                                   bc.corner_z[c] * bc.corner_z[c]);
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
