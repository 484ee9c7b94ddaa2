#include "epitaxy.h"

#include "blocks.h"
#include "calc.h"
#include "calc_limits.h"
#include "calc_message.h"
#include "calc_steps.h"
#include "closure.h"
#include "composition_planes.h"
#include "corner_replication.h"
#include "corner_step.h"
#include "edges.h"
#include "faces.h"
#include "faces_cartesian.h"
#include "intercrystal.h"
#include "plane_hull.h"
#include "rotation.h"
#include "ui_utils.h"
#include "vec3.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Directions closer to parallel than this give no orientation.
constexpr double parallel_tolerance = 0.0001;

int face_entry(int which) { return which == 1 ? 0 : 1; }
int vector_entry(int which) { return which == 1 ? 2 : 3; }

bool crystal_slot(int k) { return k >= 1 && k <= cap_crystals; }

// Relation entry of crystal k as a Cartesian vector on the direct or reciprocal axes of crystal j.
void entry_vector(int k, int entry, int j, bool reciprocal, double out[3]) {
    const double(*basis)[cap_crystals + 1] = reciprocal ? bc.xtl_recip : bc.xtl_axes;
    out[0] = out[1] = out[2] = 0.0;
    for (int a = 0; a < 3; ++a) {
        const double p = bc.cartesian_mode ? bc.epi_q[a + 1][entry][k] : static_cast<double>(bc.epi_hkl[a + 1][entry][k]);
        for (int c = 0; c < 3; ++c) out[c] += p * basis[3 * a + c][j];
    }
}

bool make_unit(double v[3]) {
    const double length = vec3::norm(v);
    if (!(length > wxgen.eq_tolerance) || !std::isfinite(length)) return false;
    for (int c = 0; c < 3; ++c) v[c] /= length;
    return true;
}

// Unit face direction F and vector direction G of the relation of crystal k seen from one side;
// false when either is zero or the two are parallel.
bool relation_vectors(int k, int which, int swap, double F[3], double G[3]) {
    if (!crystal_slot(k)) return false;
    const int axes = which == 1 ? 1 : k;
    entry_vector(k, face_entry(which), axes, swap == 0, F);
    entry_vector(k, vector_entry(which), axes, swap != 0, G);
    if (!make_unit(F) || !make_unit(G)) return false;
    double cross[3];
    vec3::cross(F, G, cross);
    return vec3::norm(cross) > parallel_tolerance;
}

// The 0-based vector v[0..2] turned by M.
void turn_zero_based(const double m[4][4], double v[3]) { ::turn(m, v[0], v[1], v[2]); }

// The elementary turn of rotcry on a pair of unit directions (face, vector).
double elementary_turn(double face[3], double vec[3], int part, int axis, int component, double& cosine) {
    double c = cosine;
    if (!(c <= 1.0)) c = 1.0;  // also a NaN from a degenerate direction: no turn
    if (c < -1.0) c = -1.0;
    double angle = std::acos(c) / wxgen.deg_to_rad;
    const double* named = part == 1 ? face : vec;
    if (component >= 1 && component <= 3 && named[component - 1] >= 0.0) angle = -angle;
    cosine = angle;

    double composed[4][4], turn_only[4][4];
    for (int r = 1; r <= 3; ++r)
        for (int s = 1; s <= 3; ++s) composed[r][s] = wxgen.view_matrix[r][s];
    rdiag(wxgen.view_matrix);
    for (int i = 1; i <= 3; ++i) wxgen.rot_angles[i] = i == axis ? 1.0 : 0.0;
    rotmat(angle);
    for (int r = 1; r <= 3; ++r)
        for (int s = 1; s <= 3; ++s) turn_only[r][s] = wxgen.view_matrix[r][s];
    for (int r = 1; r <= 3; ++r)
        for (int s = 1; s <= 3; ++s) wxgen.view_matrix[r][s] = composed[r][s];
    mmul(turn_only, wxgen.view_matrix);
    turn_zero_based(turn_only, face);
    turn_zero_based(turn_only, vec);
    return angle;
}

void load_align(int k, int which, double face[3], double vec[3]) {
    for (int c = 0; c < 3; ++c) {
        face[c] = bc.epi_align[c + 1][face_entry(which)][k];
        vec[c] = bc.epi_align[c + 1][vector_entry(which)][k];
    }
}

void store_align(int k, int which, const double face[3], const double vec[3]) {
    for (int c = 0; c < 3; ++c) {
        bc.epi_align[c + 1][face_entry(which)][k] = face[c];
        bc.epi_align[c + 1][vector_entry(which)][k] = vec[c];
    }
}

// The three turns of orex on a pair of unit directions, composed into view_matrix.
void turn_to_y_and_z(double face[3], double vec[3]) {
    const double xz = std::sqrt(face[0] * face[0] + face[2] * face[2]);
    if (xz > 0.0001) {
        double c = face[2] / xz;
        elementary_turn(face, vec, 1, 2, 1, c);
    }
    double c = face[1];
    elementary_turn(face, vec, 1, 1, 3, c);
    c = vec[2];
    elementary_turn(face, vec, 2, 2, 1, c);
}

void set_axis(double x, double y, double z) {
    wxgen.rot_angles[1] = x;
    wxgen.rot_angles[2] = y;
    wxgen.rot_angles[3] = z;
}

// Empty face, corner and edge ranges at the ends of the lists for a guest left out.
void leave_out(int k) {
    bc.xtl_face_first[k] = bc.nface + 1;
    bc.xtl_face_last[k] = bc.nface;
    bc.xtl_corner_first[k] = bc.ncorner + 1;
    bc.xtl_corner_last[k] = bc.ncorner;
    bc.xtl_edge_first[k] = bc.nedge + 1;
    bc.xtl_edge_last[k] = bc.nedge;
}

// Faces of the current crystal (a guest), appended to the model lists; false when a step aborted.
bool compute_guest_faces() {
    bc.nsecface = 0;
    wxgen.calc_abort = 0;
    if (bc.cartesian_mode) {
        seg2q();
        if (calculation_aborted()) return false;
        seg3q();
    } else {
        seg2();
        if (calculation_aborted()) return false;
        seg3();
    }
    return !calculation_aborted();
}

// Corners and edges of the current crystal (a guest) alone, from its faces, appended to the model
// lists; the guest's scale, none when a step aborted. Whether the guest closes is told once it has
// its final shape (tell_open_guest).
std::optional<LengthScale> compute_guest_corners() {
    UnfittingCellNotice notice;
    notice.arm(bc.cur_crystal);
    const LengthScale scale = seg4();
    if (calculation_aborted()) return std::nullopt;
    if (!bc.cartesian_mode && bc.nsecface > 0) {
        sseg(scale);
        if (calculation_aborted()) return std::nullopt;
    }
    edges();
    if (calculation_aborted()) return std::nullopt;
    return scale;
}

// The closed-form test of the current crystal (a guest) in its final shape: told when it is open.
void tell_open_guest() {
    int open = 0, other = 0;
    clstst(open, other);
}

// The first face of crystal 1 with the indices of guest k's host face, or 0.
int host_face(int k) {
    for (int f = bc.xtl_face_first[1]; f <= bc.xtl_face_last[1] && f <= cap_faces; ++f) {
        bool same = true;
        for (int c = 1; c <= 3 && same; ++c) {
            if (bc.cartesian_mode)
                same = std::fabs(bc.face_q[f][c] - bc.epi_q[c][0][k]) <= wxgen.eq_tolerance;
            else
                same = bc.face_hkl[f][c] == bc.epi_hkl[c][0][k];
        }
        if (same) return f;
    }
    return 0;
}

// Guest k's contact plane: the plane of its guest-face indices at its contact distance; none when
// the indices give no normal.
std::optional<CuttingPlane> contact_plane(int k) {
    CuttingPlane plane{};
    double p[3], reach = 0.0;
    for (int a = 0; a < 3; ++a) {
        plane.hkl[a] = bc.epi_hkl[a + 1][1][k];
        plane.q[a] = bc.epi_q[a + 1][1][k];
        p[a] = bc.cartesian_mode ? plane.q[a] : static_cast<double>(plane.hkl[a]);
    }
    indices_direction(p, k, plane.n, reach);
    if (!unit_direction(plane.n, reach)) return std::nullopt;
    plane.dist = bc.epi_dist[k];
    return plane;
}

// Guest k's contact plane, after a message when it has none.
std::optional<CuttingPlane> told_contact_plane(int k) {
    const std::optional<CuttingPlane> plane = contact_plane(k);
    if (plane) return plane;
    if (bc.cartesian_mode)
        calc_fail("Composition plane 1 has no normal (indices %g %g %g) - aborting calculation", bc.epi_q[1][1][k],
                  bc.epi_q[2][1][k], bc.epi_q[3][1][k]);
    else
        calc_fail("Composition plane 1 has no normal (indices %d %d %d) - aborting calculation", bc.epi_hkl[1][1][k],
                  bc.epi_hkl[2][1][k], bc.epi_hkl[3][1][k]);
    return std::nullopt;
}

// Guest k's corners before its cut, from the vertices of the solid of its listed faces (the hull of
// their dual points, each vertex on three faces), when its contact plane surely passes near one of
// them (plane_passes_near, NearBand::surely): that vertex, and every vertex joined to it by steps
// within twice the merge reach (whichever of them the corner rule would keep). The corners give
// the half-space clip its box, its faces and a point inside. False, with nothing changed, otherwise.
bool hull_corners_near_contact_plane(int k, const CuttingPlane& plane, const LengthScale& scale) {
    const double* n = plane.n;
    const double d = plane.dist;
    const int count = std::min(bc.nface_list, cap_faces);
    static std::vector<double> nx, ny, nz, dist;
    nx.assign(static_cast<size_t>(count) + 1, 0.0), ny.assign(nx.size(), 0.0), nz.assign(nx.size(), 0.0);
    dist.assign(nx.size(), 0.0);
    for (int i = 1; i <= count; ++i) {
        const int f = bc.face_list[i];
        if (f < 1 || f > cap_faces || bc.face_xtl[f] != k) return false;
        nx[i] = bc.face_nx[f], ny[i] = bc.face_ny[f], nz[i] = bc.face_nz[f], dist[i] = bc.face_dist[f];
    }
    static PlaneHull hull;
    if (count < 4 || !build_plane_hull(count, nx.data(), ny.data(), nz.data(), dist.data(), hull)) return false;
    const int vertices = static_cast<int>(hull.planes.size() / 3);
    if (bc.ncorner + vertices > corner_limit() || corner_face_limit() < 3) return false;
    // Far within the span the corner search resolves, which it would report.
    double extent = 0.0;
    for (double x : hull.points) extent = std::max(extent, std::fabs(x));
    if (!(extent <= 1e-3 * resolvable_span * scale.size)) return false;
    const double reach = scale.merge_reach();
    auto surely_near = [&](int v) {
        return plane_passes_near(vec3::dot(n, &hull.points[3 * static_cast<size_t>(v)]) - d, scale, NearBand::surely);
    };
    static std::vector<char> group;
    static std::vector<int> stack;
    bool near = false;
    for (int v = 0; v < vertices && !near; ++v) {
        if (!surely_near(v)) continue;
        group.assign(static_cast<size_t>(vertices), 0);
        group[static_cast<size_t>(v)] = 1;
        stack.assign(1, v);
        near = true;
        while (!stack.empty() && near) {
            const double* p = &hull.points[3 * static_cast<size_t>(stack.back())];
            stack.pop_back();
            for (int w = 0; w < vertices && near; ++w) {
                if (group[static_cast<size_t>(w)]) continue;
                const double* q = &hull.points[3 * static_cast<size_t>(w)];
                const double step[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
                if (!(vec3::norm(step) <= 2.0 * reach)) continue;
                group[static_cast<size_t>(w)] = 1;
                stack.push_back(w);
                near = surely_near(w);
            }
        }
    }
    if (!near) return false;
    bc.xtl_corner_first[k] = bc.ncorner + 1;
    for (int v = 0; v < vertices; ++v) {
        const int c = ++bc.ncorner;
        const double* p = &hull.points[3 * static_cast<size_t>(v)];
        bc.corner_x[c] = p[0], bc.corner_y[c] = p[1], bc.corner_z[c] = p[2];
        bc.corner_nface[c] = 3;
        for (int m = 0; m < 3; ++m) bc.corner_face[m + 1][c] = bc.face_list[hull.planes[3 * static_cast<size_t>(v) + m]];
    }
    bc.xtl_corner_last[k] = bc.ncorner;
    bc.xtl_edge_first[k] = bc.nedge + 1;
    bc.xtl_edge_last[k] = bc.nedge;
    return true;
}

// Move guest k by (dx, dy, dz): its corners, and its face planes with them.
void shift_guest(int k, double dx, double dy, double dz) {
    for (int c = bc.xtl_corner_first[k]; c <= bc.xtl_corner_last[k] && c <= cap_corners; ++c) {
        bc.corner_x[c] += dx;
        bc.corner_y[c] += dy;
        bc.corner_z[c] += dz;
    }
    for (int f = bc.xtl_face_first[k]; f <= bc.xtl_face_last[k] && f <= cap_faces; ++f)
        bc.face_dist[f] += dx * bc.face_nx[f] + dy * bc.face_ny[f] + dz * bc.face_nz[f];
}

// Turn the whole aggregate back into the host's standard orientation: the host's (1 0 0)
// normal along +x and its c axis along +z.
void turn_to_host_standard() {
    double face[3], vec[3];
    for (int c = 0; c < 3; ++c) {
        face[c] = bc.xtl_recip[c][1];
        vec[c] = bc.xtl_axes[6 + c][1];
    }
    rdiag(wxgen.view_matrix);
    if (!make_unit(face) || !make_unit(vec)) return;
    turn_to_y_and_z(face, vec);
    set_axis(0.0, 0.0, 1.0);
    rotmat(-90.0);
    rotate(rotate_whole_model);
}

// The farthest corner of crystal k from the origin.
double corner_reach(int k) {
    double reach = 0.0;
    for (int c = bc.xtl_corner_first[k]; c <= bc.xtl_corner_last[k] && c <= cap_corners; ++c) {
        const double p[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
        reach = std::max(reach, vec3::norm(p));
    }
    return reach;
}

// Guest k, calculated at its own origin (its corners reaching own_reach), is placed beside its
// host: its corners keep the digits of their distance from the aggregate's centre. Where that is
// more than the corner search resolves (resolvable_span times the guest's size) and its own
// corners were not, its solid is not exact: said once for the guest.
void tell_unresolved_guest(int k, double own_reach) {
    const double size = crystal_scale(k).size, reach = corner_reach(k);
    if (!(reach > resolvable_span * size) || !(own_reach <= resolvable_span * size)) return;
    calc_message("Epitaxial crystal %d is smaller than the calculation resolves where it stands: its corners lie up to "
                 "%.3g times its size from the centre, more than %.3g - its corners, edges, areas and volume are not "
                 "exact",
                 k, reach / size, resolvable_span);
}

struct CurrentCrystalKeeper {
    int kept = bc.cur_crystal;
    ~CurrentCrystalKeeper() { bc.cur_crystal = kept; }
};

}  // namespace

double rotcry(int crystal, int which, int part, int axis, int component, double& cosine) {
    if (!crystal_slot(crystal)) return 0.0;
    double face[3], vec[3];
    load_align(crystal, which, face, vec);
    const double angle = elementary_turn(face, vec, part, axis, component, cosine);
    store_align(crystal, which, face, vec);
    return angle;
}

bool orex(int which, int swap) {
    rdiag(wxgen.view_matrix);
    const int k = bc.cur_crystal;
    double F[3], G[3];
    if (!relation_vectors(k, which, swap, F, G)) return false;
    store_align(k, which, F, G);
    const double xz = std::sqrt(F[0] * F[0] + F[2] * F[2]);
    if (xz > 0.0001) {
        double c = F[2] / xz;
        rotcry(k, which, 1, 2, 1, c);
    }
    double c = bc.epi_align[2][face_entry(which)][k];
    rotcry(k, which, 1, 1, 3, c);
    c = bc.epi_align[3][vector_entry(which)][k];
    rotcry(k, which, 2, 2, 1, c);
    return true;
}

namespace {

// What became of a guest: placed on the host; left out (empty ranges at the ends of the lists);
// calculated but not placed, its host face not found; or the calculation aborted.
enum class Placement { placed, left_out, unplaced, aborted };

// Guest k cut by the host face it grows on (contact type 1); host_distance := that face's distance.
Placement cut_at_host_face(int k, const LengthScale& scale, double& host_distance, LengthUnit calculation) {
    const int host = host_face(k);
    if (!host) {
        calc_message("Epitaxial face not found on host crystal");
        return Placement::unplaced;
    }
    host_distance = bc.face_dist[host];
    bc.epi_genep_work[k] = host_distance;
    const std::optional<CuttingPlane> plane = told_contact_plane(k);
    if (!plane) return Placement::aborted;
    cut_by_planes(&*plane, 1, scale, CutRoad::any, calculation);
    if (calculation_aborted()) return Placement::aborted;
    edges();
    if (calculation_aborted()) return Placement::aborted;
    return Placement::placed;
}

// Whether guest k took the plate road: cut before its corner search; the road not taken, with
// nothing changed; or the calculation aborted.
enum class PlateRoad { cut, not_taken, aborted };

// Guest k cut by the host face it grows on (contact type 1) before its corner search, when its
// contact plane surely passes near one of its corners (hull_corners_near_contact_plane): that cut
// takes the half-space clip, which needs no corners of the rule. Not taken, with nothing changed,
// when that is not so, or the relation or host face would stop the guest: the full road tells.
PlateRoad cut_plate_before_corner_search(int k, double& host_distance, LengthUnit calculation) {
    if (bc.epi_contact_type[k] != epi_contact || bc.nsecface != 0) return PlateRoad::not_taken;
    double F[3], G[3];
    if (!relation_vectors(k, 1, 0, F, G) || !relation_vectors(k, 2, 0, F, G)) return PlateRoad::not_taken;
    const int host = host_face(k);
    if (!host) return PlateRoad::not_taken;
    const std::optional<CuttingPlane> plane = contact_plane(k);
    if (!plane) return PlateRoad::not_taken;
    const LengthScale scale = crystal_scale(k);
    const int corners_before = bc.ncorner, edges_before = bc.nedge;
    if (!hull_corners_near_contact_plane(k, *plane, scale)) return PlateRoad::not_taken;
    const double work_before = bc.epi_genep_work[k];
    bc.epi_genep_work[k] = bc.face_dist[host];
    if (!cut_by_planes(&*plane, 1, scale, CutRoad::clip_only, calculation)) {
        if (calculation_aborted()) return PlateRoad::aborted;
        bc.ncorner = corners_before, bc.nedge = edges_before;
        bc.epi_genep_work[k] = work_before;
        return PlateRoad::not_taken;
    }
    host_distance = bc.face_dist[host];
    edges();
    if (calculation_aborted()) return PlateRoad::aborted;
    tell_open_guest();
    return PlateRoad::cut;
}

// Turn and shift guest k onto the host: host face normal to +y and host vector to +z for the
// crystals placed so far; the guest's face normal to -y (facing the host face) and its vector to +z.
void set_guest_on_host(int k, double host_distance, LengthUnit calculation) {
    const double own_reach = corner_reach(k);
    orex(1, 0);
    rotate(rotate_crystals_before_current);
    orex(2, 0);
    set_axis(0.0, 0.0, 1.0);
    rotmat(180.0);
    rotate(rotate_current_crystal);

    // A contact guest stands 0.001 above the host face; on a host smaller than 1 the gap shrinks
    // with it, so that a crystal typed in small units is not drawn with its guest afloat. Both in
    // the user's units: the calculation's lengths are in the unit `calculation`.
    const double gap = static_cast<double>(0.001f) * std::min(calculation.in_unit(1.0), crystal_scale(1).size);
    const double lift = bc.epi_contact_type[k] == epi_interpenetration ? bc.epi_dist[k]
                                                                       : bc.epi_dist[k] + host_distance + gap;
    shift_guest(k, 0.0, lift, 0.0);
    if (bc.epi_flag_a[k] == 1) {
        if (bc.epi_translation_par[k] != 0.0) shift_guest(k, 0.0, 0.0, bc.epi_translation_par[k]);
        if (bc.epi_translation_perp[k] != 0.0) shift_guest(k, bc.epi_translation_perp[k], 0.0, 0.0);
    }
    turn_to_host_standard();
    tell_unresolved_guest(k, own_reach);
}

// Calculate guest k and place it on the host.
Placement place_guest(int k, LengthUnit calculation) {
    bc.cur_crystal = k;
    if (bc.zone_drawing_active && bc.epi_growing[k] == 1) {
        leave_out(k);
        return Placement::left_out;
    }
    if (bc.xtl_form_first[k] > bc.xtl_form_last[k]) {
        // Named by its number in the list and the editors.
        calc_message("No forms found for epitaxial crystal %d - will be skipped", k);
        leave_out(k);
        return Placement::left_out;
    }
    const int faces_before = bc.nface, corners_before = bc.ncorner, edges_before = bc.nedge;
    if (!compute_guest_faces()) return Placement::aborted;
    double host_distance = 0.0;
    const PlateRoad early = cut_plate_before_corner_search(k, host_distance, calculation);
    if (early == PlateRoad::aborted) return Placement::aborted;
    if (early == PlateRoad::cut) {
        set_guest_on_host(k, host_distance, calculation);
        return Placement::placed;
    }
    const std::optional<LengthScale> computed = compute_guest_corners();
    if (!computed) return Placement::aborted;
    const LengthScale& scale = *computed;

    double F[3], G[3];
    if (!relation_vectors(k, 1, 0, F, G) || !relation_vectors(k, 2, 0, F, G)) {
        calc_message("Epitaxial crystal %d: a face or vector of its relation is zero, or a face is parallel to "
                     "its vector - will be skipped",
                     k);
        bc.nface = faces_before;
        bc.ncorner = corners_before;
        bc.nedge = edges_before;
        leave_out(k);
        return Placement::left_out;
    }

    // The guest is tested for closure once, as it stays: cut by its host face, or uncut where that
    // face is missing.
    if (bc.epi_contact_type[k] == epi_contact) {
        const Placement cut = cut_at_host_face(k, scale, host_distance, calculation);
        if (cut == Placement::aborted) return cut;
        tell_open_guest();
        if (cut != Placement::placed) return cut;
    } else {
        tell_open_guest();
    }
    set_guest_on_host(k, host_distance, calculation);
    return Placement::placed;
}

// The aggregate of n crystals as one interpenetration twin, so that the corner search for the
// stereonet symbols spans all crystals.
void aggregate_as_twin(int n) {
    const int state = bc.epitaxy_state, twins = bc.ntwin, kind = bc.twin_kind;
    bc.epitaxy_state = step_off;
    bc.ntwin = 1;
    bc.twin_kind = 2;
    // Lengths on the scale of the smallest crystal.
    LengthScale scale = crystal_scale(1);
    for (int j = 2; j <= n; ++j) scale.size = std::min(scale.size, crystal_scale(j).size);
    bc.cur_crystal = n + 1;
    ptwin(scale);
    bc.epitaxy_state = state;
    bc.ntwin = twins;
    bc.twin_kind = kind;
}

}  // namespace

void genep(LengthUnit calculation) {
    CurrentCrystalKeeper keeper;
    bc.no_dup_suppression = 0;
    const int n = bc.ncrystal;
    if (over_capacity(n, crystal_limit(), "crystals")) return;

    for (int k = 2; k <= n; ++k)
        if (place_guest(k, calculation) == Placement::aborted) return;

    bc.threed_faces_count = bc.nedge;
    bc.ncorners_crystals = bc.ncorner;
    if (bc.stnet_symbols) aggregate_as_twin(n);
}

void run_epitaxy_step(LengthUnit calculation) { genep(calculation); }
