// The frame block of the output dialogs: the "Units for frame" choice (1 dots, 2 inches,
// 3 centimetres), the frame's size and offset shown in that unit, and their conversion.
#pragma once

#include <functional>

#include <wx/string.h>

class Validialog;
class wxRadioBox;
class wxSizer;
class wxWindow;

// The four frame lengths in the order the dialogs keep them.
struct FrameFields {
    double size_across = 0.0;
    double size_down = 0.0;
    double offset_across = 0.0;
    double offset_down = 0.0;
};

// A length in the unit unit_code (1 dots at dots_per_inch, 2 inches, 3 centimetres) to inches,
// and back.
double frame_length_to_inches(double shown, int unit_code, double dots_per_inch);
double frame_length_from_inches(double inches, int unit_code, double dots_per_inch);

// All four lengths from one unit to another.
FrameFields convert_frame(const FrameFields& frame, int from_code, int to_code, double dots_per_inch);

// Centimetres per inch (inch_to_cm of the application, 2.54 before it is set).
double cm_per_inch();
// The factor from inches to the user's length unit (inches or centimetres); 1 while it is 0.
double length_unit_factor();

// The stored frame (inches) as shown in unit_code.
FrameFields frame_shown(double size_x, double size_y, double offset_x, double offset_y, int unit_code,
                        double dots_per_inch);

// The "Units for frame" radio box of the output dialog that is open.
extern wxRadioBox* unitbox;

// Build the "Units for frame" radio box (kept in unitbox) with the given choices.
wxRadioBox* make_units_box(wxWindow* dialog, int id, const wxString* choices, int count);

// The "Frame" group: "Size:" and "Offset:" rows with the across and down fields, and the column
// captions "Across" and "Down" under them.
wxSizer* make_frame_group(wxWindow* dialog, int size_across_id, int size_down_id, int offset_across_id,
                          int offset_down_id);

// OK, Cancel and Help stacked in a column.
wxSizer* make_button_column(wxWindow* dialog);

// Read the frame fields into their bound values without messages: reading stops at the first
// field that does not hold a number, which keeps its value, as do the fields after it.
void read_frame_fields(wxWindow* dialog, const int (&ids)[4]);
// Show the bound values in the frame fields.
void show_frame_fields(wxWindow* dialog, const int (&ids)[4]);

// Bind the four frame fields to the frame's lengths, unchecked.
void bind_frame_fields(Validialog& dialog, int size_across_id, int size_down_id, int offset_across_id,
                       int offset_down_id, FrameFields& frame);
// The units choice changed: read the frame fields (ids in reading order), take the chosen unit
// into unit_index, let convert turn the lengths into it, and show the fields again.
void change_frame_units(wxWindow* dialog, const int (&ids)[4], int& unit_index, const std::function<void()>& convert);
