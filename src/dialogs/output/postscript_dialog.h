// "Direct PostScript Output" / "Printing (PostScript)": colour, background, destination (printer
// or EPS file), output type, orientation and the frame; OK stores them and writes the PostScript.
#pragma once

#include "dialogs/base/validialog.h"
#include "output_frame.h"

class wxPanel;

struct PostscValues {
    bool color = true;
    bool fill_background = false;
    int destination = 1;   // 0 Printer, 1 File
    int orientation = 0;   // 0 Portrait, 1 Landscape
    int output_type = 1;   // 0 Full page, 1 Frame
    int unit_index = 1;    // 0 Dots, 1 Inches, 2 Centimeters
    int unit_code = 2;     // unit of the frame shown: 1 dots, 2 inches, 3 centimetres
    FrameFields frame;
};

// The frame the writer gets, in PostScript dots.
struct PsFrameArgs {
    double x0 = 0, y0 = 0, w = 0, h = 0;
};

// Opening: a resolution below 50 becomes 300 and a destination of 2 becomes 0 (both stay).
PostscValues cpostsc_load();
// Switch the frame to the unit of unit_index.
void cpostsc_setvals(PostscValues& values);
// Store the settings of OK; returns the frame for the writer.
PsFrameArgs cpostsc_store(const PostscValues& values);
// "Direct PostScript Output - <title>" (mode 0) or "Printing (PostScript) - <title>" (mode 1).
wxString cpostsc_caption(int mode, const wxString& title);

// Set up the PostScript output state around a call of the writer and restore the resolutions
// afterwards; in an OpenGL drawing mode from the File menu (mode 0) the 3D picture is written.
void cpostsc_write(int mode, int flag, const PsFrameArgs& frame);

class Cpostsc : public Validialog {
public:
    // True after OK (the writer has run); false after Cancel.
    bool dodialog(int mode, int flag, wxWindow* parent, wxString title);
    void wxDesignerfunc(wxPanel* panel, bool fit);
    int OnInitDialog();
    void setvals();
    void OnClickedAnyRadio(wxCommandEvent& event);
    void OnClickedButsetting(wxCommandEvent& event);

    PostscValues values;
    int mode = 0;
    wxString title;

private:
    wxDECLARE_EVENT_TABLE();
};
