// A colour group of a display dialog: three integer fields for red, green and blue (0..255), a
// swatch that shows the colour, and a button that opens the colour picker. The dialog binds the
// fields to the group's members; the group paints the swatch and answers the button and the
// fields' text changes.
#pragma once

#include <wx/string.h>

class Validialog;
class wxDC;
class wxSizer;

struct ColourGroupIds {
    int red, green, blue;  // the three fields
    int swatch;            // the control whose rectangle shows the colour
    int button;            // "Select ..." opens the picker
};

class ColourGroup {
public:
    // word: what the picker is told it colours; ready: the dialog's ready flag.
    ColourGroup(Validialog& dialog, ColourGroupIds ids, const char* word, bool& ready);

    // The members from a colour number, and the colour number of the members.
    void load(int colour);
    int packed() const;

    // Bind the three fields to the members, each held to 0..255 on OK.
    void bind();

    // Paint the swatch with the members (each taken to its low eight bits).
    void paint(wxDC& dc);
    // A field's text changed: while the dialog is ready, read the fields and repaint the swatch.
    void text_changed();
    // The button: read the fields, run the picker from their colour, show the chosen one.
    void pick();

    int red = 0, green = 0, blue = 0;

private:
    Validialog& dialog_;
    ColourGroupIds ids_;
    const char* word_;
    bool& ready_;
};
