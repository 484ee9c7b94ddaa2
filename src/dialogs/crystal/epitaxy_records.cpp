/*
 * Keeps the guest crystals in the model's tables: adds, duplicates, deletes and rescales them,
 * writes the list's lines and carries a relation between the tables and an editor. Crystals count
 * from 1, with the main crystal first, while list rows count from 0, so row + 1 is the crystal.
 * Each crystal has a run of forms from xtl_form_first to xtl_form_last; a new guest's run starts
 * after the last form, and a deletion closes the gap. For a relation, load fills the values, check
 * tests them and store writes them back.
 */
#include "epitaxy_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialogs/base/dialog_utils.h"
#include "dialogs/base/validators.h"
#include "model/blocks.h"
#include "model/crystal_copy.h"
#include "model/crystal_system.h"
#include "model/formlist.h"
#include "model/pointgroups.h"
#include "model/ui_utils.h"
#include "model/user_seam.h"
#include "model/vec3.h"

namespace {

bool valid_crystal(int k) { return k >= 1 && k <= cap_crystals; }

// The configured maximum can only lower the limit; zero, a negative number or one above the table
// gives the table size.
int crystal_capacity() {
    return bc.max_crystals > 0 && bc.max_crystals < cap_crystals ? bc.max_crystals : cap_crystals;
}

int form_capacity() { return bc.max_forms > 0 && bc.max_forms < cap_forms ? bc.max_forms : cap_forms; }

// Both ends are included: 4 to 6 gives 3 forms. An empty run is stored with last = first - 1 and
// gives 0.
int form_count(int k) { return std::max(0, bc.xtl_form_last[k] - bc.xtl_form_first[k] + 1); }

// The text in a "Message" box with OK, centred.
void tell_centred(const char* text) { kaldex::ask(text, "Message", wxOK | wxCENTRE); }

std::string title_of(int k) {
    const char* title = bc.crystal_title[k];
    // The length is bounded by the array, so a title that fills it without a closing zero byte is
    // read no further.
    return std::string(title, strnlen(title, sizeof bc.crystal_title[k]));
}

// The part of a form that moves with a guest: indices, central distance and growth data (the
// colour, letter, pattern and pen stay in their slots).
void copy_form_shape(int to, int from) {
    bc.form_dist[to] = bc.form_dist[from];
    // Each growth term takes two arrays: with 3 terms, growth_data[0] to growth_data[5] are
    // copied.
    for (int j = 0; j < 2 * bc.ngrowth_terms && j < cap_growth_arrays; ++j)
        bc.growth_data[j][to] = bc.growth_data[j][from];
    for (int c = 1; c <= 3; ++c) {
        bc.form_hkl[to][c] = bc.form_hkl[from][c];
        bc.form_q[to][c] = bc.form_q[from][c];
    }
}

}  // namespace

void EpiRelationValues::load(int k) {
    if (!valid_crystal(k)) return;
    // Loading can write to the model: an unset type becomes interpenetration there, so
    // relation_type below is not derived from the unset mark.
    if (bc.epi_contact_type[k] == epi_contact_unset) bc.epi_contact_type[k] = epi_interpenetration;
    distance = bc.epi_dist[k];
    for (int j = 0; j < 4; ++j)
        for (int c = 0; c < 3; ++c) {
            // The tables put the component first, counted from 1, then j and the crystal; the
            // editor's arrays put j first and count components from 0. The values of j are 0 host
            // face, 1 guest face, 2 host vector and 3 guest vector.
            hkl[j][c] = bc.epi_hkl[c + 1][j][k];
            q[j][c] = bc.epi_q[c + 1][j][k];
        }
    // The model's types count from 1 and the editor's from 0, where 0 is contact; store adds the 1
    // again.
    relation_type = bc.epi_contact_type[k] - 1;
    trans_parallel = bc.epi_translation_par[k];
    trans_perpendicular = bc.epi_translation_perp[k];
    distance_factor = 1.0;
}

// Goes on after a failure, so one call can show several messages; the result is true only when
// none was shown.
bool EpiRelationValues::check() const {
    static const char* const zero_messages[4] = {
        "Host face: all indices equal zero", "Guest face: all indices equal zero",
        "Host vector: all indices equal zero", "Guest vector: all indices equal zero"};
    bool zero[4];
    for (int j = 0; j < 4; ++j)
        zero[j] = cartesian ? q[j][0] == 0.0 && q[j][1] == 0.0 && q[j][2] == 0.0
                            : hkl[j][0] == 0 && hkl[j][1] == 0 && hkl[j][2] == 0;
    bool ok = true;
    // This order reports the host's face and vector before the guest's.
    for (int j : {0, 2, 1, 3}) {
        if (zero[j]) {
            tell_centred(zero_messages[j]);
            ok = false;
        }
    }
    // The vector must lie in its face: host (face 0, vector 2), guest (face 1, vector 3).
    const char* zone_messages[2] = {"Host crystal: hu + kv + lw does not equal zero",
                                    "Guest crystal: hu + kv + lw does not equal zero"};
    for (int side = 0; side < 2; ++side) {
        const int face = side, vector = side + 2;
        // A zero triple has been reported already, and its length of 0 would be a divisor in the
        // Cartesian branch.
        if (zero[face] || zero[vector]) continue;
        bool in_zone;
        if (cartesian) {
            const double lf = vec3::norm(q[face]), lv = vec3::norm(q[vector]);
            double dot = 0.0;
            // Dividing by both lengths makes the tolerance apply to the cosine of the angle,
            // whatever the lengths typed. Face (2, 0, 0) with vector (0, 0, 5) gives 0 and passes;
            // with (3, 0, 3) it gives about 0.71.
            for (int c = 0; c < 3; ++c) dot += q[face][c] / lf * q[vector][c] / lv;
            in_zone = std::fabs(dot) <= wxgen.eq_tolerance;
        } else {
            long dot = 0;
            // Integer indices are tested exactly: face (1, 1, 0) with vector (1, -1, 0) gives 1 -
            // 1 + 0 = 0.
            for (int c = 0; c < 3; ++c) dot += static_cast<long>(hkl[face][c]) * hkl[vector][c];
            in_zone = dot == 0;
        }
        if (!in_zone) {
            tell_centred(zone_messages[side]);
            ok = false;
        }
    }
    // For a contact the distance is the guest's central distance of its contact face.
    if (relation_type == 0 && !refuse_unless_positive(distance, "distance")) ok = false;
    return ok;
}

void EpiRelationValues::store(int k) const {
    if (!valid_crystal(k)) return;
    bc.epi_dist[k] = distance;
    for (int j = 0; j < 4; ++j) {
        // Cartesian triples are stored as unit vectors: (3, 0, 4) has length 5 and becomes (0.6,
        // 0, 0.8). A zero triple stays zero. Only the table of the current mode is written.
        const double len = vec3::norm(q[j]);
        for (int c = 0; c < 3; ++c) {
            if (cartesian)
                bc.epi_q[c + 1][j][k] = len > 0.0 ? q[j][c] / len : 0.0;
            else
                bc.epi_hkl[c + 1][j][k] = hkl[j][c];
        }
    }
    bc.epi_contact_type[k] = relation_type + 1;
    bc.epi_translation_par[k] = trans_parallel;
    bc.epi_translation_perp[k] = trans_perpendicular;
    // The flag tells whether there is any shift, so it must be set again whenever either
    // translation changes.
    bc.epi_flag_a[k] = trans_parallel != 0.0 || trans_perpendicular != 0.0 ? 1 : 0;
}

bool epitaxy_may_open() {
    if (bc.twin_state == step_off) return true;
    if (kaldex::ask("Twins are present - do you want to delete them ?", "", wxYES_NO) != wxYES) return false;
    // Their composition planes go with them: beside guests no file keeps a plane.
    bc.ntwin = 0;
    bc.ncplane = 0;
    bc.twin_state = step_off;
    bc.ncrystal = 1;
    return true;
}

std::vector<std::string> epitaxy_lines(bool cartesian) {
    std::vector<std::string> lines{"   1    Main crystal"};
    // Bounds the loop to the table, even if the count is larger.
    const int n = std::min(bc.ncrystal, cap_crystals);
    char text[400];
    for (int k = 2; k <= n; ++k) {
        if (cartesian)
            std::snprintf(text, sizeof text, " %3d   %7.4f %7.4f %7.4f   %7.4f %7.4f %7.4f   %s", k,
                          bc.epi_q[1][0][k], bc.epi_q[2][0][k], bc.epi_q[3][0][k], bc.epi_q[1][1][k],
                          bc.epi_q[2][1][k], bc.epi_q[3][1][k], title_of(k).c_str());
        else
            std::snprintf(text, sizeof text, " %3d   %5d %5d %5d   %5d %5d %5d   %s", k, bc.epi_hkl[1][0][k],
                          bc.epi_hkl[2][0][k], bc.epi_hkl[3][0][k], bc.epi_hkl[1][1][k], bc.epi_hkl[2][1][k],
                          bc.epi_hkl[3][1][k], title_of(k).c_str());
        lines.push_back(text);
    }
    return lines;
}

// Corrects bc.list_selection in place and prefers the first guest to the main crystal. After the
// last of four crystals is deleted, the stored row 3 is outside the 3 rows left, so it becomes 0
// and then 1.
int epitaxy_selection(int rows) {
    int& s = bc.list_selection;
    if (s < 0 || s >= rows) s = 0;
    if (s >= bc.ncrystal) s = bc.ncrystal - 1;
    if (s == 0 && bc.ncrystal > 1) s = 1;
    if (s < 0) s = 0;
    return rows > 0 ? s : -1;
}

bool epitaxy_list_full() {
    if (bc.ncrystal >= crystal_capacity()) {
        toomany(bc.ncrystal, "epitaxial crystals");
        return true;
    }
    // Only the first crystals have room for Cartesian symmetry matrices; a file keeps no more.
    if (bc.cartesian_mode != 0 && bc.ncrystal >= cap_sym_crystals) {
        toomany(cap_sym_crystals, "crystals with symmetry matrices");
        return true;
    }
    return false;
}

int epitaxy_add() {
    if (epitaxy_list_full()) return 0;
    const int k = bc.ncrystal + 1;
    bc.cell_a[k] = bc.cell_b[k] = bc.cell_c[k] = 1.0;
    bc.cell_alpha[k] = bc.cell_beta[k] = bc.cell_gamma[k] = 90.0;
    // An empty run just past the last form: with 8 forms, first is 9 and last is 8.
    bc.xtl_form_first[k] = bc.nform + 1;
    bc.xtl_form_last[k] = bc.nform;
    bc.epi_start_time[k] = 0.0;
    bc.epi_end_time[k] = 1.0;
    bc.ncrystal = k;
    bc.cur_crystal = k;
    set_crystal_system(k);  // the unit cell just given, by the rule a reopened file follows
    setigrp();
    return k;
}

void epitaxy_add_done(bool ok) {
    if (!ok && bc.ncrystal > 1) {
        // The dropped guest is the last crystal: forms its editor gave it end the list and go too.
        const int k = std::min(bc.ncrystal, cap_crystals);
        // With 10 forms and a guest whose run starts at 9, the count goes back to 8. The clamp
        // keeps it from growing or falling below 0.
        bc.nform = std::clamp(bc.xtl_form_first[k] - 1, 0, bc.nform);
        --bc.ncrystal;
        bc.cur_crystal = 1;
    }
    bc.epitaxy_state = bc.ncrystal > 1 ? 1 : 0;
}

int epitaxy_duplicate(int row) {
    if (epitaxy_list_full()) return 0;
    bc.list_selection = row;
    const int source = row + 1;
    if (row < 0 || source > bc.ncrystal) return 0;
    char question[64];
    if (row == 0)
        std::snprintf(question, sizeof question, "Duplicate main crystal ?");
    else
        std::snprintf(question, sizeof question, "Duplicate epitaxial crystal no. %d ?", row);
    if (kaldex::ask(question, "", wxOK | wxCANCEL) != wxOK) return 0;
    const int k = bc.ncrystal + 1;
    const int n = form_count(source);
    // Tested before any crystal or form is written, so a refusal leaves those tables as they were.
    if (bc.nform + n > form_capacity()) {
        toomany(form_capacity(), "forms");
        return 0;
    }
    const bool cartesian = bc.cartesian_mode != 0;
    bc.ncrystal = k;
    copy_crystal(k, source);
    // The times and the form run are set after copy_crystal, so the copy ends with its own values
    // whatever was copied.
    bc.epi_start_time[k] = 0.0;
    bc.epi_end_time[k] = 1.0;
    const int from = bc.xtl_form_first[source];
    bc.xtl_form_first[k] = bc.nform + 1;
    // The copies go behind all existing forms, so no source is overwritten: with 8 forms, source
    // forms 3 to 5 are copied to 9 to 11.
    for (int i = 0; i < n; ++i) copy_form_shape(bc.nform + 1 + i, from + i);
    bc.nform += n;
    bc.xtl_form_last[k] = bc.nform;
    bc.cur_crystal = k;
    setigrp();
    // The Cartesian relation is the same one as unit vectors, so that the copy is placed in both modes.
    const int relation[4][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 1}};
    for (int j = 0; j < 4; ++j)
        for (int c = 0; c < 3; ++c) {
            bc.epi_hkl[c + 1][j][k] = relation[j][c];
            if (cartesian) bc.epi_q[c + 1][j][k] = relation[j][c];
        }
    bc.epi_dist[k] = 0.0;
    bc.epi_translation_par[k] = 1.0;
    bc.epi_translation_perp[k] = 0.0;
    // The shift counts as given, as the data file reads it back, also when the relation editor
    // that follows is cancelled.
    bc.epi_flag_a[k] = 1;
    return k;
}

bool epitaxy_delete(int row) {
    bc.list_selection = row;
    const int k = row + 1;
    // Row 0 is refused because the main crystal cannot be deleted.
    if (row < 1 || k > bc.ncrystal || k > cap_crystals) return false;
    char question[64];
    std::snprintf(question, sizeof question, "Delete epitaxial crystal number %d ?", k);
    if (kaldex::ask(question, "", wxYES_NO) != wxYES) return false;
    const int n = form_count(k);
    const int first = bc.xtl_form_first[k];
    // Later forms move down over the deleted run, lowest first, so each is read before it is
    // overwritten. Deleting forms 4 to 6 of 10 copies 7 to 10 into 4 to 7 and leaves 7 forms.
    for (int f = first; f + n <= bc.nform; ++f) copy_form_shape(f, f + n);
    bc.nform -= n;
    // Later crystals move down one place, and their runs drop by n to match the forms just
    // shifted.
    for (int j = k; j < bc.ncrystal; ++j) {
        move_crystal(j, j + 1);
        bc.xtl_form_first[j] -= n;
        bc.xtl_form_last[j] -= n;
    }
    --bc.ncrystal;
    if (bc.cur_crystal > bc.ncrystal) bc.cur_crystal = 1;
    if (bc.ncrystal == 1) bc.epitaxy_state = step_off;
    return true;
}

bool epitaxy_rescale(const wxString& typed) {
    double factor = 0.0;
    if (!kaldex::number_in_field(typed, "Rescale factor", factor, "Message")) return false;
    // Written as a negation so that a NaN, which fails every comparison, is refused too.
    if (!(factor > 0.0)) {
        tell_centred("The rescale factor must be greater than zero");
        return false;
    }
    const int k = bc.cur_crystal;
    if (!valid_crystal(k)) return false;
    ScaleChange change;
    // Only gathers the distances and a name for each to use in a message; nothing is scaled until
    // apply(), after both the refusal test and the question.
    for (int f = bc.xtl_form_first[k]; f <= bc.xtl_form_last[k] && f <= cap_forms; ++f)
        if (f >= 1) change.multiply(bc.form_dist[f], "central distance", " of " + form_name(f));
    const std::string refusal = change.refusal(factor, "rescale factor", "rescaled");
    if (!refusal.empty()) {
        tell_centred(refusal.c_str());
        return false;
    }
    // The factor as typed where the text is that number alone.
    const std::string text = typed.Strip(wxString::both).ToStdString(wxConvUTF8);
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    // The typed text is shown only if strtod reads all of it and gets the same number; otherwise
    // the factor is formatted, so the question names the value that will be applied.
    const std::string shown = end != text.c_str() && *end == '\0' && read == factor ? text : factor_text(factor);
    const std::string question =
        "Multiple all central distances of crystal " + std::to_string(k) + " by " + shown + " ?";
    if (kaldex::ask(question, "", wxOK | wxCANCEL) != wxOK) return false;
    change.apply(factor);
    return true;
}

void epitaxy_read_done() {
    // A guest just read is the last crystal; the clamp keeps the index inside the tables.
    const int k = std::clamp(bc.ncrystal, 1, cap_crystals);
    bc.epi_start_time[k] = 0.0;
    bc.epi_end_time[k] = 1.0;
    bc.cur_crystal = k;
    setigrp();
    bc.epitaxy_state = step_requested;
}
