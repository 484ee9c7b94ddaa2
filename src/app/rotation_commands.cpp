/*
 * Runs the orientation dialogs and the button turns of the graphics window. A dialog's return
 * value says whether to redraw; after_orientation_dialog then brings the picture, the left bar's
 * indicator and the clinographic box into line. The arrow buttons need no dialog: grax_arrow maps
 * the button to a step, butrot sets up the turn in the shared rotation state and rotate(0) applies
 * it. iaxflg stays 1 from there until grax_arrow has finished its redraws.
 */
#include "rotation_commands.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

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
#include "shell_services.h"
#include "grax_handlers.h"
#include "left_panel.h"
#include "model/rotation.h"
#include "right_panel.h"

namespace {

// The right bar's "Clino View" box shows whether the clinographic view is on.
void sync_clino_check(GraxFrame& window) {
    // SetValue sends no check box event, so this update does not run the box's own command.
    if (window.rightbar && bc.dlgbar_right_shown) window.rightbar->clinocheck->SetValue(wxgen.clino_on != 0);
}

// After an orientation dialog: the picture is redrawn when it asked for it (Replot or OK); the
// left bar's orientation square follows the crystal whatever the dialog returned, since the
// crystal may have turned without a redraw.
void after_orientation_dialog(GraxFrame& window, bool redraw) {
    if (redraw) window.redrawgraph();
    redrawdlgbar();
    sync_clino_check(window);
}

}  // namespace

void grax_rotate_cartesian(GraxFrame& window) {
    Ccartrot dialog;
    after_orientation_dialog(window, dialog.dodialog(&window));
}

void grax_rotate_current(GraxFrame& window) {
    Ccurorient dialog;
    // The result is dropped and false passed on, so the picture stays while the indicator and the
    // check box are still refreshed.
    dialog.dodialog(&window);
    after_orientation_dialog(window, false);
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
    after_orientation_dialog(window, redraw);
}

void grax_rotate_clino(GraxFrame& window) {
    Cclino dialog;
    after_orientation_dialog(window, dialog.dodialog(&window));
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
    after_orientation_dialog(window, redraw);
}

void grax_rotate_save(GraxFrame& window) {
    Cremrot dialog;
    after_orientation_dialog(window, dialog.dodialog(&window));
}

void grax_initial_orientation(GraxFrame& window) {
    run_display_command(window, [](wxWindow* parent) {
        Cinitor dialog;
        return dialog.dodialog(parent);
    });
}

// Any mode other than 0 counts as 1, the initial orientation.
void remorot(int mode) { remrot_apply(mode == 0 ? 0 : 1); }

void grax_original(GraxFrame& window) {
    // In any other data state the command ends here, with nothing turned, redrawn or noted as
    // changed.
    if (wxgen.data_state != data_state_calculated) return;
    remorot(0);
    window.redrawgraph();
    sync_clino_check(window);
    note_setting_change();
}

void grax_initial(GraxFrame& window) {
    if (wxgen.data_state != data_state_calculated) return;
    remorot(1);
    window.redrawgraph();
    sync_clino_check(window);
    note_setting_change();
}

void butrot(GraxFrame& window, int step) {
    // Without a left bar there is no increment to read, and the step is a quarter turn.
    double angle = window.leftbar ? rotation_increment(window.leftbar->incrtext->GetValue()) : 90.0;
    if (step % 2 != 0) angle = -angle;
    // Steps 0 to 5 give axes 1, 1, 2, 2, 3, 3; step 3 is axis 2 with the angle negated. The axis
    // is a row of clino_matrix, whose indices start at 1 here.
    const int axis = step / 2 + 1;
    for (int c = 1; c <= 3; ++c) wxgen.rot_angles[c] = wxgen.clino_matrix[axis][c];
    // Each step turns by its own angle: a matrix left from an earlier step is not composed again.
    rdiag(wxgen.view_matrix);
    rotmat(angle);
    // The three points of xp are copied to frx as triples (elements 0-2, 3-5, 6-8) and only the
    // copies are passed to turn.
    for (int a = 0; a < 3; ++a) {
        frx[3 * a] = xp[3 * a];
        frx[3 * a + 1] = xp[3 * a + 1];
        frx[3 * a + 2] = xp[3 * a + 2];
        turn(wxgen.view_matrix, frx[3 * a], frx[3 * a + 1], frx[3 * a + 2]);
    }
    iaxflg = 1;
    rotate(0);
}

void grax_arrow(GraxFrame& window, int button) {
    butrot(window, arrow_step(button, bc.display_mode));
    // With automatic redraw off the crystals have turned but the canvas keeps its picture; only
    // the indicator is refreshed.
    if (bc.auto_redraw) window.redrawgraph();
    redrawdlgbar();
    iaxflg = 0;
}
