#include "new_data.h"

#include "calculation.h"

#include <string>

#include "cartesian_symmetry.h"
#include "data_open.h"
#include "datafiles/settings_archive.h"
#include "dialogs/base/shell_globals.h"
#include "form_list.h"
#include "graphics_window.h"
#include "side_bars.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "model/user_seam.h"
#include "point_symmetry.h"
#include "shell_rules.h"
#include "shell_services.h"
#include "space_group.h"
#include "title_axes.h"
#include "data_edits.h"

namespace {

bool symmetry_chosen() {
    if (bc.cartesian_mode != 0) return bc.symmetry_file[1][0] != '\0';
    return is_point_group_code(bc.point_group[1]);
}

// The dialogs themselves, over the window the user sees.
class DialogSteps : public NewDataSteps {
public:
    void title_axes() override {
        CTitleAxes dialog;
        dialog.dodialog(visible_main_window());
    }
    void symmetry() override {
        if (bc.cartesian_mode != 0) {
            Csymct dialog;
            dialog.dodialog(visible_main_window());
        } else {
            Csympt dialog;
            dialog.dodialog(visible_main_window());
        }
    }
    void donnay_harker() override {
        Cspgp dialog;
        dialog.dodialog(visible_main_window());
    }
    void forms() override {
        Cformlist dialog;
        dialog.dodialog(visible_main_window());
    }
};

}  // namespace

bool enter_new_data(NewDataSteps& steps) {
    if (!save_queries()) return false;
    // Cancel gives the data set back as it was, with no abort flag left by a step it takes back. The
    // choice never to be asked "Save changes" again is the user's and survives.
    const auto before = take_snapshot();
    const int abort_before = wxgen.calc_abort;
    const auto cancel = [&before, abort_before] {
        restore(*before);
        wxgen.calc_abort = abort_before;
        return false;
    };
    clear_data_set();

    const int defaults = kaldex::ask(
        "Entry of new data set - will step through Title/Axes, Symmetry and Forms dialogs - do you want to read "
        "default display variables ?",
        "", wxYES_NO | wxCANCEL);
    if (defaults == wxCANCEL) return cancel();
    if (defaults == wxYES && !readdefconfig()) {
        reddflt();
        writedefconfig();
    }

    steps.title_axes();
    for (;;) {
        steps.symmetry();
        if (symmetry_chosen()) break;
        const char* text =
            bc.cartesian_mode != 0 ? "Symmetry file must be selected" : "Symmetry group must be selected";
        if (kaldex::ask(text, "", wxOK | wxCANCEL) != wxOK) return cancel();
    }
    for (;;) {
        // Donnay-Harker forms come from a space group, which the Cartesian mode has not.
        if (bc.cartesian_mode == 0 &&
            kaldex::ask("Do you want to use a Donnay-Harker list of forms (you must know the space group)?", "",
                        wxYES_NO) == wxYES) {
            steps.donnay_harker();
        } else {
            bc.cur_crystal = 1;
            steps.forms();
        }
        if (bc.xtl_form_last[1] != 0) break;
        if (kaldex::ask("Forms must be entered", "", wxOK | wxCANCEL) != wxOK) return cancel();
    }

    wxgen.data_state = data_state_entered;
    new_data_set();
    if (kaldex::ask("New input completed - calculate now ?", "", wxYES_NO) == wxYES) calculate_model();
    // Only the name is given: the path stays empty until the user chooses one on saving.
    copy_if_fits(wxgen.file_name, "Untitled.kdx");
    wxgen.file_path[0] = '\0';
    note_setting_change();
    return true;
}

void initdonew() {
    DialogSteps steps;
    const bool entered = enter_new_data(steps);
    GraxFrame* frame = graphics_window();
    if (!entered) {
        // A cancelled sequence has put the earlier data set back: show it again.
        if (frame) frame->redrawgraph();
        return;
    }
    if (!frame) {
        newmainwin();
        return;
    }
    frame->SetTitle(graphics_title());
    changencry();
    if (frame->basecanvas) frame->DoResize();
    right_bar_forms_changed();
    if (wxgen.data_state >= data_state_calculated) wxgen.redraw_pending = 1;
    frame->Refresh(true);
    if (wxWindow* canvas = frame->active_canvas()) canvas->Refresh(true);
}
