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
    char options[] = "qhull";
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

// Unit normals sorted into the cells of a 4 x 4 x 4 grid over [-1, 1]^3.
struct NormalBuckets {
    struct Bucket {
        double dir[3];  // mean direction, unit
        double spread;  // largest distance of a normal in the bucket from dir, plus rounding room
        int first, last;
    };
    std::vector<Bucket> buckets;
    std::vector<int> planes;

    NormalBuckets(int count, const double* nx, const double* ny, const double* nz) {
        constexpr int cells = 4;
        auto cell = [](double v) { return std::min(cells - 1, std::max(0, static_cast<int>((v + 1.0) * 0.5 * cells))); };
        std::vector<int> key(count + 1);
        for (int i = 1; i <= count; ++i) key[i] = (cell(nx[i]) * cells + cell(ny[i])) * cells + cell(nz[i]);
        planes.resize(count);
        std::iota(planes.begin(), planes.end(), 1);
        std::sort(planes.begin(), planes.end(), [&](int a, int b) { return key[a] < key[b]; });
        for (int k = 0; k < count;) {
            int end = k;
            double sum[3] = {0, 0, 0};
            while (end < count && key[planes[end]] == key[planes[k]]) {
                const int i = planes[end++];
                sum[0] += nx[i], sum[1] += ny[i], sum[2] += nz[i];
            }
            Bucket b{{0, 0, 0}, 2.0, k, end};
            const double len = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
            if (len > 1e-9) {
                for (int c = 0; c < 3; ++c) b.dir[c] = sum[c] / len;
                double spread = 0.0;
                for (int m = k; m < end; ++m) {
                    const int i = planes[m];
                    const double dx = nx[i] - b.dir[0], dy = ny[i] - b.dir[1], dz = nz[i] - b.dir[2];
                    spread = std::max(spread, std::sqrt(dx * dx + dy * dy + dz * dz));
                }
                b.spread = spread + 1e-9;
            }
            buckets.push_back(b);
            k = end;
        }
    }
};

}  // namespace

bool find_corner_candidates(int count, const double* nx, const double* ny, const double* nz, const double* d,
                            double radius, double cluster_distance, int max_near, CornerCandidates& out) {
    out = CornerCandidates{};
    if (count < 4 || count >= 1024) return false;
    if (!hull_vertices(count, nx, ny, nz, d, out.vertices)) {
        out = CornerCandidates{};
        return false;
    }
    // Planes by the direction of their normals: a plane within radius of vertex v has
    // n·v >= d - radius, so its normal lies within a cone about v; whole buckets outside the cone
    // are passed over.
    const NormalBuckets buckets(count, nx, ny, nz);
    double smallest_d = d[1];
    for (int i = 2; i <= count; ++i) smallest_d = std::min(smallest_d, d[i]);
    std::vector<int> near;
    for (int vi = 0; vi < static_cast<int>(out.vertices.size()); ++vi) {
        CornerCandidates::Vertex& v = out.vertices[vi];
        const double x = v.p[0], y = v.p[1], z = v.p[2];
        const double length = std::sqrt(x * x + y * y + z * z);
        const double least = smallest_d - radius;  // n·v of a near plane is at least this
        near.clear();
        for (const NormalBuckets::Bucket& b : buckets.buckets) {
            // The bucket's normals lie within b.spread (a chord) of its mean direction, so their
            // n·v exceed dir·v by at most spread·|v|.
            if (b.dir[0] * x + b.dir[1] * y + b.dir[2] * z + b.spread * length < least) continue;
            for (int k = b.first; k < b.last; ++k) {
                const int i = buckets.planes[k];
                if (nx[i] * x + ny[i] * y + nz[i] * z - d[i] >= -radius) near.push_back(i);
            }
        }
        std::sort(near.begin(), near.end());
        v.near = near;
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
