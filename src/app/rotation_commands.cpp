#include "rotation_commands.h"

#include "dialogs/display/cartesian_rotation_dialog.h"
#include "dialogs/display/cartesian_vector_rotation_dialog.h"
#include "dialogs/display/current_orientation_dialog.h"
#include "dialogs/display/vector_rotation_dialog.h"
#include "graphics_window.h"
#include "model/blocks.h"

void grax_rotate_cartesian(GraxFrame& window) {
    Ccartrot dialog;
    if (dialog.dodialog(&window)) window.redrawgraph();
}

void grax_rotate_current(GraxFrame& window) {
    Ccurorient dialog;
    dialog.dodialog(&window);
}

void grax_rotate_vector(GraxFrame& window) {
    bool redraw;
    if (bc.cartesian_mode) {
        Qvecrot dialog;
        redraw = dialog.dodialog(&window);
    } else {
        Cvecrot dialog;
        redraw = dialog.dodialog(&window);
    }
    if (redraw) window.redrawgraph();
}
