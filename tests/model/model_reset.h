// A clean model block for the engine's tests and benchmarks: one crystal with a unit cube cell
// and no forms, and a cell setter. Free of the test framework.
#pragma once

#include "blocks.h"
#include "rotation.h"

#include <cmath>
#include <cstring>

namespace morph_test {

// Zero the model, set the capacities and constants start-up stores, and make crystal 1 a unit cube cell
// in point group pg with no forms.
inline void reset_model(int pg = 32) {
    std::memset(&bc, 0, sizeof bc);
    wxgen.eq_tolerance = 5e-7;
    wxgen.deg_to_rad = M_PI / 180.0;
    wxgen.inv_sqrt_three = 0.5773503;
    wxgen.sqrt_two = std::sqrt(2.0);
    wxgen.calc_abort = 0;
    wxgen.data_state = 0;
    wxgen.rotating = 0;
    wxgen.beep_on = 0;
    wxgen.clino_on = 0;
    for (int i = 1; i <= 3; ++i) wxgen.model_centre[i] = 0.0;
    rdiag(wxgen.view_matrix);
    rdiag(wxgen.saved_view_matrix);
    rdiag(wxgen.clino_matrix);
    set_capacity_words();
    bc.sin60 = 0.8660254037844386;
    bc.ngrowth_terms = 16;
    bc.ncrystal = 1;
    bc.cur_crystal = 1;
    bc.xtl_form_first[1] = 1;
    bc.xtl_form_last[1] = 0;
    bc.point_group[1] = pg;
    bc.cell_a[1] = bc.cell_b[1] = bc.cell_c[1] = 1.0;
    bc.cell_alpha[1] = bc.cell_beta[1] = bc.cell_gamma[1] = 90.0;
}

inline void set_cell(double a, double b, double c, double alpha, double beta, double gamma, int rhombo = 0) {
    bc.cell_a[1] = a, bc.cell_b[1] = b, bc.cell_c[1] = c;
    bc.cell_alpha[1] = alpha, bc.cell_beta[1] = beta, bc.cell_gamma[1] = gamma;
    bc.xtl_rhombo[1] = rhombo;
}

// Cell that suits the crystal system of a point-group index.
inline void cell_for(int pg, int rhombo) {
    if (rhombo) {
        set_cell(1, 1, 1, 70, 70, 70, 1);
    } else if (pg <= 2) {
        set_cell(1.0, 1.2, 0.9, 80, 95, 105);
    } else if (pg <= 5) {
        set_cell(1.0, 1.2, 0.9, 90, 100, 90);
    } else if (pg <= 8) {
        set_cell(1.0, 1.2, 0.9, 90, 90, 90);
    } else if (pg <= 13 || (pg >= 21 && pg <= 27)) {
        set_cell(1.0, 1.0, 1.3, 90, 90, 120);
    } else if (pg <= 20) {
        set_cell(1.0, 1.0, 1.3, 90, 90, 90);
    } else {
        set_cell(1.0, 1.0, 1.0, 90, 90, 90);
    }
}

}  // namespace morph_test
