#include "twins.h"

#include "blocks.h"
#include "calc_limits.h"
#include "calc_message.h"
#include "rotation.h"
#include "ui_utils.h"

#include <cmath>

namespace {

bool is_rotation(int t) { return bc.twin_type[t] == 2; }

// Refuse operators that cannot be built: a parent that is not an earlier operator, or no axis.
bool operators_usable(int count) {
    for (int t = 1; t <= count; ++t) {
        const int parent = bc.twin_parent[t];
        if (parent < 0 || parent >= t) {
            calc_fail("Twin %d names parent twin %d, which is not an earlier twin - aborting calculation", t, parent);
            return false;
        }
        double axis[3];
        if (!twin_axis_vector(t, bc.cur_crystal, axis)) {
            if (bc.cartesian_mode)
                calc_fail("Twin %d has no axis (indices %g %g %g) - aborting calculation", t, bc.twin_q[1][t],
                          bc.twin_q[2][t], bc.twin_q[3][t]);
            else
                calc_fail("Twin %d has no axis (indices %d %d %d) - aborting calculation", t, bc.twin_hkl[1][t],
                          bc.twin_hkl[2][t], bc.twin_hkl[3][t]);
            return false;
        }
    }
    return true;
}

}  // namespace

bool twin_axis_vector(int t, int j, double axis[3]) {
    axis[0] = axis[1] = axis[2] = 0.0;
    if (t < 1 || t > cap_twins || j < 1 || j > cap_crystals) return false;
    const bool cartesian = bc.cartesian_mode != 0;
    const double(*basis)[cap_crystals + 1] = (cartesian || is_rotation(t)) ? bc.xtl_axes : bc.xtl_recip;
    for (int i = 0; i < 3; ++i) {
        const double p = cartesian ? bc.twin_q[i + 1][t] : static_cast<double>(bc.twin_hkl[i + 1][t]);
        for (int c = 0; c < 3; ++c) axis[c] += p * basis[3 * i + c][j];
    }
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    return length > wxgen.eq_tolerance && std::isfinite(length);
}

void twin2() {
    const int nf = bc.nface, nc = bc.ncorner, ne = bc.nedge;
    bc.xtl_face_first[1] = 1;
    bc.xtl_face_last[1] = nf;
    bc.xtl_edge_first[1] = 1;
    bc.xtl_edge_last[1] = ne;
    int faces = nf, corners = nc, edge_total = ne;

    const int count = bc.ntwin > 0 ? bc.ntwin : 0;
    if (over_capacity(count, capacity_limit(bc.max_twins, cap_twins), "twins")) return;
    if (!operators_usable(count)) return;

    const int crystal_room = capacity_limit(bc.max_crystals, cap_crystals);
    const int corner_faces = corner_face_limit();
    // The plane faces are the main crystal's last faces only after a composition-plane cut.
    const int plane_faces = (bc.twin_kind == 0 && bc.ncplane > 0) ? bc.ncplane : 0;
    const bool scaled = bc.twin_kind != 0 && bc.twin_scaling_on != 0;
    double matrix[cap_twins + 1][4][4];

    for (int t = 1; t <= count; ++t) {
        const int k = t + 1;
        if (over_capacity(k, crystal_room, "crystals in twins")) return;
        bc.xtl_face_first[k] = faces + 1;
        bc.xtl_face_last[k] = faces + nf;
        bc.xtl_edge_first[k] = edge_total + 1;
        bc.xtl_edge_last[k] = edge_total + ne;

        double axis[3];
        twin_axis_vector(t, bc.cur_crystal, axis);
        for (int c = 0; c < 3; ++c) bc.twin_axis[c + 1][t] = axis[c];

        faces += nf;
        ++bc.ncrystal;
        if (over_capacity(faces, face_limit(), "faces in twins")) return;
        corners += nc;
        bc.work_60 = corners;
        if (over_capacity(corners, corner_limit(), "corners in twins")) return;
        edge_total += ne;
        if (over_capacity(edge_total, edge_limit(), "edges in twins")) return;

        // Rotation by the angle about the axis; a reflection adds the inversion through the centre.
        rdiag(wxgen.view_matrix);
        for (int c = 0; c < 3; ++c) wxgen.rot_angles[c + 1] = axis[c];
        rotmat(bc.twin_angle[t]);
        double (&m)[4][4] = matrix[t];
        copy_matrix(wxgen.view_matrix, m);
        if (!is_rotation(t))
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c <= 3; ++c) m[r][c] = -m[r][c];
        if (bc.twin_parent[t] != 0) mmul(matrix[bc.twin_parent[t]], m);  // own operation first, then the parent's
        copy_matrix(m, wxgen.view_matrix);

        const int corner_base = t * nc, face_base = t * nf, edge_base = t * ne;
        const double scale = bc.twin_scale[t];
        for (int i = 1; i <= nc; ++i) {
            const int c = corner_base + i;
            double x = bc.corner_x[i], y = bc.corner_y[i], z = bc.corner_z[i];
            turn(m, x, y, z);
            if (scaled) {
                x *= scale;
                y *= scale;
                z *= scale;
            }
            bc.corner_x[c] = x;
            bc.corner_y[c] = y;
            bc.corner_z[c] = z;
            const int listed = bc.corner_nface[i] < corner_faces ? bc.corner_nface[i] : corner_faces;
            bc.corner_nface[c] = listed;
            for (int n = 1; n <= listed; ++n) bc.corner_face[n][c] = bc.corner_face[n][i] + face_base;
        }
        for (int i = 1; i <= ne; ++i) {
            const int e = edge_base + i;
            bc.edge_c1[e] = bc.edge_c1[i] + corner_base;
            bc.edge_c2[e] = bc.edge_c2[i] + corner_base;
            bc.edge_f1[e] = bc.edge_f1[i] + face_base;
            bc.edge_f2[e] = bc.edge_f2[i] + face_base;
        }
        for (int i = 1; i <= nf; ++i) {
            const int f = face_base + i;
            bc.face_xtl[f] = k;
            double x = bc.face_nx[i], y = bc.face_ny[i], z = bc.face_nz[i];
            turn(m, x, y, z);
            bc.face_nx[f] = x;
            bc.face_ny[f] = y;
            bc.face_nz[f] = z;
            bc.face_dist[f] = bc.face_dist[i];
            for (int c = 1; c <= 3; ++c) {
                if (bc.cartesian_mode)
                    bc.face_q[f][c] = bc.face_q[i][c];
                else
                    bc.face_hkl[f][c] = bc.face_hkl[i][c];
            }
            bc.face_form[f] = bc.face_form[i];
        }
        for (int f = face_base + nf - plane_faces + 1; f <= face_base + nf; ++f) {
            if (over_capacity(bc.ncpface + 1, cap_cpfaces, "composition-plane faces")) return;
            bc.cpface[++bc.ncpface] = f;
        }
    }

    bc.nedge = bc.nedges_crystals = edge_total;
    bc.ncorner = bc.ncorners_crystals = corners;
    bc.nface = faces;
    const int last = count + 1;
    bc.xtl_face_last[last] = faces;
    bc.xtl_corner_last[last] = corners;
    bc.xtl_edge_last[last] = edge_total;
}
