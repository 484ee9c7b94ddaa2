// "Add/Revise Form": the record editor of one input form with integer Miller indices.
#pragma once

#include "form_editor_window.h"

class Crevform : public FormEditorWindow {
public:
    Crevform() : FormEditorWindow(false) {}

    // Edit form n of the current crystal; isnew 1 when the caller has just appended it (Cancel
    // then removes it again). True when closed with OK (the form is stored).
    bool dodialog(int n, int isnew, wxWindow* parent);
};

// The form editor of the current mode (Cartesian or Miller indices) on form n; true after OK.
bool edit_form(int n, int isnew, wxWindow* parent);
