// "Pen Plotter Commands": the eight command words, single- or multiple-pen plotter, and the
// plotter's limits, finish position and units per length unit.
#pragma once

#include "dialogs/base/validialog.h"

class wxPanel;

struct PpcommValues {
    wxString move, draw, raise, speed, pen_select, start, end, terminator;
    int type = 1;             // 0 single-pen, 1 multiple-pen
    double max_x = 10364.0;   // plotter units
    double max_y = 7962.0;
    double finish_x = 0.0;
    double finish_y = 7962.0;
    double units = 1021.0;    // plotter units per shown length unit
};
PpcommValues cppcomm_load();
// Store the values of OK; words longer than their field are cut.
void cppcomm_store(const PpcommValues& values);
// "Units/in." or "Units/cm.".
wxString cppcomm_units_label();

class Cppcomm : public Validialog {
public:
    bool dodialog(wxWindow* parent);
    void wxDesignerfunc(wxPanel* panel, bool fit);

    PpcommValues values;
};
