// Toolkit objects that belong with the crystal model block: drawing brush and pen, the fill-pattern
// bitmaps and the label fonts. Kept apart from ct_bc so that the model block stays plain data.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>

#include "ct_bc_sizes.h"

struct ct_bc_gui {
    wxBrush draw_brush;  // brush of the 2D drawing
    wxPen draw_pen;      // pen of the 2D drawing
    wxBitmap* pattern_bitmaps[cap_fill_patterns + 1] = {};  // [1..64] 8x8 monochrome fill patterns
                                                            // (entry pattern number + pattern_series);
                                                            // never deleted
    wxFont label_font;   // font of the face labels, made for the device resolution
    wxFont label_font2;  // font of the axes labels
};

extern ct_bc_gui bc_gui;
