// Small helpers of the dialog layouts and lists, and the font dialog that edits a font record.
#pragma once

#include <wx/string.h>

#include "model/records.h"

class wxFont;
class wxListBox;
class wxSizer;
class wxTextCtrl;
class wxWindow;

// Text of a char field of the blocks, read only up to its size (not UTF-8: taken byte for byte).
wxString field_text(const char* field, size_t size);

// Width in pixels of text in the list font on the window.
int dlgtextwid(wxWindow* window, const wxString& text);

// A text field no narrower than its widest value needs in its own font (the toolkit's padding
// included), so that no value is shown cut; width is the width it is given otherwise.
wxTextCtrl* value_field(wxWindow* parent, int id, int width, const wxString& widest);

// Give the list the font, made smaller (as far as a readable size) when a row would not fit
// its width.
void fit_list_font(wxListBox* list, wxFont font);

// Add an empty 1 x 1 radio box (id 7346) at the end of the sizer: a layout placeholder.
void dummyradio(wxWindow* panel, wxSizer* sizer);

// Select row i of the list, clamped to its rows; nothing when the list is empty.
void safelistset(wxListBox* list, int i);

// Toolkit font of a font record: the record's size, face, bold when its weight is above 50,
// italic when its italic flag is above 0, of the modern family.
wxFont font_from_letter(const _letter& font);
// Store a toolkit font into a font record: size, face, weight (70 bold, 0 otherwise), italic.
void letter_from_font(const wxFont& chosen, _letter& font);

// Edit a font record with the toolkit's font dialog; the title is not shown. On Cancel the
// record gets the font as built from it.
void dofontdialog(wxString title, _letter* font, wxWindow* parent);

// A length that must make a face (a central distance) or a step that must advance (a spacing):
// false, after the message "The <name> must be greater than zero", when value is 0 or less.
bool refuse_unless_positive(double value, const char* name);

// Store back a length the dialog showed in the user's unit (stored times unit_factor): only a
// changed one, since the quotient of the product need not give back the stored number's last digit.
void store_shown_length(double shown, double unit_factor, double& stored);

// The text in a "Message" box with OK.
void tell(const char* text);

// True when text, in UTF-8, fits a char field of the blocks of the given size with its
// terminating zero.
bool field_fits(const wxString& text, size_t size);
// Store text into a char field of the blocks (UTF-8), cut to fit at a character boundary.
void store_field_text(char* field, size_t size, const wxString& text);
