#include "faces.h"

#include "blocks.h"
#include "calc_limits.h"
#include "calc_lookup.h"
#include "calc_message.h"
#include "cell_axes.h"
#include "cell_check.h"
#include "corners.h"
#include "formlist.h"
#include "pointgroups.h"
#include "rotation.h"
#include "symmetry_tables.h"
#include "ui_utils.h"
#include "vec3.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The form being expanded: its first face and the first face of its crystal.
struct Expansion {
    int form_first = 1;
    int crystal_first = 1;
};
Expansion expansion;

// The faces of the crystal being expanded by their indices, taken in as the face table grows.
FaceIndex face_index;

// The cell and group last asked whether they fit (metric_fits), with the answer; forgotten as the
// expansion of a crystal's forms begins.
struct MetricFitAsked {
    bool known = false, fits = false;
    double cell[6] = {};
    double deg_to_rad = 0.0;
    int pg = 0;
    bool alt = false, rhombohedral = false;
};
MetricFitAsked metric_fit_asked;

// Crystal 1's faces as the repeated-forms check made them, with everything seg2 makes them from.
struct CheckedFaces {
    bool kept = false;
    int pg_index = 0, sym_axis_setting = 0, rhombohedral = 0, limit = 0, form_first = 0, form_last = 0,
        last_form_first_face = 0;
    std::vector<int> form_hkl, form_first_face;  // by form from form_first
    std::vector<double> form_dist;
    std::vector<int> face_hkl, face_form, face_xtl;  // by face from 1
    std::vector<double> face_dist;
};
CheckedFaces checked;

// Crystal 1's forms, group and faces (from face 1 on) are those kept, and seg2 would expand them
// alike: the same indices, distances, group, axes, face capacity, and no duplicate kept.
bool faces_as_checked() {
    const CheckedFaces& k = checked;
    if (!k.kept || bc.cur_crystal != 1 || bc.nface != 0 || bc.no_dup_suppression != 0 || bc.cartesian_mode ||
        bc.pg_index != k.pg_index || bc.sym_axis_setting != k.sym_axis_setting || bc.xtl_rhombo[1] != k.rhombohedral ||
        face_limit() != k.limit || bc.xtl_form_first[1] != k.form_first || bc.xtl_form_last[1] != k.form_last)
        return false;
    for (int n = k.form_first, i = 0; n <= k.form_last; ++n, ++i)
        if (bc.form_hkl[n][1] != k.form_hkl[3 * i] || bc.form_hkl[n][2] != k.form_hkl[3 * i + 1] ||
            bc.form_hkl[n][3] != k.form_hkl[3 * i + 2] || !(bc.form_dist[n] == k.form_dist[i]) ||
            bc.form_first_face[n] != k.form_first_face[i])
            return false;
    for (int f = 1, i = 0; f <= static_cast<int>(k.face_form.size()); ++f, ++i)
        if (bc.face_hkl[f][1] != k.face_hkl[3 * i] || bc.face_hkl[f][2] != k.face_hkl[3 * i + 1] ||
            bc.face_hkl[f][3] != k.face_hkl[3 * i + 2] || bc.face_form[f] != k.face_form[i] ||
            bc.face_xtl[f] != k.face_xtl[i] || !(bc.face_dist[f] == k.face_dist[i]))
            return false;
    return true;
}

// face_index holds the crystal's faces up to bc.nface.
void index_crystal_faces() {
    if (face_index.first() != expansion.crystal_first || face_index.last() > bc.nface || face_index.empty())
        face_index.reset(expansion.crystal_first);
    if (face_index.last() < bc.nface) face_index.extend_to(bc.nface);
}

// The lowest face from the crystal's first with these indices, or 0.
int crystal_face_with(int h, int k, int l) {
    index_crystal_faces();
    return face_index.lowest(h, k, l);
}

// Store (h k l) as the next face unless it repeats a face of the crystal; false when the face
// table is full (the calculation is then aborted).
bool append_face(int h, int k, int l, bool test_repeats) {
    if (test_repeats && !bc.no_dup_suppression && crystal_face_with(h, k, l) != 0) return true;
    const int f = new_face();
    if (f == 0) return false;
    bc.face_hkl[f][1] = h;
    bc.face_hkl[f][2] = k;
    bc.face_hkl[f][3] = l;
    return true;
}

// Expand form n in place at the end of the face table (its orbit under the point group).
void expand_form(int n, const symtab::CodeList& generators) {
    expansion.form_first = bc.nface + 1;
    if (!append_face(bc.form_hkl[n][1], bc.form_hkl[n][2], bc.form_hkl[n][3], false)) return;
    for (int g = 0; g < generators.count; ++g) {
        prsb(generators.code[g]);
        if (wxgen.calc_abort) return;
    }
}

void unit_normal(int f, int j) {
    const double h = bc.face_hkl[f][1], k = bc.face_hkl[f][2], l = bc.face_hkl[f][3];
    double n[3];
    for (int c = 0; c < 3; ++c)
        n[c] = h * bc.xtl_recip[c][j] + k * bc.xtl_recip[3 + c][j] + l * bc.xtl_recip[6 + c][j];
    const double len = vec3::norm(n);
    if (len > 0.0) {
        bc.face_nx[f] = n[0] / len;
        bc.face_ny[f] = n[1] / len;
        bc.face_nz[f] = n[2] / len;
    } else {  // (0 0 0) never reaches here from a form; keep the model free of NaN anyway
        bc.face_nx[f] = bc.face_ny[f] = bc.face_nz[f] = 0.0;
    }
}

// Relative room of the metric test: angles equal to some 1e-9, far above the rounding of a cell
// typed in degrees and far below any cell that is meant not to fit.
constexpr double fit_tolerance = 1e-9;

// An index operation as a matrix, column c the image of the c-th unit index triple, with each
// column's nonzero rows in order: the terms of a zero index are zero and leave a sum as it is (it
// starts at +0), so they are left out.
struct IndexMatrix {
    double m[3][3] = {};
    int rows[3][3] = {};
    int nonzero[3] = {};
};

constexpr IndexMatrix matrix_of(const symtab::IndexOp& op) {
    IndexMatrix x;
    for (int c = 0; c < 3; ++c) {
        const int e[3] = {c == 0, c == 1, c == 2};
        x.m[0][c] = symtab::index_by_code(op.a, e[0], e[1], e[2]);
        x.m[1][c] = symtab::index_by_code(op.b, e[0], e[1], e[2]);
        x.m[2][c] = symtab::index_by_code(op.c, e[0], e[1], e[2]);
    }
    for (int c = 0; c < 3; ++c)
        for (int p = 0; p < 3; ++p)
            if (x.m[p][c] != 0.0) x.rows[c][x.nonzero[c]++] = p;
    return x;
}

// The operations of generator codes 0..14 as matrices, by code, alternative orientation and place.
struct GeneratorMatrices {
    IndexMatrix of[15][2][5];
};

constexpr GeneratorMatrices make_generator_matrices() {
    GeneratorMatrices t;
    for (int code = 0; code < 15; ++code) {
        const symtab::GeneratorOps& ops = symtab::face_generators[code];
        for (int o = 0; o < ops.count; ++o) t.of[code][0][o] = matrix_of(ops.op[o]);
        for (int o = 0; o < ops.alt_count; ++o) t.of[code][1][o] = matrix_of(ops.alt[o]);
    }
    return t;
}

constexpr GeneratorMatrices generator_matrices = make_generator_matrices();

// The index operations of point-group index pg on crystal j keep the reciprocal metric of its cell:
// the copies of a face are copies in space, and one sector copied is the whole crystal. On
// rhombohedral axes the sectors are copied as those of a trigonal group: another group with sectors
// does not fit them.
bool metric_fits_worked_out(int j, int pg, bool alt) {
    const bool rhombohedral = bc.xtl_rhombo[j] != 0;
    if (rhombohedral && (pg < 9 || pg > 13) && symtab::point_group_sectors[pg].count > 0) return false;
    const double a[3] = {bc.cell_a[j], bc.cell_b[j], bc.cell_c[j]};
    const double cosine[3] = {std::cos(bc.cell_alpha[j] * wxgen.deg_to_rad), std::cos(bc.cell_beta[j] * wxgen.deg_to_rad),
                              std::cos(bc.cell_gamma[j] * wxgen.deg_to_rad)};
    // Direct metric; the reciprocal one is its inverse, here its adjugate (the determinant, a
    // common factor, does not change whether it is kept).
    double g[3][3];
    for (int r = 0; r < 3; ++r) g[r][r] = a[r] * a[r];
    g[0][1] = g[1][0] = a[0] * a[1] * cosine[2];
    g[0][2] = g[2][0] = a[0] * a[2] * cosine[1];
    g[1][2] = g[2][1] = a[1] * a[2] * cosine[0];
    double recip[3][3], largest = 0.0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            recip[r][c] = g[c1][r1] * g[c2][r2] - g[c1][r2] * g[c2][r1];
            largest = std::max(largest, std::fabs(recip[r][c]));
        }
    if (!(largest > 0.0) || !std::isfinite(largest)) return false;
    const symtab::CodeList& generators = symtab::generators_of(pg, rhombohedral);
    for (int i = 0; i < generators.count; ++i) {
        const int code = generators.code[i];
        if (code < 1 || code > 14) return false;
        const symtab::GeneratorOps& ops = symtab::face_generators[code];
        const bool use_alt = alt && ops.alt_count > 0;
        for (int o = 0; o < (use_alt ? ops.alt_count : ops.count); ++o) {
            const IndexMatrix& op = generator_matrices.of[code][use_alt][o];
            const auto& m = op.m;
            const auto& rows = op.rows;
            const auto& nonzero = op.nonzero;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    double image = 0.0;
                    for (int i = 0; i < nonzero[r]; ++i) {
                        const int p = rows[r][i];
                        for (int k = 0; k < nonzero[c]; ++k) {
                            const int q = rows[c][k];
                            image += m[p][r] * recip[p][q] * m[q][c];
                        }
                    }
                    if (!(std::fabs(image - recip[r][c]) <= fit_tolerance * largest)) return false;
                }
        }
    }
    return true;
}

// metric_fits_worked_out, answered again where the cell and the group are those of the last call
// since the expansion of a crystal's forms began: the sector step and the notice of a cell that
// does not fit ask of the same crystal.
bool metric_fits(int j, int pg, bool alt) {
    MetricFitAsked& last = metric_fit_asked;
    const double cell[6] = {bc.cell_a[j], bc.cell_b[j], bc.cell_c[j], bc.cell_alpha[j], bc.cell_beta[j], bc.cell_gamma[j]};
    const bool rhombohedral = bc.xtl_rhombo[j] != 0;
    if (last.known && std::equal(cell, cell + 6, last.cell) && last.deg_to_rad == wxgen.deg_to_rad && last.pg == pg &&
        last.alt == alt && last.rhombohedral == rhombohedral)
        return last.fits;
    last.fits = metric_fits_worked_out(j, pg, alt);
    std::copy(cell, cell + 6, last.cell);
    last.deg_to_rad = wxgen.deg_to_rad, last.pg = pg, last.alt = alt, last.rhombohedral = rhombohedral;
    last.known = true;
    return last.fits;
}

}  // namespace

void remove_input_form(int n) {
    if (n < 1 || n > bc.nform || bc.nform > cap_forms) return;
    const int owner = crystal_of_form(n);
    for (int m = n; m < bc.nform; ++m) copy_form(m, m + 1);
    --bc.nform;
    if (owner == 0) return;
    --bc.xtl_form_last[owner];
    for (int k = owner + 1; k <= bc.ncrystal && k <= cap_crystals; ++k) {
        if (bc.xtl_form_first[k] > n) {
            --bc.xtl_form_first[k];
            --bc.xtl_form_last[k];
        }
    }
}

void symsub(int a, int b, int c) {
    const int last = bc.nface;
    // The index is kept up to the last face as faces are appended.
    const bool test_repeats = !bc.no_dup_suppression;
    if (test_repeats) index_crystal_faces();
    for (int f = expansion.form_first; f <= last; ++f) {
        const int h = bc.face_hkl[f][1], k = bc.face_hkl[f][2], l = bc.face_hkl[f][3];
        const int ch = symtab::index_by_code(a, h, k, l), ck = symtab::index_by_code(b, h, k, l),
                  cl = symtab::index_by_code(c, h, k, l);
        size_t free_slot = 0;
        if (test_repeats && face_index.lowest(ch, ck, cl, free_slot) != 0) continue;
        if (!append_face(ch, ck, cl, false)) return;
        if (test_repeats) face_index.take_next(free_slot);
    }
}

void prsb(int code) {
    if (code < 1 || code > 14) {
        calc_message("error in prsb");
        return;
    }
    const symtab::GeneratorOps& g = symtab::face_generators[code];
    const bool alt = bc.sym_axis_setting != sym_axis_standard && g.alt_count > 0;
    const int count = alt ? g.alt_count : g.count;
    for (int i = 0; i < count; ++i) {
        const symtab::IndexOp& op = alt ? g.alt[i] : g.op[i];
        symsub(op.a, op.b, op.c);
        if (wxgen.calc_abort) return;
    }
}

void keep_checked_faces() {
    CheckedFaces& k = checked;
    k.pg_index = bc.pg_index, k.sym_axis_setting = bc.sym_axis_setting, k.rhombohedral = bc.xtl_rhombo[1];
    k.limit = face_limit(), k.form_first = bc.xtl_form_first[1], k.form_last = bc.xtl_form_last[1];
    k.last_form_first_face = expansion.form_first;
    k.form_hkl.clear(), k.form_first_face.clear(), k.form_dist.clear();
    for (int n = k.form_first; n <= k.form_last; ++n) {
        k.form_hkl.insert(k.form_hkl.end(), {bc.form_hkl[n][1], bc.form_hkl[n][2], bc.form_hkl[n][3]});
        k.form_first_face.push_back(bc.form_first_face[n]);
        k.form_dist.push_back(bc.form_dist[n]);
    }
    const size_t faces = static_cast<size_t>(std::max(bc.nface, 0));
    k.face_hkl.resize(3 * faces), k.face_form.resize(faces), k.face_xtl.resize(faces), k.face_dist.resize(faces);
    for (size_t i = 0; i < faces; ++i) {
        const int f = static_cast<int>(i) + 1;
        std::copy(&bc.face_hkl[f][1], &bc.face_hkl[f][1] + 3, &k.face_hkl[3 * i]);
        k.face_form[i] = bc.face_form[f];
        k.face_xtl[i] = bc.face_xtl[f];
        k.face_dist[i] = bc.face_dist[f];
    }
    k.kept = true;
}

bool seg2_of_checked_forms() {
    metric_fit_asked.known = false;
    setigrp();
    const bool taken = faces_as_checked();
    checked.kept = false;
    if (!taken) {
        seg2();
        return false;
    }
    // What seg2 leaves besides the faces.
    const int n_faces = static_cast<int>(checked.face_form.size());
    expansion.crystal_first = 1;
    expansion.form_first = checked.last_form_first_face;
    face_index.reset(1);
    bc.xtl_face_first[1] = 1;
    for (int n = checked.form_first; n <= checked.form_last; ++n) bc.form_present[n] = 0;
    bc.nface = n_faces;
    bc.xtl_face_last[1] = n_faces;
    return true;
}

void seg2() {
    checked.kept = false;
    metric_fit_asked.known = false;
    setigrp();
    const int j = bc.cur_crystal;
    if (j < 1 || j > cap_crystals) return;
    const int first = bc.nface + 1;
    expansion.crystal_first = first;
    face_index.reset(first);
    bc.xtl_face_first[j] = first;
    const bool rhombohedral = bc.xtl_rhombo[j] != 0;
    const int pg = (bc.pg_index >= 1 && bc.pg_index <= 32) ? bc.pg_index : 1;
    const symtab::CodeList& generators = symtab::generators_of(pg, rhombohedral);

    RepeatNotice repeated("forms");
    int n = bc.xtl_form_first[j];
    while (n <= bc.xtl_form_last[j] && n >= 1 && n <= cap_forms) {
        const int h = bc.form_hkl[n][1], k = bc.form_hkl[n][2], l = bc.form_hkl[n][3];
        if (h == 0 && k == 0 && l == 0) {
            repeated.show();
            calc_fail("Form %d has the indices 0 0 0, which give no face - aborting calculation", n);
            return;
        }
        if (!std::isfinite(bc.form_dist[n])) {
            repeated.show();
            calc_fail("Form %d %d %d has no valid central distance - aborting calculation", h, k, l);
            return;
        }
        const int match = crystal_face_with(h, k, l);
        if (match) {
            const int source = bc.face_form[match];
            repeated.add("Form %d %d %d matches face %d %d %d of form %d %d %d - delete new one", h, k, l,
                         bc.face_hkl[match][1], bc.face_hkl[match][2], bc.face_hkl[match][3],
                         bc.form_hkl[source][1], bc.form_hkl[source][2], bc.form_hkl[source][3]);
            remove_input_form(n);
            continue;
        }
        bc.form_present[n] = 0;
        bc.form_first_face[n] = bc.nface + 1;
        expand_form(n, generators);
        if (wxgen.calc_abort) return;
        for (int f = bc.form_first_face[n]; f <= bc.nface; ++f) {
            bc.face_form[f] = n;
            bc.face_dist[f] = bc.form_dist[n];
        }
        ++n;
    }
    for (int f = first; f <= bc.nface; ++f) bc.face_xtl[f] = j;
    bc.xtl_face_last[j] = bc.nface;
}

bool expand_one_form(const crystal_model& m, int j, FaceIndices form, int room, std::vector<FaceIndices>& faces) {
    faces.clear();
    if (j < 1 || j > cap_crystals) return true;
    const int code = m.point_group[j];
    const int folded = pg_fold(code);
    const int pg = folded >= 1 && folded <= 32 ? folded : 1;
    const bool alternative = pg_is_alternative(code);
    const symtab::CodeList& generators = symtab::generators_of(pg, m.xtl_rhombo[j] != 0);
    const int limit = capacity_limit(m.max_faces, cap_faces);
    auto add = [&](FaceIndices f) {
        if (static_cast<int>(faces.size()) >= room) {
            over_capacity(limit + 1, limit, "faces");
            return false;
        }
        faces.push_back(f);
        return true;
    };
    if (!add(form)) return false;
    for (int g = 0; g < generators.count; ++g) {
        const int generator = generators.code[g];
        if (generator < 1 || generator > 14) {
            calc_message("error in prsb");
            continue;
        }
        const symtab::GeneratorOps& ops = symtab::face_generators[generator];
        const bool alt = alternative && ops.alt_count > 0;
        const int count = alt ? ops.alt_count : ops.count;
        for (int i = 0; i < count; ++i) {
            const symtab::IndexOp& op = alt ? ops.alt[i] : ops.op[i];
            const size_t last = faces.size();
            for (size_t f = 0; f < last; ++f) {
                const FaceIndices a = faces[f];
                if (!add({symtab::index_by_code(op.a, a.h, a.k, a.l), symtab::index_by_code(op.b, a.h, a.k, a.l),
                          symtab::index_by_code(op.c, a.h, a.k, a.l)}))
                    return false;
            }
        }
    }
    return true;
}

void secsub(int h, int k, int l) {
    const int f = new_face("faces (adding sectors)");
    if (f == 0) return;
    bc.face_hkl[f][1] = h;
    bc.face_hkl[f][2] = k;
    bc.face_hkl[f][3] = l;
    bc.face_dist[f] = 0.0;
    bc.face_form[f] = 0;
    bc.face_xtl[f] = 0;
    bc.face_list[++bc.nsecface] = f;
}

void prsb2(int code) {
    if (code < 1 || code > 10) {
        calc_message("Error in PRSB2");
        return;
    }
    const symtab::Plane& p =
        bc.sym_axis_setting ? symtab::sector_planes[code].alt : symtab::sector_planes[code].plane;
    secsub(p.h, p.k, p.l);
}

bool set_cell_axes(int j) {
    const double a = bc.cell_a[j], b = bc.cell_b[j], c = bc.cell_c[j];
    const double cell[6] = {a, b, c, bc.cell_alpha[j], bc.cell_beta[j], bc.cell_gamma[j]};
    const std::string fault = cell_fault(cell);
    if (!fault.empty()) {
        calc_fail("The unit cell %s of crystal %d cannot be used: %s - correct it in Title+Axes - aborting "
                  "calculation",
                  cell_text(cell).c_str(), j, fault.c_str());
        return false;
    }
    const CellAxes frame = cell_axes(a, b, c, bc.cell_alpha[j], bc.cell_beta[j], bc.cell_gamma[j]);
    const double sa = frame.sin_alpha;
    const double v2 = frame.volume_squared;
    const bool rhombohedral = bc.xtl_rhombo[j] != 0;
    // 1 / sqrt 3 to full precision: with a shorter one the threefold axis leans off z by some 1e-8,
    // and the copies of a corner on it by the turns about z no longer coincide.
    const double tilt = -std::tan(bc.cell_alpha[j] * wxgen.deg_to_rad / 2.0) / std::sqrt(3.0);
    const bool lengths_ok = a > 0.0 && b > 0.0 && c > 0.0 && std::isfinite(a) && std::isfinite(b) &&
                            std::isfinite(c);
    if (!lengths_ok || !(v2 > wxgen.eq_tolerance) || !(std::fabs(sa) > wxgen.eq_tolerance) ||
        (rhombohedral && !(std::fabs(tilt) <= 1.0))) {
        calc_fail("The cell of crystal %d (a %g, b %g, c %g, alpha %g, beta %g, gamma %g) has no volume - "
                  "aborting calculation",
                  j, a, b, c, bc.cell_alpha[j], bc.cell_beta[j], bc.cell_gamma[j]);
        return false;
    }
    double axes[3][3];
    std::copy(&frame.direct[0][0], &frame.direct[0][0] + 9, &axes[0][0]);
    bc.cell_work[1] = frame.cos_alpha;
    bc.cell_work[2] = frame.cos_beta;
    bc.cell_work[3] = frame.cos_gamma;
    bc.cell_work[4] = sa;

    if (rhombohedral) {
        // Turn the threefold axis A + B + C onto z with the view rotation.
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) wxgen.view_matrix[r + 1][col + 1] = axes[r][col];
        double angle = bc.cell_alpha[j] / 2.0;
        wxgen.rot_angles[1] = 1.0, wxgen.rot_angles[2] = 0.0, wxgen.rot_angles[3] = 0.0;
        rotmat(angle);
        angle = std::asin(tilt) / wxgen.deg_to_rad;
        wxgen.rot_angles[1] = 0.0, wxgen.rot_angles[2] = 1.0, wxgen.rot_angles[3] = 0.0;
        rotmat(angle);
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) axes[r][col] = wxgen.view_matrix[r + 1][col + 1];
    }

    // Reciprocal axes: a* = (B x C) / V and cyclically, so that a*.A = 1 and a*.B = a*.C = 0.
    double recip[3][3];
    reciprocal_rows(axes, recip);
    // The cell's volume, against that of its edges: a cell of short edges has a small volume.
    const double det = vec3::dot(axes[0], recip[0]);
    if (!(std::fabs(det) > wxgen.eq_tolerance * a * b * c)) {
        calc_fail("The cell of crystal %d (a %g, b %g, c %g, alpha %g, beta %g, gamma %g) has no volume - "
                  "aborting calculation",
                  j, a, b, c, bc.cell_alpha[j], bc.cell_beta[j], bc.cell_gamma[j]);
        return false;
    }
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) {
            bc.xtl_axes[3 * r + col][j] = axes[r][col];
            bc.xtl_recip[3 * r + col][j] = recip[r][col] / det;
        }
    return true;
}

bool cell_fits_point_group(int j) {
    if (j < 1 || j > cap_crystals) return false;
    const int code = bc.point_group[j];
    const int folded = pg_fold(code);
    return metric_fits(j, folded >= 1 && folded <= 32 ? folded : 1, pg_is_alternative(code));
}

void UnfittingCellNotice::arm(int j) { crystal_ = !bc.cartesian_mode && !cell_fits_point_group(j) ? j : 0; }

UnfittingCellNotice::~UnfittingCellNotice() {
    const int j = crystal_;
    if (j == 0 || !wxgen.calc_abort) return;
    std::string symbol;
    for (int i = 0; i < pg_symbol_len && bc.point_group_symbol[j][i] != 0; ++i)
        if (bc.point_group_symbol[j][i] != ' ') symbol += bc.point_group_symbol[j][i];
    calc_message("The cell of %scrystal %d (a %g, b %g, c %g, alpha %g, beta %g, gamma %g) does not fit its point "
                 "group%s%s%s: its faces are not symmetric in space, so the whole crystal was searched, not one sector",
                 j == 1 ? "" : "epitaxial ", j, bc.cell_a[j], bc.cell_b[j], bc.cell_c[j],
                 bc.cell_alpha[j], bc.cell_beta[j], bc.cell_gamma[j], symbol.empty() ? "" : " ", symbol.c_str(),
                 bc.xtl_rhombo[j] ? " on rhombohedral axes" : "");
}

void seg3() {
    const int j = bc.cur_crystal;
    if (j < 1 || j > cap_crystals) return;
    const int pg = (bc.pg_index >= 1 && bc.pg_index <= 32) ? bc.pg_index : 1;
    bc.nface_list = 0;
    bc.nsecface = 0;
    // Where the cell does not fit the group, the face copies are not symmetric in space: no sector,
    // the corner search takes every face.
    const bool fits = metric_fits(j, pg, bc.sym_axis_setting != sym_axis_standard);
    const symtab::CodeList& sectors = symtab::point_group_sectors[fits ? pg : 1];
    for (int s = 0; s < sectors.count; ++s) {
        prsb2(sectors.code[s]);
        if (wxgen.calc_abort) return;
    }
    bc.nface_list = bc.nsecface;

    // 3m and -3m on rhombohedral axes: the wedge between the mirrors (0 -1 1) and (-1 1 0). The
    // faces of these groups do not depend on the orientation flag, so neither do their mirrors.
    if (bc.xtl_rhombo[j] && (pg == 12 || pg == 13) && bc.nsecface >= 2) {
        const int last = bc.nface, before = bc.nface - 1;
        bc.face_hkl[last][1] = -1, bc.face_hkl[last][2] = 1, bc.face_hkl[last][3] = 0;
        bc.face_hkl[before][1] = 0, bc.face_hkl[before][2] = -1, bc.face_hkl[before][3] = 1;
    }

    if (!set_cell_axes(j)) return;

    for (int f = bc.xtl_face_first[j]; f <= bc.nface; ++f) unit_normal(f, j);

    const int last_real = bc.nface - bc.nsecface;
    for (int f = bc.xtl_face_first[j]; f <= last_real; ++f) {
        bool inside_wedge = true;
        for (int s = 1; s <= bc.nsecface && inside_wedge; ++s) {
            const int p = bc.face_list[s];
            const double dot = bc.face_nx[f] * bc.face_nx[p] + bc.face_ny[f] * bc.face_ny[p] +
                               bc.face_nz[f] * bc.face_nz[p];
            if (dot > wxgen.eq_tolerance) inside_wedge = false;
        }
        if (inside_wedge) bc.face_list[++bc.nface_list] = f;
    }
}

namespace {

// Faces f and g of different forms lie in one plane: parallel normals and distances within same.
// Normals are compared along each axis within 2e-4, wider than same_normal (corner_rules.h): a
// form with a face in the plane of another's is refused before the corner search.
bool faces_coincide(int f, int g, double same) {
    if (bc.face_form[f] == bc.face_form[g]) return false;  // one form never repeats a face
    return !(std::fabs(bc.face_nx[f] - bc.face_nx[g]) > 0.0002 || std::fabs(bc.face_ny[f] - bc.face_ny[g]) > 0.0002 ||
             std::fabs(bc.face_nz[f] - bc.face_nz[g]) > 0.0002 || std::fabs(bc.face_dist[f] - bc.face_dist[g]) > same);
}

// Weights of the axes in the order of the normals below: in no simple ratio, so that normals of a
// symmetric crystal (many with one x alike) seldom fall together.
constexpr double order_weight[3] = {1.0, 0.5772156649, 0.3183098862};
// Normals within 2e-4 along each axis are this near in their weighted sum, rounding included.
constexpr double order_window = 0.0002 * (order_weight[0] + order_weight[1] + order_weight[2]) + 1e-12;

// The first coinciding pair f < g of faces first..last (by f, then g), found among faces sorted by
// the weighted sum of their normals, of which only neighbours within order_window can coincide;
// false when the values are not all finite (the pairs must then all be compared).
bool first_coinciding_pair(int first, int last, double same, int& pair_f, int& pair_g) {
    struct Ordered {
        double key;
        int face;
    };
    static std::vector<Ordered> order;
    order.clear();
    for (int f = first; f <= last; ++f) {
        const double x = bc.face_nx[f], y = bc.face_ny[f], z = bc.face_nz[f];
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(bc.face_dist[f])) return false;
        order.push_back({order_weight[0] * x + order_weight[1] * y + order_weight[2] * z, f});
    }
    std::sort(order.begin(), order.end(), [](const Ordered& a, const Ordered& b) { return a.key < b.key; });
    pair_f = pair_g = 0;
    for (size_t p = 0; p < order.size(); ++p)
        for (size_t q = p + 1; q < order.size() && order[q].key - order[p].key <= order_window; ++q) {
            const int f = std::min(order[p].face, order[q].face), g = std::max(order[p].face, order[q].face);
            if ((pair_f == 0 || f < pair_f || (f == pair_f && g < pair_g)) && faces_coincide(f, g, same)) pair_f = f, pair_g = g;
        }
    return true;
}

// Below this many faces every pair is compared.
constexpr int sorted_coincidence_min_faces = 12;

}  // namespace

bool check_coinciding_faces(int j) {
    const int first = bc.xtl_face_first[j], last = bc.xtl_face_last[j];
    // Distances equal to rounding: faces farther apart are planes of their own, and the corner
    // search takes a plane that only touches the solid off its corners.
    const double same = crystal_scale(j).of(1e-9);
    int pair_f = 0, pair_g = 0;
    if (last - first + 1 < sorted_coincidence_min_faces || !first_coinciding_pair(first, last, same, pair_f, pair_g)) {
        for (int f = first; f <= last && pair_f == 0; ++f)
            for (int g = f + 1; g <= last; ++g)
                if (faces_coincide(f, g, same)) {
                    pair_f = f, pair_g = g;
                    break;
                }
    }
    if (pair_f == 0) return true;
    const int f = pair_f, g = pair_g;
    const int* a = bc.form_hkl[bc.face_form[f]];
    const int* b = bc.form_hkl[bc.face_form[g]];
    calc_fail("Forms %d %d %d and %d %d %d have faces in one plane (%d %d %d and %d %d %d) - "
              "aborting calculation",
              a[1], a[2], a[3], b[1], b[2], b[3], bc.face_hkl[f][1], bc.face_hkl[f][2], bc.face_hkl[f][3],
              bc.face_hkl[g][1], bc.face_hkl[g][2], bc.face_hkl[g][3]);
    return false;
}
