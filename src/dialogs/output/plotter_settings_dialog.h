// "Pen Plotter Settings": the plotter in use (HPGL, Apple 410, Comrex, another named one, none),
// the pen-change mode, the single pen, the blank border and the speed; "Get Data..." loads the
// chosen plotter from the definition file "PPLOT", "Commands..." edits the command words.
#pragma once

#include "datafiles/pplot_file.h"
#include "dialogs/base/validialog.h"

#include <string>

class wxPanel;

struct PpsetValues {
    double blank_border = 0.0;
    wxString name;
    int single_pen = 0;
    int speed = 30;
    int kind = 0;          // 0 HPGL, 1 Apple 410, 2 Comrex, 3 other (named), 4 none
    int pen_change = 0;    // 0 single pen, 1 by hand, 2 automatic
};
// The plotter kind of the stored name and pen type.
int plotter_kind_of_settings();
PpsetValues cppset_load();
void cppset_store(const PpsetValues& values);

// "Get Data...": load the selected kind (nothing when it is the current plotter_kind); errors
// are shown ("Error opening PPLOT", "Error reading PPLOT").
void getpltr_kind(int kind);

class Cppset : public Validialog {
public:
    // True after OK; false after Cancel (what "Get Data..." and "Commands..." stored stays).
    bool dodialog(wxWindow* parent);
    void wxDesignerfunc(wxPanel* panel, bool fit);
    void getpltr();
    void OnClickedButget(wxCommandEvent& event);
    void OnClickedButcommand(wxCommandEvent& event);

    PpsetValues values;

private:
    wxDECLARE_EVENT_TABLE();
};
