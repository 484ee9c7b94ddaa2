// Colour numbers (red | green << 8 | blue << 16) as toolkit colours, and the colour swatches of
// the dialogs.
#pragma once

#include <wx/colour.h>

class wxDC;
class wxWindow;

// Toolkit colour of a colour number: red, green and blue from the three low bytes, opaque.
wxColour cref2wx(unsigned int c);

// Fill the rectangle of the dialog's control id with the colour (each component taken modulo
// 256), outlined with the current pen of dc. Nothing when the dialog has no such control.
void drawcolorbox(wxDC& dc, wxWindow* dialog, int r, int g, int b, int id);
