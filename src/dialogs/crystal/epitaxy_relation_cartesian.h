// "Epitaxial Relations (Cartesian)": the relation of the current guest with real vectors.
#pragma once

#include "epitaxy_relation_window.h"

class Qepidat : public EpiRelationWindow {
public:
    Qepidat() : EpiRelationWindow(true) {}

    // Edit the relation of cur_crystal; true on OK (the relation stored).
    bool dodialog(wxWindow* parent);
};
