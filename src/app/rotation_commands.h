// The Rotation menu's dialogs run from the graphics window.
#pragma once

class GraxFrame;

// "Cartesian Axes...": redraws when the dialog turned the crystals with "Replot" ticked.
void grax_rotate_cartesian(GraxFrame& window);
// "Current Orientation...": shows the orientation; changes and redraws nothing.
void grax_rotate_current(GraxFrame& window);
// "Crystal Vector...": the Cartesian twin in the Cartesian mode.
void grax_rotate_vector(GraxFrame& window);
// "Clinographic Viewing...", "Align Face or Vector..." and "Save+Recover Orientation...": redraw
// when the dialog asks; the right bar's "Clino View" box follows clino_on.
void grax_rotate_clino(GraxFrame& window);
void grax_rotate_align(GraxFrame& window);
void grax_rotate_save(GraxFrame& window);
// Input2 "Initial Orientation...".
void grax_initial_orientation(GraxFrame& window);
// One arrow step of the left bar: step / 2 is the axis of the viewing frame (x, y, z), even steps
// turn by the bar's increment, odd ones back. The turn starts from the identity.
void butrot(GraxFrame& window, int step);
// The left bar's six arrow buttons, in the order of their ids (anticlockwise, clockwise, down,
// up, right, left).
void grax_arrow(GraxFrame& window, int button);
// Turn every crystal back to the standard setting (mode 0) or the initial orientation (mode 1).
void remorot(int mode);
// The right bar's "Original" and "Initial": only with a calculated crystal.
void grax_original(GraxFrame& window);
void grax_initial(GraxFrame& window);
