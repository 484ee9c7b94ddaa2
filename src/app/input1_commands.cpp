#include "input1_commands.h"

#include "cartesian_symmetry.h"
#include "form_list.h"
#include "graphics_window.h"
#include "grax_handlers.h"
#include "interfacial_angle.h"
#include "interfacial_angle_cartesian.h"
#include "model/blocks.h"
#include "model/user_seam.h"
#include "point_symmetry.h"
#include "space_group.h"
#include "title_axes.h"

namespace {

// What every data command does after its dialog.
void data_changed(GraxFrame& window) {
    wxgen.data_modified = true;
    if (wxgen.auto_recalc != 0) grax_calculate(window);
}

}  // namespace

void right_bar_forms_changed() {
    GraxFrame* frame = graphics_window();
    if (!frame || !frame->rightbar || bc.dlgbar_right_shown == 0) return;
}

void grax_title_axes(GraxFrame& window) {
    bc.cur_crystal = 1;
    CTitleAxes dialog;
    dialog.dodialog(&window);
    data_changed(window);
}

void grax_symmetry(GraxFrame& window) {
    if (bc.cartesian_mode != 0) {
        Csymct dialog;
        dialog.dodialog(&window);
    } else {
        Csympt dialog;
        dialog.dodialog(&window);
    }
    data_changed(window);
}

void grax_forms(GraxFrame& window) {
    bc.cur_crystal = 1;
    Cformlist dialog;
    dialog.dodialog(&window);
    wxgen.data_modified = true;
    right_bar_forms_changed();
    if (wxgen.auto_recalc != 0) grax_calculate(window);
}

void grax_angle(GraxFrame& window) {
    if (bc.cartesian_mode != 0) {
        Qangle dialog;
        dialog.dodialog(&window);
    } else {
        Cangle dialog;
        dialog.dodialog(&window);
    }
    wxgen.data_modified = true;
}

void grax_donnay(GraxFrame& window) {
    if (bc.cartesian_mode != 0) {
        kaldex::ask("Donnay-Harker morphology is not applicable to quasi-crystals", "Message", wxOK);
    } else {
        Cspgp dialog;
        dialog.dodialog(&window);
        right_bar_forms_changed();
    }
    data_changed(window);
}
