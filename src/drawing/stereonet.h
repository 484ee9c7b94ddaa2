// The stereographic projection beside the crystal: the primitive circle with its two diameters,
// a symbol per face pole (circle above, cross below the drawing plane) and per crystal axis
// (square above, plus below), projected along the current line of sight.
#pragma once

#include "ct_bc.h"

// Pole of direction (x, y, z) on the unit net: (Y, Z); upper is true for the hemisphere towards
// the viewer.
void stereonet_pole(double x, double y, double z, double& Y, double& Z, bool& upper);

// Draw the net and all poles on the current device, centred on the current view centre.
void stnet(const crystal_model& m, drawing_state& ds);

// Circle of radius r (device units) about the scaled point (a, b) on a device context.
void sccir(const drawing_state& ds, double r, double a, double b);
