// The list half shared by the form, twin, composition-plane, fill and striation list dialogs: the
// list box of the records, and Add, Revise (also a double click) and Delete through the
// record-list mechanism, each followed by the members put back into the controls and the list
// refilled; the editor of the mode; Cancel putting the records back.
#pragma once

#include "dialogs/base/record_list.h"
#include "dialogs/base/validialog.h"
#include "model/blocks.h"

class wxListBox;

// The ids of a record list's list box and its Revise, Delete and Add buttons.
struct RecordListIds {
    int list;
    int revise;
    int remove;
    int add;
};

// Run the record editor of the mode on record n (isnew 1: just appended): Cartesian in the
// Cartesian mode, else Standard; true when it was closed with OK.
template <class Standard, class Cartesian>
bool edit_in_mode(int n, int isnew, wxWindow* parent) {
    if (bc.cartesian_mode != 0) {
        Cartesian editor;
        return editor.dodialog(n, isnew, parent);
    }
    Standard editor;
    return editor.dodialog(n, isnew, parent);
}

class RecordListWindow : public Validialog {
protected:
    // read_first: Add, Revise and Delete first take the dialog's own settings from its controls,
    // so that refilling the controls afterwards keeps what was typed.
    RecordListWindow(RecordList& records, bool read_first) : records_(records), read_first_(read_first) {}

    // Run the record editor of the mode on record n (isnew 1: the list has just appended it).
    virtual void edit(int n, int isnew) = 0;
    // After the editor of a record that Add appended.
    virtual void added() {}

    // The list box filled and its buttons bound; the records are remembered as they stand, for
    // Cancel.
    void attach_list(const RecordListIds& ids);
    // Run modally; true for OK. Any other end puts the records back as attach_list found them.
    bool run_list();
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
