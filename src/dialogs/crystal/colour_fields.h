// The colour row shared by the form and fill editors: three RGB fields, the swatch that shows
// the colour typed and the button that opens the colour picker.
#pragma once

class wxSizer;
class wxWindow;

// Control ids of one colour row.
struct ColourFieldIds {
    int label, red, green, blue, swatch, button;
};

// "Color (RGB):", the three fields 40 wide, the 40 x 28 swatch and the button; `gap` around the
// label, fields and swatch, the button with the dialog's sizer border.
wxSizer* colour_row(wxWindow* dialog, const ColourFieldIds& ids, const char* button_label, int gap);

// Paint the swatch in the colour the fields show; a field that does not read shows the member.
void paint_colour_swatch(wxWindow* dialog, const ColourFieldIds& ids, int red, int green, int blue);
// A field changed: repaint the swatch.
void refresh_colour_swatch(wxWindow* dialog, const ColourFieldIds& ids);

// The colour picker from the colour in red, green and blue; true on OK with the colour chosen in them.
bool pick_colour(const char* what, wxWindow* dialog, int& red, int& green, int& blue);
