// Striations: parallel lines on crystal faces, parallel to the edge that the striated face shares
// with a second face, at a fixed spacing, on every symmetry-equivalent face; solid or in random
// dashes; drawn on the 2D device or in the OpenGL picture.
#pragma once

// Draw all striations: type 0 on the 2D device, 1 in the OpenGL picture, 2 nowhere.
void striate(int type);

// One striation segment in model coordinates on the 2D device; 0 when drawing must stop.
int drwstrstd(double x1, double y1, double z1, double x2, double y2, double z2);

// The segment as random dashes on the back-end of type (0 the 2D device, 1 OpenGL).
// False when drawing must stop.
bool randline(double x1, double y1, double z1, double x2, double y2, double z2, int type);
