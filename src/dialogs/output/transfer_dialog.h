// "PostScript Transfer Function": the transmitted grey value (0 to 1) for each nominal white value
// 0.0, 0.1, ..., 1.0; OK stores the table at once.
#pragma once

#include "dialogs/base/validialog.h"

class wxPanel;

class Ctransfer : public Validialog {
public:
    // True after OK (ps_transfer holds the eleven values); false after Cancel.
    bool dodialog(wxWindow* parent);
    void wxDesignerfunc(wxPanel* panel, bool fit);

    double values[11] = {};
};

// Field id of the row of nominal value i / 10.
int transfer_field_id(int i);
