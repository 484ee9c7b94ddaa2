// The end of the corner step: where the corner rule's answer is in doubt the corners are the
// vertices of the crystal's half-spaces, and where that cannot be done the user is told.
#include "corner_step.h"
#include "composition_planes.h"
#include "halfspace_clip.h"

#include "touching_crystals.h"

#include "morphology_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace corner_step_test_file {
using namespace touching;

namespace {

// Six Cartesian faces, the last 0.0209 rad from the second and 1.6e-4 of the size inside where it
// would touch: the corner rule takes the corner of the two for one of the second face's corners.
void six_faces() {
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    morph_test::reset_model(1);
    bc.cartesian_mode = 1;
    bc.sym_sign_mode[1] = sign_mode_plus;
    morph_test::set_symmetry_matrix(1, identity);
    const double forms[6][4] = {{0.0016527415917502923, -0.00078006254882173479, 0.99999832997243088, 1.4806916188043144},
                                {0.0027842451521683537, 0.00022406778760117958, -0.99999609887867025, 1.1823911866764358},
                                {0.93992779278351424, -0.21493930248278487, -0.26521093605152324, 1.460425277500881},
                                {-0.60809406586334736, 0.69488727770919156, 0.38386622453622038, 1.4133682675592008},
                                {-0.63638758145072349, -0.74405156307047149, -0.2034652738618728, 1.3183256728745809},
                                {-0.010834571929629756, -0.01562504441504842, -0.99981921867812151, 1.2051034042079753}};
    for (const auto& f : forms) morph_test::add_cartesian_form(f[0], f[1], f[2], f[3]);
}

// A face of crystal 1 that no corner lists: its normal (made unit) and distance.
int add_face_plane(double nx, double ny, double nz, double d) {
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    const int f = ++bc.nface;
    bc.face_nx[f] = nx / length, bc.face_ny[f] = ny / length, bc.face_nz[f] = nz / length, bc.face_dist[f] = d;
    bc.face_xtl[f] = 1;
    bc.xtl_face_last[1] = f;
    return f;
}

// The corner step of the calculated Cartesian crystal 1 again, from its forms: the road it takes.
CornerRoad corner_road_of_cartesian_crystal() {
    morph_test::faces_for_corner_search();
    CornerRoad road = CornerRoad::corner_rule;
    seg4_with(CornerSearch::automatic, &road);
    return road;
}

// 432 on a cube (a = 5): {1 0 0} at 1 and eight general forms through its corners, typed to 6
// decimals: 27 planes through each corner.
void build_cube_with_forms_through_its_corners() {
    morph_test::reset_model(31);
    morph_test::set_cell(5, 5, 5, 90, 90, 90);
    add_form(1, 1, 0, 0, 1.0);
    const int forms[8][3] = {{3, 2, 1}, {4, 2, 1}, {5, 3, 1}, {4, 3, 2}, {5, 2, 1}, {6, 4, 1}, {7, 3, 2}, {5, 4, 3}};
    for (const auto& f : forms) {
        const double t = (f[0] + f[1] + f[2]) / std::sqrt(double(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]));
        add_form(1, f[0], f[1], f[2], std::round(t * 1e6) / 1e6);
    }
}

// With room for 7 corners where the crystal has 8, the calculation says so and stops.
void calculation_told_of_no_room_for_eight_corners() {
    bc.max_corners = 7;
    kaldex::test::ScriptedSeam seam;
    seam.expect("Limit reached for corners: 8", "Warning");
    wxgen.calc_abort = 0;
    calcall();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 1);
}

}  // namespace

// The six faces make 8 corners; where the model holds only 7 the calculation says so and stops,
// instead of drawing the corner rule's 7 corners, one of which is no vertex.
TEST(CornerStep, AClipThatCannotCorrectTheCornersIsTold) {
    six_faces();
    EXPECT_EQ(judge(calculate()), "");
    EXPECT_EQ(bc.xtl_corner_last[1] - bc.xtl_corner_first[1] + 1, 8);

    six_faces();
    calculation_told_of_no_room_for_eight_corners();
}

// A cube whose corners the rule found 1e-3 of the size inside its own (as merged corners may lie),
// cut to a plate 2e-3 thick at its top (so that neither the centre nor the corners' mean lies inside
// it and the box clip answers), and a (1 1 1) plane 1.2e-3 of the size outside those corners that
// still cuts the plate's corner: the clip takes that plane, which cuts the corner off.
TEST(CornerStep, TheClipTakesPlanesNearTheCornersItWasGiven) {
    morph_test::reset_model(32);
    add_form(1, 1, 0, 0, 1.0);
    ASSERT_EQ(judge(calculate()), "");
    ASSERT_EQ(bc.ncorner, 8);
    for (int c = 1; c <= bc.ncorner; ++c) bc.corner_x[c] *= 0.999, bc.corner_y[c] *= 0.999, bc.corner_z[c] *= 0.999;
    add_face_plane(0, 0, -1, -0.998);
    const int f = add_face_plane(1, 1, 1, 0.999 * std::sqrt(3.0) + 1.2e-3);
    ASSERT_TRUE(clip_crystal_to_its_planes(1, LengthScale(1.0)));
    EXPECT_EQ(bc.ncorner, 10);
    int on_the_plane = 0;
    for (int c = 1; c <= bc.ncorner; ++c)
        for (int m = 1; m <= bc.corner_nface[c]; ++m) on_the_plane += bc.corner_face[m][c] == f;
    EXPECT_EQ(on_the_plane, 3);
}

// Forms typed to a few decimals where they touch the others: the corners list a touching face a
// rounding off them, and the cube's {1 1 0} cut 1.4e-5 deep leaves slivers narrower than the corner
// rule's reach. Each crystal is the solid of its planes, within 1e-5 of its volume.
TEST(CornerStep, TouchingFormsTypedToAFewDecimals) {
    struct Touching {
        const char* name;
        int pg;
        double cell[6];
        std::vector<std::array<double, 4>> forms;
    };
    const Touching cases[] = {
        {"m3m three forms", 32, {5, 5, 5, 90, 90, 90}, {{2, 1, 1, 1.5}, {1, 1, 0, 1.2}, {2, 2, 1, 1.4142}}},
        {"mmm dipyramid", 8, {5, 5, 7.07107, 90, 90, 90}, {{2, 1, 1, 1.5}, {1, 0, 2, 4.062}}},
        {"-6m2", 26, {3, 3, 4.899, 90, 90, 120}, {{2, 2, 1, 1.4}, {0, 0, 1, 9.2513}}},
        {"cube and {110}", 32, {1, 1, 1, 90, 90, 90}, {{1, 0, 0, 1.0}, {1, 1, 0, 1.4142}}},
    };
    for (const Touching& t : cases) {
        SCOPED_TRACE(t.name);
        morph_test::reset_model(t.pg);
        morph_test::set_cell(t.cell[0], t.cell[1], t.cell[2], t.cell[3], t.cell[4], t.cell[5]);
        for (const auto& f : t.forms) add_form(1, static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]), f[3]);
        EXPECT_EQ(judge(calculate()), "");
    }
}

// Corners that stand off a plane they list by more than the inside tolerance but less than half the
// merge reach: the corner rule's answer is a solid up to 2.8e-4 of its volume short. Each is the
// solid of its planes.
TEST(CornerStep, CornersOffAPlaneTheyListAreInDoubt) {
    struct Off {
        const char* name;
        int pg;
        double a;
        std::vector<std::array<double, 4>> forms;
    };
    const Off cases[] = {
        {"cube with {1 1 0} at 1.4142", 32, 1, {{1, 0, 0, 1.0}, {1, 1, 0, 1.4142}}},
        {"cube with {1 1 0} at 1.4142 and {1 1 1} at 1.7320", 32, 1, {{1, 0, 0, 1.0}, {1, 1, 0, 1.4142}, {1, 1, 1, 1.7320}}},
        // Each corner of the cube cut 2e-5 deep.
        {"m-3 cube with {3 2 -4}", 29, 5, {{1, 0, 0, 1.0}, {3, 2, -4, 1.6712375}}},
        {"23 five forms", 28, 5,
         {{-1, 1, 1, 1.4649}, {-3, -1, 0, 3.2094}, {1, 2, -2, 2.537264}, {3, 3, 1, 4.075}, {-2, 2, 3, 1.8462}}},
        {"432 high indices one index apart", 31, 5, {{1, 0, 0, 1.0}, {200, 67, 72, 1.52101328}, {200, 67, 73, 1.52327692}}},
    };
    for (const Off& t : cases) {
        SCOPED_TRACE(t.name);
        morph_test::reset_model(t.pg);
        morph_test::set_cell(t.a, t.a, t.a, 90, 90, 90);
        for (const auto& f : t.forms) add_form(1, static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]), f[3]);
        EXPECT_EQ(judge(calculate()), "");
    }
}

// The answer is judged on its corners: a cube is not in doubt; with a corner lost (every other
// corner still on its faces and inside every face) the corners no longer close, which puts it in
// doubt; a corner moved off its faces by 2e-5 of the size puts it in doubt, and one moved 2e-6 does
// not; a face no corner lists puts it in doubt where it cuts a corner, or passes within the inside
// tolerance of one where it meets two of the corner's faces far from it.
TEST(CornerStep, TheDoubtTestJudgesTheCorners) {
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool doubt;
    };
    const Change changes[] = {
        {"the cube", [] {}, false},
        {"a corner lost", [] { bc.xtl_corner_last[1] = --bc.ncorner; }, true},
        {"a corner moved 2e-5 in", [] { bc.corner_x[1] *= 1.0 - 2e-5; }, true},
        {"a corner moved 2e-6 in", [] { bc.corner_x[1] *= 1.0 - 2e-6; }, false},
        // Faces that no corner lists: one that cuts a corner off (every corner still on its own
        // faces, and the corners close); one 1e-3 rad from (1 0 0) that passes half the inside
        // tolerance outside the corner (1 1 1), where it meets (1 0 0) and (0 0 1) 5e-4 of the size
        // away from it; the same plane through that corner exactly; and (1 1 1) just beyond it.
        {"a face that cuts a corner off", [] { add_face_plane(1, 1, 1, 1.5); }, true},
        {"a face nearly along another, off their corner by half the inside tolerance",
         [] { add_face_plane(std::cos(1e-3), std::sin(1e-3), 0, std::cos(1e-3) + std::sin(1e-3) - 0.5 * inside_tolerance); },
         true},
        {"the same face through their corner",
         [] { add_face_plane(std::cos(1e-3), std::sin(1e-3), 0, std::cos(1e-3) + std::sin(1e-3)); }, false},
        {"a face that touches a corner", [] { add_face_plane(1, 1, 1, std::sqrt(3.0)); }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        morph_test::reset_model(32);
        add_form(1, 1, 0, 0, 1.0);
        ASSERT_EQ(judge(calculate()), "");
        ASSERT_EQ(bc.ncorner, 8);
        c.apply();
        EXPECT_EQ(corners_in_doubt(1, crystal_scale(1)), c.doubt);
    }
}

// The same judgement on a crystal of many faces and corners (m3m, 74 faces), whose corners the
// face test indexes by direction: each change at its first corner p, of faces a and b. The changes
// made of the corner's own planes: a plane whose normal is the sum of the corner's face normals,
// 1e-3 inside p or through it; and a plane tilted 1e-3 rad from a toward b's side about their line
// through p (a's other corners lie behind it), half the inside tolerance outside p or through it.
TEST(CornerStep, TheDoubtTestJudgesTheCornersOfAManyFacedCrystal) {
    auto build = [] {
        morph_test::reset_model(32);
        for (const auto& f : std::vector<std::array<double, 4>>{
                 {1, 0, 0, 1.0}, {1, 1, 0, 1.15}, {1, 1, 1, 1.25}, {2, 1, 0, 1.1}, {2, 1, 1, 1.2}})
            add_form(1, static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]), f[3]);
    };
    auto normal = [](int f) { return std::array<double, 3>{bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]}; };
    auto point = [] { return std::array<double, 3>{bc.corner_x[1], bc.corner_y[1], bc.corner_z[1]}; };
    auto dot = [](const std::array<double, 3>& u, const std::array<double, 3>& v) {
        return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    };
    // The plane of the sum of corner 1's face normals, off p by off (outward positive).
    auto across_the_corner = [&](double off) {
        std::array<double, 3> n{0, 0, 0};
        for (int m = 1; m <= bc.corner_nface[1]; ++m)
            for (int i = 0; i < 3; ++i) n[i] += normal(bc.corner_face[m][1])[i];
        const double length = std::sqrt(dot(n, n));
        for (double& x : n) x /= length;
        add_face_plane(n[0], n[1], n[2], dot(n, point()) - off);
    };
    // Face a of corner 1 tilted by 1e-3 rad toward b about their line through p, off p by off; no
    // corner lies farther outside it than p.
    auto tilted = [&](double off) {
        const std::array<double, 3> a = normal(bc.corner_face[1][1]), b = normal(bc.corner_face[2][1]);
        std::array<double, 3> t;
        for (int i = 0; i < 3; ++i) t[i] = b[i] - dot(a, b) * a[i];
        const double length = std::sqrt(dot(t, t));
        std::array<double, 3> n;
        for (int i = 0; i < 3; ++i) n[i] = std::cos(1e-3) * a[i] + std::sin(1e-3) * t[i] / length;
        const double d = dot(n, point()) - off;
        for (int c = 2; c <= bc.ncorner; ++c)
            ASSERT_LE(dot(n, {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]}) - d, off + 1e-12) << "corner " << c;
        add_face_plane(n[0], n[1], n[2], d);
    };
    auto moved_in = [](double part) {
        bc.corner_x[1] *= 1.0 - part, bc.corner_y[1] *= 1.0 - part, bc.corner_z[1] *= 1.0 - part;
    };
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool doubt;
    };
    const Change changes[] = {
        {"the crystal", [] {}, false},
        {"a corner lost", [] { bc.xtl_corner_last[1] = --bc.ncorner; }, true},
        {"a corner moved 2e-5 of its distance in", [&] { moved_in(2e-5); }, true},
        {"a corner moved 2e-6 of its distance in", [&] { moved_in(2e-6); }, false},
        {"a face that cuts a corner off", [&] { across_the_corner(1e-3); }, true},
        {"a face that touches a corner", [&] { across_the_corner(0.0); }, false},
        {"a face nearly along another, off their corner by half the inside tolerance", [&] { tilted(-0.5 * inside_tolerance); }, true},
        {"the same face through their corner", [&] { tilted(0.0); }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        build();
        ASSERT_EQ(judge(calculate()), "");
        ASSERT_EQ(static_cast<int>(morph_test::bounding_faces(1).size()), 74);
        ASSERT_GT(bc.ncorner, 100);
        ASSERT_GE(bc.corner_nface[1], 2);
        c.apply();
        EXPECT_EQ(corners_in_doubt(1, crystal_scale(1)), c.doubt);
    }
}

namespace {

// Crystal 1 as the prism over a simple polygon (counterclockwise, about the origin) from z = -0.5
// to 0.5, made by hand: each corner on its two side faces and its end face, exactly.
void prism_over(const std::vector<std::array<double, 2>>& polygon) {
    morph_test::reset_model(1);
    const int n = static_cast<int>(polygon.size());
    auto face = [](double nx, double ny, double nz, double d) {
        const int f = ++bc.nface;
        bc.face_nx[f] = nx, bc.face_ny[f] = ny, bc.face_nz[f] = nz, bc.face_dist[f] = d;
        bc.face_xtl[f] = 1;
        return f;
    };
    const int top = face(0, 0, 1, 0.5), bottom = face(0, 0, -1, 0.5);
    // Side face i from vertex i to vertex i + 1.
    for (int i = 0; i < n; ++i) {
        const auto& a = polygon[static_cast<size_t>(i)];
        const auto& b = polygon[static_cast<size_t>((i + 1) % n)];
        const double ex = b[0] - a[0], ey = b[1] - a[1], length = std::hypot(ex, ey);
        face(ey / length, -ex / length, 0, (ey * a[0] - ex * a[1]) / length);
    }
    for (int end : {top, bottom})
        for (int i = 0; i < n; ++i) {
            const int c = ++bc.ncorner;
            bc.corner_x[c] = polygon[static_cast<size_t>(i)][0], bc.corner_y[c] = polygon[static_cast<size_t>(i)][1];
            bc.corner_z[c] = end == top ? 0.5 : -0.5;
            bc.corner_nface[c] = 3;
            bc.corner_face[1][c] = end, bc.corner_face[2][c] = 3 + (i + n - 1) % n, bc.corner_face[3][c] = 3 + i;
        }
    bc.xtl_face_first[1] = bc.xtl_corner_first[1] = 1;
    bc.xtl_face_last[1] = bc.nface;
    bc.xtl_corner_last[1] = bc.ncorner;
}

// A polygon of n vertices at angles 2 pi i / n, at radius 1 and, every other one when star, 0.8.
std::vector<std::array<double, 2>> round_polygon(int n, bool star) {
    std::vector<std::array<double, 2>> out;
    for (int i = 0; i < n; ++i) {
        const double r = star && i % 2 == 1 ? 0.8 : 1.0, angle = 2.0 * M_PI * i / n;
        out.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return out;
}

}  // namespace

// Solids whose corners lie on their faces and close, but where a corner lies outside a face of
// three or more corners (the polygon's reflex vertices): an L-shaped prism of 12 corners and a
// prism over a 60-pointed star, of 240 corners; beside them the convex prisms over a square and
// a 120-gon. And a square with a vertex 1e-3 out on one side, whose faces there meet 2e-3 rad
// apart: that corner moved 1e-4 along one of them lies 2e-7 off the other, a few hundred times
// its rounding, and 1e-4 from where they meet.
TEST(CornerStep, TheDoubtTestFindsACornerOutsideAFaceWithArea) {
    const std::vector<std::array<double, 2>> flat_vertex = {{-1, -1}, {1, -1}, {1, 1}, {0, 1 + 1e-3}, {-1, 1}};
    const struct {
        const char* name;
        std::vector<std::array<double, 2>> polygon;
        std::function<void()> change;
        bool doubt;
    } cases[] = {
        {"square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, [] {}, false},
        {"L", {{-0.5, -0.5}, {1.5, -0.5}, {1.5, 0.5}, {0.5, 0.5}, {0.5, 1.5}, {-0.5, 1.5}}, [] {}, true},
        {"120-gon", round_polygon(120, false), [] {}, false},
        {"60-pointed star", round_polygon(120, true), [] {}, true},
        {"square with a flat vertex", flat_vertex, [] {}, false},
        {"square with a flat vertex, its corner moved along a face",
         flat_vertex,
         [] {
             const double ex = -1.0, ey = 1e-3, length = std::hypot(ex, ey);
             bc.corner_x[4] += 1e-4 * ex / length, bc.corner_y[4] += 1e-4 * ey / length;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prism_over(c.polygon);
        c.change();
        EXPECT_EQ(corners_in_doubt(1, LengthScale(1.0)), c.doubt);
    }
}

namespace {

// Crystal 1 as the pyramid over the square (+-1, +-1) at z = -0.5 with its apex at (0, 0, 0.5), made
// by hand: 5 corners, each on its faces.
void square_pyramid() {
    morph_test::reset_model(1);
    auto face = [](double nx, double ny, double nz, double d) {
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        const int f = ++bc.nface;
        bc.face_nx[f] = nx / length, bc.face_ny[f] = ny / length, bc.face_nz[f] = nz / length, bc.face_dist[f] = d / length;
        bc.face_xtl[f] = 1;
        return f;
    };
    const int base = face(0, 0, -1, 0.5);
    // The sides in turn about the z axis, each through the apex and one edge of the base.
    const int side[4] = {face(1, 0, 1, 0.5), face(0, 1, 1, 0.5), face(-1, 0, 1, 0.5), face(0, -1, 1, 0.5)};
    auto corner = [](double x, double y, double z, std::vector<int> faces) {
        const int c = ++bc.ncorner;
        bc.corner_x[c] = x, bc.corner_y[c] = y, bc.corner_z[c] = z;
        bc.corner_nface[c] = static_cast<int>(faces.size());
        for (size_t m = 0; m < faces.size(); ++m) bc.corner_face[m + 1][c] = faces[m];
    };
    corner(1, 1, -0.5, {base, side[0], side[1]});
    corner(-1, 1, -0.5, {base, side[1], side[2]});
    corner(-1, -1, -0.5, {base, side[2], side[3]});
    corner(1, -1, -0.5, {base, side[3], side[0]});
    corner(0, 0, 0.5, {side[0], side[1], side[2], side[3]});
    bc.xtl_face_first[1] = bc.xtl_corner_first[1] = 1;
    bc.xtl_face_last[1] = bc.nface;
    bc.xtl_corner_last[1] = bc.ncorner;
}

// A face through corner c, or off it by off (outward positive), that no corner lists: its first
// face tilted by 1e-3 rad about a line in that face through c alone, away from that face's other
// corners, which stay behind it.
void add_face_tilted_at(int c, double off) {
    const int a = bc.corner_face[1][c];
    const std::array<double, 3> n = {bc.face_nx[a], bc.face_ny[a], bc.face_nz[a]},
                                p = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
    // From the mean of the face's corners to c, along the face.
    std::array<double, 3> t = {0, 0, 0};
    int on_a = 0;
    for (int q = 1; q <= bc.ncorner; ++q)
        for (int m = 1; m <= bc.corner_nface[q]; ++m)
            if (bc.corner_face[m][q] == a) {
                t[0] -= bc.corner_x[q], t[1] -= bc.corner_y[q], t[2] -= bc.corner_z[q];
                ++on_a;
            }
    for (int i = 0; i < 3; ++i) t[i] = p[i] + t[i] / on_a;
    const double along = t[0] * n[0] + t[1] * n[1] + t[2] * n[2];
    for (int i = 0; i < 3; ++i) t[i] -= along * n[i];
    const double length = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    std::array<double, 3> tilted;
    for (int i = 0; i < 3; ++i) tilted[i] = std::cos(1e-3) * n[i] + std::sin(1e-3) * t[i] / length;
    const double d = tilted[0] * p[0] + tilted[1] * p[1] + tilted[2] * p[2] - off;
    for (int q = 1; q <= bc.ncorner; ++q)
        if (q != c)
            ASSERT_LT(tilted[0] * bc.corner_x[q] + tilted[1] * bc.corner_y[q] + tilted[2] * bc.corner_z[q] - d, -1e-4)
                << "corner " << q;
    add_face_plane(tilted[0], tilted[1], tilted[2], d);
}

// Corner c moved toward the origin by part of its distance.
void move_in(int c, double part) {
    bc.corner_x[c] *= 1.0 - part, bc.corner_y[c] *= 1.0 - part, bc.corner_z[c] *= 1.0 - part;
}

}  // namespace

// Every corner is judged alike, wherever it stands in the list, of a count odd (a square pyramid)
// or even (a box): a face that no corner lists, tilted 1e-3 rad from one of the corner's faces and
// half the inside tolerance off it, puts the answer in doubt, the same face through it does not;
// the corner moved 4e-5 of its distance in puts it in doubt, also after the first corner moved
// 2e-6 in (off its faces, but where they meet).
TEST(CornerStep, TheDoubtTestJudgesEveryCornerAlike) {
    const struct {
        const char* name;
        std::function<void()> build;
    } solids[] = {
        {"square pyramid", square_pyramid},
        {"box", [] { prism_over({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}); }},
    };
    const struct {
        const char* name;
        std::function<void(int)> change;
        bool doubt;
    } changes[] = {
        {"as built", [](int) {}, false},
        {"a face tilted from one of its own, off it", [](int c) { add_face_tilted_at(c, -0.5 * inside_tolerance); }, true},
        {"the same face through it", [](int c) { add_face_tilted_at(c, 0.0); }, false},
        {"moved 4e-5 in", [](int c) { move_in(c, 4e-5); }, true},
        {"moved 4e-5 in, the first corner 2e-6",
         [](int c) {
             if (c != 1) move_in(1, 2e-6);
             move_in(c, 4e-5);
         },
         true},
        {"the first corner moved 2e-6 in", [](int) { move_in(1, 2e-6); }, false},
    };
    for (const auto& solid : solids)
        for (const auto& change : changes) {
            solid.build();
            const int corners = bc.ncorner;
            for (int c = 1; c <= corners; ++c) {
                SCOPED_TRACE(std::string(solid.name) + ", corner " + std::to_string(c) + " " + change.name);
                solid.build();
                change.change(c);
                EXPECT_EQ(corners_in_doubt(1, LengthScale(1.0)), change.doubt);
            }
        }
}

// Corners in doubt whose clip finds no solid in the box about them (moved far from the crystal's
// planes, of a plate 1e-4 thick above the centre, about which the hull takes no point): the user is
// told and the calculation stops.
TEST(CornerStep, AClipThatFindsNoSolidIsTold) {
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    morph_test::reset_model(1);
    bc.cartesian_mode = 1;
    bc.sym_sign_mode[1] = sign_mode_plus;
    morph_test::set_symmetry_matrix(1, identity);
    const double planes[6][4] = {{1, 0, 0, 1}, {-1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}, {0, 0, -1, 1}, {0, 0, 1, 1e-4}};
    for (const auto& f : planes) morph_test::add_cartesian_form(f[0], f[1], f[2], f[3]);
    ASSERT_EQ(judge(calculate()), "");
    ASSERT_EQ(bc.ncorner, 8);
    for (int c = 1; c <= bc.ncorner; ++c) bc.corner_x[c] += 10.0;
    bc.cur_crystal = 1;
    kaldex::test::ScriptedSeam seam;
    seam.expect("Faces of crystal 1 nearly coincide, and the corners the corner search gives them are in doubt: the "
                "intersection of its faces that would make them exact finds no solid around them - aborting calculation",
                "Message");
    wxgen.calc_abort = 0;
    CornerFinish how;
    how.settle.list_faces = false;
    finish_corners(1, crystal_scale(1), how);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 1);
}

// 432 on a cube (a = 5): {1 0 0} at 1 and eight general forms through its corners, typed to 6
// decimals, so that 27 planes pass through each corner and their triples would grow as the cube of
// that: the crystal takes the half-space clip at once and is the cube. Where the model holds fewer
// corners than the dual hull has vertices (each corner's planes meet in many of them), the clip
// cannot start from them and the corner search answers as before, with the same cube; the same
// where the cube's 8 corners do not fit either, and the search says so.
TEST(CornerStep, ManyPlanesThroughEachCornerGiveTheCubeOnEveryRoad) {
    for (int max_corners : {0, 40, 8}) {
        SCOPED_TRACE(max_corners);
        build_cube_with_forms_through_its_corners();
        if (max_corners > 0) bc.max_corners = max_corners;
        EXPECT_EQ(judge(calculate()), "");
        EXPECT_EQ(static_cast<int>(morph_test::bounding_faces(1).size()), 6);
        EXPECT_EQ(bc.xtl_corner_last[1] - bc.xtl_corner_first[1] + 1, 8);
        EXPECT_EQ(bc.xtl_edge_last[1] - bc.xtl_edge_first[1] + 1, 12);
    }
    build_cube_with_forms_through_its_corners();
    calculation_told_of_no_room_for_eight_corners();
}

// The road of the corner step, on Cartesian crystals without sector planes: a cube with four
// directions {h k l} through its corners (each as four forms with their opposites, at the
// distances where they touch it, typed to 6 decimals: 7 planes through each corner, whose triples
// near the solid's vertices cost more than clipping it) is clipped to its planes at once, and is the
// cube; a cube cut at its edges and corners (vertices of three planes) keeps the corner rule's
// answer; the six faces whose corner the rule takes for another are remade by the clip.
TEST(CornerStep, TheRoadIsChosenByItsCost) {
    std::vector<std::array<double, 4>> crowded = {{1, 0, 0, 1.0}, {0, 1, 0, 1.0}, {0, 0, 1, 1.0}};
    const int directions[4][3] = {{3, 2, 1}, {4, 2, 1}, {5, 3, 1}, {4, 3, 2}};
    for (const auto& d : directions) {
        const double h = d[0], k = d[1], l = d[2];
        const double tangent = std::round((h + k + l) / std::sqrt(h * h + k * k + l * l) * 1e6) / 1e6;
        for (const auto& s : {std::array<double, 3>{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, -1}})
            crowded.push_back({s[0] * h, s[1] * k, s[2] * l, tangent});
    }
    morph_test::cartesian_identity_crystal(crowded);
    EXPECT_EQ(judge(calculate()), "");
    EXPECT_EQ(bc.xtl_corner_last[1] - bc.xtl_corner_first[1] + 1, 8);
    EXPECT_EQ(corner_road_of_cartesian_crystal(), CornerRoad::crowded_clip);
    EXPECT_EQ(bc.xtl_corner_last[1] - bc.xtl_corner_first[1] + 1, 8);

    std::vector<std::array<double, 4>> cut = {{1, 0, 0, 1.0}, {0, 1, 0, 1.0}, {0, 0, 1, 1.0}};
    for (const auto& s : {std::array<double, 3>{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, -1}}) cut.push_back({s[0], s[1], s[2], 1.6});
    for (const auto& n : {std::array<double, 3>{1, 1, 0}, {1, -1, 0}, {1, 0, 1}, {1, 0, -1}, {0, 1, 1}, {0, 1, -1}})
        cut.push_back({n[0], n[1], n[2], 1.35});
    morph_test::cartesian_identity_crystal(cut);
    EXPECT_EQ(judge(calculate()), "");
    EXPECT_EQ(corner_road_of_cartesian_crystal(), CornerRoad::corner_rule);

    six_faces();
    EXPECT_EQ(judge(calculate()), "");
    EXPECT_EQ(corner_road_of_cartesian_crystal(), CornerRoad::doubt_clip);
}

// A cube cut by the plane z = 0.5: with eight forms through its corners (24 faces through each) the
// cut goes to the clip at once, and is the box of 8 corners on the cube's faces and the plane; the
// cube alone takes the cut's corner rule.
TEST(CornerStep, ACutThroughCrowdedCornersGoesToTheClip) {
    for (const bool crowded : {true, false}) {
        SCOPED_TRACE(crowded);
        build_cube_with_forms_through_its_corners();
        if (!crowded) bc.nform = bc.xtl_form_last[1] = 1;
        ASSERT_EQ(judge(calculate()), "");
        bc.cur_crystal = 1;
        const CuttingPlane cut{{0, 0, 1}, 0.5, {0, 0, 1}, {0, 0, 1}};
        CornerRoad road = CornerRoad::doubt_clip;
        ASSERT_TRUE(cut_by_planes(&cut, 1, crystal_scale(1), CutRoad::any, LengthUnit{}, &road));
        EXPECT_EQ(road, crowded ? CornerRoad::solid_cut : CornerRoad::corner_rule);
        EXPECT_EQ(bc.xtl_corner_last[1] - bc.xtl_corner_first[1] + 1, 8);
        for (int c = bc.xtl_corner_first[1]; c <= bc.xtl_corner_last[1]; ++c) {
            EXPECT_EQ(bc.corner_nface[c], 3);
            EXPECT_LE(bc.corner_z[c], 0.5 + 1e-12);
        }
    }
}

namespace {

// The corners of crystal 1 from its first, each a point and its faces in order.
using CornerList = std::vector<std::pair<std::array<double, 3>, std::vector<int>>>;
CornerList corners_of_crystal_1() {
    CornerList out;
    for (int c = bc.xtl_corner_first[1]; c <= bc.xtl_corner_last[1]; ++c) {
        std::vector<int> faces;
        for (int m = 1; m <= bc.corner_nface[c]; ++m) faces.push_back(bc.corner_face[m][c]);
        out.push_back({{bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]}, faces});
    }
    return out;
}

// Every corner of one list stands within 1e-12 of a corner of the other with the same faces.
void expect_same_corners(const CornerList& a, const CornerList& b) {
    ASSERT_EQ(a.size(), b.size());
    for (const auto& p : a) {
        bool found = false;
        for (const auto& q : b)
            found = found || (p.second == q.second && std::fabs(p.first[0] - q.first[0]) <= 1e-12 &&
                              std::fabs(p.first[1] - q.first[1]) <= 1e-12 && std::fabs(p.first[2] - q.first[2]) <= 1e-12);
        EXPECT_TRUE(found) << p.first[0] << " " << p.first[1] << " " << p.first[2];
    }
}

}  // namespace

// The crowded cube's cut goes on from the solid its clip built, building none again, and gives the
// corners the full clip gives; where a face has moved since that clip (out, where it cuts nothing)
// the solid of the faces is built again, once. A plane through the centre along (1 1 1) cuts six of the cube's
// edges, z = 0.5 four.
TEST(CornerStep, ACrowdedCutGoesOnFromTheSolidOfTheClip) {
    const double third = 1.0 / std::sqrt(3.0);
    const CuttingPlane cuts[2] = {{{0, 0, 1}, 0.5, {0, 0, 1}, {0, 0, 1}}, {{third, third, third}, 0.0, {1, 1, 1}, {1, 1, 1}}};
    for (const CuttingPlane& cut : cuts) {
        for (const bool moved : {false, true}) {
            SCOPED_TRACE(std::to_string(cut.dist) + (moved ? " moved" : ""));
            build_cube_with_forms_through_its_corners();
            ASSERT_EQ(judge(calculate()), "");
            bc.cur_crystal = 1;
            const LengthScale scale = crystal_scale(1);
            // A face of {3 2 1}, which touches the cube at a corner only.
            if (moved) bc.face_dist[bc.xtl_face_first[1] + 6] += 1e-9;
            const SolidWork before = solid_work();
            CornerRoad road = CornerRoad::doubt_clip;
            ASSERT_TRUE(cut_by_planes(&cut, 1, scale, CutRoad::any, LengthUnit{}, &road));
            EXPECT_EQ(road, moved ? CornerRoad::crowded_clip : CornerRoad::solid_cut);
            EXPECT_EQ(solid_work().hulls - before.hulls, moved ? 1 : 0);
            EXPECT_EQ(solid_work().box_clips, before.box_clips);
            EXPECT_EQ(solid_work().planes_cut - before.planes_cut, 1);
            const CornerList by_cut = corners_of_crystal_1();
            EXPECT_EQ(by_cut.size(), cut.dist == 0.0 ? 10u : 8u);
            ASSERT_TRUE(clip_crystal_to_its_planes(1, scale, corner_match_tolerance));
            expect_same_corners(by_cut, corners_of_crystal_1());
        }
    }
}

// A crystal whose corners the clip remade (the rule's answer in doubt, not crowded) is cut from the
// solid of that clip by the plane alone, to the corners the full clip gives; with a face moved since,
// the solid is not at hand and the cut takes the corner rule, which keeps this cut's answer.
TEST(CornerStep, TheCutOfAClippedCrystalGoesOnFromItsSolid) {
    const CuttingPlane cut{{0, 0, 1}, 0.5, {0, 0, 1}, {0, 0, 1}};
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved);
        six_faces();
        ASSERT_EQ(judge(calculate()), "");
        bc.cur_crystal = 1;
        const LengthScale scale = crystal_scale(1);
        CornerRoad road = CornerRoad::doubt_clip;
        if (moved) bc.face_dist[bc.xtl_face_first[1]] += 1e-9;
        const SolidWork before = solid_work();
        ASSERT_TRUE(cut_by_planes(&cut, 1, scale, CutRoad::any, LengthUnit{}, &road));
        EXPECT_EQ(road, moved ? CornerRoad::corner_rule : CornerRoad::solid_cut);
        EXPECT_EQ(solid_work().hulls, before.hulls);
        EXPECT_EQ(solid_work().planes_cut - before.planes_cut, moved ? 0 : 1);
        const CornerList by_cut = corners_of_crystal_1();
        for (const auto& c : by_cut) EXPECT_LE(c.first[2], 0.5 + 1e-12);
        if (moved) continue;
        ASSERT_TRUE(clip_crystal_to_its_planes(1, scale, corner_match_tolerance));
        expect_same_corners(by_cut, corners_of_crystal_1());
    }
}

// A plane that passes near the cube's corners and keeps a plate 2e-6 thick under its top face cuts
// the solid of the cube's faces, built by the hull about the centre; the hull of every plane has no
// point well inside the plate, and the full clip clips a box by every plane, to the same corners.
TEST(CornerStep, ACutNearTheCornersCutsTheSolidOfTheFaces) {
    build_cube_with_forms_through_its_corners();
    bc.nform = bc.xtl_form_last[1] = 1;
    ASSERT_EQ(judge(calculate()), "");
    bc.cur_crystal = 1;
    const LengthScale scale = crystal_scale(1);
    const CuttingPlane cut{{0, 0, -1}, -(1.0 - 2e-6), {0, 0, -1}, {0, 0, -1}};
    const SolidWork before = solid_work();
    CornerRoad road = CornerRoad::corner_rule;
    ASSERT_TRUE(cut_by_planes(&cut, 1, scale, CutRoad::any, LengthUnit{}, &road));
    EXPECT_EQ(road, CornerRoad::doubt_clip);
    EXPECT_EQ(solid_work().hulls - before.hulls, 1);
    EXPECT_EQ(solid_work().box_clips, before.box_clips);
    const CornerList by_cut = corners_of_crystal_1();
    ASSERT_EQ(by_cut.size(), 8u);
    for (const auto& c : by_cut) EXPECT_GE(c.first[2], 1.0 - 2e-6 - 1e-12);
    ASSERT_TRUE(clip_crystal_to_its_planes(1, scale));
    EXPECT_GT(solid_work().box_clips, before.box_clips);
    expect_same_corners(by_cut, corners_of_crystal_1());
}

}  // namespace corner_step_test_file
