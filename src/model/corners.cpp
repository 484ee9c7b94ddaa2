#include "corners.h"

#include "blocks.h"
#include "calc_limits.h"
#include "calc_message.h"
#include "calc_lookup.h"
#include "corner_candidates.h"
#include "corner_list.h"
#include "corner_rules.h"
#include "touching_planes.h"
#include "ui_utils.h"
#include "vec3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <type_traits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Tolerances of one step, made from the scale it is given and handed down to what it calls: the
// tolerances of corners.h times the crystal's size, so that a crystal and the same one 2000 times
// larger give the same corners.
struct SearchTolerances {
    explicit SearchTolerances(const LengthScale& s)
        : scale(s), inside(s.inside()), match(s.match()),
          // A stored corner is inside within inside and a match moves at most match along each
          // axis (at most sqrt 3 times that along a unit normal).
          no_match(inside + 2.0 * match), line(no_match + 1e-9 * s.size) {}
    LengthScale scale;
    double inside;    // a point inside a face; also a face through a corner
    double match;     // coinciding corners, per axis
    double no_match;  // beyond this outside a face a point can neither be a corner nor match one
    double line;      // the same with room for rounding, for the pre-selection along a line
};

// Append face f, which corner c does not list; false after a capacity overflow.
bool append_corner_face(int c, int f) {
    const int limit = corner_face_limit();
    if (bc.corner_nface[c] >= limit && make_room_on_corner(c, f)) return true;
    if (over_capacity(bc.corner_nface[c] + 1, limit, "faces on corner")) {
        bc.corner_nface[c] = limit;
        return false;
    }
    bc.corner_face[++bc.corner_nface[c]][c] = f;
    return true;
}

// Append face f to corner c unless it is listed; false after a capacity overflow.
bool add_corner_face(int c, int f) { return corner_has_face(c, f) || append_corner_face(c, f); }

int find_corner(int first, const double p[3], const LengthScale& scale) {
    for (int c = first < 1 ? 1 : first; c <= bc.ncorner; ++c)
        if (corner_at(c, p, scale)) return c;
    return 0;
}

double outside_by(int f, const double p[3]) {
    return bc.face_nx[f] * p[0] + bc.face_ny[f] * p[1] + bc.face_nz[f] * p[2] - bc.face_dist[f];
}

// P inside (within inside) every face numbered first..last that belongs to crystal xtl.
bool inside_faces_of_crystal(const double p[3], int first, int last, int xtl, double inside) {
    int f = first < 1 ? 1 : first;
    const int to = last < cap_faces ? last : cap_faces;
#if defined(__SSE2__)
    // Two faces at a time, with the same operations as outside_by.
    const __m128d px = _mm_set1_pd(p[0]), py = _mm_set1_pd(p[1]), pz = _mm_set1_pd(p[2]);
    const __m128d limit = _mm_set1_pd(inside);
    for (; f + 1 <= to; f += 2) {
        const int own = static_cast<int>(bc.face_xtl[f] == xtl) | static_cast<int>(bc.face_xtl[f + 1] == xtl) << 1;
        if (own == 0) continue;
        const __m128d x = _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_loadu_pd(&bc.face_nx[f]), px),
                                                           _mm_mul_pd(_mm_loadu_pd(&bc.face_ny[f]), py)),
                                                _mm_mul_pd(_mm_loadu_pd(&bc.face_nz[f]), pz)),
                                     _mm_loadu_pd(&bc.face_dist[f]));
        if ((_mm_movemask_pd(_mm_cmpgt_pd(x, limit)) & own) != 0) return false;
    }
#endif
    for (; f <= to; ++f)
        if (bc.face_xtl[f] == xtl && outside_by(f, p) > inside) return false;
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
    if (std::fabs(det) <= meet_det()) return false;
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

inline __attribute__((always_inline)) double listed_offset(int i, const double p[3]) {
    return listed.nx[i] * p[0] + listed.ny[i] * p[1] + listed.nz[i] * p[2] - listed.d[i];
}

// Corner c matches the point of listed planes a, b, c3: it lies within tol.match of p along each
// axis and on all three planes. The second test keeps two true corners that lie close together
// apart, and keeps a plane off a corner from being listed on it.
// The first is same_point spelled out for the search's inner loop; a coordinate of p that is no
// number passes it and leaves the answer to the planes.
// This one for a corner known to lie on plane a: the rest of the test.
inline __attribute__((always_inline)) bool corner_on_a_matches(const SearchTolerances& tol, int corner, const double p[3], int b,
                                                               int c3) {
    if (std::fabs(p[0] - bc.corner_x[corner]) > tol.match || std::fabs(p[1] - bc.corner_y[corner]) > tol.match ||
        std::fabs(p[2] - bc.corner_z[corner]) > tol.match)
        return false;
    const double q[3] = {bc.corner_x[corner], bc.corner_y[corner], bc.corner_z[corner]};
    return std::fabs(listed_offset(b, q)) <= tol.inside && std::fabs(listed_offset(c3, q)) <= tol.inside;
}

// The whole test.
inline __attribute__((always_inline)) bool corner_matches(const SearchTolerances& tol, int corner, const double p[3], int a,
                                                          int b, int c3) {
    if (!corner_on_a_matches(tol, corner, p, b, c3)) return false;
    const double q[3] = {bc.corner_x[corner], bc.corner_y[corner], bc.corner_z[corner]};
    return std::fabs(listed_offset(a, q)) <= tol.inside;
}

// The corners from first on that lie on one listed plane (within tol.inside, as corner_matches
// tests it), in order: those that can match a point of that plane. Kept between searches.
class CornersOnPlane {
public:
    int plane() const { return plane_; }

    // None, for no plane.
    void forget() {
        plane_ = 0;
        corners_.clear();
    }

    // For listed plane a, the corners from first on.
    void reset(const SearchTolerances& tol, int a, int first) {
        plane_ = a;
        corners_.clear();
        take_from(tol, first);
    }

    // Take in the corners from first on that lie on the plane.
    void take_from(const SearchTolerances& tol, int first) {
        int k = first;
#if defined(__SSE2__)
        // Two at a time, with the same operations as listed_offset.
        const __m128d nx = _mm_set1_pd(listed.nx[plane_]), ny = _mm_set1_pd(listed.ny[plane_]),
                      nz = _mm_set1_pd(listed.nz[plane_]), d = _mm_set1_pd(listed.d[plane_]);
        const __m128d limit = _mm_set1_pd(tol.inside), magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
        for (; k + 1 <= bc.ncorner; k += 2) {
            const __m128d v = _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(nx, _mm_loadu_pd(&bc.corner_x[k])),
                                                               _mm_mul_pd(ny, _mm_loadu_pd(&bc.corner_y[k]))),
                                                    _mm_mul_pd(nz, _mm_loadu_pd(&bc.corner_z[k]))),
                                         d);
            const int on = _mm_movemask_pd(_mm_cmple_pd(_mm_and_pd(v, magnitude), limit));
            if ((on & 1) != 0) corners_.push_back(k);
            if ((on & 2) != 0) corners_.push_back(k + 1);
        }
#endif
        for (; k <= bc.ncorner; ++k) {
            const double q[3] = {bc.corner_x[k], bc.corner_y[k], bc.corner_z[k]};
            if (std::fabs(listed_offset(plane_, q)) <= tol.inside) corners_.push_back(k);
        }
    }

    // The lowest-numbered corner that matches the point p of the plane and listed planes b, c, or 0.
    __attribute__((always_inline)) int first_match(const SearchTolerances& tol, const double p[3], int b, int c) const {
        for (int k : corners_)
            if (corner_on_a_matches(tol, k, p, b, c)) return k;
        return 0;
    }

private:
    int plane_ = 0;
    std::vector<int> corners_;
};
CornersOnPlane on_a;  // of the corner search at work

// n_a x n_b of listed planes a and b.
inline __attribute__((always_inline)) void listed_cross(int a, int b, double out[3]) {
    out[0] = listed.ny[a] * listed.nz[b] - listed.nz[a] * listed.ny[b];
    out[1] = listed.nz[a] * listed.nx[b] - listed.nx[a] * listed.nz[b];
    out[2] = listed.nx[a] * listed.ny[b] - listed.ny[a] * listed.nx[b];
}

// With unit normals |det| <= |n_a x n_b|: a parallel pair gives no point with any third plane.
inline __attribute__((always_inline)) bool pair_meets(const double ab[3]) {
    const double ab_len2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
    if (ab_len2 > 4.0 * wxgen.eq_tolerance * wxgen.eq_tolerance) return true;  // clearly: no root needed
    return !(std::sqrt(ab_len2) * (1.0 + 1e-9) <= wxgen.eq_tolerance);
}

// The point of listed planes a, b, c given n_a x n_b and det = n_c·(n_a x n_b), which passes meet_det.
inline __attribute__((always_inline)) void listed_triple_point(int a, int b, int c, const double ab[3], double det, double p[3]) {
    // P = (d_a (n_b x n_c) + d_b (n_c x n_a) + d_c (n_a x n_b)) / det
    double bc_[3], ca[3];
    listed_cross(b, c, bc_);
    listed_cross(c, a, ca);
    for (int i = 0; i < 3; ++i) p[i] = (listed.d[a] * bc_[i] + listed.d[b] * ca[i] + listed.d[c] * ab[i]) / det;
}

// Every listed plane, in turn.
struct AllListed {
    struct It {
        int i;
        int operator*() const { return i; }
        It& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const It& o) const { return i != o.i; }
    };
    It begin() const { return {1}; }
    It end() const { return {listed.count + 1}; }
};

// The point p of listed planes a, b, c lies outside a listed face, within tol.inside, that cuts two
// of the lines where two of the three planes meet farther from p than the merge reach: the face it
// cuts off p with, nearly parallel to those lines (as faces of nearly parallel normals are to the
// line of two of them), is wider than the corner rule may leave out, and p is no corner of the
// solid. (Cut along one line only, it is a narrow strip beside an edge.) Faces within the rounding
// of p (which grows with its distance from the centre) pass through it.
// Planes: the listed planes to look at, every one that passes within tol.inside of p among them.
template <class Planes>
bool cut_off_along_a_line(const SearchTolerances& tol, int a, int b, int c, const double p[3], const Planes& planes) {
    const double through = tol.scale.rounding_at(p), reach = tol.scale.merge_reach();
    // The lines, made when a plane off p first asks for them (most points lie on every near plane).
    double inward[3][3];
    int lines = -1;
    auto make_lines = [&] {
        lines = 0;
        const int triple[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            const int i = triple[(k + 1) % 3], j = triple[(k + 2) % 3], other = triple[k];
            double u[3];
            listed_cross(i, j, u);
            const double length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
            if (!(length > 0.0)) continue;
            // Along the line into the third plane's half-space.
            const double sign = listed.nx[other] * u[0] + listed.ny[other] * u[1] + listed.nz[other] * u[2] > 0.0 ? -1.0 : 1.0;
            for (int m = 0; m < 3; ++m) inward[lines][m] = sign * u[m] / length;
            ++lines;
        }
    };
    // Plane f, v outside p: it cuts p off.
    auto cuts = [&](int f, double v) {
        if (lines < 0) make_lines();
        int far = 0;
        for (int l = 0; l < lines; ++l) {
            const double slope = -(listed.nx[f] * inward[l][0] + listed.ny[f] * inward[l][1] + listed.nz[f] * inward[l][2]);
            if (!(slope * reach > v)) ++far;
        }
        return far >= 2;
    };
    if constexpr (std::is_same_v<Planes, AllListed>) {
        int f = 1;
#if defined(__SSE2__)
        // Two at a time, with the same operations as listed_offset, in turn.
        const __m128d px = _mm_set1_pd(p[0]), py = _mm_set1_pd(p[1]), pz = _mm_set1_pd(p[2]), off = _mm_set1_pd(through);
        for (; f + 1 <= listed.count; f += 2) {
            const __m128d v = _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_loadu_pd(&listed.nx[f]), px),
                                                               _mm_mul_pd(_mm_loadu_pd(&listed.ny[f]), py)),
                                                    _mm_mul_pd(_mm_loadu_pd(&listed.nz[f]), pz)),
                                         _mm_loadu_pd(&listed.d[f]));
            const int beyond = _mm_movemask_pd(_mm_cmpgt_pd(v, off));
            if (beyond == 0) continue;
            double both[2];
            _mm_storeu_pd(both, v);
            if ((beyond & 1) != 0 && cuts(f, both[0])) return true;
            if ((beyond & 2) != 0 && cuts(f + 1, both[1])) return true;
        }
#endif
        for (; f <= listed.count; ++f) {
            const double v = listed_offset(f, p);
            if (v > through && cuts(f, v)) return true;
        }
    } else {
        for (int f : planes) {
            const double v = listed_offset(f, p);
            if (v > through && cuts(f, v)) return true;
        }
    }
    return false;
}

// The faces of the corners a search makes, kept in their lists alone.
struct ListedFaces {
    bool add(int c, int f) { return add_corner_face(c, f); }
    void appended(int) {}
};

// The same, with each corner's faces also as bits of face - the lowest listed face where the listed
// faces span fewer than 64 numbers, so that a face is looked for in no list. A full list, which
// make_room_on_corner may change and which stays full, is looked through.
class FaceBitsOfCorners {
public:
    void reset(int first_corner) {
        first_ = first_corner;
        limit_ = corner_face_limit();
        bits_.clear();
        int low = listed.count > 0 ? listed.face[1] : 0, high = low;
        for (int i = 2; i <= listed.count; ++i) low = std::min(low, listed.face[i]), high = std::max(high, listed.face[i]);
        lowest_ = low;
        kept_ = high - low < 64;
    }

    // add_corner_face for a corner of the search.
    __attribute__((always_inline)) bool add(int c, int f) {
        if (!kept_ || bc.corner_nface[c] >= limit_) return add_corner_face(c, f);
        std::uint64_t& bits = bits_[static_cast<size_t>(c - first_)];
        const std::uint64_t bit = std::uint64_t{1} << (f - lowest_);
        if ((bits & bit) != 0) return true;
        bits |= bit;
        return append_corner_face(c, f);
    }

    // Corner c, just appended with its three faces: the search's corners come in order.
    void appended(int c) {
        if (!kept_) return;
        std::uint64_t bits = 0;
        for (int m = 1; m <= 3; ++m) bits |= std::uint64_t{1} << (bc.corner_face[m][c] - lowest_);
        bits_.push_back(bits);
    }

private:
    bool kept_ = false;
    int first_ = 1, limit_ = 0, lowest_ = 0;
    std::vector<std::uint64_t> bits_;
};

// Record the point p of listed planes a < b < c: a matching corner gets the third face; a new
// point inside every listed face becomes a corner, unless a face it lies outside of cuts it off
// along one of its lines. found is the first matching corner or 0.
template <class Planes, class Faces>
void record_triple_point(const SearchTolerances& tol, int a, int b, int c, const double p[3], bool inside, int found,
                         const Planes& planes, Faces& faces) {
    if (found) {
        faces.add(found, listed.face[c]);
    } else if (inside && !cut_off_along_a_line(tol, a, b, c, p, planes)) {
        if (append_corner(p, listed.face[a], listed.face[b], listed.face[c])) faces.appended(bc.ncorner);
    }
}

// Inside (every listed plane within tol.inside) and near (within tol.no_match) over the planes
// given; false for near ends the test, and the plane that ended it goes to rejecting when given.
// One plane's offset v (of plane i) taken into inside and near; false where it ends the test.
inline __attribute__((always_inline)) bool take_offset(const SearchTolerances& tol, double v, int i, bool& inside, bool& near,
                                                        int* rejecting) {
    if (v > tol.inside) {
        inside = false;
        if (v > tol.no_match) {
            near = false;
            if (rejecting != nullptr) *rejecting = i;
            return false;
        }
    }
    return true;
}

template <class Planes>
void classify_point(const SearchTolerances& tol, const double p[3], const Planes& planes, bool& inside, bool& near,
                    int* rejecting = nullptr) {
    inside = near = true;
    for (int i : planes)
        if (!take_offset(tol, listed_offset(i, p), i, inside, near, rejecting)) return;
}

// classify_point over the planes of rows first..last - 1 of the arrays nx, ny, nz, d (laid out as
// those of listed): two at a time, with the same operations as listed_offset.
inline __attribute__((always_inline)) void classify_point_by_rows(const SearchTolerances& tol, const double p[3], const double* nx,
                                                                   const double* ny, const double* nz, const double* d, int first,
                                                                   int last, bool& inside, bool& near, int* rejecting) {
    inside = near = true;
    int m = first;
#if defined(__SSE2__)
    const __m128d px = _mm_set1_pd(p[0]), py = _mm_set1_pd(p[1]), pz = _mm_set1_pd(p[2]);
    const __m128d in = _mm_set1_pd(tol.inside), far = _mm_set1_pd(tol.no_match);
    for (; m + 1 < last; m += 2) {
        const __m128d v = _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_loadu_pd(nx + m), px), _mm_mul_pd(_mm_loadu_pd(ny + m), py)),
                                                _mm_mul_pd(_mm_loadu_pd(nz + m), pz)),
                                     _mm_loadu_pd(d + m));
        if (_mm_movemask_pd(_mm_cmpgt_pd(v, in)) == 0) continue;
        inside = false;
        const int beyond = _mm_movemask_pd(_mm_cmpgt_pd(v, far));
        if (beyond != 0) {
            near = false;
            if (rejecting != nullptr) *rejecting = (beyond & 1) != 0 ? m : m + 1;
            return;
        }
    }
#endif
    for (; m < last; ++m)
        if (!take_offset(tol, nx[m] * p[0] + ny[m] * p[1] + nz[m] * p[2] - d[m], m, inside, near, rejecting)) return;
}

// classify_point over every listed plane.
void classify_point(const SearchTolerances& tol, const double p[3], const AllListed&, bool& inside, bool& near,
                    int* rejecting = nullptr) {
    classify_point_by_rows(tol, p, listed.nx, listed.ny, listed.nz, listed.d, 1, listed.count + 1, inside, near, rejecting);
}

// The listed planes of the candidates' near lists, laid out as those lists are (cand.near), so that
// a vertex's near planes lie side by side.
struct NearRows {
    std::vector<double> nx, ny, nz, d;

    void fill(const std::vector<int>& near) {
        const size_t n = near.size();
        nx.resize(n), ny.resize(n), nz.resize(n), d.resize(n);
        for (size_t m = 0; m < n; ++m) {
            const int i = near[m];
            nx[m] = listed.nx[i], ny[m] = listed.ny[i], nz[m] = listed.nz[i], d[m] = listed.d[i];
        }
    }
};
NearRows near_rows;

// classify_point over the rows first..last - 1 of near_rows.
void classify_point_near(const SearchTolerances& tol, const double p[3], int first, int last, bool& inside, bool& near) {
    classify_point_by_rows(tol, p, near_rows.nx.data(), near_rows.ny.data(), near_rows.nz.data(), near_rows.d.data(), first, last,
                           inside, near, nullptr);
}

// P lies more than tol.no_match outside one of the planes given: it is not near.
template <class Planes>
bool rejects_point(const SearchTolerances& tol, const double p[3], const Planes& planes) {
    for (int i : planes)
        if (listed_offset(i, p) > tol.no_match) return true;
    return false;
}

// The reference search: every triple of listed planes in lexicographic order.
void triple_search(const SearchTolerances& tol, int first_corner) {
    const int count = listed.count;
    int hint = 1;  // the listed face that last rejected a point: usually rejects the next one too
    on_a.forget();  // then of the last plane a whose point was matched
    ListedFaces faces;
    for (int a = 1; a <= count - 2; ++a) {
        for (int b = a + 1; b <= count - 1; ++b) {
            double ab[3];
            listed_cross(a, b, ab);
            if (!pair_meets(ab)) continue;
            const double ab_len2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];

            // The line where planes a and b meet, p0 + t·ab, and the stretch [low, high] of it that lies
            // within tol.no_match of every listed plane: a third plane meeting the line outside that
            // stretch gives a point that can neither be a corner nor match one.
            const double nab = listed.nx[a] * listed.nx[b] + listed.ny[a] * listed.ny[b] + listed.nz[a] * listed.nz[b];
            const double wa = (listed.d[a] - listed.d[b] * nab) / ab_len2, wb = (listed.d[b] - listed.d[a] * nab) / ab_len2;
            const double p0[3] = {wa * listed.nx[a] + wb * listed.nx[b], wa * listed.ny[a] + wb * listed.ny[b],
                                  wa * listed.nz[a] + wb * listed.nz[b]};
            double low = -HUGE_VAL, high = HUGE_VAL;
            for (int i = 1; i <= count && low <= high; ++i) {
                const double slope = listed.nx[i] * ab[0] + listed.ny[i] * ab[1] + listed.nz[i] * ab[2];
                const double offset = listed_offset(i, p0);
                if (slope == 0.0) {
                    if (offset > tol.line) low = HUGE_VAL;
                } else if (slope > 0.0) {
                    high = std::min(high, (tol.line - offset) / slope);
                } else {
                    low = std::max(low, (tol.line - offset) / slope);
                }
            }
            if (!(low <= high)) continue;

            for (int c = b + 1; c <= count; ++c) {
                const double det = listed.nx[c] * ab[0] + listed.ny[c] * ab[1] + listed.nz[c] * ab[2];
                if (std::fabs(det) <= meet_det()) continue;
                const double t =
                    (listed.d[c] - listed.nx[c] * p0[0] - listed.ny[c] * p0[1] - listed.nz[c] * p0[2]) / det;
                if (t < low || t > high) continue;
                double p[3];
                listed_triple_point(a, b, c, ab, det, p);
                if (listed_offset(hint, p) > tol.no_match) continue;
                // Matched first: a point that matches a corner is near (no_match), and its inside is
                // not asked.
                if (on_a.plane() != a) on_a.reset(tol, a, first_corner);
                const int found = on_a.first_match(tol, p, b, c);
                bool inside = true, near = true;
                if (found == 0) classify_point(tol, p, AllListed{}, inside, near, &hint);
                if (!near) continue;
                const int before = bc.ncorner;
                record_triple_point(tol, a, b, c, p, inside, found, AllListed{}, faces);
                if (wxgen.calc_abort) return;
                if (bc.ncorner > before) on_a.take_from(tol, before + 1);
            }
        }
    }
}

// A direction strictly inside the cone of the listed planes through the origin (sector planes,
// d = 0): every such plane has n·u <= -margin. With three or more planes, the sum of the cone's edge
// rays; else the sum of the inward normals. False when no direction clears all of them by margin.
bool into_sector_cone(double u[3]) {
    constexpr double margin = 1e-3;
    auto inward = [](const double v[3]) {
        for (int i = 1; i <= listed.count; ++i)
            if (listed.d[i] == 0.0 && listed.nx[i] * v[0] + listed.ny[i] * v[1] + listed.nz[i] * v[2] > 1e-12) return false;
        return true;
    };
    u[0] = u[1] = u[2] = 0.0;
    double sum[3] = {0.0, 0.0, 0.0};
    for (int i = 1; i <= listed.count; ++i) {
        if (listed.d[i] != 0.0) continue;
        sum[0] -= listed.nx[i], sum[1] -= listed.ny[i], sum[2] -= listed.nz[i];
        for (int j = i + 1; j <= listed.count; ++j) {
            if (listed.d[j] != 0.0) continue;
            double e[3];
            listed_cross(i, j, e);
            const double length = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
            if (!(length > 1e-6)) continue;
            for (double sign : {1.0, -1.0}) {
                const double ray[3] = {sign * e[0] / length, sign * e[1] / length, sign * e[2] / length};
                if (inward(ray))
                    for (int k = 0; k < 3; ++k) u[k] += ray[k];
            }
        }
    }
    double length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    if (!(length > margin)) {
        std::copy(sum, sum + 3, u);
        length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
        if (!(length > margin)) return false;
    }
    for (int k = 0; k < 3; ++k) u[k] /= length;
    for (int i = 1; i <= listed.count; ++i)
        if (listed.d[i] == 0.0 && !(listed.nx[i] * u[0] + listed.ny[i] * u[1] + listed.nz[i] * u[2] <= -margin))
            return false;
    return true;
}

// A point strictly inside every listed plane: the origin, or with planes through it a little way
// into their cone, within half the smallest positive distance. False when there is none to be sure of.
bool point_inside_planes(double c[3]) {
    c[0] = c[1] = c[2] = 0.0;
    double smallest = HUGE_VAL;
    bool through_origin = false;
    for (int i = 1; i <= listed.count; ++i) {
        if (listed.d[i] > 0.0)
            smallest = std::min(smallest, listed.d[i]);
        else if (listed.d[i] == 0.0)
            through_origin = true;
        else
            return false;
    }
    if (!through_origin) return true;
    double u[3];
    if (!std::isfinite(smallest) || !into_sector_cone(u)) return false;
    for (int k = 0; k < 3; ++k) c[k] = 0.5 * smallest * u[k];
    return true;
}

// The candidates, with the planes' distances taken from a point inside them all; the vertices are
// given back in the crystal's frame, within the budget given.
bool find_listed_candidates(double radius, CornerCandidates& cand, const TripleBudget& budget) {
    double c[3];
    if (!point_inside_planes(c)) return false;
    if (c[0] == 0.0 && c[1] == 0.0 && c[2] == 0.0)
        return find_corner_candidates(listed.count, listed.nx, listed.ny, listed.nz, listed.d, radius, 40, cand, budget);
    static double shifted[cap_faces + 1];
    for (int i = 1; i <= listed.count; ++i) shifted[i] = -listed_offset(i, c);
    if (!find_corner_candidates(listed.count, listed.nx, listed.ny, listed.nz, shifted, radius, 40, cand, budget))
        return false;
    for (CornerCandidates::Vertex& v : cand.vertices)
        for (int k = 0; k < 3; ++k) v.p[k] += c[k];
    return true;
}

// The same corners from the triples that meet near a vertex of the solid (see corner_candidates.h),
// taken in the same order; false, with nothing changed, when the candidates cannot be found.
// The candidates of the last candidate search, and for each corner it made (from its first corner
// on) the vertex whose near planes hold every plane within radius / 2 of it, or -1.
CornerCandidates cand;
std::vector<int> corner_vertex;

// When the candidate search leaves a crystal to the half-space clip: its work grows with the
// triples that meet near the vertices of the solid (each a point to place, classify and match, some
// 35 ns), the clip's with the planes and the vertices (the dual hull and the faces through each
// vertex, some 0.2 us each), so that past some 6 triples per plane and vertex the clip costs less.
// Only triples near vertices of 7 planes or more count towards that (many planes through single
// points, whose triples grow as the cube of their number): a crystal whose vertices hold fewer
// (the apex of a dipyramid of 6 faces) keeps the corner rule's answer up to 1024 + 16 triples per
// plane in all.
TripleBudget crowded_triples(int planes) {
    TripleBudget budget;
    budget.triples = 1024 + 16L * planes;
    budget.crowded_per_plane_and_vertex = 6.0;
    budget.crowded_near = 7;
    return budget;
}

// More triples near the vertices (each counted at every vertex it is near) than the triple search
// looks at, every three of the planes: the triple search, which gives the same corners, costs less.
long exhaustive_triples(int planes) { return static_cast<long>(planes) * (planes - 1) * (planes - 2) / 6; }

// The vertices of the solid, each on the three planes it was found on, as the corners from
// first_corner on, for the half-space clip; false, with nothing changed, when they do not fit.
bool seed_corners_from_vertices(int first_corner) {
    if (bc.ncorner != first_corner - 1 || static_cast<long>(cand.vertices.size()) > corner_limit() - bc.ncorner ||
        corner_face_limit() < 3)
        return false;
    for (const CornerCandidates::Vertex& v : cand.vertices)
        append_corner(v.p, listed.face[v.on[0]], listed.face[v.on[1]], listed.face[v.on[2]]);
    return true;
}

// A plane's corners are gathered for its points up to this many corners so far per point of the
// plane to come; past that the grid looks them up.
constexpr size_t corners_per_grid_point = 32;

// crowded (when given): where the triples that meet near the vertices of the solid pass
// crowded_triples, the corners are those vertices (seed_corners_from_vertices) and true, for the
// caller to clip the crystal to its planes.
// by_cost: the calculation's own choice, which leaves the search to the triple search where
// that costs less (exhaustive_triples).
bool candidate_search(const SearchTolerances& tol, int first_corner, bool* crowded, bool by_cost) {
    const double radius = 4.0 * tol.no_match;
    corner_vertex.clear();
    if (crowded != nullptr) *crowded = false;
    TripleBudget budget = crowded != nullptr ? crowded_triples(listed.count) : TripleBudget{};
    if (by_cost) budget.exhaustive = exhaustive_triples(listed.count);
    if (!find_listed_candidates(radius, cand, budget)) return false;
    if (cand.crowded) {
        if (seed_corners_from_vertices(first_corner)) return *crowded = true;
        if (!find_listed_candidates(radius, cand, TripleBudget{})) return false;
    }
    near_rows.fill(cand.near);
    // The corners recorded by matching (those recorded without match no later point), in a grid
    // made when a point is first matched by it; until then, listed in to_grid.
    static CornerGrid grid;
    static std::vector<int> to_grid;
    bool grid_made = false;
    to_grid.clear();
    int by_grid = 0;  // the plane a whose points the grid matches
    on_a.forget();  // then of the first plane of the last triple matched without the grid
    int hint = 1;  // the listed face that last rejected a point far from its vertex
    struct NearPlanes {
        const int *b, *e;
        const int* begin() const { return b; }
        const int* end() const { return e; }
    };

    static FaceBitsOfCorners faces;
    faces.reset(first_corner);
    // The triples come by pairs a, b: n_a x n_b and whether they meet change with the pair.
    int pair_a = 0, pair_b = 0;
    bool pair_met = false;
    double ab[3];
    const double det_limit = meet_det();

    const std::vector<CornerCandidates::Triple>& triples = cand.triples;
    for (size_t t = 0, next = 0; t < triples.size(); t = next) {
        // The vertices that gave this triple: triples[t..next).
        const std::uint64_t key = triples[t].key;
        for (next = t + 1; next < triples.size() && triples[next].key == key;) ++next;
        const int a = static_cast<int>(key >> 20), b = static_cast<int>((key >> 10) & 1023u),
                  c = static_cast<int>(key & 1023u);
        if (a != pair_a || b != pair_b) {
            pair_a = a, pair_b = b;
            listed_cross(a, b, ab);
            pair_met = pair_meets(ab);
        }
        if (!pair_met) continue;
        const double det = listed.nx[c] * ab[0] + listed.ny[c] * ab[1] + listed.nz[c] * ab[2];
        if (std::fabs(det) <= det_limit) continue;
        double p[3];
        listed_triple_point(a, b, c, ab, det, p);
        // Of those vertices (with the ones alike chained to each) the lowest-numbered close to p, else the first.
        bool close = false;
        int at = triples[t].vertex;
        for (size_t u = t; u < next; ++u)
            for (int k = triples[u].vertex; k >= 0 && (!close || k < at); k = cand.vertices[static_cast<size_t>(k)].next_alike) {
                const CornerCandidates::Vertex& w = cand.vertices[static_cast<size_t>(k)];
                const double dx = p[0] - w.p[0], dy = p[1] - w.p[1], dz = p[2] - w.p[2];
                if (dx * dx + dy * dy + dz * dz <= 0.25 * radius * radius) {
                    close = true, at = k;
                    break;
                }
            }
        const CornerCandidates::Vertex& v = cand.vertices[static_cast<size_t>(at)];
        bool inside = true, near = true;
        const NearPlanes near_planes{cand.near.data() + v.first, cand.near.data() + v.last};
        // Planes farther than radius from the vertex are more than radius / 2 inside at p. A point
        // farther out is usually outside a plane near the vertex or the plane that last rejected one.
        auto classify_close = [&] {
            // Three planes, the most common, are as quick one at a time.
            if (v.last - v.first > 3)
                classify_point_near(tol, p, v.first, v.last, inside, near);
            else
                classify_point(tol, p, near_planes, inside, near);
        };
        // One vertex gave it: vertices of three near planes have none alike.
        const bool alone = close && next == t + 1 && v.last - v.first == 3;
        // A point that matches a corner is near (no_match), and its inside is not asked: a point
        // close to its vertex that may match one is matched first, and classified where it matches none.
        if (!close) {
            if (rejects_point(tol, p, near_planes) || listed_offset(hint, p) > tol.no_match) continue;
            classify_point(tol, p, AllListed{}, inside, near, &hint);
        } else if (alone) {
            classify_close();
        }
        if (!near) continue;
        // A point close to the one vertex near whose planes alone it is made of matches no corner,
        // and no later point matches it: the planes of a matching point pass within radius of that
        // vertex, so they would be the same three.
        const int before = bc.ncorner;
        // Every plane within tol.inside of a point close to its vertex is one of the vertex's near planes.
        auto record = [&](int found) {
            if (close)
                record_triple_point(tol, a, b, c, p, inside, found, near_planes, faces);
            else
                record_triple_point(tol, a, b, c, p, inside, found, AllListed{}, faces);
        };
        if (alone) {
            record(0);
        } else {
            // The points of plane a are matched against the corners on a, gathered when the first
            // is matched, or where that costs more than looking them up in the grid (gathering
            // looks at every corner so far, the grid at a few cells per point), by the grid. The
            // corners recorded without match, which only the first holds, match no later point (above),
            // so that both find the same corner.
            if (on_a.plane() != a && by_grid != a) {
                const size_t so_far = static_cast<size_t>(bc.ncorner - first_corner + 1);
                size_t ahead = 0;  // the triples of plane a from this one on, as far as needed
                for (size_t u = t; u < triples.size() && static_cast<int>(triples[u].key >> 20) == a &&
                                   corners_per_grid_point * ahead < so_far;
                     ++u)
                    ++ahead;
                if (so_far <= corners_per_grid_point * ahead)
                    on_a.reset(tol, a, first_corner);
                else
                    by_grid = a;
            }
            int found;
            if (on_a.plane() == a) {
                found = on_a.first_match(tol, p, b, c);
            } else {
                if (!grid_made) {
                    grid.reset(tol.match, corner_limit());
                    for (int k : to_grid) {
                        const double q[3] = {bc.corner_x[k], bc.corner_y[k], bc.corner_z[k]};
                        grid.insert(k, q);
                    }
                    grid_made = true;
                }
                found = grid.lowest_match(p, first_corner, [&](int k) { return corner_matches(tol, k, p, a, b, c); });
            }
            if (found == 0 && close) {
                classify_close();
                if (!near) continue;
            }
            record(found);
            if (bc.ncorner > before) {
                if (grid_made)
                    grid.insert(bc.ncorner, p);
                else
                    to_grid.push_back(bc.ncorner);
            }
        }
        if (bc.ncorner > before && on_a.plane() != 0) on_a.take_from(tol, before + 1);
        if (bc.ncorner > before) {
            corner_vertex.resize(static_cast<size_t>(bc.ncorner - first_corner) + 1, -1);
            corner_vertex.back() = close ? at : -1;
        }
        if (wxgen.calc_abort) return true;
    }
    return true;
}

// Three planes through a corner that fix it best: of its faces the three whose normals span the
// largest volume.
struct Fix {
    int f[3] = {0, 0, 0};
};

// Up to this many faces every triple is taken in turn.
constexpr int few_fixing_faces = 6;

// corner_fix_of_first for more than few_fixing_faces faces. Each volume is normal_det's, the normal
// of the first face times the cross of the other two, whose crosses are made once. A cross no longer
// than the volume it must beat over the longest normal (with room for rounding) can make no larger
// one: its triples are passed over. Beside the best so far it must beat the largest volume of the
// longest cross, which the best reaches.
__attribute__((noinline)) Fix corner_fix_of_many(int c, int n) {
    Fix fix;
    n = std::min(n, cap_corner_faces);
    double nrm[cap_corner_faces][3];
    double longest = 0.0;
    for (int i = 0; i < n; ++i) {
        const int f = bc.corner_face[i + 1][c];
        nrm[i][0] = bc.face_nx[f], nrm[i][1] = bc.face_ny[f], nrm[i][2] = bc.face_nz[f];
        longest = std::max(longest, std::sqrt(vec3::dot(nrm[i], nrm[i])));
    }
    double cross[cap_corner_faces][cap_corner_faces][3];
    double bound[cap_corner_faces][cap_corner_faces];  // what the cross can make, NaN for no bound
    int long_j = 0, long_k = 0;
    for (int j = 1; j < n; ++j)
        for (int k = j + 1; k < n; ++k) {
            const double* g = nrm[j];
            const double* h = nrm[k];
            double* x = cross[j][k];
            x[0] = g[1] * h[2] - g[2] * h[1];
            x[1] = g[2] * h[0] - g[0] * h[2];
            x[2] = g[0] * h[1] - g[1] * h[0];
            bound[j][k] = std::sqrt(vec3::dot(x, x)) * longest + 1e-12 * longest * longest * longest;
            if (long_j == 0 || bound[j][k] > bound[long_j][long_k]) long_j = j, long_k = k;
        }
    auto volume = [&](int i, int j, int k) {
        const double* x = cross[j][k];
        return std::fabs(nrm[i][0] * x[0] + nrm[i][1] * x[1] + nrm[i][2] * x[2]);
    };
    double reached = 0.0;
    for (int i = 0; i < long_j; ++i) reached = std::max(reached, volume(i, long_j, long_k));
    // The first triple in the order (i, j, k) of the largest volume above eq_tolerance.
    double best = wxgen.eq_tolerance;
    int at[3] = {-1, -1, -1};
    for (int j = 1; j < n; ++j)
        for (int k = j + 1; k < n; ++k) {
            if (bound[j][k] < best || bound[j][k] < reached) continue;
            for (int i = 0; i < j; ++i) {
                const double det = volume(i, j, k);
                if (det > best || (det == best && at[0] >= 0 && std::make_tuple(i, j, k) < std::make_tuple(at[0], at[1], at[2])))
                    best = det, at[0] = i, at[1] = j, at[2] = k;
            }
        }
    if (at[0] >= 0)
        for (int m = 0; m < 3; ++m) fix.f[m] = bc.corner_face[at[m] + 1][c];
    return fix;
}

// The planes that fix corner c best among the first n faces it lists.
Fix corner_fix_of_first(int c, int n) {
    if (n > few_fixing_faces) return corner_fix_of_many(c, n);
    Fix fix;
    double best = wxgen.eq_tolerance;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            for (int k = j + 1; k <= n; ++k) {
                const int a = bc.corner_face[i][c], b = bc.corner_face[j][c], e = bc.corner_face[k][c];
                const double det = std::fabs(normal_det(a, b, e));
                if (det > best) best = det, fix.f[0] = a, fix.f[1] = b, fix.f[2] = e;
            }
    return fix;
}

// The planes that fix corner c best among all its faces.
Fix corner_fix(int c) { return corner_fix_of_first(c, bc.corner_nface[c]); }

// Point p lies on the three planes that fix a corner.
inline bool on_fixing_planes(const SearchTolerances& tol, const double p[3], const Fix& fix) {
    if (fix.f[0] == 0) return false;
    for (int f : fix.f)
        if (std::fabs(outside_by(f, p)) > tol.inside) return false;
    return true;
}

// A corner's faces as bits (the face number modulo 64), and whether no two of them take one bit:
// then two corners list no more faces in common than their bits share.
struct FaceBits {
    std::uint64_t bits = 0;
    bool distinct = true;
};

inline __attribute__((always_inline)) FaceBits face_bits(int c) {
    FaceBits faces;
    for (int m = 1; m <= bc.corner_nface[c]; ++m) {
        const std::uint64_t bit = std::uint64_t{1} << (bc.corner_face[m][c] & 63);
        faces.distinct = faces.distinct && (faces.bits & bit) == 0;
        faces.bits |= bit;
    }
    return faces;
}

// Fewer than three bits set.
inline bool fewer_than_three_bits(std::uint64_t bits) {
    bits &= bits - 1;
    bits &= bits - 1;
    return bits == 0;
}

int cluster_root(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) i = parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
    return i;
}

// Corners a and b both list three faces whose normals span space: they are that one point, when
// they lie close together.
bool share_fixing_faces(int a, int b) {
    int shared[cap_corner_faces + 1];
    int n = 0;
    const int listed = bc.corner_nface[a];
    // Fewer than three in common fix no point: the rest are not looked up.
    for (int m = 1; m <= listed && n + (listed - m + 1) >= 3; ++m)
        if (corner_has_face(b, bc.corner_face[m][a])) shared[n++] = bc.corner_face[m][a];
    if (n < 3) return false;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k)
                if (std::fabs(normal_det(shared[i], shared[j], shared[k])) > wxgen.eq_tolerance) return true;
    return false;
}

// The plane of face f lies inside corner c by depth (within tol.inside, beyond the rounding of c) and meets
// the lines where the three faces that fix c meet two by two only farther from c than the merge
// reach: a face nearly parallel to such a line (faces of nearly parallel normals, one nearly in the
// zone of an edge) has its corners there, not at c, and does not pass through c. A face that meets
// none of the lines only touches c.
bool meets_lines_of_corner_far_only(const SearchTolerances& tol, int c, int f, double depth, const Fix& fix) {
    const double at[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
    if (fix.f[0] == 0 || !(depth > tol.scale.rounding_at(at))) return false;
    const double reach = tol.scale.merge_reach();
    bool meets = false;
    for (int k = 0; k < 3; ++k) {
        const int i = fix.f[(k + 1) % 3], j = fix.f[(k + 2) % 3], other = fix.f[k];
        if (i == f || j == f || other == f) return false;
        const double ni[3] = {bc.face_nx[i], bc.face_ny[i], bc.face_nz[i]};
        const double nj[3] = {bc.face_nx[j], bc.face_ny[j], bc.face_nz[j]};
        double u[3];
        vec3::cross(ni, nj, u);
        const double length = vec3::norm(u);
        if (!(length > 0.0)) continue;
        const double toward_other = bc.face_nx[other] * u[0] + bc.face_ny[other] * u[1] + bc.face_nz[other] * u[2];
        const double slope = (toward_other > 0.0 ? -1.0 : 1.0) *
                             (bc.face_nx[f] * u[0] + bc.face_ny[f] * u[1] + bc.face_nz[f] * u[2]) / length;
        if (!(slope > 0.0)) continue;
        if (slope * reach >= depth) return false;
        meets = true;
    }
    return meets;
}

// List on each corner from first on every face whose plane passes through it: the listed faces
// while the search's corners are those of a sector, else every face of the crystal; near_lists: of
// a corner the candidate search made close to a vertex, only the planes near that vertex. False
// after a capacity overflow.
bool list_faces_through_corners(const SearchTolerances& tol, int first, bool sector, bool near_lists) {
    const int j = bc.cur_crystal;
    // The planes in arrays, for a tight loop of offsets: plane i is face first_face + i of the
    // crystal, or the listed face i + 1 (in arrays of their own).
    const int first_face = bc.xtl_face_first[j] < 1 ? 1 : bc.xtl_face_first[j];
    const int last_face = std::min(bc.nface, cap_faces);
    const size_t n = sector ? static_cast<size_t>(listed.count) : static_cast<size_t>(std::max(last_face - first_face + 1, 0));
    static std::vector<double> nx, ny, nz, d;
    const double* px = bc.face_nx + first_face;
    const double* py = bc.face_ny + first_face;
    const double* pz = bc.face_nz + first_face;
    const double* pd = bc.face_dist + first_face;
    if (sector) {
        nx.resize(n), ny.resize(n), nz.resize(n), d.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const int f = listed.face[i + 1];
            nx[i] = bc.face_nx[f], ny[i] = bc.face_ny[f], nz[i] = bc.face_nz[f], d[i] = bc.face_dist[f];
        }
        px = nx.data(), py = ny.data(), pz = nz.data(), pd = d.data();
    }
    auto face = [&](size_t i) { return sector ? listed.face[i + 1] : first_face + static_cast<int>(i); };
    // The corners in runs of block: a plane that passes beyond the box of a run's corners by more
    // than the inside tolerance (and far more than the rounding of an offset) passes through none
    // of them. Where that leaves out most planes, the run's corners are offset only from the
    // others, in the same order; after two runs in turn where it does not, the rest take every
    // plane (their corners lie far apart). A run's planes are picked when its first corner that is
    // not the candidate search's asks for them. A run of fewer than few_to_narrow corners (the
    // last) is offset from every plane sooner than its planes are picked.
    constexpr int block = 16, few_to_narrow = 4;
    static std::vector<int> near_block;
    near_block.resize(n);
    size_t near_count = n;
    int runs_not_narrowed = 0;
    auto narrow = [&](int c) {
        const int end = std::min(bc.ncorner, c + block - 1);
        double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (int b = c; b <= end; ++b) {
            const double q[3] = {bc.corner_x[b], bc.corner_y[b], bc.corner_z[b]};
            for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], q[a]), hi[a] = std::max(hi[a], q[a]);
        }
        const double mid[3] = {0.5 * (lo[0] + hi[0]), 0.5 * (lo[1] + hi[1]), 0.5 * (lo[2] + hi[2])};
        const double half[3] = {0.5 * (hi[0] - lo[0]), 0.5 * (hi[1] - lo[1]), 0.5 * (hi[2] - lo[2])};
        double far = 0.0;
        for (int a = 0; a < 3; ++a) far = std::max({far, std::fabs(lo[a]), std::fabs(hi[a])});
        const double slack = tol.inside + 3e-12 * far;
        near_count = 0;
        for (size_t i = 0; i < n; ++i) {
            const double at_mid = px[i] * mid[0] + py[i] * mid[1] + pz[i] * mid[2] - pd[i];
            const double spread = std::fabs(px[i]) * half[0] + std::fabs(py[i]) * half[1] + std::fabs(pz[i]) * half[2];
            // Kept unless surely beyond (NaN keeps it).
            near_block[near_count] = static_cast<int>(i);
            near_count += !(std::fabs(at_mid) > spread + slack + 1e-12 * std::fabs(pd[i]));
        }
        if (2 * near_count > n) near_count = n;  // the plain loop is quicker
        runs_not_narrowed = near_count == n ? runs_not_narrowed + 1 : 0;
    };
    int run_to_narrow = 0;  // the first corner of a run whose planes are still to be picked, or 0
    for (int c = first; c <= bc.ncorner; ++c) {
        if ((c - first) % block == 0) run_to_narrow = runs_not_narrowed < 2 && bc.ncorner - c + 1 >= few_to_narrow ? c : 0;
        const double x = bc.corner_x[c], y = bc.corner_y[c], z = bc.corner_z[c];
        const size_t k = static_cast<size_t>(c - first);
        if (near_lists && k < corner_vertex.size() && corner_vertex[k] >= 0) {
            // Every plane through the corner passes near the vertex it came from.
            const CornerCandidates::Vertex& v = cand.vertices[static_cast<size_t>(corner_vertex[k])];
            const double q[3] = {x, y, z};
            // The fixing planes of the faces the corner lists before this, made when a plane inside it
            // beyond the rounding asks for them.
            const int listed_before = bc.corner_nface[c];
            double rounding = -1.0;  // made when a plane not listed asks for it
            Fix fix;
            bool fixed = false;
            // Where the corner cannot fill up, no face is made room for: those it lists first stay,
            // and a plane it lists already is passed over (whatever its fixing planes say, it stays).
            const bool has_room = listed_before + (v.last - v.first) < corner_face_limit();
            for (int m = v.first; m < v.last; ++m) {
                const int i = cand.near[static_cast<size_t>(m)];
                const double offset = listed_offset(i, q);
                if (!(std::fabs(offset) <= tol.inside)) continue;
                if (has_room && corner_has_face(c, listed.face[i])) continue;
                if (rounding < 0.0) rounding = tol.scale.rounding_at(q);
                if (-offset > rounding) {
                    if (!fixed) fix = corner_fix_of_first(c, listed_before), fixed = true;
                    if (meets_lines_of_corner_far_only(tol, c, listed.face[i], -offset, fix)) continue;
                }
                if (!add_corner_face(c, listed.face[i])) return false;
            }
            continue;
        }
        if (run_to_narrow != 0) narrow(run_to_narrow), run_to_narrow = 0;
        Fix fix;
        bool fixed = false;
        const double at[3] = {x, y, z};
        const double rounding = tol.scale.rounding_at(at);
        // Plane i, off the corner by offset, listed on it when it passes through it; in the order
        // of the planes, as the fixing planes are made of the faces listed before.
        auto list_plane = [&](size_t i, double offset) {
            if (-offset > rounding) {
                if (!fixed) fix = corner_fix(c), fixed = true;
                if (meets_lines_of_corner_far_only(tol, c, face(i), -offset, fix)) return true;
            }
            return add_corner_face(c, face(i));
        };
        if (near_count == n) {
            size_t i = 0;
#if defined(__SSE2__)
            // Two planes at a time, with the same operations; only those within the tolerance
            // looked at further.
            const __m128d vx = _mm_set1_pd(x), vy = _mm_set1_pd(y), vz = _mm_set1_pd(z);
            const __m128d within = _mm_set1_pd(tol.inside),
                          magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
            for (; i + 1 < n; i += 2) {
                const __m128d o = _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_loadu_pd(px + i), vx),
                                                                   _mm_mul_pd(_mm_loadu_pd(py + i), vy)),
                                                        _mm_mul_pd(_mm_loadu_pd(pz + i), vz)),
                                             _mm_loadu_pd(pd + i));
                const int on = _mm_movemask_pd(_mm_cmple_pd(_mm_and_pd(o, magnitude), within));
                if (on == 0) continue;
                double offsets[2];
                _mm_storeu_pd(offsets, o);
                if ((on & 1) != 0 && !list_plane(i, offsets[0])) return false;
                if ((on & 2) != 0 && !list_plane(i + 1, offsets[1])) return false;
            }
#endif
            for (; i < n; ++i) {
                const double offset = px[i] * x + py[i] * y + pz[i] * z - pd[i];
                if (std::fabs(offset) <= tol.inside && !list_plane(i, offset)) return false;
            }
        } else
            for (size_t m = 0; m < near_count; ++m) {
                const size_t i = static_cast<size_t>(near_block[m]);
                const double offset = px[i] * x + py[i] * y + pz[i] * z - pd[i];
                if (std::fabs(offset) <= tol.inside && !list_plane(i, offset)) return false;
            }
    }
    return true;
}

// Merge the corners from first on that are one, directly or through others, each cluster into its
// lowest-numbered corner with the faces of all. Two corners are one when they lie within
// tol.scale.merge_reach() of each other and one lies on the three planes that fix the other, or both
// list three faces that fix a point. Corners farther apart are two, however nearly their faces lie
// in one zone. False when none were one, or after a capacity overflow.
bool merge_corners_that_are_one(const SearchTolerances& tol, int first) {
    const int n = bc.ncorner - first + 1;
    if (n <= 1) return false;
    static std::vector<int> order, parent;
    order.resize(static_cast<size_t>(n));
    parent.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = parent[static_cast<size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return bc.corner_x[first + a] < bc.corner_x[first + b]; });
    // The points in that order, side by side for the scan along x.
    struct Slot {
        double p[3];
        int i;  // the corner's place from first
    };
    static std::vector<Slot> slots;
    slots.resize(static_cast<size_t>(n));
    Slot* const slot = slots.data();
    for (int k = 0; k < n; ++k) {
        const int i = order[static_cast<size_t>(k)], c = first + i;
        slot[k] = {{bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]}, i};
    }
    // Each corner's fixing planes and face bits when first asked for (the corners stand still
    // until the merge).
    struct Known {
        Fix fix;
        FaceBits faces;
    };
    static std::vector<Known> knowns;
    static std::vector<char> made_flags;
    knowns.resize(static_cast<size_t>(n));
    made_flags.assign(static_cast<size_t>(n), 0);
    Known* const known = knowns.data();
    char* const made = made_flags.data();
    auto known_of = [&](int i) -> const Known& {
        if (!made[i]) known[i] = {corner_fix(first + i), face_bits(first + i)}, made[i] = 1;
        return known[i];
    };
    const double reach = tol.scale.merge_reach();
    bool merged = false;
    for (int a = 0; a < n; ++a) {
        const double* p = slot[a].p;
        for (int b = a + 1; b < n && slot[b].p[0] - p[0] <= reach; ++b) {
            const double* q = slot[b].p;
            if (!tol.scale.within_merge_reach(p, q)) continue;
            const int ia = slot[a].i, ib = slot[b].i;
            // Every corner is its own root until the first merge.
            const int ra = merged ? cluster_root(parent, ia) : ia, rb = merged ? cluster_root(parent, ib) : ib;
            if (ra == rb) continue;
            const Known& ka = known_of(ia);
            const Known& kb = known_of(ib);
            if (!on_fixing_planes(tol, p, kb.fix) && !on_fixing_planes(tol, q, ka.fix) &&
                ((ka.faces.distinct && fewer_than_three_bits(ka.faces.bits & kb.faces.bits)) ||
                 !share_fixing_faces(first + ia, first + ib)))
                continue;
            parent[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
            merged = true;
        }
    }
    if (!merged) return false;
    static std::vector<int> place;  // where each kept corner now stands
    place.resize(static_cast<size_t>(n));
    int kept = first;
    for (int i = 0; i < n; ++i) {
        const int c = first + i, root = cluster_root(parent, i);
        if (root != i) {
            const int into = place[static_cast<size_t>(root)];
            for (int m = 1; m <= bc.corner_nface[c]; ++m)
                if (!add_corner_face(into, bc.corner_face[m][c])) return false;
            continue;
        }
        if (kept != c) {
            bc.corner_x[kept] = bc.corner_x[c];
            bc.corner_y[kept] = bc.corner_y[c];
            bc.corner_z[kept] = bc.corner_z[c];
            bc.corner_nface[kept] = bc.corner_nface[c];
            for (int m = 1; m <= bc.corner_nface[c]; ++m) bc.corner_face[m][kept] = bc.corner_face[m][c];
        }
        place[static_cast<size_t>(i)] = kept++;
    }
    bc.ncorner = kept - 1;
    bc.xtl_corner_last[bc.cur_crystal] = bc.ncorner;
    return true;
}

// Whether two faces may be listed together by three or more corners from first on: false only
// where none are. Each face keeps, as face bits of the other faces, those on one, two and three or
// more of its corners; a corner two of whose faces take one bit, or a face out of range, leaves
// the answer to the count of pairs.
bool faces_may_meet_on_three_corners(int first) {
    static std::uint64_t on_one[cap_faces + 1], on_two[cap_faces + 1], on_three[cap_faces + 1];
    static unsigned counted_in[cap_faces + 1];
    static unsigned count = 0;
    if (++count == 0) std::fill(std::begin(counted_in), std::end(counted_in), 0u), count = 1;
    for (int c = first; c <= bc.ncorner; ++c) {
        const FaceBits faces = face_bits(c);
        if (!faces.distinct) return true;
        for (int m = 1; m <= bc.corner_nface[c]; ++m) {
            const int f = bc.corner_face[m][c];
            if (f < 0 || f > cap_faces) return true;
            if (counted_in[f] != count) counted_in[f] = count, on_one[f] = on_two[f] = on_three[f] = 0;
            const std::uint64_t others = faces.bits & ~(std::uint64_t{1} << (f & 63));
            on_three[f] |= on_two[f] & others;
            on_two[f] |= on_one[f] & others;
            on_one[f] |= others;
            if (on_three[f] != 0) return true;
        }
    }
    return false;
}

// Remove the corners from first on that lie inside the segment between two others listing the same
// two faces (within tol.match of it, farther than that from its ends): on a convex solid such a
// point is no vertex, and the edges would join all three. The faces only it lists pass within
// tol.inside of that segment.
void drop_corners_inside_edges(const SearchTolerances& tol, int first) {
    const int n = bc.ncorner - first + 1;
    if (n < 3 || !faces_may_meet_on_three_corners(first)) return;
    static std::vector<std::vector<int>> on_face;
    static std::vector<int> used, met_with, count, lines, on_both, inside_edge;
    on_face.resize(static_cast<size_t>(cap_faces) + 1);
    used.clear();
    for (int c = first; c <= bc.ncorner; ++c)
        for (int m = 1; m <= bc.corner_nface[c]; ++m) {
            const int f = bc.corner_face[m][c];
            if (f < 0 || f > cap_faces) continue;
            if (on_face[static_cast<size_t>(f)].empty()) used.push_back(f);
            on_face[static_cast<size_t>(f)].push_back(c);
        }
    // Pairs of faces f < g that three or more corners list: lines (f, g) in turn (f is then on three
    // corners or more). Every face met here is one some corner lists: those are set back after the
    // count.
    met_with.resize(static_cast<size_t>(cap_faces) + 1, -1);
    count.resize(static_cast<size_t>(cap_faces) + 1);
    lines.clear();
    for (int f : used) {
        if (on_face[static_cast<size_t>(f)].size() < 3) continue;
        for (int c : on_face[static_cast<size_t>(f)])
            for (int m = 1; m <= bc.corner_nface[c]; ++m) {
                const int g = bc.corner_face[m][c];
                if (g <= f || g > cap_faces) continue;
                if (met_with[static_cast<size_t>(g)] != f) met_with[static_cast<size_t>(g)] = f, count[static_cast<size_t>(g)] = 0;
                if (++count[static_cast<size_t>(g)] == 3) lines.push_back(f), lines.push_back(g);
            }
    }
    for (int f : used) met_with[static_cast<size_t>(f)] = -1;
    inside_edge.clear();
    auto at = [](int c) { return std::array<double, 3>{bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]}; };
    auto distance2 = [](const std::array<double, 3>& p, const std::array<double, 3>& q) {
        return (p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]);
    };
    for (size_t l = 0; l < lines.size(); l += 2) {
        const int f = lines[l], g = lines[l + 1];
        on_both.clear();
        for (int c : on_face[static_cast<size_t>(f)])
            if (corner_has_face(c, g)) on_both.push_back(c);
        // The ends: the corner farthest from the first, and the one farthest from that.
        auto farthest = [&](const std::array<double, 3>& from) {
            int best = on_both.front();
            for (int c : on_both)
                if (distance2(at(c), from) > distance2(at(best), from)) best = c;
            return best;
        };
        const int a = farthest(at(on_both.front())), b = farthest(at(a));
        const std::array<double, 3> pa = at(a), pb = at(b);
        const double ab[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
        const double length = std::sqrt(ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2]);
        if (!(length > 2.0 * tol.match)) continue;
        for (int c : on_both) {
            if (c == a || c == b) continue;
            const std::array<double, 3> p = at(c);
            const double ap[3] = {p[0] - pa[0], p[1] - pa[1], p[2] - pa[2]};
            const double along = (ap[0] * ab[0] + ap[1] * ab[1] + ap[2] * ab[2]) / length;
            const double off2 = ap[0] * ap[0] + ap[1] * ap[1] + ap[2] * ap[2] - along * along;
            if (along > tol.match && along < length - tol.match && off2 <= tol.match * tol.match) inside_edge.push_back(c);
        }
    }
    for (int f : used) on_face[static_cast<size_t>(f)].clear();
    if (inside_edge.empty()) return;
    std::sort(inside_edge.begin(), inside_edge.end());
    inside_edge.erase(std::unique(inside_edge.begin(), inside_edge.end()), inside_edge.end());
    for (auto it = inside_edge.rbegin(); it != inside_edge.rend(); ++it) delete_corner(*it);
    bc.xtl_corner_last[bc.cur_crystal] = bc.ncorner;
}

bool resolution_reported = false;

void report_beyond_resolution(double span) {
    if (resolution_reported) return;
    resolution_reported = true;
    calc_message("The corners of the crystal lie up to %.3g times its size from the origin (its size: the central "
                 "distance of its nearest face, or where a face lies near the centre the radius of the largest sphere "
                 "inside it), more than the corner search can resolve - corners and edges may be wrong",
                 span);
}

}  // namespace

void reset_resolution_notice() { resolution_reported = false; }

bool corner_at(int c, const double p[3], const LengthScale& scale) {
    const double q[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
    return scale.same_point(p, q);
}

bool triple_point(const CornerTriple& triple, double p[3]) {
    const int faces[3] = {triple.solve_reversed ? triple.f3 : triple.f1, triple.f2,
                          triple.solve_reversed ? triple.f1 : triple.f3};
    double n[3][3], d[3];
    for (int r = 0; r < 3; ++r) {
        n[r][0] = bc.face_nx[faces[r]], n[r][1] = bc.face_ny[faces[r]], n[r][2] = bc.face_nz[faces[r]];
        d[r] = bc.face_dist[faces[r]];
    }
    return solve_planes(n, d, p);
}

// The first and last face the twin variants test against.
void twin_face_range(int& first_face, int& last_face) {
    const bool whole_model = bc.epitaxy_state == step_off;
    first_face = whole_model ? 1 : bc.xtl_face_first[bc.cur_crystal];
    if (first_face < 1) first_face = 1;
    last_face = bc.nface_list < cap_faces ? bc.nface_list : cap_faces;
}

bool twin_point_kept(const double p[3], const CornerTriple& triple, int check_crystals, const LengthScale& scale) {
    return twin_point_kept_within(p, triple, check_crystals, scale.inside());
}

void cut_corner(const CornerTriple& triple, const double p[3], bool kept, const LengthScale& scale) {
    const double inside = scale.inside();
    const int k = bc.cur_crystal;
    const int first = bc.epitaxy_state == step_off || bc.xtl_corner_first[k] < 1 ? 1 : bc.xtl_corner_first[k];
    for (int c = first; c <= bc.ncorner; ++c) {
        const double q[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
        if (scale.within_merge_reach(p, q) && std::fabs(outside_by(triple.f1, q)) <= inside &&
            std::fabs(outside_by(triple.f2, q)) <= inside && std::fabs(outside_by(triple.f3, q)) <= inside)
            return;
    }
    if (kept) append_corner(p, triple.f1, triple.f2, triple.f3);
}

bool twin_point_kept(const double p[3], const CornerTriple& triple, int check_crystals, const LengthScale& scale,
                     LikelyOutside& likely) {
    int first_face, last_face;
    twin_face_range(first_face, last_face);
    const bool two_crystals_only = check_crystals && bc.ncrystal > 2;
    const double inside = scale.inside();
    for (size_t i = 0; i < likely.faces.size(); ++i) {
        const int f = likely.faces[i];
        if (f < first_face || f > last_face || (two_crystals_only && bc.face_xtl[f] != triple.xtl_a && bc.face_xtl[f] != triple.xtl_b))
            continue;
        if (outside_by(f, p) > inside) {
            std::rotate(likely.faces.begin(), likely.faces.begin() + static_cast<std::ptrdiff_t>(i),
                        likely.faces.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return false;
        }
    }
    auto rejected_by = [&](int f) {
        likely.faces.insert(likely.faces.begin(), f);
        if (likely.faces.size() > 8) likely.faces.pop_back();
        return false;
    };
    int f = first_face;
#if defined(__SSE2__)
    // Two faces at a time, with the same operations as outside_by; the first that rejects, in turn.
    if (!two_crystals_only) {
        const __m128d px = _mm_set1_pd(p[0]), py = _mm_set1_pd(p[1]), pz = _mm_set1_pd(p[2]), limit = _mm_set1_pd(inside);
        for (; f + 1 <= last_face; f += 2) {
            const __m128d x = _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_loadu_pd(&bc.face_nx[f]), px),
                                                               _mm_mul_pd(_mm_loadu_pd(&bc.face_ny[f]), py)),
                                                    _mm_mul_pd(_mm_loadu_pd(&bc.face_nz[f]), pz)),
                                         _mm_loadu_pd(&bc.face_dist[f]));
            const int out = _mm_movemask_pd(_mm_cmpgt_pd(x, limit));
            if (out != 0) return rejected_by((out & 1) != 0 ? f : f + 1);
        }
    }
#endif
    for (; f <= last_face; ++f) {
        if (two_crystals_only && bc.face_xtl[f] != triple.xtl_a && bc.face_xtl[f] != triple.xtl_b) continue;
        if (outside_by(f, p) > inside) return rejected_by(f);
    }
    return true;
}

int faces_tested_for_twin_points(const CornerTriple& triple, int check_crystals, int* faces, int count) {
    int first_face, last_face;
    twin_face_range(first_face, last_face);
    const bool two_crystals_only = check_crystals && bc.ncrystal > 2;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const int f = faces[i];
        if (f < first_face || f > last_face || (two_crystals_only && bc.face_xtl[f] != triple.xtl_a && bc.face_xtl[f] != triple.xtl_b))
            continue;
        faces[kept++] = f;
    }
    return kept;
}

bool twin_point_kept_within(const double p[3], const CornerTriple& triple, int check_crystals, double inside) {
    int first_face, last_face;
    twin_face_range(first_face, last_face);
    const bool two_crystals_only = check_crystals && bc.ncrystal > 2;
    for (int f = first_face; f <= last_face; ++f) {
        if (two_crystals_only && bc.face_xtl[f] != triple.xtl_a && bc.face_xtl[f] != triple.xtl_b) continue;
        if (outside_by(f, p) > inside) return false;
    }
    return true;
}

bool iloop(const CornerTriple& triple, int check_crystals, int twin_mode, const LengthScale& scale, double point[3],
           CornerGrid* corners, const bool* kept, const double* at) {
    const double inside = scale.inside();
    const int f1 = triple.f1, f2 = triple.f2, f3 = triple.f3;
    const int xtl_a = triple.xtl_a, xtl_b = triple.xtl_b;
    double p[3];
    if (at != nullptr)
        p[0] = at[0], p[1] = at[1], p[2] = at[2];
    else if (!triple_point(triple, p))
        return false;
    if (point != nullptr)
        for (int i = 0; i < 3; ++i) point[i] = p[i];
    const int k = bc.cur_crystal;
    const bool whole_model = twin_mode && bc.epitaxy_state == step_off;
    const int first_corner = whole_model ? 1 : bc.xtl_corner_first[k];
    const int first_face = whole_model ? 1 : bc.xtl_face_first[k];
    const int last_face = bc.nface_list < cap_faces ? bc.nface_list : cap_faces;

    const int found = corners != nullptr
                          ? corners->lowest_match(p, first_corner, [&](int c) { return corner_at(c, p, scale); })
                          : find_corner(first_corner, p, scale);
    if (const int c = found) {
        if (!twin_mode) {
            add_corner_face(c, f3);
            return true;
        }
        if (!corner_has_face(c, f1)) {
            if (!check_crystals || inside_faces_of_crystal(p, first_face, last_face, xtl_b, inside)) {
                if (!add_corner_face(c, f1)) return true;
                if (!add_corner_face(c, f2)) return true;
            }
        } else if (!add_corner_face(c, f2)) {
            return true;
        }
        if (!corner_has_face(c, f3) && (!check_crystals || inside_faces_of_crystal(p, first_face, last_face, xtl_a, inside)))
            add_corner_face(c, f3);
        return true;
    }

    if (!twin_mode) {
        for (int i = 1; i <= last_face; ++i)
            if (outside_by(bc.face_list[i], p) > inside) return true;
    } else if (!(kept != nullptr ? *kept : twin_point_kept(p, triple, check_crystals, scale))) {
        return true;
    }
    if (append_corner(p, f1, f2, f3) && corners != nullptr) corners->insert(bc.ncorner, p);
    return true;
}

CornerSearch corner_search_method = CornerSearch::automatic;

LengthScale search_corners(CornerSearch method, bool& by_candidates, bool* crowded) {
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
    const bool fast = method == CornerSearch::candidates ||
                      (method == CornerSearch::automatic && count >= fast_search_min_faces);
    const LengthScale scale = crystal_scale(j);
    const SearchTolerances tol(scale);
    if (crowded != nullptr) *crowded = false;
    by_candidates = fast && candidate_search(tol, first_corner, crowded, method == CornerSearch::automatic);
    if (!by_candidates) triple_search(tol, first_corner);
    if (wxgen.calc_abort) return scale;
    const double reach = largest_corner_coordinate(first_corner, bc.ncorner);
    if (reach > resolvable_span * scale.size) report_beyond_resolution(reach / scale.size);
    bc.xtl_corner_last[j] = bc.ncorner;
    return scale;
}

// A merged corner keeps its place, so its faces through it stay listed; merging can make more
// corners list three faces in common: until none are one.
void settle_corners(const LengthScale& scale, SettleHow how) {
    const SearchTolerances tol(scale);
    const int first = bc.xtl_corner_first[bc.cur_crystal] < 1 ? 1 : bc.xtl_corner_first[bc.cur_crystal];
    if (how.list_faces && !list_faces_through_corners(tol, first, how.sector, how.near_lists)) return;
    while (merge_corners_that_are_one(tol, first)) {
    }
    drop_corners_inside_edges(tol, first);
}
