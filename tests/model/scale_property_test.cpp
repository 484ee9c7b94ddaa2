// The solid of a crystal does not depend on the units its distances are typed in: every crystal
// computed with its distances times 1e-3, 1 and 1e3 is the half-space intersection of its planes
// (faces narrower than 1e-3 of its size may be absent), with the same faces, corners and edges at
// each scale and its corners scaled.
#include "touching_crystals.h"

#include "morphology_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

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

// Crystal 1 as computed: its counts and its corners divided by the scale.
struct Shape {
    int faces = 0, corners = 0, edges = 0;
    std::vector<oracle::Point> points;
};

Shape shape_of(double times) {
    Shape s;
    s.faces = static_cast<int>(morph_test::bounding_faces(1).size());
    s.corners = bc.xtl_corner_last[1] - bc.xtl_corner_first[1] + 1;
    s.edges = bc.xtl_edge_last[1] - bc.xtl_edge_first[1] + 1;
    for (int c = bc.xtl_corner_first[1]; c <= bc.xtl_corner_last[1]; ++c)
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
