#include "plane_hull.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// A triangle of the dual hull, counter-clockwise seen from outside.
struct Facet {
    double n[3];   // unit outward normal; n·q <= off inside
    double off;
    double far;
    int v[3];      // dual points
    int nb[3];     // the facet across the edge opposite v[k]
    int outside;   // first point of its outside set, -1 when none
    int furthest;  // the point of the outside set farthest above it
    int stamp;     // the point whose visible region last looked at it
    bool visible;  // from that point
    bool dead;
};

// Scratch storage of one hull, kept between hulls. The arrays only grow; counts say how much of
// each is in use.
struct HullWork {
    std::vector<double> q;         // dual points, three coordinates each
    std::vector<int> next_point;   // outside sets as linked lists
    std::vector<Facet> facets;
    int facet_count = 0;
    int facet_room = 0;            // facets, pending and visible have room for so many, horizon for three times
    std::vector<int> pending;      // facets that may have an outside set
    int pending_count = 0;
    std::vector<int> visible;      // the visible region of the current point
    int visible_count = 0;
    std::vector<std::pair<int, int>> horizon;  // visible facet and edge on the border of that region
    int horizon_count = 0;
    std::vector<int> starts;       // per dual point: the new facet whose horizon edge starts there, else -1
    std::vector<int> index_of;     // per facet: its vertex number in the output
    double eps = 0.0;              // a point farther above a facet than this sees it
    double centre[3] = {0, 0, 0};  // a point inside the hull
};
HullWork w;

template <class T>
void grow_to(std::vector<T>& v, size_t size) {
    if (v.size() < size) v.resize(std::max(size, 2 * v.size()));
}

// Room for extra more facets, for each of them on the pending stack, and for a visible region of
// them all with three edges each on its border.
void grow_facets(int extra) {
    const size_t size = std::max(static_cast<size_t>(w.facet_count) + static_cast<size_t>(extra), 2 * w.facets.size());
    w.facets.resize(size);
    w.pending.resize(size);
    w.visible.resize(size);
    w.horizon.resize(3 * size);
    w.facet_room = static_cast<int>(size);
}

inline void make_room(int extra) {
    if (w.facet_count + extra > w.facet_room) grow_facets(extra);
}

const double* point(int i) { return &w.q[3 * static_cast<size_t>(i)]; }

// The corner after k round a triangle.
constexpr int after[3] = {1, 2, 0};

double height(const Facet& f, const double* x) {
    return f.n[0] * x[0] + f.n[1] * x[1] + f.n[2] * x[2] - f.off;
}

// The plane of facet f from its points; false for a triangle too thin to orient or one that does not
// face away from the centre.
inline bool set_plane(Facet& f) {
    const double *a = point(f.v[0]), *b = point(f.v[1]), *c = point(f.v[2]);
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double t[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double n[3] = {u[1] * t[2] - u[2] * t[1], u[2] * t[0] - u[0] * t[2], u[0] * t[1] - u[1] * t[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(length > 0.0)) return false;
    const double x = n[0] / length, y = n[1] / length, z = n[2] / length;
    f.n[0] = x, f.n[1] = y, f.n[2] = z;
    f.off = x * a[0] + y * a[1] + z * a[2];
    const double below = f.off - (x * w.centre[0] + y * w.centre[1] + z * w.centre[2]);
    return below > w.eps;
}

// Facet f on points a, b, c, without plane, neighbours or outside set.
void start_facet(Facet& f, int a, int b, int c) {
    f.v[0] = a, f.v[1] = b, f.v[2] = c;
    f.nb[0] = f.nb[1] = f.nb[2] = -1;
    f.outside = f.furthest = -1;
    f.stamp = -1;
    f.dead = false;
}

// Put point p in the outside set of the first of the facets first..last - 1 that it sees; false when
// it sees none.
inline bool assign(int p, int first, int last) {
    const double* x = point(p);
    Facet* facets = w.facets.data();
    for (int m = first; m < last; ++m) {
        Facet& f = facets[m];
        const double h = height(f, x);
        if (h > w.eps) {
            w.next_point[static_cast<size_t>(p)] = f.outside;
            f.outside = p;
            if (f.furthest < 0 || h > f.far) f.furthest = p, f.far = h;
            return true;
        }
    }
    return false;
}

double distance2(const double* a, const double* b) {
    const double x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
    return x * x + y * y + z * z;
}

// Four points far apart and not in one plane, as the first hull; false when there are none.
bool initial_simplex(int count, int s[4]) {
    int extreme[6] = {0, 0, 0, 0, 0, 0};
    s[0] = s[1] = s[2] = s[3] = 0;
    // The lowest and highest coordinate found so far along each axis, of the points in extreme.
    double bound[6] = {point(0)[0], point(0)[0], point(0)[1], point(0)[1], point(0)[2], point(0)[2]};
    for (int i = 1; i < count; ++i)
        for (int k = 0; k < 3; ++k) {
            const double x = point(i)[k];
            if (x < bound[2 * k]) extreme[2 * k] = i, bound[2 * k] = x;
            if (x > bound[2 * k + 1]) extreme[2 * k + 1] = i, bound[2 * k + 1] = x;
        }
    double best = -1.0;
    for (int m = 0; m < 6; ++m)
        for (int n = m + 1; n < 6; ++n) {
            const double d2 = distance2(point(extreme[m]), point(extreme[n]));
            if (d2 > best) best = d2, s[0] = extreme[m], s[1] = extreme[n];
        }
    const double *a = point(s[0]), *b = point(s[1]);
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    best = -1.0;
    for (int i = 0; i < count; ++i) {
        const double* x = point(i);
        const double t[3] = {x[0] - a[0], x[1] - a[1], x[2] - a[2]};
        const double c[3] = {u[1] * t[2] - u[2] * t[1], u[2] * t[0] - u[0] * t[2], u[0] * t[1] - u[1] * t[0]};
        const double d2 = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
        if (d2 > best) best = d2, s[2] = i;
    }
    const double* c = point(s[2]);
    const double t[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double n[3] = {u[1] * t[2] - u[2] * t[1], u[2] * t[0] - u[0] * t[2], u[0] * t[1] - u[1] * t[0]};
    best = -1.0;
    for (int i = 0; i < count; ++i) {
        const double* x = point(i);
        const double h = std::fabs(n[0] * (x[0] - a[0]) + n[1] * (x[1] - a[1]) + n[2] * (x[2] - a[2]));
        if (h > best) best = h, s[3] = i;
    }
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    return length > 0.0 && best / length > 1e3 * w.eps;
}

// The first hull: the tetrahedron of s, facet t without s[t], with its outside sets.
bool start_hull(int count, const int s[4]) {
    for (int k = 0; k < 3; ++k)
        w.centre[k] = (point(s[0])[k] + point(s[1])[k] + point(s[2])[k] + point(s[3])[k]) / 4.0;
    make_room(4);
    for (int t = 0; t < 4; ++t) {
        int v[3], m = 0;
        for (int k = 0; k < 4; ++k)
            if (k != t) v[m++] = k;
        Facet& facet = w.facets[static_cast<size_t>(t)];
        start_facet(facet, s[v[0]], s[v[1]], s[v[2]]);
        if (!set_plane(facet)) {
            std::swap(facet.v[1], facet.v[2]);
            std::swap(v[1], v[2]);
            if (!set_plane(facet)) return false;
        }
        for (int k = 0; k < 3; ++k) facet.nb[k] = v[k];  // the facet without s[v[k]]
    }
    w.facet_count = 4;
    for (int i = 0; i < count; ++i)
        if (i != s[0] && i != s[1] && i != s[2] && i != s[3]) assign(i, 0, 4);
    for (int f = 0; f < 4; ++f) w.pending[static_cast<size_t>(f)] = f;
    w.pending_count = 4;
    return true;
}

// The facets that p sees, connected to facet first, and the edges around them.
void find_visible(int first, int p) {
    Facet* facets = w.facets.data();
    int* visible = w.visible.data();
    std::pair<int, int>* horizon = w.horizon.data();
    const double* x = point(p);
    const double eps = w.eps;
    int seen = 0, edges = 0;
    facets[first].stamp = p;
    facets[first].visible = true;
    visible[seen++] = first;
    for (int m = 0; m < seen; ++m) {
        const int g = visible[m];
        for (int k = 0; k < 3; ++k) {
            const int across = facets[g].nb[k];
            Facet& h = facets[across];
            if (h.stamp != p) {
                h.stamp = p;
                h.visible = height(h, x) > eps;
                if (h.visible) {
                    visible[seen++] = across;
                    continue;
                }
            }
            if (!h.visible) horizon[edges++] = {g, k};
        }
    }
    w.visible_count = seen;
    w.horizon_count = edges;
}

// Facets from p to every horizon edge, joined to each other and to the facets beyond the horizon;
// false when the horizon is no single loop or a new facet is too thin. The new facets are the last
// horizon_count ones.
bool build_cone(int p) {
    const int edges = w.horizon_count;
    if (edges == 0) return false;
    make_room(edges);
    Facet* facets = w.facets.data();
    int* starts = w.starts.data();
    const int first_new = w.facet_count;
    bool ok = true;
    const std::pair<int, int>* horizon = w.horizon.data();
    for (int e = 0; e < edges; ++e) {
        const auto [g, k] = horizon[e];
        const int a = facets[g].v[after[k]], b = facets[g].v[after[after[k]]], beyond = facets[g].nb[k];
        const int f = first_new + e;
        start_facet(facets[f], a, b, p);
        Facet& other = facets[beyond];
        int j = 0;
        while (j < 3 && (other.v[j] == a || other.v[j] == b)) ++j;
        if (j == 3 || other.nb[j] != g) ok = false;
        else other.nb[j] = f;
        facets[f].nb[2] = beyond;
        if (starts[a] >= 0) ok = false;
        starts[a] = f;
    }
    const int end = first_new + edges;
    w.facet_count = end;
    for (int f = first_new; f < end; ++f) {
        Facet& facet = facets[f];
        const int next = starts[facet.v[1]];
        if (ok && next >= 0) {
            facet.nb[0] = next;
            facets[next].nb[1] = f;
        } else {
            ok = false;
        }
        ok = ok && set_plane(facet);
    }
    for (int f = first_new; f < end; ++f) starts[facets[f].v[0]] = -1;
    if (!ok) return false;
    // One loop: going round from the first new facet passes them all.
    int round = 1;
    for (int f = facets[first_new].nb[0]; f != first_new && round <= edges; f = facets[f].nb[0]) ++round;
    return round == edges;
}

// Add the farthest point of facet first's outside set to the hull.
bool add_point(int first) {
    const int p = w.facets[static_cast<size_t>(first)].furthest;
    find_visible(first, p);
    const int first_new = w.facet_count;
    if (!build_cone(p)) return false;
    const int end = w.facet_count;
    Facet* facets = w.facets.data();
    const int* next_point = w.next_point.data();
    const int* visible = w.visible.data();
    const int seen = w.visible_count;
    for (int m = 0; m < seen; ++m) {
        Facet& f = facets[visible[m]];
        f.dead = true;
        for (int r = f.outside; r >= 0;) {
            const int next = next_point[r];
            if (r != p) assign(r, first_new, end);
            r = next;
        }
        f.outside = -1;
    }
    int* pending = w.pending.data() + w.pending_count;
    for (int f = first_new; f < end; ++f) *pending++ = f;
    w.pending_count += end - first_new;
    return true;
}

// The output: every live facet as a vertex of the solid, with its planes and neighbours, in the first
// 3 * vertices entries of the arrays of out, which only grow.
bool write_vertices(PlaneHull& out, size_t& vertices) {
    const Facet* facets = w.facets.data();
    const int facet_count = w.facet_count;
    grow_to(w.index_of, static_cast<size_t>(facet_count));
    int* index_of = w.index_of.data();
    int n = 0;
    for (int f = 0; f < facet_count; ++f) index_of[f] = facets[f].dead ? -1 : n++;
    vertices = static_cast<size_t>(n);
    grow_to(out.points, 3 * vertices);
    grow_to(out.planes, 3 * vertices);
    grow_to(out.neighbours, 3 * vertices);
    double* points = out.points.data();
    int* planes = out.planes.data();
    int* neighbours = out.neighbours.data();
    const double eps = w.eps;
    for (int f = 0; f < facet_count; ++f) {
        const Facet& facet = facets[f];
        if (facet.dead) continue;
        // The origin must lie inside: the dual plane q·x = 1 of the vertex x = n / off.
        const double off = facet.off;
        if (!(off > eps)) return false;
        const int g[3] = {index_of[facet.nb[0]], index_of[facet.nb[1]], index_of[facet.nb[2]]};
        if ((g[0] | g[1] | g[2]) < 0) return false;
        const size_t at = 3 * static_cast<size_t>(index_of[f]);
        points[at] = facet.n[0] / off, points[at + 1] = facet.n[1] / off, points[at + 2] = facet.n[2] / off;
        planes[at] = facet.v[0] + 1, planes[at + 1] = facet.v[1] + 1, planes[at + 2] = facet.v[2] + 1;
        neighbours[at] = g[0], neighbours[at + 1] = g[1], neighbours[at + 2] = g[2];
    }
    return n >= 4;
}

}  // namespace

namespace {

// The planes and answer of the last hull: the corner search and the half-space solid of one crystal
// ask for the hull of the same planes in turn.
struct LastHull {
    int count = -1;              // of the planes, -1 when none are kept
    std::vector<double> planes;  // nx, ny, nz, d of each, in an array that only grows
    bool built = false;
    PlaneHull hull;              // the first 3 * vertices entries of each array
    size_t vertices = 0;

    bool same_planes(int count, const double* nx, const double* ny, const double* nz, const double* d) const {
        if (count != this->count) return false;
        for (int i = 1; i <= count; ++i) {
            const double* p = &planes[4 * static_cast<size_t>(i - 1)];
            if (p[0] != nx[i] || p[1] != ny[i] || p[2] != nz[i] || p[3] != d[i]) return false;
        }
        return true;
    }
    void keep(int count, const double* nx, const double* ny, const double* nz, const double* d) {
        this->count = count;
        grow_to(planes, 4 * static_cast<size_t>(count));
        for (int i = 1; i <= count; ++i) {
            double* p = &planes[4 * static_cast<size_t>(i - 1)];
            p[0] = nx[i], p[1] = ny[i], p[2] = nz[i], p[3] = d[i];
        }
    }
    void give(PlaneHull& out) const {
        const size_t n = 3 * vertices;
        out.points.assign(hull.points.begin(), hull.points.begin() + static_cast<std::ptrdiff_t>(n));
        out.planes.assign(hull.planes.begin(), hull.planes.begin() + static_cast<std::ptrdiff_t>(n));
        out.neighbours.assign(hull.neighbours.begin(), hull.neighbours.begin() + static_cast<std::ptrdiff_t>(n));
    }
};
LastHull last;
long hulls_built = 0;

bool build_hull(int count, const double* nx, const double* ny, const double* nz, const double* d, PlaneHull& out,
                size_t& vertices) {
    grow_to(w.q, 3 * static_cast<size_t>(count));
    double largest = 0.0;
    for (int i = 1; i <= count; ++i) {
        if (!(d[i] > 0.0)) return false;
        double* x = &w.q[3 * static_cast<size_t>(i - 1)];
        x[0] = nx[i] / d[i], x[1] = ny[i] / d[i], x[2] = nz[i] / d[i];
        largest = std::max({largest, std::fabs(x[0]), std::fabs(x[1]), std::fabs(x[2])});
        if (!std::isfinite(x[0] + x[1] + x[2])) return false;
    }
    w.eps = 1e-13 * largest;
    // A point's link is written as it joins an outside set; build_cone leaves starts all -1.
    grow_to(w.next_point, static_cast<size_t>(count));
    if (w.starts.size() < static_cast<size_t>(count)) w.starts.resize(static_cast<size_t>(count), -1);
    w.facet_count = 0;
    w.pending_count = 0;
    int s[4] = {0, 0, 0, 0};
    if (!initial_simplex(count, s) || !start_hull(count, s)) return false;
    while (w.pending_count > 0) {
        const int f = w.pending[static_cast<size_t>(--w.pending_count)];
        const Facet& facet = w.facets[static_cast<size_t>(f)];
        if (facet.dead || facet.outside < 0) continue;
        if (!add_point(f)) return false;
    }
    return write_vertices(out, vertices);
}

}  // namespace

bool build_plane_hull(int count, const double* nx, const double* ny, const double* nz, const double* d,
                      PlaneHull& out) {
    if (count < 4) return false;
    if (last.same_planes(count, nx, ny, nz, d)) {
        if (last.built) last.give(out);
        return last.built;
    }
    last.keep(count, nx, ny, nz, d);
    ++hulls_built;
    last.built = build_hull(count, nx, ny, nz, d, last.hull, last.vertices);
    if (last.built) last.give(out);
    return last.built;
}

void forget_plane_hull() {
    last.count = -1;
    last.built = false;
}

long plane_hulls_built() { return hulls_built; }
