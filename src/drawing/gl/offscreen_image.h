// Pixel buffers of the off-screen pictures: row order and the binary PPM file they are kept in.
#pragma once

#include <string>
#include <vector>

// Largest width or height of an off-screen picture, pixels.
inline constexpr long max_picture_side = 16384;

// Pack a w x h RGBA buffer into RGB in place (the first w x h x 3 bytes).
void rgba_to_rgb(unsigned char* pixels, int w, int h);

// Swap the rows of a w x h RGB buffer (GL reads bottom-up; pictures run top-down).
void flip_rows(unsigned char* rgb, int w, int h);

// Write a w x h RGB buffer as a binary PPM into path (a file the caller owns and removes); false,
// errno telling why, when a write or the close failed.
bool write_ppm(const std::string& path, const unsigned char* rgb, int w, int h);

// Read a binary PPM written by write_ppm; false when it is not one.
bool read_ppm(const std::string& path, std::vector<unsigned char>& rgb, int& w, int& h);
