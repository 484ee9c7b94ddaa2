#include "corner_step.h"

#include "blocks.h"
#include "calc_message.h"
#include "halfspace_clip.h"
#include "touching_planes.h"
#include "ui_utils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How many corners from first on list each face (faces outside 1..cap_faces left out).
struct FaceCounts {
    std::vector<int> corners_on = std::vector<int>(static_cast<size_t>(cap_faces) + 1, 0);  // by face
    std::vector<int> used;                                                                 // the faces counted
};

void count_corners_on_faces(int first, FaceCounts& counts) {
    for (int c = first; c <= bc.ncorner; ++c)
        for (int m = 1; m <= bc.corner_nface[c]; ++m) {
            const int f = bc.corner_face[m][c];
            if (f < 1 || f > cap_faces) continue;
            if (counts.corners_on[static_cast<size_t>(f)]++ == 0) counts.used.push_back(f);
        }
}

double offset(int f, int c) {
    return bc.face_nx[f] * bc.corner_x[c] + bc.face_ny[f] * bc.corner_y[c] + bc.face_nz[f] * bc.corner_z[c] - bc.face_dist[f];
}

// Corner c lies on every face it lists within the rounding of a point that far out.
bool on_its_faces(int c, const LengthScale& scale) {
    const double far_out = std::max({std::fabs(bc.corner_x[c]), std::fabs(bc.corner_y[c]), std::fabs(bc.corner_z[c])});
    const double through = 1e-4 * scale.inside() + 1e-10 * far_out;
    for (int m = 1; m <= bc.corner_nface[c]; ++m) {
        const int f = bc.corner_face[m][c];
        if (f >= 1 && f <= cap_faces && !(std::fabs(offset(f, c)) <= through)) return false;
    }
    return true;
}

// The corners from first on close into a polyhedron with the faces that three or more of them
// list: each corner on three such faces, and corners - edges + faces = 2, a face of m corners having
// m edges, each edge on two faces.
bool closes(int first, const FaceCounts& counts) {
    long faces = 0, edge_ends = 0;
    for (int f : counts.used) {
        const int m = counts.corners_on[static_cast<size_t>(f)];
        if (m >= 3) ++faces, edge_ends += m;
    }
    for (int c = first; c <= bc.ncorner; ++c) {
        int with_area = 0;
        for (int m = 1; m <= bc.corner_nface[c]; ++m) {
            const int f = bc.corner_face[m][c];
            with_area += f >= 1 && f <= cap_faces && counts.corners_on[static_cast<size_t>(f)] >= 3;
        }
        if (with_area < 3) return false;
    }
    const long corners = bc.ncorner - first + 1;
    return edge_ends % 2 == 0 && corners - edge_ends / 2 + faces == 2;
}

// A face of crystal k that fewer than three corners list cuts a corner off by more than the inside
// tolerance. Faces beyond the farthest corner cut nothing.
bool face_without_area_cuts(int k, int first, const FaceCounts& counts, const LengthScale& scale) {
    double reach = 0.0;
    for (int c = first; c <= bc.ncorner; ++c)
        reach = std::max(reach, std::sqrt(bc.corner_x[c] * bc.corner_x[c] + bc.corner_y[c] * bc.corner_y[c] +
                                          bc.corner_z[c] * bc.corner_z[c]));
    const double inside = scale.inside();
    for (int f = std::max(bc.xtl_face_first[k], 1); f <= std::min(bc.nface, cap_faces); ++f) {
        if (counts.corners_on[static_cast<size_t>(f)] >= 3 || bc.face_dist[f] > reach + inside) continue;
        for (int c = first; c <= bc.ncorner; ++c)
            if (offset(f, c) > inside) return true;
    }
    return false;
}

// corners_in_doubt, the faces counted into counts; does_close: the corners close.
bool in_doubt(int k, const LengthScale& scale, FaceCounts& counts, bool& does_close) {
    does_close = true;
    if (k < 1 || k > cap_crystals) return false;
    const int first = std::max(bc.xtl_corner_first[k], 1);
    if (first > bc.ncorner) return false;
    count_corners_on_faces(first, counts);
    does_close = closes(first, counts);
    if (!does_close) return true;
    for (int c = first; c <= bc.ncorner; ++c)
        if (!on_its_faces(c, scale)) return true;
    return face_without_area_cuts(k, first, counts, scale);
}

}  // namespace

bool corners_in_doubt(int k, const LengthScale& scale) {
    FaceCounts counts;
    bool does_close = true;
    return in_doubt(k, scale, counts, does_close);
}

void finish_corners(int k, const LengthScale& scale, SettleHow how, const std::function<void()>& after_settle) {
    settle_corners(scale, how);
    if (wxgen.calc_abort) return;
    if (after_settle) after_settle();
    remove_touching_planes();
    FaceCounts counts;
    bool does_close = true;
    if (!in_doubt(k, scale, counts, does_close)) return;
    ClipFailure failure;
    // Strips narrower than the match tolerance are left out, as the corner rule leaves them out.
    if (clip_crystal_to_its_planes(k, scale, corner_match_tolerance, &failure)) return;
    // An answer that does not close is told by the closure test.
    if (!does_close) return;
    if (failure.capacity != nullptr) {
        over_capacity(failure.count, failure.limit, failure.capacity);
        return;
    }
    calc_fail("Faces of crystal %d nearly coincide, and the corners the corner search gives them are in doubt: "
              "the intersection of its faces that would make them exact finds no solid around them - aborting "
              "calculation",
              k);
}

LengthScale seg4() { return seg4_with(corner_search_method); }

LengthScale seg4_with(CornerSearch method) {
    const int j = bc.cur_crystal;
    bool by_candidates = false;
    const LengthScale scale = search_corners(method, by_candidates);
    if (wxgen.calc_abort) return scale;
    // With sector planes the corners are those of one sector; the sector step completes them.
    if (bc.nsecface != 0 && !bc.cartesian_mode) {
        settle_corners(scale, {true, true, by_candidates});
        return scale;
    }
    finish_corners(j, scale, {true, false, by_candidates});
    return scale;
}
