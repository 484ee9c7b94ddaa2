// "Crystal Axes": whether and how the crystal axes are drawn beside the crystal (dashed, length,
// part of the scaling, displacement of their origin, colour, pattern, pen) and their labels
// (on or off, size factor, font); the origin can be placed by the next click in the drawing.
#pragma once

#include "colour_group.h"
#include "validialog.h"

class wxPaintEvent;

struct AxesValues {
    bool show_axes = false;
    bool dashed = false;
    bool replot = true;
    double scale = 1.0;
    bool in_scaling = false;
    double horizontal = 0, vertical = 0, front_back = 0;  // displacement of the origin, angstrom
    int colour = 0;                                        // colour number
    int pattern = 0;                                       // 0 white .. 15 black
    int pen = 0;
    bool labels = false;
    double label_scale = 1.0;
};

AxesValues axes_load();
void axes_store(const AxesValues& values);

class Caxesunit : public Validialog {
public:
    Caxesunit();
    // Run the dialog; true when OK was pressed with "Replot" ticked. After "Locate With Mouse" the
    // values are stored and the result is false.
    bool dodialog(wxWindow* parent);

    void OnClickedButcolor(wxCommandEvent& event);
    void OnButloc(wxCommandEvent& event);
    void OnButfont2(wxCommandEvent& event);
    void OnKillfocus(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

private:
    void wxDesignerfunc();
    void store();

    AxesValues values;
    bool ready = false;
    ColourGroup colour;

    wxDECLARE_EVENT_TABLE();
};
