// The near planes of the vertices of a solid and their triples, checked against every three planes
// near each vertex.
#include "corner_candidates.h"

#include "plane_arrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// This file's own namespace: its names reach no other file.
namespace corner_candidates_test_file {
namespace {

// Sides planes through an apex at height 1 (each moved out by jitter times a small whole number),
// and below either a floor or the same pyramid upside down.
Planes pyramid(int sides, bool doubled, double jitter) {
    Planes s;
    const double tilt = 0.9;
    for (int half = 0; half < (doubled ? 2 : 1); ++half)
        for (int k = 0; k < sides; ++k) {
            const double turn = 2.0 * M_PI * (k + 0.25 * half) / sides;
            const double z = half == 0 ? std::cos(tilt) : -std::cos(tilt);
            s.add(std::cos(turn) * std::sin(tilt), std::sin(turn) * std::sin(tilt), z,
                  std::cos(tilt) + jitter * ((k * 5 + half) % 3));
        }
    if (!doubled) s.add(0.0, 0.0, -1.0, 1.0);
    return s;
}

// A cube, and planes on no face of it: just off its corners and edges (within margin of them) and,
// farther off, beyond its corners in other directions; enough of them for the search to sort their
// normals into cells.
Planes cube_with_planes_off_it(double margin) {
    Planes s;
    for (int k = 0; k < 3; ++k)
        for (double sign : {1.0, -1.0}) s.add(k == 0 ? sign : 0.0, k == 1 ? sign : 0.0, k == 2 ? sign : 0.0, 1.0);
    for (double x : {1.0, -1.0})
        for (double y : {1.0, -1.0}) {
            for (double z : {1.0, -1.0}) s.add(x, y, z, std::sqrt(3.0) + 0.5 * margin);
            s.add(x, y, 0.0, std::sqrt(2.0) + 0.5 * margin);
            s.add(x, 0.0, y, std::sqrt(2.0) + 0.5 * margin);
            s.add(0.0, x, y, std::sqrt(2.0) + 0.5 * margin);
            for (double z : {1.0, -1.0}) {
                s.add(2.0 * x, y, z, 4.0 / std::sqrt(6.0) + 3.0 * margin);
                s.add(x, 2.0 * y, z, 4.0 / std::sqrt(6.0) + 3.0 * margin);
                s.add(x, y, 2.0 * z, 4.0 / std::sqrt(6.0) + 3.0 * margin);
            }
        }
    return s;
}

struct Case {
    std::string name;
    Planes planes;
    bool alike;  // some vertices share their near planes
};

TEST(CornerCandidates, TriplesAreThoseOfEveryVertexNearTheirPlanesInOrder) {
    const double radius = 0.05;
    const std::vector<Case> cases = {
        {"triangular pyramid", pyramid(3, false, 0.0), false},
        {"square pyramid", pyramid(4, false, 0.0), true},
        {"octagonal pyramid", pyramid(8, false, 0.0), true},
        {"octagonal double pyramid", pyramid(8, true, 0.0), true},
        {"octagonal double pyramid, apex planes apart", pyramid(8, true, 0.01), true},
        {"twelve-sided pyramid, apex planes apart", pyramid(12, false, 0.004), true},
        {"cube with planes off its corners and edges", cube_with_planes_off_it(radius), false},
    };
    for (const Case& c : cases) {
        const Planes& s = c.planes;
        CornerCandidates found;
        ASSERT_TRUE(find_corner_candidates(s.count(), s.nx.data(), s.ny.data(), s.nz.data(), s.d.data(), radius, 40, found))
            << c.name;
        // Every vertex: its near planes are those within radius, and each three of them is a triple of it.
        std::vector<std::pair<std::uint64_t, int>> expected, listed;
        bool alike = false;
        for (size_t v = 0; v < found.vertices.size(); ++v) {
            const CornerCandidates::Vertex& w = found.vertices[v];
            std::vector<int> near;
            for (int i = 1; i <= s.count(); ++i)
                if (s.offset(i, w.p) >= -radius) near.push_back(i);
            EXPECT_EQ(near, std::vector<int>(found.near.begin() + w.first, found.near.begin() + w.last)) << c.name;
            for (size_t a = 0; a < near.size(); ++a)
                for (size_t b = a + 1; b < near.size(); ++b)
                    for (size_t e = b + 1; e < near.size(); ++e)
                        expected.emplace_back(triple_key(near[a], near[b], near[e]), static_cast<int>(v));
            alike = alike || w.next_alike >= 0;
        }
        EXPECT_EQ(alike, c.alike) << c.name;
        // The triples by key and vertex; each the first of the vertices alike, which follow in order.
        for (size_t t = 0; t < found.triples.size(); ++t) {
            const CornerCandidates::Triple& triple = found.triples[t];
            if (t > 0)
                EXPECT_LT(std::make_pair(found.triples[t - 1].key, found.triples[t - 1].vertex),
                          std::make_pair(triple.key, triple.vertex))
                    << c.name;
            for (int v = triple.vertex; v >= 0; v = found.vertices[static_cast<size_t>(v)].next_alike) {
                const int next = found.vertices[static_cast<size_t>(v)].next_alike;
                if (next >= 0) EXPECT_LT(v, next) << c.name;
                listed.emplace_back(triple.key, v);
            }
        }
        std::sort(expected.begin(), expected.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, expected) << c.name;
        EXPECT_EQ(found.near_triple_count(), expected.size()) << c.name;
    }
}

// Past the exhaustive count of triples the search fails, however early it can tell; a crowded budget
// that the triples pass first ends it with the vertices instead.
TEST(CornerCandidates, BudgetsEndTheSearchAsTheTriplesPassThem) {
    const double radius = 0.05;
    const Planes s = pyramid(8, true, 0.0);
    auto search = [&](const TripleBudget& budget, CornerCandidates& found) {
        return find_corner_candidates(s.count(), s.nx.data(), s.ny.data(), s.nz.data(), s.d.data(), radius, 40, found, budget);
    };
    CornerCandidates all;
    ASSERT_TRUE(search(TripleBudget{}, all));
    const long total = static_cast<long>(all.near_triple_count());
    struct Budget {
        const char* name;
        TripleBudget budget;
        bool found, crowded;
    };
    TripleBudget at_total, below_total, crowded_first;
    at_total.exhaustive = total;
    below_total.exhaustive = total - 1;
    crowded_first.exhaustive = 10;
    crowded_first.triples = 10;
    for (const Budget& b : {Budget{"exhaustive at the triples", at_total, true, false},
                            Budget{"exhaustive below the triples", below_total, false, false},
                            Budget{"crowded before exhaustive", crowded_first, true, true}}) {
        CornerCandidates found;
        EXPECT_EQ(search(b.budget, found), b.found) << b.name;
        EXPECT_EQ(found.crowded, b.crowded) << b.name;
        if (b.found && !b.crowded) {
            EXPECT_EQ(found.near, all.near) << b.name;
            EXPECT_EQ(found.triples.size(), all.triples.size()) << b.name;
        }
        if (!b.found) EXPECT_TRUE(found.vertices.empty()) << b.name;
    }
}

}  // namespace
}  // namespace corner_candidates_test_file
