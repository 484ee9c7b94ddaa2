#include "corner_candidates.h"

#include "insertion_sort.h"
#include "plane_hull.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

namespace {

// The coordinates handed to qhull lie within 1 / reach .. reach of size 1, so that the powers up to
// the fourth that its arithmetic forms stay far inside the range of a double.
constexpr double qhull_coordinate_reach = 0x1p64;

// qhull reports to a stream; its messages are of no use to the user, who gets the triple search.
FILE* quiet_stream() {
    static FILE* sink = std::fopen("/dev/null", "w");
    return sink;
}

// A qhull set of three elements.
bool is_triple(const setT* set) {
    if (set == nullptr) return false;
    const int size = SETsizeaddr_(set)->i;  // elements + 1, or 0 when full
    return (size == 0 ? set->maxsize : size - 1) == 3;
}

// The first interior planes in the order of their reach, side by side: as many as a vertex has
// reached so far.
struct ReachRows {
    std::vector<double> nx, ny, nz, d;
    std::vector<int> plane;

    void clear() { plane.clear(); }

    // The first n of reach, of the planes given.
    void fill_to(size_t n, const std::vector<std::pair<double, int>>& reach, const std::vector<std::array<double, 4>>& planes) {
        const size_t from = plane.size();
        if (n <= from) return;
        nx.resize(n), ny.resize(n), nz.resize(n), d.resize(n), plane.resize(n);
        for (size_t r = from; r < n; ++r) {
            const std::array<double, 4>& q = planes[static_cast<size_t>(reach[r].second)];
            nx[r] = q[0], ny[r] = q[1], nz[r] = q[2], d[r] = q[3];
            plane[r] = reach[r].second;
        }
    }
};

// Scratch storage of one search, kept between searches.
struct HullScratch {
    std::vector<coordT> points;
    std::vector<int> corner_planes;     // three plane positions per vertex of the solid
    std::vector<int> neighbours;        // three per vertex: the vertex across the edge opposite each plane
    std::vector<unsigned> facet_ids;    // qhull's facet id per vertex, then of the neighbours
    std::vector<int> index_of_id;       // vertex of a qhull facet id
    std::vector<int> start, on_plane;   // on plane i: on_plane[start[i]..start[i + 1]), 3 v + k for plane k of vertex v
    std::vector<int> interior;          // planes that are no vertex of the dual hull
    std::vector<int> visit;             // per vertex: the plane whose walk last reached it
    std::vector<int> stack;
    std::vector<std::uint64_t> extra;   // vertex << 32 | plane: a plane near a vertex it is not on
    std::vector<int> extra_start, extra_plane;  // those of vertex v: extra_plane[extra_start[v]..extra_start[v + 1])
    std::vector<std::array<double, 4>> plane;  // n and d of each plane, together
    std::vector<std::uint64_t> keys;    // triple key << 21 | vertex, for sorting
    std::vector<int> bucket;            // the keys by one plane: where those of plane i start
    std::vector<std::uint64_t> sorted;
    std::vector<std::pair<double, int>> reach;  // interior planes by the least |v| of a vertex near them
    std::vector<double> reach_bounds;   // those least |v|, each once
    std::vector<size_t> reach_up_to;    // per bound: the planes in reach up to it
    ReachRows reach_rows;
    std::vector<int> lists;             // open-addressed: the first vertex of each list of near planes, or -1
    std::vector<int> last_alike;        // per first vertex: the last with its near planes
};
HullScratch scratch;

// To found[n..], the first reached interior planes that pass within radius of p (n·p - d >= -radius,
// worked out two at a time as find_corner_candidates works out an offset); the new count.
inline __attribute__((always_inline)) int add_reached_within(size_t reached, const double p[3], double radius, int* found, int n) {
    const ReachRows& rows = scratch.reach_rows;
    size_t r = 0;
#if defined(__SSE2__)
    if (reached >= 4) {
        const __m128d px = _mm_set1_pd(p[0]), py = _mm_set1_pd(p[1]), pz = _mm_set1_pd(p[2]), low = _mm_set1_pd(-radius);
        for (; r + 1 < reached; r += 2) {
            const __m128d o = _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_loadu_pd(&rows.nx[r]), px),
                                                               _mm_mul_pd(_mm_loadu_pd(&rows.ny[r]), py)),
                                                    _mm_mul_pd(_mm_loadu_pd(&rows.nz[r]), pz)),
                                         _mm_loadu_pd(&rows.d[r]));
            const int within = _mm_movemask_pd(_mm_cmpge_pd(o, low));
            if ((within & 1) != 0) found[n++] = rows.plane[r];
            if ((within & 2) != 0) found[n++] = rows.plane[r + 1];
        }
    }
#endif
    for (; r < reached; ++r)
        if (rows.nx[r] * p[0] + rows.ny[r] * p[1] + rows.nz[r] * p[2] - rows.d[r] >= -radius) found[n++] = rows.plane[r];
    return n;
}

// The vertices of the solid by qhull: the facets of the convex hull of the dual points n / d, with the
// three planes of each. The hull is built without merging (Q0), which is faster; a facet whose vertex
// lies farther than room from one of its own planes (a facet too thin to place it) fails the whole search.
bool qhull_vertices(int count, const double* nx, const double* ny, const double* nz, const double* d, double room,
                   std::vector<CornerCandidates::Vertex>& vertices) {
    FILE* sink = quiet_stream();
    if (sink == nullptr) return false;
    std::vector<coordT>& points = scratch.points;
    points.resize(3 * static_cast<size_t>(count));
    double largest = 0.0;
    for (int i = 1; i <= count; ++i) {
        if (!(d[i] > 0.0)) return false;
        points[3 * (i - 1)] = nx[i] / d[i];
        points[3 * (i - 1) + 1] = ny[i] / d[i];
        points[3 * (i - 1) + 2] = nz[i] / d[i];
        for (int k = 0; k < 3; ++k) largest = std::max(largest, std::fabs(points[3 * (i - 1) + k]));
    }
    // qhull squares and multiplies coordinates: points it cannot hold (a plane so near the centre
    // that its dual point overflows) go to the triple search, and points far from size 1 are
    // brought near it by a power of two, which leaves the hull as it is.
    if (!std::isfinite(largest) || !(largest > 0.0)) return false;
    int exponent = 0;
    if (largest > qhull_coordinate_reach || largest < 1.0 / qhull_coordinate_reach) {
        exponent = std::ilogb(largest);
        for (coordT& x : points) x = std::ldexp(x, -exponent);
    }
    std::vector<int>& planes = scratch.corner_planes;
    std::vector<unsigned>& ids = scratch.facet_ids;
    planes.clear();
    ids.clear();
    qhT context;
    qhT* qh = &context;
    qh_zero(qh, sink);
    char options[] = "qhull Q0";
    bool usable = true;
    const int exitcode = qh_new_qhull(qh, 3, count, points.data(), False, options, nullptr, sink);
    if (exitcode == 0) {
        vertices.reserve(static_cast<size_t>(qh->num_facets));
        planes.reserve(3 * static_cast<size_t>(qh->num_facets));
        ids.reserve(4 * static_cast<size_t>(qh->num_facets));
        facetT* facet;
        FORALLfacets {
            // The origin lies below every facet of a bounded solid: offset < 0; without merging every
            // facet is a triangle.
            if (!(facet->offset < 0.0) || !is_triple(facet->vertices) || !is_triple(facet->neighbors)) {
                usable = false;
                break;
            }
            CornerCandidates::Vertex v;
            for (int k = 0; k < 3; ++k) v.p[k] = std::ldexp(facet->normal[k] / -facet->offset, -exponent);
            vertexT* vertex;
            vertexT** vertexp;
            int on = 0;
            FOREACHvertex_(facet->vertices) {
                const int i = static_cast<int>((vertex->point - qh->first_point) / 3) + 1;
                if (!(i >= 1 && i <= count) ||
                    !(std::fabs(nx[i] * v.p[0] + ny[i] * v.p[1] + nz[i] * v.p[2] - d[i]) <= room)) {
                    usable = false;
                    break;
                }
                v.on[on++] = i;
                planes.push_back(i);
            }
            if (!usable) break;
            // Neighbour k lies across the edge opposite vertex k.
            ids.push_back(facet->id);
            for (int k = 0; k < 3; ++k) ids.push_back(static_cast<const facetT*>(facet->neighbors->e[k].p)->id);
            vertices.push_back(v);
        }
    }
    const unsigned id_limit = exitcode == 0 ? qh->facet_id : 0;
    int curlong = 0, totlong = 0;
    qh_freeqhull(qh, !qh_ALL);
    qh_memfreeshort(qh, &curlong, &totlong);
    if (exitcode != 0 || !usable || vertices.size() < 4) return false;
    // Brought near size 1, points of planes far nearer the centre than others may be too close to
    // the origin for qhull to tell from it: its answer is taken only where no plane cuts a vertex.
    if (exponent != 0)
        for (const CornerCandidates::Vertex& v : vertices)
            for (int i = 1; i <= count; ++i)
                if (!(nx[i] * v.p[0] + ny[i] * v.p[1] + nz[i] * v.p[2] - d[i] <= room)) return false;
    // The neighbours by vertex; every one of them must be a facet of the hull.
    std::vector<int>& index_of = scratch.index_of_id;
    index_of.assign(id_limit + 1, -1);
    const size_t n = vertices.size();
    for (size_t f = 0; f < n; ++f) {
        if (ids[4 * f] > id_limit) return false;
        index_of[ids[4 * f]] = static_cast<int>(f);
    }
    std::vector<int>& neighbours = scratch.neighbours;
    neighbours.resize(3 * n);
    for (size_t f = 0; f < n; ++f)
        for (int k = 0; k < 3; ++k) {
            const unsigned id = ids[4 * f + 1 + k];
            if (id > id_limit || index_of[id] < 0) return false;
            neighbours[3 * f + k] = index_of[id];
        }
    return true;
}

// The vertices of the solid by the own hull, held to the same test of room as qhull's.
bool own_hull_vertices(int count, const double* nx, const double* ny, const double* nz, const double* d, double room,
                       std::vector<CornerCandidates::Vertex>& vertices) {
    static PlaneHull hull;
    if (!build_plane_hull(count, nx, ny, nz, d, hull)) return false;
    const size_t n = hull.planes.size() / 3;
    vertices.resize(n);
    for (size_t f = 0; f < n; ++f) {
        CornerCandidates::Vertex& v = vertices[f];
        for (int k = 0; k < 3; ++k) v.p[k] = hull.points[3 * f + k];
        for (int k = 0; k < 3; ++k) {
            const int i = hull.planes[3 * f + k];
            if (!(std::fabs(nx[i] * v.p[0] + ny[i] * v.p[1] + nz[i] * v.p[2] - d[i]) <= room)) {
                vertices.clear();
                return false;
            }
            v.on[k] = i;
        }
    }
    scratch.corner_planes.swap(hull.planes);
    scratch.neighbours.swap(hull.neighbours);
    return true;
}

// The vertices of the solid, by the own hull or, where that is in doubt, by qhull.
bool hull_vertices(int count, const double* nx, const double* ny, const double* nz, const double* d, double room,
                   std::vector<CornerCandidates::Vertex>& vertices) {
    return own_hull_vertices(count, nx, ny, nz, d, room, vertices) ||
           qhull_vertices(count, nx, ny, nz, d, room, vertices);
}

// The vertices of the solid on each plane, and the planes on none.
void vertices_by_plane(int count) {
    const std::vector<int>& planes = scratch.corner_planes;
    std::vector<int>& start = scratch.start;
    std::vector<int>& on_plane = scratch.on_plane;
    start.assign(static_cast<size_t>(count) + 2, 0);
    for (int i : planes) ++start[i + 1];
    for (int i = 1; i <= count + 1; ++i) start[i] += start[i - 1];
    on_plane.resize(planes.size());
    for (size_t t = 0; t < planes.size(); ++t) on_plane[start[planes[t]]++] = static_cast<int>(t);
    // The fill moved every start to the next; move them back.
    for (int i = count + 1; i >= 1; --i) start[i] = start[i - 1];
    start[0] = 0;
    scratch.interior.clear();
    for (int i = 1; i <= count; ++i)
        if (start[i] == start[i + 1]) scratch.interior.push_back(i);
}

// Unit normals of some planes sorted into the cells of a grid over [-1, 1]^3; the planes of cell i
// are planes[start[i]..start[i + 1]).
struct NormalGrid {
    static constexpr int cells = 16;
    std::vector<int> start, planes;

    static int cell(double v) { return std::min(cells - 1, std::max(0, static_cast<int>((v + 1.0) * 0.5 * cells))); }
    static int index(int x, int y, int z) { return (x * cells + y) * cells + z; }

    void build(const std::vector<int>& listed, const double* nx, const double* ny, const double* nz) {
        static std::vector<int> key, fill;
        key.resize(listed.size());
        start.assign(cells * cells * cells + 1, 0);
        for (size_t m = 0; m < listed.size(); ++m) {
            const int i = listed[m];
            key[m] = index(cell(nx[i]), cell(ny[i]), cell(nz[i]));
            ++start[key[m] + 1];
        }
        for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
        planes.resize(listed.size());
        fill.assign(start.begin(), start.end() - 1);
        for (size_t m = 0; m < listed.size(); ++m) planes[fill[key[m]]++] = listed[m];
    }
};

// Below this many planes off the dual hull, every vertex looks at all of them rather than at those of
// a grid of their normals.
constexpr size_t grid_min_interior = 24;

// Vertices of the solid with the same near planes (many planes through one point place several
// vertices there), chained from the first of them by next_alike. Lists of three planes, one triple
// each, are not looked up.
class AlikeVertices {
public:
    explicit AlikeVertices(std::vector<CornerCandidates::Vertex>& vertices) : vertices_(vertices) {}

    // The earlier vertex whose near planes (in near) are found[0..n), chaining vertex vi to it; else
    // -1, taking vi in.
    int first_with(const int* found, int n, int vi, const std::vector<int>& near) {
        if (n <= 3) return -1;
        std::vector<int>& table = scratch.lists;
        if (!ready_) {
            size_t size = 8;
            while (size < 2 * vertices_.size()) size *= 2;
            table.assign(size, -1);
            scratch.last_alike.resize(vertices_.size());
            ready_ = true;
        }
        std::uint64_t h = static_cast<std::uint64_t>(n);
        for (int m = 0; m < n; ++m) h = (h ^ static_cast<std::uint64_t>(found[m])) * 0x9E3779B97F4A7C15u;
        const size_t mask = table.size() - 1;
        for (size_t i = (h >> 40) & mask;; i = (i + 1) & mask) {
            const int w = table[i];
            if (w < 0) {
                table[i] = vi;
                scratch.last_alike[static_cast<size_t>(vi)] = vi;
                return -1;
            }
            const CornerCandidates::Vertex& u = vertices_[static_cast<size_t>(w)];
            if (u.last - u.first == n && std::equal(found, found + n, near.begin() + u.first)) {
                int& last = scratch.last_alike[static_cast<size_t>(w)];
                vertices_[static_cast<size_t>(last)].next_alike = vi;
                last = vi;
                return w;
            }
        }
    }

private:
    std::vector<CornerCandidates::Vertex>& vertices_;
    bool ready_ = false;
};

}  // namespace

bool find_corner_candidates(int count, const double* nx, const double* ny, const double* nz, const double* d,
                            double radius, int max_near, CornerCandidates& out, const TripleBudget& budget) {
    out.clear();
    if (count < 4 || count >= 1024) return false;
    if (!hull_vertices(count, nx, ny, nz, d, radius / 8.0, out.vertices)) {
        out.clear();
        return false;
    }
    vertices_by_plane(count);
    const double crowded_budget = budget.crowded_per_plane_and_vertex * (count + static_cast<double>(out.vertices.size()));
    // The planes within radius of a vertex v of the solid, n·v >= d - radius. For a face, the
    // vertices within radius of its plane are joined to the face's own vertices by edges of the
    // solid: from any of them an edge path that rises towards the plane all the way stays within
    // radius and ends on the face. So a walk along the edges from the face's vertices finds them all.
    // Planes of no face are looked at one by one, or for many of them by the direction of their
    // normals: a plane within radius of v has n·v >= d - radius >= least, so with u = v / |v| its
    // normal has n·u >= least / |v| = cos t and lies within chord 2 sin(t / 2) = sqrt(2 - 2 cos t)
    // of u, in every component; only the grid cells of that box are looked at.
    const std::vector<int>& interior = scratch.interior;
    const std::vector<int>& planes = scratch.corner_planes;
    const std::vector<int>& neighbours = scratch.neighbours;
    const std::vector<int>& start = scratch.start;
    const std::vector<int>& on_plane = scratch.on_plane;
    std::vector<std::array<double, 4>>& plane = scratch.plane;
    plane.resize(static_cast<size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) plane[i] = {nx[i], ny[i], nz[i], d[i]};
    auto offset = [&](int i, const double* p) {
        const std::array<double, 4>& q = plane[i];
        return q[0] * p[0] + q[1] * p[1] + q[2] * p[2] - q[3];
    };
    std::vector<int>& visit = scratch.visit;
    std::vector<int>& stack = scratch.stack;
    std::vector<std::uint64_t>& extra = scratch.extra;
    visit.assign(out.vertices.size(), 0);
    extra.clear();
    stack.clear();
    // Every vertex's near planes hold its own three (within room) and those the walk finds: the
    // triples of those alone, C(n, 3) per vertex, a count the vertices can only pass. Past the
    // exhaustive count the search fails whatever the other planes, where no crowded budget could
    // end it first.
    const bool fails_past_walked = budget.exhaustive > 0 && budget.triples <= 0 && !(crowded_budget > 0.0);
    long walked_triples = static_cast<long>(out.vertices.size());
    int last_walk = count;  // the walks end after this plane's; 0 once the search fails
    // The walk's planes by vertex, counted first: vertex v's at extra_start[v + 2].
    std::vector<int>& extra_start = scratch.extra_start;
    std::vector<int>& extra_plane = scratch.extra_plane;
    extra_start.assign(out.vertices.size() + 2, 0);
    // The walk, with or without the count of the triples. From a vertex on a face the walk leaves
    // the face only across the edge opposite the face's plane (the other two edges hold that plane),
    // and goes on past the vertices off the plane.
    auto walk = [&](auto counted) {
        int* const visited = visit.data();
        int* const walked = extra_start.data() + 2;
        const int* const across = neighbours.data();
        const int* const on_planes = planes.data();
        const CornerCandidates::Vertex* const vertex = out.vertices.data();
        auto near_plane = [&](int j, int g) {
            visited[g] = j;
            if (offset(j, vertex[g].p) >= -radius) {
                extra.push_back(static_cast<std::uint64_t>(g) << 32 | static_cast<std::uint64_t>(j));
                stack.push_back(g);
                const long n = 3 + walked[g]++;
                if constexpr (decltype(counted)::value) {
                    walked_triples += n * (n - 1) / 2;
                    if (walked_triples > budget.exhaustive) last_walk = 0;
                }
            }
        };
        for (int j = 1; j <= last_walk; ++j) {
            for (int m = start[j]; m < start[j + 1]; ++m) {
                const int g = across[on_plane[m]];
                if (visited[g] != j) near_plane(j, g);
            }
            while (!stack.empty()) {
                const int f = stack.back();
                stack.pop_back();
                for (int k = 0; k < 3; ++k) {
                    const int g = across[3 * f + k];
                    const int* on = on_planes + 3 * g;
                    if (visited[g] != j && on[0] != j && on[1] != j && on[2] != j) near_plane(j, g);
                }
            }
        }
    };
    if (fails_past_walked)
        walk(std::true_type{});
    else
        walk(std::false_type{});
    if (fails_past_walked && walked_triples > budget.exhaustive) {
        out.clear();
        return false;
    }
    // By vertex; the walk found them by plane in order, so each vertex's come ascending.
    for (size_t v = 2; v < extra_start.size(); ++v) extra_start[v] += extra_start[v - 1];
    extra_plane.resize(extra.size());
    for (std::uint64_t e : extra) extra_plane[static_cast<size_t>(extra_start[(e >> 32) + 1]++)] = static_cast<int>(e & 0xFFFFFFFFu);
    const bool by_grid = interior.size() >= grid_min_interior;
    // Built when a vertex first asks how many planes its cells hold.
    static NormalGrid grid;
    bool grid_built = false;
    double smallest_d = d[1];
    for (int i = 2; i <= count; ++i) smallest_d = std::min(smallest_d, d[i]);
    // A plane within radius of v has |n| |v| >= n·v >= d - radius: the interior planes by that least
    // |v|, so that a vertex looks only at those it can reach. The margin lies far above the rounding
    // of the offsets; a bound that is no number is looked at always.
    std::vector<std::pair<double, int>>& reach = scratch.reach;
    reach.clear();
    double scale = radius;
    for (int i : interior) {
        const double norm = std::sqrt(nx[i] * nx[i] + ny[i] * ny[i] + nz[i] * nz[i]);
        const double least = (d[i] - radius) / norm;
        reach.emplace_back(std::isfinite(least) ? least : -HUGE_VAL, i);
        scale = std::max(scale, std::fabs(d[i]) + radius);
    }
    std::sort(reach.begin(), reach.end());
    scratch.reach_rows.clear();
    // The bounds in reach, each once, with how many planes have that bound or a lower one: planes of
    // one form share theirs.
    std::vector<double>& bounds = scratch.reach_bounds;
    std::vector<size_t>& up_to = scratch.reach_up_to;
    bounds.clear();
    up_to.clear();
    for (size_t r = 0; r < reach.size(); ++r) {
        if (bounds.empty() || reach[r].first != bounds.back()) bounds.push_back(reach[r].first), up_to.push_back(0);
        up_to.back() = r + 1;
    }
    // How many interior planes a vertex at length from the centre can reach: they come first in reach.
    auto reach_count = [&](double length) -> size_t {
        const double bound = length + 1e-9 * (scale + length);
        if (!(bound < HUGE_VAL)) return reach.size();
        const size_t k = static_cast<size_t>(std::upper_bound(bounds.begin(), bounds.end(), bound) - bounds.begin());
        return k == 0 ? 0 : up_to[k - 1];
    };
    std::vector<int>& near = out.near;
    std::vector<std::uint64_t>& keys = scratch.keys;
    keys.clear();
    // The triples by each of their three planes, counted vertex by vertex: plane a of n sorted near
    // planes is the first of C(n - 1 - a, 2), the second of a (n - 1 - a) and the third of C(a, 2).
    std::vector<int>& bucket = scratch.bucket;
    const size_t slots = static_cast<size_t>(count) + 2;
    bucket.assign(3 * slots, 0);
    int* third = bucket.data();
    int* second = third + slots;
    int* first = second + slots;
    int found[1024];  // the near planes of one vertex; each plane at most once
    AlikeVertices alike(out.vertices);
    long triples = 0, crowded_triples = 0;
    size_t total = 0;  // the triples of the vertices in keys
    for (int vi = 0; vi < static_cast<int>(out.vertices.size()); ++vi) {
        CornerCandidates::Vertex& v = out.vertices[vi];
        const double x = v.p[0], y = v.p[1], z = v.p[2];
        auto within = [&](int i) { return offset(i, v.p) >= -radius; };
        // The walk's planes first: they come ascending, and the sorting below has the fewer to move.
        int n = 0;
        for (int m = extra_start[vi]; m < extra_start[vi + 1]; ++m) found[n++] = extra_plane[m];
        for (int k = 0; k < 3; ++k)
            if (within(planes[3 * vi + k])) found[n++] = planes[3 * vi + k];
        const double length = std::sqrt(x * x + y * y + z * z);
        const size_t reached = reach_count(length);
        scratch.reach_rows.fill_to(reached, reach, plane);
        // The grid's work is a row of cells at least: at one plane within reach or none, the planes
        // within reach are looked at.
        if (!by_grid || reached <= 1) {
            n = add_reached_within(reached, v.p, radius, found, n);
        } else {
            const double least = smallest_d - radius;  // n·v of a near plane is at least this
            const double cos_t = length > 0.0 ? least / length : -1.0;
            const double chord = cos_t > -1.0 ? std::sqrt(std::max(0.0, 2.0 - 2.0 * cos_t)) + 1e-9 : 3.0;
            int lo[3] = {0, 0, 0}, hi[3] = {-1, -1, -1};
            // The work of the grid: its rows of cells and the planes in them; counted only as far
            // as it could stay below the planes within reach.
            size_t box_work = reached + 1;
            if (chord < 1.0) {
                const double u[2] = {x / length, y / length};
                for (int k = 0; k < 2; ++k) lo[k] = NormalGrid::cell(u[k] - chord), hi[k] = NormalGrid::cell(u[k] + chord);
                box_work = static_cast<size_t>((hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1));
                // The cells along z only where the rows of cells are not already more work.
                if (box_work <= reached) {
                    const double uz = z / length;
                    lo[2] = NormalGrid::cell(uz - chord), hi[2] = NormalGrid::cell(uz + chord);
                    if (!grid_built) grid.build(interior, nx, ny, nz), grid_built = true;
                }
                for (int cx = lo[0]; cx <= hi[0] && box_work <= reached; ++cx)
                    for (int cy = lo[1]; cy <= hi[1]; ++cy) {
                        const int row = NormalGrid::index(cx, cy, 0);
                        box_work += static_cast<size_t>(grid.start[row + hi[2] + 1] - grid.start[row + lo[2]]);
                    }
            }
            // Whichever of the two is less work.
            if (reached <= box_work) {
                n = add_reached_within(reached, v.p, radius, found, n);
            } else {
                for (int cx = lo[0]; cx <= hi[0]; ++cx)
                    for (int cy = lo[1]; cy <= hi[1]; ++cy) {
                        const int row = NormalGrid::index(cx, cy, 0);
                        for (int m = grid.start[row + lo[2]], end = grid.start[row + hi[2] + 1]; m < end; ++m)
                            if (within(grid.planes[m])) found[n++] = grid.planes[m];
                    }
            }
        }
        const long near_triples = static_cast<long>(n) * (n - 1) * (n - 2) / 6;
        triples += near_triples;
        if (n >= budget.crowded_near) crowded_triples += near_triples;
        if ((budget.triples > 0 && triples > budget.triples) ||
            (crowded_budget > 0.0 && static_cast<double>(crowded_triples) > crowded_budget)) {
            near.clear();
            keys.clear();
            out.crowded = true;
            return true;
        }
        if (budget.exhaustive > 0 && triples > budget.exhaustive) {
            out.clear();
            return false;
        }
        if (n > max_near) {
            out.clear();
            return false;
        }
        // Mostly a handful of planes: sorted in place one by one.
        if (n <= 16) {
            insertion_sort(found, static_cast<size_t>(n));
        } else {
            std::sort(found, found + n);
        }
        const int earlier = alike.first_with(found, n, vi, near);
        if (earlier >= 0) {
            v.first = out.vertices[static_cast<size_t>(earlier)].first;
            v.last = out.vertices[static_cast<size_t>(earlier)].last;
            continue;
        }
        v.first = static_cast<int>(near.size());
        near.insert(near.end(), found, found + n);
        v.last = static_cast<int>(near.size());
        if (n == 3) {
            ++first[found[0] + 1], ++second[found[1] + 1], ++third[found[2] + 1];
        } else {
            for (int a = 0; a < n; ++a) {
                const int after = n - 1 - a;
                first[found[a] + 1] += after * (after - 1) / 2;
                second[found[a] + 1] += a * after;
                third[found[a] + 1] += a * (a - 1) / 2;
            }
        }
        keys.push_back(static_cast<std::uint64_t>(vi));
        total += static_cast<size_t>(near_triples);
    }
    // By key, and of equal keys by vertex: stable counting sorts by the third, the second and the first
    // plane in turn. The keys are made vertex by vertex (keys holds the vertices with triples) straight
    // into their places by the third plane; the last pass writes the triples.
    for (int* b : {third, second, first})
        for (int i = 1; i <= count + 1; ++i) b[i] += b[i - 1];
    std::vector<std::uint64_t>& sorted = scratch.sorted;
    sorted.resize(total);
    std::uint64_t* __restrict by_third = sorted.data();
    for (std::uint64_t vertex : keys) {
        const CornerCandidates::Vertex& v = out.vertices[static_cast<size_t>(vertex)];
        const int* list = near.data() + v.first;
        const int n = v.last - v.first;
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b) {
                const std::uint64_t ab = triple_key(list[a], list[b], 0) << 21 | vertex;
                for (int c = b + 1; c < n; ++c) by_third[third[list[c]]++] = ab | static_cast<std::uint64_t>(list[c]) << 21;
            }
    }
    keys.resize(total);
    for (std::uint64_t packed : sorted) keys[static_cast<size_t>(second[(packed >> 31) & 1023u]++)] = packed;
    out.triples.resize(total);
    for (std::uint64_t packed : keys)
        out.triples[static_cast<size_t>(first[(packed >> 41) & 1023u]++)] = {packed >> 21, static_cast<int>(packed & ((1u << 21) - 1))};
    return true;
}
