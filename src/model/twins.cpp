#include "twins.h"

#include "blocks.h"
#include "calc_limits.h"
#include "calc_lookup.h"
#include "calc_message.h"
#include "corners.h"
#include "rotation.h"
#include "ui_utils.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

bool is_rotation(int t) { return bc.twin_type[t] == twin_type_rotation; }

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

// The main crystal as twin2 found it, and the running totals of the lists.
struct TwinRun {
    int nf = 0, nc = 0, ne = 0;              // faces, corners and edges of the main crystal
    int faces = 0, corners = 0, edges = 0;  // totals so far
    int plane_faces = 0;                    // composition-plane faces at the end of the main crystal
    bool scaled = false;
    int centric = -1;   // main crystal has a centre of symmetry: -1 not yet known, 0 no, 1 yes
    double matrix[cap_twins + 1][4][4];
};

// Face ranges, edge ranges and list totals for individual t (crystal t + 1), with the capacity
// checks in the order faces, corners, edges. False after a capacity warning.
bool reserve_individual(TwinRun& run, int t) {
    const int k = t + 1;
    if (over_capacity(k, capacity_limit(bc.max_crystals, cap_crystals), "crystals in twins")) return false;
    bc.xtl_face_first[k] = run.faces + 1;
    bc.xtl_face_last[k] = run.faces + run.nf;
    bc.xtl_edge_first[k] = run.edges + 1;
    bc.xtl_edge_last[k] = run.edges + run.ne;
    run.faces += run.nf;
    ++bc.ncrystal;
    if (over_capacity(run.faces, face_limit(), "faces in twins")) return false;
    run.corners += run.nc;
    bc.work_60 = run.corners;
    if (over_capacity(run.corners, corner_limit(), "corners in twins")) return false;
    run.edges += run.ne;
    return !over_capacity(run.edges, edge_limit(), "edges in twins");
}

// The operator's own operation: the turn by its angle about its axis, for a reflection followed
// by the inversion through the centre. The axis is stored as the operator's twin_axis.
void own_operation(int t, double m[4][4]) {
    double axis[3];
    twin_axis_vector(t, bc.cur_crystal, axis);
    for (int c = 0; c < 3; ++c) bc.twin_axis[c + 1][t] = axis[c];
    rdiag(wxgen.view_matrix);
    for (int c = 0; c < 3; ++c) wxgen.rot_angles[c + 1] = axis[c];
    rotmat(bc.twin_angle[t]);
    copy_matrix(wxgen.view_matrix, m);
    if (!is_rotation(t))
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) m[r][c] = -m[r][c];
}

// True when the operation carries the normal of every composition-plane face onto itself: the
// copy of the cut crystal would then lie on the main crystal's side of the planes.
bool keeps_plane_sides(const TwinRun& run, const double m[4][4]) {
    if (run.plane_faces == 0) return false;
    for (int f = run.nf - run.plane_faces + 1; f <= run.nf; ++f) {
        double x = bc.face_nx[f], y = bc.face_ny[f], z = bc.face_nz[f];
        turn(m, x, y, z);
        if (x * bc.face_nx[f] + y * bc.face_ny[f] + z * bc.face_nz[f] < 1.0 - 1e-6) return false;
    }
    return true;
}

// True when every face of the uncut main crystal has a face opposite it at the same distance: the
// normals within 1000 eq_tolerance, the distances within that times the crystal's size (the
// individuals built so far leave the main crystal's faces as they are).
bool main_crystal_centric(const TwinRun& run) {
    const double tol = wxgen.eq_tolerance > 0.0 ? 1000.0 * wxgen.eq_tolerance : 5e-4,
                 length = crystal_scale(1).of(tol);
    const int faces = run.nf - run.plane_faces;
    auto opposite = [&](int i, int j) {
        return std::fabs(bc.face_nx[i] + bc.face_nx[j]) < tol && std::fabs(bc.face_ny[i] + bc.face_ny[j]) < tol &&
               std::fabs(bc.face_nz[i] + bc.face_nz[j]) < tol && std::fabs(bc.face_dist[i] - bc.face_dist[j]) < length;
    };
    // A face of the negated indices whose normal sums with i's to 0 and whose distance is i's is
    // opposite face i whatever the tolerances (both positive): the faces of a centric crystal's
    // forms are, and the search below is left for the others.
    static FaceIndex by_indices;
    const bool indexed = !bc.cartesian_mode && tol > 0.0 && length > 0.0;
    bool index_built = false;
    auto exactly_opposite_face = [](int i, int j) {
        return bc.face_hkl[j][1] == -bc.face_hkl[i][1] && bc.face_hkl[j][2] == -bc.face_hkl[i][2] &&
               bc.face_hkl[j][3] == -bc.face_hkl[i][3] && bc.face_nx[i] + bc.face_nx[j] == 0.0 &&
               bc.face_ny[i] + bc.face_ny[j] == 0.0 && bc.face_nz[i] + bc.face_nz[j] == 0.0 &&
               bc.face_dist[i] - bc.face_dist[j] == 0.0;
    };
    // That face, or 0. The faces of a form follow each other, and the face opposite one of them is
    // mostly a later one of the form: those are looked through before the faces are indexed.
    auto exactly_opposite = [&](int i) {
        for (int j = i + 1; j <= faces && bc.face_form[j] == bc.face_form[i]; ++j)
            if (exactly_opposite_face(i, j)) return j;
        if (!index_built) {
            by_indices.reset(1, faces);
            by_indices.extend_to(faces);
            index_built = true;
        }
        const int j = by_indices.lowest(-bc.face_hkl[i][1], -bc.face_hkl[i][2], -bc.face_hkl[i][3]);
        return j != 0 && exactly_opposite_face(i, j) ? j : 0;
    };
    // Face i found opposite face j is opposite face i (either way the same sums and difference, and
    // the search below finds it): a later face found so is not looked for again.
    static std::vector<char> has_opposite;
    has_opposite.assign(static_cast<size_t>(std::max(faces, 0)) + 1, 0);
    // The faces in order of the x of their normals: a face opposite face i has its x within tol of
    // minus i's (twice that is looked through, far above the rounding of the sum). Sorted when a
    // face first needs them.
    static std::vector<std::pair<double, int>> by_x;
    bool sorted = false, numbers = true;
    for (int i = 1; i <= faces; ++i) {
        if (has_opposite[static_cast<size_t>(i)]) continue;
        if (const int j = indexed ? exactly_opposite(i) : 0) {
            has_opposite[static_cast<size_t>(j)] = 1;
            continue;
        }
        if (!sorted) {
            by_x.clear();
            for (int j = 1; j <= faces; ++j) {
                by_x.push_back({bc.face_nx[j], j});
                numbers = numbers && std::isfinite(bc.face_nx[j]);
            }
            if (numbers) std::sort(by_x.begin(), by_x.end());
            sorted = true;
        }
        int found = 0;
        if (numbers) {
            const double to = -bc.face_nx[i] + 2.0 * tol;
            for (auto it = std::lower_bound(by_x.begin(), by_x.end(), std::pair<double, int>{-bc.face_nx[i] - 2.0 * tol, 0});
                 it != by_x.end() && it->first <= to && !found; ++it)
                if (opposite(i, it->second)) found = it->second;
        } else {
            for (int j = 1; j <= faces && !found; ++j)
                if (opposite(i, j)) found = j;
        }
        if (!found) return false;
        has_opposite[static_cast<size_t>(found)] = 1;
    }
    return true;
}

// Contact twins meet along their composition planes. An operation that keeps the planes' sides
// (a rotation about the plane normal) must carry the far part of the main crystal; for a
// crystal with a centre of symmetry that part is the inverted cut crystal. Returns -1 when the
// individual is built through the inversion, else 1.
int side_sign(TwinRun& run, const double own[4][4]) {
    if (!keeps_plane_sides(run, own)) return 1;
    if (run.centric < 0) run.centric = main_crystal_centric(run) ? 1 : 0;
    return run.centric == 1 ? -1 : 1;
}

// Corners of individual t: the main crystal's corners carried by m (times sign), scaled for
// interpenetration twins with scaling on, with their face lists moved to the individual's faces.
void carry_corners(const TwinRun& run, int t, const double m[4][4], int sign) {
    const int corner_base = t * run.nc, face_base = t * run.nf;
    const double scale = run.scaled ? bc.twin_scale[t] : 1.0;
    const int corner_faces = corner_face_limit();
    for (int i = 1; i <= run.nc; ++i) {
        const int c = corner_base + i;
        double x = sign * bc.corner_x[i], y = sign * bc.corner_y[i], z = sign * bc.corner_z[i];
        turn(m, x, y, z);
        bc.corner_x[c] = run.scaled ? x * scale : x;
        bc.corner_y[c] = run.scaled ? y * scale : y;
        bc.corner_z[c] = run.scaled ? z * scale : z;
        const int listed = bc.corner_nface[i] < corner_faces ? bc.corner_nface[i] : corner_faces;
        bc.corner_nface[c] = listed;
        for (int n = 1; n <= listed; ++n) bc.corner_face[n][c] = bc.corner_face[n][i] + face_base;
    }
}

// Edges of individual t: the main crystal's edges moved to the individual's corners and faces.
void carry_edges(const TwinRun& run, int t) {
    const int edge_base = t * run.ne, corner_base = t * run.nc, face_base = t * run.nf;
    for (int i = 1; i <= run.ne; ++i) {
        const int e = edge_base + i;
        bc.edge_c1[e] = bc.edge_c1[i] + corner_base;
        bc.edge_c2[e] = bc.edge_c2[i] + corner_base;
        bc.edge_f1[e] = bc.edge_f1[i] + face_base;
        bc.edge_f2[e] = bc.edge_f2[i] + face_base;
    }
}

// Faces of individual t: normals carried by m (times sign), distances, forms and indices kept;
// through the inversion a face shows the indices of the opposite face it came from.
void carry_faces(const TwinRun& run, int t, const double m[4][4], int sign) {
    const int face_base = t * run.nf;
    for (int i = 1; i <= run.nf; ++i) {
        const int f = face_base + i;
        bc.face_xtl[f] = t + 1;
        double x = sign * bc.face_nx[i], y = sign * bc.face_ny[i], z = sign * bc.face_nz[i];
        turn(m, x, y, z);
        bc.face_nx[f] = x;
        bc.face_ny[f] = y;
        bc.face_nz[f] = z;
        bc.face_dist[f] = bc.face_dist[i];
        for (int c = 1; c <= 3; ++c) {
            if (bc.cartesian_mode)
                bc.face_q[f][c] = sign * bc.face_q[i][c];
            else
                bc.face_hkl[f][c] = sign * bc.face_hkl[i][c];
        }
        bc.face_form[f] = bc.face_form[i];
    }
}

// The individual's copies of the composition-plane faces join the list that drawing skips.
bool enter_plane_faces(const TwinRun& run, int t) {
    const int face_end = t * run.nf + run.nf;
    for (int f = face_end - run.plane_faces + 1; f <= face_end; ++f) {
        if (over_capacity(bc.ncpface + 1, cap_cpfaces, "composition-plane faces")) return false;
        bc.cpface[++bc.ncpface] = f;
    }
    return true;
}

// Build individual t. False when a capacity stopped the run.
bool build_individual(TwinRun& run, int t) {
    if (!reserve_individual(run, t)) return false;
    double own[4][4];
    own_operation(t, own);
    double (&m)[4][4] = run.matrix[t];
    copy_matrix(own, m);
    if (bc.twin_parent[t] != 0) mmul(run.matrix[bc.twin_parent[t]], m);  // own operation first, then the parent's
    copy_matrix(m, wxgen.view_matrix);
    const int sign = side_sign(run, own);
    carry_corners(run, t, m, sign);
    carry_edges(run, t);
    carry_faces(run, t, m, sign);
    return enter_plane_faces(run, t);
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
    bc.xtl_face_first[1] = 1;
    bc.xtl_face_last[1] = bc.nface;
    TwinRun run;
    run.nf = run.faces = bc.nface;
    run.nc = run.corners = bc.ncorner;
    run.ne = run.edges = bc.nedge;
    bc.xtl_edge_first[1] = 1;
    bc.xtl_edge_last[1] = run.ne;

    const int count = bc.ntwin > 0 ? bc.ntwin : 0;
    if (over_capacity(count, capacity_limit(bc.max_twins, cap_twins), "twins")) return;
    if (!operators_usable(count)) return;
    // The plane faces are the main crystal's last faces only after a composition-plane cut.
    run.plane_faces = (bc.twin_kind == twin_kind_contact && bc.ncplane > 0) ? bc.ncplane : 0;
    run.scaled = bc.twin_kind != twin_kind_contact && bc.twin_scaling_on != 0;

    for (int t = 1; t <= count; ++t)
        if (!build_individual(run, t)) return;

    bc.nedge = bc.nedges_crystals = run.edges;
    bc.ncorner = bc.ncorners_crystals = run.corners;
    bc.nface = run.faces;
    const int last = count + 1;
    bc.xtl_face_last[last] = run.faces;
    bc.xtl_corner_last[last] = run.corners;
    bc.xtl_edge_last[last] = run.edges;
}
