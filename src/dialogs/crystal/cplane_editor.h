// "Composition Plane Data": the record editor of one composition plane with integer indices.
#pragma once

#include "cplane_editor_window.h"

class Ccpdat : public CplaneEditorWindow {
public:
    Ccpdat() : CplaneEditorWindow(false) {}

    // Edit composition plane n; isnew 1 when the caller has just appended it. True on OK.
    bool dodialog(int n, int isnew, wxWindow* parent);
};
