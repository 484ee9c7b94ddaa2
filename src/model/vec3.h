// Small 3-vector and 3x3 helpers over plain arrays: vectors v[0..2], matrices m[0..8] row by row.
// The sums run in index order, as the expanded expressions they replace did.
#pragma once

#include <cmath>

namespace vec3 {

template <class T>
inline T dot(const T a[3], const T b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline double norm(const double a[3]) { return std::sqrt(dot(a, a)); }

// The length of (x, y, z) at every size a number holds: the root of the sum of squares where the
// squares neither overflow nor underflow, else the same of the vector scaled by a power of two.
inline double length(double x, double y, double z) {
    const double plain = std::sqrt(x * x + y * y + z * z);
    if (plain > 1e-150 && plain < 1e150) return plain;
    const double largest = std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
    if (!(largest > 0.0) || !std::isfinite(largest)) return plain;
    const int e = std::ilogb(largest);
    x = std::ldexp(x, -e), y = std::ldexp(y, -e), z = std::ldexp(z, -e);
    return std::ldexp(std::sqrt(x * x + y * y + z * z), e);
}

// out := a x b (out may not be a or b).
template <class T>
inline void cross(const T a[3], const T b[3], T out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// out := m v.
template <class T>
inline void mat_vec(const T m[9], const T v[3], T out[3]) {
    for (int r = 0; r < 3; ++r) out[r] = m[3 * r] * v[0] + m[3 * r + 1] * v[1] + m[3 * r + 2] * v[2];
}

// out := v m (the row vector v times m).
template <class T>
inline void vec_mat(const T v[3], const T m[9], T out[3]) {
    for (int c = 0; c < 3; ++c) out[c] = v[0] * m[c] + v[1] * m[3 + c] + v[2] * m[6 + c];
}

// out := a b (out may be a or b).
template <class T>
inline void mat_mul(const T a[9], const T b[9], T out[9]) {
    T p[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) p[3 * r + c] = a[3 * r] * b[c] + a[3 * r + 1] * b[3 + c] + a[3 * r + 2] * b[6 + c];
    for (int i = 0; i < 9; ++i) out[i] = p[i];
}

// A point or direction as one value, for code that adds, scales and multiplies whole vectors.
struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double length(Vec3 a) { return length(a.x, a.y, a.z); }

}  // namespace vec3

