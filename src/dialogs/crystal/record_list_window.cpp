#include "record_list_window.h"

#include <wx/listbox.h>

#include "record_list_layout.h"

void RecordListWindow::attach_list(int list_id) {
    list = wxDynamicCast(FindWindow(list_id), wxListBox);
    fill_list();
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
    if (n == 0) return;
    edit(n, 1);
    added();
    refresh_list();
}

void RecordListWindow::revise_selected() {
    read_settings();
    if (!list) return;
    const int n = record_of_row(records_, list->GetSelection());
    if (n == 0) return;
    edit(n, 0);
    refresh_list();
}

void RecordListWindow::delete_selected() {
    read_settings();
    if (!list || !record_delete(records_, list->GetSelection())) return;
    refresh_list();
}
