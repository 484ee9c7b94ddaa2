#include "corner_step.h"

#include "blocks.h"
#include "calc_message.h"
#include "capacities.h"
#include "corner_rules.h"
#include "halfspace_clip.h"
#include "touching_planes.h"
#include "ui_utils.h"
#include "vec3.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// How many corners from first on list each face (faces outside 1..cap_faces left out). One table
// for every count, set back to zero where it counted when the count is done with: one count lives
// at a time.
struct FaceCounts {
    std::vector<int>& corners_on = table();  // by face
    std::vector<int>& used = faces_counted();  // the faces counted
    FaceCounts() = default;
    FaceCounts(const FaceCounts&) = delete;
    FaceCounts& operator=(const FaceCounts&) = delete;
    ~FaceCounts() {
        for (int f : used) corners_on[static_cast<size_t>(f)] = 0;
        used.clear();
    }
    static std::vector<int>& table() {
        static std::vector<int> counts(static_cast<size_t>(cap_faces) + 1, 0);
        return counts;
    }
    static std::vector<int>& faces_counted() {
        static std::vector<int> faces;
        return faces;
    }
};

// How far the corners from first on reach: the largest size of each coordinate, and the largest
// square of a distance from the origin.
struct CornerReach {
    double far[3] = {0, 0, 0};
    double reach2 = 0.0;
};

// The corners from first on counted into counts, and how far they reach, in one pass.
CornerReach count_corners_on_faces(int first, FaceCounts& counts) {
    CornerReach out;
    for (int c = first; c <= bc.ncorner; ++c) {
        const double x = bc.corner_x[c], y = bc.corner_y[c], z = bc.corner_z[c];
        out.far[0] = std::max(out.far[0], std::fabs(x)), out.far[1] = std::max(out.far[1], std::fabs(y)),
        out.far[2] = std::max(out.far[2], std::fabs(z));
        out.reach2 = std::max(out.reach2, x * x + y * y + z * z);
        for (int m = 1; m <= bc.corner_nface[c]; ++m) {
            const int f = bc.corner_face[m][c];
            if (f < 1 || f > cap_faces) continue;
            if (counts.corners_on[static_cast<size_t>(f)]++ == 0) counts.used.push_back(f);
        }
    }
    return out;
}

// How far corner c stands off the plane of face f (outside positive).
inline __attribute__((always_inline)) double corner_offset(int f, int c) {
    return bc.face_nx[f] * bc.corner_x[c] + bc.face_ny[f] * bc.corner_y[c] + bc.face_nz[f] * bc.corner_z[c] - bc.face_dist[f];
}

// Corner c lies within within of each face it lists (as CornerPlanes::load takes them).
bool lies_on_its_faces(int c, double within) {
    for (int m = 1; m <= std::min(bc.corner_nface[c], cap_corner_faces); ++m) {
        const int f = bc.corner_face[m][c];
        if (f < 1 || f > cap_faces) continue;
        if (!(std::fabs(corner_offset(f, c)) <= within)) return false;
    }
    return true;
}

// Corner c's point.
void point_of(int c, double p[3]) { p[0] = bc.corner_x[c], p[1] = bc.corner_y[c], p[2] = bc.corner_z[c]; }

// A corner lies on a plane it lists, or inside one it does not, within this (at most): the inside
// tolerance and the rounding of the farthest corner from first on.
double doubt_tolerance(const CornerReach& corners, const LengthScale& scale) {
    return scale.inside() + scale.rounding_at(corners.far);
}

// The faces corner c lists, with their normals and offsets from it, and their pairs (made when
// first asked for): a before b, a in turn, each with the cross product of their normals and
// |off a| + |off b|.
struct CornerPlanes {
    static constexpr int cap_pairs = cap_corner_faces * (cap_corner_faces - 1) / 2;
    int corner = 0, n = 0;
    bool on_all = true;    // the corner lies on every one within the rounding
    double through = 0.0;  // the rounding at the corner
    bool off_one = false;  // the corner lies off one farther than the tolerance it was loaded with
    double normal[cap_corner_faces][3];
    double off[cap_corner_faces];
    int pairs = -1;  // none made
    double cross[cap_pairs][3];
    double pair_off[cap_pairs];
    unsigned char pair_a[cap_pairs], pair_b[cap_pairs];

    // False where an offset is not finite.
    bool load(int c, const LengthScale& scale, double tolerance) {
        double p[3];
        point_of(c, p);
        const double rounding = scale.rounding_at(p);
        corner = c, through = rounding, pairs = -1;
        int count = 0;
        bool on_every = true, off_any = false;
        const int listed = std::min(bc.corner_nface[c], cap_corner_faces);
        for (int m = 1; m <= listed; ++m) {
            const int f = bc.corner_face[m][c];
            if (f < 1 || f > cap_faces) continue;
            normal[count][0] = bc.face_nx[f], normal[count][1] = bc.face_ny[f], normal[count][2] = bc.face_nz[f];
            const double s = corner_offset(f, c);
            off[count] = s;
            if (!std::isfinite(s)) return false;
            on_every = on_every && std::fabs(s) <= rounding;
            off_any = off_any || std::fabs(s) > tolerance;
            ++count;
        }
        n = count, on_all = on_every, off_one = off_any;
        return true;
    }
    void make_pairs() {
        if (pairs >= 0) return;
        int made = 0;
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b, ++made) {
                vec3::cross(normal[a], normal[b], cross[made]);
                pair_off[made] = std::fabs(off[a]) + std::fabs(off[b]);
                pair_a[made] = static_cast<unsigned char>(a), pair_b[made] = static_cast<unsigned char>(b);
            }
        pairs = made;
    }
};

// A point off the planes of normals na, nb and nc by sa, sb and sc lies farther than reach from
// where they meet, ab being na x nb and det nc · ab, the offsets more than reach times |det|: by
// about the offsets over the determinant of the normals, far where two of them are nearly parallel
// or the three nearly in one zone. (n_b x n_c, n_c x n_a, n_a x n_b) / det is the inverse of the
// normals' matrix, each part no longer than 1: offsets within reach times the determinant move the
// point no farther (the test before this one).
__attribute__((noinline)) bool moved_farther(const double na[3], const double nb[3], const double nc[3], const double ab[3],
                                             double sa, double sb, double sc, double det, double reach) {
    double bc_[3], ca[3];
    vec3::cross(nb, nc, bc_);
    vec3::cross(nc, na, ca);
    double moved2 = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double m = sa * bc_[i] + sb * ca[i] + sc * ab[i];
        moved2 += m * m;
    }
    return moved2 > reach * reach * det * det;
}

// The corner of at lies farther than reach from where the planes of its pair p and the plane of
// normal nc (off it by sc) meet, when they meet in a single point: their determinant above
// least_det, the offsets more than reach times it, and moved_farther.
inline __attribute__((always_inline)) bool farther_than_their_point(const CornerPlanes& at, int p, const double nc[3], double sc,
                                                                    double least_det, double reach) {
    const double* ab = at.cross[p];
    const double det = nc[0] * ab[0] + nc[1] * ab[1] + nc[2] * ab[2];
    if (!(std::fabs(det) > least_det)) return false;
    if (at.pair_off[p] + std::fabs(sc) <= reach * std::fabs(det)) return false;
    const int a = at.pair_a[p], b = at.pair_b[p];
    return moved_farther(at.normal[a], at.normal[b], nc, ab, at.off[a], at.off[b], sc, det, reach);
}

// A corner stands where three of its faces meet when it lies within this part of the size of their
// point: a corner moved farther (a merged corner kept at one point of its cluster, or between them)
// moves the faces through it by as much, and the solid's volume by more than 1e-5 of it.
constexpr double meeting_reach = 5e-6;

// Corner c (its planes loaded) stands where the faces it lists meet, and the plane of normal
// `also` when given (off c by also_off): every three of them that meet in a single point, one of
// them off c by more than the rounding, meet within the meeting reach of it. A corner farther off
// stands for a vertex the rule has lost or moved.
bool meets_within_reach(CornerPlanes& at, const LengthScale& scale, const double* also, double also_off);

inline bool stands_where_its_faces_meet(CornerPlanes& at, const LengthScale& scale, const double* also = nullptr,
                                        double also_off = 0.0) {
    if (at.on_all && (also == nullptr || std::fabs(also_off) <= at.through)) return true;
    return meets_within_reach(at, scale, also, also_off);
}

// stands_where_its_faces_meet past its first test.
__attribute__((noinline)) bool meets_within_reach(CornerPlanes& at, const LengthScale& scale, const double* also,
                                                  double also_off) {
    const double reach = scale.of(meeting_reach), least_det = meet_det();
    at.make_pairs();
    if (also != nullptr) {
        const double nc[3] = {also[0], also[1], also[2]};
        for (int p = 0; p < at.pairs; ++p)
            if (farther_than_their_point(at, p, nc, also_off, least_det, reach)) return false;
        return true;
    }
    for (int p = 0; p < at.pairs; ++p)
        for (int e = at.pair_b[p] + 1; e < at.n; ++e)
            if (farther_than_their_point(at, p, at.normal[e], at.off[e], least_det, reach)) return false;
    return true;
}

// The corners from first on close into a polyhedron with the faces that three or more of them
// list: each corner on three such faces, and corners - edges + faces = 2, a face of m corners having
// m edges, each edge on two faces. In the same pass, off_faces: the first corner that does not lie
// on its faces within `within` (lies_on_its_faces), past bc.ncorner where they all do (when they
// close).
bool closes(int first, const FaceCounts& counts, double within, int& off_faces) {
    long faces = 0, edge_ends = 0;
    for (int f : counts.used) {
        const int m = counts.corners_on[static_cast<size_t>(f)];
        if (m >= 3) ++faces, edge_ends += m;
    }
    off_faces = bc.ncorner + 1;
    for (int c = first; c <= bc.ncorner; ++c) {
        int with_area = 0;
        bool on = off_faces > bc.ncorner;  // tested until one corner is off
        for (int m = 1; m <= bc.corner_nface[c]; ++m) {
            const int f = bc.corner_face[m][c];
            if (f < 1 || f > cap_faces) continue;
            with_area += counts.corners_on[static_cast<size_t>(f)] >= 3;
            if (on && m <= cap_corner_faces && !(std::fabs(corner_offset(f, c)) <= within)) {
                off_faces = c;
                on = false;
            }
        }
        if (with_area < 3) return false;
    }
    const long corners = bc.ncorner - first + 1;
    return edge_ends % 2 == 0 && corners - edge_ends / 2 + faces == 2;
}

// A face within the inside tolerance of a corner.
struct NearFace {
    int corner, face;
    double off;
};

// The faces near corners as found: room is made for all the corners of a face or a group at once,
// so that adding one is a store.
struct NearList {
    std::vector<NearFace> items;
    size_t size = 0;
    void make_room(size_t n) {
        if (items.size() < size + n) items.resize(2 * (size + n));
    }
    void add(int corner, int face, double off) { items[size++] = {corner, face, off}; }
};

// Scratch of the face test, kept from one crystal to the next.
struct FaceTestScratch {
    std::vector<int> faces;                 // the faces to test
    std::vector<char> form_seen;            // by form, one face per form
    std::vector<int> group_of, corner_at;   // the group by corner from first on; the corner by place
    std::vector<double> x, y, z;            // the corners in group order
    NearList near;                          // the faces near a corner, as found
    std::vector<NearFace> by_corner;        // the same by corner
    std::vector<int> near_from;             // by corner from first on, where its faces begin in by_corner
};

// The balls of n (at most 32; centre, radius) that are not below the plane (nx ny nz, d) by more
// than below: n·centre + radius - d < -below is false for ball i (also where it is no number) sets
// bit i. Two at a time where the processor allows, with the same operations.
unsigned balls_not_below_plane(double nx, double ny, double nz, double d, double below, const double* cx, const double* cy,
                               const double* cz, const double* radius, int n) {
    unsigned near = 0;
    int i = 0;
#if defined(__SSE2__)
    const __m128d vx = _mm_set1_pd(nx), vy = _mm_set1_pd(ny), vz = _mm_set1_pd(nz), vd = _mm_set1_pd(d), low = _mm_set1_pd(-below);
    for (; i + 1 < n; i += 2) {
        const __m128d s = _mm_add_pd(_mm_add_pd(_mm_mul_pd(vx, _mm_loadu_pd(cx + i)), _mm_mul_pd(vy, _mm_loadu_pd(cy + i))),
                                     _mm_mul_pd(vz, _mm_loadu_pd(cz + i)));
        const __m128d reach = _mm_sub_pd(_mm_add_pd(s, _mm_loadu_pd(radius + i)), vd);
        near |= static_cast<unsigned>(_mm_movemask_pd(_mm_cmpnlt_pd(reach, low))) << i;
    }
#endif
    for (; i < n; ++i)
        if (!(nx * cx[i] + ny * cy[i] + nz * cz[i] + radius[i] - d < -below)) near |= 1u << i;
    return near;
}

// The largest n·p of points begin..end-1 (x y z apart); -HUGE_VAL for none, and a product that
// is no number never the largest. Two at a time where the processor allows: the larger of two
// kept as s > most ? s : most keeps it, whatever the order.
inline __attribute__((always_inline)) double farthest_along(double nx, double ny, double nz, const double* x,
                                                            const double* y, const double* z, int begin, int end) {
    double most = -HUGE_VAL;
    int i = begin;
#if defined(__SSE2__)
    if (end - begin >= 4) {
        const __m128d vx = _mm_set1_pd(nx), vy = _mm_set1_pd(ny), vz = _mm_set1_pd(nz);
        __m128d m = _mm_set1_pd(-HUGE_VAL);
        for (; i + 1 < end; i += 2) {
            const __m128d s = _mm_add_pd(_mm_add_pd(_mm_mul_pd(vx, _mm_loadu_pd(x + i)), _mm_mul_pd(vy, _mm_loadu_pd(y + i))),
                                         _mm_mul_pd(vz, _mm_loadu_pd(z + i)));
            m = _mm_max_pd(s, m);  // s > m ? s : m
        }
        double lanes[2];
        _mm_storeu_pd(lanes, m);
        most = lanes[1] > lanes[0] ? lanes[1] : lanes[0];
    }
#endif
    for (; i < end; ++i) {
        const double s = nx * x[i] + ny * y[i] + nz * z[i];
        most = s > most ? s : most;
    }
    return most;
}

// Face f has a corner from first to last (at x y z) outside it by more than tolerance; where it
// does not and the face has no area (without_area), the corners within the inside tolerance of it
// go to near (in turn, each n·p taken as farthest_along takes it; some may go there before a
// corner outside is found). Two at a time where the processor allows.
bool face_cuts_a_corner_among(int f, const double* x, const double* y, const double* z, int first, int last,
                              double tolerance, double inside, bool without_area, NearList& near) {
    const double nx = bc.face_nx[f], ny = bc.face_ny[f], nz = bc.face_nz[f], d = bc.face_dist[f];
    if (!without_area) return !(farthest_along(nx, ny, nz, x, y, z, first, last + 1) - d <= tolerance);
    near.make_room(static_cast<size_t>(last + 1 - first));
    double most = -HUGE_VAL;
    int c = first;
#if defined(__SSE2__)
    if (last + 1 - first >= 4) {
        const __m128d vx = _mm_set1_pd(nx), vy = _mm_set1_pd(ny), vz = _mm_set1_pd(nz), vd = _mm_set1_pd(d),
                      low = _mm_set1_pd(-inside);
        __m128d m = _mm_set1_pd(-HUGE_VAL);
        for (; c < last; c += 2) {
            const __m128d p = _mm_add_pd(_mm_add_pd(_mm_mul_pd(vx, _mm_loadu_pd(x + c)), _mm_mul_pd(vy, _mm_loadu_pd(y + c))),
                                         _mm_mul_pd(vz, _mm_loadu_pd(z + c)));
            m = _mm_max_pd(p, m);  // p > m ? p : m
            const __m128d s = _mm_sub_pd(p, vd);
            // s >= -inside, false where s is no number.
            const int within = _mm_movemask_pd(_mm_cmpge_pd(s, low));
            if (within != 0) {
                double lanes[2];
                _mm_storeu_pd(lanes, s);
                if (within & 1) near.add(c, f, lanes[0]);
                if (within & 2) near.add(c + 1, f, lanes[1]);
            }
        }
        double lanes[2];
        _mm_storeu_pd(lanes, m);
        most = lanes[1] > lanes[0] ? lanes[1] : lanes[0];
    }
#endif
    for (; c <= last; ++c) {
        const double p = nx * x[c] + ny * y[c] + nz * z[c];
        most = p > most ? p : most;
        const double s = p - d;
        if (s >= -inside) near.add(c, f, s);
    }
    return !(most - d <= tolerance);
}

// A face of crystal k has a corner outside it by more than tolerance (the corner rule's answer is
// not the solid of its planes), or, where fewer than three corners list it (the corner rule took
// it for one that only touches the crystal), passes within the inside tolerance of a corner that
// does not stand where it and two of the corner's faces meet (nearly parallel to one of them, or
// nearly in their zone, it may bound a face that wide). Faces beyond the farthest corner cut
// nothing. One face per form where the corners are the copies of one sector's.
bool a_face_cuts_a_corner(int k, int first, const FaceCounts& counts, const CornerReach& corners, const LengthScale& scale,
                          double tolerance, CornerPlanes& at, bool one_face_per_form) {
    static FaceTestScratch scratch;
    // The root of the largest square is the largest root.
    const double reach = std::sqrt(corners.reach2);
    const double inside = scale.inside();
    std::vector<int>& faces = scratch.faces;
    faces.clear();
    std::vector<char>& form_seen = scratch.form_seen;
    if (one_face_per_form) form_seen.resize(static_cast<size_t>(cap_forms) + 1, 0);
    for (int f = std::max(bc.xtl_face_first[k], 1); f <= std::min(bc.nface, cap_faces); ++f) {
        if (bc.face_dist[f] > reach + tolerance) continue;
        if (one_face_per_form) {
            const int n = bc.face_form[f];
            if (n >= 1 && n <= cap_forms && form_seen[static_cast<size_t>(n)]++) continue;
        }
        faces.push_back(f);
    }
    // Each form seen was seen first on a face taken: set back to none seen there.
    if (one_face_per_form)
        for (int f : faces) {
            const int n = bc.face_form[f];
            if (n >= 1 && n <= cap_forms) form_seen[static_cast<size_t>(n)] = 0;
        }
    NearList& near = scratch.near;
    near.size = 0;
    const int count = bc.ncorner - first + 1;
    // A scan of every corner costs about 9 instructions a face and corner; the index about 100 a
    // corner to build and, for each face, 12 a group and the scan of the groups it comes near.
    const long tested = static_cast<long>(faces.size());
    if (tested * count <= 20L * count + 40L * tested) {
        for (int f : faces)
            if (face_cuts_a_corner_among(f, bc.corner_x, bc.corner_y, bc.corner_z, first, bc.ncorner, tolerance, inside,
                                         counts.corners_on[static_cast<size_t>(f)] < 3, near))
                return true;
    } else {
        // The corners in groups by the direction (of 26, toward the faces, edges and corners of a
        // cube) in which they lie from their mean, each group with a ball around it: a face that
        // passes beyond a group's ball by the tolerance passes beyond all its corners.
        struct Group {
            double centre[3] = {0, 0, 0}, radius = 0.0;
            int begin = 0, end = 0;  // its corners' places in the lists below
        };
        Group groups[26];
        double mean[3] = {0, 0, 0};
        for (int c = first; c <= bc.ncorner; ++c)
            mean[0] += bc.corner_x[c] / count, mean[1] += bc.corner_y[c] / count, mean[2] += bc.corner_z[c] / count;
        std::vector<int>& group_of = scratch.group_of;
        std::vector<int>& corner_at = scratch.corner_at;
        std::vector<double>& x = scratch.x;
        std::vector<double>& y = scratch.y;
        std::vector<double>& z = scratch.z;
        group_of.resize(static_cast<size_t>(count));
        corner_at.resize(static_cast<size_t>(count));
        x.resize(static_cast<size_t>(count)), y.resize(static_cast<size_t>(count)), z.resize(static_cast<size_t>(count));
        for (int c = first; c <= bc.ncorner; ++c) {
            const double r[3] = {bc.corner_x[c] - mean[0], bc.corner_y[c] - mean[1], bc.corner_z[c] - mean[2]};
            // The farthest along r of the 26 directions takes the one, two or three largest parts
            // of r (in size), each with its sign.
            int order[3] = {0, 1, 2};
            const double size[3] = {std::fabs(r[0]), std::fabs(r[1]), std::fabs(r[2])};
            if (size[order[0]] < size[order[1]]) std::swap(order[0], order[1]);
            if (size[order[1]] < size[order[2]]) std::swap(order[1], order[2]);
            if (size[order[0]] < size[order[1]]) std::swap(order[0], order[1]);
            const double one = size[order[0]], two = (one + size[order[1]]) * (1.0 / std::sqrt(2.0)),
                         three = (one + size[order[1]] + size[order[2]]) * (1.0 / std::sqrt(3.0));
            const int parts = three > two && three > one ? 3 : two > one ? 2 : 1;
            int step[3] = {0, 0, 0};
            for (int a = 0; a < parts; ++a) step[order[a]] = r[order[a]] < 0.0 ? -1 : 1;
            // Its place among the directions in turn (x slowest), the zero step left out.
            const int place = 9 * (step[0] + 1) + 3 * (step[1] + 1) + (step[2] + 1);
            const int best = place > 13 ? place - 1 : place;
            group_of[static_cast<size_t>(c - first)] = best;
            ++groups[best].end;
        }
        for (int g = 0, place = 0; g < 26; ++g) {
            const int size = groups[g].end;
            groups[g].begin = groups[g].end = place;
            place += size;
        }
        for (int c = first; c <= bc.ncorner; ++c) {
            Group& g = groups[group_of[static_cast<size_t>(c - first)]];
            const size_t i = static_cast<size_t>(g.end++);
            corner_at[i] = c;
            x[i] = bc.corner_x[c], y[i] = bc.corner_y[c], z[i] = bc.corner_z[c];
        }
        // The groups with corners: their centres and radii apart, for the test of many at once.
        Group live[26];
        double centre_x[26], centre_y[26], centre_z[26], radius[26];
        int lives = 0;
        for (Group& g : groups) {
            if (g.begin == g.end) continue;
            for (int i = g.begin; i < g.end; ++i) {
                const size_t at = static_cast<size_t>(i);
                const double p[3] = {x[at], y[at], z[at]};
                for (int a = 0; a < 3; ++a) g.centre[a] += p[a] / (g.end - g.begin);
            }
            double radius2 = 0.0;
            for (int i = g.begin; i < g.end; ++i) {
                const size_t at = static_cast<size_t>(i);
                const double d[3] = {x[at] - g.centre[0], y[at] - g.centre[1], z[at] - g.centre[2]};
                radius2 = std::max(radius2, d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            }
            g.radius = std::sqrt(radius2);
            // Far above the rounding of the centre and of the distances.
            g.radius += 1e-12 * (std::fabs(g.centre[0]) + std::fabs(g.centre[1]) + std::fabs(g.centre[2]) + g.radius);
            centre_x[lives] = g.centre[0], centre_y[lives] = g.centre[1], centre_z[lives] = g.centre[2], radius[lives] = g.radius;
            live[lives++] = g;
        }
        for (int f : faces) {
            const bool without_area = counts.corners_on[static_cast<size_t>(f)] < 3;
            const double nx = bc.face_nx[f], ny = bc.face_ny[f], nz = bc.face_nz[f], d = bc.face_dist[f];
            for (unsigned near_groups = balls_not_below_plane(nx, ny, nz, d, tolerance, centre_x, centre_y, centre_z, radius, lives);
                 near_groups != 0; near_groups &= near_groups - 1) {
                const Group& g = live[__builtin_ctz(near_groups)];
                const double most = farthest_along(nx, ny, nz, x.data(), y.data(), z.data(), g.begin, g.end);
                if (!(most - d <= tolerance)) return true;
                if (!without_area || most - d < -inside) continue;
                near.make_room(static_cast<size_t>(g.end - g.begin));
                for (int i = g.begin; i < g.end; ++i) {
                    const int c = corner_at[static_cast<size_t>(i)];
                    const double s = nx * bc.corner_x[c] + ny * bc.corner_y[c] + nz * bc.corner_z[c] - d;
                    if (s >= -inside) near.add(c, f, s);
                }
            }
        }
    }
    if (near.size == 0) return false;
    // Each corner's planes loaded once: the near faces put in order of their corners.
    const NearFace* const found = near.items.data();
    std::vector<int>& from = scratch.near_from;
    from.assign(static_cast<size_t>(count) + 1, 0);
    for (size_t i = 0; i < near.size; ++i) ++from[static_cast<size_t>(found[i].corner - first) + 1];
    for (size_t i = 1; i < from.size(); ++i) from[i] += from[i - 1];
    std::vector<NearFace>& by_corner = scratch.by_corner;
    by_corner.resize(near.size);
    for (size_t i = 0; i < near.size; ++i)
        by_corner[static_cast<size_t>(from[static_cast<size_t>(found[i].corner - first)]++)] = found[i];
    for (const NearFace& x : by_corner) {
        if (at.corner != x.corner && !at.load(x.corner, scale, tolerance)) return true;
        const double n[3] = {bc.face_nx[x.face], bc.face_ny[x.face], bc.face_nz[x.face]};
        if (!stands_where_its_faces_meet(at, scale, n, x.off)) return true;
    }
    return false;
}

// corners_in_doubt, the faces counted into counts; does_close: the corners close.
bool in_doubt(int k, const LengthScale& scale, FaceCounts& counts, bool& does_close, bool symmetric) {
    does_close = true;
    if (k < 1 || k > cap_crystals) return false;
    const int first = std::max(bc.xtl_corner_first[k], 1);
    if (first > bc.ncorner) return false;
    const CornerReach corners = count_corners_on_faces(first, counts);
    const double tolerance = doubt_tolerance(corners, scale);
    // A corner within the rounding's least part (that of a point at the origin) of every face it
    // lists lies on them all and stands where they meet: its planes need no loading.
    const double origin[3] = {0.0, 0.0, 0.0};
    const double on_its_faces = std::min(scale.rounding_at(origin), tolerance);
    int off_faces = 0;
    does_close = closes(first, counts, on_its_faces, off_faces);
    if (!does_close) return true;
    if (!std::isfinite(tolerance)) return true;
    CornerPlanes at;
    for (int c = off_faces; c <= bc.ncorner; ++c) {
        if (lies_on_its_faces(c, on_its_faces)) continue;
        if (!at.load(c, scale, tolerance) || at.off_one || !stands_where_its_faces_meet(at, scale)) return true;
    }
    at.corner = 0;
    return a_face_cuts_a_corner(k, first, counts, corners, scale, tolerance, at, symmetric);
}

}  // namespace

bool corners_in_doubt(int k, const LengthScale& scale) {
    FaceCounts counts;
    bool does_close = true;
    return in_doubt(k, scale, counts, does_close, false);
}

CornerRoad finish_corners(int k, const LengthScale& scale, const CornerFinish& how) {
    settle_corners(scale, how.settle);
    if (wxgen.calc_abort) return CornerRoad::corner_rule;
    if (how.after_settle) how.after_settle();
    remove_touching_planes();
    FaceCounts counts;
    bool does_close = true;
    if (!in_doubt(k, scale, counts, does_close, how.symmetric)) return CornerRoad::corner_rule;
    ClipFailure failure;
    // Strips narrower than the match tolerance are left out, as the corner rule leaves them out.
    if (clip_crystal_to_its_planes(k, scale, corner_match_tolerance, &failure)) return CornerRoad::doubt_clip;
    // An answer that does not close is told by the closure test.
    if (!does_close) return CornerRoad::corner_rule;
    if (failure.capacity != nullptr) {
        over_capacity(failure.count, failure.limit, failure.capacity);
        return CornerRoad::corner_rule;
    }
    calc_fail("Faces of crystal %d nearly coincide, and the corners the corner search gives them are in doubt: "
              "the intersection of its faces that would make them exact finds no solid around them - aborting "
              "calculation",
              k);
    return CornerRoad::corner_rule;
}

LengthScale seg4() { return seg4_with(corner_search_method); }

LengthScale seg4_with(CornerSearch method, CornerRoad* road) {
    CornerRoad taken = CornerRoad::corner_rule;
    if (road == nullptr) road = &taken;
    *road = CornerRoad::corner_rule;
    const int j = bc.cur_crystal;
    bool by_candidates = false;
    // With sector planes the corners are those of one sector; the sector step completes them.
    const bool sector = bc.nsecface != 0 && !bc.cartesian_mode;
    // Only the calculation's own choice leaves a crowded crystal to the clip; a search named is run.
    bool crowded = false;
    LengthScale scale = search_corners(method, by_candidates, sector || method != CornerSearch::automatic ? nullptr : &crowded);
    if (wxgen.calc_abort) return scale;
    if (sector) {
        SettleHow settle;
        settle.sector = true;
        settle.near_lists = by_candidates;
        settle_corners(scale, settle);
        return scale;
    }
    if (crowded) {
        // Strips narrower than the match tolerance are left out, as the corner rule leaves them out.
        if (clip_crystal_to_its_planes(j, scale, corner_match_tolerance)) {
            *road = CornerRoad::crowded_clip;
            return scale;
        }
        bc.ncorner = bc.xtl_corner_first[j] - 1;
        scale = search_corners(method, by_candidates);
        if (wxgen.calc_abort) return scale;
    }
    CornerFinish how;
    how.settle.near_lists = by_candidates;
    *road = finish_corners(j, scale, how);
    return scale;
}
