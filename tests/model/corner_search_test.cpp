// The candidate corner search against the triple search it stands in for: the same corners in the
// same order, the same faces on each, the same edges, messages and listing.
#include "corners.h"

#include "calc.h"
#include "calc_outcome.h"
#include "listing.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace corner_search_test_file {
using namespace morph_test;

namespace {

// calcall on a copy of the model as it stands, with the given corner search.
Outcome calculate_with(CornerSearch method, const ct_bc& start) {
    return calculate_switched(corner_search_method, method, CornerSearch::automatic, start);
}

// The edges of crystal 1 by the plain rule, every pair of corners in order: two common faces,
// the first two in the first corner's order.
std::vector<int> edges_by_every_pair() {
    std::vector<int> out;
    for (int c1 = bc.xtl_corner_first[1]; c1 <= bc.xtl_corner_last[1]; ++c1)
        for (int c2 = c1 + 1; c2 <= bc.ncorner; ++c2) {
            int common = 0, f1 = 0, f2 = 0;
            for (int m = 1; m <= bc.corner_nface[c1]; ++m)
                for (int n = 1; n <= bc.corner_nface[c2]; ++n)
                    if (bc.corner_face[n][c2] == bc.corner_face[m][c1] && ++common <= 2)
                        (common == 1 ? f1 : f2) = bc.corner_face[m][c1];
            if (common >= 2) out.insert(out.end(), {c1, c2, f1, f2});
        }
    return out;
}

// Both searches on the model as it stands; the model is left with the triple search's result.
void expect_same_result(const std::string& name) {
    static ct_bc start;
    std::memcpy(&start, &bc, sizeof bc);
    const Outcome candidates = calculate_with(CornerSearch::candidates, start);
    const Outcome triples = calculate_with(CornerSearch::triples, start);
    EXPECT_TRUE(candidates == triples) << name << "\n triples:    " << describe(triples)
                                       << "\n candidates: " << describe(candidates);
    if (triples.abort == 0 && bc.ntwin == 0) EXPECT_EQ(triples.edges, edges_by_every_pair()) << name;
}

void add_sphere_forms(int n, int scale, double dist, bool whole_sphere) {
    for (int i = 0; i < n; ++i) {
        const double z = whole_sphere ? 1.0 - (i + 0.5) / (n / 2.0) : 1.0 - (i + 0.5) / n;
        const double r = std::sqrt(std::max(0.0, 1.0 - z * z)), phi = 2.399963229728653 * i;
        add_form(static_cast<int>(std::lround(scale * r * std::cos(phi))),
                 static_cast<int>(std::lround(scale * r * std::sin(phi))), static_cast<int>(std::lround(scale * z)), dist);
    }
}

}  // namespace

// The crystals of the benchmark, and crystals where planes touch or corners lie close together.
TEST(CandidateCornerSearch, NamedCrystalsGiveTheTripleSearchResult) {
    struct Case {
        const char* name;
        void (*build)();
    };
    const Case cases[] = {
        {"cube", [] { reset_model(32); add_form(1, 0, 0, 1.0); }},
        {"cuboctahedron", [] { reset_model(32); add_form(1, 0, 0, 1.0); add_form(1, 1, 1, 2.0 / std::sqrt(3.0)); }},
        {"cube with touching {110} and {111}", [] {
             reset_model(2);
             add_form(1, 0, 0, 1.0), add_form(0, 1, 0, 1.0), add_form(0, 0, 1, 1.0);
             add_form(1, 1, 0, std::sqrt(2.0)), add_form(1, -1, 0, std::sqrt(2.0)), add_form(1, 1, 1, std::sqrt(3.0));
         }},
        {"cube corners cut 5e-5 deep", [] {
             reset_model(2);
             add_form(1, 0, 0, 1.0), add_form(0, 1, 0, 1.0), add_form(0, 0, 1, 1.0);
             add_form(1, 1, 1, (3.0 - 5e-5) / std::sqrt(3.0));
         }},
        // Corners of the cut 4e-4 and 2e-3 apart: within and beyond the reach of each other's planes.
        {"cube corners cut 4e-4 deep", [] {
             reset_model(2);
             add_form(1, 0, 0, 1.0), add_form(0, 1, 0, 1.0), add_form(0, 0, 1, 1.0);
             add_form(1, 1, 1, (3.0 - 4e-4) / std::sqrt(3.0));
         }},
        {"cube corners cut 2e-3 deep", [] {
             reset_model(2);
             add_form(1, 0, 0, 1.0), add_form(0, 1, 0, 1.0), add_form(0, 0, 1, 1.0);
             add_form(1, 1, 1, (3.0 - 2e-3) / std::sqrt(3.0));
         }},
        {"triclinic 100 general forms", [] {
             reset_model(1);
             set_cell(0.9, 1.15, 1.3, 78, 96, 107);
             add_sphere_forms(100, 1000, 1.0, true);
         }},
        {"-1 with 200 forms", [] {
             reset_model(2);
             set_cell(0.9, 1.15, 1.3, 78, 96, 107);
             add_sphere_forms(200, 1000, 1.0, false);
         }},
        {"largest m3m", [] {
             reset_model(32);
             const int general[14][3] = {{1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {1, 3, 4}, {1, 3, 5}, {2, 3, 4}, {1, 2, 6},
                                         {1, 3, 7}, {2, 3, 5}, {1, 4, 5}, {2, 5, 7}, {3, 4, 6}, {1, 4, 6}, {2, 4, 7}};
             for (const auto& f : general) add_form(f[0], f[1], f[2], 1.0);
             add_form(1, 1, 2, 1.0);
         }},
        // 240 faces, vertices of many planes on the axes: the points of planes late in the list are
        // matched by the grid.
        {"m3m forms face by face in -1", [] {
             reset_model(2);
             const int forms[5][3] = {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}, {1, 2, 5}};
             for (const auto& f : forms)
                 for (int order = 0; order < 6; ++order)
                     for (int signs = 0; signs < 4; ++signs) {
                         const int at[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
                         int hkl[3];
                         for (int i = 0; i < 3; ++i) hkl[i] = f[at[order][i]] * ((signs >> i & 1) != 0 ? -1 : 1);
                         add_form(hkl[0], hkl[1], hkl[2], 1.0);
                     }
         }},
        {"open prism", [] { reset_model(2); add_form(1, 0, 0, 1.0), add_form(0, 1, 0, 1.0); }},
        {"too many corners", [] {
             reset_model(2);
             set_cell(0.9, 1.15, 1.3, 78, 96, 107);
             bc.max_corners = 50;
             add_sphere_forms(60, 1000, 1.0, false);
         }},
    };
    for (const Case& c : cases) {
        c.build();
        expect_same_result(c.name);
    }
}

// The listing of the model, without its header line of date and time, is the same after either
// search.
TEST(CandidateCornerSearch, ListingsAreByteIdentical) {
    kaldex::test::TempDir dir("kaldex-corners-");
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    wxgen.version_string = "KALDEX 1.0";
    wxgen.release_date = "(01/02/2024)";
    std::snprintf(wxgen.file_name, sizeof wxgen.file_name, "%s", "sphere.kdx");
    auto listing = [&](CornerSearch method) {
        reset_model(2);
        set_cell(0.9, 1.15, 1.3, 78, 96, 107);
        add_sphere_forms(80, 1000, 1.0, false);
        bc.list_detail = 1;
        corner_search_method = method;
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        calcall();
        corner_search_method = CornerSearch::automatic;
        EXPECT_EQ(wxgen.calc_abort, 0);
        EXPECT_TRUE(prout());
        std::ifstream in(dir.path() + "/KALDEX/RESULTS.KDL", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string text = s.str();
        return text.substr(text.find('\n'));
    };
    const std::string triples = listing(CornerSearch::triples);
    EXPECT_GT(triples.size(), 10000u);
    EXPECT_EQ(listing(CornerSearch::candidates), triples);
}

// Random cells, point groups and forms with a fixed seed.
TEST(CandidateCornerSearch, RandomCrystalsGiveTheTripleSearchResult) {
    std::mt19937 random(20261214);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int crystal = 0; crystal < 3000; ++crystal) {
        const bool general = crystal % 3 != 2;  // point group 1 or -1: the whole face list, no sector planes
        const int pg = general ? index(1, 2) : index(1, 32);
        const int rhombo = (pg >= 9 && pg <= 13 && index(0, 3) == 0) ? 1 : 0;
        reset_model(pg);
        cell_for(pg, rhombo);
        if (pg <= 2) set_cell(uniform(0.6, 1.6), uniform(0.6, 1.6), uniform(0.6, 1.6), uniform(70, 110), uniform(70, 110),
                              uniform(70, 110));
        const int forms = general ? index(8, 60) : index(1, 5);
        const int top = index(1, 4);
        for (int f = 0; f < forms; ++f) {
            int h, k, l;
            do {
                h = index(-top, top), k = index(-top, top), l = index(-top, top);
            } while (h == 0 && k == 0 && l == 0);
            // Round distances often make planes meet in one corner or touch the solid.
            const double dist = index(0, 2) == 0 ? 1.0 + 0.25 * index(0, 4) : uniform(0.7, 1.8);
            add_form(h, k, l, dist);
        }
        expect_same_result("crystal " + std::to_string(crystal) + ", point group " + std::to_string(pg));
        if (::testing::Test::HasFailure()) return;
    }
}

namespace {

// The corner search of the calculated crystal 1 again, on its listed faces (with sector planes those
// of one sector) by the method given: whether the candidate search made the corners, and the corners
// with their faces.
bool search_again(CornerSearch method, std::vector<std::vector<double>>& corners) {
    faces_for_corner_search();
    bool by_candidates = false;
    search_corners(method, by_candidates);
    corners.clear();
    for (int c = bc.xtl_corner_first[1]; c <= bc.ncorner; ++c) {
        corners.push_back({bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]});
        for (int m = 1; m <= bc.corner_nface[c]; ++m) corners.back().push_back(bc.corner_face[m][c]);
    }
    return by_candidates;
}

}  // namespace

// 6/m, {0 2 -2} and {-1 0 -1} with {1 0 -2} typed to 4 decimals where it touches one of their
// edges: so many planes pass within the search's reach of each vertex of the sector that the triples
// near them outnumber those of the triple search; the calculation takes the triple search, and the
// candidate search, when asked for, gives the same corners. With {1 0 -2} farther out the crystal
// keeps the candidate search.
TEST(CandidateCornerSearch, TheTripleSearchTakesCrystalsWhoseNearTriplesCostMore) {
    for (const double touching : {1.2789, 1.35}) {
        SCOPED_TRACE(touching);
        reset_model(23);
        set_cell(0.75231910957618975, 0.75231910957618975, 0.73174754492161509, 90, 90, 120);
        add_form(0, 2, -2, 1.0962095291163669);
        add_form(-1, 0, -1, 0.9753769624666484);
        add_form(1, 0, -2, touching);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        calcall();
        ASSERT_EQ(wxgen.calc_abort, 0);
        std::vector<std::vector<double>> chosen, candidates;
        EXPECT_EQ(search_again(CornerSearch::automatic, chosen), touching > 1.3);
        EXPECT_TRUE(search_again(CornerSearch::candidates, candidates));
        EXPECT_EQ(chosen, candidates);
    }
}

// Right after the search, before the later steps list every face through each corner: the same
// corners with the same faces in the same order. Faces numbered 64 and more apart meet at the apex
// of a roof (60 far faces between them); corners of the cubes take more faces than they may list, so
// that a full list makes room for a face or leaves it off.
TEST(CandidateCornerSearch, EachCornerListsTheFacesOfTheTripleSearch) {
    struct Case {
        const char* name;
        void (*build)();
    };
    const Case cases[] = {
        {"roof of faces numbered far apart", [] {
             reset_model(1);
             add_form(1, 0, 1, std::sqrt(0.5)), add_form(-1, 0, 1, std::sqrt(0.5)), add_form(0, 0, -1, 1.0);
             add_sphere_forms(61, 1000, 10.0, true);
             add_form(0, 1, 1, std::sqrt(0.5)), add_form(0, -1, 1, std::sqrt(0.5));
             add_form(1, 1, 2, 2.0 / std::sqrt(6.0)), add_form(-1, -1, 2, 2.0 / std::sqrt(6.0));
         }},
        {"m3m cube with {110} and {111} through its corners, four faces a corner", [] {
             reset_model(32);
             add_form(1, 0, 0, 1.0), add_form(1, 1, 0, std::sqrt(2.0)), add_form(1, 1, 1, std::sqrt(3.0));
             bc.max_corner_faces = 4;
         }},
        {"-1 cube with {110} and {111} through its corners, five faces a corner", [] {
             reset_model(2);
             add_form(1, 0, 0, 1.0), add_form(0, 1, 0, 1.0), add_form(0, 0, 1, 1.0);
             add_form(1, 1, 0, std::sqrt(2.0)), add_form(1, 0, 1, std::sqrt(2.0)), add_form(0, 1, 1, std::sqrt(2.0));
             add_form(1, -1, 0, std::sqrt(2.0)), add_form(1, 1, 1, std::sqrt(3.0)), add_form(1, -1, 1, std::sqrt(3.0));
             bc.max_corner_faces = 5;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.build();
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        calcall();
        ASSERT_EQ(wxgen.calc_abort, 0);
        std::vector<std::vector<double>> triples, candidates;
        EXPECT_FALSE(search_again(CornerSearch::triples, triples));
        EXPECT_TRUE(search_again(CornerSearch::candidates, candidates));
        EXPECT_FALSE(triples.empty());
        EXPECT_EQ(candidates, triples);
    }
}

}  // namespace corner_search_test_file
