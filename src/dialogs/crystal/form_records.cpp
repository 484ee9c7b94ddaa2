/*
 * Presents the current crystal's slice of the shared form list as records, and moves one form
 * between that list and the editor's members. FormRecords translates between list rows, which
 * count from 0, and form numbers, which count from 1 through all crystals. It also opens and
 * closes gaps in the shared list, keeping bc.nform in step. FormEditorValues loads a copy,
 * compares it with the record to detect changes, and writes it back only after checking it.
 */
#include "form_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "dialogs/base/dialog_utils.h"
#include "drawing/model_numbers.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "model/formlist.h"
#include "model/numeric.h"
#include "model/user_seam.h"
#include "record_text.h"

namespace {

// The current crystal, or 0 when its number is out of range.
int current_crystal_or_none() {
    const int k = bc.cur_crystal;
    return k >= 1 && k <= cap_crystals ? k : 0;
}

// Remove form n of the current crystal (counted in the shared list) and close the gap.
void remove_form(int n) {
    const int k = current_crystal_or_none();
    // A number outside the crystal's own range is ignored, so a form of another crystal cannot be
    // removed by mistake.
    if (k == 0 || n < bc.xtl_form_first[k] || n > bc.xtl_form_last[k]) return;
    // deleteone is given the place within the crystal, counted from 0: with the first form at 5,
    // form 7 is passed as 2.
    deleteone(n - bc.xtl_form_first[k]);
    movefldown();
    if (bc.nform > 0) --bc.nform;
}

}  // namespace

wxString crystal_label(int crystal) {
    if (crystal < 2) return "Main crystal";
    return wxString::Format("Epitaxial crystal number %d", crystal);
}

// Without a valid crystal, first gives 1 and last gives 0, an empty range over which a loop from
// first to last does nothing.
int FormRecords::first() const {
    const int k = current_crystal_or_none();
    return k != 0 ? bc.xtl_form_first[k] : 1;
}

int FormRecords::last() const {
    const int k = current_crystal_or_none();
    return k != 0 ? std::min(bc.xtl_form_last[k], cap_forms) : 0;
}

// Counts the forms of all crystals, because they share the one list that capacity limits.
int FormRecords::count() const { return bc.nform; }

int FormRecords::capacity() const {
    // bc.max_forms can lower the limit but not raise it above the size of the arrays; 0 or less
    // means the full size.
    return bc.max_forms > 0 && bc.max_forms < cap_forms ? bc.max_forms : cap_forms;
}

int FormRecords::append(bool) {
    const int k = current_crystal_or_none();
    // The gap must be made before the counts change. When that fails, 0 is returned with nothing
    // counted, and 0 is never a form number.
    if (k == 0 || !moveflup()) return 0;
    ++bc.nform;
    // If the crystal's last form was 4 and the list held 9, the new form is 5 and the list now
    // holds 10.
    const int n = ++bc.xtl_form_last[k];
    bc.form_dist[n] = 1.0;
    if (cartesian_) {
        bc.form_q[n][1] = 1.0;
        bc.form_q[n][2] = 0.0;
        bc.form_q[n][3] = 0.0;
    } else {
        bc.form_hkl[n][1] = 1;
        bc.form_hkl[n][2] = 0;
        bc.form_hkl[n][3] = 0;
    }
    return n;
}

void FormRecords::remove_last() { remove_form(last()); }

std::string FormRecords::line(int n) const {
    if (!valid_form_number(n)) return std::string();
    if (cartesian_)
        return record_text(" %4d   %7.4f %7.4f %7.4f  %8.4f  %8.4f", n, bc.form_q[n][1], bc.form_q[n][2],
                           bc.form_q[n][3], bc.form_dist[n], 1.0);
    double d = 0.0;
    dspace(bc.form_hkl[n][1], bc.form_hkl[n][2], bc.form_hkl[n][3], d);
    return record_text(" %4d   %5d %5d %5d    %8.4f   %8.4f", n, bc.form_hkl[n][1], bc.form_hkl[n][2],
                       bc.form_hkl[n][3], bc.form_dist[n], d);
}

// The main crystal's question counts from the row, an epitaxial crystal's uses the number in the
// shared list: row 2 asks about form 3 for the main crystal, but about form 7 for a crystal whose
// forms start at 5.
std::string FormRecords::delete_question(int row) const {
    if (bc.cur_crystal < 2) return record_text("Delete form number %d ?", row + 1);
    return record_text("Delete form number %d for crystal number %d?", first() + row, bc.cur_crystal);
}

void FormRecords::remove_row(int row) { remove_form(first() + row); }

// Fills both index arrays whatever the mode. The model's components count from 1, hence c + 1. An
// invalid number leaves the members as they were.
void FormEditorValues::load(int n) {
    if (!valid_form_number(n)) return;
    for (int c = 0; c < 3; ++c) {
        hkl[c] = bc.form_hkl[n][c + 1];
        q[c] = bc.form_q[n][c + 1];
    }
    dist = bc.form_dist[n];
    letter = field_text(bc.form_letter[n], sizeof bc.form_letter[n]);
    red = cref2rgb(bc.form_color[n], 0);
    green = cref2rgb(bc.form_color[n], 1);
    blue = cref2rgb(bc.form_color[n], 2);
    pattern = bc.form_pattern[n];
    pen = bc.form_pen[n];
}

namespace {

// The letter as it is stored: its first character when that is a plain (ASCII) character.
wxString stored_letter(const wxString& letter) {
    // A character above 127 is stored as no letter at all.
    if (letter.empty() || letter[0] > 127) return wxString();
    return letter.Left(1);
}

}  // namespace

bool FormEditorValues::differs(int n) const {
    if (!valid_form_number(n)) return false;
    // Within eq_tolerance, a part of the distance where it is below 1: a tiny crystal's distance
    // changed is a change.
    const double size = std::min(1.0, std::max(std::fabs(bc.form_dist[n]), std::fabs(dist)));
    // With a tolerance of 0.001, distances 0.01 and 0.02 are compared within 0.00002, not 0.001.
    // The negated test makes a distance that is not a number count as changed.
    if (!(std::fabs(bc.form_dist[n] - dist) <= wxgen.eq_tolerance * size)) return true;
    for (int c = 0; c < 3; ++c) {
        if (cartesian ? bc.form_q[n][c + 1] != q[c] : bc.form_hkl[n][c + 1] != hkl[c]) return true;
    }
    if (bc.form_pattern[n] != pattern || bc.form_pen[n] != pen) return true;
    if (cref2rgb(bc.form_color[n], 0) != red || cref2rgb(bc.form_color[n], 1) != green ||
        cref2rgb(bc.form_color[n], 2) != blue)
        return true;
    // Compares with what would be stored, so typing AB over a stored A is no change.
    return field_text(bc.form_letter[n], sizeof bc.form_letter[n]) != stored_letter(letter);
}

bool FormEditorValues::indices_zero() const {
    // The limit also protects store: once this test is passed, at least one component is 0.001 or
    // more in size, so the division by the length cannot be by zero.
    if (cartesian) return std::fabs(q[0]) < 0.001 && std::fabs(q[1]) < 0.001 && std::fabs(q[2]) < 0.001;
    return hkl[0] == 0 && hkl[1] == 0 && hkl[2] == 0;
}

// Stops at the first failure, so the user sees one message at a time.
bool FormEditorValues::acceptable() const {
    if (indices_zero()) {
        kaldex::ask("Indices cannot all be zero", "Message", wxOK);
        return false;
    }
    if (!cartesian && !miller_indices_in_range(hkl[0], hkl[1], hkl[2])) {
        kaldex::ask(miller_range_message(), "Message", wxOK);
        return false;
    }
    return refuse_unless_positive(dist, "central distance");
}

bool FormEditorValues::store(int n, bool is_new) {
    // Both tests come before the first write, so a refused form leaves the record untouched.
    if (!valid_form_number(n) || !acceptable()) return false;
    if (cartesian) {
        // For example, 3 4 0 has length 5 and is stored as 0.6 0.8 0.
        const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
        for (int c = 0; c < 3; ++c) bc.form_q[n][c + 1] = q[c] / length;
    } else {
        for (int c = 0; c < 3; ++c) bc.form_hkl[n][c + 1] = hkl[c];
    }
    bc.form_dist[n] = dist;
    bc.form_pattern[n] = pattern;
    bc.form_pen[n] = pen;
    bc.form_color[n] = rgb2cref(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
    // Limited to new forms, since setting the defaults on an existing one would overwrite growth
    // constants the user has entered.
    if (is_new && (bc.zone_type == zone_type_exponential || bc.zone_type == zone_type_discontinuous)) rcodef(n);
    store_field_text(bc.form_letter[n], sizeof bc.form_letter[n], stored_letter(letter));
    return true;
}
