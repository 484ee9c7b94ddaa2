// A colour group of a display dialog: three integer fields for red, green and blue (0..255), a
// swatch that shows the colour, and a button that opens the colour picker. The dialog binds the
// fields to the group's members; the swatch is a small window of its own that paints the
// members' colour, and the group answers the button and the fields' text changes.
#pragma once

#include <functional>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

class Validialog;
class wxDC;
class wxSizer;
class ColourGroup;

struct ColourGroupIds {
    int red, green, blue;  // the three fields
    int swatch;            // the small window that shows the colour
    int button;            // "Select ..." opens the picker
};

// The swatch: a small window of the dialog that fills its whole area with a colour, outlined in
// black. Before it paints, the dialog's fields are read into their members, so the swatch shows
// what the fields hold.
class ColourSwatch : public wxWindow {
public:
    ColourSwatch(wxWindow* dialog, int id, wxSize size, std::function<wxColour()> colour);
    // Paint the colour as the swatch shows it, into a rectangle of the given size.
    void render(wxDC& dc, wxSize size);

private:
    void OnPaint(wxPaintEvent& event);
    std::function<wxColour()> colour_;
};

// The red, green and blue parts of a colour number into rgb[0..2].
void unpack_colour(int colour, int* rgb);

// The swatch size of the dialogs (small_button_size, 40 by 28 before it is set).
wxSize swatch_size();

class ColourGroup {
public:
    // word: what the picker is told it colours; ready: the dialog's ready flag.
    ColourGroup(Validialog& dialog, ColourGroupIds ids, const wxString& word, bool& ready);

    // The members from a colour number, and the colour number of the members.
    void load(int colour);
    int packed() const;
    // The colour the swatch shows: each member taken to its low eight bits.
    wxColour shown_colour() const;

    // Add the three fields (field_width wide), the swatch and the button to the sizer, in that
    // order (a row, or five cells of a grid).
    void add_controls(wxSizer* sizer, int field_width, const wxString& button_label, wxSize button_size);
    // A row of the label "Color (RGB):" (label_id), the three fields (field_width wide), the swatch
    // and the button "Select  Color...".
    wxSizer* labelled_row(int label_id, int field_width, wxSize button_size);
    // A row of the label "Color (RGB):" (label_id) laid out as the display dialogs' other labels,
    // then the controls of add_controls.
    wxSizer* labelled_controls(int label_id, int field_width, const wxString& button_label, wxSize button_size);
    // The swatch window alone, for a dialog that lays out the other controls itself.
    ColourSwatch* make_swatch(wxWindow* parent);
    // Route the button, and with follow_text the fields' text changes, to the group.
    void connect(bool follow_text);

    // Bind the three fields to the members (blue, green, red), each held to 0..255 on OK.
    void bind();

    // Paint the swatch on the dialog's own device context (the swatch window paints itself too).
    void paint(wxDC& dc);
    // A field's text changed: while the dialog is ready, read the fields and repaint the swatch.
    void text_changed();
    // The button: read the fields, run the picker from their colour, show the chosen one. True
    // when a colour was chosen.
    bool pick();

    // Word handed to the picker, and the picker's parent (the dialog when null).
    void set_word(const wxString& word) { word_ = word; }
    void set_picker_parent(wxWindow* parent) { picker_parent_ = parent; }

    // Read the dialog's fields into the members (before the swatch paints).
    void read_fields();
    // Repaint the swatch window.
    void refresh_swatch();

    int red = 0, green = 0, blue = 0;

private:
    Validialog& dialog_;
    ColourGroupIds ids_;
    wxString word_;
    bool& ready_;
    wxWindow* picker_parent_ = nullptr;
    ColourSwatch* swatch_ = nullptr;
};
