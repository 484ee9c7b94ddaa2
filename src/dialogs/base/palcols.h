// The colour picker "Select Color": one of the 16 colours of the main palette or a custom colour
// from the toolkit's colour dialog. The colour goes in and out through wxgen.picked_color.
#pragma once

#include "validialog.h"

class wxPaintEvent;

// What the picker edits: the selected radio button and the custom colour, with the palette.
struct PalcolsValues {
    int selection = 0;      // 0: the custom colour; 1..16: that palette entry
    int custom_colour = 0;  // colour number of the custom colour
    int palette[17][3] = {};  // [1..16] red, green, blue of the main palette
};

// Custom colour from picked_color, the main palette, the custom colour selected.
PalcolsValues palcols_load();
// picked_color := the custom colour or the selected palette entry.
void palcols_store(const PalcolsValues& values);
// Radio-button label of a colour: "%3d %3d %3d".
wxString palcols_label(int red, int green, int blue);

class Cpalcols : public Validialog {
public:
    // Run the picker; true (OK) leaves the chosen colour in picked_color. The name of what is
    // coloured is kept and shown nowhere.
    bool dodialog(const char* name, wxWindow* parent);

    void Onradiobuttons(wxCommandEvent& event);
    void OnClickedButcustom(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    const PalcolsValues& values() const { return values_; }
    // The name of what is being coloured, as the caller gave it.
    const char* name() const { return name_; }

private:
    void create_controls();

    PalcolsValues values_;
    const char* name_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
