// The vertices of a solid from the hull of its dual points, checked against every triple of planes.
#include "plane_hull.h"

#include "plane_arrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The arrays are passed from their unused element 0, so the plane numbers in the hull are the
// positions 1..count of Planes. The result is false when the planes bound no solid around the
// origin.
bool hull_of(const Planes& s, PlaneHull& hull) {
    return build_plane_hull(s.count(), s.nx.data(), s.ny.data(), s.nz.data(), s.d.data(), hull);
}

using Point = std::array<double, 3>;

// Points closer than tol on every axis count as one.
void add_distinct(std::vector<Point>& points, const Point& p, double tol) {
    for (const Point& q : points)
        if (std::fabs(p[0] - q[0]) <= tol && std::fabs(p[1] - q[1]) <= tol && std::fabs(p[2] - q[2]) <= tol) return;
    points.push_back(p);
}

// The vertices of the solid by every triple of planes: points inside all planes.
std::vector<Point> vertices_by_triples(const Planes& s) {
    std::vector<Point> out;
    const int n = s.count();
    // A slow but independent reference: it uses nothing of the hull code, so the two are unlikely
    // to share a mistake.
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b)
            for (int c = b + 1; c <= n; ++c) {
                const double m[3][3] = {{s.nx[a], s.ny[a], s.nz[a]}, {s.nx[b], s.ny[b], s.nz[b]}, {s.nx[c], s.ny[c], s.nz[c]}};
                const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                                   m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                                   m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
                // Normals that are parallel or lie in one plane meet in no single point, as with
                // two opposite cube faces. The normals have unit length, so this limit does not
                // depend on the distances.
                if (std::fabs(det) < 1e-9) continue;
                Point p;
                for (int k = 0; k < 3; ++k) {
                    // Cramer's rule: r is the matrix of normals with column k replaced by the
                    // three distances, and its determinant divided by det is coordinate k.
                    double r[3][3];
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j) r[i][j] = j == k ? s.d[i == 0 ? a : i == 1 ? b : c] : m[i][j];
                    p[k] = (r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) - r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                            r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0])) /
                           det;
                }
                bool inside = true;
                // The three planes of the point are tested as well, and rounding can leave the
                // point slightly outside them, hence the tolerance.
                for (int i = 1; i <= n && inside; ++i) inside = s.offset(i, p.data()) <= 1e-9;
                // A corner where four planes meet is found by up to four triples and must count
                // once.
                if (inside) add_distinct(out, p, 1e-7);
            }
    return out;
}

// Every vertex on its three planes and inside all; neighbours mutual and sharing two planes; a
// closed triangulated surface (facets = 2 x planes on it - 4); the same vertices as the triples give.
void expect_solid(const Planes& s, const std::string& name) {
    PlaneHull hull;
    // A failed assertion leaves only this function, so the remaining solids of the caller are
    // still checked.
    ASSERT_TRUE(hull_of(s, hull)) << name;
    // Three numbers per vertex in each of the arrays: its coordinates, its planes and its
    // neighbours.
    const size_t n = hull.planes.size() / 3;
    std::set<int> used;
    std::vector<Point> distinct;
    for (size_t f = 0; f < n; ++f) {
        const double* p = &hull.points[3 * f];
        for (int k = 0; k < 3; ++k) {
            const int i = hull.planes[3 * f + k];
            used.insert(i);
            EXPECT_NEAR(s.offset(i, p), 0.0, 1e-9) << name << ", vertex " << f;
            // Neighbour k is reached by leaving plane k and keeping the other two. On a cube the
            // vertex on +x, +y, +z has across +x the vertex on -x, +y, +z, which must name the
            // first one as a neighbour exactly once.
            const int g = hull.neighbours[3 * f + k];
            int back = 0, shared = 0;
            for (int m = 0; m < 3; ++m) {
                back += hull.neighbours[3 * g + m] == static_cast<int>(f);
                for (int j = 0; j < 3; ++j) shared += hull.planes[3 * g + m] == hull.planes[3 * f + j];
            }
            EXPECT_EQ(back, 1) << name;
            EXPECT_EQ(shared, 2) << name;
            EXPECT_EQ(std::count(&hull.planes[3 * g], &hull.planes[3 * g] + 3, i), 0) << name << ": across plane " << i;
        }
        for (int i = 1; i <= s.count(); ++i) EXPECT_LE(s.offset(i, p), 1e-9) << name;
        add_distinct(distinct, {p[0], p[1], p[2]}, 1e-7);
    }
    // Euler's formula for a closed surface of triangles, with only planes that carry a vertex
    // counted. A cube gives 2 * 6 - 4 = 8. An octahedron gives 2 * 8 - 4 = 12 for its 6 corners,
    // since four planes at a corner make two vertices at the same point, which is why the
    // comparison below uses the distinct points.
    EXPECT_EQ(n, 2 * used.size() - 4) << name;
    const std::vector<Point> expected = vertices_by_triples(s);
    EXPECT_EQ(distinct.size(), expected.size()) << name;
    for (const Point& p : expected) {
        // An expected point that is already there leaves the copy at its old length; one that is
        // missing makes it longer.
        std::vector<Point> joined = distinct;
        add_distinct(joined, p, 1e-7);
        EXPECT_EQ(joined.size(), distinct.size()) << name << ": a vertex missing at " << p[0] << " " << p[1] << " " << p[2];
    }
}

void add_cube(Planes& s, double d) {
    // The order is +x, -x, +y, -y, +z, -z, which become planes 1 to 6 in an empty set. The refusal
    // test picks planes by these numbers.
    for (int k = 0; k < 3; ++k)
        for (double sign : {1.0, -1.0}) s.add(k == 0 ? sign : 0.0, k == 1 ? sign : 0.0, k == 2 ? sign : 0.0, d);
}

// add() scales the normal to unit length but takes the distance as given, so the faces lie at d
// and the corners on the axes at d times the root of 3.
void add_octahedron(Planes& s, double d) {
    for (double x : {1.0, -1.0})
        for (double y : {1.0, -1.0})
            for (double z : {1.0, -1.0}) s.add(x, y, z, d);
}

}  // namespace

// Solids whose corners join more than three planes, planes that only touch, planes far inside,
// and random ones.
TEST(PlaneHull, GivesTheVerticesOfTheTripleSearch) {
    struct Case {
        std::string name;
        Planes planes;
    };
    std::vector<Case> cases;
    auto with = [&](const std::string& name, auto build) {
        Planes s;
        build(s);
        cases.push_back({name, s});
    };
    with("cube", [](Planes& s) { add_cube(s, 1.0); });
    with("octahedron: four planes at every corner", [](Planes& s) { add_octahedron(s, 1.0); });
    with("cuboctahedron: cube and octahedron meeting in corners", [](Planes& s) {
        add_cube(s, 1.0);
        // These faces are |x| + |y| + |z| = 2 and pass through the middles of the cube's edges: at
        // (1, 1, 0) two cube faces and two octahedron faces meet.
        add_octahedron(s, 2.0 / std::sqrt(3.0));
    });
    with("cube with octahedron corners touching", [](Planes& s) {
        add_cube(s, 1.0);
        // Now the faces are |x| + |y| + |z| = 3, which touch the cube at corners such as (1, 1, 1)
        // and cut nothing off.
        add_octahedron(s, std::sqrt(3.0));
    });
    with("cube with planes far inside the dual hull", [](Planes& s) {
        add_cube(s, 1.0);
        // The cube's corners are only 1.73 from the origin, so planes at 10 and 40 never reach it.
        // Their dual points, the normals divided by the distances, lie deep inside the hull of the
        // cube's.
        add_octahedron(s, 10.0);
        s.add(1, 2, 3, 40.0);
    });
    with("tall prism", [](Planes& s) {
        for (int i = 0; i < 6; ++i) s.add(std::cos(i * M_PI / 3), std::sin(i * M_PI / 3), 0.0, 1.0);
        s.add(0, 0, 1, 50.0);
        s.add(0, 0, -1, 50.0);
    });
    with("every index up to 2 at one distance: repeated planes, many planes at a corner", [](Planes& s) {
        // 124 planes but only 98 directions: (1, 0, 0) and (2, 0, 0) have the same unit normal
        // and, at one distance, are the same plane.
        for (int h = -2; h <= 2; ++h)
            for (int k = -2; k <= 2; ++k)
                for (int l = -2; l <= 2; ++l)
                    if (h != 0 || k != 0 || l != 0) s.add(h, k, l, 1.0);
    });
    with("the same by lengths of the indices", [](Planes& s) {
        // With the length as distance, (2, 0, 0) lies at 2, parallel to (1, 0, 0) at 1 and beyond
        // it, so the pairs that coincided above are now apart.
        for (int h = -2; h <= 2; ++h)
            for (int k = -2; k <= 2; ++k)
                for (int l = -2; l <= 2; ++l)
                    if (h != 0 || k != 0 || l != 0) s.add(h, k, l, std::sqrt(h * h + k * k + l * l));
    });
    // The fixed seed makes the engine repeat its sequence in each run, and the sets are built in
    // order from this one stream, so a change to one set changes those after it.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0), dist(1.0, 2.0);
    for (int r = 0; r < 20; ++r)
        with("random " + std::to_string(r), [&](Planes& s) {
            add_cube(s, 3.0);  // keeps the solid bounded
            for (int i = 0; i < 10 + 4 * r; ++i) s.add(unit(random), unit(random), unit(random), dist(random));
        });
    for (const Case& c : cases) expect_solid(c.planes, c.name);
}

// Planes that bound no solid around the origin, or too few to.
TEST(PlaneHull, RefusesWhatBoundsNoSolid) {
    struct Case {
        std::string name;
        Planes planes;
    };
    std::vector<Case> cases;
    Planes three;
    // At least four planes are needed to enclose a solid.
    three.add(1, 0, 0, 1), three.add(0, 1, 0, 1), three.add(0, 0, 1, 1);
    cases.push_back({"three planes", three});
    Planes open;  // a pyramid open downwards
    // No normal has a negative z, so nothing stops the solid downwards.
    open.add(1, 0, 1, 1), open.add(-1, 0, 1, 1), open.add(0, 1, 1, 1), open.add(0, -1, 1, 1), open.add(0, 0, 1, 2);
    cases.push_back({"open pyramid", open});
    Planes slab;  // normals in one plane
    for (int i = 0; i < 8; ++i) slab.add(std::cos(i * M_PI / 4), std::sin(i * M_PI / 4), 0.0, 1.0);
    cases.push_back({"infinite prism", slab});
    Planes behind;
    add_cube(behind, 1.0);
    // Plane 3 is the +y face. Moved to the origin it has no dual point, since the normal would be
    // divided by zero.
    behind.d[3] = 0.0;
    cases.push_back({"origin on a plane", behind});
    Planes outside;
    add_cube(outside, 1.0);
    // Plane 5 is the +z face. The planes still enclose a slab with z from -1 to -0.5, but the
    // origin is not in it, and the hull needs the origin inside.
    outside.d[5] = -0.5;
    cases.push_back({"origin outside", outside});
    for (const Case& c : cases) {
        PlaneHull hull;
        EXPECT_FALSE(hull_of(c.planes, hull)) << c.name;
    }
}

// A hull reuses the scratch storage of the hulls before it, larger ones and refused ones among them:
// the same planes give the same hull, bit for bit, whatever was built in between, built again or
// handed out again as the kept one into arrays that held a larger hull.
TEST(PlaneHull, DoesNotDependOnTheHullsBefore) {
    std::vector<Planes> sets(4);
    add_cube(sets[0], 1.0);
    add_octahedron(sets[0], 2.0 / std::sqrt(3.0));
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0), dist(1.0, 2.0);
    add_cube(sets[1], 3.0);
    // 206 planes with the cube, much the largest set, so that its leftovers would show in the
    // smaller hulls built after it.
    for (int i = 0; i < 200; ++i) sets[1].add(unit(random), unit(random), unit(random), dist(random));
    for (int i = 0; i < 8; ++i) sets[2].add(std::cos(i * M_PI / 4), std::sin(i * M_PI / 4), 0.0, 1.0);  // no solid
    add_cube(sets[3], 2.0);
    sets[3].add(1, 1, 1, 1.5);
    std::vector<PlaneHull> first(sets.size());
    std::vector<bool> built(sets.size());
    for (size_t i = 0; i < sets.size(); ++i) {
        // Drops the kept hull, so that this call and those below that follow it build from the
        // planes.
        forget_plane_hull();
        built[i] = hull_of(sets[i], first[i]);
    }
    ASSERT_TRUE(built[0] && built[1] && !built[2] && built[3]);
    // The order puts a small set before and after the large one, and the refused set 2 between
    // sets that succeed.
    for (size_t i : {3, 1, 0, 2, 3, 0}) {
        forget_plane_hull();
        PlaneHull again;
        EXPECT_EQ(hull_of(sets[i], again), built[i]) << i;
        // Compared for the refused set as well: both hulls started empty, so what a refusal leaves
        // in them must also agree.
        EXPECT_EQ(again.points, first[i].points) << i;
        EXPECT_EQ(again.planes, first[i].planes) << i;
        EXPECT_EQ(again.neighbours, first[i].neighbours) << i;
        // Starts out filled with the largest hull, and nothing is forgotten before the call, so
        // the same planes come twice running. The arrays must be cut to the size of the result,
        // not just overwritten from the front.
        PlaneHull kept = first[1];
        EXPECT_EQ(hull_of(sets[i], kept), built[i]) << i;
        // After a refusal the old contents of kept are not compared; only the returned value
        // counts.
        if (!built[i]) continue;
        EXPECT_EQ(kept.points, first[i].points) << i;
        EXPECT_EQ(kept.planes, first[i].planes) << i;
        EXPECT_EQ(kept.neighbours, first[i].neighbours) << i;
    }
}
