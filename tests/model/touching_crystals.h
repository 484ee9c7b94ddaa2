// Crystals in which one form touches a corner or an edge of the others, at its exact tangent
// distance, rounded as a user types it, or cut a little inside; and the judgement of a calculated
// model against the half-space intersection of each crystal's planes. Free of the test framework.
#pragma once

#include "blocks.h"
#include "calc.h"
#include "halfspace_oracle.h"
#include "model_reset.h"
#include "scripted_seam.h"
#include "twin_fixtures.h"

#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace touching {

// Point-group codes, with the trigonal ones also on rhombohedral axes.
struct Setting {
    int code;
    bool rhombo;
};
inline std::vector<Setting> all_settings() {
    std::vector<Setting> out;
    for (int code = 1; code <= 32; ++code) out.push_back({code, false});
    for (int code = 9; code <= 13; ++code) out.push_back({code, true});
    for (int code : {111, 112, 113, 119, 126}) out.push_back({code, false});
    return out;
}

// A random cell of the crystal system of point-group index pg.
inline void random_cell(int pg, bool rhombo, std::mt19937& random) {
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    const double a = uniform(0.7, 1.4), b = uniform(0.7, 1.4), c = uniform(0.7, 1.4);
    if (rhombo) {
        const double alpha = uniform(55.0, 100.0);
        morph_test::set_cell(a, a, a, alpha, alpha, alpha, 1);
    } else if (pg <= 2) {
        morph_test::set_cell(a, b, c, uniform(70, 110), uniform(70, 110), uniform(70, 110));
    } else if (pg <= 5) {
        morph_test::set_cell(a, b, c, 90, uniform(95, 120), 90);
    } else if (pg <= 8) {
        morph_test::set_cell(a, b, c, 90, 90, 90);
    } else if (pg <= 13 || (pg >= 21 && pg <= 27)) {
        morph_test::set_cell(a, a, c, 90, 90, 120);
    } else if (pg <= 20) {
        morph_test::set_cell(a, a, c, 90, 90, 90);
    } else {
        morph_test::set_cell(a, a, a, 90, 90, 90);
    }
}

inline int add_form(int crystal, int h, int k, int l, double dist) {
    const int n = ++bc.nform;
    bc.form_hkl[n][1] = h, bc.form_hkl[n][2] = k, bc.form_hkl[n][3] = l;
    bc.form_dist[n] = dist;
    bc.xtl_form_last[crystal] = n;
    return n;
}

// calcall answering Cancel to every question; the texts shown.
inline std::vector<std::string> calculate() {
    kaldex::test::ScriptedSeam seam;
    seam.allow_any(wxCANCEL);
    wxgen.calc_abort = 0;
    calcall();
    std::vector<std::string> texts;
    for (const auto& p : seam.seen())
        if (p.text.find("- delete new one") == std::string::npos) texts.push_back(p.text);
    return texts;
}

// The corners of crystal j as oracle::computed_crystal lists them (its corner range, then the
// further corners of its edges), without the faces and edges it gathers beside them.
inline std::vector<oracle::Point> corners_in_computed_order(int j) {
    std::vector<oracle::Point> corners;
    std::vector<char> seen(std::size(bc.corner_x), 0);
    auto corner = [&](int c) {
        if (seen[static_cast<size_t>(c)]) return;
        seen[static_cast<size_t>(c)] = 1;
        corners.push_back({bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]});
    };
    if (bc.xtl_corner_first[j] >= 1)
        for (int c = bc.xtl_corner_first[j]; c <= bc.xtl_corner_last[j]; ++c) corner(c);
    for (int e = bc.xtl_edge_first[j]; e <= bc.xtl_edge_last[j]; ++e) corner(bc.edge_c1[e]), corner(bc.edge_c2[e]);
    return corners;
}

// A point strictly inside crystal j's planes: the centre of its corners, else the origin. Strictly:
// by margin times the largest distance of a plane, so that a guest cut to a thin plate has one.
inline oracle::Point inside_point(int j, const std::vector<oracle::HalfSpace>& planes, double margin = 1e-10) {
    oracle::Point c{0, 0, 0};
    const std::vector<oracle::Point> corners = corners_in_computed_order(j);
    if (!corners.empty()) {
        for (const oracle::Point& p : corners)
            for (int k = 0; k < 3; ++k) c[k] += p[k] / static_cast<double>(corners.size());
        double size = 0.0;
        for (const oracle::HalfSpace& h : planes) size = std::max(size, std::fabs(h.d));
        bool strictly = true;
        for (const oracle::HalfSpace& h : planes) strictly = strictly && oracle::dot(h.n, c) < h.d - margin * size;
        if (strictly) return c;
    }
    return {0, 0, 0};
}

// The solid of crystal j's planes (those of form skip left out).
inline oracle::Solid solid_of(int j, int skip_form = 0, oracle::Point* at = nullptr) {
    std::vector<oracle::HalfSpace> planes;
    for (const oracle::HalfSpace& h : oracle::crystal_planes(j))
        if (bc.face_form[h.face] != skip_form || skip_form == 0) planes.push_back(h);
    const oracle::Point c = inside_point(j, planes);
    if (at != nullptr) *at = c;
    return oracle::intersect(planes, c);
}

// What is wrong with the calculated model given the texts its calculation showed: a refusal, a
// closed crystal called open or unclosed, or a crystal unlike the solid of its planes. Crystals
// first..last (0: the last crystal; below first: none); empty when all is right.
inline std::string judge(const std::vector<std::string>& texts, int first = 1, int last = 0) {
    std::string wrong;
    for (const std::string& t : texts)
        if (t.rfind("Closed form not defined", 0) == 0 || t.rfind("Faces, corners and edges do not close", 0) == 0 ||
            t.find("enclose no solid") != std::string::npos || wxgen.calc_abort)
            wrong += "said: " + t + "; ";
    if (wxgen.calc_abort) return wrong.empty() ? "refused" : wrong;
    if (last == 0) last = bc.ncrystal;
    for (int j = first; j <= last; ++j) {
        oracle::Point at;
        const oracle::Solid solid = solid_of(j, 0, &at);
        const std::string r = oracle::compare_with_solid(j, solid, at);
        if (!r.empty()) wrong += "crystal " + std::to_string(j) + ": " + r;
    }
    return wrong;
}

// judge(), with planes of one crystal that lie within 2e-5 of its size of one another taken as one
// face (the first of them, at the smallest distance): which of them bounds the crystal there is
// a matter of rounding. Crystals first..last (0: the last crystal).
// The oracle works in the coordinates of stretch (halfspace_oracle.h).
inline std::string judge_coincident_as_one(const std::vector<std::string>& texts, int first = 1, int last = 0,
                                           const oracle::Stretch& stretch = {}) {
    std::string wrong;
    for (const std::string& t : texts)
        if (t.rfind("Closed form not defined", 0) == 0 || t.rfind("Faces, corners and edges do not close", 0) == 0 ||
            t.find("enclose no solid") != std::string::npos)
            wrong += "said: " + t + "; ";
    if (wxgen.calc_abort) return wrong.empty() ? "refused" : wrong;
    if (last == 0) last = bc.ncrystal;
    for (int j = first; j <= last; ++j) {
        std::vector<oracle::HalfSpace> planes;
        double size = HUGE_VAL;  // the smallest central distance of its forms (a guest's planes have moved)
        for (int n = bc.xtl_form_first[j]; n <= bc.xtl_form_last[j]; ++n)
            if (bc.form_dist[n] > 0.0) size = std::min(size, bc.form_dist[n]);
        std::vector<int> one_with(static_cast<size_t>(cap_faces) + 1, 0);
        for (const oracle::HalfSpace& h : oracle::crystal_planes(j)) {
            bool merged = false;
            for (oracle::HalfSpace& p : planes)
                if (oracle::dot(p.n, h.n) > 1.0 - 1e-12 && std::fabs(p.d - h.d) <= 2e-5 * size) {
                    p.d = std::min(p.d, h.d);
                    one_with[static_cast<size_t>(h.face)] = p.face;
                    merged = true;
                    break;
                }
            if (!merged) planes.push_back(h);
        }
        for (int e = bc.xtl_edge_first[j]; e <= bc.xtl_edge_last[j]; ++e) {
            if (one_with[static_cast<size_t>(bc.edge_f1[e])]) bc.edge_f1[e] = one_with[static_cast<size_t>(bc.edge_f1[e])];
            if (one_with[static_cast<size_t>(bc.edge_f2[e])]) bc.edge_f2[e] = one_with[static_cast<size_t>(bc.edge_f2[e])];
        }
        for (int c = std::max(bc.xtl_corner_first[j], 1); c <= bc.xtl_corner_last[j]; ++c)
            for (int m = 1; m <= std::min(bc.corner_nface[c], cap_corner_faces); ++m)
                if (one_with[static_cast<size_t>(bc.corner_face[m][c])]) bc.corner_face[m][c] = one_with[static_cast<size_t>(bc.corner_face[m][c])];
        const oracle::Point at = inside_point(j, planes, 1e-10 * std::min(1.0, stretch.thin));
        const std::string r = oracle::compare_with_solid(j, oracle::intersect(planes, at, stretch), at);
        if (!r.empty()) wrong += "crystal " + std::to_string(j) + ": " + r;
    }
    return wrong;
}

// A random unit vector.
inline std::array<double, 3> random_direction(std::mt19937& random) {
    std::normal_distribution<double> normal(0.0, 1.0);
    std::array<double, 3> v{};
    double len = 0.0;
    while (len < 1e-3) {
        for (double& x : v) x = normal(random);
        len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }
    for (double& x : v) x /= len;
    return v;
}

// A face of form n is parallel to a face of another form of crystal j (at its tangent distance the
// two would lie in one plane, which the program refuses).
inline bool parallel_to_another_form(int j, int n) {
    for (int f = bc.xtl_face_first[j]; f <= bc.xtl_face_last[j]; ++f)
        for (int g = bc.xtl_face_first[j]; g <= bc.xtl_face_last[j]; ++g)
            if (bc.face_form[f] == n && bc.face_form[g] != n &&
                bc.face_nx[f] * bc.face_nx[g] + bc.face_ny[f] * bc.face_ny[g] + bc.face_nz[f] * bc.face_nz[g] > 1.0 - 1e-9)
                return true;
    return false;
}

// The distance at which the planes of form n touch the solid of the other forms of crystal j.
inline double tangent_distance(int j, int n) {
    const oracle::Solid rest = solid_of(j, n);
    if (!rest.bounded) return NAN;
    double t = -HUGE_VAL;
    for (int f = bc.xtl_face_first[j]; f <= bc.xtl_face_last[j]; ++f) {
        if (bc.face_form[f] != n) continue;
        const oracle::Point normal{bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]};
        for (const oracle::Point& v : rest.vertices) t = std::max(t, oracle::dot(normal, v));
    }
    return t;
}

// The distances a user gives a form that touches at t: exact, typed to 3, 4 and 5 decimals, cut
// 1e-6 to 1e-2 of size inside, and typed to 6 decimals.
inline std::vector<double> typed_distances(double t, double size) {
    std::vector<double> out{t};
    for (double scale : {1e3, 1e4, 1e5}) out.push_back(std::round(t * scale) / scale);
    for (double cut : {1e-6, 1e-5, 1e-4, 1e-3, 1e-2}) out.push_back(t - cut * size);
    out.push_back(std::round(t * 1e6) / 1e6);
    return out;
}

// One generated crystal: the model set up, ready for calculate().
struct Case {
    std::string name;
    std::function<void()> build;
};

// Two or three forms in setting s, the last set to touch a corner (touch_edge false) or an edge of
// the others; one case per typed distance. Empty when the random forms do not close.
inline std::vector<Case> touching_cases(Setting s, unsigned seed, bool touch_edge) {
    std::mt19937 random(seed);
    auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int pg = s.code > 100 ? s.code - 100 : s.code;
    morph_test::reset_model(s.code);
    random_cell(pg, s.rhombo, random);
    struct Form {
        int h, k, l;
        double d;
    };
    std::vector<Form> forms;
    oracle::Solid base;
    bool closed = false;
    // Forms until the crystal closes.
    for (int tries = 0; tries < 12 && !closed; ++tries) {
        int h, k, l;
        do {
            h = index(-2, 2), k = index(-2, 2), l = index(-2, 2);
        } while (h == 0 && k == 0 && l == 0);
        const double d = std::uniform_real_distribution<double>(0.9, 1.4)(random);
        add_form(1, h, k, l, d);
        calculate();
        if (wxgen.calc_abort) {
            bc.xtl_form_last[1] = --bc.nform;
            continue;
        }
        forms.push_back({h, k, l, d});
        if (forms.size() >= 2) base = solid_of(1), closed = base.bounded;
    }
    // After a last form that was refused the model holds that calculation: the solid again.
    if (!closed) base = solid_of(1);
    if (!base.bounded) return {};
    int th, tk, tl;
    if (touch_edge) {
        // The sum of the indices of two faces that meet in an edge lies in their zone.
        std::vector<std::pair<int, int>> edges;
        for (size_t v = 0; v < base.vertices.size(); ++v)
            for (int f : base.vertex_faces[v])
                for (int g : base.vertex_faces[v])
                    if (f < g && base.faces.count(f) && base.faces.count(g)) edges.emplace_back(f, g);
        if (edges.empty()) return {};
        const auto e = edges[static_cast<size_t>(index(0, static_cast<int>(edges.size()) - 1))];
        th = bc.face_hkl[e.first][1] + bc.face_hkl[e.second][1];
        tk = bc.face_hkl[e.first][2] + bc.face_hkl[e.second][2];
        tl = bc.face_hkl[e.first][3] + bc.face_hkl[e.second][3];
        if (th == 0 && tk == 0 && tl == 0) return {};
    } else {
        do {
            th = index(-3, 3), tk = index(-3, 3), tl = index(-3, 3);
        } while (th == 0 && tk == 0 && tl == 0);
    }
    const int n = add_form(1, th, tk, tl, 1e3);
    calculate();
    if (wxgen.calc_abort || parallel_to_another_form(1, n)) return {};
    const double t = tangent_distance(1, n);
    if (!std::isfinite(t) || !(t > 0.0)) return {};
    double size = HUGE_VAL;
    for (const Form& f : forms) size = std::min(size, f.d);
    const double a = bc.cell_a[1], b = bc.cell_b[1], c = bc.cell_c[1], al = bc.cell_alpha[1], be = bc.cell_beta[1],
                 ga = bc.cell_gamma[1];
    const int rh = bc.xtl_rhombo[1];
    std::vector<Case> out;
    const std::vector<double> typed = typed_distances(t, size);
    for (size_t i = 0; i < typed.size(); ++i) {
        const double d = typed[i];
        std::string name = "point group " + std::to_string(s.code) + (s.rhombo ? " rh" : "") + " seed " +
                           std::to_string(seed) + (touch_edge ? " edge" : " corner") + " {" + std::to_string(th) + " " +
                           std::to_string(tk) + " " + std::to_string(tl) + "} distance " + std::to_string(i);
        out.push_back({name, [=] {
                           morph_test::reset_model(s.code);
                           morph_test::set_cell(a, b, c, al, be, ga, rh);
                           for (const Form& f : forms) add_form(1, f.h, f.k, f.l, f.d);
                           add_form(1, th, tk, tl, d);
                       }});
    }
    return out;
}

// A crystal of 7 to 10 forms from seed with form n set in turn to its tangent distance, typed.
inline std::vector<Case> real_crystal_cases(Setting s, unsigned seed) {
    {
        kaldex::test::ScriptedSeam quiet;
        quiet.allow_any(wxCANCEL);
        twin_fixture::random_crystal(s.code, s.rhombo, seed, 60, 3, 0.9, 1.4);
    }
    if (bc.nform < 7) return {};
    auto kept = std::make_shared<ct_bc>(bc);
    std::vector<Case> out;
    std::mt19937 random(seed);
    calculate();
    if (wxgen.calc_abort) return {};
    // A form none of whose faces is parallel to a face of another form (those would coincide).
    int n = 0;
    for (int tries = 0; tries < 20 && n == 0; ++tries) {
        n = std::uniform_int_distribution<int>(1, bc.nform)(random);
        if (parallel_to_another_form(1, n)) n = 0;
    }
    if (n == 0) return {};
    const double t = tangent_distance(1, n);
    if (!std::isfinite(t) || !(t > 0.0)) return {};
    const std::vector<double> typed = typed_distances(t, 0.9);
    for (size_t i = 0; i < typed.size(); ++i) {
        const double d = typed[i];
        out.push_back({"point group " + std::to_string(s.code) + (s.rhombo ? " rh" : "") + " real crystal " +
                           std::to_string(seed) + " form " + std::to_string(n) + " distance " + std::to_string(i),
                       [kept, n, d] {
                           bc = *kept;
                           bc.form_dist[n] = d;
                       }});
    }
    return out;
}

}  // namespace touching
