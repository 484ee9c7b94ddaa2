// "Fullscreen Options": the command panel of the graphics window's full-screen mode. Each command
// button ends the dialog with its command code; the caller carries the command out.
#pragma once

#include "validialog.h"

// The command codes the dialog ends with.
enum FullscreenCode {
    fullscreen_rotate_x = 1,
    fullscreen_rotate_y = 2,
    fullscreen_rotate_z = 3,
    fullscreen_scale_up = 4,
    fullscreen_scale_down = 5,
    fullscreen_closer = 6,
    fullscreen_further = 7,
    fullscreen_more_stereo = 8,
    fullscreen_less_stereo = 9,
    fullscreen_quit = 20,
};

class Cfullscrn : public Validialog {
public:
    // True after "Continue" (code untouched). Otherwise false, and code receives the end code
    // (a command code, or 5101 after the window frame's close box) when the dialog ran.
    bool dodialog(int& code, wxWindow* parent);
    // The controls on panel with their sizer, the dialog fitted to it when fit is set.
    void wxDesignerfunc(wxWindow* panel, bool fit);

    void OnClickedButX(wxCommandEvent& event);
    void OnClickedButY(wxCommandEvent& event);
    void OnClickedButZ(wxCommandEvent& event);
    void OnClickedButUp(wxCommandEvent& event);
    void OnClickedButDn(wxCommandEvent& event);
    void OnClickedButClose(wxCommandEvent& event);
    void OnClickedButFar(wxCommandEvent& event);
    void OnClickedButMore(wxCommandEvent& event);
    void OnClickedButLess(wxCommandEvent& event);
    void OnClickedButQuit(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
