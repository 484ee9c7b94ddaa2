#include "corner_candidates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

namespace {

// qhull reports to a stream; its messages are of no use to the user, who gets the triple search.
FILE* quiet_stream() {
    static FILE* sink = std::fopen("/dev/null", "w");
    return sink;
}

// The vertices of the solid: the facets of the convex hull of the dual points n / d. The hull is
// built without merging (Q0), which is faster; a facet whose vertex lies farther than room from
// one of its own planes (a facet too thin to place it) fails the whole search.
bool hull_vertices(int count, const double* nx, const double* ny, const double* nz, const double* d, double room,
                   std::vector<CornerCandidates::Vertex>& vertices) {
    FILE* sink = quiet_stream();
    if (sink == nullptr) return false;
    std::vector<coordT> points(3 * static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
        if (!(d[i] > 0.0)) return false;
        points[3 * (i - 1)] = nx[i] / d[i];
        points[3 * (i - 1) + 1] = ny[i] / d[i];
        points[3 * (i - 1) + 2] = nz[i] / d[i];
    }
    qhT context;
    qhT* qh = &context;
    qh_zero(qh, sink);
    char options[] = "qhull Q0";
    bool usable = true;
    const int exitcode = qh_new_qhull(qh, 3, count, points.data(), False, options, nullptr, sink);
    if (exitcode == 0) {
        vertices.reserve(static_cast<size_t>(qh->num_facets));
        facetT* facet;
        FORALLfacets {
            // The origin lies below every facet of a bounded solid: offset < 0.
            if (!(facet->offset < 0.0)) {
                usable = false;
                break;
            }
            CornerCandidates::Vertex v;
            for (int k = 0; k < 3; ++k) v.p[k] = facet->normal[k] / -facet->offset;
            vertexT* vertex;
            vertexT** vertexp;
            FOREACHvertex_(facet->vertices) {
                const int i = qh_pointid(qh, vertex->point) + 1;
                if (!(std::fabs(nx[i] * v.p[0] + ny[i] * v.p[1] + nz[i] * v.p[2] - d[i]) <= room)) {
                    usable = false;
                    break;
                }
            }
            if (!usable) break;
            vertices.push_back(v);
        }
    }
    int curlong = 0, totlong = 0;
    qh_freeqhull(qh, !qh_ALL);
    qh_memfreeshort(qh, &curlong, &totlong);
    return exitcode == 0 && usable && vertices.size() >= 4;
}

// Single-linkage clusters of vertices closer than distance (sweep along x).
int cluster_vertices(std::vector<CornerCandidates::Vertex>& vertices, double distance) {
    const int n = static_cast<int>(vertices.size());
    static std::vector<int> order, parent, number;
    order.resize(n);
    parent.resize(n);
    std::iota(order.begin(), order.end(), 0);
    std::iota(parent.begin(), parent.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return vertices[a].p[0] < vertices[b].p[0]; });
    auto root = [&](int i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    for (int i = 0; i < n; ++i) {
        const double* p = vertices[order[i]].p;
        for (int j = i - 1; j >= 0; --j) {
            const double* q = vertices[order[j]].p;
            if (p[0] - q[0] > distance) break;
            if (std::fabs(p[1] - q[1]) <= distance && std::fabs(p[2] - q[2]) <= distance) {
                const int a = root(order[i]), b = root(order[j]);
                if (a != b) parent[a] = b;
            }
        }
    }
    number.assign(n, -1);
    int clusters = 0;
    for (int i = 0; i < n; ++i) {
        const int r = root(i);
        if (number[r] < 0) number[r] = clusters++;
        vertices[i].cluster = number[r];
    }
    return clusters;
}

// Unit normals sorted into the cells of a grid over [-1, 1]^3; the planes of cell i are
// planes[start[i]..start[i + 1]).
struct NormalGrid {
    static constexpr int cells = 16;
    std::vector<int> start, planes;

    static int cell(double v) { return std::min(cells - 1, std::max(0, static_cast<int>((v + 1.0) * 0.5 * cells))); }
    static int index(int x, int y, int z) { return (x * cells + y) * cells + z; }

    NormalGrid(int count, const double* nx, const double* ny, const double* nz) {
        static std::vector<int> key;
        key.resize(count + 1);
        start.assign(cells * cells * cells + 1, 0);
        for (int i = 1; i <= count; ++i) {
            key[i] = index(cell(nx[i]), cell(ny[i]), cell(nz[i]));
            ++start[key[i] + 1];
        }
        for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
        planes.resize(count);
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (int i = 1; i <= count; ++i) planes[fill[key[i]]++] = i;
    }
};

}  // namespace

bool find_corner_candidates(int count, const double* nx, const double* ny, const double* nz, const double* d,
                            double radius, double cluster_distance, int max_near, CornerCandidates& out) {
    out.clear();
    if (count < 4 || count >= 1024) return false;
    if (!hull_vertices(count, nx, ny, nz, d, radius / 8.0, out.vertices)) {
        out.clear();
        return false;
    }
    // Planes by the direction of their normals: a plane within radius of vertex v has
    // n·v >= d - radius >= least, so with u = v / |v| its normal has n·u >= least / |v| = cos t
    // and lies within chord 2 sin(t / 2) = sqrt(2 - 2 cos t) of u, in every component; only the grid
    // cells of that box are looked at.
    const NormalGrid grid(count, nx, ny, nz);
    double smallest_d = d[1];
    for (int i = 2; i <= count; ++i) smallest_d = std::min(smallest_d, d[i]);
    std::vector<int>& near = out.near;
    for (int vi = 0; vi < static_cast<int>(out.vertices.size()); ++vi) {
        CornerCandidates::Vertex& v = out.vertices[vi];
        const double x = v.p[0], y = v.p[1], z = v.p[2];
        const double length = std::sqrt(x * x + y * y + z * z);
        const double least = smallest_d - radius;  // n·v of a near plane is at least this
        v.first = static_cast<int>(near.size());
        const double cos_t = length > 0.0 ? least / length : -1.0;
        const double chord = cos_t > -1.0 ? std::sqrt(std::max(0.0, 2.0 - 2.0 * cos_t)) + 1e-9 : 3.0;
        auto take = [&](int i) {
            if (nx[i] * x + ny[i] * y + nz[i] * z - d[i] >= -radius) near.push_back(i);
        };
        if (chord >= 1.0) {
            for (int i = 1; i <= count; ++i) take(i);
        } else {
            const double u[3] = {x / length, y / length, z / length};
            int lo[3], hi[3];
            for (int k = 0; k < 3; ++k) lo[k] = NormalGrid::cell(u[k] - chord), hi[k] = NormalGrid::cell(u[k] + chord);
            for (int cx = lo[0]; cx <= hi[0]; ++cx)
                for (int cy = lo[1]; cy <= hi[1]; ++cy) {
                    const int row = NormalGrid::index(cx, cy, 0);
                    for (int m = grid.start[row + lo[2]], end = grid.start[row + hi[2] + 1]; m < end; ++m)
                        take(grid.planes[m]);
                }
        }
        v.last = static_cast<int>(near.size());
        const int* list = near.data() + v.first;
        const int k = v.last - v.first;
        std::sort(near.begin() + v.first, near.end());
        if (k > max_near) {
            out.clear();
            return false;
        }
        for (int a = 0; a < k; ++a)
            for (int b = a + 1; b < k; ++b)
                for (int c = b + 1; c < k; ++c) out.triples.push_back({triple_key(list[a], list[b], list[c]), vi});
    }
    // By key, and of equal keys the first vertex first.
    std::sort(out.triples.begin(), out.triples.end(), [](const CornerCandidates::Triple& s, const CornerCandidates::Triple& t) {
        return s.key < t.key || (s.key == t.key && s.vertex < t.vertex);
    });
    out.triples.erase(std::unique(out.triples.begin(), out.triples.end(),
                                  [](const CornerCandidates::Triple& s, const CornerCandidates::Triple& t) {
                                      return s.key == t.key;
                                  }),
                      out.triples.end());
    out.clusters = cluster_vertices(out.vertices, cluster_distance);
    return true;
}
