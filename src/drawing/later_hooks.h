// Entry points that the 2D drawing calls at their places in the drawing order for the pen
// plotter, the PostScript primitives and the section outlines. Here each one does nothing; a
// group that draws moves out of this file into one of its own, with the same names and arguments.
#pragma once

// ---- Pen plotter ----
// One pen-plotter line in drawing units.
void cmxplt(double y1, double z1, double y2, double z2, int back);
// Put a pen into the plotter.
void chpen(int pen);
// Start and replay the pen sorting of the section drawing.
void srtpen();
void recpen();
// Line and chord circle from scaled coordinates relative to the plotter origin.
void spline(double x1, double y1, double x2, double y2);
void cirseg(double x, double y, double r);

// ---- Section outline and growth zones ----
// Compute the current section; draw its outline.
void clcsec();
void plotsc();
// Draw all growth zones (per-form laws or epitaxy; linear).
void mulsec();
void mullin();

// ---- PostScript drawing primitives ----
#include "drawing/ps_primitives.h"
