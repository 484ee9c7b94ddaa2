// "VRML File": the 3D display switches of the VRML writer and the colour of the main crystal;
// OK stores them and runs the writer.
#pragma once

#include "dialogs/base/validialog.h"

class wxPanel;

class wxPaintEvent;

struct VrmlValues {
    bool edges = true;
    int edge_type = 0;  // 0 lines, 1 cylinders
    double radius = 0.02;
    bool faces = true;
    bool fills = false;
    bool transparent = false;
    double opacity = 0.5;
    int red = 0;
    int green = 0;
    int blue = 0;
};
VrmlValues cvrml_load();
void cvrml_store(const VrmlValues& values);

class Cvrml : public Validialog {
public:
    // True after OK (the writer has run); false after Cancel, with nothing stored.
    bool dodialog(wxWindow* parent);
    void wxDesignerfunc(wxPanel* panel, bool fit, bool set_sizer);

    void OnKillfocus(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnButcol(wxCommandEvent& event);

    VrmlValues values;
    int swatch_paints = 0;  // paints of the colour swatch so far

private:
    // Read the controls into the values without messages (unreadable fields keep their value).
    void read_controls();
    bool ready = false;
    wxDECLARE_EVENT_TABLE();
};
