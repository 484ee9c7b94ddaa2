// Entry points that the 2D drawing calls at their places in the drawing order for the pen
// plotter, the PostScript primitives and the section outlines. The section ones do nothing here;
// a group that draws moves out of this file into one of its own, with the same names and arguments.
#pragma once

// ---- Pen plotter ----
#include "drawing/penplot.h"

// ---- Section outline and growth zones ----
// Compute the current section; draw its outline.
void clcsec();
void plotsc();
// Draw all growth zones (per-form laws or epitaxy; linear).
void mulsec();
void mullin();

// ---- PostScript drawing primitives ----
#include "drawing/ps_primitives.h"
