// "PostScript Settings": resolution, page size and margins in the unit of the preferences, and the
// choice of a linear or custom transfer function ("Set Custom Function..." edits the table).
#pragma once

#include "dialogs/base/validialog.h"

class wxPanel;

struct PsSetValues {
    double resolution = 300.0;  // dots per shown unit
    double margin_x = 0.25;     // shown unit
    double margin_y = 0.5;
    double page_x = 8.5;
    double page_y = 11.0;
    int transfer_mode = 0;      // 0 linear, 1 custom
};
PsSetValues cpsset_load();
void cpsset_store(const PsSetValues& values);
// "Dots per in." / "Dots per cm." and "Page (in.)" / "Page (cm.)" for the unit of the preferences.
wxString cpsset_dots_label();
wxString cpsset_page_label();

class Cpsset : public Validialog {
public:
    // True after OK (the settings are stored); false after Cancel.
    bool dodialog(wxWindow* parent);
    void wxDesignerfunc(wxPanel* panel, bool fit);
    void OnClickedButtrans(wxCommandEvent& event);

    PsSetValues values;

private:
    wxDECLARE_EVENT_TABLE();
};
