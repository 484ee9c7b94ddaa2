// "Compositon Planes": the composition planes of a contact twin with Add, Revise and Delete.
#pragma once

#include "record_list_window.h"
#include "twin_records.h"

class Ccplanes : public RecordListWindow {
public:
    Ccplanes();

    // True when closed with OK; Cancel puts the list back as it was.
    bool dodialog(wxWindow* parent);

    void setup();

private:
    void wxDesignerfunc();
    void edit(int n, int isnew) override;

    CplaneRecords planes;

};
