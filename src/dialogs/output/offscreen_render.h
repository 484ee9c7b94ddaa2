// Off-screen 3D pictures for the outputs: the current blocks handed to the renderer program
// (kaldex_render, beside the program), which draws them with OSMesa into a PPM file.
#pragma once

#include <string>

#include "drawing/offscreen_render_request.h"  // render_offscreen

// Whether the renderer program is there to draw a 3D picture off the screen.
bool offscreen_renderer_present();

// The renderer's message for its exit status (empty for success).
std::string offscreen_message(int status);
