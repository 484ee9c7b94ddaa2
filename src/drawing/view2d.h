// One view of the 2D drawing: fills, striations, back, imaginary and front edges with the face
// labels between them, and the crystal axes, in that order, on the current output device.
#pragma once

#include "ct_bc.h"

// Draw one view of the computed crystal.
void plot(const crystal_model& m, drawing_state& ds);

// Which edges edglup draws.
constexpr int edges_all = 0;
constexpr int edges_real = 1;            // only edges between two real faces
constexpr int edges_one_imaginary = 2;   // only edges with one imaginary face

// Draw edges first..last (1-based) of one visibility class (back 0 front edges, 1 back edges)
// that mode (edges_* above) selects.
void edglup(const crystal_model& m, drawing_state& ds, int first, int last, int back, int mode);

// Line-width set-up of a view: the screen width on the screen, else the output width.
// on_screen says whether the view is drawn on the screen.
void line_width_setup(drawing_state& ds, bool on_screen);

// Hand one line in drawing units to the primitive of the current device.
void device_line(const drawing_state& ds, double y1, double z1, double y2, double z2, int back);
