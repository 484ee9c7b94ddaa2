// "Face or Form Fill Data": the record editor of one fill with integer indices.
#pragma once

#include "fill_editor_window.h"

class Cfilldat : public FillEditorWindow {
public:
    Cfilldat() : FillEditorWindow(false) {}

    // Edit fill n; isnew 1 when the caller has just appended it. True on OK (the fill stored).
    bool dodialog(int n, int isnew, wxWindow* parent);
};
