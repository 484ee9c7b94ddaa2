#include "inscribed_ball.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// Maximise r over the centre c and r with n_i·c + r <= d_i. With r = r0 + s (r0 the smallest d,
// so that c = 0, s = 0 is feasible) and c = c+ - c-, all seven variables are non-negative and
// every slack starts in the basis: the simplex method on the condensed tableau, m rows by seven
// columns, one pivot O(m). The steepest column enters; after 50 pivots Bland's rule (the lowest
// variable enters and leaves), which ends it on the degenerate starts that symmetric crystals give.
constexpr int tableau_columns = 7;
constexpr double pivot_floor = 1e-9;  // entries and costs of unit normals: smaller ones are rounding

struct Tableau {
    int rows = 0;
    std::vector<double> a;  // rows x columns: basic(i) = b(i) - sum a(i, j) nonbasic(j)
    std::vector<double> b;
    double cost[tableau_columns] = {};
    double value = 0.0;
    std::vector<int> basic;  // variable of each row: 0..6 structural, 7.. slacks
    int nonbasic[tableau_columns] = {};

    double& at(int i, int j) { return a[static_cast<size_t>(i) * tableau_columns + static_cast<size_t>(j)]; }

    void pivot(int p, int q) {
        double* const row = &at(p, 0);
        const double inv = 1.0 / row[q];
        for (int j = 0; j < tableau_columns; ++j) row[j] *= inv;
        row[q] = inv;
        const double bp = b[static_cast<size_t>(p)] *= inv;
        for (int i = 0; i < rows; ++i) {
            double* const other = &at(i, 0);
            const double f = other[q];
            if (i == p || f == 0.0) continue;
            for (int j = 0; j < tableau_columns; ++j) other[j] -= f * row[j];
            other[q] = -f * inv;
            b[static_cast<size_t>(i)] = std::max(0.0, b[static_cast<size_t>(i)] - f * bp);
        }
        const double f = cost[q];
        for (int j = 0; j < tableau_columns; ++j) cost[j] -= f * row[j];
        cost[q] = -f * inv;
        value += f * bp;
        std::swap(basic[static_cast<size_t>(p)], nonbasic[q]);
    }
};

// The centre is the deepest point already when the normals of the planes nearest to it (at the
// smallest distance r0 > 0) sum to nothing: a whole form of a group with no polar axis, or a plane
// and its opposite. No ball larger than r0 then fits.
bool centre_is_deepest(const std::vector<BoundingPlane>& planes, double r0) {
    if (!(r0 > 0.0)) return false;
    double sum[3] = {0.0, 0.0, 0.0};
    int nearest = 0;
    for (const BoundingPlane& p : planes)
        if (p.d <= r0 * (1.0 + 1e-12)) {
            for (int k = 0; k < 3; ++k) sum[k] += p.n[k];
            ++nearest;
        }
    return std::fabs(sum[0]) + std::fabs(sum[1]) + std::fabs(sum[2]) <= 1e-9 * nearest;
}

// The largest ball inside planes: radius, and centre when given; infinite when unbounded, NaN
// when the pivots do not settle.
double solve_ball(const std::vector<BoundingPlane>& planes, double centre[3]) {
    double r0 = HUGE_VAL;
    for (const BoundingPlane& p : planes) r0 = std::min(r0, p.d);
    static Tableau t;
    t.rows = static_cast<int>(planes.size());
    t.a.resize(planes.size() * tableau_columns);
    t.b.resize(planes.size());
    t.basic.resize(planes.size());
    for (int i = 0; i < t.rows; ++i) {
        const BoundingPlane& p = planes[static_cast<size_t>(i)];
        const double row[tableau_columns] = {p.n[0], -p.n[0], p.n[1], -p.n[1], p.n[2], -p.n[2], 1.0};
        for (int j = 0; j < tableau_columns; ++j) t.at(i, j) = row[j];
        t.b[static_cast<size_t>(i)] = p.d - r0;
        t.basic[static_cast<size_t>(i)] = tableau_columns + i;
    }
    for (int j = 0; j < tableau_columns; ++j) {
        t.nonbasic[j] = j;
        t.cost[j] = j == tableau_columns - 1 ? 1.0 : 0.0;
    }
    t.value = 0.0;
    const int limit = 200 + 20 * t.rows;
    for (int step = 0; step < limit; ++step) {
        // The steepest column first; Bland's rule once the pivots run long.
        const bool bland = step >= 50;
        int q = -1;
        for (int j = 0; j < tableau_columns; ++j)
            if (t.cost[j] > pivot_floor &&
                (q < 0 || (bland ? t.nonbasic[j] < t.nonbasic[q] : t.cost[j] > t.cost[q])))
                q = j;
        if (q < 0) {
            double x[tableau_columns] = {};
            for (int i = 0; i < t.rows; ++i)
                if (t.basic[static_cast<size_t>(i)] < tableau_columns) x[t.basic[static_cast<size_t>(i)]] = t.b[static_cast<size_t>(i)];
            for (int k = 0; k < 3; ++k) centre[k] = x[2 * k] - x[2 * k + 1];
            return r0 + t.value;
        }
        int p = -1;
        double ratio = 0.0;
        for (int i = 0; i < t.rows; ++i) {
            const double e = t.at(i, q);
            if (!(e > pivot_floor)) continue;
            const double r = t.b[static_cast<size_t>(i)] / e;
            if (p < 0 || r < ratio || (r == ratio && t.basic[static_cast<size_t>(i)] < t.basic[static_cast<size_t>(p)]))
                p = i, ratio = r;
        }
        if (p < 0) return std::numeric_limits<double>::infinity();
        t.pivot(p, q);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

double inscribed_radius(const std::vector<BoundingPlane>& planes) {
    double centre[3];
    return inscribed_ball(planes, centre);
}

double inscribed_ball(const std::vector<BoundingPlane>& planes, double centre[3]) {
    centre[0] = centre[1] = centre[2] = 0.0;
    if (planes.empty()) return std::numeric_limits<double>::infinity();
    double r0 = HUGE_VAL, reach = 0.0;
    for (const BoundingPlane& p : planes) {
        if (!std::isfinite(p.d) || !std::isfinite(p.n[0]) || !std::isfinite(p.n[1]) || !std::isfinite(p.n[2]))
            return std::numeric_limits<double>::quiet_NaN();
        r0 = std::min(r0, p.d);
        reach = std::max(reach, std::fabs(p.d));
    }
    if (centre_is_deepest(planes, r0)) return r0;
    if (!(reach > 0.0)) return solve_ball(planes, centre);

    // The ball of a few planes, the nearest first, inside a box four times as far out as any plane;
    // the planes it crosses join them until it crosses none. A box wall that bounds the ball at the
    // end leaves the answer to all the planes.
    static std::vector<BoundingPlane> some;
    static std::vector<int> order;
    static std::vector<char> taken;
    order.resize(planes.size());
    for (size_t i = 0; i < planes.size(); ++i) order[i] = static_cast<int>(i);
    const size_t first = std::min<size_t>(planes.size(), 12);
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(first), order.end(),
                      [&](int x, int y) { return planes[static_cast<size_t>(x)].d < planes[static_cast<size_t>(y)].d; });
    taken.assign(planes.size(), 0);
    const double wall = 4.0 * reach;
    some.clear();
    for (int k = 0; k < 3; ++k)
        for (double sign : {1.0, -1.0}) {
            BoundingPlane w{{0.0, 0.0, 0.0}, wall};
            w.n[k] = sign;
            some.push_back(w);
        }
    for (size_t i = 0; i < first; ++i) {
        some.push_back(planes[static_cast<size_t>(order[i])]);
        taken[static_cast<size_t>(order[i])] = 1;
    }
    const double rounding = 1e-12 * reach;
    for (int round = 0; round < 64; ++round) {
        const double r = solve_ball(some, centre);
        if (!std::isfinite(r)) break;
        // Every plane the ball crosses.
        size_t crossing = 0;
        for (size_t i = 0; i < planes.size(); ++i) {
            const BoundingPlane& p = planes[i];
            if (taken[i] || p.d - (p.n[0] * centre[0] + p.n[1] * centre[1] + p.n[2] * centre[2]) >= r - rounding) continue;
            some.push_back(p);
            taken[i] = 1;
            ++crossing;
        }
        if (crossing > 0) continue;
        bool walled = false;
        for (int k = 0; k < 3; ++k) walled = walled || wall - std::fabs(centre[k]) - r <= rounding;
        if (!walled) return r;
        break;
    }
    return solve_ball(planes, centre);
}
