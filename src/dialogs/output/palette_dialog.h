// "Main Palette": the 16 entries of the palette in use, each as red, green and blue fields with a
// swatch and a Select button; defaults, and reading and writing palette files.
#pragma once

#include "dialogs/base/validialog.h"

class wxPanel;
class wxPaintEvent;

struct PaletValues {
    int rgb[16][3] = {};
};
// The palette palette_select of color_palettes.
PaletValues cpalet_load();
void cpalet_store(const PaletValues& values);

class Cpalet : public Validialog {
public:
    // True after OK with the palette stored; Defaults resets the stored palettes at once.
    bool dodialog(wxWindow* parent);
    void wxDesignerfunc(wxPanel* panel, bool fit, bool set_sizer);

    // Working copy to the fields and repaint; fields to the working copy.
    void todlg();
    void setvals();
    void nucolor(int swatch_id);
    void docolorbutton(int& red, int& green, int& blue);

    void OnPaint(wxPaintEvent& event);
    void OnClickedBut(wxCommandEvent& event);
    void OnKillfocus(wxCommandEvent& event);
    void OnButdef(wxCommandEvent& event);
    void OnClickedButread(wxCommandEvent& event);
    void OnClickedButsave(wxCommandEvent& event);

    int fields[16][3] = {};  // what the 48 fields are bound to
    PaletValues working;

private:
    void read_controls();
    bool repaint_switch = false;
    wxDECLARE_EVENT_TABLE();
};
