// Planes n·x <= d as the hull and the corner candidates take them: unit normals and distances in
// arrays at positions 1..count.
#pragma once

#include <cmath>
#include <vector>

struct Planes {
    std::vector<double> nx{0.0}, ny{0.0}, nz{0.0}, d{0.0};
    int count() const { return static_cast<int>(d.size()) - 1; }
    void add(double x, double y, double z, double dist) {
        const double length = std::sqrt(x * x + y * y + z * z);
        nx.push_back(x / length), ny.push_back(y / length), nz.push_back(z / length), d.push_back(dist);
    }
    double offset(int i, const double* p) const { return nx[i] * p[0] + ny[i] * p[1] + nz[i] * p[2] - d[i]; }
};
