/*
 * Holds the two main window pointers and picks the shown one as dialog parent.
 */
#include "shell_globals.h"

#include <wx/frame.h>

wxFrame* grframe = nullptr;
wxFrame* iniframe = nullptr;

wxWindow* visible_main_window() {
    if (grframe && grframe->IsShown()) return grframe;
    if (iniframe && iniframe->IsShown()) return iniframe;
    return nullptr;
}
