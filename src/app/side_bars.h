// The side bars of the graphics window: making and dropping them, the Display toggles, the right
// bar's form list and its cursor-mode box.
#pragma once

#include <wx/string.h>

class GraxFrame;

// Create the right bar when it is wanted and missing.
void make_bars(GraxFrame& window);

// The client height the shown bars need to show all their controls.
int bars_content_height(const GraxFrame& window);
// Grow a window that is too low for its bars (the first window's stored height is) so that they
// show whole, as far as the screen's work area allows.
void fit_window_to_bars(GraxFrame& window);

// Take the left or the right bar away (full screen, the Display toggles). The next bar of this
// window shows what was typed in the step field (rotation increment, rescale step), which only
// the preferences write to rot_step and rescale_percent.
void drop_left_bar(GraxFrame& window);
void drop_right_bar(GraxFrame& window);

// Display > "Dialog Bar - Left", "Dialog Bar - Right" and "Dialog Bar - Epitaxial".
void ondisplaydbl(GraxFrame& window);
void ondisplaydbr(GraxFrame& window);
void ondisplaydbm(GraxFrame& window);
// Keep the epitaxial bar in step with the crystals after they changed: refresh it, create it or
// remove it (nothing without a graphics window). Callers fit the canvas afterwards (DoResize).
void changencry();
// The window and its canvas take the cursor of cursor slot slot.
void set_window_cursor(GraxFrame& window, int slot);
// The right bar's "Cursor Mode" box.
void Onradiomodes(GraxFrame& window);
// The cursor-mode box shows cursor_mode (after the Modes > Cursor commands).
void sync_mode_radio(GraxFrame& window);
// After a dialog changed the forms: the right bar's form list is refilled and repainted when
// the bar is shown.
void right_bar_forms_changed();
// The right bar's stereo-angle field, read at every change of its text: empty is 3; a text that
// holds no number changes nothing; outside -10..10 is refused with a warning. Stores
// stereo_angle and bar_stereo_angle on the edit road; false when nothing was stored.
bool stereo_angle_from_text(const wxString& text);
// The perspective field: empty is 100; a text that holds no number changes nothing; below 2 is
// refused with a warning.
bool perspective_from_text(const wxString& text);
void OnStangle(GraxFrame& window);
void OnPerspDist(GraxFrame& window);
// Show stereo_angle or persp_distance in its right-bar field ("%7.2f") when the bar exists,
// without storing the shown text again: the value stays exact and nothing is marked. The bar's
// stereo angle follows the one shown.
void show_bar_stereo_angle(GraxFrame& window);
void show_bar_perspective(GraxFrame& window);
