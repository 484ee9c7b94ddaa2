// Commands of the right side panel's form list, symmetry switch and scale buttons.
#pragma once

#include <wx/string.h>

class GraxFrame;

// Form n and its crystal for row `row` of the form list; false for a header row or no row.
bool form_of_row(int row, int& form, int& crystal);

// "Add": a new form (1 0 0, distance 1) after the selected crystal's last form, edited, then Calculate.
void OnClickedButadd(GraxFrame& window);
// "Delete": the selected form after the question, then Calculate.
void OnClickedButdel(GraxFrame& window);
// Double click: edit the selected form; recalculate in the current orientation after OK.
void OnDblclkList1(GraxFrame& window);
// "Symmetry (3D)": symmetry_shown follows the box; an OpenGL mode recalculates on a change.
void OnClickedChecksym(GraxFrame& window);
// Enlarge and reduce by the percentage of the scale field (empty: 5); the scale the data file keeps
// changes on the edit road.
void OnClickedButup(GraxFrame& window);
void OnClickedButdn(GraxFrame& window);
// The factor 1 + p/100 of the scale field's percentage p (empty: 5); false for a text that holds
// no number or a percentage of -100 or less.
bool rescale_step_from_text(const wxString& text, double& factor);
// One rescaling step by factor f: the fixed factors and scales in fixed-scale mode, else rescale_factor.
// A step that would take one past the bounds of a scaled value is refused with a message, and
// nothing changes: false.
bool rescale_by(double f);
