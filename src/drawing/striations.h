// Striations: parallel lines on crystal faces, parallel to the edge that the striated face shares
// with a second face, at a fixed spacing, on every symmetry-equivalent face; solid or in random
// dashes; drawn on the 2D device or in the OpenGL picture.
#pragma once

#include "ct_bc.h"

// Where striate and randline draw.
constexpr int striations_2d = 0;
constexpr int striations_gl = 1;
constexpr int striations_nowhere = 2;

// Draw all striations on the back-end of type (striations_* above).
void striate(const crystal_model& m, drawing_state& ds, int type);

// One striation segment in model coordinates on the 2D device; 0 when drawing must stop.
int drwstrstd(const crystal_model& m, drawing_state& ds, double x1, double y1, double z1, double x2, double y2,
              double z2);

// The segment as random dashes on the back-end of type.
// False when drawing must stop.
bool randline(const crystal_model& m, drawing_state& ds, double x1, double y1, double z1, double x2, double y2,
              double z2, int type);
