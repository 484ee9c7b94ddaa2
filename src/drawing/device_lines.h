// Line primitives of the 2D drawing: screen and hard-copy lines with dashed back lines, widened
// lines as filled polygons, and the line-width set-up of the current output device.
//
// The device is chosen by wxgen.output_device: 0 screen, 1 another device context (printer
// page, raster bitmap), 2 PostScript, 3 pen plotter (own primitive), 4 end of a 3D EPS file
// (nothing is drawn). Drawing coordinates are y across and z up, in central-distance units.
#pragma once

#include "ct_bc.h"
#include "wxgen.h"

// The drawing goes to a device context (the screen or another one), or to the pen plotter.
inline bool drawing_on_device_context() {
    return wxgen.output_device == output_device_screen || wxgen.output_device == output_device_dc;
}
inline bool drawing_on_plotter() { return wxgen.output_device == output_device_plotter; }

// Screen line from (y1, z1) to (y2, z2); back non-zero marks a back line (dashed when
// ds.back_edge_style is 1).
void scrplt(const drawing_state& ds, double y1, double z1, double y2, double z2, int back);

// Hard-copy line (output devices 1, 2 and 4).
void dotplt(const drawing_state& ds, double y1, double z1, double y2, double z2, int back);

// Widened line of width ds.line_width_out as a 15-point polygon with rounded ends, from scaled
// coordinates (dots from the view centre); zero_width non-zero collapses it onto the segment.
void wdline(const drawing_state& ds, int zero_width, double X1, double Y1, double X2, double Y2);

// Thin hard-copy line from scaled coordinates: no dashes, no widening.
void dline(double X1, double Y1, double X2, double Y2);

// One device-context line between device pixels.
void mydrawline(int x1, int y1, int x2, int y2);

// Line-width set-up for a width in inches on the current device.
void psize(drawing_state& ds, double width);

// Busy cursor on (non-zero) or back to the arrow.
void setwatch(int on);
