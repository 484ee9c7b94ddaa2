// Rounding and the two mappings from scaled drawing coordinates to device dots, shared by the
// line, polygon and fill routines of the 2D drawing.
#pragma once

#include "blocks.h"

// Round half away from zero.
inline int round_half_away(double v) {
    return v >= 0.0 ? static_cast<int>(v + 0.5) : static_cast<int>(v - 0.5);
}

// Screen: X across, Y up (dots from the drawing origin) to device x, y (y grows downwards).
inline void map_screen(double X, double Y, int& x, int& y) {
    x = round_half_away(wxgen.center_x + X);
    y = round_half_away(wxgen.center_y - Y);
}

// Hard copy: the view's device centre, the resolution ratio and the orientation (0 = turned).
inline void map_hard_copy(double X, double Y, int& x, int& y) {
    if (wxgen.output_orientation) {
        x = round_half_away(wxgen.device_offset_x + X * wxgen.output_dpi_ratio);
        y = round_half_away(wxgen.device_offset_y - Y);
    } else {
        x = round_half_away(wxgen.device_offset_x + Y * wxgen.output_dpi_ratio);
        y = round_half_away(wxgen.device_offset_y + X);
    }
}
