// An order-free reading of the Donnay-Harker form list, written apart from the program's scan:
// every reflection of the index box that the group allows, grouped into orbits and into families
// of parallel orbits; each family keeps its orbit of smallest weight, and the lightest families
// up to the cap make the list. check_form_list compares the program's list with it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "blocks.h"
#include "faces.h"
#include "sg_fixture.h"

namespace sg_test {

using Hkl = std::array<int, 3>;
using Metric = std::array<double, 9>;

inline Hkl turn(const Hkl& p, const Op& o) {
    return {p[0] * o[0] + p[1] * o[3] + p[2] * o[6], p[0] * o[1] + p[1] * o[4] + p[2] * o[7],
            p[0] * o[2] + p[1] * o[5] + p[2] * o[8]};
}

inline Metric inverse(const Metric& m) {
    const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                       m[2] * (m[3] * m[7] - m[4] * m[6]);
    return {(m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det,
            (m[5] * m[6] - m[3] * m[8]) / det, (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
            (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det};
}

// A reciprocal metric that every rotation of the group keeps (R G R^T = G): a general triclinic
// one averaged over the group. The cell edges lie near 5, so spacings run across 1/k for k 1.
inline Metric invariant_metric(const std::set<Op>& ops) {
    const double a = 4.1, b = 5.3, c = 6.7;
    const double ca = std::cos(78 * M_PI / 180), cb = std::cos(95 * M_PI / 180), cg = std::cos(107 * M_PI / 180);
    const Metric direct = {a * a, a * b * cg, a * c * cb, a * b * cg, b * b, b * c * ca, a * c * cb, b * c * ca, c * c};
    const Metric g0 = inverse(direct);
    Metric sum{};
    for (const Op& o : ops)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int p = 0; p < 3; ++p)
                    for (int q = 0; q < 3; ++q) sum[3 * i + j] += o[3 * i + p] * g0[3 * p + q] * o[3 * j + q];
    return sum;
}

// The crystal's cell from a reciprocal metric.
inline void set_cell(const Metric& reciprocal) {
    const Metric g = inverse(reciprocal);
    const double a = std::sqrt(g[0]), b = std::sqrt(g[4]), c = std::sqrt(g[8]);
    bc.cell_a[1] = a;
    bc.cell_b[1] = b;
    bc.cell_c[1] = c;
    bc.cell_alpha[1] = std::acos(g[5] / (b * c)) * 180 / M_PI;
    bc.cell_beta[1] = std::acos(g[2] / (a * c)) * 180 / M_PI;
    bc.cell_gamma[1] = std::acos(g[1] / (a * b)) * 180 / M_PI;
}

inline double law_weight(int law, double k, double d) {
    return law == 1 ? std::exp(-k * d) : law == 2 ? d * std::exp(-k * d) : 1.0 / d;
}

struct ExpectedForms {
    struct Family {
        Hkl orbit;      // smallest member of the chosen orbit
        double weight;  // its weight
        bool tie;       // another orbit of the family weighs the same
    };
    std::map<Hkl, Hkl> family_of;   // orbit -> family (orbit of the primitive direction)
    std::map<Hkl, double> weight_of;  // orbit -> weight
    std::map<Hkl, Family> families;
};

// ops: every operator of the group (with centring and inversion), as in the reference data.
inline ExpectedForms expected_forms(const std::set<Op>& ops, const Metric& reciprocal, int law, double k,
                                    const Hkl& limit) {
    // The operators in the set's order, side by side: the box below turns every index by each.
    const std::vector<Op> listed(ops.begin(), ops.end());
    auto orbit = [&](const Hkl& p) {
        Hkl least = p;
        for (const Op& o : listed) least = std::min(least, turn(p, o));
        return least;
    };
    auto absent = [&](const Hkl& p) {
        for (const Op& o : listed)
            if (turn(p, o) == p && (p[0] * o[9] + p[1] * o[10] + p[2] * o[11]) % 12 != 0) return true;
        return false;
    };
    ExpectedForms out;
    for (int h = -limit[0]; h <= limit[0]; ++h)
        for (int kk = -limit[1]; kk <= limit[1]; ++kk)
            for (int l = -limit[2]; l <= limit[2]; ++l) {
                const Hkl p = {h, kk, l};
                if ((h == 0 && kk == 0 && l == 0) || absent(p)) continue;
                const Hkl key = orbit(p);
                if (out.weight_of.count(key)) continue;
                double s = 0;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) s += key[i] * reciprocal[3 * i + j] * key[j];
                const double w = law_weight(law, k, 1.0 / std::sqrt(s));
                const int n = std::gcd(std::gcd(std::abs(h), std::abs(kk)), std::abs(l));
                const Hkl family = orbit({h / n, kk / n, l / n});
                out.weight_of[key] = w;
                out.family_of[key] = family;
                auto it = out.families.find(family);
                if (it == out.families.end()) {
                    out.families[family] = {key, w, false};
                } else if (std::fabs(w - it->second.weight) <= 1e-9 * w) {
                    it->second.tie = true;
                } else if (w < it->second.weight) {
                    it->second = {key, w, false};
                }
            }
    return out;
}

// The faces crystal 1's point group makes of (h k l), by the calculation's face generation.
inline std::set<Hkl> point_group_faces(const Hkl& p) {
    std::vector<FaceIndices> faces;
    expand_one_form(bc, 1, {p[0], p[1], p[2]}, cap_faces, faces);
    std::set<Hkl> set;
    for (const FaceIndices& f : faces) set.insert({f.h, f.k, f.l});
    return set;
}

// Faults of the current form list of crystal 1 against the order-free reading, one text each.
// Where crystal 1's point group is smaller than the group's, a form is followed by the members of
// its orbit that the point group does not make: together they make every face of the orbit once.
inline std::vector<std::string> check_form_list(const std::set<Op>& ops, const ExpectedForms& expected, int cap) {
    std::vector<std::string> faults;
    auto text = [](const Hkl& p) {
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    };
    auto orbit_key = [&](const Hkl& p) {
        Hkl key = p;
        for (const Op& o : ops) key = std::min(key, turn(p, o));
        return key;
    };
    // The first form of each orbit, and each orbit's faces as the point group makes them.
    std::vector<int> firsts;
    for (int f = 1; f <= bc.nform;) {
        const Hkl p = {bc.form_hkl[f][1], bc.form_hkl[f][2], bc.form_hkl[f][3]};
        const Hkl key = orbit_key(p);
        firsts.push_back(f);
        std::set<Hkl> orbit;
        for (const Op& o : ops) orbit.insert(turn(p, o));
        std::set<Hkl> made;
        int g = f;
        for (; g <= bc.nform; ++g) {
            const Hkl q = {bc.form_hkl[g][1], bc.form_hkl[g][2], bc.form_hkl[g][3]};
            if (g > f && (orbit_key(q) != key || bc.form_dist[g] != bc.form_dist[f])) break;
            for (const Hkl& face : point_group_faces(q))
                if (!made.insert(face).second) faults.push_back(text(q) + " makes a face of " + text(p) + " again");
        }
        if (made != orbit) faults.push_back(text(p) + " and the members beside it make not its orbit's faces");
        f = g;
    }
    std::vector<double> weights;
    for (const auto& f : expected.families) weights.push_back(f.second.weight);
    std::sort(weights.begin(), weights.end());
    const size_t want = std::min<size_t>(cap, weights.size());
    if (firsts.size() != want)
        faults.push_back("forms " + std::to_string(firsts.size()) + ", expected " + std::to_string(want));
    if (want == 0) return faults;
    const double last = weights[want - 1];
    const double tolerance = 1e-9 * last;
    std::set<Hkl> families_listed;
    double first = 0;
    for (const int f : firsts) {
        const Hkl p = {bc.form_hkl[f][1], bc.form_hkl[f][2], bc.form_hkl[f][3]};
        const Hkl key = orbit_key(p);
        auto w = expected.weight_of.find(key);
        if (w == expected.weight_of.end()) {
            faults.push_back(text(p) + " is absent or outside the index box");
            continue;
        }
        const Hkl family = expected.family_of.at(key);
        const ExpectedForms::Family& chosen = expected.families.at(family);
        if (!families_listed.insert(family).second) faults.push_back(text(p) + " repeats a listed family");
        if (key != chosen.orbit && !chosen.tie)
            faults.push_back(text(p) + " listed where its family's lightest is " + text(chosen.orbit));
        if (w->second > last + tolerance) faults.push_back(text(p) + " weighs more than the cap allows");
        if (f == 1) first = w->second;
        if (std::fabs(bc.form_dist[f] - w->second / first) > 1e-9 * bc.form_dist[f])
            faults.push_back(text(p) + " has weight " + std::to_string(bc.form_dist[f]) + ", expected " +
                             std::to_string(w->second / first));
        if (f > 1 && bc.form_dist[f] < bc.form_dist[f - 1]) faults.push_back(text(p) + " out of order");
    }
    for (const auto& f : expected.families)
        if (f.second.weight < last - tolerance && !families_listed.count(f.first))
            faults.push_back("missing " + text(f.second.orbit));
    return faults;
}

}  // namespace sg_test
