// Fixed points where a port could add platform work to the OpenGL, PostScript, raster and movie
// output. Here they are empty or give constant answers.
#pragma once

// Background of the picture: the anaglyph background in anaglyph mode, else the background colour.
int getbackground();

// True for the side-by-side and quad-buffered stereo drawing modes unless the views are not to be split.
bool getstpair();

// Before a raster or movie loop.
void titlerecenter();
void movie_preloop();

// While the PostScript prolog and trailer are written.
void pstitle();
void psfont();
