#include "inscribed_ball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The six faces of a box with half sizes a, b, c about the point (x, y, z).
std::vector<BoundingPlane> box(double a, double b, double c, double x = 0, double y = 0, double z = 0) {
    return {{{1, 0, 0}, a + x}, {{-1, 0, 0}, a - x}, {{0, 1, 0}, b + y}, {{0, -1, 0}, b - y}, {{0, 0, 1}, c + z}, {{0, 0, -1}, c - z}};
}

}  // namespace

// The radius is the solid's thinnest half size wherever the centre lies, and no face far outside
// or through the centre changes it.
TEST(InscribedBall, RadiusOfTheSolid) {
    const double s = 1.0 / std::sqrt(3.0);
    std::vector<BoundingPlane> octahedron;
    for (int i = 0; i < 8; ++i) octahedron.push_back({{i & 1 ? s : -s, i & 2 ? s : -s, i & 4 ? s : -s}, 1.0});
    std::vector<BoundingPlane> far_face = box(1, 1, 1);
    far_face.push_back({{s, s, s}, 1e6});
    std::vector<BoundingPlane> cuboctahedron = box(1, 1, 1);
    cuboctahedron.insert(cuboctahedron.end(), octahedron.begin(), octahedron.end());
    const struct {
        const char* name;
        std::vector<BoundingPlane> planes;
        double radius;
    } cases[] = {
        {"cube", box(1, 1, 1), 1.0},
        {"box", box(3, 1, 2), 1.0},
        {"box about another point", box(3, 1, 2, 10, -4, 7), 1.0},
        {"box with its centre on a face", box(3, 1, 2, 0, 0, -2), 1.0},
        {"box with its centre outside", box(3, 1, 2, 0, 0, -5), 1.0},
        {"plate 1:1e4", box(1e4, 1e4, 1), 1.0},
        {"needle 1e4:1", box(1, 1, 1e4), 1.0},
        {"octahedron", octahedron, 1.0},
        {"cube and octahedron", cuboctahedron, 1.0},
        {"cube with a face 1e6 out", far_face, 1.0},
        {"square prism", {{{1, 0, 0}, 1}, {{-1, 0, 0}, 1}, {{0, 1, 0}, 2}, {{0, -1, 0}, 2}}, 1.0},
        {"open slab with its centre on a face", {{{1, 0, 0}, 1}, {{-1, 0, 0}, 1}, {{0, 0, 1}, 1}, {{0, 0, -1}, 0}}, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(inscribed_radius(c.planes), c.radius, 1e-12);
    }
}

// Balls of every size in an open wedge; none in planes that enclose no solid or a flat one.
TEST(InscribedBall, OpenEmptyAndInvalidSolids) {
    EXPECT_TRUE(std::isinf(inscribed_radius({{{0, 0, 1}, 1}, {{1, 0, 0}, 1}})));
    EXPECT_TRUE(std::isinf(inscribed_radius({})));
    EXPECT_LE(inscribed_radius({{{1, 0, 0}, -1}, {{-1, 0, 0}, -1}, {{0, 1, 0}, 1}, {{0, -1, 0}, 1}}), 0.0);
    EXPECT_NEAR(inscribed_radius({{{1, 0, 0}, 0}, {{-1, 0, 0}, 0}, {{0, 1, 0}, 1}, {{0, -1, 0}, 1}, {{0, 0, 1}, 1}}), 0.0, 1e-15);
    EXPECT_TRUE(std::isnan(inscribed_radius({{{1, 0, 0}, NAN}, {{-1, 0, 0}, 1}})));
}
