// "Striations": the striation records with Add, Revise and Delete, and the settings of the line
// pattern for all striations.
#pragma once

#include "record_list_window.h"
#include "striation_records.h"

class CStriations : public RecordListWindow {
public:
    CStriations() : RecordListWindow(striations, false) {}

    // True when closed with OK (the settings stored); Cancel puts the list back as it was.
    bool dodialog(wxWindow* parent);

    void setup();

private:
    void wxDesignerfunc();
    void edit(int n, int isnew) override;

    StriationRecords striations;
    StriationSettings settings;

};

// The Input1 menu's Striations command.
bool run_striations_dialog(wxWindow* parent);
