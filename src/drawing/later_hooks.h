// Entry points of drawing features that are not built yet. Each does nothing for now, so that
// the 2D drawing calls them at their places in the drawing order; a feature replaces its group
// here with the real functions (same names and arguments) in a file of its own.
#pragma once

// ---- Face and axis labels ----
// Label the front faces (back 0) or the back faces (back 1) of every crystal.
void labeloop(int back);
// One label at drawing point (y, z); with with_bar the bar line above it too.
void labelgen(double y, double z, const char* name, const char* bar, int with_bar);

// ---- Pen plotter ----
// One pen-plotter line in drawing units.
void cmxplt(double y1, double z1, double y2, double z2, int back);
// Put a pen into the plotter.
void chpen(int pen);
// Start and replay the pen sorting of the section drawing.
void srtpen();
void recpen();

// ---- Hidden lines between crystals ----
// Draw edges first..last with the parts hidden by other crystals removed.
void htwin(int first, int last);

// ---- Face fills and shading ----
// Paint the filled or shaded faces of all crystals.
void fillsub();
// Shade (and, with want_pattern, the black-and-white pattern) of a face of the given lightness.
void colfac(int want_pattern, double lightness, double darkest, double top, int& pattern, double& shade);

// ---- Section outline and growth zones ----
// Compute the current section; draw its outline.
void clcsec();
void plotsc();
// Draw all growth zones (per-form laws or epitaxy; linear).
void mulsec();
void mullin();

// ---- Striations ----
// Draw the striation lines (type 0: 2D drawing).
void striate(int type);

// ---- Stereonet and scale grid ----
void stnet();
void plgrid();

// ---- PostScript drawing primitives ----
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
void rgbsurf(int mode, double factor, unsigned& out);
void polyps(int n, int list);
void pslcap(double& height, double& width);
void poston(double v, double h);
void postoff();
