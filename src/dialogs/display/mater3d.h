// "3D Material Parameters": the materials of edges and axes and of faces and mirror planes in
// the 3D scene (ambient, diffuse, emission, specular, shininess).
#pragma once

#include "model/records.h"
#include "validialog.h"

struct Mater3dValues {
    _mater edges;  // "Edges/Axes"
    _mater faces;  // "Faces/Planes"
};
Mater3dValues mater3d_load();
void mater3d_store(const Mater3dValues& values);

class Cmater3d : public Validialog {
public:
    // True when the dialog ended with OK (the materials are stored then).
    bool dodialog(wxWindow* parent);
    void wxDesignerfunc(wxWindow* panel, bool fit, bool set_sizer);

    const Mater3dValues& values() const { return values_; }

private:
    Mater3dValues values_{};
};
