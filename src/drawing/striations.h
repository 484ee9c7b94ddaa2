// Striations: parallel lines on crystal faces, parallel to the edge that the striated face shares
// with a second face, at a fixed spacing, on every symmetry-equivalent face; solid or in random
// dashes; drawn on the 2D device or handed to a 3D back-end.
#pragma once

// Draw all striations: type 0 on the 2D device, 1 through the 3D line back-end, 2 nowhere.
void striate(int type);

// One striation segment in model coordinates on the 2D device; 0 when drawing must stop.
int drwstrstd(double x1, double y1, double z1, double x2, double y2, double z2);

// The segment as random dashes through the back-end of type (0 the 2D device).
// False when drawing must stop.
bool randline(double x1, double y1, double z1, double x2, double y2, double z2, int type);

// The 3D back-end of type 1: a line routine (0 to stop) and the routine that sets the striation
// colour before the lines. The 3D scene installs them; until then type 1 draws nothing.
using StriationLine3d = int (*)(double x1, double y1, double z1, double x2, double y2, double z2);
using StriationColour3d = void (*)();
void set_striation_3d_backend(StriationLine3d line, StriationColour3d colour);
