#include "inscribed_ball.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Maximise r over the centre c and r with n_i·c + r <= d_i. With r = r0 + s (r0 the smallest d,
// so that c = 0, s = 0 is feasible) and c = c+ - c-, all seven variables are non-negative and
// every slack starts in the basis: the simplex method on the condensed tableau, m rows by seven
// columns, one pivot O(m). Bland's rule (the lowest variable enters and leaves) ends it on the
// degenerate starts that symmetric crystals give.
constexpr int columns = 7;
constexpr double pivot_floor = 1e-9;  // entries and costs of unit normals: smaller ones are rounding

struct Tableau {
    int rows = 0;
    std::vector<double> a;  // rows x columns: basic(i) = b(i) - sum a(i, j) nonbasic(j)
    std::vector<double> b;
    double cost[columns] = {};
    double value = 0.0;
    std::vector<int> basic;  // variable of each row: 0..6 structural, 7.. slacks
    int nonbasic[columns] = {};

    double& at(int i, int j) { return a[static_cast<size_t>(i) * columns + static_cast<size_t>(j)]; }

    void pivot(int p, int q) {
        const double inv = 1.0 / at(p, q);
        for (int j = 0; j < columns; ++j) at(p, j) = j == q ? inv : at(p, j) * inv;
        b[p] *= inv;
        for (int i = 0; i < rows; ++i) {
            const double f = at(i, q);
            if (i == p || f == 0.0) continue;
            for (int j = 0; j < columns; ++j) at(i, j) = j == q ? -f * inv : at(i, j) - f * at(p, j);
            b[i] = std::max(0.0, b[i] - f * b[p]);
        }
        const double f = cost[q];
        for (int j = 0; j < columns; ++j) cost[j] = j == q ? -f * inv : cost[j] - f * at(p, j);
        value += f * b[p];
        std::swap(basic[p], nonbasic[q]);
    }
};

}  // namespace

double inscribed_radius(const std::vector<BoundingPlane>& planes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (planes.empty()) return std::numeric_limits<double>::infinity();
    double r0 = HUGE_VAL;
    for (const BoundingPlane& p : planes) {
        if (!std::isfinite(p.d) || !std::isfinite(p.n[0]) || !std::isfinite(p.n[1]) || !std::isfinite(p.n[2]))
            return nan;
        r0 = std::min(r0, p.d);
    }
    static Tableau t;
    t.rows = static_cast<int>(planes.size());
    t.a.resize(planes.size() * columns);
    t.b.resize(planes.size());
    t.basic.resize(planes.size());
    for (int i = 0; i < t.rows; ++i) {
        const BoundingPlane& p = planes[static_cast<size_t>(i)];
        const double row[columns] = {p.n[0], -p.n[0], p.n[1], -p.n[1], p.n[2], -p.n[2], 1.0};
        for (int j = 0; j < columns; ++j) t.at(i, j) = row[j];
        t.b[static_cast<size_t>(i)] = p.d - r0;
        t.basic[static_cast<size_t>(i)] = columns + i;
    }
    for (int j = 0; j < columns; ++j) {
        t.nonbasic[j] = j;
        t.cost[j] = j == columns - 1 ? 1.0 : 0.0;
    }
    t.value = 0.0;
    const int limit = 200 + 20 * t.rows;
    for (int step = 0; step < limit; ++step) {
        int q = -1;
        for (int j = 0; j < columns; ++j)
            if (t.cost[j] > pivot_floor && (q < 0 || t.nonbasic[j] < t.nonbasic[q])) q = j;
        if (q < 0) return r0 + t.value;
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
    return nan;
}
