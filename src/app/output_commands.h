// The graphics window's printing, PostScript and pen-plotter commands.
#pragma once

#include <functional>

class GraxFrame;
class wxPrintout;
class wxWindow;

// Run an output command: refused while the canvas asks for Calculate; the canvas paints nothing
// while it runs, and the whole window is repainted afterwards. With marks_modified an output
// option it changed marks the data modified (the options are kept with the data).
void run_output(GraxFrame& window, bool marks_modified, const std::function<void()>& output);

// File > PostScript: the PostScript dialog in the 2D drawing modes; in the OpenGL modes only the
// message that PostScript is not offered there.
void grax_postscript(GraxFrame& window);
// File > Pen Plotter (Vector) File: the pen-plotter dialog, which writes the file.
void grax_pen_plotter(GraxFrame& window);
// File > Print and the left bar's Print: PostScript to the spooler in the 2D modes; the print
// dialog and the toolkit's printing of the 3D picture in the OpenGL modes.
void grax_print(GraxFrame& window);

// How a prepared printout is printed: true when the printing completed. The program shows the
// toolkit's print dialog; tests print to a file.
using PrintRunner = std::function<bool(wxWindow* parent, wxPrintout& printout, bool colour)>;
PrintRunner set_print_runner(PrintRunner runner);
