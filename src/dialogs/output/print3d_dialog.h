// "3D Printer File": file type (STL or OBJ), scale and the separate-objects switches; OK stores
// them in p3d and runs the writer of the chosen type.
#pragma once

#include "dialogs/base/validialog.h"

class wxPanel;

struct Print3DValues {
    int file_type = 0;  // 0 STL, 1 OBJ
    bool apply_scale = false;
    double scale = 10.0;
    bool separate_stl = false;
    bool separate_obj = false;
};
Print3DValues cprint3d_load();
void cprint3d_store(const Print3DValues& values);

class CPrint3D : public Validialog {
public:
    // True after OK (the writer has run); false after Cancel, with nothing stored.
    bool dodialog(wxWindow* parent);
    void wxDesignerfunc(wxPanel* panel, bool fit);

    Print3DValues values;
};
