// A colour group of a display dialog.
#include "colour_group.h"

#include "drawing/colour_gui.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "palcols.h"
#include "validialog.h"

ColourGroup::ColourGroup(Validialog& dialog, ColourGroupIds ids, const char* word, bool& ready)
    : dialog_(dialog), ids_(ids), word_(word), ready_(ready) {}

void ColourGroup::load(int colour) {
    const unsigned int c = static_cast<unsigned int>(colour);
    red = cref2rgb(c, 0);
    green = cref2rgb(c, 1);
    blue = cref2rgb(c, 2);
}

int ColourGroup::packed() const { return rgb2cref(red, green, blue); }

void ColourGroup::bind() {
    dialog_.DDX_Text(0, ids_.blue, blue, true, 0, 255);
    dialog_.DDX_Text(0, ids_.green, green, true, 0, 255);
    dialog_.DDX_Text(0, ids_.red, red, true, 0, 255);
}

void ColourGroup::paint(wxDC& dc) { drawcolorbox(dc, &dialog_, red, green, blue, ids_.swatch); }

void ColourGroup::text_changed() {
    if (!ready_) return;
    dialog_.TransferDataFromWindow();
    if (wxWindow* swatch = dialog_.FindWindow(ids_.swatch)) dialog_.RefreshRect(swatch->GetRect(), false);
}

void ColourGroup::pick() {
    dialog_.TransferDataFromWindow();
    wxgen.picked_color = packed();
    Cpalcols picker;
    if (!picker.dodialog(word_, &dialog_)) return;
    load(wxgen.picked_color);
    ready_ = false;
    dialog_.TransferDataToWindow();
    ready_ = true;
    dialog_.Refresh(true);
}
