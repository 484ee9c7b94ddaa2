// An independent answer for the morphology engine: qhull's half-space intersection ("H") of a
// crystal's face planes, and a comparison of a computed crystal with it. Free of the test framework.
#pragma once

#include "blocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

namespace oracle {

using Point = std::array<double, 3>;

struct HalfSpace {
    Point n;  // unit outward normal
    double d;
    int face;
};

struct Face {
    std::vector<Point> polygon;  // the solid's corners on the plane, in turn around the normal
    double area = 0.0, width = 0.0;
};

struct Solid {
    bool bounded = false;
    std::vector<Point> vertices;
    std::vector<std::set<int>> vertex_faces;
    std::map<int, Face> faces;  // faces of positive area
    double volume = 0.0, extent = 0.0;
};

inline double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Point sub(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Point cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double length(const Point& a) { return std::sqrt(dot(a, a)); }

// The face planes of crystal j as the engine holds them.
inline std::vector<HalfSpace> crystal_planes(int j) {
    std::vector<HalfSpace> planes;
    for (int f = bc.xtl_face_first[j]; f <= bc.xtl_face_last[j]; ++f)
        planes.push_back({{bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]}, bc.face_dist[f], f});
    return planes;
}

// Points sorted in turn about their centre, looking down normal n; area and least width of the polygon.
inline Face polygon_of(std::vector<Point> pts, const Point& n) {
    Face face;
    if (pts.size() < 3) return face;
    Point c{0, 0, 0};
    for (const Point& p : pts)
        for (int k = 0; k < 3; ++k) c[k] += p[k] / static_cast<double>(pts.size());
    Point u = sub(pts[0], c);
    for (const Point& p : pts)
        if (length(sub(p, c)) > length(u)) u = sub(p, c);
    const double lu = length(u);
    if (!(lu > 0.0)) return face;
    for (double& x : u) x /= lu;
    const Point v = cross(n, u);
    std::sort(pts.begin(), pts.end(), [&](const Point& a, const Point& b) {
        return std::atan2(dot(sub(a, c), v), dot(sub(a, c), u)) < std::atan2(dot(sub(b, c), v), dot(sub(b, c), u));
    });
    double area = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) area += 0.5 * dot(cross(sub(pts[i], c), sub(pts[(i + 1) % pts.size()], c)), n);
    double width = HUGE_VAL;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Point e = sub(pts[(i + 1) % pts.size()], pts[i]);
        const double le = length(e);
        if (!(le > 0.0)) continue;
        const Point across = cross(n, e);
        double reach = 0.0;
        for (const Point& p : pts) reach = std::max(reach, std::fabs(dot(sub(p, pts[i]), across)) / le);
        width = std::min(width, reach);
    }
    face.polygon = pts;
    face.area = std::fabs(area);
    face.width = std::isfinite(width) ? width : 0.0;
    return face;
}

// An affine map x = inside + A y with A = I + (thin - 1) u uᵀ: y is x from the inside point, shrunk
// along the unit vector u by thin (1: no change). A plate thin along u is a solid of ordinary shape in
// y, where qhull's rounding does not merge the faces across its thickness.
struct Stretch {
    Point u{0, 0, 1};
    double thin = 1.0;
    Point apply(const Point& y) const {  // A y
        const double along = (thin - 1.0) * dot(u, y);
        return {y[0] + along * u[0], y[1] + along * u[1], y[2] + along * u[2]};
    }
};

// The solid n·x <= d of the planes, from qhull's half-space intersection about a point inside them,
// in the coordinates y of the stretch given. Points within 1e-9 of the extent (in y; for a stretch
// shrinking by thin below 1, thin times that, down to 1e-13) are one vertex; a plane within that of a
// vertex passes through it.
inline Solid intersect(const std::vector<HalfSpace>& planes, const Point& inside, const Stretch& stretch = {}) {
    Solid solid;
    if (planes.size() < 4) return solid;
    std::vector<coordT> input;
    std::vector<HalfSpace> in_y;  // A n·y <= d - n·inside, made unit
    for (const HalfSpace& h : planes) {
        const Point an = stretch.apply(h.n);
        const double len = length(an), slack = h.d - dot(h.n, inside);
        if (!(slack > 0.0) || !(len > 0.0)) return solid;
        in_y.push_back({{an[0] / len, an[1] / len, an[2] / len}, slack / len, h.face});
        input.insert(input.end(), {an[0] / len, an[1] / len, an[2] / len, -slack / len});
    }
    static FILE* sink = std::fopen("/dev/null", "w");
    qhT context;
    qhT* qh = &context;
    qh_zero(qh, sink);
    char options[] = "qhull H0,0,0";
    std::vector<Point> raw;
    std::vector<std::vector<int>> raw_planes;
    const int exitcode = qh_new_qhull(qh, 4, static_cast<int>(planes.size()), input.data(), False, options, nullptr, sink);
    bool bounded = exitcode == 0;
    if (bounded) {
        facetT* facet;
        FORALLfacets {
            if (!(facet->offset < -qh->MINdenom)) {
                bounded = false;
                break;
            }
            Point p;
            for (int k = 0; k < 3; ++k) p[k] = facet->normal[k] / -facet->offset;
            raw.push_back(p);
            raw_planes.emplace_back();
            vertexT *vertex, **vertexp;
            FOREACHvertex_(facet->vertices) raw_planes.back().push_back(qh_pointid(qh, vertex->point));
        }
    }
    int curlong = 0, totlong = 0;
    qh_freeqhull(qh, !qh_ALL);
    qh_memfreeshort(qh, &curlong, &totlong);
    if (!bounded || raw.size() < 4) return solid;
    double extent_y = 0.0;
    for (const Point& p : raw) extent_y = std::max(extent_y, length(p));
    // Across a plate the faces of its rim are no wider than it is thick, also in y.
    const double same = 1e-9 * extent_y * std::max(stretch.thin, 1e-4);
    std::vector<Point> kept_y;
    for (const Point& p : raw) {
        bool known = false;
        for (const Point& q : kept_y) known = known || length(sub(p, q)) <= same;
        if (known) continue;
        kept_y.push_back(p);
        const Point x = stretch.apply(p);
        solid.vertices.push_back({x[0] + inside[0], x[1] + inside[1], x[2] + inside[2]});
        solid.extent = std::max(solid.extent, length(x));
        std::set<int> on;
        for (const HalfSpace& h : in_y)
            if (std::fabs(dot(h.n, p) - h.d) <= same) on.insert(h.face);
        solid.vertex_faces.push_back(on);
    }
    for (const HalfSpace& h : planes) {
        std::vector<Point> pts;
        for (size_t v = 0; v < solid.vertices.size(); ++v)
            if (solid.vertex_faces[v].count(h.face)) pts.push_back(solid.vertices[v]);
        Face face = polygon_of(pts, h.n);
        if (face.area > 0.0) {
            solid.volume += (h.d - dot(h.n, inside)) * face.area / 3.0;
            solid.faces[h.face] = face;
        }
    }
    solid.bounded = true;
    return solid;
}

// Crystal j as the engine computed it: its corners, and its faces as the polygons its edges bound.
struct Computed {
    std::vector<Point> corners;
    std::vector<std::vector<int>> corner_faces;  // the faces of the crystal each corner lists
    std::map<int, std::vector<std::array<int, 2>>> face_edges;  // face: its edges, as corner pairs
    int edges = 0;
};

inline Computed computed_crystal(int j) {
    Computed out;
    // Twin individuals keep no corner range of their own: their corners are those of their edges.
    std::map<int, int> index;
    auto corner = [&](int c) {
        const auto it = index.find(c);
        if (it != index.end()) return it->second;
        const int i = static_cast<int>(out.corners.size());
        index[c] = i;
        out.corners.push_back({bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]});
        out.corner_faces.emplace_back();
        for (int m = 1; m <= std::min(bc.corner_nface[c], cap_corner_faces); ++m)
            if (bc.corner_face[m][c] >= bc.xtl_face_first[j] && bc.corner_face[m][c] <= bc.xtl_face_last[j])
                out.corner_faces.back().push_back(bc.corner_face[m][c]);
        return i;
    };
    if (bc.xtl_corner_first[j] >= 1)
        for (int c = bc.xtl_corner_first[j]; c <= bc.xtl_corner_last[j]; ++c) corner(c);
    for (int e = bc.xtl_edge_first[j]; e <= bc.xtl_edge_last[j]; ++e) {
        const int a = corner(bc.edge_c1[e]), b = corner(bc.edge_c2[e]);
        out.face_edges[bc.edge_f1[e]].push_back({a, b});
        out.face_edges[bc.edge_f2[e]].push_back({a, b});
        ++out.edges;
    }
    return out;
}

// What is wrong with crystal j against the solid of its planes; empty when nothing is. Faces narrower
// than 1e-3 of the solid's extent may be absent, and corners closer than that may be one.
inline std::string compare_with_solid(int j, const Solid& solid, const Point& inside) {
    std::ostringstream wrong;
    if (!solid.bounded) return "no bounded solid to compare with";
    const Computed got = computed_crystal(j);
    const double size = solid.extent, narrow = 1e-3 * size;
    const int faces = static_cast<int>(got.face_edges.size());
    const int corners = static_cast<int>(got.corners.size());
    if (corners - got.edges + faces != 2)
        wrong << "Euler: " << faces << " faces, " << corners << " corners, " << got.edges << " edges; ";
    double volume = 0.0;
    for (const auto& fe : got.face_edges) {
        const int f = fe.first;
        std::map<int, int> ends;
        for (const auto& e : fe.second) ++ends[e[0]], ++ends[e[1]];
        for (const auto& end : ends)
            if (end.second != 2) {
                wrong << "face " << f << " is no closed polygon; ";
                break;
            }
        const auto in_solid = solid.faces.find(f);
        if (in_solid == solid.faces.end()) {
            wrong << "face " << f << " has no area in the solid; ";
            continue;
        }
        std::vector<Point> pts;
        for (const auto& end : ends) pts.push_back(got.corners[static_cast<size_t>(end.first)]);
        const Point n{bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]};
        volume += (bc.face_dist[f] - dot(n, inside)) * polygon_of(pts, n).area / 3.0;
    }
    for (const auto& sf : solid.faces)
        if (sf.second.width > narrow && !got.face_edges.count(sf.first))
            wrong << "face " << sf.first << " (" << sf.second.width / size << " of the size wide) is missing; ";
    // The first point of one set farther than narrow from every point of the other.
    auto far_point = [&](const std::vector<Point>& from, const std::vector<Point>& to, Point& far) {
        for (const Point& p : from) {
            double nearest = HUGE_VAL;
            for (const Point& q : to) nearest = std::min(nearest, length(sub(p, q)));
            if (nearest > narrow) return far = p, true;
        }
        return false;
    };
    Point far;
    if (far_point(got.corners, solid.vertices, far))
        wrong << "corner (" << far[0] << " " << far[1] << " " << far[2] << ") is no vertex; ";
    // A vertex of a face narrower than narrow may have no corner where the crystal, that face left
    // out, passes through it: within narrow of one of its edges.
    auto on_an_edge = [&](const Point& p) {
        for (const auto& fe : got.face_edges)
            for (const auto& e : fe.second) {
                const Point a = got.corners[static_cast<size_t>(e[0])], ab = sub(got.corners[static_cast<size_t>(e[1])], a);
                const double t = std::clamp(dot(sub(p, a), ab) / std::max(dot(ab, ab), 1e-300), 0.0, 1.0);
                if (length(sub(p, {a[0] + t * ab[0], a[1] + t * ab[1], a[2] + t * ab[2]})) <= narrow) return true;
            }
        return false;
    };
    for (size_t v = 0; v < solid.vertices.size(); ++v) {
        const Point& p = solid.vertices[v];
        double nearest = HUGE_VAL;
        for (const Point& q : got.corners) nearest = std::min(nearest, length(sub(p, q)));
        if (nearest <= narrow) continue;
        bool of_narrow_face = false;
        for (int f : solid.vertex_faces[v]) {
            const auto sf = solid.faces.find(f);
            of_narrow_face = of_narrow_face || (sf != solid.faces.end() && sf->second.width <= narrow);
        }
        if (of_narrow_face && on_an_edge(p)) continue;
        wrong << "vertex (" << p[0] << " " << p[1] << " " << p[2] << ") has no corner; ";
        break;
    }
    // A corner lists no face of no area: each face it lists bounds the solid near it.
    for (size_t c = 0; c < got.corners.size(); ++c)
        for (int f : got.corner_faces[c]) {
            const auto sf = solid.faces.find(f);
            bool near = false;
            if (sf != solid.faces.end())
                for (const Point& q : sf->second.polygon) near = near || length(sub(got.corners[c], q)) <= narrow;
            if (!near) {
                wrong << "corner (" << got.corners[c][0] << " " << got.corners[c][1] << " " << got.corners[c][2]
                      << ") lists face " << f << ", of no area there; ";
                break;
            }
        }
    bool fine = true;  // no narrow face and no vertices close together: the counts are the solid's
    for (const auto& sf : solid.faces) fine = fine && sf.second.width > narrow;
    for (size_t a = 0; a < solid.vertices.size() && fine; ++a)
        for (size_t b = a + 1; b < solid.vertices.size() && fine; ++b)
            fine = length(sub(solid.vertices[a], solid.vertices[b])) > narrow;
    const int solid_faces = static_cast<int>(solid.faces.size()), solid_corners = static_cast<int>(solid.vertices.size());
    if (fine && (faces != solid_faces || corners != solid_corners || got.edges != solid_faces + solid_corners - 2))
        wrong << faces << " faces, " << corners << " corners, " << got.edges << " edges; the solid has " << solid_faces
              << ", " << solid_corners << ", " << solid_faces + solid_corners - 2 << "; ";
    if (!(std::fabs(volume - solid.volume) <= 1e-5 * solid.volume))
        wrong << "volume " << volume << ", solid " << solid.volume << "; ";
    return wrong.str();
}

}  // namespace oracle
