// Off-screen 3D pictures for the outputs: the current blocks handed to the renderer program
// (kaldex_render, beside the program), which draws them with OSMesa into a PPM file.
#pragma once

#include <string>

// Draw the 3D picture of w x h pixels into the PPM file at out_path. On failure the renderer's
// message is shown (caption "Error") and false returned.
bool render_offscreen(int w, int h, const std::string& out_path);

// Whether the renderer program is there to draw a 3D picture off the screen.
bool offscreen_renderer_present();

// The renderer's message for its exit status (empty for success).
std::string offscreen_message(int status);
