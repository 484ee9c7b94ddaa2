// The Display and Input2 commands of the graphics window that open the face-label, crystal-axes
// and scale-grid dialogs: each redraws when its dialog asks for it and marks the data modified.
#pragma once

class GraxFrame;

// Input2 > "Crystal A&xes...".
void grax_crystal_axes(GraxFrame& window);
// Display > "Scale &Grid".
void grax_scale_grid(GraxFrame& window);
// Display > "&Labels".
void grax_labels(GraxFrame& window);
