/*
 * Turns the model's stored coordinates in place with 3 by 3 matrices acting on row vectors. rotmat
 * and inimat only compose a turn into wxgen.view_matrix, and rotate then applies that matrix to
 * corners, faces, crystal axes and, depending on mode, the symmetry elements. Because the
 * coordinates are overwritten, every rotate adds to the turns before it, so code that wants one
 * separate turn first resets view_matrix with rdiag. The stereo pair and the stereonet switch are
 * built from such steps and undo them by opposite turns. The work matrices in wxgen are shared
 * scratch space that several of these functions overwrite.
 */
#include "rotation.h"

#include <cmath>

#include "blocks.h"

void rdiag(double M[4][4]) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) M[r][c] = r == c ? 1.0 : 0.0;
}

void mmul(const double A[4][4], double B[4][4]) {
    // The product is built aside because each element needs a whole row of the old B.
    double p[4][4];
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) p[r][c] = B[r][1] * A[1][c] + B[r][2] * A[2][c] + B[r][3] * A[3][c];
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) B[r][c] = p[r][c];
}

void copy_matrix(const double from[4][4], double to[4][4]) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) to[r][c] = from[r][c];
}

namespace {

// The 1-based vector v[1..3] turned by M.
inline void turn_one_based(const double m[4][4], double* v) { ::turn(m, v[1], v[2], v[3]); }

int clamp_to(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }

// Turn the axis and reciprocal-axis rows of crystal k.
void turn_crystal_axes(int k) {
    // Each crystal keeps a matrix as nine numbers, three per axis. They are spread into 1-based
    // rows so that mmul turns all three row vectors at once. This overwrites whatever rotmat or
    // inimat left in the work matrices.
    double (*mats[2])[cap_crystals + 1] = {bc.xtl_axes, bc.xtl_recip};
    double (*work[2])[4] = {wxgen.work_matrix1, wxgen.work_matrix2};
    for (int m = 0; m < 2; ++m) {
        for (int axis = 0; axis < 3; ++axis)
            for (int c = 0; c < 3; ++c) work[m][axis + 1][c + 1] = mats[m][3 * axis + c][k];
        mmul(wxgen.view_matrix, work[m]);
        for (int axis = 0; axis < 3; ++axis)
            for (int c = 0; c < 3; ++c) mats[m][3 * axis + c][k] = work[m][axis + 1][c + 1];
    }
}

}  // namespace

void rotmat(const double& angle) {
    // The matrix is built from the unit quaternion (w; x, y, z) of the half angle. For 90 degrees
    // about z, w and z are both 0.7071, so R[1][2] = 2wz = 1 and R[1][1] = 0, and the point (1, 0,
    // 0) goes to (0, 1, 0).
    const double half = wxgen.deg_to_rad * angle / 2.0;
    const double s = std::sin(half);
    const double w = std::cos(half);
    const double* r = wxgen.rot_angles;
    // The axis may have any length, since it is divided out below.
    const double len = std::sqrt(r[1] * r[1] + r[2] * r[2] + r[3] * r[3]);
    double R[4][4];
    if (len == 0.0) {
        rdiag(R);  // no axis, no turn
    } else {
        const double x = s * r[1] / len, y = s * r[2] / len, z = s * r[3] / len;
        R[1][1] = 1.0 - 2.0 * (y * y + z * z);
        R[1][2] = 2.0 * (x * y + w * z);
        R[1][3] = 2.0 * (x * z - w * y);
        R[2][1] = 2.0 * (x * y - w * z);
        R[2][2] = 1.0 - 2.0 * (x * x + z * z);
        R[2][3] = 2.0 * (y * z + w * x);
        R[3][1] = 2.0 * (x * z + w * y);
        R[3][2] = 2.0 * (y * z - w * x);
        R[3][3] = 1.0 - 2.0 * (x * x + y * y);
    }
    // The work matrices keep the view matrix from before the turn and the turn itself. The first
    // copy must therefore come before mmul.
    copy_matrix(wxgen.view_matrix, wxgen.work_matrix1);
    copy_matrix(R, wxgen.work_matrix2);
    mmul(R, wxgen.view_matrix);
}

void inimat() {
    double product[4][4];
    copy_matrix(wxgen.view_matrix, product);
    for (int axis = 1; axis <= 3; ++axis) {
        const double angle = bc.rot0[axis];
        // A zero angle adds nothing to the product and also leaves the work matrices as they were.
        if (angle == 0.0) continue;
        const double c = std::cos(angle * wxgen.deg_to_rad);
        const double s = std::sin(angle * wxgen.deg_to_rad);
        double e[4][4];
        rdiag(e);
        if (axis == 1) {
            e[2][2] = c, e[2][3] = s, e[3][2] = -s, e[3][3] = c;
        } else if (axis == 2) {
            e[1][1] = c, e[1][3] = -s, e[3][1] = s, e[3][3] = c;
        } else {
            e[1][1] = c, e[1][2] = s, e[2][1] = -s, e[2][2] = c;
        }
        // Each turn is multiplied on the right, so with row vectors the turn about x acts first
        // and the one about z last.
        mmul(e, product);
        copy_matrix(e, wxgen.work_matrix1);
        copy_matrix(product, wxgen.work_matrix2);
    }
    copy_matrix(product, wxgen.view_matrix);
}

void rotate(int mode) {
    if (mode < rotate_whole_model || mode > rotate_current_crystal) return;
    const double (*v)[4] = wxgen.view_matrix;
    const int k = clamp_to(bc.cur_crystal, 1, cap_crystals);

    // Ranges start out empty (1 to 0), so one that a mode does not set turns nothing.
    int corner_from = 1, corner_to = 0, face_from = 1, face_to = 0, xtl_from = 1, xtl_to = 0;
    if (mode == rotate_whole_model) {
        // Corners added from a section lie directly behind ncorner and must turn with the model.
        corner_to = bc.ncorner + bc.section_added_corners;
        face_to = bc.nface;
        xtl_to = bc.ncrystal;
    } else if (mode == rotate_crystals_before_current) {
        corner_to = bc.xtl_corner_first[k] - 1;
        face_to = bc.xtl_face_first[k] - 1;
        xtl_to = k - 1;
    } else {
        corner_from = bc.xtl_corner_first[k];
        corner_to = bc.xtl_corner_last[k];
        face_from = bc.xtl_face_first[k];
        face_to = bc.xtl_face_last[k];
        xtl_from = xtl_to = k;
    }
    // Starts may be clamped to one past the capacity and ends to 0, so a range wholly outside the
    // arrays becomes empty instead of touching the last entry.
    corner_from = clamp_to(corner_from, 1, cap_corners + 1);
    corner_to = clamp_to(corner_to, 0, cap_corners);
    face_from = clamp_to(face_from, 1, cap_faces + 1);
    face_to = clamp_to(face_to, 0, cap_faces);
    xtl_from = clamp_to(xtl_from, 1, cap_crystals + 1);
    xtl_to = clamp_to(xtl_to, 0, cap_crystals);

    for (int c = corner_from; c <= corner_to; ++c) turn(v, bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]);
    for (int f = face_from; f <= face_to; ++f) {
        turn(v, bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]);
        turn_one_based(v, bc.face_centre[f]);
    }
    for (int x = xtl_from; x <= xtl_to; ++x) turn_crystal_axes(x);

    if (mode != rotate_current_crystal) {
        // saved_view_matrix gathers the turns of modes 0 and 1, while a turn of the current
        // crystal alone leaves it unchanged.
        mmul(wxgen.view_matrix, wxgen.saved_view_matrix);
        const int nsym = clamp_to(bc.nsym_vectors, 0, cap_sym_elements);
        for (int b = 1; b <= 3; ++b)
            for (int i = 1; i <= nsym; ++i) turn_one_based(v, bc.symel_vectors[b][i]);
    }
    // The light stays fixed during ordinary turns and follows only while turn_about_vertical has
    // raised this flag.
    if (bc.stereo_rotation_done) turn_one_based(v, bc.illumination);
    turn_one_based(v, wxgen.model_centre);
    bc.rotate_before_replot = 0;
}

void turn_about_vertical(double angle, bool carry_light) {
    wxgen.rot_angles[1] = 0.0;
    wxgen.rot_angles[2] = 0.0;
    wxgen.rot_angles[3] = 1.0;
    // Without the reset, the turn already applied by an earlier rotate would be applied a second
    // time.
    rdiag(wxgen.view_matrix);
    rotmat(angle);
    bc.stereo_rotation_done = carry_light ? 1 : 0;
    rotate(0);
    // The flag is lowered again so that later turns leave the light where it is.
    bc.stereo_rotation_done = 0;
}

void stereo_pair_views(double angle, const StereoPass& pass) {
    turn_about_vertical(angle, true);
    pass(bc, 1);
    // The turns add up to zero: for an angle of 3 the model stands at 3, then at -3, and the last
    // turn brings it back to 0.
    turn_about_vertical(-2.0 * angle, true);
    pass(bc, 2);
    turn_about_vertical(angle, true);
    rdiag(wxgen.view_matrix);
}

void stonof() {
    if (bc.display_mode != display_mode_stereonet) {
        if (wxgen.clino_on) {
            // The transpose of a rotation is its inverse, so this takes the clino turn back out
            // before the quarter turn.
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c <= 3; ++c) wxgen.view_matrix[r][c] = bc.clino_mat[c][r];
            rotate(0);
        }
        rdiag(wxgen.view_matrix);
        wxgen.rot_angles[1] = 0.0;
        wxgen.rot_angles[2] = 1.0;
        wxgen.rot_angles[3] = 0.0;
        rotmat(90.0);
        rotate(0);
        bc.display_mode = display_mode_stereonet;
        // While the stereonet is shown, clino_matrix holds the quarter turn. Switching off puts
        // clino_mat or the identity back there.
        copy_matrix(wxgen.view_matrix, wxgen.clino_matrix);
        // The displacement is set aside and zeroed for the stereonet, then restored when it is
        // switched off.
        bc.stonof_save[1] = wxgen.disp_h;
        bc.stonof_save[2] = wxgen.disp_v;
        wxgen.disp_h = 0.0;
        wxgen.disp_v = 0.0;
    } else {
        // Switching off undoes the steps in reverse order, first the quarter turn and then the
        // clino turn, because rotations about different axes do not commute.
        rdiag(wxgen.view_matrix);
        wxgen.rot_angles[1] = 0.0;
        wxgen.rot_angles[2] = 1.0;
        wxgen.rot_angles[3] = 0.0;
        rotmat(-90.0);
        rotate(0);
        if (wxgen.clino_on) {
            copy_matrix(bc.clino_mat, wxgen.view_matrix);
            copy_matrix(bc.clino_mat, wxgen.clino_matrix);
            rotate(0);
        } else {
            rdiag(wxgen.clino_matrix);
        }
        wxgen.disp_h = bc.stonof_save[1];
        wxgen.disp_v = bc.stonof_save[2];
        bc.display_mode = display_mode_standard;
    }
}
