// Layout pieces of the output dialogs that set a frame: the button column and the row with the
// frame's unit and size.
#pragma once

class wxSizer;
class wxWindow;

// OK, Cancel and Help of the dialogs' button size, one under the other.
wxSizer* dialog_button_column(wxWindow* dialog);

// The radio box "Units for frame" (Dots, Inches and cm_label in one column) beside the group
// "Frame size" with the fields across_id and down_id of the given width, "Across" and "Down" under
// them.
wxSizer* frame_size_row(wxWindow* dialog, int units_id, const char* cm_label, int across_id, int down_id,
                        int field_width);
