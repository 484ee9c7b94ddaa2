#include "corners.h"

#include "blocks.h"
#include "inscribed_ball.h"
#include "length_unit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A crystal's centre lies deep inside it when no face is nearer than this part of the largest
// central distance.
constexpr double deep_centre = 1e-3;

// Crystals within 2^10 of size 1 are drawn in the units they are typed in.
constexpr int drawn_as_typed = 10;

}  // namespace

LengthScale crystal_scale(const crystal_model& m, int j) {
    if (j < 1 || j > cap_crystals) return LengthScale(1.0);
    const int first = m.xtl_face_first[j] < 1 ? 1 : m.xtl_face_first[j];
    const int last = std::min(m.xtl_face_last[j] >= m.xtl_face_first[j] ? m.xtl_face_last[j] : m.nface, cap_faces);
    // A face's distance from the crystal's centre: its form's, which moving the crystal leaves as it
    // is (faces of no form: their own).
    auto central = [&m](int f) {
        const int n = m.face_form[f];
        return n >= 1 && n <= cap_forms ? m.form_dist[n] : m.face_dist[f];
    };
    // The composition-plane faces among first..last in order, passed as the faces go up.
    static std::vector<int> plane_faces;
    plane_faces.clear();
    for (int i = 1, n = std::min(m.ncpface, cap_cpfaces); i <= n; ++i)
        if (m.cpface[i] >= first && m.cpface[i] <= last) plane_faces.push_back(m.cpface[i]);
    std::sort(plane_faces.begin(), plane_faces.end());
    size_t next_plane = 0;
    auto composition_face = [&](int f) {
        while (next_plane < plane_faces.size() && plane_faces[next_plane] < f) ++next_plane;
        return next_plane < plane_faces.size() && plane_faces[next_plane] == f;
    };
    double nearest = HUGE_VAL, farthest = 0.0, smallest_positive = 0.0;
    int count = 0;
    // The form whose distance was counted last: the next faces of that form (they follow each other)
    // only add to the count, their distance is one already taken.
    int counted_form = 0;
    for (int f = first; f <= last; ++f) {
        if (composition_face(f) || m.face_xtl[f] != j) continue;
        const int n = m.face_form[f];
        if (n == counted_form && n != 0) {
            ++count;
            continue;
        }
        const double d = central(f);
        if (!std::isfinite(d)) continue;
        counted_form = n >= 1 && n <= cap_forms ? n : 0;
        ++count;
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, std::fabs(d));
        if (d > 0.0 && (smallest_positive == 0.0 || d < smallest_positive)) smallest_positive = d;
    }
    if (count == 0) return LengthScale(1.0);
    // The centre deep inside: the ball about it out to the nearest face fits inside the solid and is
    // at most a thousand times smaller than the solid, as good a size as the largest ball.
    if (nearest > deep_centre * farthest) return LengthScale(nearest);
    static std::vector<BoundingPlane> planes;
    planes.clear();
    next_plane = 0;
    for (int f = first; f <= last; ++f)
        if (!composition_face(f) && m.face_xtl[f] == j)
            planes.push_back({{m.face_nx[f], m.face_ny[f], m.face_nz[f]}, m.face_dist[f]});
    const double radius = inscribed_radius(planes);
    if (radius > 0.0 && std::isfinite(radius)) return LengthScale(radius);
    return LengthScale(smallest_positive > 0.0 ? smallest_positive : 1.0);
}

LengthScale crystal_scale(int j) { return crystal_scale(bc, j); }

double drawing_length_unit(const crystal_model& m) {
    const double size = crystal_scale(m, 1).size;
    if (!(size > 0.0) || !std::isfinite(size)) return 1.0;
    const int exponent = std::ilogb(size);
    return std::abs(exponent) > drawn_as_typed ? std::ldexp(1.0, exponent) : 1.0;
}

int drawing_unit_exponent(const crystal_model& m) { return std::ilogb(drawing_length_unit(m)); }

LengthUnit LengthUnit::of(const crystal_model& m) { return {drawing_unit_exponent(m)}; }

LengthScale model_scale() {
    // Crystals without faces (a guest that has not started to grow) have no size.
    std::vector<bool> has_faces(cap_crystals + 1, false);
    for (int f = 1, n = std::min(bc.nface, cap_faces); f <= n; ++f)
        if (bc.face_xtl[f] >= 1 && bc.face_xtl[f] <= cap_crystals) has_faces[bc.face_xtl[f]] = true;
    double size = 0.0;
    for (int j = 1, n = std::clamp(bc.ncrystal, 1, cap_crystals); j <= n; ++j)
        if (has_faces[j]) {
            const double s = crystal_scale(j).size;
            if (size == 0.0 || s < size) size = s;
        }
    return LengthScale(size > 0.0 ? size : 1.0);
}
