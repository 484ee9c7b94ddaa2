/*
 * Numeric helpers for the crystal model: matrix inverses, plane spacing, axis ends, the visibility
 * of edges, and the upkeep of fills and growth constants. Much of it works on the global blocks bc
 * and wxgen; axend() and tstedg() also have a form that takes model and drawing state as
 * arguments, and their short forms pass bc for both. The edge functions share classify_edge(),
 * which decides from how far the two faces of the edge turn to the viewer. filchk() may call
 * delete_fill(), which renumbers the later fills, so a loop over fills must allow for that.
 */
#include "numeric.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "blocks.h"
#include "composition_planes.h"
#include "user_seam.h"
#include "vec3.h"

void determ(const double M[4][4], double& d) {
    d = M[1][1] * M[2][2] * M[3][3] + M[1][3] * M[2][1] * M[3][2] + M[2][3] * M[3][1] * M[1][2] -
        M[3][1] * M[2][2] * M[1][3] - M[1][1] * M[3][2] * M[2][3] - M[2][1] * M[3][3] * M[1][2];
}

void minv(const double M[4][4], double R[4][4], double d) {
    // All nine cofactors are computed before R is written; when R is the same matrix as M, writing
    // them directly would spoil elements still to be read. The caller must rule out d = 0.
    double a[4][4];
    a[1][1] = M[2][2] * M[3][3] - M[2][3] * M[3][2];
    a[1][2] = M[1][3] * M[3][2] - M[1][2] * M[3][3];
    a[1][3] = M[1][2] * M[2][3] - M[1][3] * M[2][2];
    a[2][1] = M[2][3] * M[3][1] - M[2][1] * M[3][3];
    a[2][2] = M[1][1] * M[3][3] - M[1][3] * M[3][1];
    a[2][3] = M[1][3] * M[2][1] - M[1][1] * M[2][3];
    a[3][1] = M[2][1] * M[3][2] - M[2][2] * M[3][1];
    a[3][2] = M[1][2] * M[3][1] - M[1][1] * M[3][2];
    a[3][3] = M[1][1] * M[2][2] - M[1][2] * M[2][1];
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) R[r][c] = a[r][c] / d;
}

void minv(double* A, int n, double& d, int* L, int* M) {
    // 1-based access to the column-major matrix: a(i, j).
    auto a = [A, n](int i, int j) -> double& { return A[(j - 1) * n + (i - 1)]; };
    d = 1.0;
    if (!A || n < 1 || !L || !M) {
        d = 0.0;
        return;
    }
    for (int k = 1; k <= n; ++k) {
        L[k - 1] = k;
        M[k - 1] = k;
        // Full pivoting: the largest element by magnitude in rows and columns k..n becomes the
        // pivot, and L and M remember where it came from.
        double big = a(k, k);
        for (int j = k; j <= n; ++j)
            for (int i = k; i <= n; ++i)
                if (std::fabs(a(i, j)) > std::fabs(big)) {
                    big = a(i, j);
                    L[k - 1] = i;
                    M[k - 1] = j;
                }
        // Interchange rows k and L(k).
        int row = L[k - 1];
        if (row > k)
            for (int j = 1; j <= n; ++j) {
                // One of the two rows changes sign, so an interchange leaves the determinant as it
                // was and d is simply the product of the pivots. For the rows (0 1), (1 0) the
                // pivots become 1 and -1, giving d = -1.
                double hold = -a(k, j);
                a(k, j) = a(row, j);
                a(row, j) = hold;
            }
        // Interchange columns k and M(k).
        int col = M[k - 1];
        if (col > k)
            for (int i = 1; i <= n; ++i) {
                double hold = -a(i, k);
                a(i, k) = a(i, col);
                a(i, col) = hold;
            }
        // The limits are absolute, not relative to the size of the matrix. On return A is left
        // partly reduced.
        if (std::fabs(big) < 1e-20 || std::fabs(big) > 1e30) {
            d = 0.0;
            return;
        }
        // Dividing by minus the pivot lets the next loop add instead of subtract. Row k must stay
        // undivided until that loop is done, or the correction would be divided by the pivot
        // twice.
        for (int i = 1; i <= n; ++i)
            if (i != k) a(i, k) /= -big;
        for (int i = 1; i <= n; ++i) {
            if (i == k) continue;
            double hold = a(i, k);
            for (int j = 1; j <= n; ++j)
                if (j != k) a(i, j) += hold * a(k, j);
        }
        for (int j = 1; j <= n; ++j)
            if (j != k) a(k, j) /= big;
        d *= big;
        // The pivot's place takes its part of the inverse: for n = 1 and A = 4, d becomes 4 and A
        // becomes 0.25.
        a(k, k) = 1.0 / big;
    }
    // Undo the interchanges in reverse order.
    for (int k = n - 1; k >= 1; --k) {
        // Rows and columns change roles in the inverse: a row interchange is undone on columns, a
        // column interchange on rows. The loop starts at n-1 because the last step had a single
        // element to choose from.
        int i = L[k - 1];
        if (i > k)
            for (int j = 1; j <= n; ++j) {
                double hold = a(j, k);
                a(j, k) = -a(j, i);
                a(j, i) = hold;
            }
        int j = M[k - 1];
        if (j > k)
            for (int c = 1; c <= n; ++c) {
                double hold = a(k, c);
                a(k, c) = -a(j, c);
                a(j, c) = hold;
            }
    }
}

void cross() {
    const double* r = wxgen.rot_angles;
    const double* a = bc.vtmp[1];
    double* b = bc.vtmp[2];
    vec3::cross(&r[1], &a[1], &b[1]);
}

void dspace(int h, int k, int l, double& d) {
    // Zero remains as the answer when the current crystal is no valid slot.
    d = 0.0;
    int x = bc.cur_crystal;
    if (x < 1 || x > cap_crystals) return;
    const double a = bc.cell_a[x], b = bc.cell_b[x], c = bc.cell_c[x];
    const double al = bc.cell_alpha[x] * wxgen.deg_to_rad;
    const double be = bc.cell_beta[x] * wxgen.deg_to_rad;
    const double ga = bc.cell_gamma[x] * wxgen.deg_to_rad;
    const double ca = std::cos(al), cb = std::cos(be), cg = std::cos(ga);
    const double sa = std::sin(al), sb = std::sin(be), sg = std::sin(ga);
    // num / den is 1/d² for a general triclinic cell. With a = b = c = 4 and right angles, (2 0 0)
    // gives num = 4/16 = 0.25 and den = 1, so d = 2.
    const double num = h * h * sa * sa / (a * a) + k * k * sb * sb / (b * b) + l * l * sg * sg / (c * c) +
                       2.0 * h * k / (a * b) * (ca * cb - cg) + 2.0 * k * l / (b * c) * (cb * cg - ca) +
                       2.0 * l * h / (c * a) * (cg * ca - cb);
    const double den = 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
    d = 1.0 / std::sqrt(num / den);
}

void axis_end_points(const crystal_model& m, const drawing_state& ds, int n, double minus[3], double plus[3]) {
    if (n < 0 || n > 2) return;
    const double len = ds.draw_scale * ds.axes_scale;
    for (int c = 0; c < 3; ++c) {
        // Axis n takes three consecutive slots of xtl_axes: n = 2 reads 6, 7 and 8. The second
        // index is the crystal.
        const double v = len * m.xtl_axes[3 * n + c][1];
        minus[c] = -v;
        plus[c] = v;
    }
}

void axend(const crystal_model& m, drawing_state& ds, int n) {
    if (n < 0 || n > 2) return;
    double minus[3], plus[3];
    axis_end_points(m, ds, n, minus, plus);
    for (int c = 0; c < 3; ++c) {
        // rot_angles serves as a scratch vector here, so its earlier values in 1..3 are lost.
        wxgen.rot_angles[c + 1] = minus[c];
        ds.vtmp[1][c + 1] = plus[c];
    }
}

void axend(int n) { axend(bc, bc, n); }

namespace {

bool valid_face(int f) { return f >= 1 && f <= cap_faces; }

// How much face f faces the viewer: its normal's x, or with perspective the cosine between the
// normal and the direction a[1..3] from P to the eye.
double facing(const crystal_model& m, int f, double x, double y, double z, double* a) {
    // Without perspective the viewer looks along the x axis, so the x component is enough and a is
    // left untouched.
    if (!wxgen.persp_on) return m.face_nx[f];
    a[1] = wxgen.persp_distance - x;
    a[2] = wxgen.view_center[1] - y;
    a[3] = wxgen.view_center[2] - z;
    const double len = vec3::length(a[1], a[2], a[3]);
    // With the eye exactly at the point there is no direction; 0 counts as edge-on and avoids
    // dividing by zero.
    if (len == 0.0) return 0.0;
    return (m.face_nx[f] * a[1] + m.face_ny[f] * a[2] + m.face_nz[f] * a[3]) / len;
}

// The edge test of tstedg; the perspective direction of the last face tested is left in a[1..3].
bool classify_edge(const crystal_model& m, const drawing_state& ds, int e, int& kind, double x, double y, double z,
                   double* a) {
    // Set first, so that an edge with a bad number or a bad first face counts as hidden.
    kind = edge_kind_back;
    if (e < 1 || e > cap_edges) return false;
    const int f1 = m.edge_f1[e];
    const int f2 = m.edge_f2[e];
    if (!valid_face(f1)) return false;
    const double t = wxgen.eq_tolerance;
    const double b1 = facing(m, f1, x, y, z, a);

    // With no valid second face, the first one decides alone.
    if (f2 == 0 || !valid_face(f2)) {
        kind = b1 > t ? edge_kind_front : edge_kind_back;
        return false;
    }
    const double b2 = facing(m, f2, x, y, z, a);
    // Neither face turns to the viewer. With t = 0.001, values -0.5 and -0.2 give back, while -0.5
    // and 0.0005 give on.
    if (b1 <= t && b2 <= t) {
        kind = (b1 < -t && b2 < -t) ? edge_kind_back : edge_kind_on;
        return false;
    }
    kind = edge_kind_front;
    if (m.ncrystal == 1) return false;
    if (m.ncplane != 0 && ds.cplane_edges_always == 0 && m.ncpface > 0) {
        // The front face of a composition plane lies inside the twin: its edges are hidden.
        if ((is_composition_face(m, f1) && b1 > t) || (is_composition_face(m, f2) && b2 > t)) {
            kind = edge_kind_back;
            return false;
        }
    }
    if (m.twin_kind == twin_kind_penetration_edges && m.face_xtl[f1] != m.face_xtl[f2]) {
        // At least one face is in front by now, so this hides the edge when the other turns away:
        // 0.6 and -0.3 give back, 0.6 and 0.4 give front and true.
        if (b1 < t || b2 < t) {
            kind = edge_kind_back;
        } else {
            kind = edge_kind_front;
            return true;  // where two crystals meet, seen from the front
        }
    }
    return false;
}

}  // namespace

bool imaginary_face(const crystal_model& m, int f) { return m.open_form && f > m.nfaces_real; }

bool edge_visibility(const crystal_model& m, const drawing_state& ds, int e, int& kind, double x, double y, double z) {
    // A throwaway vector takes the direction to the eye, so the scratch vector in the drawing
    // state is not disturbed.
    double direction[4];
    return classify_edge(m, ds, e, kind, x, y, z, direction);
}

bool tstedg(const crystal_model& m, drawing_state& ds, int e, int& kind, double x, double y, double z) {
    kind = edge_kind_back;
    if (e < 1 || e > cap_edges) return false;
    // Cleared first because it is set again only when two crystals meet. An edge number out of
    // range returns before this and leaves the old value.
    ds.work_96 = 0;
    ds.work_20 = m.edge_c1[e];
    ds.work_36 = m.edge_c2[e];
    const bool meet = classify_edge(m, ds, e, kind, x, y, z, ds.vtmp[1]);
    if (meet) ds.work_96 = 1;
    return meet;
}

bool tstedg(int e, int& kind, double x, double y, double z) {
    // The range is tested here as well, since the face arrays are read before the other form makes
    // its own test.
    if (e >= 1 && e <= cap_edges) {
        bc.work_44 = bc.edge_f1[e];
        bc.work_48 = bc.edge_f2[e];
    }
    return tstedg(bc, bc, e, kind, x, y, z);
}

namespace {

// Fill i takes the place of fill j (every field of the fill record).
void copy_fill(int i, int j) {
    // A new field of the fill record must be added here, or deleting a fill would leave its values
    // with the wrong fill.
    bc.fill_kind[i] = bc.fill_kind[j];
    bc.fill_color[i] = bc.fill_color[j];
    bc.fill_pattern[i] = bc.fill_pattern[j];
    bc.fill_xtl[i] = bc.fill_xtl[j];
    bc.fill_num[i] = bc.fill_num[j];
    for (int c = 1; c <= 3; ++c) {
        bc.fill_hkl[c][i] = bc.fill_hkl[c][j];
        bc.fill_q[c][i] = bc.fill_q[c][j];
    }
}

}  // namespace

bool reciprocal_normal(double h, double k, double l, int j, double n[3]) {
    if (j < 1 || j > cap_crystals) return false;
    double v[3];
    double length = 0.0;
    for (int c = 0; c < 3; ++c) {
        // Slots 0..2, 3..5 and 6..8 of xtl_recip hold the three reciprocal axes.
        v[c] = h * bc.xtl_recip[c][j] + k * bc.xtl_recip[3 + c][j] + l * bc.xtl_recip[6 + c][j];
        length += v[c] * v[c];
    }
    length = std::sqrt(length);
    // Written this way round so that a NaN length is refused as well as zero.
    if (!(length > 0.0)) return false;
    for (int c = 0; c < 3; ++c) n[c] = v[c] / length;
    return true;
}

void delete_fill(int i) {
    const int nfill = bc.nfill < cap_fills ? bc.nfill : cap_fills;
    if (i < 1 || i > nfill) return;
    // With 5 fills and i = 2, fills 3, 4 and 5 move to 2, 3 and 4. Going upwards copies each fill
    // before it is overwritten.
    for (int j = i; j < nfill; ++j) copy_fill(j, j + 1);
    bc.nfill = nfill - 1;
}

bool filchk(int i) {
    const int nfill = bc.nfill < cap_fills ? bc.nfill : cap_fills;
    if (i < 1 || i > nfill) return false;
    // Cleared before the search, so a fill without a matching face ends with 0.
    bc.fill_num[i] = 0;
    const int nface = bc.nface < cap_faces ? bc.nface : cap_faces;
    const double t = wxgen.eq_tolerance;
    for (int f = 1; f <= nface; ++f) {
        if (is_composition_face(bc, f)) continue;
        // A fill with crystal 0 fits faces of any crystal; otherwise the face must belong to the
        // fill's own.
        if (!(bc.ncrystal < 1 || bc.fill_xtl[i] == 0 || bc.face_xtl[f] == bc.fill_xtl[i])) continue;
        bool match;
        // Cartesian normals are reals and need the tolerance; the indices are compared exactly.
        if (bc.cartesian_mode) {
            match = std::fabs(bc.face_q[f][1] - bc.fill_q[1][i]) <= t &&
                    std::fabs(bc.face_q[f][2] - bc.fill_q[2][i]) <= t &&
                    std::fabs(bc.face_q[f][3] - bc.fill_q[3][i]) <= t;
        } else {
            match = bc.face_hkl[f][1] == bc.fill_hkl[1][i] && bc.face_hkl[f][2] == bc.fill_hkl[2][i] &&
                    bc.face_hkl[f][3] == bc.fill_hkl[3][i];
        }
        if (match) {
            if (bc.fill_kind[i]) bc.fill_num[i] = bc.face_form[f];
            return true;
        }
    }

    // No question is put while the model rotates or a mouse button is down; the fill stays and the
    // answer is still false.
    if (wxgen.rotating || wxgen.mouse_down) return false;
    char text[512];
    if (bc.cartesian_mode)
        std::snprintf(text, sizeof text,
                      "A face or form was not found for fill no. %d - (%5.3f %5.3f %5.3f).  "
                      "Do you want to delete this fill?",
                      i, bc.fill_q[1][i], bc.fill_q[2][i], bc.fill_q[3][i]);
    else
        std::snprintf(text, sizeof text,
                      "A face or form was not found for fill no. %d - (%d %d %d).  "
                      "Do you want to delete this fill?",
                      i, bc.fill_hkl[1][i], bc.fill_hkl[2][i], bc.fill_hkl[3][i]);
    // After a yes, i names the fill that followed, or none if it was the last.
    if (kaldex::ask(text, "Problem", wxYES_NO) == wxYES) delete_fill(i);
    return false;
}

void rcodef(int n) {
    if (n < 1 || n > cap_forms) return;
    // Each growth term has two arrays, capped at what growth_data holds.
    int arrays = 2 * bc.ngrowth_terms;
    if (arrays > cap_growth_arrays) arrays = cap_growth_arrays;
    for (int j = 0; j < arrays; ++j) bc.growth_data[j][n] = 0.0;
    bc.growth_data[0][n] = bc.form_dist[n];
    if (bc.zone_type == zone_type_discontinuous) {
        bc.growth_nint[n] = 1;
        bc.growth_data[1][n] = 1.0;
    } else {
        // With four terms, arrays 0..7 are cleared first; array 0 then holds the form's distance
        // and arrays 3, 5 and 7 hold 1, 2 and 3.
        bc.growth_data[3][n] = 1.0;
        bc.growth_data[5][n] = 2.0;
        bc.growth_data[7][n] = 3.0;
    }
}
