#include "rotation_commands.h"

#include <wx/checkbox.h>

#include "dialogs/display/align_dialog.h"
#include "dialogs/display/cartesian_align_dialog.h"
#include "dialogs/display/cartesian_rotation_dialog.h"
#include "dialogs/display/clinographic_dialog.h"
#include "dialogs/display/initial_orientation_dialog.h"
#include "dialogs/display/saved_orientation_dialog.h"
#include "dialogs/display/cartesian_vector_rotation_dialog.h"
#include "dialogs/display/current_orientation_dialog.h"
#include "dialogs/display/vector_rotation_dialog.h"
#include "graphics_window.h"
#include "model/blocks.h"
#include "grax_handlers.h"
#include "right_panel.h"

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

namespace {

// The right bar's "Clino View" box shows whether the clinographic view is on.
void sync_clino_check(GraxFrame& window) {
    if (window.rightbar && bc.dlgbar_right_shown) window.rightbar->clinocheck->SetValue(wxgen.clino_on != 0);
}

}  // namespace

void grax_rotate_clino(GraxFrame& window) {
    Cclino dialog;
    if (!dialog.dodialog(&window)) return;
    window.redrawgraph();
    sync_clino_check(window);
}

void grax_rotate_align(GraxFrame& window) {
    bool redraw;
    if (bc.cartesian_mode) {
        Qalign dialog;
        redraw = dialog.dodialog(&window);
    } else {
        Calign dialog;
        redraw = dialog.dodialog(&window);
    }
    if (redraw) window.redrawgraph();
    sync_clino_check(window);
}

void grax_rotate_save(GraxFrame& window) {
    Cremrot dialog;
    if (!dialog.dodialog(&window)) return;
    window.redrawgraph();
    sync_clino_check(window);
}

void grax_initial_orientation(GraxFrame& window) {
    run_display_command(window, [](wxWindow* parent) {
        Cinitor dialog;
        return dialog.dodialog(parent);
    });
}

void remorot(int mode) { remrot_apply(mode == 0 ? 0 : 1); }

void grax_original(GraxFrame& window) {
    if (wxgen.data_state != 2) return;
    remorot(0);
    window.redrawgraph();
    sync_clino_check(window);
    wxgen.data_modified = true;
}

void grax_initial(GraxFrame& window) {
    if (wxgen.data_state != 2) return;
    remorot(1);
    window.redrawgraph();
    sync_clino_check(window);
    wxgen.data_modified = true;
}
