#include "display_commands.h"

#include "crystal_axes_dialog.h"
#include "face_labels_dialog.h"
#include "graphics_window.h"
#include "model/blocks.h"
#include "scale_grid_dialog.h"
#include "dialogs/base/shell_trace.h"

namespace {

// Redraw when the dialog's "Replot" says so; the data count as modified whatever the answer.
void after_display_dialog(GraxFrame& window, bool replot) {
    shell_trace("display labels %d grid %d axes %d replot %d", bc.labels_mode, bc.grid_shown, bc.show_axes,
                replot ? 1 : 0);
    if (replot) window.redrawgraph();
    wxgen.data_modified = true;
}

}  // namespace

void grax_crystal_axes(GraxFrame& window) {
    Caxesunit dialog;
    after_display_dialog(window, dialog.dodialog(&window));
}

void grax_scale_grid(GraxFrame& window) {
    Cscgrid dialog;
    after_display_dialog(window, dialog.dodialog(&window));
}

void grax_labels(GraxFrame& window) {
    Clabels dialog;
    after_display_dialog(window, dialog.dodialog(&window));
}
