// Layout pieces shared by the view and appearance dialogs: the "Replot" row with the Help, Cancel
// and OK buttons, labelled number fields and the "0 white" .. "15 black" pattern items.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSizer;
class wxTextCtrl;
class wxWindow;

// A row: the "Replot" check box, a gap gap_width wide, then Help, Cancel and OK.
wxSizer* replot_row(wxWindow* dialog, int replot_id, int gap_width);
// A text field of the given width.
wxTextCtrl* number_field(wxWindow* dialog, int id, int width);
// A static label centred in its row.
void add_label(wxSizer* sizer, wxWindow* dialog, int id, const wxString& text);
// The 16 items of a black-and-white pattern choice.
wxArrayString pattern_items();
