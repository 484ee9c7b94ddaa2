// "3D Mode Settings": edges (lines or cylinders), faces and their opacity, symmetry elements,
// face colour source, the main crystal's colour, a colour per crystal and the light direction;
// its buttons open the symmetry-element, material and crystal-colour dialogs.
#pragma once

#include "validialog.h"

class wxPaintEvent;

struct ThreedValues {
    bool replot = true;
    bool edges = false;
    bool faces = false;
    bool symmetry = false;
    bool per_crystal = false;
    int main_rgb[3] = {};
    double opacity = 0.0;  // 0..1
    double radius = 0.0;   // above 0
    double light[3] = {};  // not all zero
    int edge_style = 0;    // 0 lines, 1 cylinders
    int face_source = 0;   // 0 crystal colours, 1 face and form colours
};
ThreedValues threed_load();
void threed_store(const ThreedValues& values);
// Why the values cannot be stored (null when they can): the scene divides by the radius and the
// length of the light direction, and blends with the opacity. A value as it is stored passes.
const char* threed_refusal(const ThreedValues& values);

class Cthreed : public Validialog {
public:
    // True when the dialog ended with OK while "Replot" was set.
    bool dodialog(wxWindow* parent);

    void OnButcol(wxCommandEvent& event);
    void OnButmat(wxCommandEvent& event);
    void OnButsym(wxCommandEvent& event);
    void OnButxcols(wxCommandEvent& event);
    bool Validate() override;

    const ThreedValues& values() const { return values_; }

private:
    void wxDesignerfunc();

    ThreedValues values_;
    wxDECLARE_EVENT_TABLE();
};
