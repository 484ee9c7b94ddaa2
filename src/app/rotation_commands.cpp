#include "rotation_commands.h"

#include "dialogs/display/cartesian_rotation_dialog.h"
#include "dialogs/display/current_orientation_dialog.h"
#include "graphics_window.h"

void grax_rotate_cartesian(GraxFrame& window) {
    Ccartrot dialog;
    if (dialog.dodialog(&window)) window.redrawgraph();
}

void grax_rotate_current(GraxFrame& window) {
    Ccurorient dialog;
    dialog.dodialog(&window);
}
