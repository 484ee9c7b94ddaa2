#include "colour_gui.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/window.h>

// Unpacks from the lowest byte up, so 0xFF8000 becomes red 0, green 128, blue 255; drawcolorbox
// also leaves its new brush selected in dc.
wxColour cref2wx(unsigned int c) {
    return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, wxALPHA_OPAQUE);
}

void drawcolorbox(wxDC& dc, wxWindow* dialog, int r, int g, int b, int id) {
    if (!dialog) return;
    wxWindow* control = dialog->FindWindow(id);
    if (!control) return;
    dc.SetBrush(wxBrush(wxColour(r & 0xFF, g & 0xFF, b & 0xFF), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(control->GetRect());
}
