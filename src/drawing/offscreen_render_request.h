// The off-screen 3D picture the print, EPS and raster writers ask for; the shell implements it (it
// runs the renderer program beside the program).
#pragma once

#include <vector>

// Draw the 3D picture of w x h pixels into rgb (8-bit red, green, blue, rows from the top). On
// failure the reason is shown (caption "Error") and false returned; no temporary file is left
// behind on any road.
bool render_offscreen(int w, int h, std::vector<unsigned char>& rgb);
