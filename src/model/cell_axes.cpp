/*
 * Places a cell's three axes from its edges and angles in closed form, then derives the reciprocal
 * rows from them by cross products.
 */
#include "cell_axes.h"

#include "vec3.h"

#include <cmath>

CellAxes cell_axes(double a, double b, double c, double alpha, double beta, double gamma) {
    constexpr double to_rad = M_PI / 180.0;
    CellAxes x;
    const double ca = std::cos(alpha * to_rad), cb = std::cos(beta * to_rad), cg = std::cos(gamma * to_rad);
    const double sa = std::sin(alpha * to_rad);
    x.cos_alpha = ca, x.cos_beta = cb, x.cos_gamma = cg, x.sin_alpha = sa;
    x.volume_squared = 1.0 + 2.0 * ca * cb * cg - ca * ca - cb * cb - cg * cg;
    const double v = std::sqrt(x.volume_squared);
    // A's y part makes A . B equal a b cos(gamma); its x part takes up the rest of length a.
    const double direct[3][3] = {{a * v / sa, a * (cg - ca * cb) / sa, a * cb}, {0.0, b * sa, b * ca}, {0.0, 0.0, c}};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) x.direct[r][col] = direct[r][col];
    reciprocal_rows(x.direct, x.recip);
    return x;
}

void reciprocal_rows(const double direct[3][3], double recip[3][3]) {
    // The wrapped indices keep cyclic order: r = 1 crosses rows 2 and 0, C x A.
    for (int r = 0; r < 3; ++r) vec3::cross(direct[(r + 1) % 3], direct[(r + 2) % 3], recip[r]);
}
