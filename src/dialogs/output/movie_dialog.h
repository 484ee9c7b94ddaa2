// "Rotation Movie File (Flash)": axis, pixel size, frame size in dots, inches or centimetres, the
// nominal resolution, the rotation increment and maximum, and the frame rate; OK stores them and
// writes the movie.
#pragma once

#include "dialogs/base/validialog.h"

class wxPanel;

struct MovieValues {
    int axis = 2;                // 0 x, 1 y, 2 z
    int pixel_size = 3;          // 0 1-bit, 1 8-bit, 2 16-bit, 3 24-bit
    double across = 4.0;         // frame fields in the unit shown
    double down = 4.0;
    double dots_per_unit = 72.0;
    int unit_index = 1;          // 0 Dots, 1 Inches, 2 Centimeters
    int unit_code = 2;           // unit of the fields shown: 1 dots, 2 inches, 3 centimetres
    double dpi_held = 72.0;      // dots per inch carried through changes of unit
    double increment = 1.0;      // degrees per frame
    double max_rotation = 9.1;   // degrees
    int fps = 15;
};
MovieValues cmovie_load();

// The refusal of a resolution whose whole part in dots per inch is below 1, for the fields held
// in unit_code; null when it is accepted.
const char* cmovie_resolution_refusal(const MovieValues& values);

// Turn the fields from unit_code into the unit of unit_index. A refused resolution is told, the
// unit goes back to unit_code and nothing changes; false then.
bool cmovie_setvals(MovieValues& values);

// Store the settings of OK; the frame in dots for the writer.
void cmovie_store(const MovieValues& values, double& across_dots, double& down_dots);

// Set the output state for the movie, run the writer of the drawing mode and put the state back;
// then tell whether the movie was written. True when it was.
bool cmovie_write(double across_dots, double down_dots);

class Cmovie : public Validialog {
public:
    // 1 after OK, once the writer has returned; 0 after Cancel.
    int dodialog(wxWindow* parent);
    void wxDesignerfunc(wxPanel* panel, bool fit);
    void setvals();
    void OnClickedAnyRadio(wxCommandEvent& event);
    bool Validate() override;

    MovieValues values;
};
