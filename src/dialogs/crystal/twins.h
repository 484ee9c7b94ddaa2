// "Twins": the twin operators of the main crystal with Add, Revise and Delete, the settings for
// all twins, and the way to the composition planes.
#pragma once

#include "record_list_window.h"
#include "twin_records.h"

class Ctwins : public RecordListWindow {
public:
    Ctwins();

    // True when closed with OK (the settings stored); Cancel puts the list back as it was.
    // With epitaxial crystals present and the question answered No it does not open.
    bool dodialog(wxWindow* parent);

    void setup();
    void OnClickedButcp(wxCommandEvent& event);

private:
    void wxDesignerfunc();
    void edit(int n, int isnew) override;
    // OK: composition planes without a twin operator are not taken silently (cplanes_may_close).
    bool Validate() override;

    TwinRecords twins;
    TwinSettings settings;

    wxDECLARE_EVENT_TABLE();
};

// The Input1 menu's Twins command.
bool run_twins_dialog(wxWindow* parent);
