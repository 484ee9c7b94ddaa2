// "Face or Form Fills": the fills with Add, Revise, Delete and "Fill All Forms", and whether
// crystal edges are drawn over filled faces.
#pragma once

#include "fill_records.h"
#include "record_list_window.h"

class Cfills : public RecordListWindow {
public:
    Cfills();

    // True when closed with OK (the edges check stored); Cancel puts the records back as they were.
    bool dodialog(wxWindow* parent);

    // Refill the list and restore its selection.
    void OnInitDialog();
    void OnClickedButall(wxCommandEvent& event);

private:
    void wxDesignerfunc();
    void edit(int n, int isnew) override;
    void added() override;

    FillRecords fills;
    bool show_edges = true;

    wxDECLARE_EVENT_TABLE();
};

// The Input1 menu's Face+Form Fills command.
bool run_fills_dialog(wxWindow* parent);
