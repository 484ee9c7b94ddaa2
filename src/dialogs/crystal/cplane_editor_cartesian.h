// "Composition Plane (Cartesian)": the record editor of one composition plane with a real normal.
#pragma once

#include "cplane_editor_window.h"

class Qcpdat : public CplaneEditorWindow {
public:
    Qcpdat() : CplaneEditorWindow(true) {}

    // Edit composition plane n; isnew 1 when the caller has just appended it. True on OK.
    bool dodialog(int n, int isnew, wxWindow* parent);
};
