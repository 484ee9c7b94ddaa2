#include "composition_planes.h"

#include "blocks.h"
#include "calc.h"
#include "calc_limits.h"
#include "calc_message.h"
#include "corner_list.h"
#include "corner_rules.h"
#include "corner_step.h"
#include "halfspace_clip.h"
#include "inscribed_ball.h"
#include "twins.h"
#include "ui_utils.h"
#include "vec3.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Hand the planes of faces a, b, c (in this order) to the corner search; a new point is kept by the
// tolerance by which the crystal's own corners were kept. The faces likely to reject it are tested
// first.
void search_corner(int a, int b, int c, int check_crystals, const LengthScale& scale, LikelyOutside& likely) {
    const CornerTriple triple{a, b, c, bc.cur_crystal, bc.cur_crystal};
    double p[3];
    if (!triple_point(triple, p)) return;
    if (twin_point_kept(p, triple, check_crystals, scale, likely)) cut_corner(triple, p, true, scale);
}

// Planes whose normals are closer than this (the sine of the angle), or a plane this close to
// parallel with a line, meet where the rounding moves their point far: no estimate of it is taken.
constexpr double steep = 1e-2;

// The line where the planes of faces f and g meet: a point of it and its unit direction, to the
// rounding of an estimate (the points found along it are estimates within the margin). False when
// the planes are nearly parallel (steep) or the point is no number.
bool line_of_planes(int f, int g, double p0[3], double u[3]) {
    const double nf[3] = {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]}, ng[3] = {bc.face_nx[g], bc.face_ny[g], bc.face_nz[g]};
    vec3::cross(nf, ng, u);
    const double len = vec3::norm(u);
    if (!(len >= steep)) return false;
    const double across = 1.0 / len;
    for (int i = 0; i < 3; ++i) u[i] *= across;
    const double c = vec3::dot(nf, ng), df = bc.face_dist[f], dg = bc.face_dist[g];
    const double along_both = across * across;
    for (int i = 0; i < 3; ++i) p0[i] = ((df - dg * c) * nf[i] + (dg - df * c) * ng[i]) * along_both;
    return std::isfinite(p0[0]) && std::isfinite(p0[1]) && std::isfinite(p0[2]);
}

// The margin above the rounding of a point that far out, estimated along a line of planes that
// are not nearly parallel, from the point of three planes that meet at no small angle.
double estimate_margin(const double p[3], const LengthScale& scale) {
    return 1e-9 * (scale.size + std::fabs(p[0]) + std::fabs(p[1]) + std::fabs(p[2]));
}

// Faces first..last of the crystal whose points with the planes of faces j and m may be kept
// (search_corner): along the line where the two planes meet, within the part of it inside every one
// of those faces by the inside tolerance and the estimate's margin. Faces nearly parallel to the
// line are always among them, and all faces are when the two planes are nearly parallel.
void faces_meeting_line_inside(int j, int m, int first, int last, const LengthScale& scale, std::vector<int>& out) {
    out.clear();
    double p0[3], u[3];
    if (!line_of_planes(j, m, p0, u)) {
        for (int s = first; s <= last; ++s) out.push_back(s);
        return;
    }
    const double margin = scale.inside() + estimate_margin(p0, scale);
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    for (int g = first; g <= last; ++g) {
        const double n[3] = {bc.face_nx[g], bc.face_ny[g], bc.face_nz[g]};
        const double a = vec3::dot(n, p0) - bc.face_dist[g], b = vec3::dot(n, u);
        if (b > 0.0)
            hi = std::min(hi, (margin - a) / b);
        else if (b < 0.0)
            lo = std::max(lo, (margin - a) / b);
        else if (a > margin)
            lo = HUGE_VAL;
    }
    for (int s = first; s <= last; ++s) {
        const double n[3] = {bc.face_nx[s], bc.face_ny[s], bc.face_nz[s]};
        const double b = vec3::dot(n, u);
        if (!(std::fabs(b) >= steep)) {
            out.push_back(s);
            continue;
        }
        const double t = -(vec3::dot(n, p0) - bc.face_dist[s]) / b;
        if (t >= lo && t <= hi) out.push_back(s);
    }
}

// A corner of the crystal as it stood before the cut: its point and its faces (places first_face..
// in a list beside the corners).
struct CornerBefore {
    double p[3];
    int first_face, faces;
};

// An edge of the crystal before the cut: its faces, its ends (places in the list of corners before
// the cut), and the line of its faces' planes where they are not nearly parallel. Beyond an end
// the line leaves the crystal through one of the other faces there.
struct EdgeBefore {
    int f1, f2;
    int a, b;
    bool has_line;
    double p0[3], u[3];
};

// The crystal's edges and corners as they stood before the cut.
struct CrystalBefore {
    std::vector<EdgeBefore> edges;
    std::vector<CornerBefore> corners;
    std::vector<int> corner_faces;
};

// Some plane of faces first..last passes near a corner of the current crystal (plane_passes_near):
// the first such face, or 0.
int plane_near_a_corner(int first, int last, const LengthScale& scale) {
    const int k = bc.cur_crystal;
    for (int f = first; f <= last; ++f) {
        const double n[3] = {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]};
        for (int c = bc.xtl_corner_first[k] < 1 ? 1 : bc.xtl_corner_first[k]; c <= bc.ncorner; ++c) {
            const double p[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
            if (plane_passes_near(vec3::dot(n, p) - bc.face_dist[f], scale, NearBand::within_reach)) return f;
        }
    }
    return 0;
}

// A crystal cut to a plate thinner than this part of its size is not calculated: the half-space
// clip takes points 1e-10 of the size apart for one, and the corners across the plate must stay
// apart.
constexpr double thinnest_plate = 5e-10;

// The thickness of crystal k's solid (its cutting planes included): the diameter of the largest ball
// inside its planes; 0 or less when they enclose nothing, not finite when open.
double plate_thickness(int k) {
    static std::vector<BoundingPlane> planes;
    planes.clear();
    for (int f = bc.xtl_face_first[k] < 1 ? 1 : bc.xtl_face_first[k]; f <= bc.nface && f <= cap_faces; ++f)
        planes.push_back({{bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]}, bc.face_dist[f]});
    return 2.0 * inscribed_radius(planes);
}

// Crystal k's solid (its cutting planes included) is surely no plate thinner than the calculation
// resolves (plate_thickness): a ball well above that size lies inside every plane about the mean of
// the corners given (in their order), and the largest ball need not be looked for.
bool surely_thicker_than_calculated(int k, const std::vector<int>& corners_in, const LengthScale& scale) {
    if (corners_in.empty()) return false;
    double mean[3] = {0, 0, 0};
    const int corners = static_cast<int>(corners_in.size());
    for (int c : corners_in)
        mean[0] += bc.corner_x[c] / corners, mean[1] += bc.corner_y[c] / corners, mean[2] += bc.corner_z[c] / corners;
    double least = HUGE_VAL;
    for (int f = bc.xtl_face_first[k] < 1 ? 1 : bc.xtl_face_first[k]; f <= bc.nface && f <= cap_faces; ++f)
        least = std::min(least, bc.face_dist[f] - (bc.face_nx[f] * mean[0] + bc.face_ny[f] * mean[1] + bc.face_nz[f] * mean[2]));
    // A thousand times the thinnest plate: far above any slack of the ball's programme.
    return least >= 1e3 * thinnest_plate * scale.size;
}

// A plate thickness below what the calculation resolves (5e-10 of the size).
bool too_thin(double thickness, const LengthScale& scale) { return thickness > 0.0 && thickness < thinnest_plate * scale.size; }

// Point q lies outside one of faces[0..count), but for faces skip1 and skip2, by more than beyond.
inline __attribute__((always_inline)) bool outside_one_of(const double q[3], double beyond, const int* faces, int count,
                                                          int skip1 = 0, int skip2 = 0) {
    for (int i = 0; i < count; ++i) {
        const int f = faces[i];
        if (f != skip1 && f != skip2 && bc.face_nx[f] * q[0] + bc.face_ny[f] * q[1] + bc.face_nz[f] * q[2] - bc.face_dist[f] > beyond)
            return true;
    }
    return false;
}

// Where composition plane face `plane` meets an edge of the crystal: the point of the planes of the
// plane and the edge's faces; when that point is not kept but the edge's ends lie on either side of
// the plane, the point of the edge where it crosses the plane, which lies in the crystal as its ends
// do, kept when inside the other composition planes (faces first_plane..last_plane). others: those
// other planes, and the faces of the corners before the cut, each of them only those that
// twin_point_kept tests (faces_tested_for_twin_points). likely: the faces that rejected the cut's
// last points, tried first.
void search_edge_corner(int plane, const EdgeBefore& edge, const CrystalBefore& before_cut, const int* others, int n_others,
                        int first_plane, int last_plane, int check_crystals, const LengthScale& scale, LikelyOutside& likely) {
    // The plane and the edge's faces, made where a point of them is computed (most edges have none).
    auto triple_of_edge = [&] { return CornerTriple{plane, edge.f1, edge.f2, bc.cur_crystal, bc.cur_crystal}; };
    const CornerBefore& end_a = before_cut.corners[static_cast<size_t>(edge.a)];
    const CornerBefore& end_b = before_cut.corners[static_cast<size_t>(edge.b)];
    // The other planes cut most of the crystal away, and beyond an end of the edge the line leaves
    // the crystal through one of the other faces there.
    auto outside_an_end = [&](const double q[3], double beyond) {
        const int* faces = before_cut.corner_faces.data();
        return outside_one_of(q, beyond, faces + end_a.first_face, end_a.faces, edge.f1, edge.f2) ||
               outside_one_of(q, beyond, faces + end_b.first_face, end_b.faces, edge.f1, edge.f2);
    };
    // The point estimated along the edge's line, well outside one of those: the planes' point is
    // not kept (and they meet in a single point).
    const double n[3] = {bc.face_nx[plane], bc.face_ny[plane], bc.face_nz[plane]};
    const double along = edge.has_line ? vec3::dot(n, edge.u) : 0.0;
    bool surely_out = false;
    if (std::fabs(along) >= steep && std::fabs(along) * steep > 2.0 * meet_det()) {
        const double t = (bc.face_dist[plane] - vec3::dot(n, edge.p0)) / along;
        const double q[3] = {edge.p0[0] + t * edge.u[0], edge.p0[1] + t * edge.u[1], edge.p0[2] + t * edge.u[2]};
        const double beyond = scale.inside() + estimate_margin(q, scale);
        surely_out = outside_one_of(q, beyond, others, n_others) || outside_an_end(q, beyond);
    }
    double p[3];
    if (!surely_out) {
        const CornerTriple triple = triple_of_edge();
        if (!triple_point(triple, p)) return;
        // Points well outside those faces are passed over above.
        if (twin_point_kept(p, triple, check_crystals, scale, likely)) {
            cut_corner(triple, p, true, scale);
            return;
        }
    }
    const double *a = end_a.p, *b = end_b.p;
    const double at_a = vec3::dot(n, a) - bc.face_dist[plane], at_b = vec3::dot(n, b) - bc.face_dist[plane];
    if (!((at_a <= 0.0 && at_b >= 0.0) || (at_a >= 0.0 && at_b <= 0.0)) || at_a == at_b) return;
    const double t = at_a / (at_a - at_b);
    for (int c = 0; c < 3; ++c) p[c] = a[c] + t * (b[c] - a[c]);
    const double inside = scale.inside();
    bool kept = true;
    for (int f = first_plane; f <= last_plane && kept; ++f)
        kept = f == plane || bc.face_nx[f] * p[0] + bc.face_ny[f] * p[1] + bc.face_nz[f] * p[2] - bc.face_dist[f] <= inside;
    if (kept) cut_corner(triple_of_edge(), p, true, scale);
}

// Unit outward normal of composition plane i on the reciprocal axes of crystal j; a rhombic
// section is turned to contain the axis of its twin operator. False, after a message, when the
// plane has no normal. Whether it has one is an angle, whatever the units of the cell: the normal
// is compared with the length it would have if its parts did not cancel.
bool plane_normal(int i, int j, double n[3]) {
    const bool cartesian = bc.cartesian_mode != 0;
    double p[3];
    for (int a = 0; a < 3; ++a) p[a] = cartesian ? bc.cplane_q[a + 1][i] : static_cast<double>(bc.cplane_hkl[a + 1][i]);
    double reach = 0.0;
    indices_direction(p, j, n, reach);
    if (bc.cplane_type[i] == cplane_type_rhombic) {
        // The section contains the axis of the operator with the plane's number (the last
        // operator when there are fewer operators than planes).
        const int t = i <= bc.ntwin ? i : bc.ntwin;
        double axis[3];
        if (t < 1 || !twin_axis_vector(t, 1, axis)) {
            calc_fail("Composition plane %d is a rhombic section but has no twin axis - aborting calculation", i);
            return false;
        }
        for (int c = 0; c < 3; ++c) bc.twin_axis[c + 1][t] = axis[c];
        const double tn = vec3::dot(axis, n);
        const double tt = vec3::dot(axis, axis);
        reach = tt * vec3::norm(n);
        for (int c = 0; c < 3; ++c) n[c] = axis[c] * tn - n[c] * tt;
    }
    if (!unit_direction(n, reach)) {
        if (bc.cplane_type[i] == cplane_type_rhombic)
            calc_fail("Composition plane %d: the rhombic section is not defined, its plane is perpendicular to the "
                      "twin axis - aborting calculation",
                      i);
        else if (cartesian)
            calc_fail("Composition plane %d has no normal (indices %g %g %g) - aborting calculation", i,
                      bc.cplane_q[1][i], bc.cplane_q[2][i], bc.cplane_q[3][i]);
        else
            calc_fail("Composition plane %d has no normal (indices %d %d %d) - aborting calculation", i,
                      bc.cplane_hkl[1][i], bc.cplane_hkl[2][i], bc.cplane_hkl[3][i]);
        return false;
    }
    return true;
}

// Plane face f lies in the plane of face g: one normal (an angle) and distances within the inside
// tolerance (a length).
bool same_plane(int f, int g, const LengthScale& scale) {
    return same_normal(f, g) && std::fabs(bc.face_dist[f] - bc.face_dist[g]) <= scale.inside();
}

// A plane face in the plane of an earlier face of crystal k (a plane listed twice, a rhombic section
// on an indexed plane, a contact plane on a face of the guest) bounds nothing of its own: the
// earlier face takes its place on the corners, also on those within the tolerance of the plane only.
void drop_coinciding_planes(int k, int before, const LengthScale& scale) {
    const int first_face = bc.xtl_face_first[k] < 1 ? 1 : bc.xtl_face_first[k];
    const int first_corner = bc.xtl_corner_first[k] < 1 ? 1 : bc.xtl_corner_first[k];
    for (int f = before + 1; f <= bc.nface; ++f) {
        int earlier = 0;
        for (int g = first_face; g < f && !earlier; ++g)
            if (same_plane(f, g, scale)) earlier = g;
        if (!earlier) continue;
        for (int c = first_corner; c <= bc.ncorner; ++c) {
            int kept = 0;
            bool listed = false;
            for (int m = 1; m <= bc.corner_nface[c]; ++m) {
                const int g = bc.corner_face[m][c] == f ? earlier : bc.corner_face[m][c];
                if (g == earlier) {
                    if (listed) continue;
                    listed = true;
                }
                bc.corner_face[++kept][c] = g;
            }
            bc.corner_nface[c] = kept;
        }
    }
}

// Corner c lies beyond one of the planes after face before by more than inside.
bool beyond_planes(int c, int before, double inside) {
    bool beyond = false;
    for (int f = before + 1; f <= bc.nface && !beyond; ++f)
        beyond = bc.corner_x[c] * bc.face_nx[f] + bc.corner_y[c] * bc.face_ny[f] + bc.corner_z[c] * bc.face_nz[f] - bc.face_dist[f] >
                 inside;
    return beyond;
}

// The corners of crystal k on the inner side of every plane after face before, in order: a corner
// within the inside tolerance of a plane lies on it.
void corners_inside_planes(int k, int before, const LengthScale& scale, std::vector<int>& kept) {
    const double inside = scale.inside();
    kept.clear();
    for (int c = bc.xtl_corner_first[k] < 1 ? 1 : bc.xtl_corner_first[k]; c <= bc.ncorner; ++c)
        if (!beyond_planes(c, before, inside)) kept.push_back(c);
}

// Corner c moved down to place `to`, its faces with it.
void move_corner(int c, int to) {
    bc.corner_x[to] = bc.corner_x[c], bc.corner_y[to] = bc.corner_y[c], bc.corner_z[to] = bc.corner_z[c];
    bc.corner_nface[to] = bc.corner_nface[c];
    const int listed = std::min(bc.corner_nface[c], cap_corner_faces);
    for (int m = 1; m <= listed; ++m) bc.corner_face[m][to] = bc.corner_face[m][c];
}

// Keep the part of crystal k on the inner side of every plane after face before
// (corners_inside_planes); the corners kept move down in one pass.
void keep_corners_inside_planes(int k, int before, const LengthScale& scale) {
    const double inside = scale.inside();
    int to = (bc.xtl_corner_first[k] < 1 ? 1 : bc.xtl_corner_first[k]) - 1;
    for (int c = to + 1; c <= bc.ncorner; ++c)
        if (!beyond_planes(c, before, inside) && ++to != c) move_corner(c, to);
    bc.ncorner = to;
}

// Crystal k's corners cut down to those kept (corners_inside_planes), moved down in one pass.
void keep_only_corners(int k, const std::vector<int>& kept) {
    int to = (bc.xtl_corner_first[k] < 1 ? 1 : bc.xtl_corner_first[k]) - 1;
    for (int c : kept)
        if (++to != c) move_corner(c, to);
    bc.ncorner = to;
}

// The edges of crystal k and the corners at their ends as they stand.
void take_crystal_before_cut(int k, CrystalBefore& out) {
    out.edges.clear();
    out.corners.clear();
    out.corner_faces.clear();
    const int first_edge = bc.xtl_edge_first[k] < 1 ? 1 : bc.xtl_edge_first[k];
    int low = bc.ncorner + 1, high = 0;
    for (int e = first_edge; e <= bc.nedge; ++e)
        low = std::min({low, bc.edge_c1[e], bc.edge_c2[e]}), high = std::max({high, bc.edge_c1[e], bc.edge_c2[e]});
    for (int c = low; c <= high; ++c) {
        CornerBefore corner{{bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]}, static_cast<int>(out.corner_faces.size()), 0};
        corner.faces = std::min(bc.corner_nface[c], cap_corner_faces);
        for (int m = 1; m <= corner.faces; ++m) out.corner_faces.push_back(bc.corner_face[m][c]);
        out.corners.push_back(corner);
    }
    for (int e = first_edge; e <= bc.nedge; ++e)
        out.edges.push_back({bc.edge_f1[e], bc.edge_f2[e], bc.edge_c1[e] - low, bc.edge_c2[e] - low, false, {}, {}});
}

// Crystal k's corners crowd its faces: with every face of crystal k up to last_face through each
// (within the inside tolerance), the triples of faces of those on more than twelve faces (more than
// the apex of a dihexagonal dipyramid) number more than 6 per face and corner, so that the cut's
// corner rule, which lists and tests them, costs more than clipping the crystal to its planes. The
// faces through a corner beyond those it lists are among those no corner lists; only where these
// outnumber the corners four times are they looked at.
bool crowded_before_cut(int k, int last_face, const LengthScale& scale) {
    const int first = std::max(bc.xtl_corner_first[k], 1), first_face = std::max(bc.xtl_face_first[k], 1);
    const int corners = bc.ncorner - first + 1;
    if (corners < 1) return false;
    // Fewer faces than four per corner: not even all of them unlisted outnumber the corners so.
    if (std::min(last_face, cap_faces) - first_face + 1 <= 4 * corners) return false;
    static std::vector<int> listed_by;  // the call that last found the face on a corner
    static std::vector<int> unlisted;
    static int call = 0;
    listed_by.resize(static_cast<size_t>(cap_faces) + 1, 0);
    if (++call == 0) std::fill(listed_by.begin(), listed_by.end(), 0), call = 1;
    for (int c = first; c <= bc.ncorner; ++c)
        for (int m = 1; m <= std::min(bc.corner_nface[c], cap_corner_faces); ++m)
            if (bc.corner_face[m][c] >= 1 && bc.corner_face[m][c] <= cap_faces) listed_by[static_cast<size_t>(bc.corner_face[m][c])] = call;
    unlisted.clear();
    for (int f = first_face; f <= std::min(last_face, cap_faces); ++f)
        if (listed_by[static_cast<size_t>(f)] != call) unlisted.push_back(f);
    if (unlisted.size() <= 4 * static_cast<size_t>(corners)) return false;
    const double inside = scale.inside();
    long triples = 0;
    for (int c = first; c <= bc.ncorner; ++c) {
        const double p[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
        int m = bc.corner_nface[c];
        for (int f : unlisted) m += std::fabs(bc.face_nx[f] * p[0] + bc.face_ny[f] * p[1] + bc.face_nz[f] * p[2] - bc.face_dist[f]) <= inside;
        if (m > 12) triples += static_cast<long>(m) * (m - 1) * (m - 2) / 6;
        if (static_cast<double>(triples) > 6.0 * (last_face - first_face + 1 + corners)) return true;
    }
    return false;
}

}  // namespace

bool cut_by_planes(const CuttingPlane* cuts, int planes, const LengthScale& scale, CutRoad road,
                   LengthUnit calculation, CornerRoad* taken) {
    CornerRoad own = CornerRoad::corner_rule;
    if (taken == nullptr) taken = &own;
    *taken = CornerRoad::corner_rule;
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals || planes < 0 || planes > cap_twins) return false;
    const int faces_before = bc.nface, cpfaces_before = bc.ncpface, last_face_before = bc.xtl_face_last[k],
              listed_before = bc.nface_list;
    auto undo = [&] {
        bc.nface = faces_before, bc.ncpface = cpfaces_before, bc.xtl_face_last[k] = last_face_before;
        bc.nface_list = listed_before;
        return false;
    };
    const bool epitaxy = bc.epitaxy_state != step_off;

    for (int i = 0; i < planes; ++i) {
        const CuttingPlane& cut = cuts[i];
        const int f = new_face();
        if (f == 0) return false;
        bc.face_xtl[f] = k;
        bc.face_nx[f] = cut.n[0];
        bc.face_ny[f] = cut.n[1];
        bc.face_nz[f] = cut.n[2];
        bc.face_dist[f] = cut.dist;
        for (int c = 1; c <= 3; ++c) {
            if (bc.cartesian_mode)
                bc.face_q[f][c] = cut.q[c - 1];
            else
                bc.face_hkl[f][c] = cut.hkl[c - 1];
        }
        bc.face_form[f] = 0;  // a composition plane belongs to no input form
        bc.xtl_face_last[k] = bc.nface;
        if (over_capacity(bc.ncpface + 1, cap_cpfaces, "composition-plane faces")) return false;
        bc.cpface[++bc.ncpface] = f;
    }

    // The crystal's edges before its corners beyond the planes go, taken only where the cut's corner
    // rule may run: the roads of the clip replace the corners outright.
    static CrystalBefore before_cut;
    bool edges_taken = false;
    auto take_edges = [&] {
        if (!edges_taken) take_crystal_before_cut(k, before_cut);
        edges_taken = true;
    };
    static std::vector<int> kept;

    const int before = bc.nface - planes;
    // A plane that passes near a corner of the crystal (a guest's one contact plane, any of a twin's
    // composition planes): the crystal cut by the planes' half-spaces, which may leave a plate
    // thinner than the corner rule's tolerances.
    const bool guest = epitaxy && k > 1;
    const bool at_hand = solid_at_hand(k, before, scale);
    const int near = guest && planes != 1 ? 0 : plane_near_a_corner(before + 1, bc.nface, scale);
    if (near != 0) {
        bc.nface_list = bc.nface;
        corners_inside_planes(k, before, scale, kept);
        const double thickness = surely_thicker_than_calculated(k, kept, scale) ? 0.0 : plate_thickness(k);
        if (too_thin(thickness, scale)) {
            // Told in the user's units.
            const double told = calculation.model_length(thickness), size = calculation.model_length(scale.size);
            if (guest)
                calc_fail("The contact plane cuts crystal %d to a plate %.3g thick, less than %.3g (5e-10 of the crystal's "
                          "size %.6g): too thin to calculate - check the contact distance - aborting calculation",
                          k, told, thinnest_plate * size, size);
            else
                calc_fail("Composition plane %d cuts crystal %d to a plate %.3g thick, less than %.3g (5e-10 of the "
                          "crystal's size %.6g): too thin to calculate - check the composition planes - aborting "
                          "calculation",
                          near - before, k, told, thinnest_plate * size, size);
            return false;
        }
        if (cut_solid_of_crystal(k, before, scale, 0.0, at_hand) || clip_crystal_to_its_planes(k, scale)) {
            bc.nedge = guest ? bc.xtl_edge_last[k - 1] : 0;
            *taken = CornerRoad::doubt_clip;
            return true;
        }
    } else if (road == CutRoad::any && (at_hand || crowded_before_cut(k, before, scale))) {
        // The crystal's solid is at hand from its clip, and cutting it by the planes costs less than
        // the cut's corner rule; or so many faces pass through its corners that the crystal is better
        // clipped to its planes and the cut's. Strips narrower than the match tolerance are left
        // out, as the corner rule leaves them. The corners kept lie in the cut solid, and their mean
        // inside it, where the clip starts; where the clip cannot be done the cut goes on from them.
        // The solid cut reads no corner: they move down only for the clip or the corner rule.
        corners_inside_planes(k, before, scale, kept);
        bc.nface_list = bc.nface;
        bool done = false;
        if (surely_thicker_than_calculated(k, kept, scale) || !too_thin(plate_thickness(k), scale)) {
            done = !kept.empty() && cut_solid_of_crystal(k, before, scale, corner_match_tolerance, at_hand);
            if (!done) {
                take_edges();
                keep_only_corners(k, kept);
                done = clip_crystal_to_its_planes(k, scale, corner_match_tolerance);
            }
        }
        if (done) {
            bc.nedge = guest ? bc.xtl_edge_last[k - 1] : 0;
            *taken = at_hand ? CornerRoad::solid_cut : CornerRoad::crowded_clip;
            return true;
        }
        bc.nface_list = listed_before;
    }
    if (road == CutRoad::clip_only) return undo();

    take_edges();
    keep_corners_inside_planes(k, before, scale);
    bc.nface_list = bc.nface;

    // Corners where the planes meet the crystal's edges. The faces that test their points are
    // picked once: those of each corner before the cut here, the other planes for each plane below.
    const int check_crystals = epitaxy ? 1 : 0;
    const CornerTriple of_crystal{0, 0, 0, k, k};
    for (CornerBefore& corner : before_cut.corners)
        corner.faces = faces_tested_for_twin_points(of_crystal, check_crystals, before_cut.corner_faces.data() + corner.first_face,
                                                    corner.faces);
    for (EdgeBefore& edge : before_cut.edges) edge.has_line = line_of_planes(edge.f1, edge.f2, edge.p0, edge.u);
    static LikelyOutside likely;
    likely.faces.clear();
    for (int j = 1; j <= planes; ++j) {
        int others[cap_twins];
        int n_others = 0;
        for (int f = before + 1; f <= bc.nface && n_others < cap_twins; ++f)
            if (f != before + j) others[n_others++] = f;
        n_others = faces_tested_for_twin_points(of_crystal, check_crystals, others, n_others);
        for (const EdgeBefore& edge : before_cut.edges) {
            search_edge_corner(before + j, edge, before_cut, others, n_others, before + 1, bc.nface, check_crystals, scale, likely);
            if (wxgen.calc_abort) return false;
        }
    }
    // Corners where two planes meet on a face of the crystal, and where three planes meet inside it.
    // Along the line of two planes, only faces that meet it inside the crystal can give a corner,
    // and the faces that rejected the last points reject most of the next.
    static std::vector<int> meeting;
    for (int j = 1; j < planes; ++j)
        for (int m = j + 1; m <= planes; ++m) {
            likely.faces.clear();
            faces_meeting_line_inside(before + m, before + j, bc.xtl_face_first[k] < 1 ? 1 : bc.xtl_face_first[k], before,
                                      scale, meeting);
            for (int s : meeting) {
                search_corner(s, before + m, before + j, 0, scale, likely);
                if (wxgen.calc_abort) return false;
            }
            for (int n = m + 1; n <= planes; ++n) {
                search_corner(before + j, before + m, before + n, 0, scale, likely);
                if (wxgen.calc_abort) return false;
            }
        }

    bc.xtl_corner_last[k] = bc.ncorner;
    bc.nedge = (epitaxy && k > 1) ? bc.xtl_edge_last[k - 1] : 0;
    // The cut corners under the corner search's rule: faces of the part cut away that pass
    // through them only touch the crystal kept.
    CornerFinish how;
    how.after_settle = [&] { drop_coinciding_planes(k, before, scale); };
    *taken = finish_corners(k, scale, how);
    return !wxgen.calc_abort;
}

void cplane(const LengthScale& scale, LengthUnit calculation) {
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals) return;
    const int planes = bc.ncplane > 0 ? bc.ncplane : 0;
    if (over_capacity(planes, twin_limit(), "composition planes")) return;
    CuttingPlane cuts[cap_twins];
    const double dist = bc.epitaxy_state != step_off ? bc.epi_dist[k] : 0.0;
    for (int i = 1; i <= planes; ++i) {
        CuttingPlane& cut = cuts[i - 1];
        if (!plane_normal(i, k, cut.n)) return;
        cut.dist = dist;
        for (int c = 0; c < 3; ++c) {
            cut.hkl[c] = bc.cplane_hkl[c + 1][i];
            cut.q[c] = bc.cplane_q[c + 1][i];
        }
    }
    cut_by_planes(cuts, planes, scale, CutRoad::any, calculation);
}

bool plane_passes_near(double offset, const LengthScale& scale, NearBand band) {
    // Nearer than this the plane passes through the point: the half-space clip takes points this
    // far apart for one.
    const double through = scale.on_plane(), reach = scale.merge_reach();
    const double off = std::fabs(offset);
    if (band == NearBand::within_reach) return off > through && off <= reach;
    // The corner the corner rule keeps for a vertex of the solid stands off it by up to a rounding
    // (the clip's own) and, where it merged vertices, by up to the merge reach.
    return off > 2.0 * through && off <= 0.5 * reach;
}

bool is_composition_face(const crystal_model& m, int f) {
    const int n = m.ncpface < cap_cpfaces ? m.ncpface : cap_cpfaces;
    for (int i = 1; i <= n; ++i)
        if (m.cpface[i] == f) return true;
    return false;
}

void indices_direction(const double p[3], int j, double n[3], double& reach) {
    for (int c = 0; c < 3; ++c) n[c] = 0.0;
    reach = 0.0;
    for (int a = 0; a < 3; ++a) {
        const double axis[3] = {bc.xtl_recip[3 * a][j], bc.xtl_recip[3 * a + 1][j], bc.xtl_recip[3 * a + 2][j]};
        for (int c = 0; c < 3; ++c) n[c] += p[a] * axis[c];
        reach += std::fabs(p[a]) * vec3::norm(axis);
    }
}

bool unit_direction(double n[3], double reach) {
    const double length = vec3::norm(n);
    if (!(length > wxgen.eq_tolerance * reach) || !std::isfinite(length)) return false;
    for (int c = 0; c < 3; ++c) n[c] /= length;
    return true;
}
