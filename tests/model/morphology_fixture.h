// Test support for the morphology engine: a clean model block with one crystal, form and cell
// setters, geometric property checks of a computed crystal, and an independent brute-force
// half-space intersection to compare corners with.
#pragma once

#include "blocks.h"
#include "faces.h"
#include "faces_cartesian.h"
#include "model_reset.h"
#include "pointgroups.h"
#include "symmetry_elements.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace morph_test {

// Append a form to crystal 1 (the last crystal).
inline int add_form(int h, int k, int l, double dist) {
    if (bc.nform >= cap_forms) {
        ADD_FAILURE() << "form list full";
        return bc.nform;
    }
    const int n = ++bc.nform;
    bc.form_hkl[n][1] = h, bc.form_hkl[n][2] = k, bc.form_hkl[n][3] = l;
    bc.form_dist[n] = dist;
    bc.xtl_form_last[1] = n;
    return n;
}

inline int add_cartesian_form(double x, double y, double z, double dist) {
    if (bc.nform >= cap_forms) {
        ADD_FAILURE() << "form list full";
        return bc.nform;
    }
    const int n = ++bc.nform;
    bc.form_q[n][1] = x, bc.form_q[n][2] = y, bc.form_q[n][3] = z;
    bc.form_dist[n] = dist;
    bc.xtl_form_last[1] = n;
    return n;
}

// Cartesian symmetry matrix m of crystal 1 from rows.
inline void set_symmetry_matrix(int m, const double rows[3][3]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) bc.symmat[r + 3 * c][m][1] = rows[r][c];
    if (bc.symmat_count[1] < m) bc.symmat_count[1] = m;
}

// Crystal 1's faces and face list again from its forms, as the calculation makes them before its
// corner search (with sector planes, those of one sector listed).
inline void faces_for_corner_search() {
    bc.ncorner = bc.nedge = bc.nface = bc.ncpface = 0;
    bc.cur_crystal = 1;
    bc.nsecface = 0;
    wxgen.calc_abort = 0;
    setigrp();
    if (bc.cartesian_mode) {
        seg2q();
        seg3q();
        qmultsym();
    } else {
        seg2();
        seg3();
        check_coinciding_faces(1);
        multsym();
    }
}

// A Cartesian crystal of the identity as the one operation, each face with its opposite: normals
// (made unit) and distances.
inline void cartesian_identity_crystal(const std::vector<std::array<double, 4>>& forms) {
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    reset_model(1);
    bc.cartesian_mode = 1;
    set_symmetry_matrix(1, identity);
    for (const auto& f : forms) {
        const double length = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        add_cartesian_form(f[0] / length, f[1] / length, f[2] / length, f[3]);
    }
}

inline double plane_offset(int f, double x, double y, double z) {
    return bc.face_nx[f] * x + bc.face_ny[f] * y + bc.face_nz[f] * z - bc.face_dist[f];
}

inline bool corner_lists(int c, int f) {
    for (int m = 1; m <= bc.corner_nface[c]; ++m)
        if (bc.corner_face[m][c] == f) return true;
    return false;
}

// Faces of crystal j that lie on at least one edge.
inline std::set<int> bounding_faces(int j) {
    std::set<int> faces;
    for (int e = bc.xtl_edge_first[j]; e <= bc.xtl_edge_last[j]; ++e) {
        faces.insert(bc.edge_f1[e]);
        faces.insert(bc.edge_f2[e]);
    }
    return faces;
}

// Geometric soundness of computed crystal j: corners on their faces and inside all others, edges
// joining two corners and two faces, every bounding face a polygon, and Euler's formula.
inline void expect_sound_polyhedron(int j = 1) {
    const int c0 = bc.xtl_corner_first[j], c1 = bc.xtl_corner_last[j];
    const int f0 = bc.xtl_face_first[j], f1 = bc.xtl_face_last[j];
    const int e0 = bc.xtl_edge_first[j], e1 = bc.xtl_edge_last[j];
    ASSERT_GT(c1, c0);
    for (int c = c0; c <= c1; ++c) {
        const double x = bc.corner_x[c], y = bc.corner_y[c], z = bc.corner_z[c];
        ASSERT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) << "corner " << c;
        ASSERT_GE(bc.corner_nface[c], 3) << "corner " << c;
        for (int m = 1; m <= bc.corner_nface[c]; ++m) {
            const int f = bc.corner_face[m][c];
            ASSERT_GE(f, f0);
            ASSERT_LE(f, f1);
            EXPECT_LE(std::fabs(plane_offset(f, x, y, z)), 1e-5) << "corner " << c << " face " << f;
        }
        for (int f = f0; f <= f1; ++f)
            if (!corner_lists(c, f)) EXPECT_LE(plane_offset(f, x, y, z), 1e-5) << "corner " << c << " outside face " << f;
    }
    std::vector<int> edges_on_face(f1 + 1, 0), corners_on_face(f1 + 1, 0);
    for (int e = e0; e <= e1; ++e) {
        const int a = bc.edge_c1[e], b = bc.edge_c2[e], fa = bc.edge_f1[e], fb = bc.edge_f2[e];
        ASSERT_TRUE(a >= c0 && a <= c1 && b >= c0 && b <= c1 && a != b) << "edge " << e;
        ASSERT_TRUE(fa >= f0 && fa <= f1 && fb >= f0 && fb <= f1 && fa != fb) << "edge " << e;
        EXPECT_TRUE(corner_lists(a, fa) && corner_lists(a, fb) && corner_lists(b, fa) && corner_lists(b, fb)) << "edge " << e;
        ++edges_on_face[fa];
        ++edges_on_face[fb];
    }
    for (int c = c0; c <= c1; ++c)
        for (int m = 1; m <= bc.corner_nface[c]; ++m) ++corners_on_face[bc.corner_face[m][c]];
    const std::set<int> faces = bounding_faces(j);
    for (int f : faces) EXPECT_EQ(edges_on_face[f], corners_on_face[f]) << "face " << f << " is no closed polygon";
    const int corners = c1 - c0 + 1, edge_count = e1 - e0 + 1;
    EXPECT_EQ(corners - edge_count + static_cast<int>(faces.size()), 2)
        << corners << " corners, " << edge_count << " edges, " << faces.size() << " faces";
}

// ---- Independent half-space intersection ----

struct Vec {
    double x, y, z;
};
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec operator*(double s, Vec a) { return {s * a.x, s * a.y, s * a.z}; }
inline double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double norm(Vec a) { return std::sqrt(dot(a, a)); }

// Corner c of the computed model, and the unit normal of its face f.
inline Vec corner_point(int c) { return {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]}; }
inline Vec face_normal(int f) { return {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]}; }

struct Plane {
    Vec n;
    double d;
    int face;
};

struct Vertex {
    Vec p;
    std::set<int> faces;
};

// Crystal 1's face planes computed here from the indices and the cell in a frame of our own (a along x,
// b in the x-y plane), turned into the engine's frame through its axes; checks that those axes are a
// proper rotation of the cell. Cartesian mode: the faces' real indices.
inline std::vector<Plane> independent_planes(int j = 1) {
    std::vector<Plane> planes;
    if (bc.cartesian_mode) {
        for (int f = bc.xtl_face_first[j]; f <= bc.xtl_face_last[j]; ++f) {
            Vec n{bc.face_q[f][1], bc.face_q[f][2], bc.face_q[f][3]};
            planes.push_back({(1.0 / norm(n)) * n, bc.face_dist[f], f});
        }
        return planes;
    }
    const double rad = 3.14159265358979323846 / 180.0;
    const double a = bc.cell_a[j], b = bc.cell_b[j], c = bc.cell_c[j];
    const double ca = std::cos(bc.cell_alpha[j] * rad), cb = std::cos(bc.cell_beta[j] * rad),
                 cg = std::cos(bc.cell_gamma[j] * rad), sg = std::sin(bc.cell_gamma[j] * rad);
    const Vec A{a, 0, 0}, B{b * cg, b * sg, 0};
    const double cy = (ca - cb * cg) / sg;
    const Vec C{c * cb, c * cy, c * std::sqrt(1.0 - cb * cb - cy * cy)};
    const double volume = dot(A, cross(B, C));
    const Vec ra = (1.0 / volume) * cross(B, C), rb = (1.0 / volume) * cross(C, A), rc = (1.0 / volume) * cross(A, B);
    // Rotation R with (our axes)·R = (engine axes): R = T^-1 E, and T^-1 has columns a*, b*, c*.
    const Vec E[3] = {{bc.xtl_axes[0][j], bc.xtl_axes[1][j], bc.xtl_axes[2][j]},
                      {bc.xtl_axes[3][j], bc.xtl_axes[4][j], bc.xtl_axes[5][j]},
                      {bc.xtl_axes[6][j], bc.xtl_axes[7][j], bc.xtl_axes[8][j]}};
    const Vec rec[3] = {ra, rb, rc};
    double R[3][3];
    for (int r = 0; r < 3; ++r) {
        const double row[3] = {r == 0 ? rec[0].x : r == 1 ? rec[0].y : rec[0].z,
                               r == 0 ? rec[1].x : r == 1 ? rec[1].y : rec[1].z,
                               r == 0 ? rec[2].x : r == 1 ? rec[2].y : rec[2].z};
        R[r][0] = row[0] * E[0].x + row[1] * E[1].x + row[2] * E[2].x;
        R[r][1] = row[0] * E[0].y + row[1] * E[1].y + row[2] * E[2].y;
        R[r][2] = row[0] * E[0].z + row[1] * E[1].z + row[2] * E[2].z;
    }
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 3; ++s) {
            double v = 0.0;
            for (int k = 0; k < 3; ++k) v += R[r][k] * R[s][k];
            EXPECT_NEAR(v, r == s ? 1.0 : 0.0, 2e-6) << "engine axes are not a rotation of the cell";
        }
    for (int f = bc.xtl_face_first[j]; f <= bc.xtl_face_last[j]; ++f) {
        const Vec t = bc.face_hkl[f][1] * 1.0 * ra + bc.face_hkl[f][2] * 1.0 * rb + bc.face_hkl[f][3] * 1.0 * rc;
        const Vec n{t.x * R[0][0] + t.y * R[1][0] + t.z * R[2][0], t.x * R[0][1] + t.y * R[1][1] + t.z * R[2][1],
                    t.x * R[0][2] + t.y * R[1][2] + t.z * R[2][2]};
        planes.push_back({(1.0 / norm(n)) * n, bc.face_dist[f], f});
    }
    return planes;
}

// Every triple of planes intersected; points inside all planes kept, coinciding points merged.
inline std::vector<Vertex> brute_force_vertices(const std::vector<Plane>& planes) {
    std::vector<Vertex> out;
    const size_t n = planes.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k) {
                const Vec a = planes[i].n, b = planes[j].n, c = planes[k].n;
                const double det = dot(a, cross(b, c));
                if (std::fabs(det) < 1e-9) continue;
                const Vec p = (1.0 / det) * (planes[i].d * cross(b, c) + planes[j].d * cross(c, a) + planes[k].d * cross(a, b));
                bool inside = true;
                for (const Plane& q : planes)
                    if (dot(q.n, p) - q.d > 1e-7) {
                        inside = false;
                        break;
                    }
                if (!inside) continue;
                bool merged = false;
                for (Vertex& v : out)
                    if (norm(v.p - p) < 1e-6) merged = true;
                if (merged) continue;
                Vertex v{p, {}};
                for (const Plane& q : planes)
                    if (std::fabs(dot(q.n, p) - q.d) < 1e-6) v.faces.insert(q.face);
                out.push_back(v);
            }
    return out;
}

// The engine's corners of crystal j equal the independent vertices within 1e-6, with the same faces.
inline void expect_corners_match_independent(int j = 1) {
    const std::vector<Plane> planes = independent_planes(j);
    for (const Plane& p : planes) {
        EXPECT_NEAR(p.n.x, bc.face_nx[p.face], 1e-6) << "normal of face " << p.face;
        EXPECT_NEAR(p.n.y, bc.face_ny[p.face], 1e-6) << "normal of face " << p.face;
        EXPECT_NEAR(p.n.z, bc.face_nz[p.face], 1e-6) << "normal of face " << p.face;
    }
    const std::vector<Vertex> expected = brute_force_vertices(planes);
    const int c0 = bc.xtl_corner_first[j], c1 = bc.xtl_corner_last[j];
    ASSERT_EQ(static_cast<int>(expected.size()), c1 - c0 + 1) << "number of corners";
    for (const Vertex& v : expected) {
        int found = 0;
        for (int c = c0; c <= c1 && !found; ++c)
            if (std::fabs(bc.corner_x[c] - v.p.x) <= 1e-6 && std::fabs(bc.corner_y[c] - v.p.y) <= 1e-6 &&
                std::fabs(bc.corner_z[c] - v.p.z) <= 1e-6)
                found = c;
        ASSERT_NE(found, 0) << "no corner at " << v.p.x << " " << v.p.y << " " << v.p.z;
        std::set<int> listed;
        for (int m = 1; m <= bc.corner_nface[found]; ++m) listed.insert(bc.corner_face[m][found]);
        EXPECT_EQ(listed, v.faces) << "faces of corner " << found;
    }
}

// Prompts seen that are not repeated-form notices.
inline std::vector<std::string> other_prompts(const kaldex::test::ScriptedSeam& seam) {
    std::vector<std::string> out;
    for (const auto& p : seam.seen())
        if (p.text.find("- delete new one") == std::string::npos) out.push_back(p.caption + ": " + p.text);
    return out;
}

}  // namespace morph_test
