// "Raster (Bitmap) File": file type, pixel size, frame size in dots, inches or centimetres, the
// nominal resolution and the b/w pattern series; OK stores them and writes the image.
#pragma once

#include "dialogs/base/validialog.h"

class wxPanel;

struct RasterValues {
    int file_type = 3;      // 0 .BMP, 1 .PCX, 2 .TIF, 3 .PNG
    int pixel_size = 3;     // 0 1-bit, 1 8-bit, 2 16-bit, 3 24-bit
    double across = 0.0;    // frame fields in the unit shown
    double down = 0.0;
    double dots_per_unit = 1.0;
    int unit_index = 1;     // 0 Dots, 1 Inches, 2 Centimeters
    int patterns = 0;       // 0 Fine, 1 Coarse
    bool compress = false;
    int unit_code = 2;      // unit of the fields shown: 1 dots, 2 inches, 3 centimetres
};
RasterValues craster_load();

// Turn the fields from unit_code into the unit of unit_index (raster_dpi takes the resolution
// typed for inches or centimetres at once).
void craster_setvals(RasterValues& values);

// Store the settings of OK; across and down in dots for the writer.
void craster_store(const RasterValues& values, double& across_dots, double& down_dots);

class Craster : public Validialog {
public:
    // True after OK (the writer has run); false after Cancel. flag is handed to the 2D writer and,
    // when non-zero, selects it also in the OpenGL drawing modes.
    bool dodialog(int flag, wxWindow* parent, wxString title);
    void wxDesignerfunc(wxPanel* panel, bool fit);
    int OnInitDialog();
    void setvals();
    void OnClickedAnyRadio(wxCommandEvent& event);

    RasterValues values;
    wxString title;
};
