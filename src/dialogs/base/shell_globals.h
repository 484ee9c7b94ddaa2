// The shell's two main windows, which the busy cursor and the dialogs reach as globals.
// Either pointer is null while its window does not exist.
#pragma once

class wxFrame;
class wxWindow;

extern wxFrame* grframe;   // graphics window
extern wxFrame* iniframe;  // start window

// The parent for the dialogs of a command that either window can start (New, Import): the
// graphics window while it is shown, else the start window while it is shown, else none, so that
// a dialog never centres on a hidden window.
wxWindow* visible_main_window();
