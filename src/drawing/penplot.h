// Pen-plotter output: the 2D drawing as plotter command lines (HP-GL by default) whose command
// words are settings. Lines are scaled to plotter units, clipped to the frame, rounded and turned
// with the output; the section drawing is replayed sorted by pen.
#pragma once

#include "ct_bc.h"

// Ask for the file ("Write a Pen Plotter file", .pgl) and write the whole plot; frame offset and
// size in plotter units.
void ppout(const crystal_model& m, drawing_state& ds, double offset_x, double offset_y, double size_x, double size_y);

// Write the plot to path (through a temporary file in its folder renamed over it). False, with
// one message, when it could not be opened, written or closed; the target is then left as it was.
bool ppout_to_path(const crystal_model& m, drawing_state& ds, const char* path, double offset_x, double offset_y,
                   double size_x, double size_y);

// One line in drawing units (the pen-plotter line primitive); back marks a back line.
void cmxplt(const drawing_state& ds, double y1, double z1, double y2, double z2, int back);
// A move to (x1, y1) and, when that was written, a draw to (x2, y2), in plotter units.
bool pline(int x1, int y1, int x2, int y2);
// A line from scaled coordinates relative to the origin, without clipping.
void spline(const drawing_state& ds, double x1, double y1, double x2, double y2);
// A circle of radius r around (x, y), scaled coordinates relative to the origin, as chords.
void cirseg(const drawing_state& ds, double x, double y, double r);
// Clip the segment to the window in ds.penplot_clip; outside is set when nothing of it is left,
// start_moved when the start point was moved onto the window's edge.
void penclip(const drawing_state& ds, int& outside, int& start_moved, double x1, double y1, double x2, double y2,
             double& cx1, double& cy1, double& cx2, double& cy2);
// Put a pen into the plotter (a pen-select command, or by hand after a prompt).
void chpen(drawing_state& ds, int pen);
// Write wxgen.out_line to the open plot file; false when it could not be written.
bool ppwrite();

// Pen sorting of the section drawing: start, note the pen of the lines that follow, keep one
// line (drawing units), and replay the kept lines pen by pen.
void srtpen(drawing_state& ds);
void lstpen(drawing_state& ds, int pen);
void savpen(const drawing_state& ds, double x1, double y1, double x2, double y2);
void recpen(drawing_state& ds);
