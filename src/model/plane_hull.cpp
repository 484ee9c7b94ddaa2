#include "plane_hull.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A triangle of the dual hull, counter-clockwise seen from outside.
struct Facet {
    int v[3];      // dual points
    int nb[3];     // the facet across the edge opposite v[k]
    double n[3];   // unit outward normal; n·q <= off inside
    double off;
    int outside;   // first point of its outside set, -1 when none
    int furthest;  // the point of the outside set farthest above it
    double far;
    int stamp;     // the point whose visible region last looked at it
    bool visible;  // from that point
    bool dead;
};

// Scratch storage of one hull, kept between hulls.
struct HullWork {
    std::vector<double> q;         // dual points, three coordinates each
    std::vector<int> next_point;   // outside sets as linked lists
    std::vector<Facet> facets;
    std::vector<int> pending;      // facets that may have an outside set
    std::vector<int> visible;      // the visible region of the current point
    std::vector<std::pair<int, int>> horizon;  // visible facet and edge on the border of that region
    std::vector<int> created;      // the facets built for the current point
    std::vector<int> starts;       // per dual point: the new facet whose horizon edge starts there
    std::vector<int> index_of;     // per facet: its vertex number in the output
    double eps = 0.0;              // a point farther above a facet than this sees it
    double centre[3] = {0, 0, 0};  // a point inside the hull
};
HullWork w;

const double* point(int i) { return &w.q[3 * static_cast<size_t>(i)]; }

// The corner after k round a triangle.
constexpr int after[3] = {1, 2, 0};

double height(const Facet& f, int p) {
    const double* x = point(p);
    return f.n[0] * x[0] + f.n[1] * x[1] + f.n[2] * x[2] - f.off;
}

// The plane of facet f from its points; false for a triangle too thin to orient or one that does not
// face away from the centre.
bool set_plane(Facet& f) {
    const double *a = point(f.v[0]), *b = point(f.v[1]), *c = point(f.v[2]);
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double t[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    double n[3] = {u[1] * t[2] - u[2] * t[1], u[2] * t[0] - u[0] * t[2], u[0] * t[1] - u[1] * t[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(length > 0.0)) return false;
    for (double& x : n) x /= length;
    std::copy(n, n + 3, f.n);
    f.off = n[0] * a[0] + n[1] * a[1] + n[2] * a[2];
    const double below = f.off - (n[0] * w.centre[0] + n[1] * w.centre[1] + n[2] * w.centre[2]);
    return below > w.eps;
}

int new_facet(int a, int b, int c) {
    Facet& f = w.facets.emplace_back();
    f.v[0] = a, f.v[1] = b, f.v[2] = c;
    f.nb[0] = f.nb[1] = f.nb[2] = -1;
    f.outside = f.furthest = -1;
    f.stamp = -1;
    return static_cast<int>(w.facets.size()) - 1;
}

// Put point p in the outside set of the first of the facets that it sees; false when it sees none.
bool assign(int p, const int* facets, size_t count) {
    for (size_t m = 0; m < count; ++m) {
        Facet& f = w.facets[facets[m]];
        const double h = height(f, p);
        if (h > w.eps) {
            w.next_point[p] = f.outside;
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
    for (int t = 0; t < 4; ++t) {
        int v[3], m = 0;
        for (int k = 0; k < 4; ++k)
            if (k != t) v[m++] = k;
        const int f = new_facet(s[v[0]], s[v[1]], s[v[2]]);
        Facet& facet = w.facets[f];
        if (!set_plane(facet)) {
            std::swap(facet.v[1], facet.v[2]);
            std::swap(v[1], v[2]);
            if (!set_plane(facet)) return false;
        }
        for (int k = 0; k < 3; ++k) facet.nb[k] = v[k];  // the facet without s[v[k]]
    }
    const int all[4] = {0, 1, 2, 3};
    for (int i = 0; i < count; ++i)
        if (i != s[0] && i != s[1] && i != s[2] && i != s[3]) assign(i, all, 4);
    for (int f = 0; f < 4; ++f) w.pending.push_back(f);
    return true;
}

// The facets that p sees, connected to facet first, and the edges around them.
void find_visible(int first, int p) {
    w.visible.clear();
    w.horizon.clear();
    Facet& start = w.facets[first];
    start.stamp = p;
    start.visible = true;
    w.visible.push_back(first);
    for (size_t m = 0; m < w.visible.size(); ++m) {
        const int g = w.visible[m];
        for (int k = 0; k < 3; ++k) {
            Facet& h = w.facets[w.facets[g].nb[k]];
            if (h.stamp != p) {
                h.stamp = p;
                h.visible = height(h, p) > w.eps;
                if (h.visible) {
                    w.visible.push_back(w.facets[g].nb[k]);
                    continue;
                }
            }
            if (!h.visible) w.horizon.push_back({g, k});
        }
    }
}

// Facets from p to every horizon edge, joined to each other and to the facets beyond the horizon;
// false when the horizon is no single loop or a new facet is too thin.
bool build_cone(int p) {
    w.created.clear();
    bool ok = true;
    for (const auto& [g, k] : w.horizon) {
        const int a = w.facets[g].v[after[k]], b = w.facets[g].v[after[after[k]]], beyond = w.facets[g].nb[k];
        const int f = new_facet(a, b, p);
        w.created.push_back(f);
        Facet& other = w.facets[beyond];
        int j = 0;
        while (j < 3 && (other.v[j] == a || other.v[j] == b)) ++j;
        if (j == 3 || other.nb[j] != g) ok = false;
        else other.nb[j] = f;
        w.facets[f].nb[2] = beyond;
        if (w.starts[a] >= 0) ok = false;
        w.starts[a] = f;
    }
    for (int f : w.created) {
        Facet& facet = w.facets[f];
        const int next = w.starts[facet.v[1]];
        if (ok && next >= 0) {
            facet.nb[0] = next;
            w.facets[next].nb[1] = f;
        } else {
            ok = false;
        }
        ok = ok && set_plane(facet);
    }
    for (int f : w.created) w.starts[w.facets[f].v[0]] = -1;
    if (!ok) return false;
    // One loop: going round from the first new facet passes them all.
    size_t round = 1;
    for (int f = w.facets[w.created[0]].nb[0]; f != w.created[0] && round <= w.created.size(); f = w.facets[f].nb[0])
        ++round;
    return round == w.created.size();
}

// Add the farthest point of facet first's outside set to the hull.
bool add_point(int first) {
    const int p = w.facets[first].furthest;
    find_visible(first, p);
    if (!build_cone(p)) return false;
    for (int g : w.visible) {
        Facet& f = w.facets[g];
        f.dead = true;
        for (int r = f.outside; r >= 0;) {
            const int next = w.next_point[r];
            if (r != p) assign(r, w.created.data(), w.created.size());
            r = next;
        }
        f.outside = -1;
    }
    for (int f : w.created) w.pending.push_back(f);
    return true;
}

// The output: every live facet as a vertex of the solid, with its planes and neighbours.
bool write_vertices(PlaneHull& out) {
    w.index_of.assign(w.facets.size(), -1);
    int n = 0;
    for (size_t f = 0; f < w.facets.size(); ++f)
        if (!w.facets[f].dead) w.index_of[f] = n++;
    out.points.resize(3 * static_cast<size_t>(n));
    out.planes.resize(3 * static_cast<size_t>(n));
    out.neighbours.resize(3 * static_cast<size_t>(n));
    for (size_t f = 0; f < w.facets.size(); ++f) {
        const Facet& facet = w.facets[f];
        if (facet.dead) continue;
        // The origin must lie inside: the dual plane q·x = 1 of the vertex x = n / off.
        if (!(facet.off > w.eps)) return false;
        const size_t at = 3 * static_cast<size_t>(w.index_of[f]);
        for (int k = 0; k < 3; ++k) {
            out.points[at + k] = facet.n[k] / facet.off;
            out.planes[at + k] = facet.v[k] + 1;
            const int g = w.index_of[facet.nb[k]];
            if (g < 0) return false;
            out.neighbours[at + k] = g;
        }
    }
    return n >= 4;
}

}  // namespace

namespace {

// The planes and answer of the last hull: the corner search and the half-space solid of one crystal
// ask for the hull of the same planes in turn.
struct LastHull {
    std::vector<double> planes;  // nx, ny, nz, d of each
    bool built = false;
    PlaneHull hull;

    bool same_planes(int count, const double* nx, const double* ny, const double* nz, const double* d) const {
        if (planes.size() != 4 * static_cast<size_t>(count)) return false;
        for (int i = 1; i <= count; ++i) {
            const double* p = &planes[4 * static_cast<size_t>(i - 1)];
            if (p[0] != nx[i] || p[1] != ny[i] || p[2] != nz[i] || p[3] != d[i]) return false;
        }
        return true;
    }
    void keep(int count, const double* nx, const double* ny, const double* nz, const double* d) {
        planes.resize(4 * static_cast<size_t>(count));
        for (int i = 1; i <= count; ++i) {
            double* p = &planes[4 * static_cast<size_t>(i - 1)];
            p[0] = nx[i], p[1] = ny[i], p[2] = nz[i], p[3] = d[i];
        }
    }
};
LastHull last;
long hulls_built = 0;

bool build_hull(int count, const double* nx, const double* ny, const double* nz, const double* d, PlaneHull& out) {
    w.q.resize(3 * static_cast<size_t>(count));
    double largest = 0.0;
    for (int i = 1; i <= count; ++i) {
        if (!(d[i] > 0.0)) return false;
        double* x = &w.q[3 * static_cast<size_t>(i - 1)];
        x[0] = nx[i] / d[i], x[1] = ny[i] / d[i], x[2] = nz[i] / d[i];
        largest = std::max({largest, std::fabs(x[0]), std::fabs(x[1]), std::fabs(x[2])});
        if (!std::isfinite(x[0] + x[1] + x[2])) return false;
    }
    w.eps = 1e-13 * largest;
    w.next_point.assign(static_cast<size_t>(count), -1);
    w.starts.assign(static_cast<size_t>(count), -1);
    w.facets.clear();
    w.pending.clear();
    int s[4] = {0, 0, 0, 0};
    if (!initial_simplex(count, s) || !start_hull(count, s)) return false;
    while (!w.pending.empty()) {
        const int f = w.pending.back();
        w.pending.pop_back();
        if (w.facets[f].dead || w.facets[f].outside < 0) continue;
        if (!add_point(f)) return false;
    }
    return write_vertices(out);
}

}  // namespace

bool build_plane_hull(int count, const double* nx, const double* ny, const double* nz, const double* d,
                      PlaneHull& out) {
    if (count < 4) return false;
    if (last.same_planes(count, nx, ny, nz, d)) {
        if (last.built) out = last.hull;
        return last.built;
    }
    last.keep(count, nx, ny, nz, d);
    ++hulls_built;
    last.built = build_hull(count, nx, ny, nz, d, last.hull);
    if (last.built) out = last.hull;
    return last.built;
}

void forget_plane_hull() {
    last.planes.clear();
    last.built = false;
}

long plane_hulls_built() { return hulls_built; }
