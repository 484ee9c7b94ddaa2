// "Compositon Planes": the composition planes of a contact twin with Add, Revise and Delete.
#pragma once

#include "record_list_window.h"
#include "twin_records.h"

class Ccplanes : public RecordListWindow {
public:
    Ccplanes();

    // True when closed with OK; what Add, Revise and Delete did stays anyway.
    bool dodialog(wxWindow* parent);

    void setup();
    void OnClickedButadd(wxCommandEvent& event);
    void OnClickedButrevise(wxCommandEvent& event);
    void OnDblclkList1(wxCommandEvent& event);
    void OnClickedButdel(wxCommandEvent& event);

private:
    void wxDesignerfunc();
    void edit(int n, int isnew) override;

    CplaneRecords planes;

    wxDECLARE_EVENT_TABLE();
};
