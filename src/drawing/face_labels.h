// Face and axis labels of the 2D drawing: Miller indices (negative ones with an overbar drawn
// as a line of "_" above the digits) or form letters, centred on the face, on every device.
#pragma once

#include <cstddef>

#include "ct_bc.h"

// Room for the main line and the bar line of one label.
constexpr std::size_t label_text_size = 64;

// The two lines of an index label of (h k l): main "(110)" or "1,0,12" when an index has two
// digits; bar the same length with "_" over each digit of a negative index.
void index_label_text(int h, int k, int l, bool parentheses, char (&main)[label_text_size],
                      char (&bar)[label_text_size]);

// Label the front faces (back 0) or the back faces (back 1) of every crystal.
void labeloop(const crystal_model& m, const drawing_state& ds, int back);

// One label at drawing point (y, z); with with_bar and index labels the bar line above it too.
void labelgen(const drawing_state& ds, double y, double z, const char* name, const char* bar, int with_bar);

// One label into the PostScript file at device point (x, y), size in points (absolute value
// used); is_bar marks the bar line of an index label.
void pslabel(const drawing_state& ds, int x, int y, const char* text, const char* font, int size_pt, int is_bar);
