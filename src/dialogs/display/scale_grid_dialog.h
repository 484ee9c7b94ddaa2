// "Scale Grid": the grid behind the 2D drawing on or off, its colour, black-and-white pattern, pen
// number and interval in central-distance units.
#pragma once

#include "colour_group.h"
#include "validialog.h"

class wxPaintEvent;

struct GridValues {
    bool show_grid = false;
    bool replot = true;
    int colour = 0;   // colour number
    int pattern = 0;  // 0 white .. 15 black
    int pen = 0;
    double interval = 1.0;  // central-distance units
};

GridValues grid_load();
void grid_store(const GridValues& values);

// The interval the dialog accepts: above 0 and at most 1000, or the one stored.
bool grid_interval_accepted(double interval);

class Cscgrid : public Validialog {
public:
    Cscgrid();
    // Run the dialog; true when OK was pressed with "Replot" ticked (the values are then stored).
    bool dodialog(wxWindow* parent);

    void OnClickedButcolor(wxCommandEvent& event);
    void OnKillfocus(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnOk(wxCommandEvent& event);

private:
    void wxDesignerfunc();

    GridValues values;
    bool ready = false;
    ColourGroup colour;

    wxDECLARE_EVENT_TABLE();
};
