#include "crystal_copy.h"

#include "blocks.h"

#include <cstring>

namespace {

bool valid_slot(int k) { return k >= 1 && k <= cap_crystals; }

}  // namespace

void copy_crystal(int to, int from) {
    if (!valid_slot(to) || !valid_slot(from) || to == from) return;
    std::memcpy(bc.crystal_title[to], bc.crystal_title[from], sizeof bc.crystal_title[to]);
    bc.cell_a[to] = bc.cell_a[from];
    bc.cell_b[to] = bc.cell_b[from];
    bc.cell_c[to] = bc.cell_c[from];
    bc.cell_alpha[to] = bc.cell_alpha[from];
    bc.cell_beta[to] = bc.cell_beta[from];
    bc.cell_gamma[to] = bc.cell_gamma[from];
    bc.xtl_system[to] = bc.xtl_system[from];
    bc.xtl_rhombo[to] = bc.xtl_rhombo[from];
    for (int e = 0; e < 9; ++e) {
        bc.xtl_axes[e][to] = bc.xtl_axes[e][from];
        bc.xtl_recip[e][to] = bc.xtl_recip[e][from];
    }
    bc.point_group[to] = bc.point_group[from];
    std::memcpy(bc.point_group_symbol[to], bc.point_group_symbol[from], sizeof bc.point_group_symbol[to]);
    bc.sym_sign_mode[to] = bc.sym_sign_mode[from];
    std::memcpy(bc.symmetry_file[to], bc.symmetry_file[from], sizeof bc.symmetry_file[to]);
    if (to <= cap_sym_crystals && from <= cap_sym_crystals) {
        bc.symmat_count[to] = bc.symmat_count[from];
        for (int e = 0; e < 9; ++e)
            for (int m = 1; m <= cap_sym_matrices; ++m) bc.symmat[e][m][to] = bc.symmat[e][m][from];
    }
}

void move_crystal(int to, int from) {
    if (!valid_slot(to) || !valid_slot(from) || to == from) return;
    copy_crystal(to, from);
    bc.epi_dist[to] = bc.epi_dist[from];
    bc.epi_contact_type[to] = bc.epi_contact_type[from];
    bc.epi_translation_par[to] = bc.epi_translation_par[from];
    bc.epi_translation_perp[to] = bc.epi_translation_perp[from];
    bc.epi_flag_a[to] = bc.epi_flag_a[from];
    for (int c = 1; c <= 3; ++c)
        for (int j = 0; j < 4; ++j) {
            bc.epi_hkl[c][j][to] = bc.epi_hkl[c][j][from];
            bc.epi_q[c][j][to] = bc.epi_q[c][j][from];
            bc.epi_align[c][j][to] = bc.epi_align[c][j][from];
        }
    bc.xtl_form_first[to] = bc.xtl_form_first[from];
    bc.xtl_form_last[to] = bc.xtl_form_last[from];
    bc.epi_start_time[to] = bc.epi_start_time[from];
    bc.epi_end_time[to] = bc.epi_end_time[from];
    bc.crystal_colors[to] = bc.crystal_colors[from];
}
