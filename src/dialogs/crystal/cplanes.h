// "Compositon Planes": the composition planes of a contact twin with Add, Revise and Delete.
#pragma once

#include "dialogs/base/validialog.h"
#include "twin_records.h"

class wxListBox;

class Ccplanes : public Validialog {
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
    void edit(int n, int isnew);

    CplaneRecords planes;
    wxListBox* list = nullptr;

    wxDECLARE_EVENT_TABLE();
};
