// View rotation: the model is turned in place by the incremental matrix wxgen.view_matrix.
// Matrices are double [4][4], [row][column] 1..3; points are row vectors, v' = v * M.
#pragma once

#include <functional>

#include "ct_bc.h"

// M := identity.
void rdiag(double M[4][4]);

// B := B * A (A unchanged).
void mmul(const double A[4][4], double B[4][4]);

// view_matrix := view_matrix * R, R the right-handed turn by angle degrees about rot_angles.
void rotmat(const double& angle);

// view_matrix := view_matrix * Rx(rot0[1]) * Ry(rot0[2]) * Rz(rot0[3]).
void inimat();

// Parts of the model that rotate turns.
constexpr int rotate_whole_model = 0;
constexpr int rotate_crystals_before_current = 1;
constexpr int rotate_current_crystal = 2;  // the symmetry elements stay as they are

// Apply view_matrix to the part of the model that mode names.
void rotate(int mode);

// Turn every crystal by angle degrees about the vertical screen axis, as the two pictures of a
// stereo pair are turned; the light turns with them when carry_light is set. view_matrix is
// left holding that turn.
void turn_about_vertical(double angle, bool carry_light);

// The two pictures of a stereo pair: every crystal and the light turned by +angle, pass(m, 1),
// turned by -angle, pass(m, 2), and back to the starting orientation with view_matrix the identity.
using StereoPass = std::function<void(const crystal_model& m, int pass)>;
void stereo_pair_views(double angle, const StereoPass& pass);

// Switch the stereonet view on or off (a quarter turn about +y).
void stonof();

// to := from (rows and columns 1..3).
void copy_matrix(const double from[4][4], double to[4][4]);

// (x, y, z) := (x, y, z) . M, the row vector turned by M.
inline void turn(const double m[4][4], double& x, double& y, double& z) {
    const double nx = x * m[1][1] + y * m[2][1] + z * m[3][1];
    const double ny = x * m[1][2] + y * m[2][2] + z * m[3][2];
    const double nz = x * m[1][3] + y * m[2][3] + z * m[3][3];
    x = nx;
    y = ny;
    z = nz;
}
