// "Epitaxial Relations": the relation of the current guest with integer indices.
#pragma once

#include "epitaxy_relation_window.h"

class Cepidat : public EpiRelationWindow {
public:
    Cepidat() : EpiRelationWindow(false) {}

    // Edit the relation of cur_crystal; true on OK (the relation stored).
    bool dodialog(wxWindow* parent);
};
