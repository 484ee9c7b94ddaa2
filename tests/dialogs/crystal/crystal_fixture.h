// A clean model for the crystal-entry tests: one cubic crystal of cell 1 with no forms, and the
// constants the dialogs compare and compute with.
#pragma once

#include <cstring>

#include "model/blocks.h"

namespace crystal_test {

inline void reset_crystal_model() {
    std::memset(&bc, 0, sizeof bc);
    bc.max_forms = cap_forms;
    bc.max_crystals = cap_crystals;
    bc.ncrystal = 1;
    bc.cur_crystal = 1;
    bc.xtl_form_first[1] = 1;
    bc.xtl_form_last[1] = 0;
    bc.cell_a[1] = bc.cell_b[1] = bc.cell_c[1] = 1.0;
    bc.cell_alpha[1] = bc.cell_beta[1] = bc.cell_gamma[1] = 90.0;
    bc.xtl_system[1] = system_cubic;
    bc.spgp_k = 1.0;
    bc.spgp_widths[1] = bc.spgp_widths[2] = bc.spgp_widths[3] = 2;
    bc.spgp_max_forms = 20;
    wxgen.eq_tolerance = 5e-7;
    wxgen.deg_to_rad = 3.1415927 / 180.0;
    wxgen.beep_on = 0;
    wxgen.calc_abort = 0;
    wxgen.omit_save_queries = 0;
    wxgen.auto_recalc = 0;
}

// The twin, fill and striation tables at their full size.
inline void full_record_tables() {
    bc.max_twins = cap_twins;
    bc.max_fills = cap_fills;
    bc.max_striations = cap_striations;
}

// The question before Donnay-Harker morphology replaces the forms.
inline constexpr const char* replace_question = "Do you want to replace the current forms list with a Donnay-Harker list?";

// n forms (h 0 0 with h = 1..n, distance 1) for crystal 1 and the given guests' counts.
inline void add_forms(int main_count, int guest_count = 0) {
    int n = 0;
    for (int k = 1; k <= (guest_count > 0 ? 2 : 1); ++k) {
        const int count = k == 1 ? main_count : guest_count;
        bc.xtl_form_first[k] = n + 1;
        for (int i = 0; i < count; ++i) {
            ++n;
            bc.form_hkl[n][1] = 1;
            bc.form_hkl[n][2] = i;
            bc.form_hkl[n][3] = 0;
            bc.form_dist[n] = 1.0;
        }
        bc.xtl_form_last[k] = n;
    }
    bc.nform = n;
    if (guest_count > 0) {
        bc.ncrystal = 2;
        bc.epitaxy_state = 1;
        bc.cell_a[2] = bc.cell_b[2] = bc.cell_c[2] = 1.0;
        bc.cell_alpha[2] = bc.cell_beta[2] = bc.cell_gamma[2] = 90.0;
        bc.xtl_system[2] = system_cubic;
    }
}

}  // namespace crystal_test
