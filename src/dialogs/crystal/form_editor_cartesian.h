// "Add/Revise Form (Cartesian)": the record editor of one input form in Cartesian mode, whose
// indices are the three real components of the face normal (stored with unit length).
#pragma once

#include "form_editor_window.h"

class Qrevform : public FormEditorWindow {
public:
    Qrevform() : FormEditorWindow(true) {}

    // Edit form n of the current crystal; isnew 1 when the caller has just appended it (Cancel
    // then removes it again). True when closed with OK (the form is stored).
    bool dodialog(int n, int isnew, wxWindow* parent);
};
