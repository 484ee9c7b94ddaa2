// Timing on crystals from a cube to the largest that fit, and on a crystal of many forms in every
// point group: the whole calculation (calcall) with the corner search seg4 chooses and with the
// triple search alone; the corner search (seg4) alone on the crystal's listed planes, by either
// search; and beside them qhull's half-space intersection of the crystal's face planes. Outside the
// timing, each run/ row and contact-guest row says whether its crystals are the solids of their
// planes (solid_of_planes).
#include "bench_answers.h"
#include "blocks.h"
#include "calc.h"
#include "corner_candidates.h"
#include "corner_step.h"
#include "halfspace_oracle.h"
#include "intercrystal.h"
#include "model_reset.h"
#include "morphology_fixture.h"
#include "touching_crystals.h"
#include "twin_fixtures.h"
#include "user_seam.h"

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

QuietSeam quiet;

// With KALDEX_BENCH_ANSWERS naming a file, the answer of each crystal calculated once before the
// timing (its faces, corners to the last bit, corner face lists, edges, messages and whether it
// aborted) is appended to it in the order of the rows, under the crystal's name in a sweep: two
// builds' files compare byte for byte.
void write_answer(const std::string& name, int messages) {
    static int written = 0;
    static FILE* out = [] {
        const char* path = std::getenv("KALDEX_BENCH_ANSWERS");
        return path != nullptr ? std::fopen(path, "a") : nullptr;
    }();
    if (out == nullptr) return;
    std::fprintf(out, "%d %s: abort %d messages %d faces %d corners %d edges %d crystals %d\n", ++written, name.c_str(),
                 wxgen.calc_abort, messages, bc.nface, bc.ncorner, bc.nedge, bc.ncrystal);
    for (int f = 1; f <= std::min(bc.nface, cap_faces); ++f)
        std::fprintf(out, "f %a %a %a %a %d\n", bc.face_nx[f], bc.face_ny[f], bc.face_nz[f], bc.face_dist[f], bc.face_xtl[f]);
    for (int c = 1; c <= std::min(bc.ncorner, cap_corners); ++c) {
        std::fprintf(out, "c %a %a %a", bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]);
        for (int m = 1; m <= std::min(bc.corner_nface[c], cap_corner_faces); ++m) std::fprintf(out, " %d", bc.corner_face[m][c]);
        std::fprintf(out, "\n");
    }
    for (int e = 1; e <= std::min(bc.nedge, cap_edges); ++e)
        std::fprintf(out, "e %d %d %d %d\n", bc.edge_c1[e], bc.edge_c2[e], bc.edge_f1[e], bc.edge_f2[e]);
    std::fflush(out);
}

// calcall once, its answer written (write_answer) the first time the crystal of this key is
// calculated: the library runs a row more than once as it finds how many iterations to time.
void calcall_answered(const std::string& name, const void* key) {
    static std::set<const void*> written;
    const int before = quiet.messages;
    wxgen.calc_abort = 0;
    calcall();
    if (written.insert(key).second) write_answer(name, quiet.messages - before);
}

// The heap keeps what it takes: otherwise where the calculation leaves the top of the heap decides
// whether each of qhull's runs grows and trims it again (several times its own time).
const int heap_kept = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 64 << 20);
    return 0;
}();

using morph_test::reset_model;
using morph_test::set_cell;

void add_form(int h, int k, int l, double dist) {
    const int n = ++bc.nform;
    bc.form_hkl[n][1] = h, bc.form_hkl[n][2] = k, bc.form_hkl[n][3] = l;
    bc.form_dist[n] = dist;
    bc.xtl_form_last[1] = n;
}

// n forms with directions spread evenly over the upper half sphere, as integer indices.
void add_half_sphere_forms(int n, double scale, double dist) {
    for (int i = 0; i < n; ++i) {
        const double z = 1.0 - (i + 0.5) / n, r = std::sqrt(1.0 - z * z), phi = 2.399963229728653 * i;
        add_form(static_cast<int>(std::lround(scale * r * std::cos(phi))), static_cast<int>(std::lround(scale * r * std::sin(phi))),
                 static_cast<int>(std::lround(scale * z)), dist);
    }
}

void cube() {
    reset_model(32);
    add_form(1, 0, 0, 1.0);
}

void cuboctahedron() {
    reset_model(32);
    add_form(1, 0, 0, 1.0);
    add_form(1, 1, 1, 2.0 / std::sqrt(3.0));
}

void hexoctahedron() {
    reset_model(32);
    add_form(1, 2, 3, 1.0);
}

void quartz_like() {
    reset_model(11);
    set_cell(4.913, 4.913, 5.405, 90, 90, 120);
    add_form(1, 0, 0, 1.0);
    add_form(-1, 0, 0, 1.0);
    add_form(1, 0, 1, 1.3);
    add_form(0, 1, 1, 1.4);
}

void triclinic_100_forms() {
    reset_model(1);
    set_cell(0.9, 1.15, 1.3, 78, 96, 107);
    for (int i = 0; i < 100; ++i) {  // over the whole sphere
        const double z = 1.0 - (i + 0.5) / 50.0, r = std::sqrt(1.0 - z * z), phi = 2.399963229728653 * i;
        add_form(static_cast<int>(std::lround(1000 * r * std::cos(phi))), static_cast<int>(std::lround(1000 * r * std::sin(phi))),
                 static_cast<int>(std::lround(1000 * z)), 1.0);
    }
}

const int cubic_general[14][3] = {{1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {1, 3, 4}, {1, 3, 5}, {2, 3, 4}, {1, 2, 6},
                                  {1, 3, 7}, {2, 3, 5}, {1, 4, 5}, {2, 5, 7}, {3, 4, 6}, {1, 4, 6}, {2, 4, 7}};

// 14 hexoctahedra and a trapezohedron: 696 faces, with the 3 sector planes 699 of the 700. Its
// corners pass the corner capacity (800): the calculation stops there with a message.
void m3m_past_corner_limit() {
    reset_model(32);
    for (const auto& f : cubic_general) add_form(f[0], f[1], f[2], 1.0);
    add_form(1, 1, 2, 1.0);
}

// The most of those hexoctahedra (in their order) whose crystal the calculation completes.
void largest_cubic() {
    static int usable = -1;
    if (usable < 0) {
        usable = 0;
        for (int n = 1; n <= 14; ++n) {
            reset_model(32);
            for (int i = 0; i < n; ++i) add_form(cubic_general[i][0], cubic_general[i][1], cubic_general[i][2], 1.0);
            wxgen.calc_abort = 0;
            calcall();
            if (wxgen.calc_abort != 0) break;
            usable = n;
        }
    }
    reset_model(32);
    for (int i = 0; i < usable; ++i) add_form(cubic_general[i][0], cubic_general[i][1], cubic_general[i][2], 1.0);
    wxgen.calc_abort = 0;
}

// The whole form list of point group -1 (200 forms, 400 faces) on a sphere.
void centric_full_form_list() {
    reset_model(2);
    set_cell(0.9, 1.15, 1.3, 78, 96, 107);
    add_half_sphere_forms(200, 1000, 1.0);
}

// Point group code (1..32, 100 + code for the alternative orientation), on rhombohedral axes when
// asked, with twelve general forms, their opposites, three prisms and both pinacoids, each at its
// own distance: between some 60 faces (point group 1) and 700.
void point_group_crystal(int code, bool rhombohedral) {
    const int pg = code % 100;
    reset_model(code);
    if (rhombohedral)
        set_cell(1, 1, 1, 70, 70, 70, 1);
    else if (pg <= 2)
        set_cell(1.0, 1.2, 0.9, 80, 95, 105);
    else if (pg <= 5)
        set_cell(1.0, 1.2, 0.9, 90, 100, 90);
    else if (pg <= 8)
        set_cell(1.0, 1.2, 0.9, 90, 90, 90);
    else if (pg <= 13 || (pg >= 21 && pg <= 27))
        set_cell(1.0, 1.0, 1.3, 90, 90, 120);
    else if (pg <= 20)
        set_cell(1.0, 1.0, 1.3, 90, 90, 90);
    else
        set_cell(1.0, 1.0, 1.0, 90, 90, 90);
    const int general[12][3] = {{1, 2, 3}, {1, 3, 5}, {2, 3, 7}, {1, 4, 6}, {3, 4, 5}, {1, 2, 7},
                                {2, 5, 7}, {3, 1, 4}, {4, 1, 3}, {5, 2, 3}, {2, 1, 5}, {3, 2, 6}};
    // Few enough faces for the cubic groups' corners to fit.
    const int forms = pg >= 28 ? 3 : 12;
    for (int i = 0; i < forms; ++i) {
        const int* f = general[i];
        add_form(f[0], f[1], f[2], 1.0 + 0.011 * i);
        add_form(-f[0], -f[1], -f[2], 1.005 + 0.011 * i);
    }
    add_form(1, 0, 0, 1.25);
    add_form(1, 1, 0, 1.27);
    add_form(2, 1, 0, 1.29);
    add_form(0, 0, 1, 1.4);
    add_form(0, 0, -1, 1.41);
}

// Point group code on rhombohedral axes when asked, with random forms (indices up to 6, distances
// from near to far) from a seed of its own: the most of them whose face planes stay within 690
// and whose calculation completes.
void random_crystal(int code, bool rhombohedral, double near, double far) {
    const int max_planes = 690;
    struct Forms {
        int h, k, l;
        double dist;
    };
    static std::map<int, std::vector<Forms>> usable;
    const int key = (code * 2 + (rhombohedral ? 1 : 0)) * 2 + (far - near < 0.5 ? 1 : 0);
    auto start = [&] {
        point_group_crystal(code, rhombohedral);
        bc.nform = 0;
        bc.xtl_form_last[1] = 0;
    };
    auto found = usable.find(key);
    if (found == usable.end()) {
        std::mt19937 random(20261215 + key);
        std::vector<Forms> all;
        while (static_cast<int>(all.size()) < 200) {
            const int h = std::uniform_int_distribution<int>(-6, 6)(random), k = std::uniform_int_distribution<int>(-6, 6)(random),
                      l = std::uniform_int_distribution<int>(-6, 6)(random);
            const double dist = std::uniform_real_distribution<double>(near, far)(random);
            if (h != 0 || k != 0 || l != 0) all.push_back({h, k, l, dist});
        }
        // The most forms that fit: planes within max_planes and the calculation complete.
        size_t lo = 0, hi = all.size();
        while (lo < hi) {
            const size_t mid = (lo + hi + 1) / 2;
            start();
            for (size_t i = 0; i < mid; ++i) add_form(all[i].h, all[i].k, all[i].l, all[i].dist);
            wxgen.calc_abort = 0;
            calcall();
            if (wxgen.calc_abort == 0 && bc.xtl_face_last[1] <= max_planes)
                lo = mid;
            else
                hi = mid - 1;
        }
        all.resize(lo);
        found = usable.emplace(key, all).first;
    }
    start();
    for (const Forms& f : found->second) add_form(f.h, f.k, f.l, f.dist);
    wxgen.calc_abort = 0;
}

// Forms of a hexagonal cell a, a, c through the point (0 0 apex), their distances typed to five
// decimals: many planes meet in the apex, more than a corner lists.
void apex_crystal(int code, double a, double c, double apex, const std::vector<std::array<int, 3>>& indices) {
    reset_model(code);
    set_cell(a, a, c, 90, 90, 120);
    for (const auto& i : indices) {
        const double g2 = 4.0 / (3.0 * a * a) * (i[0] * i[0] + i[0] * i[1] + i[1] * i[1]) + i[2] * i[2] / (c * c);
        add_form(i[0], i[1], i[2], std::round(apex * i[2] / c / std::sqrt(g2) * 1e5) / 1e5);
    }
}

// Crystals with a form that touches a corner or an edge of the others at the distance a user types.
void touching_cube() {
    reset_model(32);
    add_form(1, 0, 0, 1.0);
    add_form(1, 1, 0, 1.4142);
}

void touching_m3m_three_forms() {
    reset_model(32);
    set_cell(5, 5, 5, 90, 90, 90);
    add_form(2, 1, 1, 1.5);
    add_form(1, 1, 0, 1.2);
    add_form(2, 2, 1, 1.4142);
}

void touching_mmm_dipyramid() {
    reset_model(8);
    set_cell(5, 5, 7.07107, 90, 90, 90);
    add_form(2, 1, 1, 1.5);
    add_form(1, 0, 2, 4.062);
}

void touching_hexagonal() {
    reset_model(26);
    set_cell(3, 3, 4.899, 90, 90, 120);
    add_form(2, 2, 1, 1.4);
    add_form(0, 0, 1, 9.2513);
}

// One more form, {h k l}, at the distance where it touches the crystal calculated without it,
// typed to 4 decimals.
void add_touching_form(int h, int k, int l) {
    add_form(h, k, l, 1e3);
    wxgen.calc_abort = 0;
    calcall();
    const int f = bc.form_first_face[bc.nform];
    double reach = 0.0;
    for (int c = bc.xtl_corner_first[1]; c <= bc.xtl_corner_last[1]; ++c)
        reach = std::max(reach, bc.face_nx[f] * bc.corner_x[c] + bc.face_ny[f] * bc.corner_y[c] + bc.face_nz[f] * bc.corner_z[c]);
    bc.form_dist[bc.nform] = std::round(reach * 1e4) / 1e4;
    wxgen.calc_abort = 0;
}

// A random crystal of point group code (about 60 face planes, indices up to 3) with one more form,
// {h k l}, at the distance where it touches the others, typed to 4 decimals.
void touching_random(int code, bool rhombohedral, unsigned seed, int h, int k, int l) {
    twin_fixture::random_crystal(code, rhombohedral, seed, 60, 3, 0.9, 1.4);
    add_touching_form(h, k, l);
}

// A random crystal of about `planes` face planes (indices up to 6, distances 1.0 to 1.2) and form
// {h k l} where it touches the others, typed to 4 decimals.
void touching_random_close(int code, unsigned seed, int planes, int h, int k, int l) {
    twin_fixture::random_crystal(code, false, seed, planes, 6, 1.0, 1.2);
    add_touching_form(h, k, l);
}

// A cube {1 0 0} at 1 (cell 5) in point group code with general forms {h k l} (all positive) at
// (h + k + l) / |h k l| typed to `decimals` decimals: each passes through the cube's corners, so
// that 3 (432) or 6 (m-3m) planes per form meet in each corner.
void touching_corner_forms(int code, int forms, int decimals) {
    static const int general[12][3] = {{3, 2, 1}, {4, 2, 1}, {5, 3, 1}, {4, 3, 2}, {5, 2, 1}, {6, 4, 1},
                                       {7, 3, 2}, {5, 4, 3}, {6, 3, 1}, {7, 4, 2}, {6, 5, 3}, {5, 4, 1}};
    reset_model(code);
    set_cell(5, 5, 5, 90, 90, 90);
    add_form(1, 0, 0, 1.0);
    const double unit = std::pow(10.0, decimals);
    for (int i = 0; i < forms; ++i) {
        const int* f = general[i];
        const double exact = (f[0] + f[1] + f[2]) / std::sqrt(double(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]));
        add_form(f[0], f[1], f[2], std::round(exact * unit) / unit);
    }
}

// The same with forms {h k 0} at (h + k) / |h k 0|: each through the cube's edges, 2 planes per
// form along each edge.
void touching_edge_forms(int code, int forms, int decimals) {
    static const int zone[12][2] = {{2, 1}, {3, 1}, {3, 2}, {4, 1}, {4, 3}, {5, 1},
                                    {5, 2}, {5, 3}, {5, 4}, {6, 1}, {7, 2}, {7, 3}};
    reset_model(code);
    set_cell(5, 5, 5, 90, 90, 90);
    add_form(1, 0, 0, 1.0);
    const double unit = std::pow(10.0, decimals);
    for (int i = 0; i < forms; ++i) {
        const int* f = zone[i];
        const double exact = (f[0] + f[1]) / std::sqrt(double(f[0] * f[0] + f[1] * f[1]));
        add_form(f[0], f[1], 0, std::round(exact * unit) / unit);
    }
}

// Point group -1 on a triclinic cell: the box of {1 0 0}, {0 1 0} and {0 0 1} at 1 and `forms`
// forms {h k l} (indices 1 to 9, from a fixed seed), each at the distance where it touches the
// box, typed to 6 decimals: all of them pass through the box's corners (h k l) and (-h -k -l).
void touching_corner_forms_triclinic(int forms) {
    reset_model(2);
    set_cell(5, 5.5, 6, 80, 85, 95);
    add_form(1, 0, 0, 1.0);
    add_form(0, 1, 0, 1.0);
    add_form(0, 0, 1, 1.0);
    std::mt19937 random(20261217);
    std::vector<std::array<int, 3>> added;
    while (static_cast<int>(added.size()) < forms) {
        std::array<int, 3> i;
        for (int& x : i) x = std::uniform_int_distribution<int>(1, 9)(random);
        if (std::gcd(std::gcd(i[0], i[1]), i[2]) != 1 || std::find(added.begin(), added.end(), i) != added.end()) continue;
        added.push_back(i);
        add_form(i[0], i[1], i[2], 1e3);
    }
    wxgen.calc_abort = 0;
    calcall();
    for (int n = 4; n <= bc.nform; ++n) {
        double reach = -HUGE_VAL;
        for (int f = bc.xtl_face_first[1]; f <= bc.xtl_face_last[1]; ++f) {
            if (bc.face_form[f] != n) continue;
            for (int c = bc.xtl_corner_first[1]; c <= bc.xtl_corner_last[1]; ++c)
                reach = std::max(reach, bc.face_nx[f] * bc.corner_x[c] + bc.face_ny[f] * bc.corner_y[c] + bc.face_nz[f] * bc.corner_z[c]);
        }
        bc.form_dist[n] = std::round(reach * 1e6) / 1e6;
    }
    wxgen.calc_abort = 0;
}

// The forms that build gives the model, h k l and distance, for a guest.
std::vector<std::array<double, 4>> forms_built_by(const std::function<void()>& build) {
    build();
    std::vector<std::array<double, 4>> out;
    for (int n = 1; n <= bc.nform; ++n) out.push_back({double(bc.form_hkl[n][1]), double(bc.form_hkl[n][2]), double(bc.form_hkl[n][3]), bc.form_dist[n]});
    return out;
}

// Cartesian crystals of the identity as the one operation, each face with its opposite (the sign
// mode reset_model leaves): normals (made unit) and distances.
using CartesianForms = std::vector<std::array<double, 4>>;

// A Cartesian cube (distance 1) and `forms` forms with their opposites, each through a pair of
// opposite corners at the distance where it touches the cube (typed to 6 decimals): form i of
// direction general[i / 4] with the signs of corner pair i % 4, so that the planes through the
// corners grow one pair of corners at a time.
CartesianForms cartesian_cube_with_corner_pairs(int forms) {
    static const int general[12][3] = {{3, 2, 1}, {4, 2, 1}, {5, 3, 1}, {4, 3, 2}, {5, 2, 1}, {6, 4, 1},
                                       {7, 3, 2}, {5, 4, 3}, {6, 3, 1}, {7, 4, 2}, {6, 5, 3}, {5, 4, 1}};
    static const double signs[4][3] = {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, -1}};
    CartesianForms out = {{1, 0, 0, 1.0}, {0, 1, 0, 1.0}, {0, 0, 1, 1.0}};
    for (int i = 0; i < forms && i < 48; ++i) {
        const double h = general[i / 4][0], k = general[i / 4][1], l = general[i / 4][2];
        const double* s = signs[i % 4];
        out.push_back({s[0] * h, s[1] * k, s[2] * l, std::round((h + k + l) / std::sqrt(h * h + k * k + l * l) * 1e6) / 1e6});
    }
    return out;
}

// A Cartesian cube (distance 1) and `directions` general directions {h k l} of the 432 list, each
// as four forms (h k l), (-h k l), (h -k l), (h k -l) with their opposites at the distance where
// they touch the cube, typed to 6 decimals: 3 + directions planes through each of the 8 corners,
// no sector planes, so that the triples near the corners grow as the cube of that.
CartesianForms cartesian_cube_with_corner_forms(int directions) {
    static const int general[12][3] = {{3, 2, 1}, {4, 2, 1}, {5, 3, 1}, {4, 3, 2}, {5, 2, 1}, {6, 4, 1},
                                       {7, 3, 2}, {5, 4, 3}, {6, 3, 1}, {7, 4, 2}, {6, 5, 3}, {5, 4, 1}};
    CartesianForms forms = {{1, 0, 0, 1.0}, {0, 1, 0, 1.0}, {0, 0, 1, 1.0}};
    for (int i = 0; i < directions; ++i) {
        const double h = general[i][0], k = general[i][1], l = general[i][2];
        const double tangent = std::round((h + k + l) / std::sqrt(h * h + k * k + l * l) * 1e6) / 1e6;
        for (const auto& s : {std::array<double, 3>{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, -1}})
            forms.push_back({s[0] * h, s[1] * k, s[2] * l, tangent});
    }
    return forms;
}

// Point group 6mm with {1 0 0} at 1.0, {0 0 1} at 1.5 and the pedion {0 0 -1} at the distance given.
void polar_6mm_prism(double pedion) {
    reset_model(25);
    set_cell(1.0, 1.0, 1.3, 90, 90, 120);
    add_form(1, 0, 0, 1.0);
    add_form(0, 0, 1, 1.5);
    add_form(0, 0, -1, pedion);
}

void cartesian_crystal(const CartesianForms& forms) {
    reset_model(1);
    bc.cartesian_mode = 1;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) bc.symmat[r + 3 * c][1][1] = r == c ? 1.0 : 0.0;
    bc.symmat_count[1] = 1;
    for (const auto& f : forms) {
        const int n = ++bc.nform;
        const double len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        bc.form_q[n][1] = f[0] / len, bc.form_q[n][2] = f[1] / len, bc.form_q[n][3] = f[2] / len;
        bc.form_dist[n] = f[3];
        bc.xtl_form_last[1] = n;
    }
    wxgen.calc_abort = 0;
}

// The forms with a companion of form `base` turned by angle (radians) about an axis across it from
// seed, at the distance where it touches the solid of the others, cut `cut` of the base form's
// distance inside.
CartesianForms with_companion(CartesianForms forms, size_t base, double angle, double cut, unsigned seed) {
    std::mt19937 random(seed);
    const std::array<double, 4> b = forms[base];
    const auto r = touching::random_direction(random);
    double axis[3] = {b[1] * r[2] - b[2] * r[1], b[2] * r[0] - b[0] * r[2], b[0] * r[1] - b[1] * r[0]};
    const double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    for (double& x : axis) x /= len;
    const double across[3] = {axis[1] * b[2] - axis[2] * b[1], axis[2] * b[0] - axis[0] * b[2], axis[0] * b[1] - axis[1] * b[0]};
    std::array<double, 4> turned{};
    for (int i = 0; i < 3; ++i) turned[static_cast<size_t>(i)] = b[static_cast<size_t>(i)] * std::cos(angle) + across[i] * std::sin(angle);
    cartesian_crystal(forms);
    calcall();
    double tangent = -HUGE_VAL;
    for (int c = bc.xtl_corner_first[1]; c <= bc.xtl_corner_last[1]; ++c)
        tangent = std::max(tangent, turned[0] * bc.corner_x[c] + turned[1] * bc.corner_y[c] + turned[2] * bc.corner_z[c]);
    turned[3] = tangent - cut * b[3];
    forms.push_back(turned);
    return forms;
}

// An octahedron's eight faces (distances 1.0 to 1.5) and `extra` random ones (0.8 to 1.3) from seed.
CartesianForms octahedron_and_random(int extra, unsigned seed) {
    std::mt19937 random(seed);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    CartesianForms forms;
    for (int s = 0; s < 8; ++s) forms.push_back({s & 1 ? 1.0 : -1.0, s & 2 ? 1.0 : -1.0, s & 4 ? 1.0 : -1.0, uniform(1.0, 1.5)});
    for (int e = 0; e < extra; ++e) {
        const auto v = touching::random_direction(random);
        forms.push_back({v[0], v[1], v[2], uniform(0.8, 1.3)});
    }
    return forms;
}

// The pentagon-dodecahedron's 12 normals at 1.0 and the rhombic triacontahedron's 30 at 1.05 (the
// five- and two-fold axes of the icosahedron): no two normals closer than 31.7 degrees.
CartesianForms icosahedral_42() {
    const double phi = (1.0 + std::sqrt(5.0)) / 2.0;
    CartesianForms forms;
    auto cyclic = [&](double x, double y, double z, double d) {
        forms.push_back({x, y, z, d});
        forms.push_back({z, x, y, d});
        forms.push_back({y, z, x, d});
    };
    for (double s : {-1.0, 1.0})
        for (double t : {-1.0, 1.0}) cyclic(0.0, s, t * phi, 1.0);
    for (double s : {-1.0, 1.0}) cyclic(0.0, 0.0, s, 1.05);
    for (double s : {-1.0, 1.0})
        for (double t : {-1.0, 1.0})
            for (double u : {-1.0, 1.0}) cyclic(0.5 * s, 0.5 * phi * t, 0.5 * phi * phi * u, 1.05);
    return forms;
}

// n random normals, distances 1.0 to 1.2, from seed.
CartesianForms cartesian_random(int n, unsigned seed) {
    std::mt19937 random(seed);
    CartesianForms forms;
    for (int i = 0; i < n; ++i) {
        const auto v = touching::random_direction(random);
        forms.push_back({v[0], v[1], v[2], std::uniform_real_distribution<double>(1.0, 1.2)(random)});
    }
    return forms;
}

// The model's crystal as a contact twin turned 180 degrees about the normal of (h k l), that plane
// the composition plane through the centre.
void contact_twin_on(int h, int k, int l) {
    twin_fixture::set_twins({{2, h, k, l, 180}}, 0);
    bc.ncplane = 1;
    bc.cplane_type[1] = 1;
    bc.cplane_hkl[1][1] = h, bc.cplane_hkl[2][1] = k, bc.cplane_hkl[3][1] = l;
}

// A cubic host {100} at 2 (cell 5) and a contact guest on its (0 0 1), [1 0 0] along the guest
// vector: the guest's point group, cell and forms, its contact face, vector and distance.
struct ContactGuest {
    int pg;
    double cell[6];
    std::vector<std::array<double, 4>> forms;  // h k l, distance
    std::array<int, 3> face, vector;
    double contact;
};

void contact_guest(const ContactGuest& g) {
    reset_model(32);
    set_cell(5, 5, 5, 90, 90, 90);
    add_form(1, 0, 0, 2.0);
    const int k = bc.ncrystal = 2;
    bc.xtl_form_first[k] = bc.nform + 1;
    for (const auto& f : g.forms) {
        const int n = ++bc.nform;
        bc.form_hkl[n][1] = static_cast<int>(f[0]), bc.form_hkl[n][2] = static_cast<int>(f[1]), bc.form_hkl[n][3] = static_cast<int>(f[2]);
        bc.form_dist[n] = f[3];
        bc.xtl_form_last[k] = n;
    }
    bc.point_group[k] = g.pg;
    bc.cell_a[k] = g.cell[0], bc.cell_b[k] = g.cell[1], bc.cell_c[k] = g.cell[2];
    bc.cell_alpha[k] = g.cell[3], bc.cell_beta[k] = g.cell[4], bc.cell_gamma[k] = g.cell[5];
    bc.epi_contact_type[k] = 1;
    bc.epi_dist[k] = g.contact;
    const std::array<int, 3> entries[4] = {{0, 0, 1}, g.face, {1, 0, 0}, g.vector};
    for (int e = 0; e < 4; ++e)
        for (int c = 0; c < 3; ++c) bc.epi_hkl[c + 1][e][k] = entries[e][static_cast<size_t>(c)];
    bc.epitaxy_state = 1;
    bc.stnet_symbols = 0;
    wxgen.calc_abort = 0;
}

// 1 when crystals first..last of the calculated model are each the solid of its planes (the tests'
// half-space oracle; planes of one crystal with one normal within 2e-5 of its smallest form
// distance of each other are one, the innermost), else 0 with what is wrong as the row's label.
// Taken outside the timing.
double solid_of_planes(benchmark::State& state, int first, int last) {
    const std::string wrong = touching::judge_coincident_as_one({}, first, last);
    if (!wrong.empty()) state.SetLabel(wrong.substr(0, 300));
    return wrong.empty() ? 1.0 : 0.0;
}

// The triples the candidate search finds near the vertices of the solid of crystal 1's planes
// (without a budget), as it finds them for a crystal without sector planes; -1 where it finds none.
double near_triples() {
    std::vector<double> nx(1), ny(1), nz(1), d(1);
    for (int f = bc.xtl_face_first[1]; f <= bc.xtl_face_last[1]; ++f)
        nx.push_back(bc.face_nx[f]), ny.push_back(bc.face_ny[f]), nz.push_back(bc.face_nz[f]), d.push_back(bc.face_dist[f]);
    const double radius = 4.0 * (inside_tolerance + 2.0 * corner_match_tolerance) * crystal_scale(1).size;
    CornerCandidates found;
    if (!find_corner_candidates(static_cast<int>(nx.size()) - 1, nx.data(), ny.data(), nz.data(), d.data(), radius, 40, found))
        return -1.0;
    return static_cast<double>(found.near_triple_count());
}

void run_with(benchmark::State& state, const std::function<void()>& setup, CornerSearch method) {
    kaldex::set_user_seam(&quiet);
    corner_search_method = method;
    setup();
    calcall();  // once outside the timing: repeated forms are dropped from the list here
    calcall_answered("row", &setup);
    for (auto _ : state) {
        calcall();
        benchmark::DoNotOptimize(bc.ncorner);
    }
    state.counters["faces"] = bc.nface;
    std::vector<bool> on_corner(bc.nface + 1, false);
    for (int c = 1; c <= bc.ncorner; ++c)
        for (int m = 1; m <= bc.corner_nface[c] && m <= cap_corner_faces; ++m)
            if (bc.corner_face[m][c] >= 1 && bc.corner_face[m][c] <= bc.nface) on_corner[bc.corner_face[m][c]] = true;
    state.counters["faces_with_corners"] = static_cast<double>(std::count(on_corner.begin(), on_corner.end(), true));
    state.counters["corners"] = bc.ncorner;
    state.counters["edges"] = bc.nedge;
    state.counters["aborted"] = wxgen.calc_abort;
    state.counters["near_triples"] = near_triples();
    quiet.messages = 0;
    calcall();
    state.counters["messages"] = quiet.messages;
    state.counters["solid_of_planes"] = solid_of_planes(state, 1, 1);
    corner_search_method = CornerSearch::automatic;
}

void run(benchmark::State& state, const std::function<void()>& setup) { run_with(state, setup, CornerSearch::automatic); }
void run_triples(benchmark::State& state, void (*setup)()) { run_with(state, setup, CornerSearch::triples); }

// seg4 alone on the crystal's listed planes (with sector planes those of one sector), as the
// calculation leaves them just before its corner search.
void corners_with(benchmark::State& state, void (*setup)(), CornerSearch method) {
    kaldex::set_user_seam(&quiet);
    setup();
    calcall();  // repeated forms are dropped here
    morph_test::faces_for_corner_search();
    for (auto _ : state) {
        bc.ncorner = 0;
        wxgen.calc_abort = 0;
        seg4_with(method);
        benchmark::DoNotOptimize(bc.ncorner);
    }
    state.counters["listed"] = bc.nface_list;
    state.counters["corners"] = bc.ncorner;
    state.counters["aborted"] = wxgen.calc_abort;
}

void corners(benchmark::State& state, void (*setup)()) {
    corners_with(state, setup, CornerSearch::automatic);
}
void corners_triples(benchmark::State& state, void (*setup)()) { corners_with(state, setup, CornerSearch::triples); }

// The corner step's doubt test alone on the calculated crystal, to set against its whole calculation.
void doubt(benchmark::State& state, void (*setup)()) {
    kaldex::set_user_seam(&quiet);
    setup();
    calcall();
    const LengthScale scale = crystal_scale(1);
    bool in_doubt = false;
    for (auto _ : state) benchmark::DoNotOptimize(in_doubt = corners_in_doubt(1, scale));
    state.counters["in_doubt"] = in_doubt;
}

// "qhull H<point> Qt" with the point a crystal's interior point for qhull: the origin, or where a
// face passes within 1e-3 of the crystal's farthest face distance of it (a face near the centre,
// a guest cut to a plate), the centre of crystal k's calculated corners.
std::string qhull_options(int k) {
    double nearest = HUGE_VAL, farthest = 0.0;
    for (int f = bc.xtl_face_first[k]; f <= bc.xtl_face_last[k]; ++f)
        nearest = std::min(nearest, bc.face_dist[f]), farthest = std::max(farthest, std::fabs(bc.face_dist[f]));
    if (nearest > 1e-3 * farthest || bc.xtl_corner_last[k] < bc.xtl_corner_first[k]) return "qhull H0,0,0 Qt";
    double c[3] = {0, 0, 0};
    const int n = bc.xtl_corner_last[k] - bc.xtl_corner_first[k] + 1;
    for (int i = bc.xtl_corner_first[k]; i <= bc.xtl_corner_last[k]; ++i)
        c[0] += bc.corner_x[i] / n, c[1] += bc.corner_y[i] / n, c[2] += bc.corner_z[i] / n;
    // Rounded to 1e-9 of the crystal's size: the rounding of the corners (their order, their last
    // bits) moves qhull's point no more, whose work on planes through one point depends on it.
    const double step = 1e-9 * farthest;
    for (double& x : c) x = std::round(x / step) * step;
    char text[120];
    std::snprintf(text, sizeof text, "qhull H%.17g,%.17g,%.17g Qt", c[0], c[1], c[2]);
    return text;
}

// qhull's half-space intersection of the calculated crystal's face planes n·x <= d, the origin
// as the interior point (qhull_options).
// qhull's half-space intersection of the planes given (four numbers each: n and -d) with the
// options given: its facets, 0 when it fails.
int qhull_facets(const std::vector<coordT>& halfspaces, char* options, FILE* sink) {
    qhT context;
    qhT* qh = &context;
    qh_zero(qh, sink);
    std::vector<coordT> points = halfspaces;  // qhull rewrites its input
    int facets = 0;
    if (qh_new_qhull(qh, 4, static_cast<int>(halfspaces.size() / 4), points.data(), False, options, nullptr, sink) == 0)
        facets = qh->num_facets;
    int curlong, totlong;
    qh_freeqhull(qh, !qh_ALL);
    qh_memfreeshort(qh, &curlong, &totlong);
    return facets;
}

void run_qhull(benchmark::State& state, const std::function<void()>& setup) {
    kaldex::set_user_seam(&quiet);
    setup();
    calcall();
    const int faces = bc.xtl_face_last[1];
    std::vector<coordT> halfspaces;
    for (int f = 1; f <= faces; ++f)
        halfspaces.insert(halfspaces.end(), {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f], -bc.face_dist[f]});
    const std::string interior = qhull_options(1);
    std::vector<char> options(interior.begin(), interior.end());
    options.push_back('\0');
    FILE* sink = std::fopen("/dev/null", "w");
    int facets = 0;
    for (auto _ : state) facets = qhull_facets(halfspaces, options.data(), sink);
    std::fclose(sink);
    state.counters["faces"] = faces;
    state.counters["facets"] = facets;  // triangulated: a corner of more than 3 faces counts more than once
}

// The calculation of an aggregate (twins or an epitaxial group with intercrystal edges) with the
// intercrystal search given.
void run_aggregate(benchmark::State& state, const std::function<void()>& setup, IntercrystalSearch method) {
    kaldex::set_user_seam(&quiet);
    intercrystal_search_method = method;
    setup();
    calcall();
    calcall_answered("row", &setup);
    for (auto _ : state) {
        calcall();
        benchmark::DoNotOptimize(bc.ncorner);
    }
    quiet.messages = 0;
    calcall();
    state.counters["crystals"] = bc.ncrystal;
    state.counters["faces"] = bc.nface;
    state.counters["corners"] = bc.ncorner;
    state.counters["edges"] = bc.nedge;
    state.counters["intercrystal_corners"] = bc.ncorner - bc.ncorners_crystals;
    state.counters["aborted"] = wxgen.calc_abort;
    // Contact guests (no twins, no interpenetration): every crystal the solid of its planes.
    bool contact = bc.twin_state == 0 && bc.ncrystal > 1;
    for (int k = 2; k <= bc.ncrystal; ++k) contact = contact && bc.epi_contact_type[k] == 1;
    if (contact) state.counters["solid_of_planes"] = solid_of_planes(state, 1, bc.ncrystal);
    intercrystal_search_method = IntercrystalSearch::pairs;
}

// qhull's half-space intersection "H0,0,0 Qt" of each crystal's face planes and of each pair of
// crystals' planes together (where the crystals' surfaces cross), as calcall leaves them.
void run_qhull_aggregate(benchmark::State& state, const std::function<void()>& setup) {
    kaldex::set_user_seam(&quiet);
    setup();
    calcall();
    const int crystals = std::max(bc.ncrystal, 1);
    auto planes_of = [](int k, std::vector<coordT>& out) {
        for (int f = bc.xtl_face_first[k]; f <= bc.xtl_face_last[k]; ++f)
            out.insert(out.end(), {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f], -bc.face_dist[f]});
    };
    std::vector<std::vector<coordT>> sets;
    for (int a = 1; a <= crystals; ++a) {
        sets.emplace_back();
        planes_of(a, sets.back());
        for (int b = a + 1; b <= crystals; ++b) {
            sets.emplace_back();
            planes_of(a, sets.back());
            planes_of(b, sets.back());
        }
    }
    FILE* sink = std::fopen("/dev/null", "w");
    int facets = 0;
    for (auto _ : state) {
        facets = 0;
        for (const std::vector<coordT>& set : sets) {
            char options[] = "qhull H0,0,0 Qt";
            facets += qhull_facets(set, options, sink);
        }
    }
    std::fclose(sink);
    state.counters["halfspace_sets"] = static_cast<double>(sets.size());
    state.counters["facets"] = facets;
}

// qhull's half-space intersection of each crystal's face planes alone, as calcall leaves them, with
// the interior point of qhull_options: for a contact guest, whose planes and the host's bound no
// common solid.
// Each calculated crystal's face planes for qhull, with its options (qhull_options).
void planes_of_each_crystal(std::vector<std::vector<coordT>>& sets, std::vector<std::vector<char>>& options) {
    sets.clear();
    options.clear();
    for (int k = 1; k <= std::max(bc.ncrystal, 1); ++k) {
        sets.emplace_back();
        for (int f = bc.xtl_face_first[k]; f <= bc.xtl_face_last[k]; ++f)
            sets.back().insert(sets.back().end(), {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f], -bc.face_dist[f]});
        const std::string text = qhull_options(k);
        options.emplace_back(text.begin(), text.end());
        options.back().push_back('\0');
    }
}

void run_qhull_crystals(benchmark::State& state, const std::function<void()>& setup) {
    kaldex::set_user_seam(&quiet);
    setup();
    calcall();
    std::vector<std::vector<coordT>> sets;
    std::vector<std::vector<char>> options;
    planes_of_each_crystal(sets, options);
    FILE* sink = std::fopen("/dev/null", "w");
    int facets = 0;
    for (auto _ : state) {
        facets = 0;
        for (size_t i = 0; i < sets.size(); ++i) facets += qhull_facets(sets[i], options[i].data(), sink);
    }
    std::fclose(sink);
    state.counters["halfspace_sets"] = static_cast<double>(sets.size());
    state.counters["facets"] = facets;
}

// A row of the touching crystals of a point group (touching::touching_cases, seed 500) as a contact
// twin on (0 0 1), beside qhull of each individual.
void register_touching_contact_twin(const std::string& name, touching::Setting setting, bool touch_edge, size_t index,
                                    unsigned seed = 500) {
    const std::function<void()> setup = [setting, touch_edge, index, seed] {
        static std::map<std::array<int, 4>, std::vector<touching::Case>> cases;
        std::vector<touching::Case>& of_setting = cases[{setting.code, setting.rhombo, touch_edge, static_cast<int>(seed)}];
        if (of_setting.empty()) of_setting = touching::touching_cases(setting, seed, touch_edge);
        of_setting[index].build();
        contact_twin_on(0, 0, 1);
    };
    benchmark::RegisterBenchmark(("twin/" + name).c_str(), run_aggregate, setup, IntercrystalSearch::pairs)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("twin_qhull/" + name).c_str(), run_qhull_crystals, setup)->Unit(benchmark::kMillisecond);
}

int register_aggregates() {
    using twin_fixture::Operator;
    auto all = [](const std::string& name, const std::function<void()>& setup) {
        benchmark::RegisterBenchmark(("twin/" + name).c_str(), run_aggregate, setup, IntercrystalSearch::pairs)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("twin_scan/" + name).c_str(), run_aggregate, setup, IntercrystalSearch::scan)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("twin_qhull/" + name).c_str(), run_qhull_aggregate, setup)
            ->Unit(benchmark::kMillisecond);
    };
    // Random crystals of about 330 planes twinned by a rotation.
    struct Random {
        const char* name;
        int code;
        bool rhombohedral;
        Operator op;
    };
    const Random randoms[] = {
        {"random_3_201", 9, false, {2, 2, 0, 1, 180}},      {"random_m_120", 4, false, {2, 1, 2, 0, 180}},
        {"random_3m1_101", 12, false, {2, 1, 0, 1, 180}},   {"random_-4m2_201", 119, false, {2, 2, 0, 1, 180}},
        {"random_31m_120", 112, false, {2, 1, 2, 0, 180}},  {"random_4/mmm_101", 20, false, {2, 1, 0, 1, 180}},
        {"random_-3m_R_110", 13, true, {2, 1, 1, 0, 180}},  {"random_6/m_reflection_112", 23, false, {1, 1, 1, 2, 180}},
        {"random_m3m_111_60", 32, false, {2, 1, 1, 1, 60}},
    };
    for (const Random& r : randoms)
        all(r.name, [r] {
            twin_fixture::random_crystal(r.code, r.rhombohedral, 20261215u + r.code, 340, 6, 1.0, 1.2);
            twin_fixture::set_twins({r.op});
        });
    // mmm: 2 x 50 .. 2 x 304 planes, and three individuals of 204.
    for (const int planes : {50, 104, 204, 304})
        all("mmm_2x" + std::to_string(planes), [planes] {
            twin_fixture::random_crystal(8, false, 7u, planes, 6, 1.0, 1.2);
            twin_fixture::set_twins({{2, 1, 1, 0, 180}});
        });
    all("mmm_3x150", [] {
        twin_fixture::random_crystal(8, false, 7u, 150, 6, 1.0, 1.2);
        twin_fixture::set_twins({{2, 1, 1, 0, 180}, {2, 1, -1, 0, 180}});
    });
    all("mmm_3x204_past_corner_limit", [] {
        twin_fixture::random_crystal(8, false, 7u, 204, 6, 1.0, 1.2);
        twin_fixture::set_twins({{2, 1, 1, 0, 180}, {2, 1, -1, 0, 180}});
    });
    // 432 with eight forms through the cube's corners (the run/corner_432_8_forms crystal) as an
    // interpenetration twin about [1 1 1] and as a contact twin cut by (0 0 1).
    all("corner_432_8_forms_111_60", [] {
        touching_corner_forms(31, 8, 6);
        twin_fixture::set_twins({{2, 1, 1, 1, 60}});
    });
    {
        // qhull of each individual alone, about the centre of its corners (the composition plane
        // passes through the origin).
        const std::function<void()> setup = [] {
            touching_corner_forms(31, 8, 6);
            contact_twin_on(0, 0, 1);
        };
        benchmark::RegisterBenchmark("twin/corner_432_8_forms_contact_001", run_aggregate, setup, IntercrystalSearch::pairs)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("twin_qhull/corner_432_8_forms_contact_001", run_qhull_crystals, setup)
            ->Unit(benchmark::kMillisecond);
    }
    // The same crystal with 4 and 8 forms as contact twins about the normal of a composition plane
    // through its corners ((1 -1 0) and (1 1 0) hold four of them, (0 1 -1) four more).
    for (const int forms : {4, 8})
        for (const std::array<int, 3> plane : {std::array<int, 3>{1, -1, 0}, {1, 1, 0}, {0, 1, -1}}) {
            const std::function<void()> setup = [forms, plane] {
                touching_corner_forms(31, forms, 6);
                contact_twin_on(plane[0], plane[1], plane[2]);
            };
            const std::string name = "corner_432_" + std::to_string(forms) + "_forms_contact_" + std::to_string(plane[0]) +
                                     std::to_string(plane[1]) + std::to_string(plane[2]);
            benchmark::RegisterBenchmark(("twin/" + name).c_str(), run_aggregate, setup, IntercrystalSearch::pairs)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("twin_qhull/" + name).c_str(), run_qhull_crystals, setup)->Unit(benchmark::kMillisecond);
        }
    // The slowest of sweep/touching_forms_typed_contact_twins: the 6/m crystal of a form touching
    // an edge, typed to 4 decimals, as a contact twin on (0 0 1); after that the 622 crystal of a
    // form touching a corner, cut 1e-5 of its size inside. Then the crystals of those settings
    // that stay over qhull with no corner in doubt (the corner rule's own work).
    register_touching_contact_twin("touching_6/m_edge_typed_2_contact_001", {23, false}, true, 2);
    register_touching_contact_twin("touching_622_corner_typed_5_contact_001", {24, false}, false, 5);
    register_touching_contact_twin("touching_6/m_edge_typed_0_contact_001", {23, false}, true, 0);
    register_touching_contact_twin("touching_6/m_edge_typed_9_contact_001", {23, false}, true, 9);
    register_touching_contact_twin("touching_622_corner_typed_1_contact_001", {24, false}, false, 1);
    register_touching_contact_twin("touching_622_corner_typed_6_contact_001", {24, false}, false, 6);
    // The slowest of the same settings with the seeds after 500 (the sweep's own seed).
    register_touching_contact_twin("touching_6/m_corner_seed_504_typed_6_contact_001", {23, false}, false, 6, 504);
    register_touching_contact_twin("touching_6/m_corner_seed_504_typed_2_contact_001", {23, false}, false, 2, 504);
    register_touching_contact_twin("touching_-43m_edge_seed_506_typed_3_contact_001", {31, false}, true, 3, 506);
    register_touching_contact_twin("touching_-43m_edge_seed_512_typed_9_contact_001", {31, false}, true, 9, 512);
    register_touching_contact_twin("touching_6/m_corner_seed_511_typed_1_contact_001", {23, false}, false, 1, 511);
    register_touching_contact_twin("touching_622_edge_seed_503_typed_3_contact_001", {24, false}, true, 3, 503);
    register_touching_contact_twin("touching_422_corner_seed_503_typed_3_contact_001", {17, false}, false, 3, 503);
    for (const twin_fixture::RandomTwin& t : twin_fixture::three_and_near_symmetric_twins())
        all(t.name, [t] { twin_fixture::build_twin(t); });
    // Contact guests on the host's (0 0 1): planes 1.1e-5 and 2.2e-6 of the guest's size inside a
    // face of the opposite normal (a plate that thin; tests/model/near_coincidence_test.cpp), a
    // cuboctahedron cut 1e-5 inside its own face (0 0 1), and the same cut far from its corners.
    // qhull of each crystal alone (twin_qhull).
    const std::vector<std::array<double, 4>> box = forms_built_by([] { touching_corner_forms_triclinic(10); }),
                                             cube = forms_built_by([] { touching_corner_forms(31, 8, 6); });
    const std::pair<std::string, ContactGuest> guests[] = {
        {"guest_mm2_plate_1.1e-5",
         {6, {6.6032, 4.2080, 5.3541, 90, 90, 90}, {{1, -1, -2, 1.336}, {-1, -1, 2, 1.44}, {-1, 0, -2, 1.5509}, {-1, -1, -6, 1.6229}},
          {1, 1, -2}, {0, 2, 1}, -1.4399858}},
        {"guest_422_plate_2.2e-6",
         {17, {4.8419, 4.8419, 8.9509, 90, 90, 90}, {{2, 2, 1, 1.345}, {2, 0, -1, 1.8694}, {4, 0, 1, 1.9191}},
          {2, -2, 1}, {1, 0, -2}, -1.344997}},
        {"guest_cuboctahedron_001_1e-5_inside",
         {32, {5, 5, 5, 90, 90, 90}, {{1, 0, 0, 1.0}, {1, 1, 1, 1.5}}, {0, 0, 1}, {1, 0, 0}, 0.99999}},
        {"guest_cuboctahedron_001_at_0.3", {32, {5, 5, 5, 90, 90, 90}, {{1, 0, 0, 1.0}, {1, 1, 1, 1.5}}, {0, 0, 1}, {1, 0, 0}, 0.3}},
        // A crowded guest: the -1 box with forms through two of its corners (as run/crowded_-1_box),
        // on its (0 0 1) at 0.5 and at 0.99999, and cut through its corners by (1 1 1).
        {"guest_crowded_-1_box_001_at_0.5", {2, {5, 5.5, 6, 80, 85, 95}, box, {0, 0, 1}, {1, 0, 0}, 0.5}},
        {"guest_crowded_-1_box_001_1e-5_inside", {2, {5, 5.5, 6, 80, 85, 95}, box, {0, 0, 1}, {1, 0, 0}, 0.99999}},
        {"guest_crowded_-1_box_111_at_0", {2, {5, 5.5, 6, 80, 85, 95}, box, {1, 1, 1}, {1, -1, 0}, 0.0}},
        // The 432 cube with eight forms through its corners (run/corner_432_8_forms) on its (0 0 1)
        // at 0.5 and through its corners (1 1 1) at 0.
        {"guest_corner_432_8_forms_001_at_0.5", {31, {5, 5, 5, 90, 90, 90}, cube, {0, 0, 1}, {1, 0, 0}, 0.5}},
        {"guest_corner_432_8_forms_111_at_0", {31, {5, 5, 5, 90, 90, 90}, cube, {1, 1, 1}, {1, -1, 0}, 0.0}},
    };
    for (const auto& g : guests) {
        const ContactGuest guest = g.second;
        const std::function<void()> setup = [guest] { contact_guest(guest); };
        benchmark::RegisterBenchmark(("twin/" + g.first).c_str(), run_aggregate, setup, IntercrystalSearch::pairs)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("twin_qhull/" + g.first).c_str(), run_qhull_crystals, setup)->Unit(benchmark::kMillisecond);
    }
    // A 432 contact twin on a cell that does not fit the group (no sectors), cut by four
    // composition planes (qhull of each individual, about the centre of its corners: the planes pass
    // through the origin), and a -43m trilling turned 30 and 60 degrees about [0 0 1].
    {
        const std::function<void()> setup = [] {
            twin_fixture::random_crystal(30, false, 20261230u, 120, 4, 1.0, 1.2);
            bc.cell_alpha[1] = bc.cell_beta[1] = bc.cell_gamma[1] = 80.0;
            twin_fixture::set_twins({{2, 1, 1, 1, 180}}, 0);
            const int planes[4][3] = {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, -1}};
            bc.ncplane = 0;
            for (const auto& p : planes) {
                const int i = ++bc.ncplane;
                bc.cplane_type[i] = cplane_type_indexed;
                bc.cplane_hkl[1][i] = p[0], bc.cplane_hkl[2][i] = p[1], bc.cplane_hkl[3][i] = p[2];
            }
        };
        benchmark::RegisterBenchmark("twin/contact_432_unfitting_4_planes", run_aggregate, setup, IntercrystalSearch::pairs)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("twin_qhull/contact_432_unfitting_4_planes", run_qhull_crystals, setup)->Unit(benchmark::kMillisecond);
    }
    // The clipping road twice at 340 planes: the mmm crystal of a touching form (as
    // run/clip_touching_mmm_696, 340 planes) as a contact twin on (0 0 1); its corners are in
    // doubt before the cut and after it. qhull of each individual alone.
    {
        const std::function<void()> setup = [] {
            touching_random_close(8, 20261217u, 340, 2, 1, 1);
            contact_twin_on(0, 0, 1);
        };
        benchmark::RegisterBenchmark("twin/clip_touching_mmm_340_contact_001", run_aggregate, setup, IntercrystalSearch::pairs)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("twin_qhull/clip_touching_mmm_340_contact_001", run_qhull_crystals, setup)
            ->Unit(benchmark::kMillisecond);
    }
    all("trilling_-43m_001_30_60", [] {
        twin_fixture::random_crystal(31, false, 20261231u, 60, 4, 1.0, 1.2);
        twin_fixture::set_twins({{2, 0, 0, 1, 30}, {2, 0, 0, 1, 60}});
    });
    all("epitaxial_group_8", [] { twin_fixture::epitaxial_group(8); });
    all("epitaxial_group_19_past_corner_limit", [] { twin_fixture::epitaxial_group(19); });
    return 0;
}
const int aggregates_registered = register_aggregates();

// CPU time of the process, in microseconds.
double cpu_us() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec * 1e-3;
}

// Many generated crystals in one row: for each, the least CPU time of calcall and of qhull on each
// crystal's planes (as run_qhull_crystals) over `rounds` runs of each in turn; counters: crystals, those over qhull,
// the worst ratio and the median; the crystals over qhull as the row's label, the worst first.
void sweep(benchmark::State& state, const std::function<std::vector<touching::Case>()>& make, int rounds) {
    kaldex::set_user_seam(&quiet);
    static std::map<const void*, std::vector<touching::Case>> made;
    std::vector<touching::Case>& cases = made[&make];
    if (cases.empty()) cases = make();
    std::vector<double> ratios;
    std::vector<std::pair<double, std::string>> over;  // the crystals over qhull, with their ratios
    for (auto _ : state) {
        ratios.clear();
        over.clear();
        for (const touching::Case& c : cases) {
            c.build();
            calcall_answered(c.name, &c);
            if (wxgen.calc_abort) continue;
            // qhull of each crystal's planes alone (as run_qhull_crystals).
            std::vector<std::vector<coordT>> sets;
            std::vector<std::vector<char>> options;
            planes_of_each_crystal(sets, options);
            static FILE* sink = std::fopen("/dev/null", "w");
            double calc = HUGE_VAL, hull = HUGE_VAL;
            for (int r = 0; r < rounds; ++r) {
                double t0 = cpu_us();
                calcall();
                calc = std::min(calc, cpu_us() - t0);
                t0 = cpu_us();
                for (size_t i = 0; i < sets.size(); ++i) benchmark::DoNotOptimize(qhull_facets(sets[i], options[i].data(), sink));
                hull = std::min(hull, cpu_us() - t0);
            }
            ratios.push_back(calc / hull);
            if (calc > hull) over.emplace_back(calc / hull, c.name);
        }
    }
    // The worst first.
    std::sort(over.begin(), over.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string label;
    for (const auto& o : over) label += o.second + " " + std::to_string(o.first).substr(0, 4) + "; ";
    state.SetLabel(label.substr(0, 2000));
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    state.counters["crystals"] = static_cast<double>(sorted.size());
    state.counters["over_qhull"] = static_cast<double>(std::count_if(sorted.begin(), sorted.end(), [](double r) { return r > 1.0; }));
    state.counters["worst"] = sorted.empty() ? 0.0 : sorted.back();
    state.counters["median"] = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
}

// Touching forms of every setting (touching::touching_cases: two or three forms and one at the
// distance where it touches a corner or an edge of the others, exact, typed to 3 to 6 decimals or
// cut 1e-6 to 1e-2 inside), seeds first..first + count.
std::vector<touching::Case> touching_typed_cases(unsigned first, unsigned count) {
    std::vector<touching::Case> out;
    for (const touching::Setting& s : touching::all_settings())
        for (unsigned seed = first; seed < first + count; ++seed)
            for (const bool edge : {false, true}) {
                const std::vector<touching::Case> cases = touching::touching_cases(s, seed, edge);
                out.insert(out.end(), cases.begin(), cases.end());
            }
    return out;
}

// The same crystals (seed 500) as contact twins: turned 180 degrees about the normal of (0 0 1), the
// composition plane (0 0 1) through the centre.
std::vector<touching::Case> touching_typed_contact_twins() {
    std::vector<touching::Case> out = touching_typed_cases(500, 1);
    for (touching::Case& c : out) {
        const std::function<void()> build = c.build;
        c.build = [build] {
            build();
            contact_twin_on(0, 0, 1);
        };
    }
    return out;
}

const int sweeps_registered = [] {
    static const std::function<std::vector<touching::Case>()> typed = [] { return touching_typed_cases(500, 2); },
                                                              twins = touching_typed_contact_twins;
    benchmark::RegisterBenchmark("sweep/touching_forms_typed", sweep, typed, 5)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("sweep/touching_forms_typed_contact_twins", sweep, twins, 5)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return 0;
}();

int register_point_groups() {
    auto both = [](const std::string& name, int code, bool rhombohedral) {
        const std::function<void()> setup = [code, rhombohedral] { point_group_crystal(code, rhombohedral); };
        benchmark::RegisterBenchmark(("run/" + name).c_str(), run, setup)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("run_qhull/" + name).c_str(), run_qhull, setup)->Unit(benchmark::kMicrosecond);
    };
    for (int pg = 1; pg <= 32; ++pg) both("pg_" + std::to_string(pg), pg, false);
    for (int code : {111, 112, 113, 119, 126}) both("pg_" + std::to_string(code), code, false);
    for (int pg : {9, 10, 11, 12, 13}) both("pg_" + std::to_string(pg) + "_rhombohedral", pg, true);
    // Random crystals up to 690 face planes in every point group: distances far apart (fewer
    // faces) and close together (most faces and corners).
    auto random = [](const std::string& name, int code, bool rhombohedral) {
        for (const bool close : {false, true}) {
            const std::function<void()> setup = [code, rhombohedral, close] {
                random_crystal(code, rhombohedral, close ? 1.0 : 0.7, close ? 1.2 : 1.8);
            };
            const std::string full = (close ? "random_close_" : "random_wide_") + name;
            benchmark::RegisterBenchmark(("run/" + full).c_str(), run, setup)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("run_qhull/" + full).c_str(), run_qhull, setup)->Unit(benchmark::kMicrosecond);
        }
    };
    // Many forms through one apex, and forms that touch the others.
    std::vector<std::pair<std::string, std::function<void()>>> named = {
        {"apex_6/mmm_eight_forms", [] {
             apex_crystal(27, 5, 8, 8, {{1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {2, 0, 1}, {1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {2, 1, 1}});
         }},
        {"apex_6/mmm_eight_forms_to_3", [] {
             apex_crystal(27, 5, 8, 8, {{3, 0, 1}, {3, 0, 2}, {2, 1, 3}, {3, 1, 2}, {2, 2, 3}, {3, 2, 1}, {1, 1, 3}, {3, 3, 2}});
         }},
        {"apex_-3m1_five_forms", [] { apex_crystal(13, 5, 8, 8, {{1, 0, 1}, {1, 0, 2}, {1, 1, 1}, {1, 1, 2}, {2, 0, 1}}); }},
        {"apex_6/mmm_slivers", [] {
             reset_model(27);
             set_cell(9.6370450853814287, 9.6370450853814287, 11.013587672133518, 90, 90, 120);
             add_form(3, 1, 3, 1.0862);
             add_form(0, 3, 2, 0.91832);
             add_form(3, 1, 1, 0.41888);
             add_form(2, 2, 1, 0.43521);
         }},
        {"touching_cube_110", touching_cube},
        {"touching_m3m_three_forms", touching_m3m_three_forms},
        {"touching_mmm_dipyramid", touching_mmm_dipyramid},
        {"touching_-6m2", touching_hexagonal},
        {"touching_random_-1", [] { touching_random(2, false, 11, 1, 1, 1); }},
        {"touching_random_mmm", [] { touching_random(8, false, 12, 1, 2, 1); }},
        {"touching_random_-3m_R", [] { touching_random(13, true, 13, 2, 1, 0); }},
        {"touching_random_4/mmm", [] { touching_random(20, false, 14, 2, 1, 1); }},
        {"touching_random_6/mmm", [] { touching_random(27, false, 15, 1, 1, 2); }},
        {"touching_random_m3m", [] { touching_random(32, false, 16, 3, 2, 1); }},
        // The clipping road at about 700 planes: random crystals of mmm and m-3 near the face
        // capacity with a form where it touches the others; the corners of the sector's copies
        // are in doubt, and the crystal is clipped to its 696 and 676 planes.
        {"clip_touching_mmm_696", [] { touching_random_close(8, 20261217u, 690, 2, 1, 1); }},
        {"clip_touching_m-3_676", [] { touching_random_close(30, 20261217u, 660, 3, 2, 1); }},
        // Forms typed to a few decimals where they touch one another, on hexagonal axes
        // (tests/model/touching_forms_test.cpp): the corner rule's answer is in doubt, and the
        // corners come from the half-space solid.
        {"touching_-3_four_forms_typed", [] {
             reset_model(10);
             set_cell(4.1718, 4.1718, 5.3698, 90, 90, 120);
             add_form(-2, 5, -5, 2.0098);
             add_form(-3, 2, 3, 2.051388722472761);
             add_form(-3, 7, -7, 1.9896);
             add_form(-2, 1, 2, 1.933);
         }},
        {"touching_622_five_forms_typed", [] {
             reset_model(24);
             set_cell(7.514, 7.514, 8.1891, 90, 90, 120);
             add_form(-7, 2, 2, 1.7163);
             add_form(2, -2, -1, 1.619);
             add_form(-4, 1, 1, 1.6825);
             add_form(0, 1, 0, 1.364);
             add_form(-7, 4, 3, 1.8087);
         }},
        // Point-group crystals on cells that do not fit the group: every face to the corner search.
        {"unfitting_2/m_alpha_100", [] {
             point_group_crystal(5, false);
             set_cell(1.0, 1.2, 0.9, 100, 90, 90);
         }},
        {"unfitting_4/mmm_gamma_120", [] {
             point_group_crystal(20, false);
             set_cell(1.0, 1.0, 1.3, 90, 90, 120);
         }},
        {"unfitting_6/mmm_gamma_90", [] {
             point_group_crystal(27, false);
             set_cell(1.0, 1.0, 1.3, 90, 90, 90);
         }},
        {"unfitting_m-3m_alpha_75", [] {
             point_group_crystal(32, false);
             set_cell(1.0, 1.0, 1.0, 75, 75, 75);
         }},
        // Cartesian crystals, each face with its opposite. With a companion face turned 1e-3 rad
        // from one of the others and cut 1e-5 of that face's distance inside where it touches the
        // rest (as tests/model/near_coincidence_test.cpp): octahedra with 4 and 6 random forms, the
        // 42 faces of the dodecahedron and triacontahedron; those 42 alone; 60 and 180 random
        // forms (distances 1.0 to 1.2, no companion), many of whose normals lie closer than 0.1 rad.
        {"cartesian_octahedron+4_companion_1e-3",
         [] { cartesian_crystal(with_companion(octahedron_and_random(4, 6601), 9, 1e-3, 1e-5, 17)); }},
        {"cartesian_octahedron+6_companion_1e-3",
         [] { cartesian_crystal(with_companion(octahedron_and_random(6, 6602), 2, 1e-3, 1e-5, 18)); }},
        {"cartesian_icosahedral_42", [] { cartesian_crystal(icosahedral_42()); }},
        {"cartesian_icosahedral_42_companion_1e-3",
         [] { cartesian_crystal(with_companion(icosahedral_42(), 20, 1e-3, 1e-5, 19)); }},
        {"cartesian_random_60", [] { cartesian_crystal(cartesian_random(60, 6603)); }},
        {"cartesian_random_180", [] { cartesian_crystal(cartesian_random(180, 6604)); }},
        // A face 1e-9 and 1e-4 of the size from the centre (the length scale is the inscribed
        // ball's radius): 6mm {100} 1.0, {001} 1.5, {00-1} there; pg_25's crystal with its {00-1}
        // at 1e-9.
        // The clipping road at 10 to 380 planes: random Cartesian forms (each face with its
        // opposite) and a companion turned 1e-3 rad from the first, cut 1e-5 inside where it
        // touches the rest.
        {"cartesian_random_10_companion_1e-3", [] { cartesian_crystal(with_companion(cartesian_random(5, 6610), 0, 1e-3, 1e-5, 21)); }},
        {"cartesian_random_50_companion_1e-3", [] { cartesian_crystal(with_companion(cartesian_random(25, 6611), 0, 1e-3, 1e-5, 22)); }},
        {"cartesian_random_100_companion_1e-3", [] { cartesian_crystal(with_companion(cartesian_random(50, 6612), 0, 1e-3, 1e-5, 23)); }},
        {"cartesian_random_200_companion_1e-3", [] { cartesian_crystal(with_companion(cartesian_random(100, 6613), 0, 1e-3, 1e-5, 24)); }},
        {"cartesian_random_380_companion_1e-3", [] { cartesian_crystal(with_companion(cartesian_random(190, 6614), 0, 1e-3, 1e-5, 25)); }},
        {"polar_6mm_prism_pedion_1e-9", [] { polar_6mm_prism(1e-9); }},
        {"polar_6mm_prism_pedion_1e-4", [] { polar_6mm_prism(1e-4); }},
        {"pg_25_pedion_1e-9", [] {
             point_group_crystal(25, false);
             bc.form_dist[bc.nform] = 1e-9;
         }},
    };
    // The slowest of sweep/touching_forms_typed: 6/m, a form touching an edge, typed to 4 and 5
    // decimals and cut 1e-6 inside.
    for (const size_t typed : {2, 3, 5})
        named.push_back({"touching_6/m_edge_typed_" + std::to_string(typed), [typed] {
                             static std::vector<touching::Case> cases;
                             if (cases.empty()) cases = touching::touching_cases({23, false}, 500, true);
                             cases[typed].build();
                         }});
    // Touching forms typed to 6 decimals through the cube's corners (4 to 12 forms) and edges.
    for (int forms : {4, 6, 8, 10, 12}) {
        named.push_back({"corner_432_" + std::to_string(forms) + "_forms", [forms] { touching_corner_forms(31, forms, 6); }});
        named.push_back({"edge_432_" + std::to_string(forms) + "_forms", [forms] { touching_edge_forms(31, forms, 6); }});
    }
    for (int forms : {20, 60, 150})
        named.push_back({"corner_-1_" + std::to_string(forms) + "_forms", [forms] { touching_corner_forms_triclinic(forms); }});
    for (int forms : {4, 8}) {
        named.push_back({"corner_m-3m_" + std::to_string(forms) + "_forms", [forms] { touching_corner_forms(32, forms, 6); }});
        named.push_back({"corner_23_" + std::to_string(forms) + "_forms_to_3", [forms] { touching_corner_forms(28, forms, 3); }});
    }
    // Crowded crystals without sector planes, from a fifth of the budget of the candidate search's
    // triples by count alone (1024 + 16 per plane) to past it:
    // a Cartesian cube with 4 to 12 directions through its corners, the same cube with 8 to 20 forms
    // through pairs of its corners, and the -1 box with 6 to 16 forms through two of its corners.
    for (int directions = 4; directions <= 12; ++directions)
        named.push_back({"crowded_cartesian_cube_" + std::to_string(directions),
                         [directions] { cartesian_crystal(cartesian_cube_with_corner_forms(directions)); }});
    for (int forms : {8, 10, 12, 13, 14, 15, 16, 20})
        named.push_back({"crowded_cartesian_cube_pairs_" + std::to_string(forms),
                         [forms] { cartesian_crystal(cartesian_cube_with_corner_pairs(forms)); }});
    for (int forms : {6, 8, 10, 11, 12, 13, 14, 16})
        named.push_back({"crowded_-1_box_" + std::to_string(forms) + "_forms", [forms] { touching_corner_forms_triclinic(forms); }});
    for (const auto& n : named) {
        benchmark::RegisterBenchmark(("run/" + n.first).c_str(), run, n.second)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("run_qhull/" + n.first).c_str(), run_qhull, n.second)->Unit(benchmark::kMicrosecond);
    }
    for (int pg = 1; pg <= 32; ++pg) random(std::to_string(pg), pg, false);
    for (int code : {111, 112, 113, 119, 126}) random(std::to_string(code), code, false);
    for (int pg : {9, 10, 11, 12, 13}) random(std::to_string(pg) + "_rhombohedral", pg, true);
    return 0;
}
const int point_groups_registered = register_point_groups();

}  // namespace

BENCHMARK_CAPTURE(run, cube, cube)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run_triples, cube, cube)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corners, cube, cube)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corners_triples, cube, cube)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run_qhull, cube, cube)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(run, cuboctahedron, cuboctahedron)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run_triples, cuboctahedron, cuboctahedron)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corners, cuboctahedron, cuboctahedron)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corners_triples, cuboctahedron, cuboctahedron)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run_qhull, cuboctahedron, cuboctahedron)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(run, hexoctahedron_48, hexoctahedron)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run_triples, hexoctahedron_48, hexoctahedron)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corners, hexoctahedron_48, hexoctahedron)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corners_triples, hexoctahedron_48, hexoctahedron)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run_qhull, hexoctahedron_48, hexoctahedron)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(doubt, hexoctahedron_48, hexoctahedron)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(run, quartz_like_32, quartz_like)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run_triples, quartz_like_32, quartz_like)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corners, quartz_like_32, quartz_like)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corners_triples, quartz_like_32, quartz_like)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run_qhull, quartz_like_32, quartz_like)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(doubt, quartz_like_32, quartz_like)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(run, triclinic_100_general_forms, triclinic_100_forms)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_triples, triclinic_100_general_forms, triclinic_100_forms)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corners, triclinic_100_general_forms, triclinic_100_forms)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corners_triples, triclinic_100_general_forms, triclinic_100_forms)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_qhull, triclinic_100_general_forms, triclinic_100_forms)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(doubt, triclinic_100_general_forms, triclinic_100_forms)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(run, largest_complete_m3m, largest_cubic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_triples, largest_complete_m3m, largest_cubic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corners, largest_complete_m3m, largest_cubic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corners_triples, largest_complete_m3m, largest_cubic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_qhull, largest_complete_m3m, largest_cubic)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(run, m3m_696_faces_stops_at_corner_limit, m3m_past_corner_limit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_triples, m3m_696_faces_stops_at_corner_limit, m3m_past_corner_limit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corners, m3m_696_faces_stops_at_corner_limit, m3m_past_corner_limit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corners_triples, m3m_696_faces_stops_at_corner_limit, m3m_past_corner_limit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_qhull, m3m_696_faces_stops_at_corner_limit, m3m_past_corner_limit)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(run, centric_200_forms_400_faces, centric_full_form_list)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_triples, centric_200_forms_400_faces, centric_full_form_list)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corners, centric_200_forms_400_faces, centric_full_form_list)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corners_triples, centric_200_forms_400_faces, centric_full_form_list)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_qhull, centric_200_forms_400_faces, centric_full_form_list)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
