// The shell's listing windows: the results, the section data and a listing named on the command
// line, each opened once and reloaded afterwards.
#pragma once

#include <wx/string.h>

class TextFrame;
class wxWindow;

// Open or reload the results listing window on the file; the window is lstframe afterwards.
TextFrame* show_results_window(const wxString& path, wxWindow* parent);
// Open or reload the section listing window; the window is sectframe afterwards.
TextFrame* show_section_window(const wxString& path, wxWindow* parent);
// The listing window of a ".kdl" file named on the command line.
TextFrame* show_command_line_listing(const wxString& path, wxWindow* parent);
