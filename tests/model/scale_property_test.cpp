// The solid of a crystal does not depend on the units its distances are typed in: every crystal
// computed with its distances times 1e-3, 1 and 1e3 is the half-space intersection of its planes
// (faces narrower than 1e-3 of its size may be absent), with the same faces, corners and edges at
// each scale and its corners scaled.
#include "touching_crystals.h"

#include "calc.h"
#include "kdx_read.h"
#include "kdx_write.h"
#include "morphology_fixture.h"
#include "perspective.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace scale_property_test_file {
using namespace touching;

namespace {

struct Form {
    int h, k, l;
    double d;
};

struct Crystal {
    std::string name;
    int code;
    bool rhombo;
    double cell[6];
    std::vector<Form> forms;
};

void build(const Crystal& x) {
    morph_test::reset_model(x.code);
    morph_test::set_cell(x.cell[0], x.cell[1], x.cell[2], x.cell[3], x.cell[4], x.cell[5], x.rhombo ? 1 : 0);
    for (const Form& f : x.forms) add_form(1, f.h, f.k, f.l, f.d);
}

// Crystal j as computed: its counts and its corners divided by the scale.
struct Shape {
    int faces = 0, corners = 0, edges = 0;
    std::vector<oracle::Point> points;
};

Shape shape_of(double times, int j = 1) {
    Shape s;
    s.faces = static_cast<int>(morph_test::bounding_faces(j).size());
    s.corners = bc.xtl_corner_last[j] - bc.xtl_corner_first[j] + 1;
    s.edges = bc.xtl_edge_last[j] - bc.xtl_edge_first[j] + 1;
    for (int c = bc.xtl_corner_first[j]; c <= bc.xtl_corner_last[j]; ++c)
        s.points.push_back({bc.corner_x[c] / times, bc.corner_y[c] / times, bc.corner_z[c] / times});
    return s;
}

// What differs between two shapes of one crystal: the counts, or a corner of one with none of the
// other within 1e-6 of the extent.
std::string shape_difference(const Shape& a, const Shape& b) {
    if (a.faces != b.faces || a.corners != b.corners || a.edges != b.edges)
        return std::to_string(a.faces) + " faces, " + std::to_string(a.corners) + " corners, " + std::to_string(a.edges) +
               " edges against " + std::to_string(b.faces) + ", " + std::to_string(b.corners) + ", " +
               std::to_string(b.edges);
    double extent = 0.0;
    for (const oracle::Point& p : a.points) extent = std::max(extent, oracle::length(p));
    for (const oracle::Point& p : a.points) {
        bool found = false;
        for (const oracle::Point& q : b.points) found = found || oracle::length(oracle::sub(p, q)) <= 1e-6 * extent;
        if (!found)
            return "corner (" + std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + ") moved";
    }
    return "";
}

// What is wrong with the crystal that setup builds, its distances times 1, 1e-3 and 1e3: a refusal,
// a message, a crystal unlike the solid of its planes, or one unlike itself at 1 time. Empty when
// all is right. With said given, every text shown goes there.
std::string wrong_at_any_scale(const std::function<void()>& setup, std::string* said = nullptr) {
    std::string wrong;
    Shape unit;
    for (double times : {1.0, 1e-3, 1e3}) {
        setup();
        for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= times;
        const std::vector<std::string> texts = calculate();
        const std::string r = judge(texts);
        const std::string at = "at " + std::to_string(times) + " times: ";
        if (said != nullptr)
            for (const std::string& t : texts) *said += at + t + "; ";
        if (!r.empty()) {
            wrong += at + r;
        } else if (times == 1.0) {
            unit = shape_of(times);
        } else {
            const std::string d = shape_difference(shape_of(times), unit);
            if (!d.empty()) wrong += at + d + "; ";
        }
    }
    return wrong;
}

// The z component of the unit normal of (h k l) in a hexagonal cell a, a, c.
double hexagonal_normal_z(int h, int k, int l, double a, double c) {
    const double g2 = 4.0 / (3.0 * a * a) * (h * h + h * k + k * k) + static_cast<double>(l * l) / (c * c);
    return l / c / std::sqrt(g2);
}

// Forms of a hexagonal cell whose planes pass through the point (0 0 apex), their distances typed
// to five decimals.
std::vector<Form> through_apex(const std::vector<std::array<int, 3>>& indices, double a, double c, double apex) {
    std::vector<Form> out;
    for (const auto& i : indices)
        out.push_back({i[0], i[1], i[2], std::round(apex * hexagonal_normal_z(i[0], i[1], i[2], a, c) * 1e5) / 1e5});
    return out;
}

// Runs crystals at every scale, counting them and keeping what was wrong.
struct Tally {
    int crystals = 0, wrong = 0;
    std::string first_wrong;

    void run(const std::string& name, const std::function<void()>& setup) {
        ++crystals;
        const std::string r = wrong_at_any_scale(setup);
        if (!r.empty() && ++wrong <= 8) first_wrong += "\n" + name + ": " + r;
    }
};

// A crystal of point group code on rhombohedral axes, a from 3 to 20 and alpha from 40 to 119
// degrees, with random forms (indices up to 2, distances 1 to 20) until it closes; and the same with
// one more form touching its corners, at the distance typed to 4 decimals. Empty when none closes.
std::vector<Crystal> rhombohedral_crystals(int code, unsigned seed) {
    std::mt19937 random(seed);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const double a = uniform(3, 20), alpha = uniform(40, 119);
    Crystal x{"point group " + std::to_string(code) + " rh seed " + std::to_string(seed), code, true,
              {a, a, a, alpha, alpha, alpha}, {}};
    for (int tries = 0; tries < 12; ++tries) {
        Form f{index(-2, 2), index(-2, 2), index(-2, 2), uniform(1, 20)};
        if (f.h == 0 && f.k == 0 && f.l == 0) continue;
        x.forms.push_back(f);
        build(x);
        calculate();
        if (wxgen.calc_abort) {
            x.forms.pop_back();
            continue;
        }
        if (solid_of(1).bounded) break;
    }
    if (!solid_of(1).bounded) return {};
    std::vector<Crystal> out{x};
    Form t{0, 0, 0, 0};
    do {
        t = {index(-3, 3), index(-3, 3), index(-3, 3), 1e3};
    } while (t.h == 0 && t.k == 0 && t.l == 0);
    x.forms.push_back(t);
    build(x);
    const int n = bc.nform;
    calculate();
    if (wxgen.calc_abort || parallel_to_another_form(1, n)) return out;
    const double d = tangent_distance(1, n);
    if (!std::isfinite(d) || !(d > 0.0)) return out;
    x.forms.back().d = std::round(d * 1e4) / 1e4;
    x.name += " touching";
    out.push_back(x);
    return out;
}

// Five forms of 6/mmm or -3m1 through the apex of a random hexagonal cell, typed to five decimals
// (indices up to 3); forms again while two of them have faces in one plane.
Crystal apex_crystal(int code, unsigned seed) {
    std::mt19937 random(seed);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const double a = uniform(3, 10), c = uniform(3, 12), apex = uniform(2, 12);
    Crystal x{"point group " + std::to_string(code) + " apex seed " + std::to_string(seed), code, false, {a, a, c, 90, 90, 120}, {}};
    for (int tries = 0; tries < 20; ++tries) {
        std::vector<std::array<int, 3>> indices;
        while (indices.size() < 5) {
            const std::array<int, 3> f{index(0, 3), index(0, 3), index(1, 3)};
            if (f[0] != 0 || f[1] != 0) indices.push_back(f);
        }
        x.forms = through_apex(indices, a, c, apex);
        build(x);
        calculate();
        if (!wxgen.calc_abort) break;
    }
    return x;
}

// Cells on which the point groups are tried: each fits some groups and not others. Flagged: on
// rhombohedral axes whatever the group (as an import of a cell with three equal angles sets them).
struct Cell {
    const char* name;
    double cell[6];
    bool flagged = false;
};
const std::vector<Cell> trial_cells = {
    {"triclinic", {1.0, 1.2, 0.9, 80, 97, 108}},
    {"monoclinic alpha", {1.0, 1.2, 1.5, 105, 90, 90}},
    {"monoclinic beta", {1.0, 1.2, 1.5, 90, 105, 90}},
    {"monoclinic gamma", {1.0, 1.2, 1.5, 90, 90, 105}},
    {"orthorhombic", {1.0, 1.2, 0.9, 90, 90, 90}},
    {"tetragonal", {1.1, 1.1, 0.9, 90, 90, 90}},
    {"hexagonal", {1.1, 1.1, 0.9, 90, 90, 120}},
    {"cubic", {1.0, 1.0, 1.0, 90, 90, 90}},
    {"rhombohedral", {1.0, 1.0, 1.0, 75, 75, 75}},
    {"rhombohedral on rhombohedral axes", {1.0, 1.0, 1.0, 75, 75, 75}, true},
    {"cubic on rhombohedral axes", {1.0, 1.0, 1.0, 90, 90, 90}, true},
};

// Faces across the six axis directions, which close the crystal in every group; special forms; general forms.
const std::vector<Form> trial_forms = {
    {1, 0, 0, 1.0}, {0, 1, 0, 1.1}, {0, 0, 1, 1.2},  {-1, 0, 0, 1.15}, {0, -1, 0, 1.05}, {0, 0, -1, 0.95},
    {1, 1, 0, 1.3}, {1, 1, 1, 1.45}, {1, 2, 3, 1.6}, {-2, 1, 1, 1.35}, {3, -1, 2, 1.7}, {1, -2, 2, 1.5},
};

}  // namespace

// Point groups on cells that do not fit them: the faces are the copies of the forms by their
// indices, and the solid is the intersection of those faces, not a copy of one sector. Cells that
// nearly fit may take either road.
TEST(ScaleProperty, PointGroupsOnCellsThatDoNotFitThem) {
    const std::vector<Form> pinacoids_and_111 = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1.3}};
    const std::vector<Crystal> cases = {
        {"2/m, alpha 105", 5, false, {1, 1.2, 1.5, 105, 90, 90}, pinacoids_and_111},
        {"2/m, gamma 105", 5, false, {1, 1.2, 1.5, 90, 90, 105}, pinacoids_and_111},
        {"2/m, beta 105 (fits)", 5, false, {1, 1.2, 1.5, 90, 105, 90}, pinacoids_and_111},
        {"2/m, beta 90.0000001", 5, false, {1, 1.2, 1.5, 90, 90.0000001, 90}, pinacoids_and_111},
        {"mmm, gamma 90.00000001", 8, false, {1, 1.2, 1.5, 90, 90, 90.00000001}, pinacoids_and_111},
        {"mmm, gamma 90.0000001", 8, false, {1, 1.2, 1.5, 90, 90, 90.0000001}, pinacoids_and_111},
        {"mmm, gamma 90.000001", 8, false, {1, 1.2, 1.5, 90, 90, 90.000001}, pinacoids_and_111},
        {"6/mmm, gamma 119.9999999", 27, false, {1, 1, 1.5, 90, 90, 119.9999999}, pinacoids_and_111},
        {"4/mmm, gamma 120", 20, false, {1, 1, 1.5, 90, 90, 120}, {{1, 0, 0, 1}, {0, 0, 1, 1.2}, {1, 1, 1, 1.4}, {2, 1, 3, 1.5}}},
        {"m-3m, a = b = c, alpha 75", 32, false, {1, 1, 1, 75, 75, 75}, {{1, 0, 0, 1}, {1, 1, 1, 1.1}, {1, 2, 3, 1.6}}},
        {"-3m on rhombohedral axes, alpha 75 90 90", 13, true, {1, 1, 1, 75, 90, 90}, {{1, 0, 0, 1}, {1, 1, 0, 1.2}, {1, 2, 3, 1.5}}},
    };
    for (const Crystal& x : cases) {
        SCOPED_TRACE(x.name);
        EXPECT_EQ(wrong_at_any_scale([&] { build(x); }), "");
    }
}

// Every point-group setting on cells that fit it and cells that do not, with special and general
// forms, at 1e-3, 1 and 1e3 times.
TEST(ScaleProperty, EveryPointGroupOnEveryCellIsTheSolidOfItsFaces) {
    Tally tally;
    for (const Setting& s : all_settings())
        for (const Cell& c : trial_cells) {
            if (c.flagged && s.rhombo) continue;  // the rhombohedral settings are on every cell
            for (size_t general : {0u, 1u}) {
                Crystal x{std::string("point group ") + std::to_string(s.code) + (s.rhombo ? " rh" : "") + " on " + c.name +
                              (general ? ", general forms" : ", special forms"),
                          s.code, s.rhombo || c.flagged,
                          {c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5]},
                          {}};
                for (size_t i = 0; i < trial_forms.size(); ++i)
                    if (i < 6 || (i < 8) == !general) x.forms.push_back(trial_forms[i]);
                tally.run(x.name, [x] { build(x); });
            }
        }
    std::printf("point groups on cells: %d crystals (%d wrong)\n", tally.crystals, tally.wrong);
    EXPECT_EQ(tally.wrong, 0) << tally.first_wrong;
}

// Crystals each once wrong at some size: rhombohedral cells of the groups with mirrors (the wedge
// corner on the threefold axis), a mirror group at a thousandth, and forms through one apex typed
// to five decimals, more than a corner lists.
TEST(ScaleProperty, RhombohedralMirrorAndApexCrystals) {
    const double r3 = 9.6370450853814287, c3 = 11.013587672133518;
    const std::vector<Crystal> cases = {
        {"R-3m rhombohedron at 7", 13, true, {5, 5, 5, 75, 75, 75}, {{1, 0, 0, 7}}},
        {"R3m two rhombohedra at 7", 12, true, {5, 5, 5, 75, 75, 75}, {{1, 0, 0, 7}, {-1, 0, 0, 7}}},
        {"R-3m a 9.48 alpha 114", 13, true, {9.48, 9.48, 9.48, 114, 114, 114}, {{1, 0, 0, 5}}},
        {"R-3m a 9.48 alpha 114 with {0 1 -1}", 13, true, {9.48, 9.48, 9.48, 114, 114, 114}, {{1, 0, 0, 5}, {0, 1, -1, 4}}},
        {"R-3m a 8.9667 alpha 56.96",
         13,
         true,
         {8.9667, 8.9667, 8.9667, 56.96, 56.96, 56.96},
         {{-2, 1, 0, 2.4}, {1, -2, 1, 1.0}, {2, -2, 1, 2.4}}},
        // At 1e-3 times the prism cuts a band 2.7e-7 high: its corners above and below are two.
        {"mmm at a thousandth", 8, false, {8.8077, 6.6254, 6.589, 90, 90, 90}, {{-1, -1, 0, 1.7609}, {2, 2, -1, 1.634}}},
        // {2 2 1} lies in the zone of {3 1 1} and {1 3 1}: slivers from the apex to the equator, and
        // 36 planes through the apex, more than a corner lists.
        {"6/mmm slivers in a zone through the apex",
         27,
         false,
         {r3, r3, c3, 90, 90, 120},
         {{3, 1, 3, 1.0862}, {0, 3, 2, 0.91832}, {3, 1, 1, 0.41888}, {2, 2, 1, 0.43521}}},
        // A plane 2e-6 of the size outside a face is no face: the cube, not "no solid" nor one plane.
        {"cube with {2 0 0} 2e-6 of the size outside", 32, false, {1, 1, 1, 90, 90, 90}, {{1, 0, 0, 100}, {2, 0, 0, 100.0002}}},
    };
    for (const Crystal& x : cases) {
        SCOPED_TRACE(x.name);
        EXPECT_EQ(wrong_at_any_scale([&] { build(x); }), "");
    }
}

// Forms through one apex typed to five decimals, where the faces of one form cut the apex off in
// slivers narrower than the corner rule resolves: the apex is one corner, where the faces it keeps
// meet, and the volume is the solid's (it was 1e-4 short, the corner left at one sliver's end).
TEST(ScaleProperty, ApexCutOffInNarrowSlivers) {
    const std::vector<Crystal> cases = {
        {"6/mmm with a prism", 27, false, {1.3849409493748777, 1.3849409493748777, 1.2279201432685443, 90, 90, 120},
         {{1, 0, 0, 1.0930674910779683}, {1, 1, 3, 1.27192}, {0, 0, 1, 1.4775}, {3, 3, 1, 0.27296}, {3, 0, 2, 0.80624},
          {3, 2, 1, 0.32307}, {2, 2, 1, 0.40097}}},
        {"622 needle", 24, false, {3.8838888578924755, 3.8838888578924755, 10.889800393687432, 90, 90, 120},
         {{0, 2, 1, 0.72561}, {2, 1, 3, 1.57145}, {3, 1, 1, 0.40578}, {3, 2, 1, 0.33604}}},
        {"622 seven forms", 24, false, {7.030577509025111, 7.030577509025111, 7.5929719693782118, 90, 90, 120},
         {{1, 2, 1, 1.04497}, {1, 2, 2, 1.86751}, {1, 3, 1, 0.78213}, {2, 0, 3, 2.77032}, {2, 1, 1, 1.04497},
          {3, 2, 1, 0.65183}, {3, 3, 2, 1.06249}}},
    };
    for (const Crystal& x : cases) {
        SCOPED_TRACE(x.name);
        EXPECT_EQ(wrong_at_any_scale([&] { build(x); }), "");
    }
}

// Generated crystals at 1e-3, 1 and 1e3 times: every point-group setting with a form touching a
// corner or an edge of the others (exact, typed to 3 to 5 decimals, cut 1e-6 to 1e-2 of the size
// inside); rhombohedral cells of every trigonal group, with and without a touching form; forms of
// 6/mmm and -3m1 through one apex.
TEST(ScaleProperty, GeneratedCrystalsAreTheSameAtEveryScale) {
    Tally touching, rhombohedral, apex;
    for (const Setting& s : all_settings())
        for (unsigned seed = 1; seed <= 3; ++seed)
            for (bool edge : {false, true}) {
                const unsigned at = 300000u * (s.rhombo ? 2 : 1) + 1000u * static_cast<unsigned>(s.code) + 10u * seed;
                const std::vector<Case> cases = touching_cases(s, at + (edge ? 1 : 0), edge);
                // Not the cut of exactly 1e-5 of the size (the inside tolerance): whether that plane
                // passes through a corner is decided by rounding, at each scale anew.
                for (size_t i = 0; i < cases.size(); ++i)
                    if (i != 5) touching.run(cases[i].name, cases[i].build);
            }
    for (int code = 9; code <= 13; ++code)
        for (unsigned seed = 1; seed <= 40; ++seed)
            for (const Crystal& x : rhombohedral_crystals(code, 5000u + 100u * static_cast<unsigned>(code) + seed))
                rhombohedral.run(x.name, [x] { build(x); });
    for (int code : {27, 13})
        for (unsigned seed = 1; seed <= 60; ++seed) {
            const Crystal x = apex_crystal(code, 9000u + seed);
            apex.run(x.name, [x] { build(x); });
        }
    std::printf("scale property: %d touching (%d wrong), %d rhombohedral (%d wrong), %d apex (%d wrong)\n",
                touching.crystals, touching.wrong, rhombohedral.crystals, rhombohedral.wrong, apex.crystals, apex.wrong);
    EXPECT_GT(touching.crystals, 1000);
    EXPECT_GT(rhombohedral.crystals, 200);
    EXPECT_EQ(touching.wrong, 0) << touching.first_wrong;
    EXPECT_EQ(rhombohedral.wrong, 0) << rhombohedral.first_wrong;
    EXPECT_EQ(apex.wrong, 0) << apex.first_wrong;
}

// Polar crystals, a plate, a needle and one with a form far outside among them, with a face through
// the centre or 0.5e-12 to 1e-6 of their thickness from it, at 1e-3, 1 and 1e3 times: each is the solid of its planes, the same at every scale, and nothing is
// said (no face near the centre makes the tolerances finer than the crystal).
TEST(ScaleProperty, FaceNearTheCentre) {
    const struct {
        const char* name;
        Crystal crystal;  // the face near the centre comes last
    } polar[] = {
        {"6mm", {"", 25, false, {1, 1, 1, 90, 90, 120}, {{1, 0, 0, 1}, {1, 0, 1, 1.2}, {0, 0, 1, 1.3}, {0, 0, -1, 0}}}},
        {"3m", {"", 12, false, {1, 1, 1.3, 90, 90, 120}, {{1, 0, 0, 1}, {-1, 0, 0, 1.4}, {1, 0, 1, 1.2}, {0, 0, 1, 1.3}, {0, 0, -1, 0}}}},
        {"4mm", {"", 18, false, {1, 1, 0.8, 90, 90, 90}, {{1, 0, 0, 1}, {1, 1, 1, 1.5}, {0, 0, 1, 1.3}, {0, 0, -1, 0}}}},
        {"mm2", {"", 6, false, {1, 1.2, 0.9, 90, 90, 90}, {{1, 0, 0, 1}, {0, 1, 0, 1.1}, {1, 1, 1, 1.6}, {0, 0, 1, 1.2}, {0, 0, -1, 0}}}},
        {"2", {"", 3, false, {1, 1.2, 0.9, 90, 105, 90}, {{1, 0, 0, 1}, {0, 0, 1, 1.1}, {1, 1, 1, 1.5}, {0, 1, 0, 1.2}, {0, -1, 0, 0}}}},
        {"m", {"", 4, false, {1, 1.2, 0.9, 90, 105, 90}, {{0, 1, 0, 1}, {1, 0, 0, 1}, {-1, 0, 0, 1.1}, {1, 1, 1, 1.6}, {0, 0, 1, 1.2}, {0, 0, -1, 0}}}},
        {"1", {"", 1, false, {1, 1.2, 0.9, 80, 105, 95}, {{1, 0, 0, 1}, {-1, 0, 0, 1.1}, {0, 1, 0, 1.2}, {0, -1, 0, 0.9}, {0, 0, 1, 1.3}, {1, 1, 1, 1.5}, {0, 0, -1, 0}}}},
        {"6mm plate 1:1e4", {"", 25, false, {1, 1, 1, 90, 90, 120}, {{1, 0, 0, 1e4}, {1, 0, 1, 9999}, {0, 0, 1, 2}, {0, 0, -1, 0}}}},
        {"4mm with a pyramid 1e6 out", {"", 18, false, {1, 1, 1, 90, 90, 90}, {{1, 0, 0, 1}, {0, 0, 1, 1.3}, {1, 0, 1, 1e6}, {0, 0, -1, 0}}}},
        {"4mm needle 1e4:1", {"", 18, false, {1, 1, 1, 90, 90, 90}, {{1, 0, 0, 1}, {1, 1, 0, 1.4}, {1, 1, 1, 5774}, {0, 0, 1, 1e4}, {0, 0, -1, 0}}}},
    };
    for (const auto& p : polar)
        for (double near : {0.0, 5e-13, 1e-12, 1e-10, 1e-9, 1e-8, 1e-6}) {
            char name[80];
            std::snprintf(name, sizeof name, "%s with a face %g from the centre", p.name, near);
            SCOPED_TRACE(name);
            Crystal x = p.crystal;
            x.forms.back().d = near;
            std::string said;
            EXPECT_EQ(wrong_at_any_scale([&] { build(x); }, &said), "");
            EXPECT_EQ(said, "");
        }
}

// Random crystals of the polar groups with a face through the centre or 1e-9 of their size from
// it, at 1e-3, 1 and 1e3 times.
TEST(ScaleProperty, GeneratedPolarCrystalsWithAFaceNearTheCentre) {
    Tally polar;
    int closed = 0;
    for (int code : {1, 3, 4, 6, 9, 12, 14, 18, 21, 25, 112})
        for (unsigned seed = 1; seed <= 12; ++seed) {
            std::mt19937 random(7000u + 100u * static_cast<unsigned>(code) + seed);
            auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
            auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
            const Form pedion = code == 3 ? Form{0, -1, 0, 0} : Form{0, 0, -1, 0};
            morph_test::reset_model(code);
            random_cell(code > 100 ? code - 100 : code, false, random);
            Crystal x{"point group " + std::to_string(code) + " seed " + std::to_string(seed), code, false,
                      {bc.cell_a[1], bc.cell_b[1], bc.cell_c[1], bc.cell_alpha[1], bc.cell_beta[1], bc.cell_gamma[1]}, {}};
            for (int n = 0; n < 5; ++n) {
                Form f{index(-2, 2), index(-2, 2), index(-2, 2), uniform(1, 2)};
                if ((f.h != 0 || f.k != 0 || f.l != 0) && !(f.h == pedion.h && f.k == pedion.k && f.l == pedion.l)) x.forms.push_back(f);
            }
            x.forms.push_back(pedion);
            build(x);
            calculate();
            if (wxgen.calc_abort) continue;
            const oracle::Solid solid = solid_of(1);
            if (!solid.bounded || solid.faces.size() < 4 || !(solid.extent < 100.0)) continue;
            ++closed;
            for (double near : {0.0, 1e-9}) {
                Crystal y = x;
                y.forms.back().d = near;
                polar.run(x.name + " at " + std::to_string(near), [y] { build(y); });
            }
        }
    std::printf("polar: %d closed, %d crystals (%d wrong)\n", closed, polar.crystals, polar.wrong);
    EXPECT_GT(closed, 40);
    EXPECT_EQ(polar.wrong, 0) << polar.first_wrong;
}

namespace {

// Every length a crystal file holds: the forms' central distances, the guests' contact distances
// and translations.
std::vector<double*> lengths_of_model() {
    std::vector<double*> out;
    for (int n = 1; n <= bc.nform; ++n) out.push_back(&bc.form_dist[n]);
    if (bc.epitaxy_state == step_off) return out;
    for (int k = 2; k <= bc.ncrystal && k <= cap_crystals; ++k)
        for (double* x : {&bc.epi_dist[k], &bc.epi_translation_par[k], &bc.epi_translation_perp[k]}) out.push_back(x);
    return out;
}

// The lengths of crystal k alone (k >= 2: with its contact distance and translations).
std::vector<double*> lengths_of_crystal(int k) {
    std::vector<double*> out;
    for (int n = bc.xtl_form_first[k]; n <= bc.xtl_form_last[k]; ++n) out.push_back(&bc.form_dist[n]);
    if (k >= 2)
        for (double* x : {&bc.epi_dist[k], &bc.epi_translation_par[k], &bc.epi_translation_perp[k]}) out.push_back(x);
    return out;
}

std::vector<double> values_of(const std::vector<double*>& lengths) {
    std::vector<double> out;
    for (const double* x : lengths) out.push_back(*x);
    return out;
}

// Opens a crystal file as File > Open reads it (its messages answered OK).
void read_crystal(const std::string& path) {
    morph_test::reset_model(32);
    int err = 0;
    {
        kaldex::test::ScriptedSeam seam;
        seam.allow_any(wxOK);
        finoutr(0, path.c_str(), err);
    }
    ASSERT_EQ(err, 0) << path;
    bc.clino_view = 0;  // the stored view plays no part
}

std::string example(const char* name) { return std::string(KALDEX_SOURCE_DIR) + "/examples/" + name; }

// The model saved to path with nothing said, and opened again: its lengths are typed.
void expect_saved_as_typed(const std::string& path, const std::vector<double>& typed) {
    int err = 0;
    {
        kaldex::test::ScriptedSeam seam;
        finoutw(path.c_str(), err);
        EXPECT_EQ(seam.seen().size(), 0u);
    }
    ASSERT_EQ(err, 0);
    read_crystal(path);
    EXPECT_EQ(values_of(lengths_of_model()), typed);
}

// Every crystal of the model as computed (main crystal, twin individuals, guests), its corners
// divided by times.
std::vector<Shape> crystals_of_model(double times) {
    std::vector<Shape> out;
    for (int k = 1; k <= bc.ncrystal && k <= cap_crystals; ++k) {
        Shape s;
        s.faces = bc.xtl_face_last[k] - bc.xtl_face_first[k] + 1;
        s.corners = bc.xtl_corner_last[k] - bc.xtl_corner_first[k] + 1;
        s.edges = bc.xtl_edge_last[k] - bc.xtl_edge_first[k] + 1;
        for (int c = bc.xtl_corner_first[k]; c <= bc.xtl_corner_last[k]; ++c)
            s.points.push_back({bc.corner_x[c] / times, bc.corner_y[c] / times, bc.corner_z[c] / times});
        out.push_back(s);
    }
    return out;
}

// What differs between the crystals of a model and those of the model at size 1: a count, or a
// corner of one with none of the other within tolerance times the extent.
std::string model_difference(const std::vector<Shape>& a, const std::vector<Shape>& b, double tolerance) {
    if (a.size() != b.size()) return std::to_string(a.size()) + " crystals against " + std::to_string(b.size());
    double extent = 0.0;
    for (const Shape& s : b)
        for (const oracle::Point& p : s.points) extent = std::max(extent, oracle::length(p));
    for (size_t k = 0; k < a.size(); ++k) {
        const Shape &x = a[k], &y = b[k];
        const std::string at = "crystal " + std::to_string(k + 1) + ": ";
        if (x.faces != y.faces || x.corners != y.corners || x.edges != y.edges)
            return at + std::to_string(x.faces) + " faces, " + std::to_string(x.corners) + " corners, " +
                   std::to_string(x.edges) + " edges against " + std::to_string(y.faces) + ", " +
                   std::to_string(y.corners) + ", " + std::to_string(y.edges);
        for (const oracle::Point& p : x.points) {
            bool found = false;
            for (const oracle::Point& q : y.points) found = found || oracle::length(oracle::sub(p, q)) <= tolerance * extent;
            if (!found) return at + "corner (" + std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + ") moved";
        }
    }
    return "";
}

// The numbers the drawing and the files take from a calculation: finite.
std::string unfinite_result() {
    for (int c = 1; c <= bc.ncorner; ++c)
        if (!std::isfinite(bc.corner_x[c]) || !std::isfinite(bc.corner_y[c]) || !std::isfinite(bc.corner_z[c]))
            return "corner " + std::to_string(c);
    for (int f = 1; f <= bc.nface; ++f)
        if (!std::isfinite(bc.face_dist[f]) || !std::isfinite(bc.face_centre[f][1])) return "face " + std::to_string(f);
    if (!std::isfinite(bc.calc_extent) || !(bc.calc_extent > 0.0)) return "extent";
    if (!std::isfinite(bc.calc_extent2) || !(bc.calc_extent2 > 0.0)) return "drawing extent";
    for (int i = 1; i <= 3; ++i)
        if (!std::isfinite(wxgen.model_centre[i])) return "model centre";
    return "";
}

const char* const all_examples[] = {
    "quartz.kdx",         "octahedron.kdx",          "cube.kdx",
    "contact_twin.kdx",   "interpenetration_twin.kdx", "spinel_twin_cube.kdx",
    "epitaxial_pair.kdx", "cartesian_cube.kdx",      "decagonal_prism.kdx",
    "icosahedral_dodecahedron.kdx", "icosahedral_icosahedron.kdx",
};

// The volume of crystal j's solid in units of unit cubed (so that a crystal whose volume no number
// holds has one), from the half-space intersection of its planes.
double volume_in(double unit, int j = 1) {
    std::vector<oracle::HalfSpace> planes = oracle::crystal_planes(j);
    for (oracle::HalfSpace& h : planes) h.d /= unit;
    const std::vector<oracle::Point> corners = corners_in_computed_order(j);
    oracle::Point inside{0, 0, 0};
    for (const oracle::Point& p : corners)
        for (int i = 0; i < 3; ++i) inside[i] += p[i] / unit / static_cast<double>(corners.size());
    return oracle::intersect(planes, inside).volume;
}

}  // namespace

// Every example crystal (single crystals, twins, an epitaxial pair, Cartesian crystals) with every
// length times 1e-300 to 1e300 is the crystal at size 1, scaled: the same crystals, faces, corners
// and edges, nothing said, every computed number finite, and the typed lengths unchanged. A contact
// guest stands 0.001 above its host in the user's units (less on a host smaller than 1), which
// moves it by up to 0.001 of the size between sizes.
TEST(ScaleProperty, ExamplesAtEverySizeANumberHolds) {
    const double sizes[] = {1e-300, 1e-250, 1e-200, 1e-170, 1e-160, 1e-158, 1e-155, 1e-120,
                            1e120,  1e155,  1e160,  1e200,  1e250,  1e300};
    for (const char* name : all_examples) {
        SCOPED_TRACE(name);
        read_crystal(example(name));
        ASSERT_EQ(calculate(), std::vector<std::string>{});
        ASSERT_EQ(wxgen.calc_abort, 0);
        const std::vector<Shape> unit = crystals_of_model(1.0);
        const bool guests = bc.epitaxy_state != step_off;
        for (double times : sizes) {
            SCOPED_TRACE(times);
            read_crystal(example(name));
            const std::vector<double*> lengths = lengths_of_model();
            for (double* x : lengths) *x *= times;
            const std::vector<double> typed = values_of(lengths);
            EXPECT_EQ(calculate(), std::vector<std::string>{});
            ASSERT_EQ(wxgen.calc_abort, 0);
            EXPECT_EQ(model_difference(crystals_of_model(times), unit, guests ? 2e-3 : 1e-6), "");
            EXPECT_EQ(unfinite_result(), "");
            EXPECT_EQ(values_of(lengths_of_model()), typed);
        }
    }
}

// A crystal that is a power of two times another is calculated to the same numbers, multiplied by it.
TEST(ScaleProperty, PowersOfTwoGiveTheSameNumbersScaled) {
    for (const char* name : {"quartz.kdx", "contact_twin.kdx", "decagonal_prism.kdx"}) {
        SCOPED_TRACE(name);
        read_crystal(example(name));
        for (double* x : lengths_of_model()) *x = std::ldexp(*x, -900);
        ASSERT_EQ(calculate(), std::vector<std::string>{});
        std::vector<double> small;
        for (int c = 1; c <= bc.ncorner; ++c) small.insert(small.end(), {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]});
        read_crystal(example(name));
        for (double* x : lengths_of_model()) *x = std::ldexp(*x, 900);
        ASSERT_EQ(calculate(), std::vector<std::string>{});
        std::vector<double> large;
        for (int c = 1; c <= bc.ncorner; ++c)
            large.insert(large.end(), {std::ldexp(bc.corner_x[c], -1800), std::ldexp(bc.corner_y[c], -1800),
                                       std::ldexp(bc.corner_z[c], -1800)});
        EXPECT_EQ(small, large);
    }
}

// Crystals beyond what the calculation resolves get one message saying what to change, the
// calculation ends, and what the user typed is kept as typed, so the crystal is saved and opens
// again: a guest 1e160 to 1e308 times its host, and whole crystals whose corners would lie
// beyond 1e301 or within 1e-301 of the centre (subnormal distances among them).
TEST(ScaleProperty, LengthsBeyondWhatTheCalculationResolvesAreToldAndKept) {
    const struct {
        const char* name;
        int crystal;  // 0: every length
        double times;
        const char* said;
    } cases[] = {
        {"guest times 1e308", 2, 1e308, "span more than the calculation resolves"},
        {"guest times 1e160", 2, 1e160, "span more than the calculation resolves"},
        {"guest times 1e-300", 2, 1e-300, "span more than the calculation resolves"},
        {"host times 1e-200", 1, 1e-200, "span more than the calculation resolves"},
        {"pair times 1e305", 0, 1e305, "too large for the calculation"},
        {"pair times 1e-305", 0, 1e-305, "too small for the calculation"},
        {"pair times 1e-315", 0, 1e-315, "too small for the calculation"},
    };
    const kaldex::test::TempDir dir("kaldex-scale-");
    ASSERT_TRUE(dir.ok());
    const std::string saved = std::string(dir.c_str()) + "/saved.kdx";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        read_crystal(example("epitaxial_pair.kdx"));
        ASSERT_EQ(calculate(), std::vector<std::string>{});
        const double draw_scale = bc.draw_scale, extent = bc.calc_extent;
        for (double* x : c.crystal == 0 ? lengths_of_model() : lengths_of_crystal(c.crystal)) *x *= c.times;
        const std::vector<double> typed = values_of(lengths_of_model());
        std::vector<std::string> said;
        {
            kaldex::test::ScriptedSeam seam;
            seam.allow_any(wxOK);
            EXPECT_FALSE(calcall_keeping_data());
            for (const auto& p : seam.seen()) said.push_back(p.text);
        }
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
        EXPECT_EQ(values_of(lengths_of_model()), typed);
        EXPECT_EQ(bc.draw_scale, draw_scale);
        EXPECT_EQ(bc.calc_extent, extent);
        expect_saved_as_typed(saved, typed);
    }
    // Within the span: a guest 1e150 times its host is calculated, each crystal as at size 1.
    read_crystal(example("epitaxial_pair.kdx"));
    ASSERT_EQ(calculate(), std::vector<std::string>{});
    const std::vector<Shape> unit = crystals_of_model(1.0);
    read_crystal(example("epitaxial_pair.kdx"));
    for (double* x : lengths_of_crystal(2)) *x *= 1e150;
    EXPECT_EQ(calculate(), std::vector<std::string>{});
    const std::vector<Shape> large = crystals_of_model(1.0);
    ASSERT_EQ(large.size(), unit.size());
    for (size_t k = 0; k < unit.size(); ++k) {
        EXPECT_EQ(large[k].faces, unit[k].faces);
        EXPECT_EQ(large[k].corners, unit[k].corners);
        EXPECT_EQ(large[k].edges, unit[k].edges);
    }
    EXPECT_EQ(unfinite_result(), "");
}

// Quartz with every central distance times 1e-158, as saved: the file opens and calculates to
// quartz, with nothing said.
TEST(ScaleProperty, TheFileOfATinyQuartzOpens) {
    read_crystal(example("quartz.kdx"));
    ASSERT_EQ(calculate(), std::vector<std::string>{});
    const std::vector<Shape> unit = crystals_of_model(1.0);
    read_crystal(std::string(KALDEX_SOURCE_DIR) + "/tests/model/scale_files/quartz_times_1e-158.kdx");
    EXPECT_NEAR(bc.form_dist[1], 1e-158, 1e-170);
    EXPECT_EQ(calculate(), std::vector<std::string>{});
    EXPECT_EQ(model_difference(crystals_of_model(1e-158), unit, 1e-6), "");
    EXPECT_EQ(unfinite_result(), "");
}

// A face far nearer the centre than its crystal's size (1e-100 to 1e-200 of it) is a face through
// the centre at every size: nothing is said, and the crystal is the one at size 1, scaled, with
// its distances as typed.
TEST(ScaleProperty, AFaceFarNearerTheCentreThanTheSize) {
    const Crystal polar{"4mm", 18, false, {1, 1, 0.8, 90, 90, 90}, {{1, 0, 0, 1}, {1, 1, 1, 1.5}, {0, 0, 1, 1.3}, {0, 0, -1, 0}}};
    build(polar);
    ASSERT_EQ(calculate(), std::vector<std::string>{});
    const Shape unit = shape_of(1.0);
    for (double times : {1e-100, 1.0, 1e100, 1e300})
        for (double near : {1e-100, 1e-140, 1e-200}) {
            SCOPED_TRACE(std::to_string(near) + " at " + std::to_string(times));
            build(polar);
            for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= times;
            bc.form_dist[bc.nform] = near * times;
            const std::vector<double> typed = values_of(lengths_of_model());
            EXPECT_EQ(calculate(), std::vector<std::string>{});
            EXPECT_EQ(shape_difference(shape_of(times), unit), "");
            EXPECT_EQ(values_of(lengths_of_model()), typed);
        }
}

// A closed crystal with a face 1e-200 or 1e-300 of its size from the centre, in both modes and at
// sizes 1e-50 to 1e50: the solid of its planes, nothing said.
TEST(ScaleProperty, AFaceNearTheCentreNeverStopsAClosedCrystal) {
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (bool cartesian : {false, true})
        for (double near : {1e-200, 1e-300})
            for (double times : {1e-50, 1.0, 1e50}) {
                char what[80];
                std::snprintf(what, sizeof what, "%s, (0 0 -1) at %g, times %g", cartesian ? "Cartesian box" : "6mm",
                              near, times);
                SCOPED_TRACE(what);
                if (cartesian) {
                    morph_test::reset_model(1);
                    bc.cartesian_mode = 1;
                    bc.sym_sign_mode[1] = sign_mode_plus;
                    morph_test::set_symmetry_matrix(1, identity);
                    for (const auto& f : std::vector<std::array<double, 4>>{
                             {1, 0, 0, 1}, {-1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}, {0, 0, 1, 0.5}})
                        morph_test::add_cartesian_form(f[0], f[1], f[2], f[3] * times);
                    morph_test::add_cartesian_form(0, 0, -1, near * times);
                } else {
                    build({"6mm", 25, false, {1, 1, 1.2, 90, 90, 120},
                                          {{1, 0, 0, times}, {0, 0, 1, 0.5 * times}, {0, 0, -1, near * times}}});
                }
                const std::vector<double> typed = values_of(lengths_of_model());
                const std::vector<std::string> said = calculate();
                EXPECT_EQ(judge(said), "");
                EXPECT_EQ(said, std::vector<std::string>{});
                EXPECT_EQ(values_of(lengths_of_model()), typed);
            }
}

// A needle and a plate longer or wider than the calculation resolves, 1e155 to 1e300 times their
// thickness: each told in one message, its distances kept.
TEST(ScaleProperty, NeedlesAndPlatesBeyondTheSpanAreTold) {
    for (double length : {1e155, 1e200, 1e300})
        for (bool needle : {true, false}) {
            char what[80];
            std::snprintf(what, sizeof what, "%s %g", needle ? "needle" : "plate", length);
            SCOPED_TRACE(what);
            build({"4/mmm", 20, false, {1, 1, 1, 90, 90, 90},
                                  {{1, 0, 0, needle ? 1.0 : length}, {0, 0, 1, needle ? length : 1.0}}});
            const std::vector<double> typed = values_of(lengths_of_model());
            const std::vector<std::string> said = calculate();
            EXPECT_NE(wxgen.calc_abort, 0);
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].find("span more than the calculation resolves"), std::string::npos) << said[0];
            EXPECT_EQ(values_of(lengths_of_model()), typed);
        }
}

// A form far outside the crystal is no face: the cube at every size, nothing said, the distances
// kept; also where the form lies farther out than the span the calculation resolves (a
// Donnay-Harker list of a steep law holds such forms). The cube has a second form near it, {1 1 0}
// just outside its edges, as such a list has.
TEST(ScaleProperty, AFormFarOutsideTheCrystal) {
    const Crystal cube{"cube", 32, false, {1, 1, 1, 90, 90, 90}, {{1, 0, 0, 1}, {1, 1, 0, 1.5}}};
    build(cube);
    ASSERT_EQ(calculate(), std::vector<std::string>{});
    const Shape unit = shape_of(1.0);
    for (double times : {1e-300, 1.0, 1e300})
        for (double far : {1e100, 1e149, 1e160, 1e280}) {
            SCOPED_TRACE(std::to_string(far) + " at " + std::to_string(times));
            Crystal x = cube;
            x.forms.push_back({1, 1, 1, far});
            build(x);
            for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= times;
            if (!std::isfinite(bc.form_dist[bc.nform]) || bc.form_dist[bc.nform] == 0.0) continue;
            const std::vector<double> typed = values_of(lengths_of_model());
            EXPECT_EQ(calculate(), std::vector<std::string>{});
            EXPECT_EQ(shape_difference(shape_of(times), unit), "");
            EXPECT_EQ(values_of(lengths_of_model()), typed);
        }
}

// A form that repeats a face of the first form, at any tiny distance, is deleted with one notice:
// every other distance stays bit for bit, the crystal is the one without it, and the session saves
// and opens with the same distances.
TEST(ScaleProperty, ARepeatedFormAtATinyDistanceChangesNothingElse) {
    const kaldex::test::TempDir dir("kaldex-repeat-");
    ASSERT_TRUE(dir.ok());
    const std::string saved = std::string(dir.c_str()) + "/saved.kdx";
    for (const char* name : {"cube.kdx", "quartz.kdx", "decagonal_prism.kdx"}) {
        read_crystal(example(name));
        ASSERT_EQ(calculate(), std::vector<std::string>{}) << name;
        const std::vector<Shape> unit = crystals_of_model(1.0);
        // A face of form 1 other than its first: its indices (its normal in the Cartesian mode).
        int face = 0;
        for (int f = bc.form_first_face[1] + 1; f <= bc.nface && face == 0; ++f)
            if (bc.face_form[f] == 1) face = f;
        ASSERT_GT(face, 0) << name;
        const int hkl[3] = {bc.face_hkl[face][1], bc.face_hkl[face][2], bc.face_hkl[face][3]};
        const double q[3] = {bc.face_q[face][1], bc.face_q[face][2], bc.face_q[face][3]};
        for (double tiny : {5e-324, 1e-320, 1e-310, 2.2e-308, 1e-250, 1e-200, 1e-155}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(tiny));
            read_crystal(example(name));
            const std::vector<double> typed = values_of(lengths_of_model());
            if (bc.cartesian_mode)
                morph_test::add_cartesian_form(q[0], q[1], q[2], tiny);
            else
                morph_test::add_form(hkl[0], hkl[1], hkl[2], tiny);
            std::vector<std::string> said;
            {
                kaldex::test::ScriptedSeam seam;
                seam.allow_any(wxOK);
                EXPECT_TRUE(calcall_keeping_data());
                for (const auto& p : seam.seen()) said.push_back(p.text);
            }
            ASSERT_EQ(said.size(), 1u) << said[0] << " / " << said.back();
            EXPECT_NE(said[0].find("delete"), std::string::npos) << said[0];
            EXPECT_EQ(values_of(lengths_of_model()), typed);
            EXPECT_EQ(model_difference(crystals_of_model(1.0), unit, 1e-12), "");
            expect_saved_as_typed(saved, typed);
        }
    }
}

// A lone form refused as too small for the calculation is put back as typed, and saved so.
TEST(ScaleProperty, ARefusedTinyFormIsPutBackAsTyped) {
    const kaldex::test::TempDir dir("kaldex-tiny-");
    ASSERT_TRUE(dir.ok());
    const std::string saved = std::string(dir.c_str()) + "/saved.kdx";
    for (const char* typed : {"1e-310", "5e-324", "2.2e-308", "1.5e-320"}) {
        SCOPED_TRACE(typed);
        const double tiny = std::strtod(typed, nullptr);
        read_crystal(example("cube.kdx"));
        ASSERT_EQ(bc.nform, 1);
        bc.form_dist[1] = tiny;
        {
            kaldex::test::ScriptedSeam seam;
            seam.allow_any(wxOK);
            EXPECT_FALSE(calcall_keeping_data());
            ASSERT_EQ(seam.seen().size(), 1u);
            EXPECT_NE(seam.seen()[0].text.find("too small"), std::string::npos) << seam.seen()[0].text;
        }
        EXPECT_EQ(bc.form_dist[1], tiny);
        expect_saved_as_typed(saved, {tiny});
        std::FILE* file = std::fopen(saved.c_str(), "r");
        ASSERT_NE(file, nullptr);
        std::string text;
        for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
        std::fclose(file);
        EXPECT_NE(text.find(std::string(" ") + typed + " "), std::string::npos) << text;
    }
}

// Open and nearly open crystals with forms near the centre beside forms at 1, in point groups that
// do not fit the hexagonal cell and in one that does: the calculation ends with one of its own
// messages or gives the solid of the planes, whatever the nearness; nothing crashes.
TEST(ScaleProperty, OpenCrystalsWithFormsNearTheCentre) {
    const char* true_messages[] = {"Closed form not defined", "Faces, corners and edges do not close",
                                   "enclose no solid", "span more than the calculation resolves"};
    const std::pair<const char*, int> groups[] = {{"3", 9}, {"4", 14}, {"4mm", 18}, {"6", 21}};
    for (const auto& [group, code] : groups)
        for (double near : {1e-180, 1e-200, 1e-250, 1e-300, 1.0}) {
            SCOPED_TRACE(std::string(group) + " near " + std::to_string(near));
            build({group, code, false, {4.9134, 4.9134, 4.9134, 90, 90, 120},
                   {{1, 0, 0, 1.0}, {1, 0, 1, 1.35 * near}, {5, 1, 1, 1.9 * near}, {-2, -2, 0, 1.0}}});
            const std::vector<std::string> said = calculate();
            if (said.empty()) {
                EXPECT_EQ(judge(said), "");
                continue;
            }
            for (const std::string& t : said) {
                bool known = false;
                for (const char* m : true_messages) known = known || t.find(m) != std::string::npos;
                EXPECT_TRUE(known) << t;
            }
        }
}

// A face near the centre beside a form far outside the crystal: the crystal is the one without the
// far form, nothing said, the distances kept. Among them planes that, brought near size 1 for the
// hull library, lie too near the centre for it to tell, and far forms that the crystal's unit
// takes near the largest number.
TEST(ScaleProperty, AFaceNearTheCentreAndAFarFormOutside) {
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    struct Case {
        const char* name;
        std::function<void(bool with_far)> setup;
        int crystal = 1;
    };
    const auto pyramid_forms = [](bool with_far) {
        std::vector<Form> forms = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, -1, 1}, {1, 1, 1, 1e-150}};
        if (with_far) forms.push_back({1, 0, 1, 1e160});
        return forms;
    };
    const std::vector<Case> cases = {
        {"Cartesian box",
         [&](bool with_far) {
             morph_test::reset_model(1);
             bc.cartesian_mode = 1;
             bc.sym_sign_mode[1] = sign_mode_plus;
             morph_test::set_symmetry_matrix(1, identity);
             for (const auto& f : std::vector<std::array<double, 4>>{{1, 0, 0, 1}, {-1, 0, 0, 1}, {0, 1, 0, 1},
                                                                     {0, -1, 0, 1}, {0, 0, 1, 0.5}, {0, 0, -1, 1e-150}})
                 morph_test::add_cartesian_form(f[0], f[1], f[2], f[3]);
             if (with_far) morph_test::add_cartesian_form(1, 1, 1, 1e160);
         }},
        {"4mm inverted pyramid", [&](bool with_far) { build({"4mm", 18, false, {1, 1, 1, 90, 90, 90}, pyramid_forms(with_far)}); }},
        {"4mm guest inverted pyramid",
         [&](bool with_far) {
             build({"cube", 32, false, {1, 1, 1, 90, 90, 90}, {{1, 0, 0, 1}}});
             bc.ncrystal = 2;
             bc.xtl_form_first[2] = bc.nform + 1;
             bc.point_group[2] = 18;
             bc.cell_a[2] = bc.cell_b[2] = bc.cell_c[2] = 1.0;
             bc.cell_alpha[2] = bc.cell_beta[2] = bc.cell_gamma[2] = 90.0;
             for (const Form& f : pyramid_forms(with_far)) add_form(2, f.h, f.k, f.l, f.d);
             bc.epi_contact_type[2] = 2;
             bc.epi_dist[2] = 0.0;
             const int entries[4][3] = {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}};
             for (int e = 0; e < 4; ++e)
                 for (int i = 0; i < 3; ++i) bc.epi_hkl[i + 1][e][2] = entries[e][i];
             bc.epitaxy_state = 1;
         },
         2},
        {"3 pyramid at 8.8e-70 beside one at 1e-96, far forms",
         [](bool with_far) {
             std::vector<Form> forms = {{0, 1, 2, 1e-96}, {2, 0, 1, 8.8e-70}, {0, 0, -1, 8.35}};
             if (with_far) forms.insert(forms.end(), {{-2, 0, 3, 1e204}, {3, 3, 1, 1e204}, {-2, 1, 0, 1e204}});
             build({"3", 9, false, {4.9134, 4.9134, 5.4052, 90, 90, 120}, forms});
         }},
        {"6/mmm plate at 1e-30, far forms at 1.36e280",
         [](bool with_far) {
             std::vector<Form> forms = {{0, 0, 2, 1e-30}, {2, 1, 1, 7.44e-29}};
             if (with_far) forms.insert(forms.end(), {{5, 5, 3, 1.36e280}, {4, 6, -6, 1.36e280}});
             build({"6/mmm", 27, false, {3.2165, 3.2165, 4.7156, 90, 90, 120}, forms});
         }},
        {"1 corner cut",
         [](bool with_far) {
             std::vector<Form> forms = {{1, 0, 0, 1}, {-1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                        {0, -1, 0, 1e-200}, {0, 0, -1, 1e-200}};
             if (with_far) forms.push_back({1, 1, 1, 1e160});
             build({"1", 1, false, {1, 1, 1, 90, 90, 90}, forms});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup(false);
        ASSERT_EQ(calculate(), std::vector<std::string>{});
        const Shape without = shape_of(1.0, c.crystal);
        c.setup(true);
        const std::vector<double> typed = values_of(lengths_of_model());
        EXPECT_EQ(calculate(), std::vector<std::string>{});
        EXPECT_EQ(shape_difference(shape_of(1.0, c.crystal), without), "");
        EXPECT_EQ(values_of(lengths_of_model()), typed);
    }
}

// Forms far out beside faces near the centre, each crystal answered OK where it is open: the solid
// its planes bound, as the forms are typed. The far forms of a crystal its near forms close stay
// outside it and distinct planes stay distinct; an open crystal keeps its real faces however far
// out they lie, and every state saves as typed.
TEST(ScaleProperty, FarFormsKeepTheSolidOfTheirPlanes) {
    const kaldex::test::TempDir dir("kaldex-far-forms-");
    ASSERT_TRUE(dir.ok());
    const std::string saved = std::string(dir.c_str()) + "/saved.kdx";
    struct Case {
        Crystal crystal;
        bool open;
        int faces, corners, edges;
        double unit, volume;  // the volume in units of unit cubed
    };
    const std::vector<Case> cases = {
        {{"1, real faces at 2^996 times the nearest", 1, false, {4.9134, 4.9134, 4.9134, 90, 90, 120},
          {{1, 0, 0, 1.0}, {1, 0, 1, 1e-300}, {5, 1, 1, 1.4e-300}, {-2, -2, 0, 0.5}}},
         true, 7, 10, 15, 1.0, 6.551},
        {{"m-3m, parallel forms far outside", 32, false, {1, 1, 1, 90, 90, 90},
          {{1, 0, 0, 1e-30}, {1, 1, 1, 1e250}, {2, 2, 2, 1e260}}},
         false, 6, 8, 12, 1e-30, 8.0},
        {{"1, a real face past 2^900 times the nearest", 1, false, {1.0018, 0.6066, 1.1621, 84.786, 109.959, 76.252},
          {{1, 0, 0, 3e133}, {-2, -2, 2, 9e-141}, {-3, -1, -3, 2e-91}, {-2, -2, 0, 3e-167}, {2, -2, 3, 2e16}}},
         true, 8, 12, 18, 1e133, 109.63},
        // Its typed 1e10 lies past what a number holds in the unit of the faces at 1e-300: held
        // at 2^1000 of that unit, the crystal is closed by imaginary faces beyond it.
        {{"1, a real face that the unit takes past what a number holds", 1, false, {4.9134, 4.9134, 4.9134, 90, 90, 120},
          {{1, 0, 0, 1e10}, {1, 0, 1, 1e-300}, {5, 1, 1, 1.4e-300}, {-2, -2, 0, 1.0}}},
         true, 7, 10, 15, 1.0, 12718.38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crystal.name);
        build(c.crystal);
        const std::vector<double> typed = values_of(lengths_of_model());
        {
            kaldex::test::ScriptedSeam seam;
            seam.allow_any(wxOK);
            calcall();
            std::vector<std::string> said;
            for (const auto& p : seam.seen()) said.push_back(p.text.substr(0, 23));
            EXPECT_EQ(said, c.open ? std::vector<std::string>{"Closed form not defined"} : std::vector<std::string>{});
        }
        ASSERT_EQ(wxgen.calc_abort, 0);
        const Shape s = shape_of(1.0);
        EXPECT_EQ(std::vector<int>({s.faces, s.corners, s.edges}), std::vector<int>({c.faces, c.corners, c.edges}));
        EXPECT_NEAR(volume_in(c.unit), c.volume, 1e-4 * c.volume);
        EXPECT_EQ(values_of(lengths_of_model()), typed);
        expect_saved_as_typed(saved, typed);
    }
}

// Point group 1 with two pedions near the centre beside forms at 1 does not close: answered OK,
// the question of imaginary edges closes it with imaginary faces. Typed as forms and opened from
// its file, the crystal then calculated has a finite extent, its picture finite settings, and
// Save writes the forms as typed, with nothing said, to a file that opens again.
TEST(ScaleProperty, AnOpenCrystalClosedByImaginaryFacesSavesAndOpens) {
    const kaldex::test::TempDir dir("kaldex-imaginary-");
    ASSERT_TRUE(dir.ok());
    const std::string typed_file = std::string(dir.c_str()) + "/typed.kdx";
    const std::string saved = std::string(dir.c_str()) + "/saved.kdx";
    for (double near : {1e-180, 1e-250, 1e-300}) {
        SCOPED_TRACE(near);
        const Crystal open{"1", 1, false, {4.9134, 4.9134, 4.9134, 90, 90, 120},
                           {{1, 0, 0, 1.0}, {1, 0, 1, near}, {5, 1, 1, 1.4 * near}, {-2, -2, 0, 1.0}}};
        for (bool opened : {false, true}) {
            SCOPED_TRACE(opened ? "opened from its file" : "typed");
            build(open);
            const std::vector<double> typed = values_of(lengths_of_model());
            if (opened) expect_saved_as_typed(typed_file, typed);
            {
                kaldex::test::ScriptedSeam seam;
                seam.expect("Closed form not defined: 4 faces, 0 corners, 0 edges - do you want to calculate again to "
                            "find imaginary edges?",
                            "", wxOK);
                calcall();
                EXPECT_TRUE(seam.done());
            }
            ASSERT_EQ(wxgen.calc_abort, 0);
            EXPECT_EQ(unfinite_result(), "");
            // Closed by six imaginary faces at 1.5, the two faces at 1 as typed.
            const Shape s = shape_of(1.0);
            EXPECT_EQ(std::vector<int>({s.faces, s.corners, s.edges}), std::vector<int>({8, 12, 18}));
            EXPECT_NEAR(volume_in(1.0), 10.299, 1e-3);
            double scale = 0.0;
            maxscale(400, 300, scale);
            EXPECT_TRUE(std::isfinite(bc.draw_scale));
            EXPECT_TRUE(std::isfinite(wxgen.disp_h) && std::isfinite(wxgen.disp_v));
            expect_saved_as_typed(saved, typed);
        }
    }
}

// An open crystal whose first corners lie farther out than the squares of their coordinates hold
// (answered OK): its imaginary faces stand beyond those corners, and it is the polyhedron of its
// planes, every corner finite. The solid is compared in a power of two of its size, where the
// half-space intersection's products stay numbers.
TEST(ScaleProperty, AnOpenCrystalWhoseFirstCornersLieFarOutIsClosed) {
    const struct {
        Crystal crystal;
        int faces, corners, edges;
    } cases[] = {
        {{"faces at 1e20 beside faces at 1e-180", 1, false, {4.9134, 4.9134, 4.9134, 90, 90, 120},
          {{1, 0, 0, 1e20}, {1, 0, 1, 1e-180}, {5, 1, 1, 1.4e-180}, {-2, -2, 0, 0.5e20}}},
         7, 10, 15},
        {{"faces at 1 typed before faces at 1e-300", 1, false, {4.9134, 4.9134, 4.9134, 90, 90, 120},
          {{1, 0, 0, 1}, {-2, -2, 0, 1}, {1, 0, 1, 1e-300}, {5, 1, 1, 1.4e-300}}},
         8, 12, 18},
        {{"faces at 1e300 beside faces at 1e120", 1, false, {4.9134, 4.9134, 4.9134, 90, 90, 120},
          {{1, 0, 0, 1e300}, {1, 0, 1, 1e120}, {5, 1, 1, 1.4e120}, {-2, -2, 0, 1e300}}},
         8, 12, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crystal.name);
        build(c.crystal);
        {
            kaldex::test::ScriptedSeam seam;
            seam.allow_any(wxOK);
            calcall();
        }
        ASSERT_EQ(wxgen.calc_abort, 0);
        ASSERT_EQ(unfinite_result(), "");
        const Shape s = shape_of(1.0);
        EXPECT_EQ(std::vector<int>({s.faces, s.corners, s.edges}), std::vector<int>({c.faces, c.corners, c.edges}));
        const int size = std::ilogb(bc.calc_extent);
        for (int n = 1; n <= bc.ncorner; ++n)
            for (double* x : {&bc.corner_x[n], &bc.corner_y[n], &bc.corner_z[n]}) *x = std::ldexp(*x, -size);
        for (int f = 1; f <= bc.nface; ++f) bc.face_dist[f] = std::ldexp(bc.face_dist[f], -size);
        oracle::Point at;
        const oracle::Solid solid = solid_of(1, 0, &at);
        EXPECT_EQ(oracle::compare_with_solid(1, solid, at), "");
    }
}

}  // namespace scale_property_test_file
