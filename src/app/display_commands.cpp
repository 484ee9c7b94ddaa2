#include "display_commands.h"

#include "crystal_axes_dialog.h"
#include "face_labels_dialog.h"
#include "graphics_window.h"
#include "grax_handlers.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "scale_grid_dialog.h"
#include "dialogs/base/shell_trace.h"

namespace {

// Redraw when the dialog's "Replot" says so; the data count as modified when it was confirmed or
// changed a setting (Cancel marks nothing).
void after_display_dialog(GraxFrame& window, bool replot, const ModelSnapshot& before) {
    shell_trace("display labels %d grid %d axes %d replot %d", bc.labels_mode, bc.grid_shown, bc.show_axes,
                replot ? 1 : 0);
    if (replot) window.redrawgraph();
    note_display_command(replot, before);
}

}  // namespace

void grax_crystal_axes(GraxFrame& window) {
    const auto before = take_snapshot();
    Caxesunit dialog;
    after_display_dialog(window, dialog.dodialog(&window), *before);
}

void grax_scale_grid(GraxFrame& window) {
    const auto before = take_snapshot();
    Cscgrid dialog;
    after_display_dialog(window, dialog.dodialog(&window), *before);
}

void grax_labels(GraxFrame& window) {
    const auto before = take_snapshot();
    Clabels dialog;
    after_display_dialog(window, dialog.dodialog(&window), *before);
}
