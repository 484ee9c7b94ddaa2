// Raster image files of the picture: the 2D drawing on a memory bitmap, the 3D picture through
// the off-screen renderer, saved as BMP, PCX, TIFF or PNG (raster_file_type 1..4).
#pragma once

#include <wx/bitmap.h>

#include "model/shell_calls.h"

class wxImage;
class wxString;

// The bits a pixel of the raster and movie dialogs' "Pixel size" choice (0 1-bit .. 3 24-bit).
inline constexpr int bits_of_pixel_size[] = {1, 8, 16, 24};

// Save a picture through a temporary file beside path, renamed over it with the usual file mode
// only after the save succeeded; "Raster File Write Failed" when it did not.
bool save_picture_file(const wxImage& image, const wxString& path, wxBitmapType type);

// The 2D picture drawn as a raster image of w x h pixels (rounded half away from zero) on the
// background colour, on a memory bitmap (1 bit deep in black-and-white output).
wxImage raster_picture(unsigned background, double w, double h);

// The background colour of a raster picture w pixels wide, from the drawing's set-up.
unsigned raster_background(double w);

// The 3D picture of w x h pixels from the off-screen renderer, through a private temporary file,
// for the user's file (its writer's failure text and path); false after the renderer's message or
// "Raster File Write Failed".
bool offscreen_picture(int w, int h, wxImage& image, const kaldex::PictureFile& file);

// The 2D picture of w x h pixels (rounded half away from zero). mode is the caller's drawing
// selector. In black-and-white output nothing is written.
void wximgout(int mode, double w, double h);

// The 3D picture of w x h pixels (truncated toward zero).
void wximgoutgl(double w, double h);
