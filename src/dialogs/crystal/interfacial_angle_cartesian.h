// "Interfacial Angle (Cartesian)": the angle tool of Cartesian mode, with real indices.
#pragma once

#include "dialogs/base/validialog.h"

class Qangle : public Validialog {
public:
    // Runs the tool; false (it has no OK).
    bool dodialog(wxWindow* parent);

    // The result line.
    void OnInitDialog();
    void OnClickedButget(wxCommandEvent& event);

private:
    double h1 = 0, k1 = 0, l1 = 0, h2 = 0, k2 = 0, l2 = 0;
    double angle = 0.0;

    wxDECLARE_EVENT_TABLE();
};
