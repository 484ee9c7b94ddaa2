// Pictures built into the program: the cursor table, the side-panel bitmaps and the frames'
// icon hook.
#pragma once

#include <wx/bitmap.h>

class wxFrame;

// Fill the cursor table wxgen_gui.cursors: [0] cross, [1] arrow, [2] hourglass, [3] circle
// arrow (mouse drags), [4] rotation cursor, [5] sizing cursor.
void makecursors();

// Built-in picture 0..22 as a bitmap; the null bitmap for any other index.
// 11..16 are the rotation buttons of the left side panel (clockwise, anticlockwise, up, down,
// left, right), 17 and 18 the frames with arrows of the right side panel.
wxBitmap ZentroBitmaps(unsigned index);

// The frames' icon hook: on this platform the window icon is left to the toolkit.
void myseticon(wxFrame* frame, const char* name);

// The 32 x 32 pictures of the two drawn cursors, "a" set and "b" clear, and their X bitmap bytes
// (4 bytes a row, the first character of each group of 8 in bit 0).
extern const char* const circle_arrow_cursor_picture[32];
extern const char* const rotate_cursor_picture[32];
void cursor_bits_from_picture(const char* const picture[32], unsigned char bits[128]);
