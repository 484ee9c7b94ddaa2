// "Symmetry Element Display (3D Mode)": how the 3D scene draws the symmetry axes (lines or
// cylinders, radius, colour, length, symbol size) and the mirror planes (thickness, opacity,
// colour, size, outline), and how much smaller the crystal is drawn beside them.
#pragma once

#include "validialog.h"

class wxPaintEvent;

struct Sym3dValues {
    int axis_rgb[3] = {};
    int plane_rgb[3] = {};
    int axis_style = 1;          // 0 lines, 1 cylinders
    double axis_radius = 0.0;
    double plane_thickness = 0.0;
    double plane_opacity = 0.0;  // 0..1
    int plane_outline = 0;       // 0 circular, 1 square
    double axes_scale = 0.0;     // 0..1
    double planes_scale = 0.0;   // 0..1
    double symbol_size = 0.0;    // 0.001..1
    double crystal_scale = 0.0;  // above 0, at most 1
};
Sym3dValues sym3d_load();
void sym3d_store(const Sym3dValues& values);
// Why the values cannot be stored (null when they can): the crystal scale divides the picture.
// A scale as it is stored passes.
const char* sym3d_refusal(const Sym3dValues& values);

class Csym3d : public Validialog {
public:
    // True when the dialog ended with OK (the settings are stored then).
    bool dodialog(wxWindow* parent);

    void OnButcola(wxCommandEvent& event);
    void OnButcolp(wxCommandEvent& event);
    bool Validate() override;

    const Sym3dValues& values() const { return values_; }

private:
    void wxDesignerfunc();
    void pick(int* rgb, const char* word);

    Sym3dValues values_;
    wxDECLARE_EVENT_TABLE();
};
