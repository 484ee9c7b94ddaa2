// The pair search of the intercrystal step against the plain scan it stands in for: the same
// corners in the same order with the same faces, the same edges and the same messages, on twins
// and epitaxial groups, random ones among them with planes that touch the solid or nearly do.
#include "intercrystal.h"

#include "calc.h"
#include "calc_outcome.h"
#include "morphology_fixture.h"
#include "twin_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace intercrystal_search_test_file {
using namespace morph_test;
using twin_fixture::Operator;

namespace {

Outcome calculate_with(IntercrystalSearch method, const ct_bc& start) {
    return calculate_switched(intercrystal_search_method, method, IntercrystalSearch::pairs, start);
}

// Both searches on the model as it stands; false after a difference.
bool expect_same_result(const std::string& name) {
    static ct_bc start;
    std::memcpy(&start, &bc, sizeof bc);
    const Outcome pairs = calculate_with(IntercrystalSearch::pairs, start);
    const Outcome scan = calculate_with(IntercrystalSearch::scan, start);
    EXPECT_TRUE(pairs == scan) << name << "\n scan:  " << describe(scan) << "\n pairs: " << describe(pairs);
    return pairs == scan;
}

// Form n's distance moved to the crystal's reach in its direction less by, so that its faces
// become tiny (by > 0), touch the solid (0) or lie just outside (by < 0).
void graze_form(int n, double by) {
    const int f = bc.form_first_face[n];
    if (f < 1 || f > bc.nface) return;
    double reach = -HUGE_VAL;
    for (int c = bc.xtl_corner_first[1]; c <= bc.xtl_corner_last[1]; ++c)
        reach = std::max(reach, bc.face_nx[f] * bc.corner_x[c] + bc.face_ny[f] * bc.corner_y[c] +
                                    bc.face_nz[f] * bc.corner_z[c]);
    if (std::isfinite(reach)) bc.form_dist[n] = reach - by;
}

}  // namespace

TEST(IntercrystalSearch, NamedAggregatesGiveTheScanResult) {
    struct Case {
        const char* name;
        void (*build)();
    };
    const Case cases[] = {
        {"cubes about [123] by 40", [] { reset_model(32); add_form(1, 0, 0, 1.0); twin_fixture::set_twins({{2, 1, 2, 3, 40}}); }},
        {"cubes about [001] by 90: the same cube", [] {
             reset_model(32);
             add_form(1, 0, 0, 1.0);
             twin_fixture::set_twins({{2, 0, 0, 1, 90}});
         }},
        {"cuboctahedra about [111] by 60: shared corners", [] {
             reset_model(32);
             add_form(1, 0, 0, 1.0);
             add_form(1, 1, 1, 2.0 / std::sqrt(3.0));
             twin_fixture::set_twins({{2, 1, 1, 1, 60}});
         }},
        {"three individuals, one twinning another", [] {
             reset_model(8);
             cell_for(8, 0);
             add_form(1, 1, 1, 1.0), add_form(1, 0, 0, 0.8), add_form(0, 1, 1, 0.9);
             twin_fixture::set_twins({{2, 1, 1, 0, 180}, {1, 1, 0, 1, 180}});
             bc.twin_parent[2] = 1;
         }},
        {"scaled individuals", [] {
             reset_model(20);
             cell_for(20, 0);
             add_form(1, 0, 1, 1.0), add_form(1, 1, 0, 0.9), add_form(0, 0, 1, 1.1);
             twin_fixture::set_twins({{2, 1, 0, 1, 180}, {2, 0, 1, 1, 180}});
             bc.twin_scaling_on = 1;
             bc.twin_scale[1] = 0.9, bc.twin_scale[2] = 0.8;
         }},
        {"random 3 about [201]", [] {
             twin_fixture::random_crystal(9, false, 20261224u, 340, 6, 1.0, 1.2);
             twin_fixture::set_twins({{2, 2, 0, 1, 180}});
         }},
        {"random -3m on rhombohedral axes about [110]", [] {
             twin_fixture::random_crystal(13, true, 20261225u, 340, 6, 1.0, 1.2);
             twin_fixture::set_twins({{2, 1, 1, 0, 180}});
         }},
        {"random 6/m, reflection on (112)", [] {
             twin_fixture::random_crystal(23, false, 20261226u, 300, 6, 1.0, 1.2);
             twin_fixture::set_twins({{1, 1, 1, 2, 180}});
         }},
        {"mmm 3 x 204: past the corner capacity", [] {
             twin_fixture::random_crystal(8, false, 7u, 204, 6, 1.0, 1.2);
             twin_fixture::set_twins({{2, 1, 1, 0, 180}, {2, 1, -1, 0, 180}});
         }},
        // The line of a guest's edge runs on through a corner of the host, far outside the guest,
        // where a plane of the host only touches: the corner takes that plane as the line meets it.
        {"host corner on the line of a guest's edge", [] {
             reset_model(8);
             add_form(1, 0, 0, 1.0), add_form(0, 1, 0, 2.0), add_form(0, 0, 1, 1.0);
             add_form(1, 1, 1, 4.0 / std::sqrt(3.0));
             bc.epitaxy_state = 1;
             bc.stnet_symbols = 1;
             const int g = bc.ncrystal = 2;
             bc.xtl_form_first[g] = bc.nform + 1;
             const int n = ++bc.nform;
             bc.form_hkl[n][1] = 1, bc.form_hkl[n][2] = 0, bc.form_hkl[n][3] = 0;
             bc.form_dist[n] = 1.0;
             bc.xtl_form_last[g] = n;
             bc.point_group[g] = 32;
             bc.cell_a[g] = bc.cell_b[g] = bc.cell_c[g] = 1.0;
             bc.cell_alpha[g] = bc.cell_beta[g] = bc.cell_gamma[g] = 90.0;
             bc.epi_contact_type[g] = 2;
             const int entries[4][3] = {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}};
             for (int e = 0; e < 4; ++e)
                 for (int c = 0; c < 3; ++c) bc.epi_hkl[c + 1][e][g] = entries[e][c];
         }},
        {"epitaxial group of 6", [] { twin_fixture::epitaxial_group(6); }},
        {"epitaxial group of 19", [] { twin_fixture::epitaxial_group(19); }},
        {"epitaxial group of 19 with octahedra: past the corner capacity", [] { twin_fixture::epitaxial_group(19, true); }},
    };
    for (const Case& c : cases) {
        kaldex::test::ScriptedSeam building;  // the crystals' own messages while they are built
        building.allow_any(wxOK);
        c.build();
        expect_same_result(c.name);
    }
}

// Random cells, point groups, forms and twin operators with a fixed seed; half of the crystals on
// round distances, some with a form moved to graze the solid, some turned by a little more or
// less than a symmetry angle.
TEST(IntercrystalSearch, RandomTwinsGiveTheScanResult) {
    std::mt19937 random(20261215);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const double angles[] = {180, 180, 120, 90, 60};
    kaldex::test::ScriptedSeam building;
    building.allow_any(wxOK);
    for (int crystal = 0; crystal < 400; ++crystal) {
        const int pg = index(1, 32);
        const bool rhombo = pg >= 9 && pg <= 13 && index(0, 3) == 0;
        const bool round = index(0, 1) == 0;
        twin_fixture::random_crystal(pg, rhombo, 1000u + crystal, index(8, 90), index(1, 4), round ? 1.0 : 0.7,
                                     round ? 2.0 : 1.8, round);
        if (bc.nform == 0) continue;
        if (index(0, 3) == 0) {
            wxgen.calc_abort = 0;
            calcall();
            if (wxgen.calc_abort == 0) {
                const double by[] = {1e-9, 1e-7, 5e-6, 5e-5, 0.0, -5e-6};
                graze_form(index(1, bc.nform), by[index(0, 5)]);
            }
        }
        const int operators = index(0, 4) == 0 ? 2 : 1;
        Operator ops[2];
        for (Operator& op : ops) {
            do {
                op = {index(1, 2), index(-2, 2), index(-2, 2), index(-2, 2), angles[index(0, 4)]};
            } while (op.i1 == 0 && op.i2 == 0 && op.i3 == 0);
            if (index(0, 5) == 0) op.angle = uniform(1.0, 179.0);
            // Nearly a symmetry of the crystal: corners of the individuals a little apart.
            if (index(0, 2) == 0) op.angle += uniform(-1.0, 1.0) * std::pow(10.0, -index(2, 6));
        }
        if (operators == 2)
            twin_fixture::set_twins({ops[0], ops[1]});
        else
            twin_fixture::set_twins({ops[0]});
        if (index(0, 5) == 0) {
            bc.twin_scaling_on = 1;
            for (int t = 1; t <= bc.ntwin; ++t) bc.twin_scale[t] = 1.0 - 0.05 * t;
        }
        if (!expect_same_result("crystal " + std::to_string(crystal) + ", point group " + std::to_string(pg))) return;
    }
}

TEST(IntercrystalSearch, ThreeIndividualAndNearlySymmetricTwinsGiveTheScanResult) {
    kaldex::test::ScriptedSeam building;
    building.allow_any(wxOK);
    for (const twin_fixture::RandomTwin& twin : twin_fixture::three_and_near_symmetric_twins()) {
        twin_fixture::build_twin(twin);
        expect_same_result(twin.name);
    }
}

// Random crystals turned by a little more or less than one of their symmetry rotations (up to 1e-3
// degrees): the individuals nearly coincide, their corners within the corner tolerance or just
// beyond it. Some with a third individual, nearly symmetric too or turned at random.
TEST(IntercrystalSearch, RandomNearlySymmetricTwinsGiveTheScanResult) {
    struct Rotation {
        int code, u, v, w;
        double angle;
    };
    const Rotation rotations[] = {
        {6, 0, 0, 1, 180},  {7, 1, 0, 0, 180},  {8, 0, 1, 0, 180},  {8, 0, 0, 1, 180},  {10, 0, 0, 1, 120},
        {11, 0, 0, 1, 120}, {13, 0, 0, 1, 120}, {15, 0, 0, 1, 180}, {16, 0, 0, 1, 90},  {20, 0, 0, 1, 90},
        {22, 0, 0, 1, 120}, {23, 0, 0, 1, 60},  {27, 0, 0, 1, 60},  {29, 1, 1, 1, 120}, {30, 1, 1, 1, 120},
        {31, 0, 0, 1, 90},  {32, 1, 1, 0, 180}, {32, 0, 0, 1, 90},
    };
    std::mt19937 random(20261216);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto nearly = [&](const Rotation& r) {
        const double off = (index(0, 1) ? 1.0 : -1.0) * uniform(0.2, 1.0) * std::pow(10.0, -index(3, 6));
        return Operator{2, r.u, r.v, r.w, r.angle + off};
    };
    kaldex::test::ScriptedSeam building;
    building.allow_any(wxOK);
    for (int crystal = 0; crystal < 150; ++crystal) {
        const Rotation& first = rotations[index(0, static_cast<int>(std::size(rotations)) - 1)];
        const bool round = index(0, 1) == 0;
        twin_fixture::random_crystal(first.code, false, 5000u + crystal, index(8, 90), index(1, 4), round ? 1.0 : 0.7,
                                     round ? 2.0 : 1.8, round);
        if (bc.nform == 0) continue;
        if (index(0, 3) == 0) {
            wxgen.calc_abort = 0;
            calcall();
            if (wxgen.calc_abort == 0) graze_form(index(1, bc.nform), index(0, 1) ? 0.0 : 5e-6);
        }
        std::vector<Operator> ops = {nearly(first)};
        switch (index(0, 2)) {
            case 0: {
                const Rotation& second = rotations[index(0, static_cast<int>(std::size(rotations)) - 1)];
                if (second.code == first.code) ops.push_back(nearly(second));
                break;
            }
            case 1:
                ops.push_back({2, index(-2, 2), index(-2, 2), 1, uniform(1.0, 179.0)});
                break;
            default:
                break;
        }
        twin_fixture::set_twins(ops);
        if (!expect_same_result("crystal " + std::to_string(crystal) + ", point group " + std::to_string(first.code)))
            return;
    }
}

}  // namespace intercrystal_search_test_file
