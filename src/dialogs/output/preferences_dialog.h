// "Preferences": on-screen increments, stereo angle, cursor resize factor, the font size of dialog
// lists, eight switches, the stereonet symbol radii, the length unit and the start-up screen.
#pragma once

#include "dialogs/base/validialog.h"

class wxPanel;

struct PreferValues {
    double rot_step = 90.0;
    double displacement_increment = 1.0;
    double rescale_percent = 5.0;
    double stereo_angle = 3.0;
    double cursor_resize_factor = 1.02;
    int list_font_size = 10;
    bool beep = false;
    bool double_buffer = true;
    bool edges_in_faces = false;
    bool cplane_edges = false;
    bool show_save_queries = true;
    bool auto_recalc = false;
    bool query_on_halt = false;
    bool no_hw_opengl = false;
    double radius_screen = 0.05;     // shown in the unit of unit_factor
    double radius_dotmatrix = 0.05;
    double radius_penplot = 0.05;
    int units_cm = 0;
    int startup_bw = 0;
};
PreferValues cprefer_load();
// Store the program's own settings: everything but the OpenGL switch and the two data values below;
// the font size is clamped to 6..18.
void cprefer_store_settings(const PreferValues& values);
// The two values the data file keeps: "Edges in faces" (which the calculation reads) and the
// stereo angle.
void cprefer_store_data(const PreferValues& values);
// The font size of dialog lists as stored: 5 or less becomes 6, above 18 becomes 18.
int clamp_list_font_size(int size);
// Switch the length unit (0 inches, 1 centimetres) at once and refill the three radii from the
// stored ones in the new unit.
void cprefer_set_unit(PreferValues& values, int units_cm);

class Cprefer : public Validialog {
public:
    // True after OK, with the program's own settings stored; the caller stores the data values
    // (cprefer_store_data) on its edit road. After Cancel only a picked unit has taken effect.
    bool dodialog(wxWindow* parent);
    void wxDesignerfunc(wxPanel* panel, bool fit, bool set_sizer);
    void OnClickedRadio1(wxCommandEvent& event);

    PreferValues values;

private:
    wxDECLARE_EVENT_TABLE();
};
