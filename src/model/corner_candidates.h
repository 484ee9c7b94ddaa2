// Candidate plane triples for the corner search, found from the vertices of the solid: a convex
// hull of the dual points (plane_hull.h, qhull where that is in doubt) gives the vertices, and every
// listed plane that passes near a vertex takes part in that vertex's triples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct CornerCandidates {
    struct Vertex {
        double p[3];
        int on[3] = {0, 0, 0};    // the three planes (positions) it lies on
        int first = 0, last = 0;  // near[first..last): the planes within the radius
        int next_alike = -1;      // the next vertex with the same near planes (longer than three), or -1
    };
    struct Triple {
        std::uint64_t key;  // (a * 1024 + b) * 1024 + c for positions a < b < c
        int vertex;
    };
    std::vector<Vertex> vertices;
    std::vector<int> near;        // positions in the plane list (1-based), ascending per vertex
    // Ascending by key, then by vertex; a key once for each vertex near its planes that is the first
    // of those alike (the vertices chained from it by next_alike give the same triples).
    std::vector<Triple> triples;
    // So many planes meet near single points that the triples would pass the budget given: the
    // vertices are found (with the planes they lie on), their near planes and the triples are not.
    bool crowded = false;

    // The triples once for every vertex near their planes.
    size_t near_triple_count() const {
        size_t n = 0;
        for (const Triple& t : triples)
            for (int v = t.vertex; v >= 0; v = vertices[static_cast<size_t>(v)].next_alike) ++n;
        return n;
    }

    // Empty, keeping the storage for the next search.
    void clear() {
        vertices.clear();
        near.clear();
        triples.clear();
        crowded = false;
    }
};

// Planes n·x <= d, positions 1..count of the arrays. False (and nothing found) when the planes do
// not all have d > 0, do not bound a solid around the origin, both hulls fail (qhull's with a facet
// that is no triangle among triangles) or place a vertex farther than radius / 8 from one of its
// planes, or a vertex has more than max_near planes within radius, or the triples pass the budget's
// exhaustive count. A search whose triples would pass the rest of the budget stops and says so
// (out.crowded): they grow as the cube of the planes through one point.
struct TripleBudget {
    long triples = 0;                   // triples in all (0: no limit)
    // Triples near vertices of crowded_near planes or more, per plane and vertex of the solid (0: no limit).
    double crowded_per_plane_and_vertex = 0.0;
    int crowded_near = 0;
    long exhaustive = 0;  // past this many triples in all (0: no limit) the search fails
};
bool find_corner_candidates(int count, const double* nx, const double* ny, const double* nz, const double* d,
                            double radius, int max_near, CornerCandidates& out, const TripleBudget& budget = {});

inline std::uint64_t triple_key(int a, int b, int c) {
    return (static_cast<std::uint64_t>(a) * 1024u + static_cast<std::uint64_t>(b)) * 1024u + static_cast<std::uint64_t>(c);
}
