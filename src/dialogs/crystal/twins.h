// "Twins": the twin operators of the main crystal with Add, Revise and Delete, the settings for
// all twins, and the way to the composition planes.
#pragma once

#include "record_list_window.h"
#include "twin_records.h"

class Ctwins : public RecordListWindow {
public:
    Ctwins();

    // True when closed with OK (the settings stored); what Add, Revise and Delete did stays anyway.
    // With epitaxial crystals present and the question answered No it does not open.
    bool dodialog(wxWindow* parent);

    void setup();
    void OnClickedButadd(wxCommandEvent& event);
    void OnClickedButrevise(wxCommandEvent& event);
    void OnDblclkList1(wxCommandEvent& event);
    void OnClickedButdel(wxCommandEvent& event);
    void OnClickedButcp(wxCommandEvent& event);

private:
    void wxDesignerfunc();
    void edit(int n, int isnew) override;

    TwinRecords twins;
    TwinSettings settings;

    wxDECLARE_EVENT_TABLE();
};

// The Input1 menu's Twins command.
bool run_twins_dialog(wxWindow* parent);
