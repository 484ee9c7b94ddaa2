// The off-screen 3D picture the print and EPS writers ask for; the shell implements it (it runs
// the renderer program beside the program).
#pragma once

#include <string>

// Draw the 3D picture of w x h pixels into the PPM file at out_path. On failure the renderer's
// message is shown (caption "Error") and false returned.
bool render_offscreen(int w, int h, const std::string& out_path);
