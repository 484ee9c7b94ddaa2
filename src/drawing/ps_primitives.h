// PostScript drawing primitives: while wxgen.output_device is output_device_postscript the 2D
// drawing writes through these into wxgen.ps_file, using the procedures of the prolog (ztdict).
// Every line goes through ps_put, which notes a failed write for the writer to report once.
#pragma once

#include <cstdio>

#include "ct_bc.h"
#include "wxgen.h"

// Write one line (a newline is added) to wxgen.ps_file; nothing when no file is open.
void ps_put(const char* line);
// Format into wxgen.out_line and write it.
template <typename... Args>
void ps_put_format(const char* format, Args... args) {
    std::snprintf(wxgen.out_line, sizeof wxgen.out_line, format, args...);
    ps_put(wxgen.out_line);
}
// Forget / ask about a failed write since the last reset.
void ps_reset_write_state();
bool ps_write_ok();
// errno of the first failed write since the reset.
int ps_write_error();

// The contents of wxgen.out_line as one line.
void psopt();

void psmoveto(int x, int y);
void pslineto(int x, int y);
void psstroke();
void psnewpath();
void psfill();
void psdoff();
void psdash();
void pssetlw(double& width);
void pssetgray(double level);
void pssetrgb();
// Arc of radius r about the drawing point (x, y), written from angle a2 to a1 (degrees).
void pscirc(double x, double y, double r, double a1, double a2);
// Mode 0: out := picked_color scaled by factor; any other mode: ps_rgb := picked_color * factor / 255.
void rgbsurf(int mode, double factor, unsigned& out);
// Outline of the polygon of n points of poly_points (list 1) or poly_points2 (any other list).
void polyps(int n, int list);
// Page frame: round caps and joins, clip to the frame, background fill in colour output.
void pslcap(double& height, double& width);
// A second prolog and its closing "end".
void poston(const drawing_state& ds, double v, double h);
void postoff();

// The prolog: dictionary ztdict and its procedures, ending with the label font line.
void ztdict(const drawing_state& ds);
// "/<face> findfont <-size> scalefont setfont" for the label font in dots.
void psdictfonts(const drawing_state& ds);
