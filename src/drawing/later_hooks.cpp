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
