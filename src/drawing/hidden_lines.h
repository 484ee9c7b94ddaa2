// Hidden lines between crystals: edges (and striation lines) split where the images of other
// edges cross them, each piece drawn unless a face lies in front of its midpoint; and the
// point-in-face test of the drawing and of face picking.
//
// x is the depth towards the viewer, (y, z) the drawing plane; images of points are (y, z), or
// with perspective the result of perspeq.
#pragma once

#include "ct_bc.h"

// Draw the edges first..last (1-based) with the parts hidden by other crystals removed.
void htwin(const crystal_model& m, drawing_state& ds, int first, int last);

// Make (x1, y1, z1)-(x2, y2, z2) the current segment of the crossing search; edge is the edge
// it belongs to (skipped by the search), 0 for none. An intercrystal segment (tstedg's answer)
// is drawn even where it lies on a face.
void set_current_segment(double x1, double y1, double z1, double x2, double y2, double z2, int edge,
                         bool intercrystal = false);

// Find the crossings of the current segment with the edges that may hide it; they are left
// sorted along the segment in ds.isect_kind, ds.isect_next and ds.isect_val. Returns their number.
int srtedg(const crystal_model& m, drawing_state& ds);

// The crossing search skips edges whose image lies apart from the segment's, and the piece drawer
// faces whose image lies apart from the piece's midpoint; false makes both test every one (for
// comparing the two).
extern bool crossing_boxes;

// Draw the current segment in pieces (after srtedg).
void strhide(const crystal_model& m, drawing_state& ds);

// Draw a 3D segment through the line primitive of the current device unless its midpoint lies
// behind a face that faces the viewer (or on one, unless the current segment is intercrystal).
void segplt(const crystal_model& m, drawing_state& ds, double& x1, double& y1, double& z1, double& x2, double& y2,
            double& z2);

// (x, y, z) := the point of the line P1-P2 whose perspective image is (Y, Z).
void bkproj(double x1, double y1, double z1, double x2, double y2, double z2, double Y, double Z,
            double& x, double& y, double& z);

// inside := 1 when the image point (Y, Z) lies strictly inside the image of the face's outline.
void inface(const crystal_model& m, drawing_state& ds, int face, int& inside, double Y, double Z);

// Parameter tests of the crossing search, t = (v - b) / (a - b): betwin accepts
// -eq_tolerance < t <= 1 + eq_tolerance, betwex eq_tolerance < t <= 1 - eq_tolerance; a failing
// test sets ds.hl_flag to 1, a passing one to 0.
void betwin(drawing_state& ds, double v, double a, double b);
void betwex(drawing_state& ds, double v, double a, double b);

// Around a run of strhide calls outside htwin (striation lines): prepare the images of the
// corners and the outlines of the faces for the current view, and drop them afterwards.
void begin_hidden_line_drawing(const crystal_model& m);
void end_hidden_line_drawing();
