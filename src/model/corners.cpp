#include "corners.h"

#include "blocks.h"
#include "calc_limits.h"
#include "ui_utils.h"

#include <algorithm>
#include <cmath>

namespace {

// A point that lies outside a listed face by more than this cannot match a stored corner:
// stored corners are inside within inside_tolerance and a match moves at most
// corner_match_tolerance along each axis (at most sqrt 3 times that along a unit normal).
constexpr double no_match_margin = inside_tolerance + 2.0 * corner_match_tolerance;
// The same with room for rounding, for the pre-selection along the line of two planes.
constexpr double line_margin = no_match_margin + 1e-9;

bool corner_has_face(int c, int f) {
    for (int m = 1; m <= bc.corner_nface[c]; ++m)
        if (bc.corner_face[m][c] == f) return true;
    return false;
}

// Append face f to corner c unless it is listed; false after a capacity overflow.
bool add_corner_face(int c, int f) {
    if (corner_has_face(c, f)) return true;
    const int limit = corner_face_limit();
    if (over_capacity(bc.corner_nface[c] + 1, limit, "faces on corner")) {
        bc.corner_nface[c] = limit;
        return false;
    }
    bc.corner_face[++bc.corner_nface[c]][c] = f;
    return true;
}

int find_corner(int first, const double p[3]) {
    for (int c = first < 1 ? 1 : first; c <= bc.ncorner; ++c)
        if (std::fabs(p[0] - bc.corner_x[c]) <= corner_match_tolerance &&
            std::fabs(p[1] - bc.corner_y[c]) <= corner_match_tolerance &&
            std::fabs(p[2] - bc.corner_z[c]) <= corner_match_tolerance)
            return c;
    return 0;
}

void add_corner(const double p[3], int f1, int f2, int f3) {
    const int limit = corner_limit();
    if (over_capacity(bc.ncorner + 1, limit, "corners")) {
        bc.ncorner = limit;
        return;
    }
    const int c = ++bc.ncorner;
    bc.corner_x[c] = p[0];
    bc.corner_y[c] = p[1];
    bc.corner_z[c] = p[2];
    bc.corner_nface[c] = 3;
    bc.corner_face[1][c] = f1;
    bc.corner_face[2][c] = f2;
    bc.corner_face[3][c] = f3;
}

double outside_by(int f, const double p[3]) {
    return bc.face_nx[f] * p[0] + bc.face_ny[f] * p[1] + bc.face_nz[f] * p[2] - bc.face_dist[f];
}

// P inside every face numbered first..last that belongs to crystal xtl.
bool inside_faces_of_crystal(const double p[3], int first, int last, int xtl) {
    for (int f = first < 1 ? 1 : first; f <= last && f <= cap_faces; ++f)
        if (bc.face_xtl[f] == xtl && outside_by(f, p) > inside_tolerance) return false;
    return true;
}

// Solve rows(n)·P = d; false when the planes meet in no single point.
bool solve_planes(const double n[3][3], const double d[3], double p[3]) {
    const double c12[3] = {n[1][1] * n[2][2] - n[1][2] * n[2][1], n[1][2] * n[2][0] - n[1][0] * n[2][2],
                           n[1][0] * n[2][1] - n[1][1] * n[2][0]};
    const double c20[3] = {n[2][1] * n[0][2] - n[2][2] * n[0][1], n[2][2] * n[0][0] - n[2][0] * n[0][2],
                           n[2][0] * n[0][1] - n[2][1] * n[0][0]};
    const double c01[3] = {n[0][1] * n[1][2] - n[0][2] * n[1][1], n[0][2] * n[1][0] - n[0][0] * n[1][2],
                           n[0][0] * n[1][1] - n[0][1] * n[1][0]};
    const double det = n[0][0] * c12[0] + n[0][1] * c12[1] + n[0][2] * c12[2];
    if (std::fabs(det) <= wxgen.eq_tolerance) return false;
    for (int i = 0; i < 3; ++i) p[i] = (d[0] * c12[i] + d[1] * c20[i] + d[2] * c01[i]) / det;
    return true;
}

// The face list of the corner search, copied for a tight inner loop.
struct ListedPlanes {
    int count = 0;
    int face[cap_faces + 1];
    double nx[cap_faces + 1], ny[cap_faces + 1], nz[cap_faces + 1], d[cap_faces + 1];
};
ListedPlanes listed;

}  // namespace

void iloop(int check_crystals, int twin_mode) {
    double n[3][3], d[3], p[3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) n[r][c] = wxgen.work_matrix1[r + 1][c + 1];
        d[r] = wxgen.rot_angles[r + 1];
    }
    if (!solve_planes(n, d, p)) return;
    for (int i = 0; i < 3; ++i) bc.vtmp[2][i + 1] = p[i];
    const int f1 = bc.work_20, f2 = bc.work_44, f3 = bc.work_52;
    const int xtl_a = bc.work_48, xtl_b = bc.work_56;
    const int k = bc.cur_crystal;
    const bool whole_model = twin_mode && bc.epitaxy_state == 0;
    const int first_corner = whole_model ? 1 : bc.xtl_corner_first[k];
    const int first_face = whole_model ? 1 : bc.xtl_face_first[k];
    const int last_face = bc.nface_list < cap_faces ? bc.nface_list : cap_faces;

    if (const int c = find_corner(first_corner, p)) {
        if (!twin_mode) {
            add_corner_face(c, f3);
            return;
        }
        if (!corner_has_face(c, f1)) {
            if (!check_crystals || inside_faces_of_crystal(p, first_face, last_face, xtl_b)) {
                if (!add_corner_face(c, f1)) return;
                if (!add_corner_face(c, f2)) return;
            }
        } else if (!add_corner_face(c, f2)) {
            return;
        }
        if (!corner_has_face(c, f3) && (!check_crystals || inside_faces_of_crystal(p, first_face, last_face, xtl_a)))
            add_corner_face(c, f3);
        return;
    }

    if (!twin_mode) {
        for (int i = 1; i <= last_face; ++i)
            if (outside_by(bc.face_list[i], p) > inside_tolerance) return;
    } else {
        const bool two_crystals_only = check_crystals && bc.ncrystal > 2;
        for (int f = first_face < 1 ? 1 : first_face; f <= last_face; ++f) {
            if (two_crystals_only && bc.face_xtl[f] != xtl_a && bc.face_xtl[f] != xtl_b) continue;
            if (outside_by(f, p) > inside_tolerance) return;
        }
    }
    add_corner(p, f1, f2, f3);
}

void seg4() {
    const int j = bc.cur_crystal;
    bc.xtl_corner_first[j] = bc.ncorner + 1;
    const int count = bc.nface_list < cap_faces ? bc.nface_list : cap_faces;
    listed.count = count;
    for (int i = 1; i <= count; ++i) {
        const int f = bc.face_list[i];
        listed.face[i] = f;
        listed.nx[i] = bc.face_nx[f];
        listed.ny[i] = bc.face_ny[f];
        listed.nz[i] = bc.face_nz[f];
        listed.d[i] = bc.face_dist[f];
    }
    const int first_corner = bc.xtl_corner_first[j];
    int hint = 1;  // the listed face that last rejected a point: usually rejects the next one too
    for (int a = 1; a <= count - 2; ++a) {
        for (int b = a + 1; b <= count - 1; ++b) {
            const double ab[3] = {listed.ny[a] * listed.nz[b] - listed.nz[a] * listed.ny[b],
                                  listed.nz[a] * listed.nx[b] - listed.nx[a] * listed.nz[b],
                                  listed.nx[a] * listed.ny[b] - listed.ny[a] * listed.nx[b]};
            // With unit normals |det| <= |n_a x n_b|: parallel pairs give no point with any third plane.
            const double ab_len2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
            if (std::sqrt(ab_len2) * (1.0 + 1e-9) <= wxgen.eq_tolerance) continue;

            // The line where planes a and b meet, p0 + t·ab, and the stretch [low, high] of it that lies
            // within no_match_margin of every listed plane: a third plane meeting the line outside that
            // stretch gives a point that can neither be a corner nor match one.
            const double nab = listed.nx[a] * listed.nx[b] + listed.ny[a] * listed.ny[b] + listed.nz[a] * listed.nz[b];
            const double wa = (listed.d[a] - listed.d[b] * nab) / ab_len2, wb = (listed.d[b] - listed.d[a] * nab) / ab_len2;
            const double p0[3] = {wa * listed.nx[a] + wb * listed.nx[b], wa * listed.ny[a] + wb * listed.ny[b],
                                  wa * listed.nz[a] + wb * listed.nz[b]};
            double low = -HUGE_VAL, high = HUGE_VAL;
            for (int i = 1; i <= count && low <= high; ++i) {
                const double slope = listed.nx[i] * ab[0] + listed.ny[i] * ab[1] + listed.nz[i] * ab[2];
                const double offset =
                    listed.nx[i] * p0[0] + listed.ny[i] * p0[1] + listed.nz[i] * p0[2] - listed.d[i];
                if (slope == 0.0) {
                    if (offset > line_margin) low = HUGE_VAL;
                } else if (slope > 0.0) {
                    high = std::min(high, (line_margin - offset) / slope);
                } else {
                    low = std::max(low, (line_margin - offset) / slope);
                }
            }
            if (!(low <= high)) continue;

            for (int c = b + 1; c <= count; ++c) {
                const double det = listed.nx[c] * ab[0] + listed.ny[c] * ab[1] + listed.nz[c] * ab[2];
                if (std::fabs(det) <= wxgen.eq_tolerance) continue;
                const double t =
                    (listed.d[c] - listed.nx[c] * p0[0] - listed.ny[c] * p0[1] - listed.nz[c] * p0[2]) / det;
                if (t < low || t > high) continue;
                // P = (d_a (n_b x n_c) + d_b (n_c x n_a) + d_c (n_a x n_b)) / det
                const double bc_[3] = {listed.ny[b] * listed.nz[c] - listed.nz[b] * listed.ny[c],
                                       listed.nz[b] * listed.nx[c] - listed.nx[b] * listed.nz[c],
                                       listed.nx[b] * listed.ny[c] - listed.ny[b] * listed.nx[c]};
                const double ca[3] = {listed.ny[c] * listed.nz[a] - listed.nz[c] * listed.ny[a],
                                      listed.nz[c] * listed.nx[a] - listed.nx[c] * listed.nz[a],
                                      listed.nx[c] * listed.ny[a] - listed.ny[c] * listed.nx[a]};
                double p[3];
                for (int i = 0; i < 3; ++i)
                    p[i] = (listed.d[a] * bc_[i] + listed.d[b] * ca[i] + listed.d[c] * ab[i]) / det;

                // One pass over the list gives both answers: strictly inside (a new corner may be
                // stored) and near enough that it may coincide with a stored corner.
                if (listed.nx[hint] * p[0] + listed.ny[hint] * p[1] + listed.nz[hint] * p[2] - listed.d[hint] >
                    no_match_margin)
                    continue;
                bool inside = true, near = true;
                for (int i = 1; i <= count; ++i) {
                    const double v = listed.nx[i] * p[0] + listed.ny[i] * p[1] + listed.nz[i] * p[2] - listed.d[i];
                    if (v > inside_tolerance) {
                        inside = false;
                        if (v > no_match_margin) {
                            near = false;
                            hint = i;
                            break;
                        }
                    }
                }
                if (!near) continue;
                if (const int corner = find_corner(first_corner, p)) {
                    add_corner_face(corner, listed.face[c]);
                } else if (inside) {
                    add_corner(p, listed.face[a], listed.face[b], listed.face[c]);
                }
                if (wxgen.calc_abort) return;
            }
        }
    }
    bc.xtl_corner_last[j] = bc.ncorner;
}
