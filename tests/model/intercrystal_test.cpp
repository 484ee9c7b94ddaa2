#include "intercrystal.h"

#include "calc.h"
#include "halfspace_oracle.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"
#include "twin_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace intercrystal_test_file {
using namespace morph_test;

namespace {

// ---- Hand-made aggregates: faces and corners on the z axis, where the faces x = 0 (crystal 1) and
// y = 0 (crystal 2) meet. No triple of these planes has a common point, so only the edge step acts.

struct Face {
    Vec n;
    double d;
    int crystal;
};

void make_faces(const std::vector<Face>& faces) {
    reset_model(32);
    bc.nface = static_cast<int>(faces.size());
    int crystals = 1;
    for (int f = 1; f <= bc.nface; ++f) {
        const Face& face = faces[f - 1];
        bc.face_nx[f] = face.n.x, bc.face_ny[f] = face.n.y, bc.face_nz[f] = face.n.z;
        bc.face_dist[f] = face.d;
        bc.face_xtl[f] = face.crystal;
        if (face.crystal > crystals) crystals = face.crystal;
    }
    bc.ncrystal = crystals;
    bc.cur_crystal = 1;
}

// Faces 1, 3: x = 0 and x = 5 of crystal 1; faces 2, 4: y = 0 and y = 5 of crystal 2.
void axis_faces() {
    make_faces({{{1, 0, 0}, 0, 1}, {{0, 1, 0}, 0, 2}, {{1, 0, 0}, 5, 1}, {{0, 1, 0}, 5, 2}});
}

int add_corner(Vec p, std::initializer_list<int> faces) {
    const int c = ++bc.ncorner;
    bc.corner_x[c] = p.x, bc.corner_y[c] = p.y, bc.corner_z[c] = p.z;
    bc.corner_nface[c] = 0;
    for (int f : faces) bc.corner_face[++bc.corner_nface[c]][c] = f;
    return c;
}

void add_edge(int c1, int c2, int f1, int f2) {
    const int e = ++bc.nedge;
    bc.edge_c1[e] = c1, bc.edge_c2[e] = c2, bc.edge_f1[e] = f1, bc.edge_f2[e] = f2;
}

using EdgeList = std::vector<std::array<int, 4>>;
EdgeList edge_list() {
    EdgeList out;
    for (int e = 1; e <= bc.nedge; ++e) out.push_back({bc.edge_c1[e], bc.edge_c2[e], bc.edge_f1[e], bc.edge_f2[e]});
    return out;
}

TEST(Ptwin, EdgesAlreadyOnTheCandidatesLine) {
    // Candidate: corner 1 (z = 0) to corner 2 (z = 1) on faces 1 and 2. The existing edge runs from
    // corner 3 (on face 1 only) to corner 4 (on face 2 only), or from one of the candidate's corners.
    struct Case {
        const char* name;
        double p, q;        // z of corners 3 and 4
        int from, to;       // ends of the existing edge
        EdgeList expected;  // edges afterwards
    };
    const Case cases[] = {
        {"from c1 to a point between: replaced", 0, 0.5, 1, 4, {{1, 2, 1, 2}}},
        {"from before c1 to c2: covers", -1, 0.5, 3, 2, {{3, 2, 1, 2}}},
        {"the candidate itself: covers", -1, 0.5, 1, 2, {{1, 2, 1, 2}}},
        {"from before to beyond: covers", -1, 3, 3, 4, {{3, 4, 1, 2}}},
        {"from before c1 to a point between: removed", -1, 0.5, 3, 4, {}},
        {"ending at c1 from outside: removed", -1, 0.5, 3, 1, {}},
        {"from between to beyond: removed", 2, 0.5, 4, 3, {}},
        {"both beyond: apart", 2, 3, 3, 4, {{3, 4, 1, 2}, {1, 2, 1, 2}}},
        {"both before: apart", -2, -1, 3, 4, {{3, 4, 1, 2}, {1, 2, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        axis_faces();
        add_corner({0, 0, 0}, {1, 2});
        add_corner({0, 0, 1}, {1, 2});
        add_corner({0, 0, c.p}, {1, 3});
        add_corner({0, 0, c.q}, {2, 4});
        add_edge(c.from, c.to, 1, 2);
        ptwin(LengthScale(1.0));
        EXPECT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(edge_list(), c.expected);
        EXPECT_EQ(bc.xtl_edge_last[1], bc.nedge);
        EXPECT_EQ(bc.xtl_corner_last[1], 4);
    }
}

TEST(Ptwin, LineTestAcceptsRatiosWithinTenTolerances) {
    for (double delta : {4e-6, 6e-6}) {
        SCOPED_TRACE(delta);
        // The candidate's line x = 0, y = z, where face 1 (crystal 1) and face 2 (crystal 2) meet; all
        // four planes run along it.
        const double r = std::sqrt(0.5);
        make_faces({{{1, 0, 0}, 0, 1}, {{0, r, -r}, 0, 2}, {{1, 0, 0}, 5, 1}, {{0, r, -r}, 5, 2}});
        add_corner({0, 0, 0}, {1, 2});
        add_corner({0, 1, 1}, {1, 2});
        add_corner({0, -1, -1}, {1, 3});
        add_corner({0, 0.5, 0.5 * (1.0 + delta)}, {2, 4});
        add_edge(3, 4, 1, 2);
        ptwin(LengthScale(1.0));
        if (delta < 5e-6)
            EXPECT_EQ(edge_list(), EdgeList{});  // on the line, jutting out before c1
        else
            EXPECT_EQ(edge_list(), (EdgeList{{3, 4, 1, 2}, {1, 2, 1, 2}}));
    }
}

TEST(Ptwin, CommonFacesDecideTheEdgeFaces) {
    struct Case {
        const char* name;
        std::vector<int> faces;  // of both corners, in this order
        Vec second;              // position of the second corner
        EdgeList expected;
        Vec first = {0, 0, 0};   // position of the first corner
    };
    // Faces: 1 x (crystal 1), 2 y (crystal 2), 3 x (crystal 1), 5 x + y (crystal 3), 6 x (crystal 2),
    // 7 x (crystal 3), 8 a plane turned 5e-6 about z from face 1 (crystal 2); all but 3 through the
    // z axis.
    const Case cases[] = {
        {"crystals K, L, M: first and last", {1, 2, 5}, {0, 0, 1}, {{1, 2, 1, 5}}},
        {"crystals K, L, M, the first and the last one plane: the first other two", {1, 2, 7}, {0, 0, 1}, {{1, 2, 1, 2}}},
        {"two planes nearly one: their crease", {1, 8}, {0, 0, 1}, {{1, 2, 1, 8}}},
        {"two planes nearly one, corners on both only within the tolerance: none", {1, 8}, {0, 1, 1}, {}, {0, 1, 0}},
        {"crystals K, K, L: one unmarked face", {1, 3, 2}, {0, 0, 1}, {}},
        {"one crystal only", {1, 3}, {0, 0, 1}, {}},
        {"equal normals", {1, 6}, {0, 0, 1}, {}},
        {"corners 4e-7 apart", {1, 2}, {4e-7, 4e-7, 4e-7}, {}},
        {"corners 6e-7 apart", {1, 2}, {0, 0, 6e-7}, {{1, 2, 1, 2}}},
    };
    const double r = std::sqrt(0.5), turn = 5e-6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_faces({{{1, 0, 0}, 0, 1},
                    {{0, 1, 0}, 0, 2},
                    {{1, 0, 0}, 5, 1},
                    {{0, 0, 1}, 5, 3},
                    {{r, r, 0}, 0, 3},
                    {{1, 0, 0}, 0, 2},
                    {{1, 0, 0}, 0, 3},
                    {{std::cos(turn), std::sin(turn), 0}, 0, 2}});
        for (const Vec& p : {c.first, c.second}) {
            const int k = add_corner(p, {});
            for (int f : c.faces) bc.corner_face[++bc.corner_nface[k]][k] = f;
        }
        ptwin(LengthScale(1.0));
        EXPECT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(edge_list(), c.expected);
    }
}

TEST(Ptwin, CapacitiesStopTheStep) {
    // The 1601st edge: a warning and the abort flag, or silence while an output driver draws.
    for (int drawing : {0, 1}) {
        SCOPED_TRACE(drawing);
        axis_faces();
        add_corner({0, 0, 0}, {1, 2});
        add_corner({0, 0, 1}, {1, 2});
        add_corner({3, 3, 3}, {3});
        add_corner({4, 4, 4}, {4});
        while (bc.nedge < 1600) add_edge(3, 4, 3, 4);
        bc.xtl_edge_last[1] = 77;
        bc.zone_drawing_active = drawing;
        ScriptedSeam seam;
        if (!drawing) seam.expect("Limit reached for edges: 1601", "Warning");
        ptwin(LengthScale(1.0));
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.calc_abort, drawing ? 0 : 1);
        EXPECT_EQ(bc.nedge, 1600);
        EXPECT_EQ(bc.xtl_edge_last[1], 77);
    }

    // More than 12 common faces of a corner pair.
    std::vector<Face> faces;
    for (int f = 1; f <= 13; ++f) faces.push_back({{std::cos(f * 0.3), std::sin(f * 0.3), 0}, 50, f % 2 + 1});
    make_faces(faces);
    for (double z : {0.0, 1.0}) {
        const int c = add_corner({0, 0, z}, {});
        for (int f = 1; f <= 13; ++f) bc.corner_face[++bc.corner_nface[c]][c] = f;
    }
    {
        ScriptedSeam seam;
        seam.expect("Limit reached for common faces: 13", "Warning");
        ptwin(LengthScale(1.0));
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.calc_abort, 1);
        EXPECT_EQ(bc.nedge, 0);
    }

    // The crystal that would receive the ranges has no slot.
    axis_faces();
    bc.cur_crystal = 21;
    bc.nface_list = 0;
    ScriptedSeam seam;
    seam.expect("Limit reached for crystals: 21", "Warning");
    ptwin(LengthScale(1.0));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 1);
    EXPECT_EQ(bc.nface_list, 0);
}

// ---- Interpenetration twins through the whole calculation ----


// Independent crossing lines of two convex crystals: for every pair of faces (F of crystal a, G of
// crystal b), the part of the line F ∩ G inside both crystals, when longer than 1e-6.
struct Segment {
    int f, g;
    Vec p, q;
};
std::vector<Segment> crossing_segments(int a, int b) {
    std::vector<Segment> out;
    for (int f = bc.xtl_face_first[a]; f <= bc.xtl_face_last[a]; ++f)
        for (int g = bc.xtl_face_first[b]; g <= bc.xtl_face_last[b]; ++g) {
            const Vec nf{bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]}, ng{bc.face_nx[g], bc.face_ny[g], bc.face_nz[g]};
            const Vec u = cross(nf, ng);
            if (norm(u) < 1e-6) continue;
            // The point of the line nearest the origin.
            const Vec p0 = (1.0 / dot(u, u)) * (bc.face_dist[f] * cross(ng, u) + bc.face_dist[g] * cross(u, nf));
            double lo = -1e30, hi = 1e30;
            bool empty = false;
            for (int k : {a, b})
                for (int h = bc.xtl_face_first[k]; h <= bc.xtl_face_last[k] && !empty; ++h) {
                    if (h == f || h == g) continue;
                    const Vec n{bc.face_nx[h], bc.face_ny[h], bc.face_nz[h]};
                    const double nu = dot(n, u), slack = bc.face_dist[h] - dot(n, p0);
                    if (std::fabs(nu) < 1e-12) {
                        if (slack < -1e-9) empty = true;
                    } else if (nu > 0) {
                        hi = std::min(hi, slack / nu);
                    } else {
                        lo = std::max(lo, slack / nu);
                    }
                }
            if (empty || (hi - lo) * norm(u) <= 1e-6) continue;
            out.push_back({f, g, p0 + lo * u, p0 + hi * u});
        }
    return out;
}

bool near(Vec a, Vec b) { return norm(a - b) < 1e-6; }

void twin_calculation(int kind, Vec axis, double angle) {
    reset_model(32);
    add_form(1, 0, 0, 1.0);
    bc.twin_state = 1;
    bc.twin_kind = kind;
    bc.ntwin = 1;
    bc.twin_type[1] = 2;
    bc.twin_hkl[1][1] = static_cast<int>(axis.x), bc.twin_hkl[2][1] = static_cast<int>(axis.y);
    bc.twin_hkl[3][1] = static_cast<int>(axis.z);
    bc.twin_angle[1] = angle;
    ScriptedSeam seam;
    calcall();
    ASSERT_EQ(wxgen.calc_abort, 0);
}

TEST(PtwinCalculation, SurfacesOfTwoCubesCrossAlongTheIntercrystalEdges) {
    twin_calculation(2, {1, 2, 3}, 40.0);
    ASSERT_EQ(bc.ncrystal, 2);
    EXPECT_EQ(bc.ncorners_crystals, 16);
    EXPECT_EQ(bc.nedges_crystals, 24);
    EXPECT_EQ(bc.threed_faces_count, 24);
    ASSERT_GT(bc.ncorner, 16);
    EXPECT_EQ(bc.xtl_corner_last[1], bc.ncorner);
    EXPECT_EQ(bc.xtl_edge_last[1], bc.nedge);

    // Every intercrystal corner lies on the faces it lists and inside both crystals.
    for (int c = bc.ncorners_crystals + 1; c <= bc.ncorner; ++c) {
        ASSERT_GE(bc.corner_nface[c], 3);
        for (int m = 1; m <= bc.corner_nface[c]; ++m)
            EXPECT_NEAR(plane_offset(bc.corner_face[m][c], bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]), 0.0, 1e-5);
        for (int f = 1; f <= bc.nface; ++f)
            EXPECT_LE(plane_offset(f, bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]), 1e-5) << "corner " << c;
    }
    // The intercrystal edges are exactly the independent crossing segments.
    const std::vector<Segment> expected = crossing_segments(1, 2);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(bc.nedge - bc.nedges_crystals, static_cast<int>(expected.size()));
    for (const Segment& s : expected) {
        int found = 0;
        for (int e = bc.nedges_crystals + 1; e <= bc.nedge && !found; ++e) {
            const bool faces = (bc.edge_f1[e] == s.f && bc.edge_f2[e] == s.g) || (bc.edge_f1[e] == s.g && bc.edge_f2[e] == s.f);
            const Vec a = corner_point(bc.edge_c1[e]), b = corner_point(bc.edge_c2[e]);
            if (faces && ((near(a, s.p) && near(b, s.q)) || (near(a, s.q) && near(b, s.p)))) found = e;
        }
        EXPECT_NE(found, 0) << "no edge on faces " << s.f << " and " << s.g;
    }
    // Each individual's own corners and edges still form a sound polyhedron.
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        bc.xtl_corner_first[k] = 8 * (k - 1) + 1, bc.xtl_corner_last[k] = 8 * k;
        bc.xtl_edge_first[k] = 12 * (k - 1) + 1, bc.xtl_edge_last[k] = 12 * k;
        expect_sound_polyhedron(k);
    }
}

TEST(PtwinCalculation, OnlyKindTwoBuildsIntercrystalEdges) {
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        twin_calculation(kind, {1, 2, 3}, 40.0);
        EXPECT_EQ(bc.nface, 12);
        EXPECT_EQ(bc.ncorner > bc.ncorners_crystals, kind == 2);
        EXPECT_EQ(bc.nedge > bc.nedges_crystals, kind == 2);
    }
}

// ---- Twins at other sizes and twins within a hair of a symmetry rotation ----


// The crossing line of faces f and g (of two crystals): the stretch of their common line inside both
// crystals, each plane moved out by slack; false when there is none.
bool crossing_stretch(int f, int g, double slack, Vec& p, Vec& q) {
    const Vec nf = face_normal(f), ng = face_normal(g), u = cross(nf, ng);
    const Vec p0 = (1.0 / dot(u, u)) * (bc.face_dist[f] * cross(ng, u) + bc.face_dist[g] * cross(u, nf));
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    for (int k : {bc.face_xtl[f], bc.face_xtl[g]})
        for (int h = bc.xtl_face_first[k]; h <= bc.xtl_face_last[k]; ++h) {
            if (h == f || h == g) continue;
            const double slope = dot(face_normal(h), u), room = bc.face_dist[h] + slack - dot(face_normal(h), p0);
            if (slope > 0.0)
                hi = std::min(hi, room / slope);
            else if (slope < 0.0)
                lo = std::max(lo, room / slope);
            else if (room < 0.0)
                return false;
        }
    if (!(lo <= hi)) return false;
    p = p0 + lo * u, q = p0 + hi * u;
    return true;
}

double distance_to_segment(Vec x, Vec p, Vec q) {
    const Vec d = q - p;
    const double dd = dot(d, d), t = dd > 0.0 ? std::clamp(dot(x - p, d) / dd, 0.0, 1.0) : 0.0;
    return norm(x - (p + t * d));
}

// What is wrong with the intercrystal edges of an aggregate of crystals of the size given, against
// the crossing lines of the crystals' surfaces: an edge whose ends do not lie on the common line of
// its two faces inside both crystals, and a crossing line no edge runs along. Two faces whose planes
// part by at most 2e-5 of the size within the aggregate's reach are one plane, where no edge or
// their crease may be drawn; lengths within 4e-4 of the size are one.
std::string crossing_faults(double size) {
    const double within = 4e-4 * size, slack = 1e-5 * size;
    double reach = 0.0;
    for (int c = 1; c <= bc.ncorners_crystals; ++c) reach = std::max(reach, norm(corner_point(c)));
    std::ostringstream wrong;
    for (int e = bc.nedges_crystals + 1; e <= bc.nedge; ++e) {
        const int f = bc.edge_f1[e], g = bc.edge_f2[e];
        const Vec nf = face_normal(f), ng = face_normal(g);
        double off = 0.0;
        for (int c : {bc.edge_c1[e], bc.edge_c2[e]}) {
            const Vec p = corner_point(c);
            const double rf = dot(nf, p) - bc.face_dist[f], rg = dot(ng, p) - bc.face_dist[g];
            off = std::max(off, norm(rf * ng - rg * nf) / norm(cross(nf, ng)));
            for (int k : {bc.face_xtl[f], bc.face_xtl[g]})
                for (int h = bc.xtl_face_first[k]; h <= bc.xtl_face_last[k]; ++h)
                    off = std::max(off, dot(face_normal(h), p) - bc.face_dist[h]);
        }
        if (!(off <= within)) wrong << "edge " << e << " on faces " << f << ", " << g << " lies " << off / size << " of the size off their crossing line; ";
    }
    for (int a = 1; a <= bc.ncrystal; ++a)
        for (int b = a + 1; b <= bc.ncrystal; ++b)
            for (int f = bc.xtl_face_first[a]; f <= bc.xtl_face_last[a]; ++f)
                for (int g = bc.xtl_face_first[b]; g <= bc.xtl_face_last[b]; ++g) {
                    Vec p, q;
                    if (norm(cross(face_normal(f), face_normal(g))) * reach <= 2e-5 * size || !crossing_stretch(f, g, slack, p, q) ||
                        norm(q - p) <= 20.0 * within)
                        continue;
                    for (double t : {0.1, 0.3, 0.5, 0.7, 0.9}) {
                        const Vec x = p + t * (q - p);
                        bool on_edge = false;
                        for (int e = 1; e <= bc.nedge && !on_edge; ++e)
                            on_edge = distance_to_segment(x, corner_point(bc.edge_c1[e]), corner_point(bc.edge_c2[e])) <= within;
                        if (!on_edge) {
                            wrong << "no edge where faces " << f << " and " << g << " cross; ";
                            break;
                        }
                    }
                }
    return wrong.str();
}

// Every crystal of the aggregate is a closed solid (the crossing lines of open ones mean nothing).
bool crystals_closed() {
    for (int k = 1; k <= bc.ncrystal; ++k) {
        const std::vector<oracle::HalfSpace> planes = oracle::crystal_planes(k);
        if (!oracle::intersect(planes, {0, 0, 0}).bounded) return false;
    }
    return true;
}

// Two forms of crystal 1 have parallel faces (the face step compares their distances apart from
// the size).
bool parallel_forms() {
    for (int f = bc.xtl_face_first[1]; f <= bc.xtl_face_last[1]; ++f)
        for (int g = f + 1; g <= bc.xtl_face_last[1]; ++g)
            if (bc.face_form[f] != bc.face_form[g] && dot(face_normal(f), face_normal(g)) > 1.0 - 1e-9) return true;
    return false;
}

// Every distance of the model times s.
void scale_distances(double s) {
    for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= s;
}

// The program's quartz-like crystal twinned about [0 0 1]; a cube and an m-3m crystal of seven forms
// twinned about [0 0 1]; distances times s.
void quartz_twin(double s, double angle) {
    reset_model(11);
    set_cell(4.9134, 4.9134, 5.4052, 90, 90, 120);
    add_form(1, 0, 0, 1.0), add_form(1, 0, 1, 1.35), add_form(0, 1, 1, 1.5), add_form(5, 1, 1, 1.9);
    twin_fixture::set_twins({{2, 0, 0, 1, angle}});
    scale_distances(s);
}
void cube_twin(double s, double angle) {
    reset_model(32);
    add_form(1, 0, 0, 1.0);
    twin_fixture::set_twins({{2, 0, 0, 1, angle}});
    scale_distances(s);
}
void seven_form_twin(double s, double angle) {
    reset_model(32);
    add_form(1, 0, 0, 1.0), add_form(1, 1, 0, 1.2), add_form(1, 1, 1, 1.4), add_form(2, 1, 0, 1.15);
    add_form(2, 1, 1, 1.3), add_form(2, 2, 1, 1.4), add_form(3, 1, 0, 1.12);
    twin_fixture::set_twins({{2, 0, 0, 1, angle}});
    scale_distances(s);
}

TEST(PtwinCalculation, NamedTwinsAtEverySizeAndNearlySymmetric) {
    struct Case {
        const char* name;
        std::function<void()> build;
        double size;
        int corners, intercrystal_edges;  // -1: not fixed here
    };
    const Case cases[] = {
        {"quartz 121 degrees", [] { quartz_twin(1.0, 121); }, 1.0, 106, 54},
        {"quartz 121 degrees times 1e-2", [] { quartz_twin(1e-2, 121); }, 1e-2, 106, 54},
        {"quartz 121 degrees times 1e-3", [] { quartz_twin(1e-3, 121); }, 1e-3, 106, 54},
        {"quartz 121 degrees times 1e3", [] { quartz_twin(1e3, 121); }, 1e3, 106, 54},
        // The side faces cross in one vertical crease each; the top and bottom faces are one plane.
        {"cube 90.0005 degrees", [] { cube_twin(1.0, 90.0005); }, 1.0, 24, 4},
        {"cube 90.0005 degrees times 1e-3", [] { cube_twin(1e-3, 90.0005); }, 1e-3, 24, 4},
        {"cube 90.0005 degrees times 1e3", [] { cube_twin(1e3, 90.0005); }, 1e3, 24, 4},
        {"cube 91 degrees times 1e-3", [] { cube_twin(1e-3, 91); }, 1e-3, 32, 8},
        {"seven forms 90.0005 degrees", [] { seven_form_twin(1.0, 90.0005); }, 1.0, -1, -1},
        {"seven forms 91 degrees", [] { seven_form_twin(1.0, 91); }, 1.0, 496, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        c.build();
        calcall();
        EXPECT_TRUE(seam.seen().empty()) << seam.seen().front().text;
        ASSERT_EQ(wxgen.calc_abort, 0);
        if (c.corners >= 0) EXPECT_EQ(bc.ncorner, c.corners);
        if (c.intercrystal_edges >= 0) EXPECT_EQ(bc.nedge - bc.nedges_crystals, c.intercrystal_edges);
        EXPECT_EQ(crossing_faults(c.size), "");
    }
}

// Random crystals twinned by rotations and reflections, some within a hair of a symmetry
// rotation, from seed: the model set up for calcall.
std::vector<std::function<void()>> generated_twins(unsigned seed, int count) {
    std::mt19937 random(seed);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const double angles[] = {180, 180, 120, 90, 60};
    std::vector<std::function<void()>> out;
    ScriptedSeam building;
    building.allow_any(wxOK);
    for (int n = 0; n < count; ++n) {
        const int pg = index(1, 32);
        const bool round = index(0, 1) == 0;
        twin_fixture::random_crystal(pg, false, seed + n, index(8, 60), index(1, 3), round ? 1.0 : 0.7,
                                     round ? 2.0 : 1.8, round);
        if (bc.nform == 0) continue;
        twin_fixture::Operator op;
        do {
            op = {index(1, 2), index(-2, 2), index(-2, 2), index(-2, 2), angles[index(0, 4)]};
        } while (op.i1 == 0 && op.i2 == 0 && op.i3 == 0);
        if (index(0, 4) == 0) op.angle = uniform(1.0, 179.0);
        if (index(0, 1) == 0) op.angle += uniform(-1.0, 1.0) * std::pow(10.0, -index(2, 6));
        twin_fixture::set_twins({op});
        auto model = std::make_shared<ct_bc>();
        std::memcpy(model.get(), &bc, sizeof bc);
        out.push_back([model] { std::memcpy(&bc, model.get(), sizeof bc); });
    }
    return out;
}

// The same twin or epitaxial group typed in other units is the same solid: the same corners
// (scaled), faces and edges, the same messages.
TEST(PtwinCalculation, GeneratedTwinsAreTheSameAtEverySize) {
    int compared = 0;
    std::vector<std::function<void()>> builds = generated_twins(3100u, 60);
    builds.push_back([] { twin_fixture::epitaxial_group(3, true); });
    builds.push_back([] { twin_fixture::epitaxial_group(6); });
    for (const auto& build : builds) {
        struct Result {
            int abort, corners, own_corners, own_edges;
            std::vector<double> xyz;
            std::vector<std::array<int, 4>> edges;
            std::vector<std::string> said;
        };
        auto result_at = [&](double s) {
            build();
            scale_distances(s);
            ScriptedSeam seam;
            seam.allow_any(wxOK);
            calcall();
            Result r{wxgen.calc_abort, bc.ncorner, bc.ncorners_crystals, bc.nedges_crystals, {}, {}, {}};
            for (int c = 1; c <= bc.ncorner; ++c) r.xyz.insert(r.xyz.end(), {bc.corner_x[c] / s, bc.corner_y[c] / s, bc.corner_z[c] / s});
            r.edges = edge_list();
            for (const auto& p : seam.seen()) r.said.push_back(p.text);
            return r;
        };
        const Result one = result_at(1.0);
        if (one.abort || one.corners == one.own_corners || parallel_forms()) continue;
        ++compared;
        for (double s : {1e-3, 1e3}) {
            SCOPED_TRACE("twin " + std::to_string(compared) + " times " + std::to_string(s));
            const Result other = result_at(s);
            EXPECT_EQ(other.said, one.said);
            ASSERT_EQ(other.abort, one.abort);
            ASSERT_EQ(other.corners, one.corners);
            EXPECT_EQ(other.own_corners, one.own_corners);
            EXPECT_EQ(other.own_edges, one.own_edges);
            EXPECT_EQ(other.edges, one.edges);
            double off = 0.0;
            for (size_t k = 0; k < one.xyz.size(); ++k) off = std::max(off, std::fabs(other.xyz[k] - one.xyz[k]));
            EXPECT_LE(off, 1e-9);
        }
    }
    EXPECT_GE(compared, 20);
}

// Twins turned a hair off one of their symmetry rotations: their intercrystal edges are the
// crossing lines of the two surfaces, and none runs across a face the other individual nearly
// shares.
TEST(PtwinCalculation, NearlySymmetricTwinsCrossAlongTheirSurfaces) {
    struct Rotation {
        int code, u, v, w;
        double angle;
    };
    const Rotation rotations[] = {
        {3, 0, 1, 0, 180},  {8, 0, 0, 1, 180}, {10, 0, 0, 1, 120}, {13, 0, 0, 1, 120}, {16, 0, 0, 1, 90},
        {20, 0, 0, 1, 90}, {23, 0, 0, 1, 60},  {27, 0, 0, 1, 60},  {30, 1, 1, 1, 120}, {32, 1, 1, 0, 180},
    };
    std::mt19937 random(20261217);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int checked = 0;
    for (int n = 0; n < 50; ++n) {
        const Rotation& r = rotations[index(0, static_cast<int>(std::size(rotations)) - 1)];
        {
            ScriptedSeam building;
            building.allow_any(wxOK);
            twin_fixture::random_crystal(r.code, false, 7000u + n, index(8, 60), index(1, 3), 1.0, 1.8);
        }
        if (bc.nform == 0) continue;
        const double off = (index(0, 1) ? 1.0 : -1.0) * uniform(0.5, 5.0) * std::pow(10.0, -index(3, 5));
        twin_fixture::set_twins({{2, r.u, r.v, r.w, r.angle + off}});
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        calcall();
        if (wxgen.calc_abort || !crystals_closed()) continue;
        ++checked;
        EXPECT_EQ(crossing_faults(1.0), "") << "point group " << r.code << " seed " << 7000u + n << " angle " << r.angle + off;
    }
    EXPECT_GE(checked, 30);
}

}  // namespace

}  // namespace intercrystal_test_file
