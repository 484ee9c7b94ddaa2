#include "halfspace_clip.h"

#include "blocks.h"
#include "calc_limits.h"
#include "corner_rules.h"
#include "plane_hull.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using Point = SolidVertex::Point;

// Points within this many times the size of each other are one vertex: the rounding of the clip,
// which keeps apart what LengthScale::same_point would take for one corner.
constexpr double one_vertex = 1e-10;
// A face whose corners all lie within this many times the size of each other is none.
constexpr double small_face = 5e-8;
// A plane this many times the size outside every corner the corner rule found cuts nothing: the
// rule's corners lie within its merge reach of the solid's.
constexpr double far_plane = 1e-2;

// One face of the solid as far as it is clipped: its face number (the box's faces below 0) and its
// corners in turn around it, as places in the solid's list of points.
struct Polygon {
    int face;
    std::vector<int> loop;
    // Its width as width_of told it for the bound width_above (below 0: not yet), kept while the
    // loop stays as it is.
    mutable double width_above = -1.0, width = 0.0;

    // The loop, emptied to be made anew; its width not yet known.
    std::vector<int>& new_loop() {
        width_above = -1.0;
        loop.clear();
        return loop;
    }
};

// The solid as far as it is clipped: its points (shared by the polygons that meet there, and some
// no polygon uses any more) and its polygons.
struct Solid {
    std::vector<Point> points;
    std::vector<Polygon> polygons;
    std::vector<int> live;       // the points the polygons use
    std::vector<double> offset;  // of each point from the plane being clipped by
    // The loops of polygons dropped, whose storage the polygons made next take over.
    std::vector<std::vector<int>> spare_loops;

    // Polygon i, made after the last one where i is one past it.
    Polygon& polygon_at(size_t i) {
        if (i == polygons.size()) {
            polygons.emplace_back();
            if (!spare_loops.empty()) {
                polygons.back().loop.swap(spare_loops.back());
                spare_loops.pop_back();
            }
        }
        return polygons[i];
    }

    // The first n polygons kept.
    void keep_polygons(size_t n) {
        for (size_t i = n; i < polygons.size(); ++i) spare_loops.push_back(std::move(polygons[i].loop));
        polygons.resize(n);
    }
};

double plane_offset(const double n[3], double d, const Point& p) { return n[0] * p[0] + n[1] * p[1] + n[2] * p[2] - d; }

double distance(const Point& p, const Point& q) {
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

// p and q lie farther apart than reach by more than the rounding of distance(): the square of
// their distance well above reach's.
bool surely_farther(const Point& p, const Point& q, double reach) {
    const double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
    return dx * dx + dy * dy + dz * dz > reach * reach * (1.0 + 1e-6);
}

// Keep the part of the solid with n·x <= d; the plane's section becomes a polygon of face `face`.
// False when no part of the solid lies inside the plane by more than on.
bool clip(Solid& solid, const double n[3], double d, int face, double on) {
    solid.offset.resize(solid.points.size());
    bool beyond = false, inside = false;
    for (int v : solid.live) {
        const size_t i = static_cast<size_t>(v);
        const double sv = solid.offset[i] = plane_offset(n, d, solid.points[i]);
        beyond = beyond || sv > on;
        inside = inside || sv < -on;
    }
    if (!inside) return false;
    if (!beyond) return true;  // the plane cuts nothing off; one in the plane of a face stands back
    // The crossings made so far, those of segments from each point a chained from first_from[a]
    // (valid where stamped with this clip's number).
    struct Crossing {
        int b, id, next;
    };
    static std::vector<Crossing> crossings;
    static std::vector<int> first_from;
    static std::vector<unsigned> stamp;
    static unsigned clip_number = 0;
    crossings.clear();
    if (++clip_number == 0) std::fill(stamp.begin(), stamp.end(), 0u), clip_number = 1;
    if (stamp.size() < solid.points.size()) stamp.resize(solid.points.size(), 0u), first_from.resize(solid.points.size());
    // The point where the segment of points a < b crosses the plane, made once for both polygons
    // that share the segment.
    auto crossing = [&](int a, int b) {
        if (b < a) std::swap(a, b);
        const size_t at = static_cast<size_t>(a);
        if (stamp[at] != clip_number) stamp[at] = clip_number, first_from[at] = -1;
        for (int c = first_from[at]; c >= 0; c = crossings[static_cast<size_t>(c)].next)
            if (crossings[static_cast<size_t>(c)].b == b) return crossings[static_cast<size_t>(c)].id;
        const Point& p = solid.points[at];
        const Point& q = solid.points[static_cast<size_t>(b)];
        const double t = solid.offset[at] / (solid.offset[at] - solid.offset[static_cast<size_t>(b)]);
        solid.points.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), p[2] + t * (q[2] - p[2])});
        const int id = static_cast<int>(solid.points.size()) - 1;
        crossings.push_back({b, id, first_from[at]});
        first_from[at] = static_cast<int>(crossings.size()) - 1;
        return id;
    };
    // The polygons kept, in place, and the section, with storage kept from one call to the next.
    static std::vector<int> section, part;
    static std::vector<std::pair<double, int>> around;
    section.clear();
    size_t kept = 0;
    for (size_t k = 0; k < solid.polygons.size(); ++k) {
        Polygon& poly = solid.polygons[k];
        bool cut = false;
        for (int v : poly.loop)
            if (solid.offset[static_cast<size_t>(v)] > on) {
                cut = true;
                break;
            }
        if (!cut) {
            for (int v : poly.loop)
                if (solid.offset[static_cast<size_t>(v)] >= -on) section.push_back(v);
            if (kept != k) std::swap(solid.polygons[kept], poly);
            ++kept;
            continue;
        }
        part.clear();
        const size_t m = poly.loop.size();
        for (size_t i = 0; i < m; ++i) {
            const int p = poly.loop[i], q = poly.loop[i + 1 == m ? 0 : i + 1];
            const double sp = solid.offset[static_cast<size_t>(p)], sq = solid.offset[static_cast<size_t>(q)];
            if (sp <= on) {
                part.push_back(p);
                if (sp >= -on) section.push_back(p);
            }
            if ((sp < -on && sq > on) || (sp > on && sq < -on)) {
                const int at = crossing(p, q);
                part.push_back(at);
                section.push_back(part.back());
            }
        }
        if (part.size() < 3) continue;
        poly.new_loop().assign(part.begin(), part.end());
        if (kept != k) std::swap(solid.polygons[kept], poly);
        ++kept;
    }
    std::sort(section.begin(), section.end());
    section.erase(std::unique(section.begin(), section.end()), section.end());
    if (section.size() >= 3) {
        Point centre{0, 0, 0};
        for (int i : section)
            for (size_t k = 0; k < 3; ++k) centre[k] += solid.points[static_cast<size_t>(i)][k] / static_cast<double>(section.size());
        Point u{0, 0, 0};
        for (int i : section) {
            const Point& p = solid.points[static_cast<size_t>(i)];
            if (distance(p, centre) > std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]))
                u = {p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]};
        }
        const Point v{n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
        auto angle = [&](int i) {
            const Point& p = solid.points[static_cast<size_t>(i)];
            const Point r{p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]};
            return std::atan2(r[0] * v[0] + r[1] * v[1] + r[2] * v[2], r[0] * u[0] + r[1] * u[1] + r[2] * u[2]);
        };
        around.clear();
        for (int i : section) around.push_back({angle(i), i});
        std::sort(around.begin(), around.end());
        Polygon& cap = solid.polygon_at(kept++);
        cap.face = face;
        std::vector<int>& cap_loop = cap.new_loop();
        for (const auto& a : around) cap_loop.push_back(a.second);
    }
    solid.keep_polygons(kept);
    // A point inside the plane or on it stays, in every polygon it was in or in the section.
    size_t n_live = 0;
    for (int v : solid.live)
        if (solid.offset[static_cast<size_t>(v)] <= on) solid.live[n_live++] = v;
    solid.live.resize(n_live);
    for (const Crossing& c : crossings) solid.live.push_back(c.id);
    return true;
}

// The width of the polygon of the vertices given in turn: the smallest, over its sides, of the
// largest distance of its vertices from the line of that side. A width above `above` is told only
// as some value above it: a side farther across than that (by far more than the rounding) is not
// measured to the end.
double width_of(const std::vector<Point>& vertices, const std::vector<int>& ids, double above) {
    const size_t m = ids.size();
    double width = HUGE_VAL;
    const double cap = above * (1.0 + 1e-9);
    for (size_t i = 0; i < m; ++i) {
        const size_t next = i + 1 == m ? 0 : i + 1;
        const Point& p = vertices[static_cast<size_t>(ids[i])];
        const Point& q = vertices[static_cast<size_t>(ids[next])];
        const Point side{q[0] - p[0], q[1] - p[1], q[2] - p[2]};
        const double len2 = side[0] * side[0] + side[1] * side[1] + side[2] * side[2];
        if (!(len2 > 0.0)) continue;
        double widest2 = 0.0;
        const double bound = std::min(width, cap);
        // The vertices from the one after q round to q.
        size_t at = next;
        for (size_t j = 0; j < m && widest2 < bound * bound * len2; ++j) {
            at = at + 1 == m ? 0 : at + 1;
            const Point& r = vertices[static_cast<size_t>(ids[at])];
            const Point off{r[0] - p[0], r[1] - p[1], r[2] - p[2]};
            const Point across{side[1] * off[2] - side[2] * off[1], side[2] * off[0] - side[0] * off[2],
                               side[0] * off[1] - side[1] * off[0]};
            widest2 = std::max(widest2, across[0] * across[0] + across[1] * across[1] + across[2] * across[2]);
        }
        width = std::min(width, std::sqrt(widest2 / len2));
    }
    return width;
}

// Corners across a narrow strip lie at most this many times its width apart (where its end cuts
// it at a slant); two corners farther apart lie along it, at the ends of an edge of the faces
// beside it, which stays.
constexpr double across_a_strip = 30.0;

// Move p onto the point of the three of the faces given whose normals span the largest volume, when
// that point lies within reach of one of the members, the points p stands for.
void fix_on_best_planes(Point& p, const std::vector<int>& faces, double reach, const std::vector<Point>& members) {
    double best = 0.0;
    CornerTriple fix;
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j)
            for (size_t m = j + 1; m < faces.size(); ++m) {
                const double det = std::fabs(normal_det(faces[i], faces[j], faces[m]));
                if (det > best) best = det, fix.f1 = faces[i], fix.f2 = faces[j], fix.f3 = faces[m];
            }
    double q[3];
    if (!(best > 0.0) || !triple_point(fix, q)) return;
    bool near = false;
    for (const Point& m : members) near = near || distance(m, {q[0], q[1], q[2]}) <= reach;
    if (near) p = {q[0], q[1], q[2]};
}

// The solid of the planes of faces clipped out of the box about centre, half wide each way. False
// when no part of the box lies inside the planes, or the box still bounds what is left.
bool clip_box(const Point& centre, double half, const std::vector<int>& faces, double on, Solid& solid) {
    solid.points.clear();
    solid.polygons.clear();
    for (int a = 0; a < 3; ++a)
        for (double side : {-1.0, 1.0}) {
            // The box face across axis a, its corners in turn.
            const int b = (a + 1) % 3, c = (a + 2) % 3;
            Polygon poly{-(2 * a + (side > 0 ? 2 : 1)), {}};
            for (const auto& st : {std::pair<double, double>{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                Point p;
                p[a] = centre[a] + side * half, p[b] = centre[b] + st.first * half, p[c] = centre[c] + st.second * half;
                size_t v = 0;
                while (v < solid.points.size() && solid.points[v] != p) ++v;
                if (v == solid.points.size()) solid.points.push_back(p);
                poly.loop.push_back(static_cast<int>(v));
            }
            solid.polygons.push_back(poly);
        }
    solid.live.clear();
    for (size_t v = 0; v < solid.points.size(); ++v) solid.live.push_back(static_cast<int>(v));
    for (int f : faces) {
        const double n[3] = {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]};
        if (!clip(solid, n, bc.face_dist[f], f, on)) return false;
    }
    for (const Polygon& poly : solid.polygons)
        if (poly.face < 1) return false;
    return true;
}

// The dual hull takes a point inside whose distance from every plane is at least this part of its
// largest: the dual points then lie within that range of sizes, and the hull keeps its rounding.
constexpr double well_inside = 1e-3;

// Of faces in one plane (within the rounding on), all but the first, marked in drop (by place).
// Their normals swept along one direction lie within one_normal of each other there: the sweep's
// values go into buckets wider than that, and only faces in one bucket or the next are compared.
void mark_repeated_planes(const std::vector<int>& faces, double on, std::vector<char>& drop) {
    static const double along[3] = {0.5377, 0.8313, 0.1409};
    constexpr double one_normal = 1e-12;
    const size_t n = faces.size();
    drop.assign(n, 0);
    static std::vector<double> swept;
    static std::vector<int> bucket_of, first_in, in_bucket;
    swept.resize(n);
    double low = HUGE_VAL, high = -HUGE_VAL;
    for (size_t i = 0; i < n; ++i) {
        const int f = faces[i];
        swept[i] = bc.face_nx[f] * along[0] + bc.face_ny[f] * along[1] + bc.face_nz[f] * along[2];
        if (std::isfinite(swept[i])) low = std::min(low, swept[i]), high = std::max(high, swept[i]);
    }
    if (!(low <= high)) return;
    // Four times one_normal at least: two values within one_normal lie in one bucket or the next.
    const double width = std::max((high - low) / static_cast<double>(n), 4.0 * one_normal);
    const size_t buckets = n;
    bucket_of.resize(n);
    first_in.assign(buckets + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(swept[i])) {
            bucket_of[i] = -1;
            continue;
        }
        bucket_of[i] = static_cast<int>(std::min(buckets - 1, static_cast<size_t>((swept[i] - low) / width)));
        ++first_in[static_cast<size_t>(bucket_of[i]) + 1];
    }
    for (size_t b = 0; b < buckets; ++b) first_in[b + 1] += first_in[b];
    in_bucket.resize(n);
    {
        static std::vector<int> next;
        next.assign(first_in.begin(), first_in.end() - 1);
        for (size_t i = 0; i < n; ++i)
            if (bucket_of[i] >= 0) in_bucket[static_cast<size_t>(next[static_cast<size_t>(bucket_of[i])]++)] = static_cast<int>(i);
    }
    auto compare = [&](int a, int b) {
        if (std::max(swept[a], swept[b]) - std::min(swept[a], swept[b]) > one_normal) return;
        const int i = std::min(a, b), j = std::max(a, b);
        const int f = faces[static_cast<size_t>(i)], g = faces[static_cast<size_t>(j)];
        if (std::fabs(bc.face_nx[f] - bc.face_nx[g]) <= one_normal && std::fabs(bc.face_ny[f] - bc.face_ny[g]) <= one_normal &&
            std::fabs(bc.face_nz[f] - bc.face_nz[g]) <= one_normal && std::fabs(bc.face_dist[f] - bc.face_dist[g]) <= on)
            drop[static_cast<size_t>(j)] = 1;
    };
    for (size_t b = 0; b < buckets; ++b) {
        const int end = first_in[b + 1], next_end = b + 1 < buckets ? first_in[b + 2] : end;
        for (int x = first_in[b]; x < end; ++x)
            for (int y = x + 1; y < next_end; ++y) compare(in_bucket[static_cast<size_t>(x)], in_bucket[static_cast<size_t>(y)]);
    }
}

// The solid of the planes of faces from the convex hull of their dual points about a point inside
// them: a triangle of the hull is a vertex of the solid, and the triangles round a dual point are the
// polygon of its face, in turn. False where the point is not well inside every plane, the hull is in
// doubt, or a vertex lies off its own planes by more than the rounding on.
bool hull_solid(const Point& inside, const std::vector<int>& faces, double on, Solid& solid) {
    static std::vector<double> nx, ny, nz, d;
    static std::vector<int> face_at, first_facet;
    static std::vector<char> drop;
    static PlaneHull hull;
    mark_repeated_planes(faces, on, drop);
    // The planes in the order of the face table, as the corner search hands them to the hull.
    static std::vector<int> order, times;
    order.clear();
    for (size_t i = 0; i < faces.size(); ++i)
        if (!drop[i]) order.push_back(faces[i]);
    // In order of face number: as they come where they come so (a cut's own faces) or as two runs
    // in order (the faces of a clip, those its corners list first) are merged; else by count where
    // they are face numbers and so many that a sort costs more than a pass over every face slot.
    static std::vector<int> merged;
    const auto run_end = std::is_sorted_until(order.begin(), order.end());
    if (run_end == order.end()) {
        // in order
    } else if (std::is_sorted(run_end, order.end())) {
        merged.resize(order.size());
        std::merge(order.begin(), run_end, run_end, order.end(), merged.begin());
        order.swap(merged);
    } else if (order.size() * 16 >= static_cast<size_t>(cap_faces) &&
               std::all_of(order.begin(), order.end(), [](int f) { return f >= 0 && f <= cap_faces; })) {
        times.assign(static_cast<size_t>(cap_faces) + 1, 0);
        for (int f : order) ++times[static_cast<size_t>(f)];
        order.clear();
        for (int f = 0; f <= cap_faces; ++f) order.insert(order.end(), static_cast<size_t>(times[static_cast<size_t>(f)]), f);
    } else {
        std::sort(order.begin(), order.end());
    }
    const int count = static_cast<int>(order.size());
    for (auto* column : {&nx, &ny, &nz, &d}) column->resize(order.size() + 1);
    face_at.resize(order.size() + 1);
    nx[0] = ny[0] = nz[0] = d[0] = 0.0, face_at[0] = 0;
    double least = HUGE_VAL, most = 0.0;
    for (int i = 1; i <= count; ++i) {
        const int f = order[static_cast<size_t>(i - 1)];
        const double slack = bc.face_dist[f] - (bc.face_nx[f] * inside[0] + bc.face_ny[f] * inside[1] + bc.face_nz[f] * inside[2]);
        least = std::min(least, slack), most = std::max(most, slack);
        nx[i] = bc.face_nx[f], ny[i] = bc.face_ny[f], nz[i] = bc.face_nz[f], d[i] = slack;
        face_at[i] = f;
    }
    if (!(least > well_inside * most)) return false;
    if (!build_plane_hull(count, nx.data(), ny.data(), nz.data(), d.data(), hull)) return false;
    const size_t n = hull.planes.size() / 3;
    solid.points.resize(n);
    for (size_t v = 0; v < n; ++v) {
        for (size_t k = 0; k < 3; ++k) solid.points[v][k] = hull.points[3 * v + k] + inside[k];
        for (size_t k = 0; k < 3; ++k) {
            const int i = hull.planes[3 * v + k];
            const double* x = &hull.points[3 * v];
            if (!(std::fabs(nx[i] * x[0] + ny[i] * x[1] + nz[i] * x[2] - d[i]) <= on)) return false;
        }
    }
    first_facet.assign(static_cast<size_t>(count) + 1, -1);
    for (size_t v = 0; v < n; ++v)
        for (size_t k = 0; k < 3; ++k) first_facet[static_cast<size_t>(hull.planes[3 * v + k])] = static_cast<int>(v);
    // Across the edge opposite the plane after i: the next triangle round dual point i, as the
    // triangles turn the same way.
    size_t kept = 0;
    for (int i = 1; i <= count; ++i) {
        const int first = first_facet[static_cast<size_t>(i)];
        if (first < 0) continue;
        Polygon& poly = solid.polygon_at(kept++);
        poly.face = face_at[static_cast<size_t>(i)];
        std::vector<int>& loop = poly.new_loop();
        int v = first;
        do {
            loop.push_back(v);
            size_t k = 0;
            while (k < 3 && hull.planes[3 * static_cast<size_t>(v) + k] != i) ++k;
            if (k == 3 || poly.loop.size() > n) return false;
            v = hull.neighbours[3 * static_cast<size_t>(v) + (k == 2 ? 0 : k + 1)];
        } while (v != first);
    }
    solid.keep_polygons(kept);
    return true;
}

// The vertices of the solid from its points and polygons. Points within the rounding reach of each
// other are one vertex, and the corners of a polygon that fits within a small reach are one (or,
// where tiny is given, that polygon's face goes into tiny and nothing else is done: the caller
// leaves it out); with narrow_face above 0, those across a strip no wider than narrow_face times
// the size, within the merge reach of each other, are one as well: a face that small or narrow is
// no face of the drawing. Each vertex lists the faces of the polygons that keep three vertices or
// more through it.
void vertices_of_solid(const Solid& solid, const LengthScale& scale, double narrow_face, std::vector<int>* tiny,
                       std::vector<SolidVertex>& out) {
    const double same = one_vertex * scale.size, small = small_face * scale.size;
    const std::vector<Point>& vertices = solid.points;
    // The points the polygons use, in turn.
    static std::vector<int> used;
    static std::vector<char> in_use;
    in_use.assign(vertices.size(), 0);
    for (const Polygon& poly : solid.polygons)
        for (int v : poly.loop) in_use[static_cast<size_t>(v)] = 1;
    used.clear();
    for (size_t v = 0; v < vertices.size(); ++v) {
        const int id = static_cast<int>(v);  // taken by reference, push_back's fast path inline
        if (in_use[v]) used.push_back(id);
    }
    // Only the points in use are joined, and only theirs are read.
    static std::vector<int> one_with;
    one_with.resize(vertices.size());
    for (int v : used) one_with[static_cast<size_t>(v)] = v;
    // The root of a point is the lowest of those joined with it; each look-up halves the path.
    auto root = [&](int v) {
        while (one_with[static_cast<size_t>(v)] != v) {
            one_with[static_cast<size_t>(v)] = one_with[static_cast<size_t>(one_with[static_cast<size_t>(v)])];
            v = one_with[static_cast<size_t>(v)];
        }
        return v;
    };
    auto join = [&](int a, int b) {
        const int ra = root(a), rb = root(b);
        if (ra != rb) one_with[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
    };
    // Swept along x: only points that near in x can be one. The root of a set is its lowest point
    // whatever the order of the joins, so points of equal x may come in any order.
    static std::vector<std::pair<double, int>> by_x;
    by_x.clear();
    for (int v : used) by_x.push_back({vertices[static_cast<size_t>(v)][0], v});
    std::sort(by_x.begin(), by_x.end(), [](const std::pair<double, int>& a, const std::pair<double, int>& b) { return a.first < b.first; });
    for (size_t i = 0; i < by_x.size(); ++i)
        for (size_t m = i + 1; m < by_x.size() && by_x[m].first - by_x[i].first <= same; ++m)
            if (distance(vertices[static_cast<size_t>(by_x[i].second)], vertices[static_cast<size_t>(by_x[m].second)]) <= same)
                join(by_x[i].second, by_x[m].second);
    // A polygon that fits within the small reach, of more than one vertex.
    auto fits = [&](const std::vector<int>& ids) {
        for (int a : ids)
            for (int b : ids) {
                const Point& p = vertices[static_cast<size_t>(a)];
                const Point& q = vertices[static_cast<size_t>(b)];
                const double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
                if (!(dx * dx + dy * dy + dz * dz <= small * small)) return false;
            }
        for (int a : ids)
            if (root(a) != root(ids.front())) return true;
        return false;
    };
    if (tiny != nullptr) {
        tiny->clear();
        for (const Polygon& poly : solid.polygons)
            if (fits(poly.loop)) tiny->push_back(poly.face);
        if (!tiny->empty()) {
            out.clear();
            return;
        }
    }
    const double narrow = narrow_face * scale.size, reach = scale.merge_reach();
    for (const Polygon& poly : solid.polygons) {
        const std::vector<int>& ids = poly.loop;
        // Where the test above ran, no polygon fits.
        if (tiny == nullptr && fits(ids)) {
            for (int a : ids) join(a, ids.front());
        } else if (narrow > 0.0) {
            if (poly.width_above != narrow) poly.width = width_of(vertices, ids, narrow), poly.width_above = narrow;
            const double width = poly.width;
            if (!(width <= narrow)) continue;
            // A strip no wider than narrow: the corners across it are one, within the merge reach.
            const double across = std::min(reach, across_a_strip * width);
            // Each pair once, the lower point first.
            for (size_t i = 0; i < ids.size(); ++i)
                for (size_t j = i + 1; j < ids.size(); ++j) {
                    const int a = std::min(ids[i], ids[j]), b = std::max(ids[i], ids[j]);
                    if (a < b && !surely_farther(vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)], across) &&
                        distance(vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)]) <= across)
                        join(a, b);
                }
        }
    }
    // Every point joined: each points at its root from here on.
    for (int v : used) one_with[static_cast<size_t>(v)] = root(v);
    auto root_of = [&](int v) { return one_with[static_cast<size_t>(v)]; };
    static std::vector<std::vector<int>> faces_of;
    if (faces_of.size() < vertices.size()) faces_of.resize(vertices.size());
    for (int v : used) faces_of[static_cast<size_t>(v)].clear();
    static std::vector<int> ids;
    for (const Polygon& poly : solid.polygons) {
        ids.clear();
        for (int v : poly.loop) {
            const int root = root_of(v);
            if (std::find(ids.begin(), ids.end(), root) == ids.end()) ids.push_back(root);
        }
        if (ids.size() < 3) continue;
        for (int v : ids) faces_of[static_cast<size_t>(v)].push_back(poly.face);
    }
    // The points each vertex was made of, chained from it (their lowest) up. A vertex whose chain goes
    // on stands for others: it lies where three of its faces, those that fix it best, meet.
    static std::vector<int> next_member;
    next_member.resize(vertices.size());
    for (int u : used) next_member[static_cast<size_t>(u)] = -1;
    for (auto u = used.rbegin(); u != used.rend(); ++u) {
        const size_t root = static_cast<size_t>(root_of(*u));
        if (root == static_cast<size_t>(*u)) continue;
        next_member[static_cast<size_t>(*u)] = next_member[root];
        next_member[root] = *u;
    }
    static std::vector<Point> of_vertex;
    // Written over the vertices out holds, whose face lists keep their storage from call to call.
    size_t n_out = 0;
    for (int u : used) {
        const size_t v = static_cast<size_t>(u);
        if (root_of(u) != u || faces_of[v].size() < 3) continue;
        if (n_out == out.size()) out.emplace_back();
        SolidVertex& vertex = out[n_out++];
        vertex.p = vertices[v];
        // The list taken over; faces_of[v] keeps the vertex's old storage, cleared before its next use.
        vertex.faces.swap(faces_of[v]);
        if (next_member[v] >= 0) {
            of_vertex.clear();
            for (int m = u; m >= 0; m = next_member[static_cast<size_t>(m)]) of_vertex.push_back(vertices[static_cast<size_t>(m)]);
            fix_on_best_planes(vertex.p, vertex.faces, narrow > 0.0 ? reach : small, of_vertex);
        }
    }
    out.resize(n_out);
}

// How often the faces of polygons that fit within the small reach are left out and the solid built
// again; past that, each such polygon stays, one vertex.
constexpr int leave_out_rounds = 3;

// The solid solid_vertices built last; whole: of every face it was given (none left out).
Solid last_built;
bool last_built_whole = false;
SolidWork solid_work_done;

// What the solid built last is the solid of, when a crystal's clip made it: the crystal, its scale,
// and its faces from the first on, each plane as it stood (n, d). Any later build makes it none.
struct LastClip {
    bool valid = false;
    int crystal = 0, first_face = 0;
    double size = 0.0;
    std::vector<double> nx, ny, nz, dist;  // of its faces in turn
};
LastClip last_clip;

// Crystal k's corners from first_corner on replaced by the vertices given; false, with nothing
// changed, when they are fewer than four or a capacity would be exceeded (said in failure).
bool store_solid_corners(int k, int first_corner, const std::vector<SolidVertex>& corners, ClipFailure* failure) {
    if (corners.size() < 4) return false;
    if (first_corner - 1 + static_cast<int>(corners.size()) > corner_limit()) {
        if (failure != nullptr) *failure = {"corners", first_corner - 1 + static_cast<int>(corners.size()), corner_limit()};
        return false;
    }
    for (const SolidVertex& v : corners)
        if (static_cast<int>(v.faces.size()) > corner_face_limit()) {
            if (failure != nullptr) *failure = {"faces on corner", static_cast<int>(v.faces.size()), corner_face_limit()};
            return false;
        }
    bc.ncorner = first_corner - 1;
    for (const SolidVertex& v : corners) {
        const int c = ++bc.ncorner;
        bc.corner_x[c] = v.p[0], bc.corner_y[c] = v.p[1], bc.corner_z[c] = v.p[2];
        bc.corner_nface[c] = static_cast<int>(v.faces.size());
        for (size_t m = 0; m < v.faces.size(); ++m) bc.corner_face[m + 1][c] = v.faces[m];
    }
    bc.xtl_corner_last[k] = bc.ncorner;
    return true;
}

// Every vertex lies inside the planes of the faces left out, within the inside tolerance: leaving
// them out moved no vertex farther than a face that small allows.
bool inside_left_out(const std::vector<SolidVertex>& vertices, const std::vector<int>& left_out, const LengthScale& scale) {
    const double inside = scale.inside();
    for (int f : left_out)
        for (const SolidVertex& v : vertices)
            if (bc.face_nx[f] * v.p[0] + bc.face_ny[f] * v.p[1] + bc.face_nz[f] * v.p[2] - bc.face_dist[f] > inside) return false;
    return true;
}

}  // namespace

bool solid_vertices(const std::vector<int>& faces, const SolidRegion& region, const LengthScale& scale, double narrow_face,
                    SolidMethod method, std::vector<SolidVertex>& out) {
    last_clip.valid = false;
    last_built_whole = false;
    if (method == SolidMethod::dual_hull && !region.inside_known) return false;
    Solid& solid = last_built;
    static std::vector<int> kept, tiny, left_out;
    const double on = scale.on_plane();
    auto build = [&](const std::vector<int>& planes) {
        ++(method == SolidMethod::dual_hull ? solid_work_done.hulls : solid_work_done.box_clips);
        return method == SolidMethod::dual_hull ? hull_solid(region.inside, planes, on, solid)
                                                : clip_box(region.centre, region.half, planes, on, solid);
    };
    kept.assign(faces.begin(), faces.end());
    left_out.clear();
    for (int round = 0;; ++round) {
        if (!build(kept)) return false;
        const bool last = round == leave_out_rounds;
        vertices_of_solid(solid, scale, narrow_face, last ? nullptr : &tiny, out);
        if (last || tiny.empty()) break;
        left_out.insert(left_out.end(), tiny.begin(), tiny.end());
        kept.erase(std::remove_if(kept.begin(), kept.end(),
                                  [&](int f) { return std::find(tiny.begin(), tiny.end(), f) != tiny.end(); }),
                   kept.end());
    }
    if (!left_out.empty() && !inside_left_out(out, left_out, scale)) {
        // Leaving them out moved the solid: they stay, each polygon one vertex.
        if (!build(faces)) return false;
        vertices_of_solid(solid, scale, narrow_face, nullptr, out);
        left_out.clear();
    }
    last_built_whole = left_out.empty();
    return true;
}

bool clip_crystal_to_its_planes(int k, const LengthScale& scale, double narrow_face, ClipFailure* failure) {
    if (failure != nullptr) *failure = ClipFailure{};
    if (k < 1 || k > cap_crystals) return false;
    const int first_corner = bc.xtl_corner_first[k] < 1 ? 1 : bc.xtl_corner_first[k];
    if (first_corner > bc.ncorner) return false;
    // A box around the crystal's corners, twice as wide: the solid lies well inside it.
    Point low{HUGE_VAL, HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}, mean{0, 0, 0};
    for (int c = first_corner; c <= bc.ncorner; ++c) {
        const Point p{bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], p[a]), high[a] = std::max(high[a], p[a]);
            mean[a] += p[a] / (bc.ncorner - first_corner + 1);
        }
    }
    SolidRegion region;
    region.half = scale.size;
    for (int a = 0; a < 3; ++a) {
        region.centre[a] = 0.5 * (low[a] + high[a]);
        region.half = std::max(region.half, high[a] - low[a]);
    }
    if (!std::isfinite(region.half)) return false;
    // The faces the corners list first: in the clip they cut the box down to nearly the solid, and
    // the others then cut little or nothing; of faces in one plane they stand for the others.
    static std::vector<int> faces;
    faces.clear();
    for (int f = bc.xtl_face_first[k] < 1 ? 1 : bc.xtl_face_first[k]; f <= bc.nface && f <= cap_faces; ++f) faces.push_back(f);
    static std::vector<int> listed_on_a_corner;  // the call that last found the face on a corner
    static int call = 0;
    listed_on_a_corner.resize(static_cast<size_t>(cap_faces) + 1, 0);
    if (++call == 0) std::fill(listed_on_a_corner.begin(), listed_on_a_corner.end(), 0), call = 1;
    for (int c = first_corner; c <= bc.ncorner; ++c)
        for (int m = 1; m <= bc.corner_nface[c]; ++m)
            if (bc.corner_face[m][c] >= 1 && bc.corner_face[m][c] <= cap_faces) listed_on_a_corner[static_cast<size_t>(bc.corner_face[m][c])] = call;
    std::stable_partition(faces.begin(), faces.end(), [](int f) { return listed_on_a_corner[static_cast<size_t>(f)] == call; });
    // A point inside for the dual hull: the centre or the mean of the corners found before,
    // whichever lies deeper (a plate cut from a guest has neither well inside: it takes the clip).
    const Point origin{0, 0, 0};
    auto inside_by = [](int f, const Point& p) {
        return bc.face_dist[f] - (bc.face_nx[f] * p[0] + bc.face_ny[f] * p[1] + bc.face_nz[f] * p[2]);
    };
    // The depth of each, in one pass: its least distance inside a plane.
    double at_origin = HUGE_VAL, at_mean = HUGE_VAL;
    for (int f : faces) at_origin = std::min(at_origin, inside_by(f, origin)), at_mean = std::min(at_mean, inside_by(f, mean));
    region.inside = at_origin >= at_mean ? origin : mean;
    region.inside_known = std::max(at_origin, at_mean) > well_inside * scale.size;
    static std::vector<SolidVertex> corners;
    bool found = region.inside_known && solid_vertices(faces, region, scale, narrow_face, SolidMethod::dual_hull, corners);
    if (!found) {
        // A plane that passes this far outside every corner found before cuts nothing.
        const double apart = far_plane * scale.size;
        size_t near = 0;
        for (int f : faces) {
            double outermost = -HUGE_VAL;
            for (int c = first_corner; c <= bc.ncorner && outermost < -apart; ++c)
                outermost = std::max(outermost, bc.face_nx[f] * bc.corner_x[c] + bc.face_ny[f] * bc.corner_y[c] +
                                                    bc.face_nz[f] * bc.corner_z[c] - bc.face_dist[f]);
            if (outermost >= -apart) faces[near++] = f;
        }
        faces.resize(near);
        found = solid_vertices(faces, region, scale, narrow_face, SolidMethod::box_clip, corners);
    }
    if (!found || !store_solid_corners(k, first_corner, corners, failure)) return false;
    // The solid stays at hand for a cut of the crystal by more planes.
    if (last_built_whole) {
        last_clip.valid = true;
        last_clip.crystal = k;
        last_clip.first_face = bc.xtl_face_first[k] < 1 ? 1 : bc.xtl_face_first[k];
        last_clip.size = scale.size;
        const int first = last_clip.first_face, end = std::max(first, std::min(bc.nface, cap_faces) + 1);
        last_clip.nx.assign(bc.face_nx + first, bc.face_nx + end);
        last_clip.ny.assign(bc.face_ny + first, bc.face_ny + end);
        last_clip.nz.assign(bc.face_nz + first, bc.face_nz + end);
        last_clip.dist.assign(bc.face_dist + first, bc.face_dist + end);
    }
    return true;
}

const SolidWork& solid_work() { return solid_work_done; }

void forget_solid_at_hand() { last_clip.valid = false; }

bool solid_at_hand(int k, int before, const LengthScale& scale) {
    if (k < 1 || k > cap_crystals) return false;
    const int first_face = bc.xtl_face_first[k] < 1 ? 1 : bc.xtl_face_first[k];
    bool at_hand = last_clip.valid && last_clip.crystal == k && last_clip.size == scale.size &&
                   last_clip.first_face == first_face && before - first_face + 1 == static_cast<int>(last_clip.nx.size());
    // The four numbers of a plane compared without a branch each.
    for (size_t i = 0; i < last_clip.nx.size() && at_hand; ++i) {
        const size_t f = static_cast<size_t>(first_face) + i;
        at_hand = (bc.face_nx[f] == last_clip.nx[i]) & (bc.face_ny[f] == last_clip.ny[i]) & (bc.face_nz[f] == last_clip.nz[i]) &
                  (bc.face_dist[f] == last_clip.dist[i]);
    }
    return at_hand;
}

bool cut_solid_of_crystal(int k, int before, const LengthScale& scale, double narrow_face, bool at_hand) {
    if (k < 1 || k > cap_crystals) return false;
    const int first_face = bc.xtl_face_first[k] < 1 ? 1 : bc.xtl_face_first[k];
    const int first_corner = bc.xtl_corner_first[k] < 1 ? 1 : bc.xtl_corner_first[k];
    if (before < first_face || before >= bc.nface || bc.nface > cap_faces || first_corner > bc.ncorner) return false;
    last_clip.valid = false;  // cut below, it is the solid of more planes
    const double on = scale.on_plane();
    Solid& solid = last_built;
    static std::vector<int> all, kept, own, tiny, left_out;
    all.clear();
    for (int f = first_face; f <= bc.nface; ++f) all.push_back(f);
    // The solid of the faces given: of those before the cut as the last clip left it, or by the dual
    // hull about the centre, which lies well inside them where the cut leaves a plate that the hull
    // of every plane cannot take; cut by the others.
    auto build = [&](const std::vector<int>& faces) {
        if (!at_hand) {
            own.clear();
            for (int f : faces)
                if (f <= before) own.push_back(f);
            ++solid_work_done.hulls;
            if (!hull_solid({0, 0, 0}, own, on, solid)) return false;
        }
        at_hand = false;
        // The points the polygons use, in order.
        static std::vector<char> in_a_loop;
        in_a_loop.assign(solid.points.size(), 0);
        for (const Polygon& poly : solid.polygons)
            for (int v : poly.loop) in_a_loop[static_cast<size_t>(v)] = 1;
        solid.live.clear();
        for (size_t v = 0; v < in_a_loop.size(); ++v) {
            const int id = static_cast<int>(v);
            if (in_a_loop[v]) solid.live.push_back(id);
        }
        for (int f : faces) {
            if (f <= before) continue;
            const double n[3] = {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]};
            ++solid_work_done.planes_cut;
            if (!clip(solid, n, bc.face_dist[f], f, on)) return false;
        }
        // The faces through each vertex in the order of the face table, as the dual hull gives them.
        std::sort(solid.polygons.begin(), solid.polygons.end(), [](const Polygon& a, const Polygon& b) { return a.face < b.face; });
        return true;
    };
    // Faces that small are left out and the solid built again, as solid_vertices does.
    static std::vector<SolidVertex> corners;
    kept = all;
    left_out.clear();
    for (int round = 0;; ++round) {
        if (!build(kept)) return false;
        const bool last = round == leave_out_rounds;
        vertices_of_solid(solid, scale, narrow_face, last ? nullptr : &tiny, corners);
        if (last || tiny.empty()) break;
        left_out.insert(left_out.end(), tiny.begin(), tiny.end());
        kept.erase(std::remove_if(kept.begin(), kept.end(), [&](int f) { return std::find(tiny.begin(), tiny.end(), f) != tiny.end(); }),
                   kept.end());
    }
    if (!left_out.empty() && !inside_left_out(corners, left_out, scale)) {
        if (!build(all)) return false;
        vertices_of_solid(solid, scale, narrow_face, nullptr, corners);
    }
    return store_solid_corners(k, first_corner, corners, nullptr);
}
