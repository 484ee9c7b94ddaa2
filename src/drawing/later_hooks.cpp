// Empty entry points of the drawing features that are not built yet (see later_hooks.h).
#include "drawing/later_hooks.h"

void labeloop(int) {}
void labelgen(double, double, const char*, const char*, int) {}

void cmxplt(double, double, double, double, int) {}
void chpen(int) {}
void srtpen() {}
void recpen() {}

void htwin(int, int) {}

void fillsub() {}
void colfac(int, double, double, double, int&, double&) {}

void clcsec() {}
void plotsc() {}
void mulsec() {}
void mullin() {}

void striate(int) {}

void stnet() {}
void plgrid() {}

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
void rgbsurf(int, double, unsigned&) {}
void polyps(int, int) {}
void pslcap(double&, double&) {}
void poston(double, double) {}
void postoff() {}
