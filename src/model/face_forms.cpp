/*
 * Turns each generated face of the current crystal into a form of its own with trivial symmetry,
 * once the user agrees. The values each face takes from its form are copied aside first, then the
 * forms of later crystals are moved to make or close room, and last the crystal's own slots are
 * rewritten from the face table. The result is 1 only after a conversion; every early exit returns
 * 0 with the model unchanged.
 */
#include "face_forms.h"

#include "blocks.h"
#include "calc_limits.h"
#include "calc_message.h"
#include "crystal_system.h"
#include "pointgroups.h"
#include "user_seam.h"

#include <cstdio>
#include <cstring>

namespace {

// Move form `from` to slot `to`: indices of the current mode, central distance and growth pairs.
void move_form(int to, int from, int growth_arrays) {
    for (int c = 1; c <= 3; ++c) {
        if (bc.cartesian_mode)
            bc.form_q[to][c] = bc.form_q[from][c];
        else
            bc.form_hkl[to][c] = bc.form_hkl[from][c];
    }
    bc.form_dist[to] = bc.form_dist[from];
    for (int a = 0; a < growth_arrays; ++a) bc.growth_data[a][to] = bc.growth_data[a][from];
}

}  // namespace

int conform() {
    if (wxgen.data_state != data_state_calculated) return 0;
    const int j = bc.cur_crystal;
    if (j < 1 || j > cap_crystals) return 0;
    int last_face = bc.xtl_face_last[j];
    if (j == 1 && last_face > bc.nfaces_real) last_face = bc.nfaces_real;  // imaginary faces are no faces
    const int first_face = bc.xtl_face_first[j];
    const int faces = last_face >= first_face ? last_face - first_face + 1 : 0;
    const int forms = bc.xtl_form_last[j] - bc.xtl_form_first[j] + 1;

    char text[400];
    std::snprintf(text, sizeof text,
                  "Current symmetry is %s.  There are %d forms and %d generated faces - do you want to remove "
                  "symmetry and convert each face to a form ?",
                  bc.point_group_symbol[j], forms, faces);
    if (kaldex::ask(text, "", wxOK | wxCANCEL) != wxOK) return 0;

    // Net change in form slots: one form with 6 faces gives 5. It is negative when there are fewer
    // faces than forms, and the later forms then move down.
    const int added = faces - forms;
    if (bc.nform + added > form_limit()) {
        calc_message("Too many forms - conversion abandoned");
        return 0;
    }
    if (!bc.cartesian_mode) {
        bc.point_group[j] = 1;
        setigrp();
        setsympoint();
    }

    // Keep the values of each face's form before the form list changes.
    static double kept_growth[cap_growth_arrays][cap_forms + 1];
    // Several faces can share a form, and the new forms overwrite the old slots, so distances and
    // growth values are gathered by face number first. A face without a valid form keeps its own
    // distance and gets zero growth values.
    for (int p = 1; p <= faces; ++p) {
        const int form = bc.face_form[first_face + p - 1];
        const bool has_form = form >= 1 && form <= cap_forms;
        bc.form_dist_saved[p] = has_form ? bc.form_dist[form] : bc.face_dist[first_face + p - 1];
        if (bc.zone_type != zone_type_linear)
            for (int a = 0; a < cap_growth_arrays; ++a) kept_growth[a][p] = has_form ? bc.growth_data[a][form] : 0.0;
    }
    const int growth_arrays = 2 * bc.ngrowth_terms > cap_growth_arrays ? cap_growth_arrays : 2 * bc.ngrowth_terms;
    const int own_last = bc.xtl_form_last[j];
    if (added != 0 && own_last < bc.nform) {
        // The order keeps a slot from being overwritten before it is read: upward moves start at
        // the last form, downward ones at the first. With own_last 1, nform 3 and added 5, form 3
        // goes to 8, then 2 to 7.
        if (added > 0)
            for (int n = bc.nform; n > own_last; --n) move_form(n + added, n, growth_arrays);
        else
            for (int n = own_last + 1; n <= bc.nform; ++n) move_form(n + added, n, growth_arrays);
        // Later crystals' form ranges must shift by the same amount as their forms, or they would
        // point at other forms.
        for (int k = j + 1; k <= bc.ncrystal && k <= cap_crystals; ++k) {
            if (bc.xtl_form_first[k] <= own_last) continue;  // crystals without forms of their own
            bc.xtl_form_first[k] += added;
            bc.xtl_form_last[k] += added;
        }
    }
    bc.xtl_form_last[j] = bc.xtl_form_first[j] + faces - 1;

    for (int p = 1; p <= faces; ++p) {
        const int n = bc.xtl_form_first[j] + p - 1;
        const int f = first_face + p - 1;
        for (int c = 1; c <= 3; ++c) {
            if (bc.cartesian_mode)
                bc.form_q[n][c] = bc.face_q[f][c];
            else
                bc.form_hkl[n][c] = bc.face_hkl[f][c];
        }
        bc.form_dist[n] = bc.form_dist_saved[p];
        if (bc.zone_type != zone_type_linear)
            for (int a = 0; a < cap_growth_arrays; ++a) bc.growth_data[a][n] = kept_growth[a][p];
    }

    bc.nform += added;
    bc.sym_sign_mode[j] = 1;
    std::snprintf(bc.point_group_symbol[j], sizeof bc.point_group_symbol[j], "1");
    if (bc.cartesian_mode) {
        if (j <= cap_sym_crystals) {
            bc.symmat_count[j] = 1;
            // Entries 0, 4 and 8 are the diagonal, so the single remaining matrix is the identity.
            for (int e = 0; e < 9; ++e) bc.symmat[e][1][j] = (e % 4 == 0) ? 1.0 : 0.0;
        }
        std::snprintf(bc.symmetry_file[j], sizeof bc.symmetry_file[j], "None");
    } else {
        bc.point_group[j] = 1;
        set_crystal_system(j);
    }
    return 1;
}
