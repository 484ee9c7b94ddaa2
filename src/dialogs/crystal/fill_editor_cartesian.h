// "Face or Form Fill Data (Cartesian)": the record editor of one fill with real indices.
#pragma once

#include "fill_editor_window.h"

class Qfilldat : public FillEditorWindow {
public:
    Qfilldat() : FillEditorWindow(true) {}

    // Edit fill n; isnew 1 when the caller has just appended it. True on OK (the fill stored).
    bool dodialog(int n, int isnew, wxWindow* parent);
};
