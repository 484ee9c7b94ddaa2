// The shell's two main windows, which the busy cursor and the dialogs reach as globals.
// Either pointer is null while its window does not exist.
#pragma once

class wxFrame;

extern wxFrame* grframe;   // graphics window
extern wxFrame* iniframe;  // start window
