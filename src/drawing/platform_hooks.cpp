// Platform hooks of the output code.
#include "drawing/platform_hooks.h"

#include "blocks.h"

int getbackground() { return wxgen.draw_mode == draw_mode_anaglyph ? wxgen.anaglyph_background : wxgen.background_color; }

double getdeltyp(double) { return 0.0; }

bool getstpair() {
    const int mode = wxgen.draw_mode;
    return (mode == 1 || mode == 3 || mode == 4) && !wxgen.no_stereo_split;
}

void titlerecenter() {}
void movie_preloop() {}
void pstitle() {}
void psfont() {}
