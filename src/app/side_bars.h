// The side bars of the graphics window: their places beside the canvas, the Display toggles, and
// the right bar's cursor-mode box.
#pragma once

#include <wx/string.h>

class GraxFrame;

// Give the bars that exist their places: the left bar at the left edge, the right bar at the right
// edge, the epitaxial bar between the canvas and the right bar.
void place_bars(GraxFrame& window);
// Create the right bar when it is wanted and missing.
void make_bars(GraxFrame& window);

// Display > "Dialog Bar - Right".
void ondisplaydbr(GraxFrame& window);
// The right bar's "Cursor Mode" box.
void Onradiomodes(GraxFrame& window);
// The cursor-mode box shows cursor_mode (after the Modes > Cursor commands).
void sync_mode_radio(GraxFrame& window);
// The right bar's stereo-angle field: empty is 3; outside -10..10 is refused with a warning.
// Stores stereo_angle and bar_stereo_angle; false when refused.
bool stereo_angle_from_text(const wxString& text);
// The perspective field: empty is 100; below 2 is refused with a warning.
bool perspective_from_text(const wxString& text);
void OnStangle(GraxFrame& window);
void OnPerspDist(GraxFrame& window);
