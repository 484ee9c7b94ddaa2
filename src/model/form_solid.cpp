/*
 * Turns the forms of one crystal into bounding planes, each a unit outward normal with a distance
 * from the centre, and measures the solid they enclose. form_planes builds the list from the
 * shared model, through reciprocal axes and Miller indices or through the Cartesian matrices, and
 * form_solid_radius passes it to inscribed_radius. The test for an enclosed solid takes a finished
 * list and looks only at the normals. The model's forms and faces stay unchanged, but static work
 * buffers keep these functions from running in two threads at once.
 */
#include "form_solid.h"

#include "blocks.h"
#include "cell_axes.h"
#include "faces.h"
#include "faces_cartesian.h"
#include "vec3.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The reciprocal axes of crystal k's cell in some Cartesian frame (rows a*, b*, c*, up to a common
// factor); false when the cell has no volume.
bool reciprocal_axes(int k, double recip[3][3]) {
    const double a = bc.cell_a[k], b = bc.cell_b[k], c = bc.cell_c[k];
    const CellAxes cell = cell_axes(a, b, c, bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]);
    // The tests are written as negated comparisons because a NaN fails every comparison and so is
    // rejected too.
    if (!(a > 0.0 && b > 0.0 && c > 0.0 && std::isfinite(a * b * c)) || !(cell.volume_squared > 1e-12) ||
        !(std::fabs(cell.sin_alpha) > 1e-6))
        return false;
    std::copy(&cell.recip[0][0], &cell.recip[0][0] + 9, &recip[0][0]);
    return true;
}

// Only the normal is scaled: d is already a length along it. A zero or non-finite normal adds no
// plane and returns false.
bool unit_plane(double n[3], double d, std::vector<BoundingPlane>& planes) {
    const double length = vec3::norm(n);
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    planes.push_back({{n[0] / length, n[1] / length, n[2] / length}, d});
    return true;
}

}  // namespace

std::vector<BoundingPlane> form_planes(int k, const std::function<bool(int form)>& keep) {
    std::vector<BoundingPlane> planes;
    if (k < 1 || k > cap_crystals) return planes;
    const int first = std::max(bc.xtl_form_first[k], 1), last = std::min(bc.xtl_form_last[k], cap_forms);
    double recip[3][3];
    if (!bc.cartesian_mode && !reciprocal_axes(k, recip)) return planes;
    static std::vector<FaceIndices> faces;
    for (int n = first; n <= last; ++n) {
        const double d = bc.form_dist[n];
        if (!std::isfinite(d) || (keep && !keep(n))) continue;
        if (bc.cartesian_mode) {
            const double q[3] = {bc.form_q[n][1], bc.form_q[n][2], bc.form_q[n][3]};
            // Sign mode 0 gives two passes and mode 1 one, so four matrices make eight planes or
            // four. Repeated images stay in the list, since a plane given twice bounds the same
            // solid.
            const int passes = std::clamp(2 - bc.sym_sign_mode[k], 0, 2);
            for (int pass = 0; pass < passes; ++pass)
                for (int i = 1, count = usable_symmetry_matrices(k); i <= count; ++i) {
                    double image[3];
                    apply_symmetry_matrix(k, i, q, image);
                    for (double& x : image) x *= pass == 0 ? 1.0 : -1.0;
                    unit_plane(image, d, planes);
                }
            continue;
        }
        // expand_one_form raises the abort flag when the faces exceed cap_faces. The old value is
        // put back before the early return, so that this preview cannot stop a calculation.
        const int abort_before = wxgen.calc_abort;
        const bool expanded = expand_one_form(bc, k, {bc.form_hkl[n][1], bc.form_hkl[n][2], bc.form_hkl[n][3]}, cap_faces, faces);
        wxgen.calc_abort = abort_before;
        // A partial list would describe a larger solid than the forms do, so none is returned.
        if (!expanded) return {};
        for (const FaceIndices& f : faces) {
            double normal[3];
            for (int c = 0; c < 3; ++c) normal[c] = f.h * recip[0][c] + f.k * recip[1][c] + f.l * recip[2][c];
            if (!unit_plane(normal, d, planes)) return {};
        }
    }
    return planes;
}

double form_solid_radius(int k, const std::function<bool(int form)>& keep) {
    const std::vector<BoundingPlane> planes = form_planes(k, keep);
    if (planes.empty()) return NAN;
    // Infinity passes the test below and is returned; zero, negative and NaN results all become
    // NaN.
    const double radius = inscribed_radius(planes);
    return radius > 0.0 ? radius : NAN;
}

bool planes_bound_every_direction(const std::vector<BoundingPlane>& planes) {
    // Distinct normals; a direction away from them all, where there is one, is along the crossing
    // of two of their planes (or any, when they all lie in one plane).
    static std::vector<std::array<double, 3>> normals;
    normals.clear();
    for (const BoundingPlane& p : planes) {
        // The limit merges normals within about 1.4e-6 radians; opposite normals have the product
        // -1 and both stay.
        const bool known = std::any_of(normals.begin(), normals.end(),
                                       [&p](const std::array<double, 3>& n) { return vec3::dot(n.data(), p.n) > 1.0 - 1e-12; });
        if (!known) normals.push_back({p.n[0], p.n[1], p.n[2]});
    }
    // The small tolerance lets a direction perpendicular to a normal, apart from rounding, count
    // as leading away. For the sides of a square prism, normals ±x and ±y, the crossing is z, all
    // products are 0 and the solid is open.
    const auto leads_away = [&](const double u[3]) {
        for (const auto& n : normals)
            if (vec3::dot(n.data(), u) > 1e-9) return false;
        return true;
    };
    bool spans = false;
    for (size_t i = 0; i < normals.size(); ++i)
        for (size_t j = i + 1; j < normals.size(); ++j) {
            double u[3];
            vec3::cross(normals[i].data(), normals[j].data(), u);
            const double length = vec3::norm(u);
            if (!(length > 1e-9)) continue;
            for (double& x : u) x /= length;
            // Once one normal stands off one such plane, they do not all lie in one plane.
            if (!spans)
                spans = std::any_of(normals.begin(), normals.end(),
                                    [&u](const std::array<double, 3>& n) { return std::fabs(vec3::dot(n.data(), u)) > 1e-9; });
            if (leads_away(u)) return false;
            for (double& x : u) x = -x;
            if (leads_away(u)) return false;
        }
    // Still false here only when no two normals cross, as for an empty list, one plane or a
    // parallel pair.
    return spans;
}
