/*
 * Opens the dialogs that enter the crystal. Apart from the angle tools, each is handed to
 * run_data_command or run_record_command as a function without captures, whose result decides
 * whether the change counts as confirmed. What such a function needs must therefore come from its
 * parent argument or the shared block bc.
 */
#include "input1_commands.h"

#include "cartesian_symmetry.h"
#include "epitaxy_list.h"
#include "form_list.h"
#include "graphics_window.h"
#include "side_bars.h"
#include "grax_handlers.h"
#include "interfacial_angle.h"
#include "interfacial_angle_cartesian.h"
#include "model/blocks.h"
#include "model/user_seam.h"
#include "point_symmetry.h"
#include "right_panel.h"
#include "space_group.h"
#include "title_axes.h"

void grax_title_axes(GraxFrame& window) {
    bc.cur_crystal = 1;
    run_data_command(window, [](wxWindow* parent) {
        CTitleAxes dialog;
        return dialog.dodialog(parent);
    });
}

void grax_symmetry(GraxFrame& window) {
    run_data_command(window, [](wxWindow* parent) {
        if (bc.cartesian_mode != 0) {
            Csymct dialog;
            return dialog.dodialog(parent) != 0;
        }
        Csympt dialog;
        return dialog.dodialog(parent) != 0;
    });
}

void grax_forms(GraxFrame& window) {
    bc.cur_crystal = 1;
    run_record_command(window, [](wxWindow* parent) {
        Cformlist dialog;
        const bool ok = dialog.dodialog(parent);
        // Called after OK and Cancel alike, whereas the epitaxy command below refreshes the right
        // bar only after OK.
        right_bar_forms_changed();
        return ok;
    });
}

void grax_epitaxy(GraxFrame& window) {
    run_record_command(window, [](wxWindow* parent) {
        Cepilist dialog;
        if (!dialog.dodialog(parent)) return false;
        right_bar_forms_changed();
        changencry();
        // The cast holds because run_record_command passes its GraxFrame as the parent; another
        // kind of parent would make it undefined.
        static_cast<GraxFrame*>(parent)->DoResize();
        return true;
    });
}

void grax_angle(GraxFrame& window) {
    if (bc.cartesian_mode != 0) {
        Qangle dialog;
        dialog.dodialog(&window);
    } else {
        Cangle dialog;
        dialog.dodialog(&window);
    }
}

void grax_donnay(GraxFrame& window) {
    run_data_command(window, [](wxWindow* parent) {
        if (bc.cartesian_mode != 0) {
            kaldex::ask("Donnay-Harker morphology is not applicable to quasi-crystals", "Message", wxOK);
            // Returning false counts as not confirmed, so the message is not followed by a
            // recalculation.
            return false;
        }
        Cspgp dialog;
        const bool ok = dialog.dodialog(parent);
        right_bar_forms_changed();
        return ok;
    });
}
