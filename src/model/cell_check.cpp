/*
 * Tests the edges, then each angle, then the three angles together, and returns the text of the
 * first fault met.
 */
#include "cell_check.h"

#include <cmath>
#include <cstdio>

std::string cell_fault(const double c[6]) {
    static constexpr const char* names[6] = {"a", "b", "c", "alpha", "beta", "gamma"};
    char text[200];
    for (int i = 0; i < 3; ++i) {
        // Both edge limits are themselves allowed, while an angle must lie strictly inside its
        // own.
        if (std::isfinite(c[i]) && c[i] >= min_cell_edge && c[i] <= max_cell_edge) continue;
        std::snprintf(text, sizeof text,
                      "the edge %s = %g is no cell length (it must lie between 0.0001 and 10000 angstrom)", names[i],
                      c[i]);
        return text;
    }
    for (int i = 3; i < 6; ++i) {
        if (std::isfinite(c[i]) && c[i] > 0.0 && c[i] < 180.0) continue;
        std::snprintf(text, sizeof text, "the angle %s = %g is no cell angle (it must lie between 0 and 180 degrees)",
                      names[i], c[i]);
        return text;
    }
    constexpr double radian = 3.14159265358979323846 / 180.0;
    const double ca = std::cos(c[3] * radian), cb = std::cos(c[4] * radian), cg = std::cos(c[5] * radian);
    // The metric determinant over a^2 b^2 c^2: the squared volume of the cell of unit edges.
    const double g = 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
    // Angles can pass singly and still fail together: 60, 60 and 120 lie flat, as 1 - 0.75 - 0.25
    // = 0.
    if (!(g > 1e-6)) {
        std::snprintf(text, sizeof text, "the angles alpha = %g, beta = %g and gamma = %g make no cell", c[3], c[4],
                      c[5]);
        return text;
    }
    return "";
}

std::string cell_text(const double c[6]) {
    char text[200];
    // %g keeps six significant digits, so 10.123456 reads 10.1235: the text does not give the
    // exact values back.
    std::snprintf(text, sizeof text, "%g, %g, %g, %g, %g, %g", c[0], c[1], c[2], c[3], c[4], c[5]);
    return text;
}
