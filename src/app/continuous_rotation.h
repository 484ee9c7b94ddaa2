// Continuous rotation of the graphics window: the loop that turns the crystals step by step until
// the halt question stops it, the Rotation menu command that starts it, and the keyboard probe
// that the loop and the held-key commands read.
#pragma once

#include "rotation_halt.h"

class GraxFrame;
class wxCloseEvent;

// Whether a key is held down now; key is a toolkit key code (WXK_SHIFT, WXK_ESCAPE, or a
// character such as 'Z', '-', '+', '['). Tests install their own probe.
using KeyProbe = bool (*)(int key);
// Install probe (null: the toolkit's keyboard state); returns the probe it replaces.
KeyProbe set_key_probe(KeyProbe probe);
bool key_held(int key);

// Turn every crystal by contin_increment about contin_axis (about the clinographic axis while the
// clinographic view is on), redrawing after each step and letting the event loop run between the
// steps, until the halt question stops it. False when the window went away meanwhile.
bool docontinuous(GraxFrame& window);

// docontinuous about axis 0 (x), 1 (y) or 2 (z); the settings' axis is put back afterwards.
bool continuous_about(GraxFrame& window, int axis);

// Rotation > "Continuous Rotation...": the settings dialog, and on OK the rotation.
void grax_rotate_continuous(GraxFrame& window);

// The close box during a rotation: the halt question first; a stopped rotation closes the window
// once its loop has ended, otherwise the window stays open.
void close_during_rotation(GraxFrame& window, wxCloseEvent& event);
