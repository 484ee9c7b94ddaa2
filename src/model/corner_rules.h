// The rules by which the corner engine compares face normals: one spelling each, for the corner
// search, the touching-plane rule and the composition-plane cut. (Points are compared by
// LengthScale in corners.h.)
#pragma once

#include "blocks.h"

// Unit normals whose determinant is at most this meet in no single point: a corner of three
// normals 1e-4 apart still has a determinant near 1e-8.
inline double meet_det() { return 2e-3 * wxgen.eq_tolerance; }

// The determinant of the unit normals of faces f, g and h.
inline double normal_det(int f, int g, int h) {
    return bc.face_nx[f] * (bc.face_ny[g] * bc.face_nz[h] - bc.face_nz[g] * bc.face_ny[h]) +
           bc.face_ny[f] * (bc.face_nz[g] * bc.face_nx[h] - bc.face_nx[g] * bc.face_nz[h]) +
           bc.face_nz[f] * (bc.face_nx[g] * bc.face_ny[h] - bc.face_ny[g] * bc.face_nx[h]);
}

// Faces f and g have one outward normal, within eq_tolerance as an angle: through one corner they
// are one plane.
inline bool same_normal(int f, int g) {
    const double dot = bc.face_nx[f] * bc.face_nx[g] + bc.face_ny[f] * bc.face_ny[g] + bc.face_nz[f] * bc.face_nz[g];
    if (!(dot > 0.5)) return false;
    const double x = bc.face_ny[f] * bc.face_nz[g] - bc.face_nz[f] * bc.face_ny[g];
    const double y = bc.face_nz[f] * bc.face_nx[g] - bc.face_nx[f] * bc.face_nz[g];
    const double z = bc.face_nx[f] * bc.face_ny[g] - bc.face_ny[f] * bc.face_nx[g];
    return x * x + y * y + z * z <= wxgen.eq_tolerance * wxgen.eq_tolerance;
}
