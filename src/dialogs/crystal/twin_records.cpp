/*
 * Keeps the twin operators and composition planes in the 1-based arrays of bc and moves single
 * records between them and the editors. The record lists append at the end and close the gap on
 * removal, while the values structs copy a record out with load, compare it with differs and write
 * it back with store once acceptable agrees. List rows count from 0 and records from 1, so row r
 * is record r + 1. The settings functions do the same for what holds for all twins, and ask before
 * composition planes or epitaxial crystals are deleted.
 */
#include "twin_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "model/blocks.h"
#include "model/formlist.h"
#include "model/user_seam.h"
#include "model/vec3.h"
#include "dialogs/base/dialog_utils.h"
#include "record_text.h"

namespace {

// Tests against the capacity of the arrays, not the current count: a number past ntwin or ncplane
// still passes.
bool valid_twin_number(int n) { return n >= 1 && n <= cap_twins; }

// Written as "not greater" so that a norm that is not a number also counts as zero and is refused
// before store divides by it.
bool vector_zero(const double v[3]) { return !(vec3::norm(v) > 1e-12); }

// Copies both index sets whatever the mode. A field added to the operator has to be added here
// too, or remove_row would leave it with the wrong operator.
void copy_twin(int to, int from) {
    bc.twin_type[to] = bc.twin_type[from];
    bc.twin_angle[to] = bc.twin_angle[from];
    bc.twin_parent[to] = bc.twin_parent[from];
    for (int c = 1; c <= 3; ++c) {
        bc.twin_hkl[c][to] = bc.twin_hkl[c][from];
        bc.twin_q[c][to] = bc.twin_q[c][from];
    }
}

void copy_cplane(int to, int from) {
    bc.cplane_type[to] = bc.cplane_type[from];
    for (int c = 1; c <= 3; ++c) {
        bc.cplane_hkl[c][to] = bc.cplane_hkl[c][from];
        bc.cplane_q[c][to] = bc.cplane_q[c][from];
    }
}

}  // namespace

// Twin operators

TwinRecords::TwinRecords(bool cartesian) : CountedRecords(bc.ntwin, bc.max_twins, cap_twins), cartesian_(cartesian) {}

// Returns the new record's number, or 0 when the list is full. The standard indices 0 0 0 are
// refused by acceptable until the user types others; the Cartesian direction 0 0 1 can be stored
// as it is.
int TwinRecords::append(bool) {
    if (full()) return 0;
    const int n = ++bc.ntwin;
    bc.twin_angle[n] = 180.0;
    bc.twin_type[n] = 1;
    bc.twin_parent[n] = 0;
    for (int c = 1; c <= 3; ++c) bc.twin_hkl[c][n] = 0;
    if (cartesian_) {
        bc.twin_q[1][n] = 0.0;
        bc.twin_q[2][n] = 0.0;
        bc.twin_q[3][n] = 1.0;
    }
    return n;
}

std::string TwinRecords::line(int n) const {
    if (!valid_twin_number(n)) return std::string();
    const char* type = bc.twin_type[n] == twin_type_reflection ? "Reflection" : "Rotation";
    if (cartesian_)
        return record_text(" %3d  %-10s  %7.4f %7.4f %7.4f  %8.2f", n, type, bc.twin_q[1][n], bc.twin_q[2][n],
                           bc.twin_q[3][n], bc.twin_angle[n]);
    return record_text(" %3d  %-10s  %5d %5d %5d   %8.2f", n, type, bc.twin_hkl[1][n], bc.twin_hkl[2][n],
                       bc.twin_hkl[3][n], bc.twin_angle[n]);
}

std::string TwinRecords::delete_question(int row) const {
    return record_text("Delete twin operator number %d ?", row + 1);
}

// The records are moved first and the parents renumbered after. With parents 0, 1, 2, 3 for
// operators 1 to 4, removing operator 2 leaves parents 0, 1, 2: old operator 3 pointed at the
// removed one and takes its parent 1, and old operator 4 follows its parent from 3 to 2.
void TwinRecords::remove_row(int row) {
    const int gone = row + 1;
    const int n = last();
    if (gone < 1 || gone > n) return;
    const int gone_parent = bc.twin_parent[gone];
    for (int i = gone; i < n; ++i) copy_twin(i, i + 1);
    bc.ntwin = n - 1;
    // Starting at the gap is enough, as acceptable holds a standard-mode parent below its own
    // operator's number.
    for (int i = gone; i <= bc.ntwin; ++i) {
        if (bc.twin_parent[i] == gone)
            bc.twin_parent[i] = gone_parent;
        else if (bc.twin_parent[i] > gone)
            --bc.twin_parent[i];
    }
    bc.ncrystal = 1;
}

void TwinValues::load(int n) {
    if (!valid_twin_number(n)) return;
    // The radio box counts from 0 and twin_type from 1; store and differs add the 1 back.
    optype = bc.twin_type[n] - 1;
    angle = bc.twin_angle[n];
    for (int c = 0; c < 3; ++c) {
        hkl[c] = bc.twin_hkl[c + 1][n];
        q[c] = bc.twin_q[c + 1][n];
    }
    parent = bc.twin_parent[n];
}

// Compares only the indices of the current mode, and the numbers exactly, without a tolerance.
bool TwinValues::differs(int n) const {
    if (!valid_twin_number(n)) return false;
    if (angle != bc.twin_angle[n] || optype + 1 != bc.twin_type[n]) return true;
    for (int c = 0; c < 3; ++c)
        if (cartesian ? q[c] != bc.twin_q[c + 1][n] : hkl[c] != bc.twin_hkl[c + 1][n]) return true;
    return !cartesian && parent != bc.twin_parent[n];
}

// A parent must come before its own operator, so operator 3 may name 0, 1 or 2 and operator 1 only
// 0. This rules out an operator that is its own parent, and loops of parents.
bool TwinValues::acceptable(int n) const {
    if (cartesian ? vector_zero(q) : hkl[0] == 0 && hkl[1] == 0 && hkl[2] == 0) {
        tell("Indices cannot all be zero");
        return false;
    }
    if (cartesian) return true;
    if (parent < 0 || parent > n - 1) {
        char text[128];
        std::snprintf(text, sizeof text, "The parent twin must be between 0 and %d", n - 1);
        tell(text);
        return false;
    }
    return true;
}

double TwinValues::stored_angle() const {
    // A reflection is the mirror in its plane: its angle is 180, as the data file reads it back.
    if (optype + 1 == twin_type_reflection) return 180.0;
    if (cartesian) return angle;
    return angle == 0.0 ? 180.0 : angle;
}

// Nothing is written when the record is refused. The check also ensures that len is not zero
// below: a direction 1 1 0 is stored as 0.7071 0.7071 0. The indices of the other mode stay as
// they were.
bool TwinValues::store(int n, bool) {
    if (!valid_twin_number(n) || !acceptable(n)) return false;
    bc.twin_type[n] = optype + 1;
    bc.twin_angle[n] = stored_angle();
    if (cartesian) {
        const double len = vec3::norm(q);
        for (int c = 0; c < 3; ++c) bc.twin_q[c + 1][n] = q[c] / len;
        return true;
    }
    for (int c = 0; c < 3; ++c) bc.twin_hkl[c + 1][n] = hkl[c];
    bc.twin_parent[n] = parent;
    return true;
}

// Settings for all twins

namespace {

// twin_kind of each radio item: contact, interpenetration with intercrystal edges, without.
constexpr int twin_kinds_by_index[] = {twin_kind_contact, twin_kind_penetration_edges, twin_kind_penetration};

// The radio item of a twin_kind; an unknown kind shows as contact.
int kind_index_of_twin_kind(int kind) {
    for (int i = 0; i < static_cast<int>(std::size(twin_kinds_by_index)); ++i)
        if (twin_kinds_by_index[i] == kind) return i;
    return 0;
}

}  // namespace

TwinSettings load_twin_settings() {
    TwinSettings s;
    s.kind_index = kind_index_of_twin_kind(bc.twin_kind);
    s.edges_in_faces = bc.edges_in_faces != 0;
    s.cplane_edges_always = bc.cplane_edges_always != 0;
    s.scaling_on = bc.twin_scaling_on != 0;
    s.scale_step = bc.twin_scale_step;
    return s;
}

void store_twin_settings(const TwinSettings& s) {
    // An index outside the table is stored as item 0, contact.
    const bool known = s.kind_index >= 0 && s.kind_index < static_cast<int>(std::size(twin_kinds_by_index));
    bc.twin_kind = twin_kinds_by_index[known ? s.kind_index : 0];
    // The state follows the operators present now, so the list must be final before the settings
    // are stored.
    bc.twin_state = bc.ntwin != 0 ? step_requested : step_off;
    bc.edges_in_faces = s.edges_in_faces ? 1 : 0;
    bc.cplane_edges_always = s.cplane_edges_always ? 1 : 0;
    bc.twin_scaling_on = s.scaling_on ? 1 : 0;
    bc.twin_scale_step = s.scale_step;
    // The factors fall linearly, not as powers: a step of 0.1 gives 0.9, 0.8, 0.7 for the first
    // three. They are set up to the capacity and whether or not scaling is on, so they do not
    // depend on ntwin.
    for (int j = 1; j <= cap_twins; ++j) bc.twin_scale[j] = 1.0 - j * s.scale_step;
    // The new kind is already stored when the question comes; No keeps both that kind and the
    // planes.
    if (bc.twin_kind != twin_kind_contact && bc.ncplane != 0 &&
        kaldex::ask("You have selected interpenetration twins\nbut composition planes are present -\n"
                    "do you want to delete composition planes?",
                    "", wxYES_NO) == wxYES)
        bc.ncplane = 0;
}

// Yes drops the epitaxial crystals at once, so a caller that wants Cancel to bring them back must
// take its snapshot before this call.
bool twins_may_open() {
    if (bc.epitaxy_state == step_off) return true;
    if (kaldex::ask("Epitaxial crystals are present - do you want to delete them ?", "", wxYES_NO) != wxYES)
        return false;
    drop_guest_crystals();
    return true;
}

// Nothing is asked while there is at least one operator or no plane. The count is copied first
// because it also decides the wording, "1 composition plane ... delete it" or "3 composition
// planes ... delete them".
bool cplanes_may_close() {
    const int planes = bc.ncplane;
    if (bc.ntwin > 0 || planes <= 0) return true;
    const std::string count = std::to_string(planes) + " composition plane" + (planes == 1 ? "" : "s");
    const std::string text = "Composition planes need a twin operator - without one the " + count +
                             " would be neither calculated nor saved - do you want to delete " +
                             (planes == 1 ? "it" : "them") + " ?\n(No: back to the twins, to add an operator)";
    if (kaldex::ask(text, "", wxYES_NO) != wxYES) return false;
    bc.ncplane = 0;
    return true;
}

// Composition planes

CplaneRecords::CplaneRecords(bool cartesian)
    : CountedRecords(bc.ncplane, bc.max_twins, cap_twins), cartesian_(cartesian) {}

int CplaneRecords::append(bool by_next) {
    if (full()) return 0;
    const int n = ++bc.ncplane;
    bc.cplane_type[n] = by_next ? 2 : 1;
    bc.cplane_hkl[1][n] = 0;
    bc.cplane_hkl[2][n] = 0;
    bc.cplane_hkl[3][n] = by_next ? 1 : 0;
    if (cartesian_)
        for (int c = 1; c <= 3; ++c) bc.cplane_q[c][n] = 0.0;
    return n;
}

std::string CplaneRecords::line(int n) const {
    if (!valid_twin_number(n)) return std::string();
    if (bc.cplane_type[n] == cplane_type_rhombic) return record_text(" %4d     Rhombic section", n);
    if (cartesian_)
        return record_text(" %4d   %7.4f %7.4f %7.4f", n, bc.cplane_q[1][n], bc.cplane_q[2][n], bc.cplane_q[3][n]);
    return record_text(" %4d   %5d %5d %5d", n, bc.cplane_hkl[1][n], bc.cplane_hkl[2][n], bc.cplane_hkl[3][n]);
}

std::string CplaneRecords::delete_question(int row) const {
    return record_text("Delete composition plane number %d ?", row + 1);
}

// Planes hold no references to each other, so closing the gap is all that is needed, unlike for
// the twin operators.
void CplaneRecords::remove_row(int row) {
    const int gone = row + 1;
    const int n = last();
    if (gone < 1 || gone > n) return;
    for (int i = gone; i < n; ++i) copy_cplane(i, i + 1);
    bc.ncplane = n - 1;
}

void CplaneValues::load(int n) {
    if (!valid_twin_number(n)) return;
    // Type 1 gives kind 1, an indexed plane, and type 2 gives kind 0, a rhombic section. The same
    // subtraction turns the kind back into a type in store.
    plane_kind = 2 - bc.cplane_type[n];
    for (int c = 0; c < 3; ++c) {
        hkl[c] = bc.cplane_hkl[c + 1][n];
        q[c] = bc.cplane_q[c + 1][n];
    }
}

bool CplaneValues::differs(int n) const {
    if (!valid_twin_number(n)) return false;
    if (plane_kind != 2 - bc.cplane_type[n]) return true;
    for (int c = 0; c < 3; ++c)
        if (cartesian ? q[c] != bc.cplane_q[c + 1][n] : hkl[c] != bc.cplane_hkl[c + 1][n]) return true;
    return false;
}

bool CplaneValues::acceptable() const {
    // A rhombic section has no indices of its own (standard mode).
    const bool zero = cartesian ? vector_zero(q) : plane_kind == 1 && hkl[0] == 0 && hkl[1] == 0 && hkl[2] == 0;
    if (zero) {
        tell("Indices cannot all be zero");
        return false;
    }
    return true;
}

// In standard mode a rhombic section may be stored with indices 0 0 0. In Cartesian mode
// acceptable has refused a zero normal for either kind, which the division by len relies on.
bool CplaneValues::store(int n, bool) {
    if (!valid_twin_number(n) || !acceptable()) return false;
    bc.cplane_type[n] = 2 - plane_kind;
    if (cartesian) {
        const double len = vec3::norm(q);
        for (int c = 0; c < 3; ++c) bc.cplane_q[c + 1][n] = q[c] / len;
    } else {
        for (int c = 0; c < 3; ++c) bc.cplane_hkl[c + 1][n] = hkl[c];
    }
    return true;
}
