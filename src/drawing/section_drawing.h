// The section outline on the current output device: the edges of the current section in their
// line kinds (one-face, two-face, marker zone), the sector boundaries that join the corners of
// consecutive growth zones, and the hand-over of the current corner set to the next zone.
#pragma once

// Draw the current outline (and, from the second zone on, the sector boundaries), then make the
// current corner set the previous one.
void plotsc();

// One section outline on its own (zone 1), with the pen sorting of the pen plotter around it.
void onesec();
