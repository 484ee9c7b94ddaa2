// Full-screen mode of the graphics window: entering it (menu bar, caption and side bars hidden),
// leaving it (the window as it was), the rescaling step and the control box that a click beside
// the crystal opens.
#pragma once

class GraxFrame;

// One step closer or further in perspective divides or multiplies the eye distance by this
// (the control box and the held P and [ keys).
constexpr double perspective_distance_step = 1.2;

// Modes > "&Fullscreen" and the left bar's "Fullscreen".
void OnClickedButFscreen(GraxFrame& window);
// Leave full-screen mode: cursor mode, bars, position and size as before; data_modified set.
void killfullscreen(GraxFrame& window);
// One rescaling step: flag 0 enlarges by 1.05, any other value reduces by 1 / 1.05 (the fixed
// factors and drawing scales in fixed-scale mode, else rescale_factor); data_modified set.
void dofsrescale(int flag);
// The control box of a click beside the crystal in full-screen mode, and its command carried out;
// true when the picture must be redrawn.
bool fullscreen_control_box(GraxFrame& window);
