#include "face_copies.h"

#include <algorithm>
#include <cstddef>

#include "blocks.h"
#include "pointgroups.h"
#include "sg_records.h"
#include "sg_table.h"
#include "symmetry_tables.h"

namespace {

constexpr FaceCopy identity_copy = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The matrix of one index operation: row r picks index op[r] of (h k l).
FaceCopy copy_of_index_op(const symtab::IndexOp& op) {
    const int codes[3] = {op.a, op.b, op.c};
    FaceCopy m{};
    for (int r = 0; r < 3; ++r) {
        m[3 * r + 0] = symtab::index_by_code(codes[r], 1, 0, 0);
        m[3 * r + 1] = symtab::index_by_code(codes[r], 0, 1, 0);
        m[3 * r + 2] = symtab::index_by_code(codes[r], 0, 0, 1);
    }
    return m;
}

FaceCopy product(const FaceCopy& a, const FaceCopy& b) {
    FaceCopy m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) m[3 * r + c] += a[3 * r + k] * b[3 * k + c];
    return m;
}

// Every point-group code: the standard orientations, then the alternative ones.
constexpr int point_group_codes[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  12,  13,  14,  15,  16,  17, 18, 19,
                                     20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 111, 112, 113, 119, 126};

bool names_a_point_group(int code) { return (code >= 1 && code <= 32) || pg_is_alternative(code); }

}  // namespace

bool FaceCopies::holds(const FaceCopy& m) const { return std::find(copy, copy + count, m) != copy + count; }

bool FaceCopies::add(const FaceCopy& m) {
    if (holds(m)) return true;
    if (count >= capacity) return false;
    copy[count++] = m;
    return true;
}

bool FaceCopies::within(const FaceCopies& other) const {
    for (int i = 0; i < count; ++i)
        if (!other.holds(copy[i])) return false;
    return true;
}

FaceCopies point_group_face_copies(int code, bool rhombohedral) {
    FaceCopies copies;
    if (!names_a_point_group(code)) return copies;
    copies.add(identity_copy);
    const bool alternative = pg_is_alternative(code);
    const symtab::CodeList& generators = symtab::generators_of(pg_fold(code), rhombohedral);
    for (int g = 0; g < generators.count; ++g) {
        const symtab::GeneratorOps& ops = symtab::face_generators[generators.code[g]];
        const bool alt = alternative && ops.alt_count > 0;
        const int n = alt ? ops.alt_count : ops.count;
        for (int i = 0; i < n; ++i) {
            const FaceCopy m = copy_of_index_op(alt ? ops.alt[i] : ops.op[i]);
            // The images of every face made so far, as the face generation adds them.
            const int made = copies.count;
            for (int f = 0; f < made; ++f) copies.add(product(m, copies.copy[f]));
        }
    }
    return copies;
}

FaceCopies operator_face_copies(const T_SgInfo& sg) {
    FaceCopies copies;
    const bool implicit_inversion = sg.CentreOfSymmetry == -1;
    for (int i = 0; i < sg.ListCount; ++i) {
        const int* r = sg.ListSeitzMx[i].Rot;
        const FaceCopy m = {r[0], r[3], r[6], r[1], r[4], r[7], r[2], r[5], r[8]};
        copies.add(m);
        if (implicit_inversion) copies.add({-m[0], -m[1], -m[2], -m[3], -m[4], -m[5], -m[6], -m[7], -m[8]});
    }
    return copies;
}

PointGroupFit point_group_within(const FaceCopies& copies, int preferred_code, bool rhombohedral) {
    if (names_a_point_group(preferred_code) && point_group_face_copies(preferred_code, rhombohedral).same_as(copies))
        return {preferred_code, true};
    PointGroupFit best{1, false};
    int best_order = 0;
    for (int code : point_group_codes) {
        const FaceCopies own = point_group_face_copies(code, rhombohedral);
        if (own.same_as(copies)) return {code, true};
        if (own.count > best_order && own.within(copies)) {
            best = {code, false};
            best_order = own.count;
        }
    }
    return best;
}

namespace {

// A fit, and whether it is on rhombohedral axes that the crystal's cubic cell takes.
struct AxesFit {
    PointGroupFit fit{1, false};
    bool rhombohedral_taken = false;
};

bool trigonal_code(int code) { return pg_crystal_system(code) == system_trigonal; }

// The fit on the crystal's own axes; a cell of cubic shape is also a rhombohedral cell (a trigonal
// point group about [1 1 1]), taken where a trigonal point group makes the operators' copies
// exactly, or more of them than any point group on the cubic axes.
AxesFit fit_on_allowed_axes(const FaceCopies& copies, int preferred, bool rhombohedral, bool cubic_cell) {
    AxesFit own{point_group_within(copies, preferred, rhombohedral), false};
    if (own.fit.exact || !cubic_cell) return own;
    const PointGroupFit about_111 = point_group_within(copies, preferred, true);
    if (!trigonal_code(about_111.code)) return own;
    const int own_order = point_group_face_copies(own.fit.code, false).count;
    if (about_111.exact || point_group_face_copies(about_111.code, true).count > own_order) return {about_111, true};
    return own;
}

bool cubic_cell(int k) { return bc.xtl_system[k] == system_cubic && bc.xtl_rhombo[k] == 0; }

// The current crystal takes the fitted point group (and the rhombohedral axes of a cubic cell
// where the fit is on them); true when it is smaller than the operators'.
bool keep_fitted_point_group(const AxesFit& axes_fit) {
    const int k = bc.cur_crystal;
    const PointGroupFit& fit = axes_fit.fit;
    if (axes_fit.rhombohedral_taken) {
        bc.xtl_rhombo[k] = 1;
        bc.xtl_system[k] = system_trigonal;
    }
    if (fit.code != bc.point_group[k]) {
        bc.point_group[k] = fit.code;
        setigrp();
        setsympoint();
    }
    return !fit.exact;
}

// The fit of one table row on plain, rhombohedral and cubic axes, for the point group the row's
// group is given first.
struct RowFit {
    int preferred = -1;
    AxesFit fit;
};
RowFit row_fits[3][TabSgNameCount];

}  // namespace

bool fit_point_group_to_operators(const T_SgInfo& sg) {
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals) return false;
    const bool rhombohedral = bc.xtl_rhombo[k] != 0;
    return keep_fitted_point_group(
        fit_on_allowed_axes(operator_face_copies(sg), bc.point_group[k], rhombohedral, cubic_cell(k)));
}

bool fit_point_group_to_table_group(const T_SgInfo& sg) {
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals) return false;
    const std::ptrdiff_t row = sg.TableEntry != nullptr ? sg.TableEntry - TabSgName : -1;
    if (row < 0 || row >= TabSgNameCount) return fit_point_group_to_operators(sg);
    const bool rhombohedral = bc.xtl_rhombo[k] != 0;
    RowFit& known = row_fits[rhombohedral ? 1 : cubic_cell(k) ? 2 : 0][row];
    if (known.preferred != bc.point_group[k])
        known = {bc.point_group[k], fit_on_allowed_axes(operator_face_copies(sg), bc.point_group[k], rhombohedral,
                                                        cubic_cell(k))};
    return keep_fitted_point_group(known.fit);
}

std::string current_point_group_text() {
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals) return "";
    std::string text;
    for (char c : bc.point_group_symbol[k]) {
        if (c == '\0') break;
        if (c == 'B') text += '-';
        else if (c != ' ') text += c;
    }
    return text;
}

std::string axes_elsewhere_text(const std::string& axes) {
    return axes + " do not lie where KALDEX's point groups put them - point group " + current_point_group_text() +
           " is kept, the largest whose face copies the operators make";
}
