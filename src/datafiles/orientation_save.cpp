// Storing the current orientation of crystal 1 as the three initial rotation angles rot0.
#include "orientation_save.h"

#include "blocks.h"
#include "rotation.h"
#include "user_seam.h"

#include <cmath>

namespace {

// Finds the turns about z, y and x that bring a* of crystal 1 onto x and c into the x-z plane, and
// stores their negated angles in rot0. saveor() runs rotor() once per axis, and each call also
// turns the two working vectors, so the next angle is measured on the result of the last. The
// order z, y, x therefore matters.
bool near_identity(const double m[4][4], double tol) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (std::fabs(m[r][c] - (r == c ? 1.0 : 0.0)) > tol) return false;
    return true;
}

// Column j of vectors := unit vector of the given axis row of a per-crystal axis matrix of crystal 1.
void unit_axis(const double axes[9][cap_crystals + 1], int axis, double vectors[3][2], int j) {
    double len = 0.0;
    for (int c = 0; c < 3; ++c) {
        // Each axis takes three rows: axis 2 reads rows 6 to 8, in column 1 for crystal 1.
        vectors[c][j] = axes[3 * axis + c][1];
        len += vectors[c][j] * vectors[c][j];
    }
    len = std::sqrt(len);
    if (len > 0.0)
        for (int c = 0; c < 3; ++c) vectors[c][j] /= len;
}

}  // namespace

void rotor(int, int axis, int negate, double& value, double vectors[3][2]) {
    // Rounding can push a cosine just past 1, where acos would give NaN.
    if (value > 1.0) value = 1.0;
    if (value < -1.0) value = -1.0;
    double angle = std::acos(value) / wxgen.deg_to_rad;
    if (negate) angle = -angle;
    value = angle;
    for (int c = 1; c <= 3; ++c) wxgen.rot_angles[c] = c == axis ? 1.0 : 0.0;
    rotmat(angle);
    const auto& r = wxgen.work_matrix2;
    for (int j = 0; j < 2; ++j) {
        // Each new component needs all three old ones, so the column is replaced only after the
        // sum is complete.
        double turned[3];
        for (int c = 0; c < 3; ++c)
            turned[c] = vectors[0][j] * r[1][c + 1] + vectors[1][j] * r[2][c + 1] + vectors[2][j] * r[3][c + 1];
        for (int c = 0; c < 3; ++c) vectors[c][j] = turned[c];
    }
}

int saveor() {
    if (near_identity(wxgen.saved_view_matrix, wxgen.eq_tolerance)) return wxNO;
    int answer = kaldex::ask("Save current orientation as inital rotations ?", "",
                             wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (answer == wxCANCEL) return wxCANCEL;
    if (answer != wxYES) return wxNO;
    if (bc.ncrystal >= cap_crystals) {
        kaldex::ask("Cannot save orientation - too many crystals", "Message", wxOK);
        return wxNO;
    }

    // Take the clinographic tilt off while the angles are found.
    if (wxgen.clino_on) {
        // The transpose of a rotation matrix is its inverse, hence the swapped indices.
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) wxgen.view_matrix[r][c] = bc.clino_mat[c][r];
        rotate(0);
    }

    // a* of crystal 1 onto x, then c into the x-z plane.
    double v[3][2];
    unit_axis(bc.xtl_recip, 0, v, 0);
    unit_axis(bc.xtl_axes, 2, v, 1);
    rdiag(wxgen.view_matrix);
    double s = std::sqrt(v[0][0] * v[0][0] + v[1][0] * v[1][0]);
    bc.rot0[3] = 0.0;
    // With a* almost along z its x-y part has no usable direction, so the z angle stays 0.
    // Otherwise a* = (0, 1, 0) gives cosine 0, a turn of -90 and rot0[3] = 90.
    if (s > 0.0001) {
        double value = v[0][0] / s;
        rotor(0, 3, v[1][0] > 0.0, value, v);
        bc.rot0[3] = -value;
    }
    // The z turn left a* without a y part, so its x component is now the cosine of its angle to x.
    double value = v[0][0];
    rotor(0, 2, v[2][0] < 0.0, value, v);
    bc.rot0[2] = -value;
    // a* is perpendicular to c, so with a* on x, c lies in the y-z plane and its z component is
    // the cosine needed; turning about x leaves a* in place.
    value = v[2][1];
    rotor(0, 1, v[1][1] < 0.0, value, v);
    bc.rot0[1] = -value;

    if (wxgen.clino_on) {
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) wxgen.view_matrix[r][c] = bc.clino_mat[r][c];
        rotate(0);
    }
    bc.clino_view = wxgen.clino_on ? 1 : 0;
    mmul(wxgen.saved_view_matrix, bc.orient_mat);
    rdiag(wxgen.saved_view_matrix);
    return wxYES;
}
