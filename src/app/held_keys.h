// The held-key commands of the graphics window, which its idle handler polls.
#pragma once

class GraxFrame;

// The graphics window's idle handler: the held-key commands (Esc leaves full screen; Shift with
// X, Y, Z, I, O, P, [, A, S, -, +; Shift+Q halts a running rotation).
void OnGraxIdle(GraxFrame& window);
