// The Input1 commands of the graphics window that enter the crystal: title and axes, symmetry,
// forms, interfacial angle and Donnay-Harker morphology.
#pragma once

// After a dialog changed the forms: the right bar's form list is refilled and repainted when
// the bar is shown.
void right_bar_forms_changed();
