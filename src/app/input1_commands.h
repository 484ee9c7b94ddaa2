// The Input1 commands of the graphics window that enter the crystal: title and axes, symmetry,
// forms, interfacial angle and Donnay-Harker morphology. Each runs its dialog with the window as
// parent, marks the data modified and recalculates when automatic recalculation is on.
#pragma once

class GraxFrame;

void grax_title_axes(GraxFrame& window);
// The point-symmetry dialog in standard mode, the Cartesian-matrices dialog in Cartesian mode.
void grax_symmetry(GraxFrame& window);
void grax_forms(GraxFrame& window);
// The angle tool of the mode; it stores nothing, the data are marked modified all the same.
void grax_angle(GraxFrame& window);
// The space-group dialog; in Cartesian mode a message instead.
void grax_donnay(GraxFrame& window);

// The epitaxial crystals list; then the right bar's forms and a recalculation or a redraw.
void grax_epitaxy(GraxFrame& window);
