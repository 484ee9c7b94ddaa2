// Test support for the space-group engine: records built from symbols or triplets, operator
// sets read from spglib's reference data, and a clean model block with one crystal.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "blocks.h"
#include "group_closure.h"
#include "group_completion.h"
#include "operator_list.h"
#include "sg_records.h"
#include "xyz_triplets.h"

namespace sg_test {

// A record built by BuildSgInfo, released at the end of the scope.
struct Built {
    T_SgInfo info{};
    SgInfoLists lists{&info};
    int result = 0;
    explicit Built(const char* symbol, int kind = 1, int flag = 0) {
        ClearSgError();
        result = BuildSgInfo(&info, symbol, kind, flag);
    }
};

// An empty record with allocated lists (ListMode 0, lattice P).
struct EmptyList {
    T_RTMx smx[SgMaxListCount];
    T_RotMxInfo infos[SgMaxListCount];
    T_SgInfo info{};
    EmptyList() {
        ClearSgError();
        InitSgInfo(&info);
        info.ListCapacity = SgMaxListCount;
        info.ListSeitzMx = smx;
        info.ListRotMxInfo = infos;
    }
};

inline T_RTMx op(const char* triplet) {
    T_RTMx m;
    EXPECT_EQ(ParseSymXYZ(triplet, &m, STBF), 0) << triplet;
    return m;
}

// Operators of the reference data: 12 characters each, rotation as '-', '0', '1', then the
// translation in twelfths as '0'..'9', 'a', 'b'.
inline std::set<Op> decode(const char* text) {
    std::set<Op> ops;
    const size_t n = std::strlen(text) / 12;
    for (size_t i = 0; i < n; ++i) {
        const char* p = text + 12 * i;
        Op o{};
        for (int k = 0; k < 9; ++k) o[k] = p[k] == '-' ? -1 : p[k] - '0';
        for (int k = 0; k < 3; ++k) o[9 + k] = p[9 + k] >= 'a' ? p[9 + k] - 'a' + 10 : p[9 + k] - '0';
        ops.insert(o);
    }
    return ops;
}

// Zero the model and make crystal 1 current, with the given cell, crystal system and no point
// group; Donnay-Harker settings: growth 1/d, k 1, limits 1 1 1, 20 forms.
inline void reset_model(double a = 1.0, double b = 1.0, double c = 1.0, double alpha = 90.0, double beta = 90.0,
                        double gamma = 90.0, int system = 7) {
    std::memset(&bc, 0, sizeof bc);
    wxgen.deg_to_rad = M_PI / 180.0;
    bc.max_forms = 200;
    bc.ncrystal = 1;
    bc.cur_crystal = 1;
    bc.xtl_form_first[1] = 1;
    bc.xtl_form_last[1] = 0;
    bc.cell_a[1] = a;
    bc.cell_b[1] = b;
    bc.cell_c[1] = c;
    bc.cell_alpha[1] = alpha;
    bc.cell_beta[1] = beta;
    bc.cell_gamma[1] = gamma;
    bc.xtl_system[1] = system;
    bc.spgp_option_b = 0;
    bc.spgp_k = 1.0;
    bc.spgp_widths[1] = bc.spgp_widths[2] = bc.spgp_widths[3] = 1;
    bc.spgp_max_forms = 20;
}

inline std::string form_text(int f) {
    return std::to_string(bc.form_hkl[f][1]) + " " + std::to_string(bc.form_hkl[f][2]) + " " +
           std::to_string(bc.form_hkl[f][3]);
}

}  // namespace sg_test
