// Corners of a crystal: every triple of listed face planes is intersected; points inside every
// listed face become corners, and points that coincide are merged into one corner that collects
// all faces meeting there.
#pragma once

// Corners of the current crystal from its face list.
void seg4();

// Intersect three planes and record the point. The planes come in wxgen.work_matrix1 (row r =
// unit normal of the r-th face) and wxgen.rot_angles (their distances), the face numbers in
// bc.work_20, bc.work_44, bc.work_52 and, for the twin variants, two crystal numbers in
// bc.work_48 and bc.work_56. (0, 0) is the plain variant; (0, 1) and (1, 1) are the variants of
// the composition-plane cut and of interpenetration twins. The point is left in bc.vtmp[2].
void iloop(int check_crystals, int twin_mode);

// Tolerances of the corner search (absolute, in central-distance units).
constexpr double corner_match_tolerance = 0.0001;  // coinciding corners
constexpr double inside_tolerance = 1e-5;          // a point inside a face
