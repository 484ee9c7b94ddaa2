// Aggregates for the intercrystal benchmarks and tests: random crystals twinned by rotations or
// reflections, and a host with interpenetrating epitaxial guests. Free of the test framework.
#pragma once

#include "blocks.h"
#include "calc.h"
#include "model_reset.h"

#include <random>
#include <vector>

namespace twin_fixture {

struct Operator {
    int type;  // 1 reflection on (h k l), 2 rotation about [u v w]
    int i1, i2, i3;
    double angle;
};

// Crystal 1 of point group code (on rhombohedral axes when asked) with random forms from seed:
// indices up to top, distances from near to far, or on steps of a quarter when round (planes then
// often meet in one corner or touch the solid). Forms are added while the crystal's faces stay
// at or below planes and its calculation completes.
inline void random_crystal(int code, bool rhombohedral, unsigned seed, int planes, int top, double near, double far,
                           bool round = false) {
    morph_test::reset_model(code);
    morph_test::cell_for(code % 100, rhombohedral ? 1 : 0);
    std::mt19937 random(seed);
    auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int tries = 0; tries < 400 && bc.nform < cap_forms; ++tries) {
        int h, k, l;
        do {
            h = index(-top, top), k = index(-top, top), l = index(-top, top);
        } while (h == 0 && k == 0 && l == 0);
        const double dist = round ? near + 0.25 * index(0, static_cast<int>((far - near) / 0.25))
                                  : std::uniform_real_distribution<double>(near, far)(random);
        const int n = ++bc.nform;
        bc.form_hkl[n][1] = h, bc.form_hkl[n][2] = k, bc.form_hkl[n][3] = l;
        bc.form_dist[n] = dist;
        bc.xtl_form_last[1] = n;
        wxgen.calc_abort = 0;
        calcall();
        if (wxgen.calc_abort != 0 || bc.xtl_face_last[1] > planes) {
            bc.xtl_form_last[1] = --bc.nform;
        } else if (bc.xtl_face_last[1] >= planes - 8) {
            break;
        }
    }
    wxgen.calc_abort = 0;
}

// Twin operators on crystal 1; kind 1 or 2 interpenetration, 0 contact.
inline void set_twins(const std::vector<Operator>& ops, int kind = 2) {
    bc.twin_state = 1;
    bc.twin_kind = kind;
    bc.ntwin = 0;
    for (const Operator& op : ops) {
        const int t = ++bc.ntwin;
        bc.twin_type[t] = op.type;
        bc.twin_hkl[1][t] = op.i1, bc.twin_hkl[2][t] = op.i2, bc.twin_hkl[3][t] = op.i3;
        bc.twin_angle[t] = op.angle;
        bc.twin_parent[t] = 0;
        bc.twin_scale[t] = 1.0;
    }
}

// A random crystal (indices up to 6, distances 1.0 to 1.2) of about planes face planes from seed,
// twinned by ops.
struct RandomTwin {
    const char* name;
    int code;
    unsigned seed;
    int planes;
    std::vector<Operator> ops;
};

inline void build_twin(const RandomTwin& twin) {
    random_crystal(twin.code, false, twin.seed, twin.planes, 6, 1.0, 1.2);
    set_twins(twin.ops);
}

// Random twins of three individuals, and random twins whose operator lies within 1e-3 degrees of a
// rotation of the crystal's point group (the individuals nearly coincide). Some of them stop at
// the corner or edge capacity.
inline const std::vector<RandomTwin>& three_and_near_symmetric_twins() {
    static const std::vector<RandomTwin> twins = {
        {"three_3_201_021", 9, 20261225u, 120, {{2, 2, 0, 1, 180}, {2, 0, 2, 1, 180}}},
        {"three_-1_123_40_312_70", 2, 20261218u, 120, {{2, 1, 2, 3, 40}, {2, 3, 1, 2, 70}}},
        {"three_4/mmm_101_011", 20, 20261236u, 120, {{2, 1, 0, 1, 180}, {2, 0, 1, 1, 180}}},
        {"three_m3m_111_60_123_40", 32, 20261248u, 120, {{2, 1, 1, 1, 60}, {2, 1, 2, 3, 40}}},
        {"three_6/m_refl_112_121_corner_limit", 23, 20261239u, 120, {{1, 1, 1, 2, 180}, {1, 1, 2, 1, 180}}},
        {"near_m3m_001_90+5e-4", 32, 20261249u, 220, {{2, 0, 0, 1, 90.0005}}},
        {"near_4/mmm_001_90-1e-3", 20, 20261237u, 220, {{2, 0, 0, 1, 90 - 1e-3}}},
        {"near_mmm_100_180+1e-4", 8, 20261225u, 160, {{2, 1, 0, 0, 180 + 1e-4}}},
        {"near_-3m_001_120+1e-3_edge_limit", 13, 20261230u, 160, {{2, 0, 0, 1, 120 + 1e-3}}},
        {"near_6/mmm_001_60+2e-4", 27, 20261244u, 220, {{2, 0, 0, 1, 60 + 2e-4}}},
        {"near_three_mmm_100_010_edge_limit", 8, 20261225u, 80, {{2, 1, 0, 0, 180 + 1e-4}, {2, 0, 1, 0, 180 - 5e-4}}},
    };
    return twins;
}

// A cubic host {100} + {111} with crystals - 1 interpenetrating cubic guests {100} (and {111} when
// asked) about the host's centre, each turned by its own relation, and "Intercrystal edges" on.
inline void epitaxial_group(int crystals, bool octahedra = false) {
    morph_test::reset_model(32);
    auto form = [](int k, int h, int kk, int l, double dist) {
        const int n = ++bc.nform;
        bc.form_hkl[n][1] = h, bc.form_hkl[n][2] = kk, bc.form_hkl[n][3] = l;
        bc.form_dist[n] = dist;
        bc.xtl_form_last[k] = n;
    };
    form(1, 1, 0, 0, 1.0);
    form(1, 1, 1, 1, 1.5);
    const int faces[6][3] = {{1, 1, 1}, {1, 1, 0}, {1, 2, 0}, {2, 1, 1}, {1, 2, 3}, {3, 1, 0}};
    for (int g = 2; g <= crystals; ++g) {
        bc.ncrystal = g;
        bc.xtl_form_first[g] = bc.nform + 1;
        form(g, 1, 0, 0, 0.8 + 0.01 * g);
        if (octahedra) form(g, 1, 1, 1, 1.2 + 0.01 * g);
        bc.point_group[g] = 32;
        bc.cell_a[g] = bc.cell_b[g] = bc.cell_c[g] = 1.0;
        bc.cell_alpha[g] = bc.cell_beta[g] = bc.cell_gamma[g] = 90.0;
        bc.epi_contact_type[g] = 2;
        bc.epi_dist[g] = 0.0;
        const int* f = faces[g % 6];
        const int entries[4][3] = {{1, 0, 0}, {f[0], f[1], f[2]}, {0, 0, 1}, {-f[1], f[0], 0}};
        for (int e = 0; e < 4; ++e)
            for (int c = 0; c < 3; ++c) bc.epi_hkl[c + 1][e][g] = entries[e][c];
    }
    bc.epitaxy_state = 1;
    bc.stnet_symbols = 1;
}

}  // namespace twin_fixture
