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

// The vertices of the solid: the facets of the convex hull of the dual points n / d.
bool hull_vertices(int count, const double* nx, const double* ny, const double* nz, const double* d,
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
    char options[] = "qhull Qs";
    bool bounded = true;
    const int exitcode = qh_new_qhull(qh, 3, count, points.data(), False, options, nullptr, sink);
    if (exitcode == 0) {
        facetT* facet;
        FORALLfacets {
            // The origin lies below every facet of a bounded solid: offset < 0.
            if (!(facet->offset < 0.0)) {
                bounded = false;
                break;
            }
            CornerCandidates::Vertex v;
            for (int k = 0; k < 3; ++k) v.p[k] = facet->normal[k] / -facet->offset;
            vertices.push_back(std::move(v));
        }
    }
    int curlong = 0, totlong = 0;
    qh_freeqhull(qh, !qh_ALL);
    qh_memfreeshort(qh, &curlong, &totlong);
    return exitcode == 0 && bounded && vertices.size() >= 4;
}

// Single-linkage clusters of vertices closer than distance (sweep along x).
int cluster_vertices(std::vector<CornerCandidates::Vertex>& vertices, double distance) {
    const int n = static_cast<int>(vertices.size());
    std::vector<int> order(n), parent(n);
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
    std::vector<int> number(n, -1);
    int clusters = 0;
    for (int i = 0; i < n; ++i) {
        const int r = root(i);
        if (number[r] < 0) number[r] = clusters++;
        vertices[i].cluster = number[r];
    }
    return clusters;
}

}  // namespace

bool find_corner_candidates(int count, const double* nx, const double* ny, const double* nz, const double* d,
                            double radius, double cluster_distance, int max_near, CornerCandidates& out) {
    out = CornerCandidates{};
    if (count < 4 || count >= 1024) return false;
    if (!hull_vertices(count, nx, ny, nz, d, out.vertices)) {
        out = CornerCandidates{};
        return false;
    }
    std::vector<double> offsets(count + 1);
    for (int vi = 0; vi < static_cast<int>(out.vertices.size()); ++vi) {
        CornerCandidates::Vertex& v = out.vertices[vi];
        const double x = v.p[0], y = v.p[1], z = v.p[2];
        for (int i = 1; i <= count; ++i) offsets[i] = nx[i] * x + ny[i] * y + nz[i] * z - d[i];
        for (int i = 1; i <= count; ++i)
            if (offsets[i] >= -radius) v.near.push_back(i);
        const int k = static_cast<int>(v.near.size());
        if (k > max_near) {
            out = CornerCandidates{};
            return false;
        }
        for (int a = 0; a < k; ++a)
            for (int b = a + 1; b < k; ++b)
                for (int c = b + 1; c < k; ++c)
                    out.triples.push_back({triple_key(v.near[a], v.near[b], v.near[c]), vi});
    }
    std::stable_sort(out.triples.begin(), out.triples.end(),
                     [](const CornerCandidates::Triple& s, const CornerCandidates::Triple& t) { return s.key < t.key; });
    out.triples.erase(std::unique(out.triples.begin(), out.triples.end(),
                                  [](const CornerCandidates::Triple& s, const CornerCandidates::Triple& t) {
                                      return s.key == t.key;
                                  }),
                      out.triples.end());
    out.clusters = cluster_vertices(out.vertices, cluster_distance);
    return true;
}
