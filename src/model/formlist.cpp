/*
 * Edits the one form list that the crystals divide into consecutive runs, and applies changes of
 * scale to stored values. Inserting moves the later forms up and removing moves them down, and the
 * run limits of the later crystals have to shift by the same step. addform and addformq do the
 * whole insertion, count included, while deleteone, movefldown and moveflup are partial steps that
 * leave the form count alone. For a change of scale, refusal has to be asked before apply, which
 * does not refuse anything itself.
 */
#include "formlist.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "blocks.h"
#include "calc_limits.h"
#include "ui_utils.h"
#include "user_seam.h"

bool miller_indices_in_range(int h, int k, int l) {
    auto fits = [](int v) { return v >= -max_miller_index && v <= max_miller_index; };
    return fits(h) && fits(k) && fits(l);
}

std::string miller_range_message() {
    return "Miller indices must lie between -" + std::to_string(max_miller_index) + " and " +
           std::to_string(max_miller_index);
}

// The per-form values lie in parallel arrays. An array added to the model has to be added here and
// in clear_form, or its values stay behind with the slot when forms move.
void copy_form(int dst, int src) {
    for (int c = 1; c <= 3; ++c) {
        bc.form_hkl[dst][c] = bc.form_hkl[src][c];
        bc.form_q[dst][c] = bc.form_q[src][c];
    }
    std::memcpy(bc.form_letter[dst], bc.form_letter[src], sizeof bc.form_letter[dst]);
    bc.form_dist[dst] = bc.form_dist[src];
    bc.form_dist_saved[dst] = bc.form_dist_saved[src];
    for (int j = 0; j < cap_growth_arrays; ++j) bc.growth_data[j][dst] = bc.growth_data[j][src];
    bc.form_color[dst] = bc.form_color[src];
    bc.form_pattern[dst] = bc.form_pattern[src];
    bc.form_pen[dst] = bc.form_pen[src];
    bc.form_first_face[dst] = bc.form_first_face[src];
    bc.form_present[dst] = bc.form_present[src];
    bc.growth_nint[dst] = bc.growth_nint[src];
}

namespace {

// Slot n back to the state of a slot never used.
void clear_form(int n) {
    for (int c = 1; c <= 3; ++c) {
        bc.form_hkl[n][c] = 0;
        bc.form_q[n][c] = 0.0;
    }
    std::memset(bc.form_letter[n], 0, sizeof bc.form_letter[n]);
    bc.form_dist[n] = 0.0;
    bc.form_dist_saved[n] = 0.0;
    for (int j = 0; j < cap_growth_arrays; ++j) bc.growth_data[j][n] = 0.0;
    bc.form_color[n] = 0;
    bc.form_pattern[n] = 0;
    bc.form_pen[n] = 0;
    bc.form_first_face[n] = 0;
    bc.form_present[n] = 0;
    bc.growth_nint[n] = 0;
}

// Room of the form list: the capacity word when it is set, never more than the arrays hold.
int form_capacity() { return form_limit(); }

// The stored counts are clamped so that loops over them stay inside the arrays.
int form_count() { return std::clamp(bc.nform, 0, cap_forms); }

int crystal_count() { return std::clamp(bc.ncrystal, 0, cap_crystals); }

// Forms from..nform move one place up (highest first); the slot at from is then free.
void shift_up(int from) {
    // Going from the top, each slot is read before it is overwritten: with 5 forms and from = 3
    // the copies are 5 to 6, 4 to 5, 3 to 4. Slot 3 keeps its old contents until it is cleared,
    // and the caller must have checked that there is room for one more.
    for (int n = form_count(); n >= from && n >= 1; --n) copy_form(n + 1, n);
}

// Later crystals' runs follow their forms.
void shift_runs(int after, int by) {
    for (int j = after + 1, last = crystal_count(); j <= last; ++j) {
        bc.xtl_form_first[j] += by;
        bc.xtl_form_last[j] += by;
    }
}

}  // namespace

namespace {

// Add a form to crystal n with central distance d, or change the distance of the form that
// `same` finds in the crystal's part of the list; `set_indices` gives a new slot its indices.
// One crystal, or twins, share the whole list.
template <class Same, class SetIndices>
void add_or_change_form(int n, double d, Same same, SetIndices set_indices) {
    const bool shared_list = crystal_count() <= 1 || bc.ntwin > 0;
    int first = 1, last = form_count();
    if (!shared_list) {
        if (n < 1 || n > crystal_count()) return;
        first = std::max(bc.xtl_form_first[n], 1);
        last = std::min(bc.xtl_form_last[n], form_count());
    }
    // The search comes before the capacity check, so the distance of a known form can be changed
    // even when the list is full.
    for (int f = first; f <= last; ++f) {
        if (same(f, shared_list)) {
            kaldex::ask("Form already present - central distance will be changed", "Message", wxOK);
            bc.form_dist[f] = d;
            return;
        }
    }

    if (over_capacity(form_count() + 1, form_capacity(), "input forms")) return;
    int slot;
    if (shared_list) {
        slot = form_count() + 1;
        bc.xtl_form_last[1] += 1;
    } else {
        // The new form goes to the end of its crystal's run. With runs 1..3 and 4..5, a form for
        // crystal 1 takes slot 4: the second run becomes 5..6, its forms move up, and the first
        // run becomes 1..4.
        slot = bc.xtl_form_last[n] + 1;
        if (slot < 1 || slot > form_count() + 1) return;
        shift_runs(n, 1);
        shift_up(slot);
        bc.xtl_form_last[n] += 1;
    }
    // After a shift the slot still holds the form that moved away; clearing keeps its colour,
    // letter and growth data from passing to the new one.
    clear_form(slot);
    set_indices(slot);
    bc.form_dist[slot] = d;
    // The count grows last because the slot and the shift above are worked out from the old one.
    bc.nform = form_count() + 1;
}

}  // namespace

void addform(int n, int h, int k, int l, double d) {
    // Common factors are removed before the comparison, so (2 4 6) is found as (1 2 3). Signs
    // stay, which keeps (-1 0 0) apart from (1 0 0), and (0 0 0) has divisor 0 and is not divided.
    int g = std::gcd(std::gcd(std::abs(h), std::abs(k)), std::abs(l));
    if (g > 1) {
        h /= g;
        k /= g;
        l /= g;
    }
    const int hkl[3] = {h, k, l};
    add_or_change_form(
        n, d,
        [&](int f, bool) { return bc.form_hkl[f][1] == h && bc.form_hkl[f][2] == k && bc.form_hkl[f][3] == l; },
        [&](int slot) {
            for (int c = 1; c <= 3; ++c) bc.form_hkl[slot][c] = hkl[c - 1], bc.form_q[slot][c] = hkl[c - 1];
        });
}

void addformq(int n, double qx, double qy, double qz, double d) {
    const double q[3] = {qx, qy, qz};
    add_or_change_form(
        n, d,
        [&](int f, bool shared_list) {
            for (int c = 1; c <= 3; ++c) {
                const double v = bc.form_q[f][c], want = q[c - 1];
                // Indices 0.5774 and 0.5770 match within a crystal's own run but are different
                // forms in a shared list.
                if (shared_list ? v != want : std::fabs(v - want) >= cartesian_form_match) return false;
            }
            return true;
        },
        [&](int slot) {
            // The Miller indices of the slot stay 0, as clear_form left them.
            for (int c = 1; c <= 3; ++c) bc.form_q[slot][c] = q[c - 1];
        });
}

void deleteone(int i) {
    const int k = bc.cur_crystal;
    if (!is_crystal_slot(k)) return;
    const int m = bc.xtl_form_first[k] + i;
    const int last = bc.xtl_form_last[k];
    if (i < 0 || m < 1 || m > last || last > cap_forms) return;
    // Going upwards, each slot is read before it is overwritten. For the run 4..7 and i = 1, forms
    // 6 and 7 move to 5 and 6 and the run ends at 6. Removing the only form leaves an empty run,
    // its end one below its start.
    for (int f = m; f < last; ++f) copy_form(f, f + 1);
    bc.xtl_form_last[k] = last - 1;
}

void movefldown() {
    const int k = bc.cur_crystal;
    if (!is_crystal_slot(k) || crystal_count() <= 1 || k >= crystal_count()) return;
    const int nform = form_count();
    // This is the stale slot only after deleteone has shortened the run; called without it, the
    // loop would overwrite the next crystal's first form. The last crystal has no later run to
    // move, so the function returns before this.
    const int from = std::max(bc.xtl_form_last[k] + 1, 1);
    for (int f = from; f <= nform; ++f) {
        if (f < cap_forms)
            copy_form(f, f + 1);
        else
            clear_form(f);  // nothing lies beyond the arrays
    }
    shift_runs(k, -1);
}

bool moveflup() {
    const int k = bc.cur_crystal;
    if (!is_crystal_slot(k)) return false;
    const int nform = form_count();
    // This check also keeps shift_up from writing beyond the arrays.
    if (over_capacity(nform + 1, form_capacity(), "input forms")) return false;
    const int slot = bc.xtl_form_last[k] + 1;
    if (slot < 1 || slot > nform + 1) return false;
    // A slot just past the list is free already. Otherwise later runs must be moved to free it,
    // and if the current crystal is the last, nothing moves and the result is false without a
    // message.
    bool opened = slot == nform + 1;
    if (crystal_count() > 1 && k < crystal_count()) {
        shift_up(slot);
        shift_runs(k, 1);
        opened = true;
    }
    if (opened) clear_form(slot);
    return opened;
}

void drop_guest_crystals() {
    // Crystal 1's run starts the list, so its end is the new count: runs 1..3 and 4..6 leave 3
    // forms. The guests' slots are not cleared, only no longer counted.
    bc.nform = std::clamp(bc.xtl_form_last[1], 0, form_count());
    bc.xtl_form_first[1] = 1;
    bc.xtl_form_last[1] = bc.nform;
    bc.ncrystal = 1;
    bc.cur_crystal = 1;
    bc.epitaxy_state = step_off;
}

bool get3D() { return wxgen.draw_mode >= draw_mode_gl && wxgen.draw_mode != draw_mode_anaglyph; }

namespace {

enum class PastBound { none, above, below };

// Where the factor takes a value: past a bound only where it moves away from the bounds' range.
PastBound scaled_past_bound(double before, double after) {
    // Zero keeps its size under any finite factor, and a value that is not finite has no size to
    // compare, so neither blocks a change.
    if (before == 0.0 || !std::isfinite(before)) return PastBound::none;
    // Growing 1e299 by 100 passes the upper bound, while 1e305 times 0.1 is still beyond it but
    // shrinking, and is accepted.
    const double size = std::fabs(before), new_size = std::fabs(after);
    // A factor that is no number makes no number: it counts as growing past the bound.
    if (!(new_size <= size) && !(new_size <= largest_scaled_value)) return PastBound::above;
    // A product that underflows to 0 also counts as below the bound.
    if (new_size < size && !(new_size >= smallest_scaled_value)) return PastBound::below;
    return PastBound::none;
}

}  // namespace

std::string ScaleChange::refusal(double factor, const std::string& factor_name, const std::string& done) const {
    for (const Value& v : values_) {
        if (v.held_at_bounds) continue;
        const double before = *v.value;
        // The same expression as in apply, so the verdict holds for the number that will be
        // stored. The first value past a bound ends the search and is the one named in the
        // message.
        const PastBound bound = scaled_past_bound(before, v.divided ? before / factor : before * factor);
        if (bound == PastBound::none) continue;
        const char* past = bound == PastBound::above ? "larger than 1e+300" : "smaller than 1e-300";
        char value[40];
        std::snprintf(value, sizeof value, "%g", before);
        return "The " + factor_name + " " + factor_text(factor) + " would make the " + v.name + " " + value + v.owner + " " +
               past + " - nothing was " + done;
    }
    return {};
}

// Writes through the stored pointers, so the registered variables must still exist, and one
// registered twice is changed twice.
void ScaleChange::apply(double factor) const {
    for (const Value& v : values_) {
        const double before = *v.value;
        const double after = v.divided ? before / factor : before * factor;
        const PastBound bound = v.held_at_bounds ? scaled_past_bound(before, after) : PastBound::none;
        // A held value stops at the bound with its sign, -1e299 times 100 giving -1e300. One
        // already beyond the bound keeps its size instead of being pulled back to it.
        if (bound == PastBound::above)
            *v.value = std::copysign(std::fmax(std::fabs(before), largest_scaled_value), before);
        else if (bound == PastBound::below)
            *v.value = std::copysign(std::fmin(std::fabs(before), smallest_scaled_value), before);
        else
            *v.value = after;
    }
}

std::string factor_text(double factor) {
    char text[40];
    // to_chars writes no terminating zero, so the string is built from the end it returns.
    const auto end = std::to_chars(text, text + sizeof text, factor).ptr;
    return std::string(text, end);
}

std::string form_name(int f) {
    // A form of no crystal is counted in the main crystal.
    const int k = std::max(crystal_of_form(f), 1);
    // Counted from 1 within the run: slot 5 in the run 4..6 is form 2.
    const int i = f - bc.xtl_form_first[k] + 1;
    char text[80];
    // The slot range is tested here so that the indices are read only from inside the table.
    if (bc.cartesian_mode != 0 || f < 1 || f > cap_forms)
        std::snprintf(text, sizeof text, "form %d of crystal %d", i, k);
    else
        std::snprintf(text, sizeof text, "form %d (%d %d %d) of crystal %d", i, bc.form_hkl[f][1], bc.form_hkl[f][2],
                      bc.form_hkl[f][3], k);
    return text;
}

int crystal_of_form(int n, int crystals) {
    // Crystal 1 is searched even when the stored crystal count is 0, unless the caller's limit is
    // below 1.
    const int count = std::min({bc.ncrystal > 1 ? bc.ncrystal : 1, crystals, cap_crystals});
    for (int k = 1; k <= count; ++k)
        if (n >= bc.xtl_form_first[k] && n <= bc.xtl_form_last[k]) return k;
    return 0;
}
