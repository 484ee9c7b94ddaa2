/*
 * Expands a few seed directions into the full set of distinct symmetry elements and leaves them in
 * bc as unit vectors with a reference frame. One route, multsym, takes its seeds from the
 * point-group tables and grows them in the shared scratch list through prsbx and symsubx, still in
 * lattice coordinates, before converting to Cartesian axes. The other, qmultsym, multiplies the
 * seeds already in bc by Cartesian matrices and writes straight to bc. Both treat d and -d of the
 * same kind as one element when adding images, and both finish through axis_reference and
 * store_frame. The generator functions depend on seed_first, which multsym sets before each seed.
 */
#include "symmetry_elements.h"

#include "blocks.h"
#include "calc_message.h"
#include "faces_cartesian.h"
#include "pointgroups.h"
#include "symmetry_tables.h"
#include "ui_utils.h"
#include "vec3.h"

#include <cmath>

namespace {

// Absolute tolerance per component, applied to lattice directions that are not normalised. Exact
// comparison would not do: u - v of a {two_thirds, third, 0} seed matches a third only to
// rounding.
constexpr double same_direction = 0.0002;

// Elements being built in lattice coordinates [u v w], before they become Cartesian vectors.
struct LatticeElements {
    // Elements are numbered from 1, so slot 0 stays unused and the arrays hold one more than the
    // capacity.
    int count = 0;
    int seed_first = 1;  // first element of the seed being completed
    double dir[cap_sym_elements + 1][3];
    int kind[cap_sym_elements + 1];
};
LatticeElements elements;

// Component `code` of direction d (1 x, 2 y, 3 z, 4 x - y), negated for a negative code.
double coded_component(int code, const double d[3]) {
    double v = 0.0;
    switch (code < 0 ? -code : code) {
        case 1: v = d[0]; break;
        case 2: v = d[1]; break;
        case 3: v = d[2]; break;
        case 4: v = d[0] - d[1]; break;
        default: v = 0.0; break;
    }
    return code < 0 ? -v : v;
}

// a equals sign * b, component by component, within tolerance.
bool matches_within(const double a[3], const double b[3], double sign, double tolerance) {
    return std::fabs(a[0] - sign * b[0]) <= tolerance && std::fabs(a[1] - sign * b[1]) <= tolerance &&
           std::fabs(a[2] - sign * b[2]) <= tolerance;
}

// An element of this kind along d or -d exists already.
bool known_element(const double d[3], int kind) {
    for (int e = 1; e <= elements.count; ++e)
        if (elements.kind[e] == kind && (matches_within(elements.dir[e], d, 1.0, same_direction) ||
                                         matches_within(elements.dir[e], d, -1.0, same_direction)))
            return true;
    return false;
}

// Returns false with the list left full when there is no room; callers must then stop adding.
bool append_element(const double d[3], int kind) {
    if (over_capacity(elements.count + 1, cap_sym_elements, "symmetry elements")) {
        elements.count = cap_sym_elements;
        return false;
    }
    const int e = ++elements.count;
    for (int i = 0; i < 3; ++i) elements.dir[e][i] = d[i];
    elements.kind[e] = kind;
    return true;
}

// A zero, infinite or NaN length gives the zero vector, so no division by zero reaches the stored
// frames.
void normalise(double v[3]) {
    const double len = vec3::norm(v);
    if (len > 0.0 && std::isfinite(len))
        for (int i = 0; i < 3; ++i) v[i] /= len;
    else
        v[0] = v[1] = v[2] = 0.0;
}

// Store element i's unit direction d and its frame: the reference vector e and d x e.
void store_frame(int i, const double d_in[3], const double e_in[3]) {
    double d[3] = {d_in[0], d_in[1], d_in[2]}, e[3] = {e_in[0], e_in[1], e_in[2]};
    normalise(d);
    normalise(e);
    double x[3];
    vec3::cross(d, e, x);
    // The cross product of two unit vectors has the sine of their angle as its length, so it needs
    // scaling when e is not perpendicular to d. If d and e are parallel, this vector becomes zero.
    normalise(x);
    for (int c = 0; c < 3; ++c) {
        bc.symel_vectors[1][i][c + 1] = d[c];
        bc.symel_vectors[2][i][c + 1] = e[c];
        bc.symel_vectors[3][i][c + 1] = x[c];
    }
}

// Reference vector along a coordinate axis when d has no component along it; false otherwise.
bool axis_reference(const double d[3], double e[3]) {
    // Expects a unit d, since the tolerance is absolute. The order z, y, x decides ties: d = (1,
    // 0, 0) gets e = (0, 0, 1), and d = (0, 0, 1) gets e = (0, 1, 0). On false, e is left zero and
    // the caller has to fill it.
    const double t = wxgen.eq_tolerance;
    e[0] = e[1] = e[2] = 0.0;
    if (std::fabs(d[2]) < t) {
        e[2] = 1.0;
    } else if (std::fabs(d[1]) < t) {
        e[1] = 1.0;
    } else if (std::fabs(d[0]) < t) {
        e[0] = 1.0;
    } else {
        return false;
    }
    return true;
}

// Zero counts as positive, so a reference component built from it never vanishes.
double sign_of(double v) { return v < 0.0 ? -1.0 : 1.0; }

}  // namespace

void symsubx(int a, int b, int c) {
    // The end is fixed before the loop: images appended here are not transformed again by this
    // operation, but the next operation does pick them up.
    const int last = elements.count;
    for (int e = elements.seed_first; e <= last; ++e) {
        const double* d = elements.dir[e];
        const double image[3] = {coded_component(a, d), coded_component(b, d), coded_component(c, d)};
        // An image along the element itself, either way, is that element (a number's own difference
        // is 0).
        const bool itself = ((image[0] == d[0] && image[1] == d[1] && image[2] == d[2]) ||
                             (image[0] == -d[0] && image[1] == -d[1] && image[2] == -d[2])) &&
                            std::isfinite(d[0]) && std::isfinite(d[1]) && std::isfinite(d[2]);
        if (itself || known_element(image, elements.kind[e])) continue;
        if (!append_element(image, elements.kind[e])) return;
    }
}

void prsbx(int code) {
    if (code < 1 || code > 14) {
        calc_message("error in prsbx");
        return;
    }
    // Operations run in table order, each on the set already enlarged by the one before.
    const symtab::GeneratorOps& g = symtab::direction_generators[code];
    for (int i = 0; i < g.count; ++i) {
        symsubx(g.op[i].a, g.op[i].b, g.op[i].c);
        if (wxgen.calc_abort) return;
    }
}

void multsym() {
    bc.nsym_vectors = 0;
    setigrp();
    bc.nsym_elements = 0;
    // An index out of range falls back to group 1, which has no seeds and therefore yields no
    // elements.
    const int pg = (bc.pg_index >= 1 && bc.pg_index <= 32) ? bc.pg_index : 1;
    const int j = bc.cur_crystal >= 1 && bc.cur_crystal <= cap_crystals ? bc.cur_crystal : 1;
    const bool rhombohedral = bc.xtl_rhombo[j] != 0 && pg_crystal_system(pg) == system_trigonal;
    const bool alt = bc.sym_axis_setting != sym_axis_standard;
    // On rhombohedral axes the alternative setting changes the seeds of group 13 alone. Otherwise
    // an empty alternative row falls back to the standard one; the limit of 26 keeps the index
    // inside the shorter alternative table.
    const symtab::SeedList& seeds =
        rhombohedral ? (alt && pg == 13 ? symtab::element_seeds_rhombohedral_alt13 : symtab::element_seeds_rhombohedral[pg])
        : (alt && pg <= 26 && symtab::element_seeds_alt[pg].count > 0) ? symtab::element_seeds_alt[pg]
                                                                       : symtab::element_seeds[pg];
    bc.sym_sign_mode[1] = symtab::centrosymmetric[pg] ? 0 : 1;
    for (int s = 0; s < seeds.count; ++s) {
        const int i = ++bc.nsym_elements;
        bc.symaxis_dir[i][1] = seeds.seed[s].u;
        bc.symaxis_dir[i][2] = seeds.seed[s].v;
        bc.symaxis_dir[i][3] = seeds.seed[s].w;
        bc.sym_element_kind[i] = seeds.seed[s].kind;
    }

    const symtab::CodeList& generators = symtab::generators_of(pg, rhombohedral);
    elements.count = 0;
    RepeatNotice repeated("symmetry elements");
    // No increment in the header: after a deletion the next seed has moved into slot s, which must
    // be examined again.
    for (int s = 1; s <= bc.nsym_elements;) {
        const double seed[3] = {bc.symaxis_dir[s][1], bc.symaxis_dir[s][2], bc.symaxis_dir[s][3]};
        const int kind = bc.sym_element_kind[s];
        bool defined = false;
        for (int e = 1; e <= elements.count && !defined; ++e)
            defined = elements.kind[e] == kind && matches_within(elements.dir[e], seed, 1.0, same_direction);
        if (defined) {
            repeated.add("symmetry element already defined - delete this one");
            for (int m = s; m < bc.nsym_elements; ++m) {
                for (int c = 1; c <= 3; ++c) bc.symaxis_dir[m][c] = bc.symaxis_dir[m + 1][c];
                bc.sym_element_kind[m] = bc.sym_element_kind[m + 1];
            }
            --bc.nsym_elements;
            continue;
        }
        // Must be set before the seed is appended, so that it names the slot the seed is about to
        // take.
        elements.seed_first = elements.count + 1;
        if (!append_element(seed, kind)) break;
        // Example, 6mm with mirror seed (1, 0, 0): code 13 adds (0, -1, 0), then code 10 adds (1,
        // 1, 0); the remaining images repeat these three up to sign.
        for (int g = 0; g < generators.count && !wxgen.calc_abort; ++g) prsbx(generators.code[g]);
        if (wxgen.calc_abort) break;
        ++s;
    }

    bc.nsym_vectors = elements.count;
    for (int e = 1; e <= elements.count; ++e) {
        // Direction u a + v b + w c, with a, b and c in rows 0-2, 3-5 and 6-8 of column 1, which
        // is crystal 1.
        double d[3];
        for (int c = 0; c < 3; ++c)
            d[c] = elements.dir[e][0] * bc.xtl_axes[c][1] + elements.dir[e][1] * bc.xtl_axes[3 + c][1] +
                   elements.dir[e][2] * bc.xtl_axes[6 + c][1];
        normalise(d);
        double ref[3];
        if (!axis_reference(d, ref)) {
            // For a unit vector this sum reaches 1.73 along [111], and above 1.5 d lies within 30
            // degrees of that diagonal. Both senses of it then share one reference, perpendicular
            // to the diagonal.
            if (std::fabs(d[0] + d[1] + d[2]) > 1.5) {
                ref[0] = symtab::third, ref[1] = symtab::third, ref[2] = -symtab::two_thirds;
            } else {
                // The signs follow d, which makes the reference perpendicular to the other body
                // diagonals too: d along (-1, 1, 1) gives (-1/3, 1/3, -2/3), whose product with d
                // is zero.
                ref[0] = sign_of(d[0]) * symtab::third;
                ref[1] = sign_of(d[1]) * symtab::third;
                ref[2] = -sign_of(d[2]) * symtab::two_thirds;
                const double dot = vec3::dot(d, ref) / vec3::norm(ref);
                if (std::fabs(dot) > 0.999) {  // d lies along the first choice: take another
                    ref[0] = -sign_of(d[0]) * symtab::two_thirds;
                    ref[1] = sign_of(d[1]) * symtab::third;
                    ref[2] = sign_of(d[2]) * symtab::third;
                }
            }
        }
        store_frame(e, d, ref);
        bc.symel_kind[e] = elements.kind[e];
    }
}

void qmultsym() {
    bc.nsym_vectors = 0;
    int count = 0;
    const int seeds = bc.nsym_elements < 0 ? 0 : (bc.nsym_elements > cap_sym_elements ? cap_sym_elements : bc.nsym_elements);
    const int matrices = usable_symmetry_matrices(1);
    bool full = false;
    for (int s = 1; s <= seeds && !full; ++s) {
        const double seed[3] = {bc.symaxis_dir[s][1], bc.symaxis_dir[s][2], bc.symaxis_dir[s][3]};
        const int kind = bc.sym_element_kind[s];
        for (int m = 1; m <= matrices && !full; ++m) {
            double d[3];
            apply_symmetry_matrix(1, m, seed, d);
            const double len = vec3::norm(d);
            // Written as a negated comparison so that a NaN length is skipped as well as a
            // vanishing one.
            if (!(len > wxgen.eq_tolerance) || !std::isfinite(len)) continue;
            for (double& c : d) c /= len;
            bool known = false;
            for (int e = 1; e <= count && !known; ++e) {
                const double have[3] = {bc.symel_vectors[1][e][1], bc.symel_vectors[1][e][2], bc.symel_vectors[1][e][3]};
                known = bc.symel_kind[e] == kind && (matches_within(have, d, 1.0, wxgen.eq_tolerance) ||
                                                     matches_within(have, d, -1.0, wxgen.eq_tolerance));
            }
            if (known) continue;
            if (count + 1 >= cap_sym_elements) {
                calc_message("Too many symmetry elements");
                // Ends both loops; the elements found so far still get their frames below.
                full = true;
                break;
            }
            ++count;
            for (int c = 0; c < 3; ++c) bc.symel_vectors[1][count][c + 1] = d[c];
            bc.symel_kind[count] = kind;
        }
    }
    bc.nsym_vectors = count;
    for (int e = 1; e <= count; ++e) {
        const double d[3] = {bc.symel_vectors[1][e][1], bc.symel_vectors[1][e][2], bc.symel_vectors[1][e][3]};
        double ref[3];
        if (!axis_reference(d, ref)) {
            // Each choice is exactly perpendicular to d, and leaving out a component below 0.5
            // keeps the vector from being short. Example: d = (0.48, 0.6, 0.64) gives (0, -0.64,
            // 0.6), of length 0.88 before store_frame scales it.
            if (std::fabs(d[0]) < 0.5) {
                ref[0] = 0.0, ref[1] = -d[2], ref[2] = d[1];
            } else if (std::fabs(d[2]) < 0.5) {
                ref[0] = -d[1], ref[1] = d[0], ref[2] = 0.0;
            } else {
                ref[0] = -d[2], ref[1] = 0.0, ref[2] = d[0];
            }
        }
        store_frame(e, d, ref);
    }
}
