// "Print Structure Image": full page or frame, colour, background, the frame in inches or
// centimetres, the fill-pattern series and the printer's true resolution; OK stores them.
#pragma once

#include "dialogs/base/validialog.h"
#include "output_frame.h"

class wxPanel;

struct GprintValues {
    FrameFields frame;
    int output_type = 1;   // 0 Full page, 1 Frame
    int patterns = 0;      // 0 Fine, 1 Coarse
    bool background = true;
    bool color = true;
    double resolution = 300.0;
    int unit_index = 0;    // 0 Inches, 1 Centimeters
    int unit_code = 0;     // unit of the fields shown: 0 inches, 1 centimetres
};
GprintValues cgprint_load();
void cgprint_setvals(GprintValues& values);
void cgprint_store(const GprintValues& values);

class Cgprint : public Validialog {
public:
    // True after OK (the settings are stored); the caller then prints.
    bool dodialog(wxWindow* parent);
    void wxDesignerfunc(wxPanel* panel, bool fit);
    void setvals();
    void OnClickedAnyRadio(wxCommandEvent& event);

    GprintValues values;

private:
    wxDECLARE_EVENT_TABLE();
};
