// Layout pieces shared by the record-list dialogs of the crystal model and their record editors:
// the OK, Cancel and Help buttons, rows of record buttons, and the list filled from its records.
#pragma once

#include <initializer_list>
#include <utility>

class RecordList;
class wxListBox;
class wxSizer;
class wxWindow;

using ButtonSpec = std::pair<int, const char*>;

// A column of OK, Cancel and Help in the standard button size.
wxSizer* ok_cancel_help_column(wxWindow* dialog);
// The top row of a list dialog: the invisible radio placeholder, then Help, Cancel and OK.
wxSizer* help_cancel_ok_row(wxWindow* dialog);
// A row of buttons, `width` wide (-1: the standard button size), with a `gap` pixels wide
// spacer between neighbours (0: none).
wxSizer* button_row(wxWindow* dialog, std::initializer_list<ButtonSpec> buttons, int width = -1, int gap = 0);

// The lines of the records into the list box, the remembered row selected again.
void fill_record_list(wxListBox* list, const RecordList& records);
