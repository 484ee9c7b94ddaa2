// Toolkit companion of the crystal model block: default brush, pen and fonts, no pattern bitmaps.
// Members are destroyed in reverse order at exit: label_font2, label_font, draw_pen, draw_brush.
#include "bc_gui.h"

ct_bc_gui bc_gui;
