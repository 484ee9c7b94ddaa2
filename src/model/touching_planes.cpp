#include "touching_planes.h"

#include "blocks.h"
#include "corner_list.h"
#include "corner_rules.h"
#include "vec3.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Normal t lies in the plane of the unit normals a and b, between them (within eps), from the
// products ab = a·b, at = a·t and bt = b·t.
inline bool between_two_normals(const double* nt, const double* a, const double* b, double ab, double at, double bt,
                                double eps) {
    const double aa = 1.0, bb = 1.0;
    const double gram = aa * bb - ab * ab;
    if (!(gram > eps * eps)) return false;
    const double alpha = (at * bb - bt * ab) / gram, beta = (bt * aa - at * ab) / gram;
    if (!(alpha >= -eps && beta >= -eps)) return false;
    double residual = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double r = nt[k] - alpha * a[k] - beta * b[k];
        residual += r * r;
    }
    return std::sqrt(residual) <= eps;
}

// Face t of corner c only touches the solid there: its normal is a combination with
// non-negative weights of the normals of two or three other faces of c, so near c the plane meets
// the solid in an edge or in the corner alone (a face of no area). Normals count as coplanar as
// three planes count as meeting in no single point, and weights as zero within eq_tolerance. A face
// of t's normal is t's plane and no other face.
bool touches_among(int t, const int* faces, int n) {
    const double eps = wxgen.eq_tolerance;
    bool plane_of_t[cap_corner_faces + 1];
    n = std::min(n, cap_corner_faces + 1);
    // The normals, of t and of each face, read once.
    const double nt[3] = {bc.face_nx[t], bc.face_ny[t], bc.face_nz[t]};
    double nrm[cap_corner_faces + 1][3];
    for (int i = 0; i < n; ++i) {
        plane_of_t[i] = faces[i] == t || same_normal(faces[i], t);
        nrm[i][0] = bc.face_nx[faces[i]], nrm[i][1] = bc.face_ny[faces[i]], nrm[i][2] = bc.face_nz[faces[i]];
    }
    // The determinant of three normals, as normal_det takes it.
    auto det = [](const double* f, const double* g, const double* h) {
        return f[0] * (g[1] * h[2] - g[2] * h[1]) + f[1] * (g[2] * h[0] - g[0] * h[2]) + f[2] * (g[0] * h[1] - g[1] * h[0]);
    };
    for (int i = 0; i < n; ++i) {
        if (plane_of_t[i]) continue;
        const double* a = nrm[i];
        for (int j = i + 1; j < n; ++j) {
            if (plane_of_t[j]) continue;
            const double* b = nrm[j];
            // Two normals: t in their plane, between them.
            double ab = 0.0, at = 0.0, bt = 0.0;
            for (int k = 0; k < 3; ++k) {
                ab += a[k] * b[k];
                at += a[k] * nt[k];
                bt += b[k] * nt[k];
            }
            if (between_two_normals(nt, a, b, ab, at, bt, eps)) return true;
            // Three normals that span space: t inside the cone they bound.
            for (int m = j + 1; m < n; ++m) {
                if (plane_of_t[m]) continue;
                const double* e = nrm[m];
                const double d = det(a, b, e);
                if (std::fabs(d) <= meet_det()) continue;
                if (det(nt, b, e) / d >= -eps && det(a, nt, e) / d >= -eps && det(a, b, nt) / d >= -eps) return true;
            }
        }
    }
    return false;
}

// Up to this many faces on a corner the pair and triple tests are quicker than the hull.
constexpr int few_corner_faces = 5;

// touches_among for the faces of a corner of at most few_corner_faces faces, each as the face
// tested: the same tests on the same numbers, with the products of two normals, the crosses of two
// and the determinants of three that do not depend on the face tested made once for the corner (a
// determinant when a test first takes it).
// A cross of q and p is the cross of p and q with its sign turned, exactly as computed: one of each
// pair is made.
class FewFaceTests {
public:
    // The n faces of a corner; distinct: no two of them have one normal (same_normal).
    void load(const int* faces, int n, bool distinct) {
        n_ = n = std::min(n, few);
        eps_ = wxgen.eq_tolerance;
        meet_ = meet_det();
        for (int i = 0; i < n; ++i) nrm_[i][0] = bc.face_nx[faces[i]], nrm_[i][1] = bc.face_ny[faces[i]], nrm_[i][2] = bc.face_nz[faces[i]];
        for (int i = 0; i < n; ++i) {
            one_plane_[i][i] = true;
            for (int j = i + 1; j < n; ++j) {
                one_plane_[i][j] = one_plane_[j][i] = faces[i] == faces[j] || (!distinct && same_normal(faces[i], faces[j]));
                double ab = 0.0;
                for (int k = 0; k < 3; ++k) ab += nrm_[i][k] * nrm_[j][k];
                dot_[i][j] = dot_[j][i] = ab;
                const double* g = nrm_[i];
                const double* h = nrm_[j];
                cross_[i][j][0] = g[1] * h[2] - g[2] * h[1];
                cross_[i][j][1] = g[2] * h[0] - g[0] * h[2];
                cross_[i][j][2] = g[0] * h[1] - g[1] * h[0];
                for (int k = 0; k < 3; ++k) cross_[j][i][k] = -cross_[i][j][k];
            }
        }
        std::fill(&made_[0][0][0], &made_[0][0][0] + few * few * few, false);
    }

    // touches_among(faces[t], faces, n).
    bool touches(int t) {
        const double eps = eps_;
        const double* nt = nrm_[t];
        // The faces that are not t's plane, in order.
        int other[few];
        int k = 0;
        for (int i = 0; i < n_; ++i)
            if (!one_plane_[i][t]) other[k++] = i;
        for (int x = 0; x < k; ++x) {
            const int i = other[x];
            const double* a = nrm_[i];
            for (int y = x + 1; y < k; ++y) {
                const int j = other[y];
                // Two normals: t in their plane, between them.
                if (between_two_normals(nt, a, nrm_[j], dot_[i][j], dot_[i][t], dot_[j][t], eps)) return true;
                // Three normals that span space: t inside the cone they bound.
                for (int z = y + 1; z < k; ++z) {
                    const int m = other[z];
                    // The determinant of three normals, made when a face is first tested against them.
                    if (!made_[i][j][m]) {
                        triple_[i][j][m] = det(nrm_[i], j, m);
                        spans_[i][j][m] = !(std::fabs(triple_[i][j][m]) <= meet_);
                        made_[i][j][m] = true;
                    }
                    if (!spans_[i][j][m]) continue;
                    const double d = triple_[i][j][m];
                    if (det(nt, j, m) / d >= -eps && det(a, t, m) / d >= -eps && det(a, j, t) / d >= -eps) return true;
                }
            }
        }
        return false;
    }

private:
    static constexpr int few = few_corner_faces;
    // The determinant of normal f and normals p and q, as touches_among takes it.
    double det(const double* f, int p, int q) const {
        return f[0] * cross_[p][q][0] + f[1] * cross_[p][q][1] + f[2] * cross_[p][q][2];
    }
    int n_ = 0;
    double eps_ = 0.0, meet_ = 0.0;
    double nrm_[few][3];
    bool one_plane_[few][few];  // [i][t]: face i is the plane of face t
    double dot_[few][few];
    double cross_[few][few][3];     // [p][q]: normal p across normal q
    double triple_[few][few][few];  // [i][j][m], i < j < m
    bool spans_[few][few][few];     // [i][j][m]: the determinant above meet_det
    bool made_[few][few][few];      // [i][j][m]: triple_ and spans_ made
};

// Whether every face listed on a corner from first on is one of the table, once on that corner, with
// a unit normal, and no two of the faces listed anywhere have one normal (same_normal): then every
// corner's faces are distinct. Only faces whose normals lie within 1.5 eq_tolerance + 2e-9 along a
// unit direction are compared: unit normals within eq_tolerance as an angle (below 60 degrees) lie
// closer. The direction is none of the axes or their diagonals, along which the faces of a form
// often share their place. False where that is not shown, also for faces of one normal that share no
// corner.
bool faces_of_corners_distinct(int first) {
    static std::vector<unsigned> listed_at;  // face -> the stamp of the last corner listing it
    static unsigned stamp = 0;
    static std::vector<std::pair<double, int>> along;  // the faces listed, by their normal along (0.48, 0.6, 0.64)
    listed_at.resize(static_cast<size_t>(cap_faces) + 1, 0);
    along.clear();
    if (stamp > std::numeric_limits<unsigned>::max() - static_cast<unsigned>(cap_corners) - 1) {
        std::fill(listed_at.begin(), listed_at.end(), 0u);
        stamp = 0;
    }
    const unsigned run = stamp + 1;  // stamps from run on are this pass's
    for (int c = first; c <= bc.ncorner; ++c) {
        const unsigned here = ++stamp;
        for (int m = 1; m <= bc.corner_nface[c]; ++m) {
            const int f = bc.corner_face[m][c];
            if (f < 1 || f > cap_faces) return false;
            unsigned& at = listed_at[static_cast<size_t>(f)];
            if (at == here) return false;
            if (at < run) {
                const double x = bc.face_nx[f], y = bc.face_ny[f], z = bc.face_nz[f];
                if (!(std::fabs(x * x + y * y + z * z - 1.0) <= 1e-9)) return false;
                along.emplace_back(0.48 * x + 0.6 * y + 0.64 * z, f);
            }
            at = here;
        }
    }
    std::sort(along.begin(), along.end());
    const double near = 1.5 * wxgen.eq_tolerance + 2e-9;
    for (size_t i = 0; i < along.size(); ++i)
        for (size_t k = i + 1; k < along.size() && along[k].first - along[i].first <= near; ++k)
            if (same_normal(along[i].second, along[k].second)) return false;
    return true;
}

// Faces of one normal through one corner are one plane: on every corner from first on, the one of
// them with the smallest central distance (the first of equal ones), which bounds the solid there,
// stands for the others.
// distinct: by corner from first, whether no two of its faces have one normal (same_normal) and
// every face is one of the table, as the faces stand on return.
void keep_one_of_coincident_planes(int first, std::vector<char>& distinct) {
    if (faces_of_corners_distinct(first)) {
        distinct.assign(static_cast<size_t>(bc.ncorner - first + 1 > 0 ? bc.ncorner - first + 1 : 0), 1);
        return;
    }
    static std::vector<int> one_with;  // face -> the face that stands for it; 0: itself
    static std::vector<int> touched;
    one_with.resize(static_cast<size_t>(cap_faces) + 1, 0);
    touched.clear();
    distinct.assign(static_cast<size_t>(bc.ncorner - first + 1 > 0 ? bc.ncorner - first + 1 : 0), 1);
    auto stands_for = [](int f) {
        while (one_with[static_cast<size_t>(f)] != 0) f = one_with[static_cast<size_t>(f)];
        return f;
    };
    auto bounds_before = [](int f, int g) {
        return bc.face_dist[f] < bc.face_dist[g] || (bc.face_dist[f] == bc.face_dist[g] && f < g);
    };
    for (int c = first; c <= bc.ncorner; ++c)
        for (int i = 1; i <= bc.corner_nface[c]; ++i)
            for (int k = i + 1; k <= bc.corner_nface[c]; ++k) {
                const int f = bc.corner_face[i][c], g = bc.corner_face[k][c];
                if (f < 1 || f > cap_faces || g < 1 || g > cap_faces || !same_normal(f, g)) {
                    if (f < 1 || f > cap_faces || g < 1 || g > cap_faces) distinct[static_cast<size_t>(c - first)] = 0;
                    continue;
                }
                distinct[static_cast<size_t>(c - first)] = 0;
                const int rf = stands_for(f), rg = stands_for(g);
                if (rf == rg) continue;
                const int kept = bounds_before(rf, rg) ? rf : rg, dropped = kept == rf ? rg : rf;
                one_with[static_cast<size_t>(dropped)] = kept;
                touched.push_back(dropped);
            }
    if (touched.empty()) return;
    std::fill(distinct.begin(), distinct.end(), 0);
    for (int c = first; c <= bc.ncorner; ++c) {
        int kept = 0;
        for (int m = 1; m <= bc.corner_nface[c]; ++m) {
            int f = bc.corner_face[m][c];
            if (f >= 1 && f <= cap_faces) f = stands_for(f);
            bool listed = false;
            for (int k = 1; k <= kept && !listed; ++k) listed = bc.corner_face[k][c] == f;
            if (!listed) bc.corner_face[++kept][c] = f;
        }
        bc.corner_nface[c] = kept;
    }
    for (int f : touched) one_with[static_cast<size_t>(f)] = 0;
}

// Face t touches at the corner alone: its normal lies strictly inside the cone of three other
// normals that span space, every weight above eq_tolerance.
bool touches_at_point_among(int t, const int* faces, int n) {
    const double eps = wxgen.eq_tolerance;
    for (int i = 0; i < n; ++i) {
        const int a = faces[i];
        if (a == t) continue;
        for (int j = i + 1; j < n; ++j) {
            const int b = faces[j];
            if (b == t) continue;
            for (int m = j + 1; m < n; ++m) {
                const int e = faces[m];
                if (e == t) continue;
                const double det = normal_det(a, b, e);
                if (std::fabs(det) <= meet_det()) continue;
                if (normal_det(t, b, e) / det > eps && normal_det(a, t, e) / det > eps && normal_det(a, b, t) / det > eps)
                    return true;
            }
        }
    }
    return false;
}

// The order of n points by x, then y, as std::sort leaves them from the order given: up to 16 it
// inserts each in turn, to the front when it comes before the first, else after the last it does
// not come before, and so here without its calls.
void order_by_x_then_y(const double* x, const double* y, int n, int* order) {
    auto before = [x, y](int a, int b) { return x[a] < x[b] || (x[a] == x[b] && y[a] < y[b]); };
    for (int i = 0; i < n; ++i) order[i] = i;
    if (n > 16) {
        std::sort(order, order + n, before);
        return;
    }
    for (int i = 1; i < n; ++i) {
        const double xi = x[i], yi = y[i];
        auto comes_before = [&](int o) { return xi < x[o] || (xi == x[o] && yi < y[o]); };
        int j = i;
        if (comes_before(order[0]))
            for (; j > 0; --j) order[j] = order[j - 1];
        else
            for (; comes_before(order[j - 1]); --j) order[j] = order[j - 1];
        order[j] = i;
    }
}

// How a face of a corner meets the solid there.
enum class Touch { area, edge, point };

// How each of n faces through corner c meets the solid, found at once. Seen from the centre, the
// corner lies in the direction w in which every face through it faces outwards (n·w > 0 where the
// centre lies inside the faces; where one passes through the centre, w is the sum of the normals
// when they all face along that): their normals, seen as points of a plane across w (n / (n·w)), have
// the faces with area at the corners of their convex hull, a face on an edge of the hull touches along
// an edge and one inside it at the corner alone. Turns and sides are the determinants of the unit
// normals against eq_tolerance, as in the pair and triple tests. A face whose normal is another's is
// left to those tests (touch[i] = -1 for it). False when some face does not face along w or the hull
// is in doubt.
// The edges of the hull of a corner's normals: unit vectors whose product with a normal is how far
// that lies inside the edge.
struct NormalHull {
    int h = 0;
    double edge[2 * (cap_corner_faces + 1)][3];
};

// w made a unit vector along which every one of the n normals faces (n·w > 1e-9).
bool every_normal_faces_along(const double (*nrm)[3], int n, double w[3]) {
    const double length = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    for (int k = 0; k < 3; ++k) w[k] /= length;
    for (int i = 0; i < n; ++i)
        if (!(vec3::dot(nrm[i], w) > 1e-9)) return false;
    return true;
}

// distinct: no two of the faces have one normal (same_normal), known beforehand.
bool classify_touching(int c, const int* faces, int n, int* touch, NormalHull* hull_out = nullptr, bool distinct = false) {
    const double eps = wxgen.eq_tolerance;
    if (n < 3 || n > cap_corner_faces + 1) return false;
    double nrm[cap_corner_faces + 1][3];
    for (int i = 0; i < n; ++i) nrm[i][0] = bc.face_nx[faces[i]], nrm[i][1] = bc.face_ny[faces[i]], nrm[i][2] = bc.face_nz[faces[i]];
    // The corner seen from the centre, else the sum of the normals (a composition plane through the
    // centre).
    double w[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
    if (!every_normal_faces_along(nrm, n, w)) {
        w[0] = w[1] = w[2] = 0.0;
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < 3; ++k) w[k] += nrm[i][k];
        if (!every_normal_faces_along(nrm, n, w)) return false;
    }
    // Two directions across w, with w turning the same way as the axes.
    double e1[3], e2[3];
    const int axis = std::fabs(w[0]) < 0.6 ? 0 : std::fabs(w[1]) < 0.6 ? 1 : 2;
    const double unit[3] = {axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0};
    vec3::cross(w, unit, e1);
    const double l1 = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
    for (double& x : e1) x /= l1;
    vec3::cross(w, e1, e2);
    double px[cap_corner_faces + 1], py[cap_corner_faces + 1];
    for (int i = 0; i < n; ++i) {
        const double* v = nrm[i];
        const double along = vec3::dot(v, w);
        px[i] = vec3::dot(v, e1) / along, py[i] = vec3::dot(v, e2) / along;
    }
    // A face whose normal is another's (same_normal, on the normals read above).
    bool twin[cap_corner_faces + 1] = {};
    for (int i = 0; i < n && !distinct; ++i) {
        const double* f = nrm[i];
        for (int j = i + 1; j < n; ++j) {
            const double* g = nrm[j];
            if (!(f[0] * g[0] + f[1] * g[1] + f[2] * g[2] > 0.5)) continue;
            const double x = f[1] * g[2] - f[2] * g[1], y = f[2] * g[0] - f[0] * g[2], z = f[0] * g[1] - f[1] * g[0];
            if (x * x + y * y + z * z <= eps * eps) twin[i] = twin[j] = true;
        }
    }
    // The plane through normals a and b, as a unit vector that points to the left of the way from a
    // to b seen along w: its product with a third normal is how far that lies to the left.
    auto side = [&](int a, int b, double out[3]) {
        vec3::cross(nrm[a], nrm[b], out);
        const double across = std::sqrt(vec3::dot(out, out));
        if (across > 0.0)
            for (int k = 0; k < 3; ++k) out[k] /= across;
        else
            out[0] = out[1] = out[2] = 0.0;
    };
    // The side from a to the point after it on the hull, kept while that point follows a: the turns
    // of every pass and the edges take the same sides.
    int side_to[cap_corner_faces + 1];
    double side_from[cap_corner_faces + 1][3];
    std::fill(side_to, side_to + n, -1);
    auto hull_side = [&](int a, int b) -> const double* {
        if (side_to[a] != b) side(a, b, side_from[a]), side_to[a] = b;
        return side_from[a];
    };
    auto turn = [&](int a, int b, int i) { return vec3::dot(hull_side(a, b), nrm[i]); };
    int order[cap_corner_faces + 1];
    order_by_x_then_y(px, py, n, order);
    // The hull of the points by the monotone chain, in turn counterclockwise; then without the corners
    // that lie within eps of the line of their neighbours.
    int hull[2 * (cap_corner_faces + 1)];
    int h = 0;
    // Point k on the chain from start, after taking off its last points where it would not turn left.
    auto chain_to = [&](int k, int start) {
        for (; h >= start + 2; --h) {
            const int a = hull[h - 2], b = hull[h - 1];
            if ((px[b] - px[a]) * (py[k] - py[a]) - (py[b] - py[a]) * (px[k] - px[a]) > 0.0) break;
        }
        hull[h++] = k;
    };
    for (int m = 0; m < n; ++m) chain_to(order[m], 0);
    const int upper = --h;  // the last point starts the other chain
    for (int m = n - 1; m >= 0; --m) chain_to(order[m], upper);
    --h;
    for (bool dropped = true; dropped && h >= 3;) {
        dropped = false;
        for (int k = 0; k < h && h >= 3; ++k)
            if (!(turn(hull[(k + h - 1) % h], hull[k], hull[(k + 1) % h]) > eps)) {
                std::copy(hull + k + 1, hull + h, hull + k);
                --h;
                dropped = true;
            }
    }
    if (h < 3) return false;
    NormalHull own;
    NormalHull& out = hull_out != nullptr ? *hull_out : own;
    out.h = h;
    double(*edge)[3] = out.edge;
    for (int k = 0; k < h; ++k) std::copy_n(hull_side(hull[k], hull[(k + 1) % h]), 3, edge[k]);
    bool vertex[cap_corner_faces + 1] = {};
    for (int k = 0; k < h; ++k) vertex[hull[k]] = true;
    for (int i = 0; i < n; ++i) {
        if (twin[i]) {
            touch[i] = -1;
        } else if (vertex[i]) {
            touch[i] = static_cast<int>(Touch::area);
        } else {
            // Inside every edge of the hull, or on one; a point beyond an edge means the hull is wrong.
            double least = HUGE_VAL;
            for (int k = 0; k < h; ++k) least = std::min(least, vec3::dot(edge[k], nrm[i]));
            if (!(least >= -eps)) return false;
            touch[i] = static_cast<int>(least > eps ? Touch::point : Touch::edge);
        }
    }
    return true;
}

// The classification of the last corner looked at, with its faces, their normals and its place.
struct CornerTouches {
    int corner = 0, n = 0;
    bool known = false;
    int faces[cap_corner_faces];
    double normals[3 * cap_corner_faces];
    double at[3];
    int touch[cap_corner_faces];
    NormalHull hull;
};
CornerTouches last_touches;

// The classification of the faces of corner c as they stand (known false when it could not be made);
// distinct: no two of them have one normal (same_normal), known beforehand.
const CornerTouches& touches_of_corner(int c, bool distinct = false) {
    const int n = std::min(bc.corner_nface[c], cap_corner_faces);
    const double at[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
    CornerTouches& seen = last_touches;
    bool same = seen.corner == c && seen.n == n && std::equal(at, at + 3, seen.at);
    for (int m = 1; m <= n && same; ++m) {
        const int f = bc.corner_face[m][c];
        same = seen.faces[m - 1] == f && seen.normals[3 * (m - 1)] == bc.face_nx[f] &&
               seen.normals[3 * (m - 1) + 1] == bc.face_ny[f] && seen.normals[3 * (m - 1) + 2] == bc.face_nz[f];
    }
    if (!same) {
        seen.corner = c, seen.n = n;
        std::copy(at, at + 3, seen.at);
        for (int i = 0; i < n; ++i) {
            const int f = seen.faces[i] = bc.corner_face[i + 1][c];
            seen.normals[3 * i] = bc.face_nx[f], seen.normals[3 * i + 1] = bc.face_ny[f], seen.normals[3 * i + 2] = bc.face_nz[f];
        }
        seen.known = classify_touching(c, seen.faces, n, seen.touch, &seen.hull, distinct);
    }
    return seen;
}

// Face t of a corner of more than few_corner_faces faces only touches the solid there, by the
// classification of its faces.
bool face_touches_as_seen(const CornerTouches& seen, int t) {
    if (seen.known)
        for (int i = 0; i < seen.n; ++i)
            if (seen.faces[i] == t && seen.touch[i] >= 0) return seen.touch[i] != static_cast<int>(Touch::area);
    return touches_among(t, seen.faces, seen.n);
}

// The normals of corner c's faces span space: c is a vertex and not a point inside an edge.
bool corner_is_vertex(int c) {
    const int n = bc.corner_nface[c];
    const double meet = meet_det();
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            for (int k = j + 1; k <= n; ++k)
                if (std::fabs(normal_det(bc.corner_face[i][c], bc.corner_face[j][c], bc.corner_face[k][c])) > meet)
                    return true;
    return false;
}

}  // namespace

bool make_room_on_corner(int c, int f) {
    const int n = bc.corner_nface[c];
    if (n < 1 || n > cap_corner_faces) return false;
    int faces[cap_corner_faces + 1];
    for (int m = 1; m <= n; ++m) faces[m - 1] = bc.corner_face[m][c];
    faces[n] = f;
    // A face that touches at the corner alone goes first: one that touches along an edge (in the zone
    // of two others) may be a narrow face beside that edge, with area at the edge's other end.
    auto replace = [&](int m) {
        for (int k = m; k < n; ++k) bc.corner_face[k][c] = bc.corner_face[k + 1][c];
        bc.corner_face[n][c] = f;
        return true;
    };
    // A face inside the hull of the listed faces' normals, beyond eps from its edges, touches at the
    // corner alone whatever the others: the common case of a copy offering a face again.
    const CornerTouches& listed_touches = touches_of_corner(c);
    if (listed_touches.known && listed_touches.n == n) {
        const double v[3] = {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]};
        double least = HUGE_VAL;
        for (int k = 0; k < listed_touches.hull.h; ++k) least = std::min(least, vec3::dot(listed_touches.hull.edge[k], v));
        if (least > wxgen.eq_tolerance) return true;
    }
    int touch[cap_corner_faces + 1];
    if (classify_touching(c, faces, n + 1, touch)) {
        auto is = [&](int i, Touch how) {
            if (touch[i] >= 0) return touch[i] == static_cast<int>(how);
            return how == Touch::point ? touches_at_point_among(faces[i], faces, n + 1)
                                       : touches_among(faces[i], faces, n + 1);
        };
        for (Touch how : {Touch::point, Touch::edge}) {
            if (is(n, how)) return true;
            for (int m = 1; m <= n; ++m)
                if (is(m - 1, how)) return replace(m);
        }
        return false;
    }
    if (touches_at_point_among(f, faces, n + 1)) return true;
    for (int m = 1; m <= n; ++m)
        if (touches_at_point_among(bc.corner_face[m][c], faces, n + 1)) return replace(m);
    if (touches_among(f, faces, n + 1)) return true;
    for (int m = 1; m <= n; ++m)
        if (touches_among(bc.corner_face[m][c], faces, n + 1)) return replace(m);
    return false;
}

void forget_corner_touches() { last_touches.corner = 0; }

void remove_touching_planes() {
    const int j = bc.cur_crystal;
    const int first = bc.xtl_corner_first[j] < 1 ? 1 : bc.xtl_corner_first[j];
    static std::vector<char> distinct;  // by corner from first
    keep_one_of_coincident_planes(first, distinct);
    // A plane is taken off only where it touches at all but one of the vertices that list it: a face
    // that spans two of them has area and keeps all its corners, also one where the corners of a
    // narrow end are one. Decide for every face of a corner first, then drop: a face's test sees all
    // the others.
    // Zero again on return for the faces counted.
    static std::vector<int> area(static_cast<size_t>(cap_faces) + 1, 0), counted;
    struct Clear {
        ~Clear() {
            for (int f : counted) area[static_cast<size_t>(f)] = 0;
            counted.clear();
        }
    } clear_on_return;
    static std::vector<int> touching;
    touching.clear();
    static std::vector<int> touching_start, touching_end;  // by corner: its faces in touching
    static std::vector<char> was_vertex;                   // by corner, before any face is taken off
    const size_t corners = static_cast<size_t>(bc.ncorner - first + 1 > 0 ? bc.ncorner - first + 1 : 0);
    touching_start.assign(corners, 0);
    touching_end.assign(corners, 0);
    was_vertex.resize(corners);
    auto has_area = [](int f) { return f >= 0 && f <= cap_faces && area[static_cast<size_t>(f)] >= 2; };
    auto count_area = [](int f) {
        if (f >= 0 && f <= cap_faces && area[static_cast<size_t>(f)]++ == 0) counted.push_back(f);
    };
    // A face of a corner of three faces has area there when the corner is a vertex, untested. Those
    // corners come first, then those of more than few_corner_faces faces, whose classification finds
    // the area of many faces at once, and last those of four or five: which vertices a face's area is
    // found at changes nothing but the tests made, since a face keeps its corners once it has area at
    // two of them.
    static std::vector<int> tested, of_few;  // the corners of more than three faces, in the order tested
    tested.clear(), of_few.clear();
    for (int c = first; c <= bc.ncorner; ++c) {
        const bool vertex = corner_is_vertex(c);
        was_vertex[static_cast<size_t>(c - first)] = vertex;
        const int n = bc.corner_nface[c];
        if (n > 3) {
            (n > few_corner_faces ? tested : of_few).push_back(c);
            continue;
        }
        if (!vertex) continue;
        for (int m = 1; m <= n; ++m) {
            const int f = bc.corner_face[m][c];
            if (!has_area(f)) count_area(f);
        }
    }
    tested.insert(tested.end(), of_few.begin(), of_few.end());
    FewFaceTests few_tests;
    for (int c : tested) {
        const int n = bc.corner_nface[c];
        touching_start[static_cast<size_t>(c - first)] = static_cast<int>(touching.size());
        const bool vertex = was_vertex[static_cast<size_t>(c - first)] != 0;
        // A face with area at two vertices already keeps its corners whatever it does here: it is
        // tested no more. The faces of a corner are tested together, when one is.
        const bool distinct_normals = distinct[static_cast<size_t>(c - first)] != 0;
        const CornerTouches* seen = nullptr;
        bool loaded = false;
        auto touches = [&](int m, int f) {
            if (n > few_corner_faces) {
                if (seen == nullptr) seen = &touches_of_corner(c, distinct_normals);
                // Faces of distinct normals are each listed once: f is the m-th classified.
                if (distinct_normals && seen->known && m <= seen->n && seen->faces[m - 1] == f && seen->touch[m - 1] >= 0)
                    return seen->touch[m - 1] != static_cast<int>(Touch::area);
                return face_touches_as_seen(*seen, f);
            }
            if (!loaded) {
                int faces[few_corner_faces];
                for (int k = 1; k <= n; ++k) faces[k - 1] = bc.corner_face[k][c];
                few_tests.load(faces, n, distinct_normals);
                loaded = true;
            }
            return few_tests.touches(m - 1);
        };
        for (int m = 1; m <= n; ++m) {
            const int f = bc.corner_face[m][c];
            if (has_area(f)) continue;
            if (touches(m, f))
                touching.push_back(f);
            else if (vertex)
                count_area(f);
        }
        touching_end[static_cast<size_t>(c - first)] = static_cast<int>(touching.size());
    }
    // Corners move down as others are removed: walk the old places.
    int c = first;
    for (int old = first, last = bc.ncorner; old <= last; ++old) {
        bool taken_off = false;
        for (int t = touching_start[static_cast<size_t>(old - first)]; t < touching_end[static_cast<size_t>(old - first)]; ++t)
            if (area[static_cast<size_t>(touching[static_cast<size_t>(t)])] < 2 && remove_face_from_corner(c, touching[static_cast<size_t>(t)]))
                taken_off = true;
        // A corner that keeps its faces is what it was.
        if (taken_off ? corner_is_vertex(c) : was_vertex[static_cast<size_t>(old - first)] != 0)
            ++c;
        else
            delete_corner(c);
    }
    bc.xtl_corner_last[j] = bc.ncorner;
}
