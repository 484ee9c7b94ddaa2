// Forms that touch a corner or an edge of the others, at the distance a user types: every crystal
// is the half-space intersection of its planes (faces narrower than 1e-3 of its size may be absent),
// and no closed crystal is refused or called open.
#include "touching_crystals.h"

#include "morphology_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace touching_forms_test_file {
using namespace touching;

namespace {

struct Named {
    const char* name;
    int code;
    double cell[6];
    std::vector<std::array<double, 4>> forms;
    int faces, corners, edges;  // of crystal 1, faces counted on edges; 0: not checked
    bool first_tangent = false;  // the first form at the distance where it touches the others
    bool every_vertex = false;   // every vertex of the solid is a corner, narrow faces' too
};

void build(const Named& c) {
    morph_test::reset_model(c.code);
    morph_test::set_cell(c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5]);
    for (const auto& f : c.forms)
        add_form(1, static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]), f[3]);
    if (!c.first_tangent) return;
    calculate();
    bc.form_dist[1] = tangent_distance(1, 1);
}

// Each form's area on crystal 1 against the facets of the solid of its planes, within 1e-4 of the
// solid's area (faces narrower than 1e-3 of its size may be absent); empty when all agree.
std::string form_areas_wrong() {
    const oracle::Computed got = oracle::computed_crystal(1);
    const oracle::Solid solid = solid_of(1);
    std::map<int, double> area, expected;
    for (const auto& fe : got.face_edges) {
        std::set<int> ends;
        for (const auto& e : fe.second) ends.insert(e[0]), ends.insert(e[1]);
        std::vector<oracle::Point> pts;
        for (int i : ends) pts.push_back(got.corners[static_cast<size_t>(i)]);
        const int f = fe.first;
        area[bc.face_form[f]] += oracle::polygon_of(pts, {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]}).area;
    }
    double total = 0.0;
    for (const auto& sf : solid.faces) expected[bc.face_form[sf.first]] += sf.second.area, total += sf.second.area;
    std::string wrong;
    for (const auto& e : expected)
        if (!(std::fabs(area[e.first] - e.second) <= 1e-4 * total))
            wrong += "form " + std::to_string(e.first) + " area " + std::to_string(area[e.first]) + ", solid " +
                     std::to_string(e.second) + "; ";
    return wrong;
}

}  // namespace

// Forms that touch one another at an edge or a corner, typed to a few decimals (a cube with {1 1 0},
// dipyramids, parallelepipeds, a tetrahedron, forms in the zone of an edge): each was once refused,
// called open or given a wrong solid.
TEST(TouchingForms, TouchingFormsGiveTheirSolid) {
    const Named cases[] = {
        {"cube with {1 1 0} at 1.4142", 32, {1, 1, 1, 90, 90, 90}, {{1, 0, 0, 1}, {1, 1, 0, 1.4142}}, 0, 0, 0},
        // The {2 2 1} faces, cut 1.4e-5 deep, are narrower than 1e-3 of the size: the rhombic dodecahedron.
        {"m-3m three forms", 32, {5, 5, 5, 90, 90, 90}, {{2, 1, 1, 1.5}, {1, 1, 0, 1.2}, {2, 2, 1, 1.4142}}, 12, 14, 24},
        {"-6m2", 26, {3, 3, 4.899, 90, 90, 120}, {{2, 2, 1, 1.4}, {0, 0, 1, 9.2513}}, 0, 0, 0},
        {"-1 parallelepiped", 2, {5.1, 6.3, 7.2, 80, 95, 105},
         {{1, -1, 0, 1.41}, {1, 0, 0, 1.49632}, {2, 1, 0, 1.24}, {0, 1, 1, 1.46}}, 6, 8, 12},
        // The {1 0 2} faces at the tips are narrower than 1e-3 of the size: the dipyramid.
        {"mmm dipyramid tips", 8, {5, 5, 7.07107, 90, 90, 90}, {{2, 1, 1, 1.5}, {1, 0, 2, 4.062}}, 8, 6, 12},
        {"-4 tetrahedron", 15, {5, 5, 5, 90, 90, 90}, {{1, 1, 1, 1.6}, {2, 1, -1, 4.5255}}, 4, 4, 6},
        // (-1 -1 0) touches the edge of (-1 -1 -1) and (-1 -1 1), in one zone with them, where (-1 0 0)
        // meets it: each corner of that edge lists all four faces.
        {"-1 fourteen forms, a face in the zone of an edge",
         2,
         {7.6025, 4.6908, 7.4225, 93.2711, 92.9267, 79.2439},
         {{1, 1, 0, 1e3}, {1, 0, 0, 1.13}, {0, 1, 0, 1.42}, {0, 0, 1, 1.54}, {1, 1, 1, 1.38}, {1, 1, -1, 1}, {1, -1, 0, 1.34},
          {1, 0, 1, 1.22}, {1, 0, -1, 1.36}, {0, 1, 1, 1.24}, {0, 1, -1, 1.49}, {1, -1, 1, 1.37}, {-1, 1, 1, 1.16},
          {1, -1, -1, 1.39}},
         22,
         40,
         60,
         true},
        // Forms typed to a few decimals where they touch one another (hexagonal axes).
        {"-3 four forms", 10, {4.1718, 4.1718, 5.3698, 90, 90, 120},
         {{-2, 5, -5, 2.0098}, {-3, 2, 3, 2.051388722472761}, {-3, 7, -7, 1.9896}, {-2, 1, 2, 1.933}}, 0, 0, 0, false, true},
        {"622 five forms", 24, {7.514, 7.514, 8.1891, 90, 90, 120},
         {{-7, 2, 2, 1.7163}, {2, -2, -1, 1.619}, {-4, 1, 1, 1.6825}, {0, 1, 0, 1.364}, {-7, 4, 3, 1.8087}}, 0, 0, 0, false, true},
    };
    for (const Named& c : cases) {
        SCOPED_TRACE(c.name);
        build(c);
        const std::vector<std::string> texts = calculate();
        EXPECT_EQ(judge(texts), "");
        if (c.every_vertex)
            EXPECT_EQ(bc.xtl_corner_last[1] - bc.xtl_corner_first[1] + 1, static_cast<int>(solid_of(1).vertices.size()));
        if (c.faces == 0 || wxgen.calc_abort) continue;
        EXPECT_EQ(form_areas_wrong(), "");
        EXPECT_EQ(static_cast<int>(morph_test::bounding_faces(1).size()), c.faces);
        EXPECT_EQ(bc.xtl_corner_last[1] - bc.xtl_corner_first[1] + 1, c.corners);
        EXPECT_EQ(bc.xtl_edge_last[1] - bc.xtl_edge_first[1] + 1, c.edges);
    }
}

// More faces pass through each corner of a cube than a corner lists when forms touch it there: the
// faces of no area make room, and the crystal is the cube.
TEST(TouchingForms, ManyFormsThroughTheCornersOfACube) {
    const int forms[][3] = {{1, 1, 0}, {2, 1, 0}, {2, 1, 1}, {3, 2, 1}, {1, 1, 1}, {2, 2, 1}, {3, 1, 1}, {3, 3, 1}};
    // m-3m, whose corners come from one sector, and 432, with no sector planes.
    for (int code : {32, 31})
        for (int count : {6, 8}) {
            SCOPED_TRACE(std::to_string(code) + " with " + std::to_string(count) + " forms");
            morph_test::reset_model(code);
            add_form(1, 1, 0, 0, 1.0);
            for (int i = 0; i < count; ++i) {
                const double h = forms[i][0], k = forms[i][1], l = forms[i][2];
                add_form(1, forms[i][0], forms[i][1], forms[i][2], (h + k + l) / std::sqrt(h * h + k * k + l * l));
            }
            EXPECT_EQ(judge(calculate()), "");
            EXPECT_EQ(static_cast<int>(morph_test::bounding_faces(1).size()), 6);
            EXPECT_EQ(bc.xtl_corner_last[1] - bc.xtl_corner_first[1] + 1, 8);
            EXPECT_EQ(bc.xtl_edge_last[1] - bc.xtl_edge_first[1] + 1, 12);
        }
}

// The cube with {1 1 0} at 1.4142 as a twin and as the host of an epitaxial guest.
TEST(TouchingForms, CubeWithTouchingFormsTwinnedAndWithAGuest) {
    morph_test::reset_model(32);
    add_form(1, 1, 0, 0, 1.0);
    add_form(1, 1, 1, 0, 1.4142);
    twin_fixture::set_twins({{2, 1, 1, 1, 180.0}}, 1);
    EXPECT_EQ(judge(calculate()), "");

    twin_fixture::epitaxial_group(2);
    // The host's second form becomes {1 1 0} at 1.4142; the guest gets {1 1 0} at its tangent
    // distance typed to 4 decimals.
    bc.form_hkl[2][1] = 1, bc.form_hkl[2][2] = 1, bc.form_hkl[2][3] = 0;
    bc.form_dist[2] = 1.4142;
    const double guest_cube = bc.form_dist[bc.xtl_form_first[2]];
    add_form(2, 1, 1, 0, std::round(guest_cube * 1.41421356237309505 * 1e4) / 1e4);
    EXPECT_EQ(judge(calculate()), "");
}

namespace {

// Runs the cases, counting the crystals and keeping what was wrong.
struct Tally {
    int crystals = 0, wrong = 0, told = 0;  // told: refused, called open or unclosed
    std::string first_wrong;

    // solids false: only what the calculation says is judged (crystals joined by intercrystal edges
    // are no convex solids).
    void run(const Case& c, const std::function<void()>& after_build = {}, bool solids = true) {
        c.build();
        if (after_build) after_build();
        const std::string r = judge(calculate(), 1, solids ? 0 : -1);
        ++crystals;
        if (r.empty()) return;
        if (r.rfind("said:", 0) == 0 || r == "refused") ++told;
        if (++wrong <= 12) first_wrong += "\n" + c.name + ": " + r;
    }
};

}  // namespace

// Generated crystals in every point-group setting and cell system, with a form set to touch a corner
// or an edge of the others at its exact distance, typed to 3, 4 and 5 decimals or cut 1e-6 to 1e-2
// of the size inside; the same crystals twinned (contact twins cut by (0 0 1) through the centre,
// interpenetration twins with and without intercrystal edges); real crystals of 7 to 10 forms with one form set
// to touch the others.
TEST(TouchingForms, EveryCrystalIsTheSolidOfItsPlanes) {
    Tally single, twins, contact, real;
    for (const Setting& s : all_settings()) {
        for (unsigned seed = 1; seed <= 20; ++seed)
            for (bool edge : {false, true}) {
                const unsigned at = 100000u * (s.rhombo ? 2 : 1) + 1000u * static_cast<unsigned>(s.code) + 10u * seed;
                const std::vector<Case> cases = touching_cases(s, at + (edge ? 1 : 0), edge);
                for (size_t i = 0; i < cases.size(); ++i) {
                    single.run(cases[i]);
                    if (seed <= 2 && i % 3 == 0)
                        twins.run(cases[i], [] { twin_fixture::set_twins({{2, 1, 1, 0, 180.0}}, 1); });
                    if (seed <= 2 && i % 3 == 2)
                        contact.run(cases[i], [] {
                            twin_fixture::set_twins({{2, 0, 0, 1, 180.0}}, 0);
                            bc.ncplane = 1;
                            bc.cplane_type[1] = 1;
                            bc.cplane_hkl[1][1] = 0, bc.cplane_hkl[2][1] = 0, bc.cplane_hkl[3][1] = 1;
                        });
                    if (seed <= 2 && i % 3 == 1)
                        twins.run(
                            cases[i], [] { twin_fixture::set_twins({{2, 1, 1, 0, 180.0}, {2, 0, 1, 1, 90.0}}, 2); }, false);
                }
            }
        for (unsigned seed = 0; seed < 4; ++seed)
            for (const Case& c : real_crystal_cases(s, 7000u + 1000u * seed + static_cast<unsigned>(s.code) + (s.rhombo ? 100u : 0u)))
                real.run(c);
    }
    std::printf("touching forms: %d single crystals (%d wrong, %d of them told), %d interpenetration twins (%d wrong, %d "
                "told), %d contact twins (%d wrong, %d told), %d real crystals (%d wrong, %d told)\n",
                single.crystals, single.wrong, single.told, twins.crystals, twins.wrong, twins.told, contact.crystals,
                contact.wrong, contact.told, real.crystals, real.wrong, real.told);
    EXPECT_GT(single.crystals, 1000);
    EXPECT_EQ(single.wrong, 0) << single.first_wrong;
    EXPECT_EQ(twins.wrong, 0) << twins.first_wrong;
    EXPECT_EQ(contact.wrong, 0) << contact.first_wrong;
    EXPECT_EQ(real.wrong, 0) << real.first_wrong;
}

// An epitaxial guest and a Cartesian crystal, each with a form touching the edges of a cube.
TEST(TouchingForms, GuestAndCartesianCrystalsWithATouchingForm) {
    const double root2 = 1.41421356237309505;
    Tally guests, cartesian;
    for (double guest_cube : {0.8, 0.83, 0.917})
        for (double d : typed_distances(guest_cube * root2, guest_cube))
            guests.run({"guest cube " + std::to_string(guest_cube) + " {1 1 0} at " + std::to_string(d), [=] {
                            twin_fixture::epitaxial_group(2);
                            bc.form_dist[bc.xtl_form_first[2]] = guest_cube;
                            add_form(2, 1, 1, 0, d);
                        }});
    // Cartesian: the group -3 about [1 1 1]; a cube and a form on its edges or its corners.
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double turn[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    const double back[3][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    const double touching[][4] = {{1, 1, 0, root2}, {1, 1, 1, std::sqrt(3.0)}, {1, 2, 0, 3.0 / std::sqrt(5.0)}};
    for (const auto& t : touching)
        for (double d : typed_distances(t[3], 1.0))
            cartesian.run({"Cartesian cube with (" + std::to_string(t[0]) + " " + std::to_string(t[1]) + " " +
                               std::to_string(t[2]) + ") at " + std::to_string(d),
                           [=] {
                               morph_test::reset_model(1);
                               bc.cartesian_mode = 1;
                               morph_test::set_symmetry_matrix(1, identity);
                               morph_test::set_symmetry_matrix(2, turn);
                               morph_test::set_symmetry_matrix(3, back);
                               morph_test::add_cartesian_form(1, 0, 0, 1.0);
                               const double len = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
                               morph_test::add_cartesian_form(t[0] / len, t[1] / len, t[2] / len, d);
                           }});
    std::printf("touching forms: %d guests (%d wrong, %d told), %d Cartesian crystals (%d wrong, %d told)\n",
                guests.crystals, guests.wrong, guests.told, cartesian.crystals, cartesian.wrong, cartesian.told);
    EXPECT_EQ(guests.wrong, 0) << guests.first_wrong;
    EXPECT_EQ(cartesian.wrong, 0) << cartesian.first_wrong;
}

namespace {

// The box of {1 0 0}, {0 1 0}, {0 0 1} and their opposites in setting s (a random cell of its
// system from seed, or when not fitting one of none), with `count` forms that touch it where the
// user types them: {h k l} (all positive) through its corners, {h k 0} through the edges of
// (1 0 0) and (0 1 0); each at the distance where it touches the others, exact or typed to 3 to 6
// decimals. Many planes pass through each corner or edge.
Case crowded_case(Setting s, unsigned seed, bool fitting, int count, bool edges, int decimals) {
    std::string name = "point group " + std::to_string(s.code) + (s.rhombo ? " rh" : "") + (fitting ? "" : " unfitting") +
                       " seed " + std::to_string(seed) + ", " + std::to_string(count) +
                       (edges ? " forms through edges" : " forms through corners") +
                       (decimals > 0 ? ", typed to " + std::to_string(decimals) + " decimals" : ", exact");
    return {name, [=] {
                std::mt19937 random(seed);
                auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
                auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
                const int pg = s.code > 100 ? s.code - 100 : s.code;
                morph_test::reset_model(s.code);
                if (fitting)
                    random_cell(pg, s.rhombo, random);
                else
                    morph_test::set_cell(uniform(0.7, 1.4), uniform(0.7, 1.4), uniform(0.7, 1.4), uniform(75, 105),
                                         uniform(75, 105), uniform(75, 105));
                for (int axis = 0; axis < 3; ++axis)
                    for (int sign : {1, -1}) add_form(1, sign * (axis == 0), sign * (axis == 1), sign * (axis == 2), 1.0);
                for (int added = 0, tries = 0; added < count && tries < 20 * count; ++tries) {
                    const int h = index(1, 5), k = index(1, 5), l = edges ? 0 : index(1, 5);
                    if (std::gcd(std::gcd(h, k), l) != 1) continue;
                    const int n = add_form(1, h, k, l, 1e3);
                    calculate();
                    if (wxgen.calc_abort) {  // the faces of a form given before
                        bc.xtl_form_last[1] = --bc.nform;
                        continue;
                    }
                    ++added;
                    const double t = tangent_distance(1, n);
                    const double unit = std::pow(10.0, decimals);
                    bc.form_dist[n] = decimals > 0 ? std::round(t * unit) / unit : t;
                }
            }};
}

}  // namespace

// Many forms through the corners or the edges of a box, in every setting on a cell that does not
// fit it, and on its own cell in the point groups whose corners come from the whole face list (no
// sector planes): every face goes to one corner search, and each crystal is the solid of its
// planes, alone and as a contact twin.
TEST(TouchingForms, ManyFormsThroughOneCornerOrEdgeGiveTheSolidOfTheirPlanes) {
    const std::set<int> whole_face_list = {1, 2, 3, 7, 9, 10, 11, 14, 15, 17, 21, 24, 28, 31, 111};
    Tally single, contact;
    for (const Setting& s : all_settings())
        for (bool fitting : {false, true}) {
            if (fitting && (s.rhombo || !whole_face_list.count(s.code))) continue;
            for (unsigned seed = 1; seed <= 3; ++seed)
                for (bool edges : {false, true})
                    for (int count : {4, 8, 12}) {
                        const unsigned at = 500000u + 1000u * static_cast<unsigned>(s.code) + (s.rhombo ? 100u : 0u) +
                                            (fitting ? 50u : 0u) + 10u * seed + (edges ? 1u : 0u);
                        static const int decimals[5] = {0, 3, 4, 5, 6};
                        const Case c = crowded_case(s, at, fitting, count, edges, decimals[(seed * 3 + static_cast<unsigned>(count)) % 5]);
                        single.run(c);
                        if (count == 8 && seed == 1)
                            contact.run(c, [] {
                                twin_fixture::set_twins({{2, 0, 0, 1, 180.0}}, 0);
                                bc.ncplane = 1;
                                bc.cplane_type[1] = 1;
                                bc.cplane_hkl[1][1] = 0, bc.cplane_hkl[2][1] = 0, bc.cplane_hkl[3][1] = 1;
                            });
                    }
        }
    std::printf("forms through one corner or edge: %d crystals (%d wrong, %d told), %d contact twins (%d wrong, %d told)\n",
                single.crystals, single.wrong, single.told, contact.crystals, contact.wrong, contact.told);
    EXPECT_EQ(single.wrong, 0) << single.first_wrong;
    EXPECT_EQ(contact.wrong, 0) << contact.first_wrong;
}

// An interpenetrating guest of 432 (a cube of edge 1.64 on a cubic cell, no sector planes) with
// four to twelve general forms through its corners, exact or typed to 3 to 6 decimals: host and
// guest are each the solid of their planes.
TEST(TouchingForms, AGuestWithManyFormsThroughItsCornersIsTheSolidOfItsPlanes) {
    const int general[12][3] = {{3, 2, 1}, {4, 2, 1}, {5, 3, 1}, {4, 3, 2}, {5, 2, 1}, {6, 4, 1},
                                {7, 3, 2}, {5, 4, 3}, {6, 3, 1}, {7, 4, 2}, {6, 5, 3}, {5, 4, 1}};
    Tally guests;
    for (int count : {4, 8, 12})
        for (int decimals : {0, 3, 4, 5, 6})
            guests.run({"guest with " + std::to_string(count) + " forms, " + std::to_string(decimals) + " decimals", [=] {
                            twin_fixture::epitaxial_group(2);
                            bc.stnet_symbols = 0;
                            bc.point_group[2] = 31;
                            const double cube = bc.form_dist[bc.xtl_form_first[2]];
                            for (int i = 0; i < count; ++i) {
                                const int* f = general[i];
                                const double t = cube * (f[0] + f[1] + f[2]) / std::sqrt(double(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]));
                                const double unit = std::pow(10.0, decimals);
                                add_form(2, f[0], f[1], f[2], decimals > 0 ? std::round(t * unit) / unit : t);
                            }
                        }});
    std::printf("guests with forms through their corners: %d (%d wrong, %d told)\n", guests.crystals, guests.wrong, guests.told);
    EXPECT_EQ(guests.wrong, 0) << guests.first_wrong;
}

// A cube whose corners a form of high indices cuts 5e-6 to 5e-4 of the size deep: the corners the
// corner rule merges there stand off the planes they list by about that much. In the cubic groups
// whose {3 2 -4} or {4 3 2} faces cut every corner, at three scales, alone, as interpenetration and
// contact twins, and on a guest: each crystal is the solid of its planes, within 1e-5 of its volume.
TEST(TouchingForms, CornersCutSlightlyByHighIndices) {
    const double corner = 9.0 / std::sqrt(29.0);  // where a {3 2 4} plane touches the unit cube's corner
    Tally alone, twins, contact, guests;
    for (int code : {28, 29, 31, 32})
        for (double scale : {1e-3, 1.0, 1e3})
            for (double depth : {5e-6, 1e-5, 1.5e-5, 2e-5, 5e-5, 1e-4, 5e-4}) {
                const std::string name = "point group " + std::to_string(code) + " at " + std::to_string(scale) +
                                         " times, cut " + std::to_string(depth);
                const Case c{name, [=] {
                                 morph_test::reset_model(code);
                                 morph_test::set_cell(5, 5, 5, 90, 90, 90);
                                 add_form(1, 1, 0, 0, scale);
                                 add_form(1, 3, 2, -4, scale * (corner - depth));
                             }};
                alone.run(c);
                twins.run(c, [] { twin_fixture::set_twins({{2, 1, 1, 0, 180.0}}, 1); });
                contact.run(c, [] {
                    twin_fixture::set_twins({{2, 0, 0, 1, 180.0}}, 0);
                    bc.ncplane = 1;
                    bc.cplane_type[1] = 1;
                    bc.cplane_hkl[1][1] = 0, bc.cplane_hkl[2][1] = 0, bc.cplane_hkl[3][1] = 1;
                });
                if (code == 32 && scale == 1.0)
                    guests.run({name + " guest", [=] {
                                    twin_fixture::epitaxial_group(2);
                                    const double cube = bc.form_dist[bc.xtl_form_first[2]];
                                    add_form(2, 4, 3, 2, cube * (corner - depth));
                                }});
            }
    std::printf("corners cut slightly: %d alone (%d wrong), %d interpenetration twins (%d wrong), %d contact twins "
                "(%d wrong), %d guests (%d wrong)\n",
                alone.crystals, alone.wrong, twins.crystals, twins.wrong, contact.crystals, contact.wrong, guests.crystals,
                guests.wrong);
    EXPECT_EQ(alone.wrong, 0) << alone.first_wrong;
    EXPECT_EQ(twins.wrong, 0) << twins.first_wrong;
    EXPECT_EQ(contact.wrong, 0) << contact.first_wrong;
    EXPECT_EQ(guests.wrong, 0) << guests.first_wrong;
}

}  // namespace touching_forms_test_file
