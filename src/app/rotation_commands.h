// The Rotation menu's dialogs run from the graphics window.
#pragma once

class GraxFrame;

// "Cartesian Axes...": redraws when the dialog turned the crystals with "Replot" ticked.
void grax_rotate_cartesian(GraxFrame& window);
// "Current Orientation...": shows the orientation; changes and redraws nothing.
void grax_rotate_current(GraxFrame& window);
// "Crystal Vector...": the Cartesian twin in the Cartesian mode.
void grax_rotate_vector(GraxFrame& window);
