// Notices raised while the screen picture is drawn (capacity warnings, paint errors): held during
// the paint and shown after it, and not shown again while every following paint raises them
// again. Questions are not held.
#pragma once

// Start holding notices (the screen paint begins).
void begin_paint_notices();

// Stop holding; the notices this paint raised that the previous paint did not are shown once
// the paint has returned (through the toolkit's event loop, or at the next show_paint_notices).
void end_paint_notices();

// Show the notices waiting to be shown now.
void show_paint_notices();

// Notices held while it lives: a paint handler keeps one for the whole paint.
class PaintNoticesHeld {
public:
    PaintNoticesHeld() { begin_paint_notices(); }
    ~PaintNoticesHeld() { end_paint_notices(); }
    PaintNoticesHeld(const PaintNoticesHeld&) = delete;
    PaintNoticesHeld& operator=(const PaintNoticesHeld&) = delete;
};
