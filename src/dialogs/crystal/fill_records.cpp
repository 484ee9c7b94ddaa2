/*
 * Holds the list of fills in bc and moves single fills between it and an editor. FillRecords
 * lists, appends and removes them; FillValues loads one, compares and checks it, and writes it
 * back; fill_all_forms replaces the whole list. Fills are numbered from 1 but list rows from 0,
 * and the index arrays are addressed as [component][fill] with components 1 to 3.
 */
#include "fill_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "drawing/model_numbers.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "model/numeric.h"
#include "model/ui_utils.h"
#include "model/user_seam.h"

namespace {

// max_fills counts only when it lies above 0 and below cap_fills; otherwise the limit is
// cap_fills.
int fill_capacity() { return bc.max_fills > 0 && bc.max_fills < cap_fills ? bc.max_fills : cap_fills; }

}  // namespace

FillRecords::FillRecords(bool cartesian) : CountedRecords(bc.nfill, bc.max_fills, cap_fills), cartesian_(cartesian) {}

// The new count is also the number of the new fill; 0 means that the list is full.
int FillRecords::append(bool) {
    if (full()) return 0;
    return ++bc.nfill;
}

std::string FillRecords::line(int n) const {
    if (!valid_fill_number(n)) return std::string();
    const char* what = bc.fill_kind[n] != fill_kind_face ? "Form" : "Face";
    char text[160];
    if (cartesian_)
        std::snprintf(text, sizeof text, " %3d  %7.4f %7.4f %7.4f      %s       %d", n, bc.fill_q[1][n],
                      bc.fill_q[2][n], bc.fill_q[3][n], what, bc.fill_xtl[n]);
    else
        std::snprintf(text, sizeof text, " %3d   %5d %5d %5d      %s       %d", n, bc.fill_hkl[1][n],
                      bc.fill_hkl[2][n], bc.fill_hkl[3][n], what, bc.fill_xtl[n]);
    return text;
}

std::string FillRecords::delete_question(int row) const {
    char text[64];
    std::snprintf(text, sizeof text, "Delete face/form fill number %d ?", row + 1);
    return text;
}

// Row 0 is fill 1. A row outside the list is ignored.
void FillRecords::remove_row(int row) {
    const int gone = row + 1;
    const int n = last();
    if (gone < 1 || gone > n) return;
    delete_fill(gone);
}

void FillValues::load(int n) {
    if (!valid_fill_number(n)) return;
    pattern = bc.fill_pattern[n];
    for (int c = 0; c < 3; ++c) {
        hkl[c] = bc.fill_hkl[c + 1][n];
        q[c] = bc.fill_q[c + 1][n];
    }
    kind = bc.fill_kind[n];
    crystal = bc.fill_xtl[n];
    red = cref2rgb(bc.fill_color[n], 0);
    green = cref2rgb(bc.fill_color[n], 1);
    blue = cref2rgb(bc.fill_color[n], 2);
}

// Compares exactly, and only the indices of the mode in use. In Cartesian mode a typed 2 0 0
// differs from a stored 1 0 0, although store would scale it to the same vector.
bool FillValues::differs(int n) const {
    if (!valid_fill_number(n)) return false;
    if (pattern != bc.fill_pattern[n] || kind != bc.fill_kind[n] || crystal != bc.fill_xtl[n]) return true;
    for (int c = 0; c < 3; ++c)
        if (cartesian ? q[c] != bc.fill_q[c + 1][n] : hkl[c] != bc.fill_hkl[c + 1][n]) return true;
    return red != cref2rgb(bc.fill_color[n], 0) || green != cref2rgb(bc.fill_color[n], 1) ||
           blue != cref2rgb(bc.fill_color[n], 2);
}

bool FillValues::acceptable() const {
    char text[96];
    for (int part : {red, green, blue}) {
        if (part < 0 || part > 255) {
            std::snprintf(text, sizeof text, "Color values must be between 0 and 255");
            kaldex::ask(text, "Message", wxOK);
            return false;
        }
    }
    // With fewer than two crystals the number is not checked, since store then writes 1 whatever
    // was typed.
    if (bc.ncrystal >= 2 && (crystal < 0 || crystal > cap_crystals)) {
        std::snprintf(text, sizeof text, "The crystal number must be between 0 and %d", cap_crystals);
        kaldex::ask(text, "Message", wxOK);
        return false;
    }
    // The negated comparison also refuses a length that is not a number; store divides by this
    // length.
    if (cartesian && !(std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]) > 1e-12)) {
        kaldex::ask("Indices cannot all be zero", "Message", wxOK);
        return false;
    }
    return true;
}

bool FillValues::store(int n, bool) {
    if (!valid_fill_number(n) || !acceptable()) return false;
    bc.fill_pattern[n] = std::clamp(pattern, 0, 15);
    bc.fill_kind[n] = kind;
    if (cartesian) {
        // acceptable has already ruled out a zero length. Indices 0 3 4 have length 5 and are
        // stored as 0 0.6 0.8.
        const double len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
        for (int c = 0; c < 3; ++c) bc.fill_q[c + 1][n] = q[c] / len;
    } else {
        for (int c = 0; c < 3; ++c) bc.fill_hkl[c + 1][n] = hkl[c];
    }
    bc.fill_color[n] = rgb2cref(red, green, blue);
    bc.fill_xtl[n] = bc.ncrystal < 2 ? 1 : crystal;
    return filchk(n);
}

bool fill_all_forms() {
    // Asked before anything is written, so that Cancel leaves the existing fills as they are.
    if (bc.nfill > 0 &&
        kaldex::ask("Face and/or form fills already exist - do you want to delete them ?", "", wxOK | wxCANCEL) !=
            wxOK)
        return false;
    const int nform = std::clamp(bc.nform, 0, cap_forms);
    // With 30 forms and room for 20 fills, count is 20: forms 21 to 30 get no fill, and toomany
    // reports this at the end.
    const int count = std::min(nform, fill_capacity());
    for (int n = 1; n <= count; ++n) {
        bc.fill_kind[n] = 1;
        bc.fill_num[n] = n;
        bc.fill_xtl[n] = 0;
        for (int c = 1; c <= 3; ++c) {
            // The form arrays are addressed as [form][component], the other way round from the
            // fill arrays.
            bc.fill_hkl[c][n] = bc.form_hkl[n][c];
            bc.fill_q[c][n] = bc.form_q[n][c];
        }
        bc.fill_color[n] = bc.form_color[n];
        bc.fill_pattern[n] = bc.form_pattern[n];
    }
    bc.nfill = count;
    bc.fills_state = fills_applied;
    if (nform > count) toomany(count, "face/form fills");
    return true;
}
