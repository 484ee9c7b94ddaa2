// The corner search on crystals at the edge of double precision, against an exact (long double)
// intersection of the same half-spaces.
#include "calc.h"
#include "corners.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace extreme_scale_test_file {
using namespace morph_test;

namespace {

struct Exact {
    long double p[3];
    std::vector<int> faces;  // ascending
};

// Every triple of the crystal's face planes intersected in long double; a point is a vertex when
// no plane has it outside by more than rounding, and a plane is on it within rounding.
std::vector<Exact> exact_vertices(int j) {
    struct P {
        long double n[3], d;
        int face;
    };
    std::vector<P> planes;
    for (int f = bc.xtl_face_first[j]; f <= bc.xtl_face_last[j]; ++f)
        planes.push_back({{bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]}, bc.face_dist[f], f});
    const size_t n = planes.size();
    auto offset = [&](const P& q, const long double* p) { return q.n[0] * p[0] + q.n[1] * p[1] + q.n[2] * p[2] - q.d; };
    // The largest of |p| and |d| times 1e-13; the point's part is found once per point, as the
    // hundreds of millions of triples make this the test's inner loop.
    auto point_size = [](const long double* p) {
        const long double x = std::fabs(p[0]), y = std::fabs(p[1]), z = std::fabs(p[2]);
        const long double xy = x < y ? y : x;
        return xy < z ? z : xy;
    };
    auto room_of = [](long double size, long double d) {
        const long double ad = std::fabs(d);
        return 1e-13L * (size < ad ? ad : size);
    };
    auto room = [&](const long double* p, long double d) { return room_of(point_size(p), d); };
    std::vector<Exact> out;
    size_t hint = 0;
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b) {
            const long double* u = planes[a].n;
            const long double* v = planes[b].n;
            const long double uv[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            for (size_t c = b + 1; c < n; ++c) {
                const long double* w = planes[c].n;
                const long double det = w[0] * uv[0] + w[1] * uv[1] + w[2] * uv[2];
                if (std::fabs(det) < 1e-12L) continue;
                const long double vw[3] = {v[1] * w[2] - v[2] * w[1], v[2] * w[0] - v[0] * w[2], v[0] * w[1] - v[1] * w[0]};
                const long double wu[3] = {w[1] * u[2] - w[2] * u[1], w[2] * u[0] - w[0] * u[2], w[0] * u[1] - w[1] * u[0]};
                long double p[3];
                for (int i = 0; i < 3; ++i) p[i] = (planes[a].d * vw[i] + planes[b].d * wu[i] + planes[c].d * uv[i]) / det;
                const long double size = point_size(p);
                if (offset(planes[hint], p) > room_of(size, planes[hint].d)) continue;
                bool inside = true;
                for (size_t i = 0; i < n && inside; ++i)
                    if (offset(planes[i], p) > room_of(size, planes[i].d)) inside = false, hint = i;
                if (!inside) continue;
                bool known = false;
                for (const Exact& e : out)
                    if (std::max({std::fabs(e.p[0] - p[0]), std::fabs(e.p[1] - p[1]), std::fabs(e.p[2] - p[2])}) <=
                        10 * room(p, 0))
                        known = true;
                if (known) continue;
                Exact e{{p[0], p[1], p[2]}, {}};
                for (const P& q : planes)
                    if (std::fabs(offset(q, p)) <= room(p, q.d)) e.faces.push_back(q.face);
                out.push_back(e);
            }
        }
    return out;
}

// The engine's corners of crystal 1 are the exact vertices, each with exactly the planes through it.
void expect_exact_corners(const std::vector<Exact>& exact) {
    const int c0 = bc.xtl_corner_first[1], c1 = bc.xtl_corner_last[1];
    EXPECT_EQ(c1 - c0 + 1, static_cast<int>(exact.size())) << "number of corners";
    for (const Exact& e : exact) {
        const long double size = std::max({std::fabs(e.p[0]), std::fabs(e.p[1]), std::fabs(e.p[2]), 1.0L});
        int found = 0;
        for (int c = c0; c <= c1 && !found; ++c)
            if (std::fabs(bc.corner_x[c] - e.p[0]) <= 1e-9L * size && std::fabs(bc.corner_y[c] - e.p[1]) <= 1e-9L * size &&
                std::fabs(bc.corner_z[c] - e.p[2]) <= 1e-9L * size)
                found = c;
        ASSERT_NE(found, 0) << "no corner at " << static_cast<double>(e.p[0]) << " " << static_cast<double>(e.p[1]) << " "
                            << static_cast<double>(e.p[2]);
        std::vector<int> listed;
        for (int m = 1; m <= bc.corner_nface[found]; ++m) listed.push_back(bc.corner_face[m][found]);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, e.faces) << "faces of corner " << found;
    }
}

struct Form {
    int h, k, l;
    double dist;
};

struct Crystal {
    const char* name;
    int point_group;
    double a, b, c, beta;
    std::vector<Form> forms;
};

void build(const Crystal& x) {
    reset_model(x.point_group);
    set_cell(x.a, x.b, x.c, 90, x.beta, 90);
    for (const Form& f : x.forms) add_form(f.h, f.k, f.l, f.dist);
}

// Body-centred cubic iron and chromium, Donnay-Harker forms up to index 6 under the growth law
// d exp(-d), the 20 of smallest weight: a plane passes 2e-5 (iron) and 3e-5 (chromium) off a corner.
const Crystal iron{"bcc Fe",
                   32,
                   2.8665,
                   2.8665,
                   2.8665,
                   90,
                   {{6, 6, 6, 1},
                    {4, 6, 6, 1.0753609479003121},
                    {5, 5, 6, 1.0839571927482317},
                    {2, 6, 6, 1.1305654818337971},
                    {0, 6, 6, 1.1511269055602715},
                    {3, 5, 6, 1.1618746784900595},
                    {4, 4, 6, 1.1729555415909578},
                    {4, 5, 5, 1.1843872766711012},
                    {1, 5, 6, 1.2083812428393326},
                    {2, 4, 6, 1.2475313571615767},
                    {3, 3, 6, 1.2615251681198139},
                    {2, 5, 5, 1.2615251681198139},
                    {0, 1, -1, 1.2755781491112894},
                    {0, 4, 6, 1.276039087457153},
                    {3, 4, 5, 1.2911055725295066},
                    {4, 4, -4, 1.3067597012756147},
                    {1, 3, 6, 1.323039365090686},
                    {2, 2, 6, 1.3399854465124592},
                    {1, 4, 5, 1.357641961242765},
                    {0, 2, 6, 1.3760561315639082}}};
const Crystal chromium{"bcc Cr",
                       32,
                       2.91,
                       2.91,
                       2.91,
                       90,
                       {{6, 6, 6, 1},
                        {4, 6, 6, 1.0748757189127975},
                        {5, 5, 6, 1.0834100017009936},
                        {2, 6, 6, 1.1296568693783806},
                        {0, 6, 6, 1.1500445097258114},
                        {3, 5, 6, 1.1606977672629719},
                        {4, 4, 6, 1.1716784660053714},
                        {4, 5, 5, 1.1830039031490323},
                        {1, 5, 6, 1.206764645771045},
                        {0, 1, -1, 1.2421281649594769},
                        {2, 4, 6, 1.2455030963776643},
                        {3, 3, 6, 1.2593398172490649},
                        {2, 5, 5, 1.2593398172490649},
                        {0, 4, 6, 1.2736849595525943},
                        {3, 4, 5, 1.2885697015456781},
                        {4, 4, -4, 1.304027650733242},
                        {1, 3, 6, 1.3200949996808347},
                        {2, 2, 6, 1.3368106576808247},
                        {1, 4, 5, 1.3542163351608016},
                        {0, 2, 6, 1.3723565443356889}}};
// A C2/m crystal under the growth law exp(-d): distances from 1 to 6.4e8, a plate 2 thick whose
// corners lie 3.4e8 out.
const Crystal plate{"C2/m plate",
                    5,
                    11.712916762035555,
                    4.4304570077058063,
                    25.485954070344089,
                    111.54410620279241,
                    {{0, 0, -1, 1},
                     {2, 0, -2, 58094856.882001601},
                     {2, 0, -1, 60117861.824072525},
                     {2, 0, -3, 77940438.909727007},
                     {2, 0, 0, 84993396.114342004},
                     {2, 0, -4, 128176801.43308727},
                     {2, 0, 1, 142778168.04674882},
                     {2, 0, -5, 222865157.07802799},
                     {2, 0, 2, 247827267.29472989},
                     {1, 1, -1, 313722953.43495405},
                     {1, 1, 0, 325641167.41863972},
                     {1, 1, -2, 341847882.77906287},
                     {2, 0, -6, 374583036.09445149},
                     {1, 1, 1, 378731439.72242969},
                     {2, 0, 3, 411639712.0250026},
                     {1, 1, -3, 412543238.2709645},
                     {1, 1, 2, 477057940.71548092},
                     {1, 1, -4, 530384068.46424389},
                     {1, 1, 3, 625059398.54795074},
                     {2, 0, 4, 638008639.12855947}}};

}  // namespace

// Crystals whose distances lie close together or span eight orders of magnitude: the corners are
// the exact vertices of the half-space intersection, with exactly the planes through them.
TEST(ExtremeScales, CornersAreTheExactVertices) {
    for (const Crystal* x : {&iron, &chromium, &plate}) {
        std::vector<Exact> exact;
        for (CornerSearch method : {CornerSearch::triples, CornerSearch::candidates}) {
            SCOPED_TRACE(std::string(x->name) + (method == CornerSearch::triples ? ", triple search" : ", candidates"));
            build(*x);
            corner_search_method = method;
            ScriptedSeam seam;  // no message
            calcall();
            corner_search_method = CornerSearch::automatic;
            ASSERT_EQ(wxgen.calc_abort, 0);
            if (exact.empty()) exact = exact_vertices(1);
            expect_exact_corners(exact);
        }
    }
}

// A crystal reaching 1e9 times its size (here its smallest distance): rounding of its corners reaches the
// tolerances, and the calculation says so once.
TEST(ExtremeScales, BeyondResolutionIsSaidOnce) {
    build({"P2 needle",
           3,
           26.138979171435111,
           12.942397192339971,
           4.4903639276722362,
           105.32410162508583,
           {{1, 0, 0, 1},
            {-1, -1, 0, 887300.1729402598},
            {1, 1, 0, 887300.1729402598},
            {-2, -1, 0, 10635439.140896026},
            {2, 1, 0, 10635439.140896026},
            {-3, -1, 0, 77183568.185073391},
            {3, 1, 0, 77183568.185073391},
            {0, -2, 0, 137405098.72167894},
            {0, 2, 0, 137405098.72167894},
            {-1, -2, 0, 168366983.15576252},
            {1, 2, 0, 168366983.15576252},
            {-4, -1, 0, 307303506.24093699},
            {4, 1, 0, 307303506.24093699},
            {-3, -2, 0, 526907463.98967856},
            {3, 2, 0, 526907463.98967856},
            {-5, -1, 0, 809249952.7023735},
            {5, 1, 0, 809249952.7023735},
            {2, 0, -1, 1011176266.5951111},
            {1, 0, -1, 1016657404.7397499},
            {3, 0, -1, 1151267018.6130557}}});
    bc.sym_sign_mode[1] = 1;
    ScriptedSeam seam;
    seam.expect("The corners of the crystal lie up to 1.01e+09 times its size from the origin (its size: the central "
                "distance of its nearest face, or where a face lies near the centre the radius of the largest sphere "
                "inside it), more than the corner search can resolve - corners and edges may be wrong",
                "Message");
    calcall();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 0);
}

// The calculation's unit: 1 for a crystal whose size (its nearest central distance, or where a face
// lies near the centre the next) lies within 2^10.5 of 1, else the power of two nearest it; and far
// above 1 where a length reaches past 2^300 (here a form far outside the cube).
TEST(ExtremeScales, TheUnitIsOneForCrystalsNearSize1) {
    const struct {
        const char* name;
        int code;
        std::vector<Form> forms;
        int exponent;
    } cases[] = {
        {"cube at 1", 32, {{1, 0, 0, 1.0}}, 0},
        {"cube at 2^10", 32, {{1, 0, 0, 1024.0}}, 0},
        {"cube at 1400", 32, {{1, 0, 0, 1400.0}}, 0},
        {"cube at 1500", 32, {{1, 0, 0, 1500.0}}, 11},
        {"cube at 2^-10", 32, {{1, 0, 0, std::ldexp(1.0, -10)}}, 0},
        {"cube at 6.8e-4", 32, {{1, 0, 0, 6.8e-4}}, -11},
        {"cube at 1 with {1 1 1} at 2^305", 32, {{1, 0, 0, 1.0}, {1, 1, 1, std::ldexp(1.0, 305)}}, 6},
        {"6mm at 1500 with its pedion at 1e-9", 25, {{1, 0, 0, 1500.0}, {0, 0, 1, 2250.0}, {0, 0, -1, 1e-9}}, 11},
        {"6mm at 1 with its pedion at 1e-9", 25, {{1, 0, 0, 1.0}, {0, 0, 1, 1.5}, {0, 0, -1, 1e-9}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_model(c.code);
        if (c.code == 25) set_cell(1.0, 1.0, 1.3, 90, 90, 120);
        for (const Form& f : c.forms) add_form(f.h, f.k, f.l, f.dist);
        std::vector<double> typed;
        for (int n = 1; n <= bc.nform; ++n) typed.push_back(bc.form_dist[n]);
        {
            ScriptedSeam seam;  // no message
            wxgen.calc_abort = 0;
            CalculationUnits units;
            EXPECT_EQ(wxgen.calc_abort, 0);
            EXPECT_EQ(units.unit().exponent, c.exponent);
            for (int n = 1; n <= bc.nform; ++n) EXPECT_EQ(bc.form_dist[n], std::ldexp(typed[n - 1], -c.exponent));
        }
        for (int n = 1; n <= bc.nform; ++n) EXPECT_EQ(bc.form_dist[n], typed[n - 1]);
    }
}

// The calculation's own units give back every typed distance bit for bit: a cube far from size 1
// with a form far outside it (which sets no size and does not come back exactly from the units of
// the cube) or far inside it.
TEST(ExtremeScales, TypedDistancesComeBackBitForBit) {
    const struct {
        double cube, far;
    } cases[] = {{1e-300, 1e9}, {1e-300, 3.3e-7}, {1e300, 1e-5}, {1e-200, 1e200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cube << " and " << c.far);
        reset_model(32);
        add_form(1, 0, 0, c.cube);
        add_form(1, 1, 1, c.far);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        calcall();
        EXPECT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(bc.form_dist[1], c.cube);
        EXPECT_EQ(bc.form_dist[2], c.far);
    }
}

}  // namespace extreme_scale_test_file
