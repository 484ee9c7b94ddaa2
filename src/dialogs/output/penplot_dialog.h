// "Pen Plotter (Vector) File": the current plotter, output type, orientation and the frame in
// plotter units, inches or centimetres; OK stores them and writes the plot file.
#pragma once

#include "dialogs/base/validialog.h"
#include "output_frame.h"

class wxPanel;

struct PenplotValues {
    int destination = 1;   // 0 Plotter, 1 File (never shown)
    int orientation = 1;   // 0 Portrait, 1 Landscape
    int output_type = 1;   // 0 Full page, 1 Frame
    int unit_index = 1;    // 0 Dots (plotter units), 1 Inches, 2 Centimeters
    int unit_code = 2;
    FrameFields frame;
};

// The frame the writer gets, in plotter units.
struct PenFrameArgs {
    double offset_x = 0, offset_y = 0, size_x = 0, size_y = 0;
};

PenplotValues cpenplot_load();
void cpenplot_setvals(PenplotValues& values);
// Store the settings of OK (frame_units stays); returns the frame for the writer.
PenFrameArgs cpenplot_store(const PenplotValues& values);

class Cpenplot : public Validialog {
public:
    // True after OK (the writer has run); false after Cancel.
    bool dodialog(wxWindow* parent);
    void wxDesignerfunc(wxPanel* panel, bool fit);
    void setvals();
    void OnClickedRadio8(wxCommandEvent& event);
    void OnClickedButsetting(wxCommandEvent& event);

    PenplotValues values;

private:
    wxDECLARE_EVENT_TABLE();
};
