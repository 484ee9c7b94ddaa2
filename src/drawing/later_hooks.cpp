// The entry points of later_hooks.h that draw nothing.
#include "drawing/later_hooks.h"

void cmxplt(double, double, double, double, int) {}
void chpen(int) {}
void srtpen() {}
void recpen() {}
void spline(double, double, double, double) {}
void cirseg(double, double, double) {}

void clcsec() {}
void plotsc() {}
void mulsec() {}
void mullin() {}

void psmoveto(int, int) {}
void pslineto(int, int) {}
void psstroke() {}
void psnewpath() {}
void psfill() {}
void psdoff() {}
void psdash() {}
void pssetlw(double&) {}
void pssetgray(double) {}
void pssetrgb() {}
void pscirc(double, double, double, double, double) {}
void rgbsurf(int, double, unsigned&) {}
void polyps(int, int) {}
void pslcap(double&, double&) {}
void poston(double, double) {}
void postoff() {}
