#include "halfspace_clip.h"

#include "blocks.h"
#include "calc_limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using Point = std::array<double, 3>;

// A point within this many times the size of a plane lies on it: the rounding of the points.
constexpr double on_plane = 1e-11;
// Points within this many times the size of each other are one vertex: the rounding of the clip,
// which keeps apart what LengthScale::same_point would take for one corner.
constexpr double one_vertex = 1e-9;
// A face whose corners all lie within this many times the size of each other is none.
constexpr double small_face = 5e-8;

// One face of the solid as far as it is clipped: its face number (the box's faces below 0) and its
// corners in turn around it.
struct Polygon {
    int face;
    std::vector<Point> loop;
};

double offset(const double n[3], double d, const Point& p) { return n[0] * p[0] + n[1] * p[1] + n[2] * p[2] - d; }

// Where segment pq crosses the plane, from its ends taken in one order, so that the two polygons
// that share the segment get the same point.
Point crossing(Point p, Point q, double sp, double sq) {
    if (q < p) std::swap(p, q), std::swap(sp, sq);
    const double t = sp / (sp - sq);
    return {p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), p[2] + t * (q[2] - p[2])};
}

double distance(const Point& p, const Point& q) {
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

// Keep the part of the solid with n·x <= d; the plane's section becomes a polygon of face `face`.
// False when no part of the solid lies inside the plane by more than on.
bool clip(std::vector<Polygon>& solid, const double n[3], double d, int face, double on) {
    bool beyond = false, inside = false;
    for (const Polygon& poly : solid)
        for (const Point& p : poly.loop) {
            const double s = offset(n, d, p);
            beyond = beyond || s > on;
            inside = inside || s < -on;
        }
    if (!inside) return false;
    if (!beyond) return true;  // the plane cuts nothing off; one in the plane of a face stands back
    std::vector<Point> section;
    std::vector<Polygon> kept;
    for (const Polygon& poly : solid) {
        Polygon part{poly.face, {}};
        const size_t m = poly.loop.size();
        for (size_t i = 0; i < m; ++i) {
            const Point& p = poly.loop[i];
            const Point& q = poly.loop[(i + 1) % m];
            const double sp = offset(n, d, p), sq = offset(n, d, q);
            if (sp <= on) {
                part.loop.push_back(p);
                if (sp >= -on) section.push_back(p);
            }
            if ((sp < -on && sq > on) || (sp > on && sq < -on)) {
                part.loop.push_back(crossing(p, q, sp, sq));
                section.push_back(part.loop.back());
            }
        }
        if (part.loop.size() >= 3) kept.push_back(std::move(part));
    }
    std::sort(section.begin(), section.end());
    section.erase(std::unique(section.begin(), section.end()), section.end());
    if (section.size() >= 3) {
        Point centre{0, 0, 0};
        for (const Point& p : section)
            for (int k = 0; k < 3; ++k) centre[k] += p[k] / static_cast<double>(section.size());
        Point u{0, 0, 0};
        for (const Point& p : section)
            if (distance(p, centre) > std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]))
                u = {p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]};
        const Point v{n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
        auto angle = [&](const Point& p) {
            const Point r{p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]};
            return std::atan2(r[0] * v[0] + r[1] * v[1] + r[2] * v[2], r[0] * u[0] + r[1] * u[1] + r[2] * u[2]);
        };
        std::sort(section.begin(), section.end(), [&](const Point& a, const Point& b) { return angle(a) < angle(b); });
        kept.push_back({face, section});
    }
    solid = std::move(kept);
    return true;
}

double det3(const double a[3], const double b[3], const double c[3]) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// Move p onto the point of the three of the faces given whose normals span the largest volume, when
// that point lies within reach of p.
void fix_on_best_planes(Point& p, const std::vector<int>& faces, double reach) {
    double best = 0.0;
    int fix[3] = {0, 0, 0};
    auto normal = [](int f, double n[3]) { n[0] = bc.face_nx[f], n[1] = bc.face_ny[f], n[2] = bc.face_nz[f]; };
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j)
            for (size_t m = j + 1; m < faces.size(); ++m) {
                double a[3], b[3], c[3];
                normal(faces[i], a), normal(faces[j], b), normal(faces[m], c);
                const double det = std::fabs(det3(a, b, c));
                if (det > best) best = det, fix[0] = faces[i], fix[1] = faces[j], fix[2] = faces[m];
            }
    if (!(best > 0.0)) return;
    double a[3], b[3], c[3];
    normal(fix[0], a), normal(fix[1], b), normal(fix[2], c);
    const double d[3] = {bc.face_dist[fix[0]], bc.face_dist[fix[1]], bc.face_dist[fix[2]]};
    const double det = det3(a, b, c);
    // Cramer's rule: the rows are the normals.
    const double ca[3] = {a[0], b[0], c[0]}, cb[3] = {a[1], b[1], c[1]}, cc[3] = {a[2], b[2], c[2]};
    const Point q{det3(d, cb, cc) / det, det3(ca, d, cc) / det, det3(ca, cb, d) / det};
    if (distance(p, q) <= reach) p = q;
}

}  // namespace

bool clip_crystal_to_its_planes(int k, const LengthScale& scale) {
    if (k < 1 || k > cap_crystals) return false;
    const int first_corner = bc.xtl_corner_first[k] < 1 ? 1 : bc.xtl_corner_first[k];
    if (first_corner > bc.ncorner) return false;
    // A box around the crystal's corners, twice as wide: the solid lies well inside it.
    Point low{HUGE_VAL, HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (int c = first_corner; c <= bc.ncorner; ++c) {
        const Point p{bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
        for (int a = 0; a < 3; ++a) low[a] = std::min(low[a], p[a]), high[a] = std::max(high[a], p[a]);
    }
    Point centre;
    double half = scale.size;
    for (int a = 0; a < 3; ++a) {
        centre[a] = 0.5 * (low[a] + high[a]);
        half = std::max(half, high[a] - low[a]);
    }
    if (!std::isfinite(half)) return false;
    std::vector<Polygon> solid;
    for (int a = 0; a < 3; ++a)
        for (double side : {-1.0, 1.0}) {
            // The box face across axis a, its corners in turn.
            const int b = (a + 1) % 3, c = (a + 2) % 3;
            Polygon poly{-(2 * a + (side > 0 ? 2 : 1)), {}};
            for (const auto& st : {std::pair<double, double>{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                Point p;
                p[a] = centre[a] + side * half, p[b] = centre[b] + st.first * half, p[c] = centre[c] + st.second * half;
                poly.loop.push_back(p);
            }
            solid.push_back(poly);
        }
    const double on = on_plane * scale.size;
    for (int f = bc.xtl_face_first[k] < 1 ? 1 : bc.xtl_face_first[k]; f <= bc.nface && f <= cap_faces; ++f) {
        const double n[3] = {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]};
        if (!clip(solid, n, bc.face_dist[f], f, on)) return false;
    }
    // The vertices, each with the faces of the polygons through it; a polygon that keeps fewer than
    // three of them meets the solid in an edge or a point. The corners of a polygon that fits within
    // a small reach are one vertex: a face that small is no face of the drawing.
    const double same = one_vertex * scale.size, small = small_face * scale.size;
    std::vector<Point> vertices;
    std::vector<std::vector<int>> ids_of(solid.size());
    for (size_t i = 0; i < solid.size(); ++i) {
        if (solid[i].face < 1) return false;  // the box: no solid of the planes alone
        for (const Point& p : solid[i].loop) {
            size_t v = 0;
            while (v < vertices.size() && distance(vertices[v], p) > same) ++v;
            if (v == vertices.size()) vertices.push_back(p);
            ids_of[i].push_back(static_cast<int>(v));
        }
    }
    std::vector<int> one_with(vertices.size());
    for (size_t v = 0; v < vertices.size(); ++v) one_with[v] = static_cast<int>(v);
    auto root = [&](int v) {
        while (one_with[static_cast<size_t>(v)] != v) v = one_with[static_cast<size_t>(v)];
        return v;
    };
    for (const std::vector<int>& ids : ids_of) {
        bool fits = true;
        for (int a : ids)
            for (int b : ids) fits = fits && distance(vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)]) <= small;
        if (!fits) continue;
        for (int a : ids) {
            const int ra = root(a), rb = root(ids.front());
            if (ra != rb) one_with[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
        }
    }
    std::vector<std::vector<int>> faces_of(vertices.size());
    for (size_t i = 0; i < solid.size(); ++i) {
        std::vector<int> ids;
        for (int v : ids_of[i])
            if (std::find(ids.begin(), ids.end(), root(v)) == ids.end()) ids.push_back(root(v));
        if (ids.size() < 3) continue;
        for (int v : ids) faces_of[static_cast<size_t>(v)].push_back(solid[i].face);
    }
    // A vertex that stands for others lies where three of its faces, those that fix it best, meet.
    for (size_t v = 0; v < vertices.size(); ++v) {
        bool stands_for_others = false;
        for (size_t w = 0; w < vertices.size(); ++w) stands_for_others = stands_for_others || (w != v && root(static_cast<int>(w)) == static_cast<int>(v));
        if (stands_for_others) fix_on_best_planes(vertices[v], faces_of[v], small);
    }
    std::vector<size_t> corners;
    for (size_t v = 0; v < vertices.size(); ++v)
        if (faces_of[v].size() >= 3) corners.push_back(v);
    if (corners.size() < 4 || first_corner - 1 + static_cast<int>(corners.size()) > corner_limit()) return false;
    for (size_t v : corners)
        if (static_cast<int>(faces_of[v].size()) > corner_face_limit()) return false;
    bc.ncorner = first_corner - 1;
    for (size_t v : corners) {
        const int c = ++bc.ncorner;
        bc.corner_x[c] = vertices[v][0], bc.corner_y[c] = vertices[v][1], bc.corner_z[c] = vertices[v][2];
        bc.corner_nface[c] = static_cast<int>(faces_of[v].size());
        for (size_t m = 0; m < faces_of[v].size(); ++m) bc.corner_face[m + 1][c] = faces_of[v][m];
    }
    bc.xtl_corner_last[k] = bc.ncorner;
    return true;
}
