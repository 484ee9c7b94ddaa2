// Picking with the cursor in the graphics window: the face under a press (its Face at Cursor
// dialog, or resizing its form), and the edge or corner under a right press, whose truncating
// form is offered and added.
#pragma once

// The pick at drawing point (y, z) (y across, z up) in cursor modes 0 and 3; true asks the
// caller to redraw the graphics window.
bool cursorpick(double y, double z);
// The pick of cursor mode 3, which resizes the form of the face under the point.
bool cursorsize(double y, double z);

