// The 3D picture as EPS: an RGB image of the off-screen rendering in a PostScript level-2 image
// dictionary, its samples RunLength- and then ASCII85-encoded in the file itself.
#pragma once

#include <cstddef>
#include <string>

// Frame in dots at wxgen.ps_dpi (offset across, offset down, width, height); flag is not used.
void ps3dout(double x0, double y0, double w, double h, int flag);

// The image width for a frame width: rounded half away from zero, then up to a multiple of 4.
int ps3d_image_width(double w);

// PackBits (the RunLengthDecode filter's format) of the bytes, closed by the end mark 128.
std::string runlength_encode(const unsigned char* data, std::size_t n);
// ASCII85 of the bytes in lines of at most 64 characters, closed by "~>".
std::string ascii85_encode(const std::string& data);
