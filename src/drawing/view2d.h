// One view of the 2D drawing: fills, striations, back, imaginary and front edges with the face
// labels between them, and the crystal axes, in that order, on the current output device.
#pragma once

// Draw one view of the computed crystal.
void plot();

// Draw edges first..last (1-based) of one visibility class: back 0 front edges, 1 back edges;
// mode 0 all edges, 1 only edges between two real faces, 2 only edges with one imaginary face.
void edglup(int first, int last, int back, int mode);

// Line-width set-up of a view: the screen width on the screen, else the output width.
// on_screen says whether the view is drawn on the screen.
void line_width_setup(bool on_screen);

// Hand one line in drawing units to the primitive of the current device.
void device_line(double y1, double z1, double y2, double z2, int back);
