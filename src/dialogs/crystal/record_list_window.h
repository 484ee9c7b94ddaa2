// The list half shared by the twin, composition-plane, fill and striation list dialogs: the list
// box of the records, and Add, Revise and Delete through the record-list mechanism, each followed
// by the members put back into the controls and the list refilled.
#pragma once

#include "dialogs/base/record_list.h"
#include "dialogs/base/validialog.h"

class wxListBox;

class RecordListWindow : public Validialog {
protected:
    // read_first: Add, Revise and Delete first take the dialog's own settings from its controls,
    // so that refilling the controls afterwards keeps what was typed.
    RecordListWindow(RecordList& records, bool read_first) : records_(records), read_first_(read_first) {}

    // Run the record editor of the mode on record n (isnew 1: the list has just appended it).
    virtual void edit(int n, int isnew) = 0;
    // After the editor of a record that Add appended.
    virtual void added() {}

    // The list box of id list_id, filled.
    void attach_list(int list_id);
    // The lines of the records into the list, the remembered row selected.
    void fill_list();
    // The members into the controls, the list refilled, the dialog repainted.
    void refresh_list();

    void add_record();
    void revise_selected();
    void delete_selected();

    wxListBox* list = nullptr;

private:
    void read_settings();

    RecordList& records_;
    bool read_first_;
};
