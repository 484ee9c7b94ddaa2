// The four mode families of the graphics window: drawing (2D or OpenGL, single or stereo),
// model (standard, stereonet, section-zoning), operate (crystal or Cartesian) and cursor modes,
// with the switches one forces on another and the stereo-angle steps.
#pragma once

class GraxFrame;

// Drawing-mode switch to mode 0..5 (swaps the canvas between 2D and OpenGL as needed).
void do2d3dmode(GraxFrame& window, int mode);
// Model-mode switch to mode 0..2.
void dodisplaymode(GraxFrame& window, int mode);

// Modes > Drawing.
void ondisplaymode2dSing(GraxFrame& window);
void ondisplaymode2dPair(GraxFrame& window);
void ondisplaymode3dSing(GraxFrame& window);
void ondisplaymode3dPair(GraxFrame& window);
void ondisplaymodeQuad(GraxFrame& window);
void ondisplaymodeAnagl(GraxFrame& window);
// Modes > Model.
void onmodesstandard(GraxFrame& window);
void onmodesstnet(GraxFrame& window);
void onmodessection(GraxFrame& window);
// The operate-mode switch to target (1 Cartesian, 0 crystal) without the window: the question,
// the offer to save changed data in their own mode, then the new mode with no data entered (so
// nothing of the mode left is offered for saving) and an empty form list (clear_data_set). False
// when nothing changed.
bool switch_operate_mode(int target);
// Modes > Operate.
void onmodescartes(GraxFrame& window);
void onmodescrystal(GraxFrame& window);
// Modes > Cursor.
void onmodesindex(GraxFrame& window);
void onmodessizing(GraxFrame& window);
void onmodesrotation(GraxFrame& window);

// One stereo-angle step up (x 1.2, at most 10 in size) or down (/ 1.2, at least 0.1 in size),
// in the stereo drawing modes only.
void strotup();
void strotdn();

// The left bar's model, drawing and crystal/Cartesian choices.
void OnChoiceDisp(GraxFrame& window);
void OnStoiceDisp(GraxFrame& window);
void OnChoiceOper(GraxFrame& window);
