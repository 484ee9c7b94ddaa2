/*
 * Keeps the striations in parallel arrays of bc, where both the record number and the index
 * component count from 1, and copies them to and from the zero-based triples of StriationValues.
 * StriationRecords appends, lists and removes records; StriationValues loads one, compares it and
 * stores it back once acceptable agrees. The last two functions do the same for the settings
 * shared by all striations.
 */
#include "striation_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dialogs/base/dialog_utils.h"
#include "model/blocks.h"
#include "model/user_seam.h"

namespace {

// Tests the capacity, not nstriations, so a number past the last record but within cap_striations
// still passes.
bool valid_striation_number(int n) { return n >= 1 && n <= cap_striations; }

// Has to copy each array a striation uses: one left out here would stay behind when remove_row
// shifts the others.
void copy_striation(int to, int from) {
    for (int c = 1; c <= 3; ++c) {
        bc.striation_face_hkl[to][c] = bc.striation_face_hkl[from][c];
        bc.striation_dir_hkl[to][c] = bc.striation_dir_hkl[from][c];
    }
    bc.striation_spacing[to] = bc.striation_spacing[from];
    bc.striation_crystal[to] = bc.striation_crystal[from];
}

}  // namespace

StriationRecords::StriationRecords() : CountedRecords(bc.nstriations, bc.max_striations, cap_striations) {}

// Returns the new record's number, or 0 when the list is full. All fields are set because a slot
// freed by remove_row still holds its old values.
int StriationRecords::append(bool) {
    if (full()) return 0;
    const int n = ++bc.nstriations;
    const int face[3] = {1, 0, 0}, dir[3] = {0, 0, 1};
    for (int c = 0; c < 3; ++c) {
        bc.striation_face_hkl[n][c + 1] = face[c];
        bc.striation_dir_hkl[n][c + 1] = dir[c];
    }
    // The single-precision 0.1 is about 1.5e-9 above the double 0.1, far inside the tolerance of
    // differs.
    bc.striation_spacing[n] = static_cast<double>(0.1f);
    bc.striation_crystal[n] = 0;
    return n;
}


// The crystal number is not part of the row; a number out of range gives an empty string.
std::string StriationRecords::line(int n) const {
    if (!valid_striation_number(n)) return std::string();
    char text[160];
    std::snprintf(text, sizeof text, " %2d %5d %5d %5d   %5d %5d %5d %8.4f", n, bc.striation_face_hkl[n][1],
                  bc.striation_face_hkl[n][2], bc.striation_face_hkl[n][3], bc.striation_dir_hkl[n][1],
                  bc.striation_dir_hkl[n][2], bc.striation_dir_hkl[n][3], bc.striation_spacing[n]);
    return text;
}

std::string StriationRecords::delete_question(int row) const {
    char text[64];
    std::snprintf(text, sizeof text, "Delete striation number %d ?", row + 1);
    return text;
}

// Rows count from 0, records from 1. With five striations, row 1 removes number 2: 3 moves to 2, 4
// to 3, 5 to 4, and the count becomes 4. The copy must run upwards, or a record would be
// overwritten before it is moved.
void StriationRecords::remove_row(int row) {
    const int gone = row + 1;
    const int n = last();
    if (gone < 1 || gone > n) return;
    for (int i = gone; i < n; ++i) copy_striation(i, i + 1);
    bc.nstriations = n - 1;
}

void StriationValues::load(int n) {
    if (!valid_striation_number(n)) return;
    for (int c = 0; c < 3; ++c) {
        face[c] = bc.striation_face_hkl[n][c + 1];
        dir[c] = bc.striation_dir_hkl[n][c + 1];
    }
    spacing = bc.striation_spacing[n];
    crystal = bc.striation_crystal[n];
}

// The tolerance is half a unit of the fourth decimal, the precision that line prints.
bool StriationValues::differs(int n) const {
    if (!valid_striation_number(n)) return false;
    for (int c = 0; c < 3; ++c)
        if (face[c] != bc.striation_face_hkl[n][c + 1] || dir[c] != bc.striation_dir_hkl[n][c + 1]) return true;
    return crystal != bc.striation_crystal[n] || std::fabs(spacing - bc.striation_spacing[n]) > 0.00005;
}

bool StriationValues::acceptable() const {
    for (const int* hkl : {face, dir}) {
        if (hkl[0] == 0 && hkl[1] == 0 && hkl[2] == 0) {
            kaldex::ask("Indices cannot all be zero", "Message", wxOK);
            return false;
        }
    }
    if (!refuse_unless_positive(spacing, "spacing")) return false;
    if (crystal < 0 || crystal > cap_crystals) {
        char text[96];
        std::snprintf(text, sizeof text, "The crystal number must be between 0 and %d", cap_crystals);
        kaldex::ask(text, "Message", wxOK);
        return false;
    }
    return true;
}

// Checks everything before the first write, so a refused striation leaves the record untouched.
bool StriationValues::store(int n, bool) {
    if (!valid_striation_number(n) || !acceptable()) return false;
    for (int c = 0; c < 3; ++c) {
        bc.striation_face_hkl[n][c + 1] = face[c];
        bc.striation_dir_hkl[n][c + 1] = dir[c];
    }
    bc.striation_spacing[n] = spacing;
    bc.striation_crystal[n] = crystal;
    return true;
}

StriationSettings load_striation_settings() {
    return {bc.striation_random != 0, bc.striation_max_length, bc.striation_max_interval};
}

void store_striation_settings(const StriationSettings& s) {
    bc.striation_random = s.random ? 1 : 0;
    bc.striation_max_length = s.max_length;
    bc.striation_max_interval = s.max_interval;
}
