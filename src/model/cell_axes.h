// The axes of a unit cell in the model's Cartesian frame, from its edges and angles: the direct
// axes A, B, C and the reciprocal axes, before any check or rotation of the caller's.
#pragma once

struct CellAxes {
    double cos_alpha, cos_beta, cos_gamma, sin_alpha;
    // (V / abc)^2 = 1 + 2 cos(alpha) cos(beta) cos(gamma) - the three squared cosines; angles that
    // close into no cell make it 0 or less, and the axes that need its root are then no numbers.
    double volume_squared;
    double direct[3][3];  // rows A, B, C: C along z, B in the y-z plane
    double recip[3][3];   // rows B x C, C x A, A x B: the reciprocal axes times the cell's volume
};

// The axes of the cell a, b, c, alpha, beta, gamma (angles in degrees).
CellAxes cell_axes(double a, double b, double c, double alpha, double beta, double gamma);

// Rows B x C, C x A, A x B of the axes given as rows A, B, C.
void reciprocal_rows(const double direct[3][3], double recip[3][3]);
