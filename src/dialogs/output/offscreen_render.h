// Off-screen 3D pictures for the outputs: the current blocks handed to the renderer program
// (kaldex_render, beside the program), which draws them with OSMesa into a PPM file.
#pragma once

#include <string>
#include <vector>

#include "model/shell_calls.h"

// Draw the 3D picture of w x h pixels into rgb (8-bit red, green, blue, rows from the top). On
// failure the reason is shown (caption "Error") and false returned; no temporary file is left
// behind on any road. When a temporary file cannot be written (a full folder, a file-size limit)
// the message is the failure of the user's file, when there is one, with the reason.
bool render_offscreen(int w, int h, std::vector<unsigned char>& rgb, const kaldex::PictureFile& file = {});

// Whether the renderer program is there to draw a 3D picture off the screen.
bool offscreen_renderer_present();

// The renderer's message for its exit status (empty for success).
std::string offscreen_message(int status);

// How a run of the renderer ended: its exit status (-1 when it did not end normally), the signal
// that ended it (0 for none) and what it wrote to its error output.
struct RendererEnd {
    int status = -1;
    int signal = 0;
    std::string errors;
};

// The message for a failed run: the renderer's own text, its error output, or how it ended.
std::string offscreen_failure(const RendererEnd& end, const std::string& picture_path);
