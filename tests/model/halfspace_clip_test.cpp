// The two ways to the vertices of the solid of some planes, the box clip and the dual hull, on the
// same planes: the same vertices with the same faces.
#include "halfspace_clip.h"

#include "morphology_fixture.h"
#include "touching_crystals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// n random forms (distances 1.0 to 1.2) and, when apart is above 0, one more turned that far (in
// radians) from the first, at its distance less cut.
std::vector<std::array<double, 4>> random_forms(int n, unsigned seed, double apart, double cut) {
    std::mt19937 random(seed);
    std::vector<std::array<double, 4>> forms;
    for (int i = 0; i < n; ++i) {
        const auto v = touching::random_direction(random);
        forms.push_back({v[0], v[1], v[2], std::uniform_real_distribution<double>(1.0, 1.2)(random)});
    }
    if (apart > 0.0) {
        const auto r = touching::random_direction(random);
        const auto& b = forms[0];
        double across[3] = {b[1] * r[2] - b[2] * r[1], b[2] * r[0] - b[0] * r[2], b[0] * r[1] - b[1] * r[0]};
        const double len = std::sqrt(across[0] * across[0] + across[1] * across[1] + across[2] * across[2]);
        forms.push_back({b[0] + apart * across[0] / len, b[1] + apart * across[1] / len, b[2] + apart * across[2] / len, b[3] - cut});
    }
    return forms;
}

// Crystal 1's faces, the box about its corners and the centre as the point inside.
SolidRegion region_of_crystal(std::vector<int>& faces) {
    faces.clear();
    for (int f = bc.xtl_face_first[1]; f <= bc.xtl_face_last[1]; ++f) faces.push_back(f);
    SolidRegion region;
    double reach = 0.0;
    for (int c = bc.xtl_corner_first[1]; c <= bc.xtl_corner_last[1]; ++c)
        reach = std::max({reach, std::fabs(bc.corner_x[c]), std::fabs(bc.corner_y[c]), std::fabs(bc.corner_z[c])});
    region.half = 2.0 * reach;
    region.inside_known = true;
    return region;
}

// What differs between the vertices a and b: each of a within 1e-9 of the size of one of b, with
// the same faces, and as many.
std::string compare_vertices(std::vector<SolidVertex> a, std::vector<SolidVertex> b, double size) {
    std::ostringstream wrong;
    if (a.size() != b.size()) wrong << a.size() << " vertices against " << b.size() << "; ";
    for (SolidVertex& v : b) std::sort(v.faces.begin(), v.faces.end());
    for (SolidVertex& v : a) {
        std::sort(v.faces.begin(), v.faces.end());
        bool found = false;
        for (const SolidVertex& w : b) {
            const double dx = v.p[0] - w.p[0], dy = v.p[1] - w.p[1], dz = v.p[2] - w.p[2];
            found = found || (std::sqrt(dx * dx + dy * dy + dz * dz) <= 1e-9 * size && v.faces == w.faces);
        }
        if (!found) {
            wrong << "vertex (" << v.p[0] << " " << v.p[1] << " " << v.p[2] << ") of " << v.faces.size() << " faces is not in both; ";
            break;
        }
    }
    return wrong.str();
}

}  // namespace

// The corners of crystal 1 as vertices.
std::vector<SolidVertex> corners_of_crystal() {
    std::vector<SolidVertex> out;
    for (int c = bc.xtl_corner_first[1]; c <= bc.ncorner; ++c) {
        SolidVertex v{{bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]}, {}};
        for (int m = 1; m <= bc.corner_nface[c]; ++m) v.faces.push_back(bc.corner_face[m][c]);
        out.push_back(v);
    }
    return out;
}

// Crystals of 6 to 380 planes, with and without a face turned 1e-3 and 1e-5 rad from another, a cube
// whose corners an octahedron cuts or touches (corners of four and more planes, faces of no area):
// the clip and the hull give the same vertices, each with the same faces, and the crystal's clip
// (which chooses between them) gives them too.
TEST(HalfspaceSolid, ClipAndDualHullGiveTheSameVertices) {
    struct Case {
        std::string name;
        std::vector<std::array<double, 4>> forms;
    };
    std::vector<Case> cases;
    for (int n : {3, 10, 50, 190})
        for (double apart : {0.0, 1e-3, 1e-5}) {
            cases.push_back({std::to_string(2 * n) + " planes, companion " + std::to_string(apart), random_forms(n, 70u + n, apart, 1e-4)});
        }
    for (double octahedron : {1.5, std::sqrt(3.0), 2.0}) {
        Case c{"cube and octahedron at " + std::to_string(octahedron), {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}};
        for (int s = 0; s < 4; ++s) c.forms.push_back({1, s & 1 ? -1.0 : 1.0, s & 2 ? -1.0 : 1.0, octahedron});
        cases.push_back(c);
    }
    int hulled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        morph_test::cartesian_identity_crystal(c.forms);
        touching::calculate();
        ASSERT_EQ(wxgen.calc_abort, 0);
        std::vector<int> faces;
        const SolidRegion region = region_of_crystal(faces);
        const LengthScale scale = crystal_scale(1);
        std::vector<SolidVertex> clipped, hull;
        ASSERT_TRUE(solid_vertices(faces, region, scale, 0.0, SolidMethod::box_clip, clipped));
        if (solid_vertices(faces, region, scale, 0.0, SolidMethod::dual_hull, hull)) {
            ++hulled;
            EXPECT_EQ(compare_vertices(hull, clipped, scale.size), "");
        }
        ASSERT_TRUE(clip_crystal_to_its_planes(1, scale));
        EXPECT_EQ(compare_vertices(corners_of_crystal(), clipped, scale.size), "");
    }
    // The hull answers where the planes allow it: all but the touching octahedron, whose dual
    // points lie in the cube's dual facets.
    EXPECT_GE(hulled, static_cast<int>(cases.size()) - 1);
}

// The hull needs a point well inside every plane: without one, or with one on a plane, it gives no
// answer, and the clip does.
TEST(HalfspaceSolid, DualHullOnlyAboutAPointWellInside) {
    morph_test::cartesian_identity_crystal({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
    touching::calculate();
    std::vector<int> faces;
    SolidRegion region = region_of_crystal(faces);
    const LengthScale scale = crystal_scale(1);
    std::vector<SolidVertex> out;
    EXPECT_TRUE(solid_vertices(faces, region, scale, 0.0, SolidMethod::dual_hull, out));
    EXPECT_EQ(out.size(), 8u);
    region.inside = {1.0, 0.0, 0.0};
    EXPECT_FALSE(solid_vertices(faces, region, scale, 0.0, SolidMethod::dual_hull, out));
    region.inside_known = false;
    region.inside = {0.0, 0.0, 0.0};
    EXPECT_FALSE(solid_vertices(faces, region, scale, 0.0, SolidMethod::dual_hull, out));
    EXPECT_TRUE(solid_vertices(faces, region, scale, 0.0, SolidMethod::box_clip, out));
    EXPECT_EQ(out.size(), 8u);
}

// Faces in one plane (normals within 1e-12, distances within the rounding) among many: the dual
// hull takes the first of each such pair by place and leaves the other out, whichever comes first
// in the face table, and gives the vertices of the planes without the repeats.
TEST(HalfspaceSolid, DualHullTakesTheFirstOfFacesInOnePlane) {
    morph_test::cartesian_identity_crystal(random_forms(190, 71u, 0.0, 0.0));
    touching::calculate();
    ASSERT_EQ(wxgen.calc_abort, 0);
    std::vector<int> faces;
    const SolidRegion region = region_of_crystal(faces);
    const LengthScale scale = crystal_scale(1);
    std::vector<SolidVertex> alone;
    ASSERT_TRUE(solid_vertices(faces, region, scale, 0.0, SolidMethod::dual_hull, alone));
    // A repeat of every seventh face, its normal moved 5e-13 and its distance 1e-13 of the size:
    // listed after it, or before it where the repeat then stands for it.
    std::vector<int> with_repeats = faces;
    std::vector<int> stands_for(static_cast<size_t>(cap_faces) + 1, 0);
    int next = bc.nface;
    for (size_t i = 0; i < faces.size(); i += 7) {
        const int f = faces[i], g = ++next;
        ASSERT_LE(g, cap_faces);
        bc.face_nx[g] = bc.face_nx[f] + 5e-13, bc.face_ny[g] = bc.face_ny[f], bc.face_nz[g] = bc.face_nz[f];
        bc.face_dist[g] = bc.face_dist[f] + 1e-13 * scale.size;
        if (i % 2 == 0) {
            with_repeats.push_back(g);
        } else {
            with_repeats.insert(with_repeats.begin(), g);
            stands_for[static_cast<size_t>(f)] = g;
        }
    }
    for (SolidVertex& v : alone)
        for (int& f : v.faces)
            if (stands_for[static_cast<size_t>(f)] != 0) f = stands_for[static_cast<size_t>(f)];
    std::vector<SolidVertex> repeated;
    ASSERT_TRUE(solid_vertices(with_repeats, region, scale, 0.0, SolidMethod::dual_hull, repeated));
    EXPECT_EQ(compare_vertices(repeated, alone, scale.size), "");
}

// A cube clipped to its planes, then cut by a plane that leaves one of its faces a strip narrower
// than the match tolerance: the cut of the solid at hand joins the corners across the strip as the
// clip of all the planes does (the strip's width is measured again once the cut changes it).
TEST(HalfspaceSolid, CutOfTheSolidAtHandMeasuresAFaceItNarrowsAgain) {
    morph_test::cartesian_identity_crystal({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
    touching::calculate();
    ASSERT_EQ(wxgen.calc_abort, 0);
    const LengthScale scale = crystal_scale(1);
    ASSERT_TRUE(clip_crystal_to_its_planes(1, scale, corner_match_tolerance));
    const int before = bc.nface;
    ASSERT_TRUE(solid_at_hand(1, before, scale));
    int side = 0;  // the face x = 1
    for (int f = 1; f <= before; ++f)
        if (bc.face_nx[f] > 0.5) side = f;
    ASSERT_NE(side, 0);
    // x + e y <= 1 + e (w - 1): the face x = 1 keeps y from -1 to w - 1.
    const double e = 1e-3, w = 1e-6 * scale.size, length = std::sqrt(1.0 + e * e);
    const int g = ++bc.nface;
    bc.face_xtl[g] = 1, bc.face_form[g] = 0;
    bc.face_nx[g] = 1.0 / length, bc.face_ny[g] = e / length, bc.face_nz[g] = 0.0;
    bc.face_dist[g] = (1.0 + e * (w - 1.0)) / length;
    bc.xtl_face_last[1] = bc.nface;
    ASSERT_TRUE(cut_solid_of_crystal(1, before, scale, corner_match_tolerance, true));
    const std::vector<SolidVertex> cut = corners_of_crystal();
    for (const SolidVertex& v : cut) EXPECT_EQ(std::count(v.faces.begin(), v.faces.end(), side), 0);
    ASSERT_TRUE(clip_crystal_to_its_planes(1, scale, corner_match_tolerance));
    EXPECT_EQ(compare_vertices(cut, corners_of_crystal(), scale.size), "");
}
