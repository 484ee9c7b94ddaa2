// The entry points of later_hooks.h that draw nothing.
#include "drawing/later_hooks.h"

void clcsec() {}
void plotsc() {}
void mulsec() {}
void mullin() {}
