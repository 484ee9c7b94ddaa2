#include "faces_cartesian.h"

#include "blocks.h"
#include "calc_limits.h"
#include "calc_message.h"
#include "faces.h"
#include "ui_utils.h"

#include <cfloat>
#include <cmath>
#include <vector>

namespace {

bool same_within(const double q[3], int f, double tolerance) {
    return std::fabs(q[0] - bc.face_nx[f]) <= tolerance && std::fabs(q[1] - bc.face_ny[f]) <= tolerance &&
           std::fabs(q[2] - bc.face_nz[f]) <= tolerance;
}

bool repeats_face(int first, const double q[3], double tolerance) {
    for (int f = first; f <= bc.nface; ++f)
        if (same_within(q, f, tolerance)) return true;
    return false;
}

// The faces a crystal's expansion has made, in slices by the x part of their normals: the repeat
// test of each new image looks at the slices near it, not at every face made before.
class FacesByNormalX {
public:
    void clear() {
        for (std::vector<int>& slice : slices_) slice.clear();
    }
    void add(int f) { slices_[slice_of(bc.face_nx[f])].push_back(f); }
    // As repeats_face over the faces added: every face with a normal's x part that close to q's
    // lies in the slices from that of q[0] less twice the tolerance (and the rounding) to that of
    // q[0] plus it, slice_of being monotonic.
    bool repeats(const double q[3], double tolerance) const {
        if (!(q[0] == q[0])) return false;
        const double reach = 2.0 * tolerance + 4.0 * DBL_EPSILON * (std::fabs(q[0]) + 1.0);
        for (size_t i = slice_of(q[0] - reach), last = slice_of(q[0] + reach); i <= last; ++i)
            for (int f : slices_[i])
                if (same_within(q, f, tolerance)) return true;
        return false;
    }

private:
    static constexpr size_t count = 256;
    static size_t slice_of(double x) {
        const double t = (x + 1.0) * (count / 2);
        return !(t > 0.0) ? 0 : t >= count - 1 ? count - 1 : static_cast<size_t>(t);
    }
    std::vector<int> slices_[count];
};

// Append sign·S·q/|S·q| for every usable symmetry matrix S, as append_unit_images; the repeat test
// by the faces of index (every face from first on) where given, and index kept with them.
bool append_images(int j, const double q[3], double sign, int first, double tolerance, double distance, int form,
                   FacesByNormalX* index) {
    const int matrices = usable_symmetry_matrices(j);
    for (int i = 1; i <= matrices; ++i) {
        double image[3];
        apply_symmetry_matrix(j, i, q, image);
        const double len = std::sqrt(image[0] * image[0] + image[1] * image[1] + image[2] * image[2]);
        if (!(len > wxgen.eq_tolerance) || !std::isfinite(len)) continue;  // singular matrix
        for (double& c : image) c = sign * c / len;
        if (index != nullptr ? index->repeats(image, tolerance) : repeats_face(first, image, tolerance)) continue;
        const int f = new_face();
        if (f == 0) return false;
        bc.face_q[f][1] = bc.face_nx[f] = image[0];
        bc.face_q[f][2] = bc.face_ny[f] = image[1];
        bc.face_q[f][3] = bc.face_nz[f] = image[2];
        bc.face_dist[f] = distance;
        bc.face_form[f] = form;
        bc.face_xtl[f] = j;
        if (index != nullptr) index->add(f);
    }
    return true;
}

// Number of sign passes: two for sign mode 0 (+ and -), one for mode 1 (+ only), none above.
int sign_passes(int j) {
    const int passes = 2 - bc.sym_sign_mode[j];
    return passes < 0 ? 0 : (passes > 2 ? 2 : passes);
}

}  // namespace

int usable_symmetry_matrices(int j) {
    if (j < 1 || j > cap_sym_crystals) return 0;
    const int count = bc.symmat_count[j];
    return count < 0 ? 0 : (count > cap_sym_matrices ? cap_sym_matrices : count);
}

void apply_symmetry_matrix(int j, int i, const double q[3], double out[3]) {
    for (int r = 0; r < 3; ++r)
        out[r] = bc.symmat[r][i][j] * q[0] + bc.symmat[r + 3][i][j] * q[1] + bc.symmat[r + 6][i][j] * q[2];
}

bool append_unit_images(int j, const double q[3], double sign, int first, double tolerance, double distance,
                        int form) {
    return append_images(j, q, sign, first, tolerance, distance, form, nullptr);
}

void seg2q() {
    const int j = bc.cur_crystal;
    if (j < 1 || j > cap_crystals) return;
    const int first = bc.nface + 1;
    bc.xtl_face_first[j] = first;
    const int passes = sign_passes(j);

    RepeatNotice repeated("forms");
    static FacesByNormalX made;
    made.clear();
    int n = bc.xtl_form_first[j];
    while (n <= bc.xtl_form_last[j] && n >= 1 && n <= cap_forms) {
        const double q[3] = {bc.form_q[n][1], bc.form_q[n][2], bc.form_q[n][3]};
        const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
        if (!(length > wxgen.eq_tolerance) || !std::isfinite(length)) {
            repeated.show();
            calc_fail("Form %d has the indices %g %g %g, which give no face - aborting calculation", n, q[0], q[1],
                      q[2]);
            return;
        }
        if (!std::isfinite(bc.form_dist[n])) {
            repeated.show();
            calc_fail("Form %g %g %g has no valid central distance - aborting calculation", q[0], q[1], q[2]);
            return;
        }
        if (made.repeats(q, wxgen.eq_tolerance)) {
            repeated.add("Form already defined - delete this one");
            remove_input_form(n);
            continue;
        }
        bc.form_present[n] = 0;
        bc.form_first_face[n] = bc.nface + 1;
        for (int pass = 0; pass < passes; ++pass) {
            const double sign = pass == 0 ? 1.0 : -1.0;
            if (!append_images(j, q, sign, first, 0.0002, bc.form_dist[n], n, &made)) return;
        }
        ++n;
    }
    bc.xtl_face_last[j] = bc.nface;
}

void seg3q() {
    const int j = bc.cur_crystal;
    if (j < 1 || j > cap_crystals) return;
    bc.cell_a[j] = bc.cell_b[j] = bc.cell_c[j] = 1.0;
    bc.cell_alpha[j] = bc.cell_beta[j] = bc.cell_gamma[j] = 90.0;
    for (int e = 0; e < 9; ++e) {
        const double v = (e % 4 == 0) ? 1.0 : 0.0;
        bc.xtl_axes[e][j] = v;
        bc.xtl_recip[e][j] = v;
    }
    bc.nsecface = 0;
    bc.nface_list = 0;
    for (int f = bc.xtl_face_first[j]; f <= bc.nface; ++f) bc.face_list[++bc.nface_list] = f;
}
