// Platform hooks of the output code.
#include "drawing/platform_hooks.h"

#include "blocks.h"

int getbackground() { return wxgen.draw_mode == draw_mode_anaglyph ? wxgen.anaglyph_background : wxgen.background_color; }

bool getstpair() {
    const int mode = wxgen.draw_mode;
    const bool split_stereo =
        mode == draw_mode_2d_stereo || mode == draw_mode_gl_stereo || mode == draw_mode_quad_stereo;
    // no_stereo_split overrides the mode: quad stereo with it set gives false, and a mode outside
    // the three above gives false whatever the setting.
    return split_stereo && !wxgen.no_stereo_split;
}

void titlerecenter() {}
void movie_preloop() {}
void pstitle() {}
void psfont() {}
