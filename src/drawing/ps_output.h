// The 2D drawing as PostScript: an EPS file the user names, or a page handed to the print
// spooler ("lpr" on PATH) through a private temporary file that is removed afterwards.
#pragma once

#include <functional>

#include "ct_bc.h"

// Frame in dots at wxgen.ps_dpi: offset across, offset down from the top margin, width, height
// (as the page lies in the printer); print is non-zero when the command came from Print.
void psout(const crystal_model& m, drawing_state& ds, double x0, double y0, double w, double h, int print);

// Write the PostScript of the current drawing to path (through a temporary file in its folder
// renamed over it); file_mode adds the EPS comment lines. False, with one message, when a write,
// the close or the rename failed (the target then is left as it was).
bool psout_to_path(const crystal_model& m, drawing_state& ds, const char* path, bool file_mode, double x0, double y0,
                   double w, double h, int print);

// The page frame and the picture.
void drawforpostsc(const crystal_model& m, drawing_state& ds, int print, double x0, double y0, double w, double h);

// Run "lpr path" from PATH without a shell and wait for it; its exit status, or -1 when it could
// not be started or did not end normally.
int run_spooler(const char* path);

// The EPS comment lines: bounding box of the frame (dots at wxgen.ps_dpi) on the page, creator,
// creation date and title.
void ps_comment_lines(double x0, double y0, double w, double h);

// Run body with wxgen.ps_file open on a temporary file in path's folder and rename it over path;
// false, with one message and the target left as it was, when a write, the close or the rename
// failed.
bool ps_write_to_path(const char* path, const std::function<void()>& body);

// Run body with wxgen.ps_file open on a private temporary file, hand that to the print spooler
// (unless the drawing was aborted), report a failed spooler, and remove the file.
void ps_spool(const std::function<void()>& body);
