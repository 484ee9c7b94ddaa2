/*
 * Connects a list box and its buttons to a RecordList. Each action reads the settings if asked to,
 * maps the selected row to a record, changes or edits it, and refills the controls. attach_list
 * must come before run_list, because put_back relies on what remember saved.
 */
#include "record_list_window.h"

#include <wx/listbox.h>

#include "record_list_layout.h"

void RecordListWindow::attach_list(const RecordListIds& ids) {
    records_.remember();
    list = wxDynamicCast(FindWindow(ids.list), wxListBox);
    fill_list();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { add_record(); }, ids.add);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { revise_selected(); }, ids.revise);
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { revise_selected(); }, ids.list);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { delete_selected(); }, ids.remove);
}

bool RecordListWindow::run_list() {
    if (MyShowModal() == id_dialog_ok) return true;
    records_.put_back();
    return false;
}

void RecordListWindow::fill_list() { fill_record_list(list, records_); }

void RecordListWindow::refresh_list() {
    TransferDataToWindow();
    fill_list();
    Refresh();
}

void RecordListWindow::read_settings() {
    if (read_first_) TransferDataFromWindow();
}

void RecordListWindow::add_record() {
    read_settings();
    const int n = record_add(records_);
    // Zero means that no record was appended, so there is nothing to edit.
    if (n == 0) return;
    edit(n, 1);
    // Runs however the editor was closed, since edit returns no result.
    added();
    refresh_list();
}

void RecordListWindow::revise_selected() {
    read_settings();
    if (!list) return;
    const int n = record_of_row(records_, list->GetSelection());
    // Zero stands for a row without a record, such as no selection.
    if (n == 0) return;
    edit(n, 0);
    refresh_list();
}

void RecordListWindow::delete_selected() {
    read_settings();
    if (!list || !record_delete(records_, list->GetSelection())) return;
    refresh_list();
}
