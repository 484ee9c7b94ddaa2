// Space-group selection for the current crystal and the Donnay-Harker forms list.
#include "sg_select.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "blocks.h"
#include "calc_limits.h"
#include "crystal_system.h"
#include "face_copies.h"
#include "group_completion.h"
#include "numeric.h"
#include "pointgroups.h"
#include "reflections.h"
#include "sg_import.h"
#include "sg_table.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"
#include "vec3.h"

namespace {

// The program's point-group code of each engine point-group index (orientations folded).
const int PointGroupOfIndex[41] = {0,  1,  2,  3,  4,  5,  7,  6,  8,  14, 15, 16, 17, 18, 19, 19, 20, 9,  10, 11, 11,
                                   11, 12, 12, 12, 13, 13, 13, 21, 22, 23, 24, 25, 26, 26, 27, 28, 29, 31, 30, 32};

// The program's crystal system of each engine crystal system (tetragonal and trigonal swap).
const int SystemOfEngineSystem[8] = {0,
                                     system_triclinic,
                                     system_monoclinic,
                                     system_orthorhombic,
                                     system_tetragonal,
                                     system_trigonal,
                                     system_hexagonal,
                                     system_cubic};

void append_text(char* dst, std::size_t size, const char* src) {
    const std::size_t used = std::strlen(dst);
    if (used + 1 < size) std::snprintf(dst + used, size - used, "%s", src);
}

// ":1", ":2", ":H" or ":R" for extensions beginning with those characters.
const char* hm_suffix(const char* extension) {
    switch (extension[0]) {
        case '1': return ":1";
        case '2': return ":2";
        case 'H': return ":H";
        case 'R': return ":R";
        default: return "";
    }
}

// The logarithm of the growth law's weight of spacing d, for lists whose weights pass the range of
// a double (exp(-1000)): logarithms keep their order.
double log_growth_weight(double d) {
    switch (bc.spgp_option_b) {
        case growth_law_exp: return -bc.spgp_k * d;
        case growth_law_d_exp: return std::log(d) - bc.spgp_k * d;
        default: return -std::log(d);
    }
}

// The growth law's weight of spacing d.
double growth_weight(double d) {
    switch (bc.spgp_option_b) {
        case growth_law_exp: return std::exp(-bc.spgp_k * d);
        case growth_law_d_exp: return d * std::exp(-bc.spgp_k * d);
        default: return 1.0 / d;
    }
}

const char* growth_law_name() {
    switch (bc.spgp_option_b) {
        case growth_law_exp: return "exp(-kd)";
        case growth_law_d_exp: return "d exp(-kd)";
        default: return "1/d";
    }
}

// Why the law gives no list of central distances: a weight or a ratio of weights past the range
// of a number. log_ratio is the logarithm of the largest weight over the smallest.
std::string growth_law_refusal(double log_ratio) {
    char text[400];
    if (std::isfinite(log_ratio))
        std::snprintf(text, sizeof text,
                      "The growth law %s with k = %g gives central distances up to e^%.0f times the smallest, "
                      "past the largest number a central distance can hold - choose a smaller k: the forms were "
                      "left as they were",
                      growth_law_name(), bc.spgp_k, log_ratio);
    else
        std::snprintf(text, sizeof text,
                      "The growth law %s with k = %g gives weights past the range of a number - choose a smaller "
                      "k: the forms were left as they were",
                      growth_law_name(), bc.spgp_k);
    return text;
}

// Slot to takes the indices, weight, pattern and colour of slot from; its other per-form values stay.
void copy_form_indices_distance_fill(int to, int from) {
    for (int c = 1; c <= 3; ++c) bc.form_hkl[to][c] = bc.form_hkl[from][c];
    bc.form_dist[to] = bc.form_dist[from];
    bc.form_pattern[to] = bc.form_pattern[from];
    bc.form_color[to] = bc.form_color[from];
}

// True when a listed form, turned by an operator of the group, is (h k l) divided by a common
// divisor. A group whose list holds one half of its operators (centre at the origin) also
// counts the Friedel opposite, so that (0 1 0) and (0 -1 0) do not both become forms.
bool equivalent_form_listed(const T_SgInfo& sg, int h, int k, int l) {
    const int top = std::max(std::abs(h), std::max(std::abs(k), std::abs(l)));
    for (int n = top; n >= 1; --n) {
        if (h % n != 0 || k % n != 0 || l % n != 0) continue;
        const int target[3] = {h / n, k / n, l / n};
        for (int f = 1; f <= bc.nform; ++f) {
            const int* F = &bc.form_hkl[f][1];
            for (int i = 0; i < sg.ListCount; ++i) {
                const int* R = sg.ListSeitzMx[i].Rot;
                int image[3];
                vec3::vec_mat(F, R, image);
                if (image[0] == target[0] && image[1] == target[1] && image[2] == target[2]) return true;
                if (sg.CentreOfSymmetry == -1 && image[0] == -target[0] && image[1] == -target[1] &&
                    image[2] == -target[2])
                    return true;
            }
        }
    }
    return false;
}

bool maps_to_opposite(const T_SgInfo& sg, int h, int k, int l) {
    for (int i = 0; i < sg.ListCount; ++i) {
        const int* R = sg.ListSeitzMx[i].Rot;
        if (h * R[0] + k * R[3] + l * R[6] == -h && h * R[1] + k * R[4] + l * R[7] == -k &&
            h * R[2] + k * R[5] + l * R[8] == -l)
            return true;
    }
    return false;
}

// Insert (h k l) with weight w before the first form of equal or larger weight, keeping at most
// limit forms; dropped is set when a form falls off the end of the list.
void insert_form(int h, int k, int l, double w, int limit, bool& dropped) {
    int pos = 1;
    while (pos <= bc.nform && bc.form_dist[pos] < w) ++pos;
    if (pos > limit || bc.nform >= limit) dropped = true;
    if (pos > limit) return;
    const int last = std::min(bc.nform, limit - 1);
    for (int p = last; p >= pos; --p) copy_form_indices_distance_fill(p + 1, p);
    bc.form_hkl[pos][1] = h;
    bc.form_hkl[pos][2] = k;
    bc.form_hkl[pos][3] = l;
    bc.form_dist[pos] = w;
    bc.form_pattern[pos] = 0;
    bc.form_color[pos] = 0xFFFFFF;
    if (bc.nform < limit) ++bc.nform;
}

// Where crystal 1's point group makes fewer face copies than the group (its axes lie elsewhere),
// each form is followed, at its distance, by the members of its orbit under the group that the
// point group does not make from those listed. A form whose members no longer fit in the form
// capacity ends the list; false then.
bool add_orbit_members_the_point_group_lacks(const T_SgInfo& sg) {
    const FaceCopies group = operator_face_copies(sg);
    const FaceCopies own = point_group_face_copies(bc.point_group[1], bc.xtl_rhombo[1] != 0);
    if (own.count == 0 || group.within(own)) return true;
    struct Form {
        int hkl[3];
        double dist;
        int pattern;
        int color;
    };
    auto image = [](const FaceCopy& m, const int* f) {
        return std::array<int, 3>{m[0] * f[0] + m[1] * f[1] + m[2] * f[2], m[3] * f[0] + m[4] * f[1] + m[5] * f[2],
                                  m[6] * f[0] + m[7] * f[1] + m[8] * f[2]};
    };
    std::vector<Form> list;
    const int capacity = form_limit();
    bool whole = true;
    for (int f = 1; f <= bc.nform; ++f) {
        const Form form{{bc.form_hkl[f][1], bc.form_hkl[f][2], bc.form_hkl[f][3]},
                        bc.form_dist[f],
                        bc.form_pattern[f],
                        bc.form_color[f]};
        std::vector<Form> members = {form};
        std::vector<std::array<int, 3>> made;
        auto make_faces_of = [&](const int* hkl) {
            for (int p = 0; p < own.count; ++p) made.push_back(image(own.copy[p], hkl));
        };
        make_faces_of(form.hkl);
        for (int g = 0; g < group.count; ++g) {
            const std::array<int, 3> member = image(group.copy[g], form.hkl);
            if (std::find(made.begin(), made.end(), member) != made.end()) continue;
            members.push_back({{member[0], member[1], member[2]}, form.dist, form.pattern, form.color});
            make_faces_of(member.data());
        }
        if (static_cast<int>(list.size() + members.size()) > capacity) {
            whole = false;
            break;
        }
        list.insert(list.end(), members.begin(), members.end());
    }
    bc.nform = static_cast<int>(list.size());
    for (int f = 1; f <= bc.nform; ++f) {
        const Form& form = list[static_cast<std::size_t>(f - 1)];
        for (int c = 1; c <= 3; ++c) bc.form_hkl[f][c] = form.hkl[c - 1];
        bc.form_dist[f] = form.dist;
        bc.form_pattern[f] = form.pattern;
        bc.form_color[f] = form.color;
    }
    return whole;
}

// The form list as the Donnay-Harker list finds it, put back when the law gives no list.
struct FormListKept {
    int nform = bc.nform;
    int ncrystal = bc.ncrystal;
    int first = bc.xtl_form_first[1];
    int last = bc.xtl_form_last[1];
    std::vector<char> bytes;

    template <typename T>
    void keep(const T& field) {
        const char* p = reinterpret_cast<const char*>(&field);
        bytes.insert(bytes.end(), p, p + sizeof field);
    }
    template <typename T>
    void put(T& field, std::size_t& at) const {
        std::memcpy(&field, bytes.data() + at, sizeof field);
        at += sizeof field;
    }
    FormListKept() {
        keep(bc.form_hkl);
        keep(bc.form_dist);
        keep(bc.form_pattern);
        keep(bc.form_color);
    }
    void restore() const {
        bc.nform = nform;
        bc.ncrystal = ncrystal;
        bc.xtl_form_first[1] = first;
        bc.xtl_form_last[1] = last;
        std::size_t at = 0;
        put(bc.form_hkl, at);
        put(bc.form_dist, at);
        put(bc.form_pattern, at);
        put(bc.form_color, at);
    }
};

// How a scan of the index box ended.
enum class DhScan { whole, engine_stopped, past_plain_range, not_finite };

// The forms of crystal 1 from the reflections the group allows, sorted by weight, their weights in
// form_dist: the weights themselves, or with in_logs their logarithms. Without in_logs a weight that
// is no normal number stops the scan (past_plain_range); with it a logarithm that is not finite does
// (not_finite).
DhScan scan_index_box(const T_SgInfo& sg, bool in_logs, bool& dropped) {
    bc.nform = 0;
    dropped = false;
    const int hmax = bc.spgp_widths[1];
    const int kmax = bc.spgp_widths[2];
    const int lmax = bc.spgp_widths[3];
    int hmin = 0;
    int kmin = 0;
    int lmin = 0;
    SetListMin_hkl(&sg, kmax, lmax, &hmin, &kmin, &lmin);

    // The list never grows past the form capacity, whatever spgp_max_forms says.
    const int limit = std::min(bc.spgp_max_forms, form_limit());

    DhScan stop = DhScan::engine_stopped;
    // One reflection of the scan: false when the engine or the weight stopped it. A reflection
    // parallel to a member of a listed form's orbit competes with that form by weight, so the list
    // does not depend on which member of an orbit the scan meets first.
    auto scan = [&](int h, int k, int l) {
        const int absent = IsSysAbsent_hkl(&sg, h, k, l, nullptr);
        if (SgErrorSet()) return false;
        if (absent != 0) return true;
        double d = 0.0;
        dspace(h, k, l, d);
        const double w = in_logs ? log_growth_weight(d) : growth_weight(d);
        if (in_logs ? !std::isfinite(w) : !std::isnormal(w)) {
            stop = in_logs ? DhScan::not_finite : DhScan::past_plain_range;
            return false;
        }
        const bool add = testmult(h, k, l, w, &sg) == 0 && !equivalent_form_listed(sg, h, k, l);
        const bool add_opposite = bc.sym_sign_mode[1] != sign_mode_both && !maps_to_opposite(sg, h, k, l) &&
                                  testmult(-h, -k, -l, w, &sg) == 0 && !equivalent_form_listed(sg, -h, -k, -l);
        if (add) insert_form(h, k, l, w, limit, dropped);
        if (add_opposite) insert_form(-h, -k, -l, w, limit, dropped);
        return true;
    };

    for (int h = hmin; h <= hmax; ++h)
        for (int k = kmin; k <= kmax; ++k)
            for (int l = lmin; l <= lmax; ++l)
                if ((h != 0 || k != 0 || l != 0) && !scan(h, k, l)) return stop;

    // The scan region above holds a member of most forms, but not of every one (P-3 has no
    // member of {1 1 -1} there, and a limit can cut off the member it has). The rest of the
    // index box adds those forms; each index runs 0, 1, -1, 2, -2, ... so that a form first met
    // there is listed with its positive indices where it has such a member.
    auto in_region = [&](int h, int k, int l) {
        return h >= hmin && h <= hmax && k >= kmin && k <= kmax && l >= lmin && l <= lmax;
    };
    auto index_at = [](int i) { return i % 2 == 1 ? (i + 1) / 2 : -(i / 2); };
    for (int hi = 0; hi <= 2 * hmax; ++hi)
        for (int ki = 0; ki <= 2 * kmax; ++ki)
            for (int li = 0; li <= 2 * lmax; ++li) {
                const int h = index_at(hi), k = index_at(ki), l = index_at(li);
                if ((h != 0 || k != 0 || l != 0) && !in_region(h, k, l) && !scan(h, k, l)) return stop;
            }
    return DhScan::whole;
}

// The central distances of a list of plain weights: each weight divided by the first (smallest).
// False, with the weights left, when a quotient is no normal number.
bool divide_by_first_weight() {
    for (int f = 1; f <= bc.nform; ++f)
        if (!std::isnormal(bc.form_dist[f] / bc.form_dist[1])) return false;
    const double first = bc.form_dist[1];
    for (int f = 1; f <= bc.nform; ++f) bc.form_dist[f] /= first;
    return true;
}

// The forms of crystal 1 from the reflections the group allows, sorted by weight, each central
// distance its weight over the first weight. Where a weight or a quotient is past the range of a
// double (exp(-1000)) the list is weighed again in logarithms, which keep the weights' order. False,
// with the forms as they were and the reason told, when the law gives weights or distances past
// the range of a number.
bool donnay_harker_list(const T_SgInfo& sg) {
    const FormListKept kept;
    bc.nform = 0;
    bc.ncrystal = 1;
    if (sg.Lattice->LatticeCode != 'P' && (sg.CCMx == nullptr || deterRotMx(sg.CCMx) <= 0)) {
        SetSgError("Internal Error: Simple_hklList()");
        return true;
    }
    bool dropped = false;
    DhScan scan = scan_index_box(sg, false, dropped);
    const bool plain = scan == DhScan::whole && divide_by_first_weight();
    if (!plain && scan != DhScan::engine_stopped) scan = scan_index_box(sg, true, dropped);
    if (scan == DhScan::engine_stopped) return true;
    if (scan == DhScan::not_finite) {
        message_box(growth_law_refusal(std::numeric_limits<double>::infinity()));
        kept.restore();
        return false;
    }
    if (!plain && bc.nform > 0) {
        const double first = bc.form_dist[1];
        const double log_ratio = bc.form_dist[bc.nform] - first;
        if (!(std::exp(log_ratio) <= std::numeric_limits<double>::max())) {
            message_box(growth_law_refusal(log_ratio));
            kept.restore();
            return false;
        }
        for (int f = 1; f <= bc.nform; ++f) bc.form_dist[f] = std::exp(bc.form_dist[f] - first);
    }
    const bool orbits_whole = add_orbit_members_the_point_group_lacks(sg);
    // A list that loses forms at the form capacity, short of the count asked for, is said.
    const int limit = std::min(bc.spgp_max_forms, form_limit());
    if ((dropped && limit < bc.spgp_max_forms) || !orbits_whole) toomany(form_limit(), "input forms");
    bc.xtl_form_first[1] = 1;
    bc.xtl_form_last[1] = bc.nform;
    altorient();
    return true;
}

}  // namespace

int testmult(int h, int k, int l, double weight, const T_SgInfo* sg) {
    const int hkl[3] = {h, k, l};
    const int turns = sg == nullptr ? 1 : sg->ListCount;
    const int signs = (sg != nullptr && sg->CentreOfSymmetry == -1) ? 2 : 1;
    for (int f = 1; f <= bc.nform; ++f) {
        const int* F = &bc.form_hkl[f][1];
        bool parallel = false;
        for (int i = 0; i < turns; ++i) {
            int image[3] = {F[0], F[1], F[2]};
            if (sg != nullptr) vec3::vec_mat(F, sg->ListSeitzMx[i].Rot, image);
            for (int sign = 0; sign < signs; ++sign) {
                if (sign == 1)
                    for (int& c : image) c = -c;
                int cross[3];
                vec3::cross(image, hkl, cross);
                if (cross[0] != 0 || cross[1] != 0 || cross[2] != 0 || vec3::dot(image, hkl) <= 0) continue;
                // A member of the form itself: nothing to weigh.
                if (sg != nullptr && image[0] == h && image[1] == k && image[2] == l) return 1;
                parallel = true;
            }
        }
        if (!parallel) continue;
        if (weight >= bc.form_dist[f]) return 1;
        for (int p = f; p < bc.nform; ++p) copy_form_indices_distance_fill(p, p + 1);
        --bc.nform;
        return 0;
    }
    return 0;
}

void getptno(int pg_index) {
    bc.point_group[bc.cur_crystal] = (pg_index >= 0 && pg_index <= 40) ? PointGroupOfIndex[pg_index] : 0;
    setigrp();
    setsympoint();
}

void altorient() {
    bc.sym_axis_setting = sym_axis_standard;
    const int n = bc.spgp_number_value;
    const char* alternative;
    const char* standard;
    if (n >= 115 && n <= 120) {
        alternative = "b4m2";
        standard = "b42m";
    } else if (n == 149 || n == 151 || n == 153) {
        alternative = "312";
        standard = "321";
    } else if (n == 157 || n == 159) {
        alternative = "31m";
        standard = "3m1";
    } else if (n == 162 || n == 163) {
        alternative = "b31m";
        standard = "b3m1";
    } else if (n == 189 || n == 190) {
        alternative = "b62m";
        standard = "b6m2";
    } else {
        return;
    }
    bc.sym_axis_setting = sym_axis_alternative;
    char text[128];
    std::snprintf(text, sizeof text, "This space group will use orientation %s instead of the standard %s", alternative,
                  standard);
    message_box(text);
    const int k = bc.cur_crystal;
    copy_cut(bc.point_group_symbol[k], sizeof bc.point_group_symbol[k], alternative);
    // Only the five point groups that have an alternative orientation get one; any other code
    // would name no point group.
    const int code = bc.point_group[k];
    if (code == 11 || code == 12 || code == 13 || code == 19 || code == 26) bc.point_group[k] = code + 100;
}

// The system crystal k has once it takes the point group code, where it has none yet (the
// Cartesian mode keeps its own system); an imported cell as the import's end fits it to the group.
int system_with_point_group(int k, int code, bool imported) {
    if (bc.cartesian_mode != 0) return bc.xtl_system[k];
    double cell[6] = {bc.cell_a[k], bc.cell_b[k], bc.cell_c[k], bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]};
    if (imported) snap_structure_cell(pg_crystal_system(code), bc.xtl_rhombo[k], monoclinic_unique_b, cell);
    return system_of_crystal(code, bc.xtl_rhombo[k], cell);
}

const char* no_table_row_message(const T_SgInfo& sg) {
    if (sg.CrystalSystem == 1 && sg.Lattice != nullptr && sg.Lattice->LatticeCode != 'P')
        return "Centred triclinic lattice: Int. Tables list has no symbol for it - use a primitive cell";
    return "Unable to assign space-group symbols";
}

bool sg_symbol_accepted(const char* symbol, int kind, int convention_flag) {
    ClearSgError();
    T_SgInfo sg{};
    SgInfoLists lists(&sg);
    if (BuildSgInfo(&sg, symbol, kind, convention_flag) != 0) {
        message_box(SgError ? SgError : "");
        return false;
    }
    if (sg.TableEntry == nullptr) {
        message_box(no_table_row_message(sg));
        return false;
    }
    return true;
}

int dosginfo(const char* symbol, int kind, int convention_flag, bool symbol_only, bool imported) {
    ClearSgError();
    T_SgInfo sg{};
    SgInfoLists lists(&sg);
    if (BuildSgInfo(&sg, symbol, kind, convention_flag) != 0) {
        message_box(SgError ? SgError : "");
        return 1;
    }
    const T_TabSgName* row = sg.TableEntry;
    if (row == nullptr) {
        message_box(no_table_row_message(sg));
        return 1;
    }
    const int k = bc.cur_crystal;

    bc.spgp_number_value = row->SgNumber;
    std::snprintf(bc.spgp_number, sizeof bc.spgp_number, "%d", row->SgNumber);
    if (row->Extension[0] != '\0') {
        append_text(bc.spgp_number, sizeof bc.spgp_number, ":");
        append_text(bc.spgp_number, sizeof bc.spgp_number, row->Extension);
    }

    if (kind != 0) {
        const char* hm = row->SgLabels;
        const char* equals = std::strchr(hm, '=');
        if (equals != nullptr && equals - hm < 37 && equals[1] != '\0') hm = equals + 2;
        copy_cut(bc.spgp_hm, sizeof bc.spgp_hm, hm);
        append_text(bc.spgp_hm, sizeof bc.spgp_hm, hm_suffix(row->Extension));
    }
    if (kind != 1) copy_cut(bc.spgp_hall, sizeof bc.spgp_hall, sg.HallSymbol);

    const bool rhombohedral_setting = row->Extension[0] == 'R';
    // A cubic cell is a rhombohedral cell too: a crystal that takes its point group from a group on
    // rhombohedral axes takes those axes.
    if (rhombohedral_setting && bc.point_group[k] == 0 && bc.xtl_system[k] == system_cubic && bc.xtl_rhombo[k] == 0) {
        bc.xtl_system[k] = system_trigonal;
        bc.xtl_rhombo[k] = 1;
    }
    // The axes are compared as the crystal will have them: with the group's point group where it
    // has none yet.
    const int pg_index = sg.PointGroupCode / 396;
    const int system =
        bc.point_group[k] != 0
            ? bc.xtl_system[k]
            : system_with_point_group(k, pg_index >= 0 && pg_index <= 40 ? PointGroupOfIndex[pg_index] : 0, imported);
    // A group on rhombohedral axes does not fit a trigonal crystal on hexagonal axes either.
    const bool other_axes = SystemOfEngineSystem[sg.CrystalSystem] != system ||
                            (rhombohedral_setting && system == system_trigonal && bc.xtl_rhombo[k] == 0);
    if (sg.CrystalSystem != 0 && other_axes) message_box("Warning: space group does not match axis type");
    if (system == system_trigonal && bc.xtl_rhombo[k] != 0 && !rhombohedral_setting)
        message_box("Error - crystal axes are rhombohedral and space group is non-rhombohedral");
    if (rhombohedral_setting && system != system_trigonal)
        message_box("Error - space group is rhombohedral and crystal axes are non-rhombohedral");

    // A centre of symmetry off the origin is a centre all the same.
    const bool centric = sg.CentreOfSymmetry != 0 || sg.InversionShifted != 0;
    bc.sym_sign_mode[k] = centric ? 0 : 1;

    if (bc.point_group[k] == 0) {
        getptno(pg_index);
        setorient();
        // The program's point group of the group's type may put its axes elsewhere than the group.
        if (fit_point_group_to_table_group(sg)) {
            if (imported)
                report_axes_elsewhere(true);
            else
                message_box(axes_elsewhere_text(std::string("The symmetry axes of space group ") + bc.spgp_hm));
        }
    } else {
        const int code = bc.point_group[k] % 100;
        if (code < 1 || code > 32) message_box("jgrp out of range");
        if (code != PointGroupOfIndex[pg_index]) message_box("Space group does not match point group");
    }
    set_crystal_system(k);

    if (symbol_only) return 0;
    return donnay_harker_list(sg) ? 0 : 1;
}
