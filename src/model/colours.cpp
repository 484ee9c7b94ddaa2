/*
 * Packs and unpacks colour numbers by byte shifts; the 16-bit conversions and fractions build on
 * the same two routines.
 */
#include "colours.h"

#include <algorithm>

#include "blocks.h"

int rgb2cref(int r, int g, int b) { return r | (g << 8) | (b << 16); }

int cref2rgb(unsigned int c, int i) {
    if (i < 0 || i > 2) return 0;
    return static_cast<int>((c >> (8 * i)) & 0xFFu);
}

double colour_fraction(unsigned int c, int i) { return cref2rgb(c, i) / 255.0; }

int xrgb(unsigned int c, int i) {
    if (i < 0 || i > 2) return 0;
    // Component 128 gives 32896, above 32767, so it returns as -32640.
    int value = static_cast<int>(cref2rgb(c, i) * 257.001);
    return value > 32767 ? value - 65536 : value;
}

namespace {

// A 16-bit channel given either way, brought to 0..65535 and then to 0..255.
int channel_to_byte(int v) {
    // Signed -1 becomes 65535, hence byte 255.
    if (v < 0) v += 65536;
    return (v / 256) & 0xFF;
}

}  // namespace

int mac2win(int r, int g, int b) {
    return rgb2cref(channel_to_byte(r), channel_to_byte(g), channel_to_byte(b));
}

// The table is read from entry 1, so pattern 0 takes entry 1.
int grey_of_pattern(int pattern) { return bc.gray_levels[std::clamp(pattern, 0, palette_colors - 1) + 1]; }
