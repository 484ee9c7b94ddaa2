/*
 * Turns clicks in the right panel into changes of the crystal data, the symmetry switch and the
 * picture scale. The form commands translate the selected list row into a form and crystal number,
 * make the change through edit_crystal_data, then refill the list and recalculate. The scale
 * buttons read their step from the text field and share rescale_by. The selection to show after a
 * refill travels in the global jcursel, which the panel's setlist reads.
 */
#include "right_bar_commands.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

#include "data_edits.h"
#include "dialogs/base/shell_globals.h"
#include "dialogs/base/validators.h"
#include "dialogs/crystal/form_editor.h"
#include "dialogs/crystal/form_records.h"
#include "graphics_window.h"
#include "grax_handlers.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "model/formlist.h"
#include "model/ui_utils.h"
#include "model/user_seam.h"
#include "right_panel.h"

// Walks the rows in the order form_rows lists them, counting header rows in r, so the two loops
// must stay in step. With epitaxy on, three forms in crystal 1 and two in crystal 2, rows 0 to 2
// are forms 1 to 3, row 3 is the header, and row 4 gives form 4 of crystal 2. On false, form and
// crystal keep the caller's values.
bool form_of_row(int row, int& form, int& crystal) {
    if (row < 0) return false;
    int k = 0, r = 0;
    for (int f = 1; f <= bc.nform && f <= cap_forms; ++f) {
        if (bc.epitaxy_state != step_off && k + 1 <= cap_crystals && f > bc.xtl_form_last[k + 1]) {
            if (r++ == row) return false;
            ++k;
        }
        if (r++ == row) {
            form = f;
            crystal = k + 1;
            return true;
        }
    }
    return false;
}

namespace {

// Gives wxNOT_FOUND both without a selection and without a panel, so callers need one test for the
// two cases.
int selected_row(GraxFrame& window) {
    return window.rightbar ? window.rightbar->formlist->GetSelection() : wxNOT_FOUND;
}

void refill_form_list(GraxFrame& window) {
    if (!window.rightbar) return;
    window.rightbar->setlist();
    if (bc.dlgbar_right_shown) window.rightbar->Refresh(true);
}

// One press of enlarge or reduce by the step the scale field holds; a field that gives no step
// changes nothing.
void rescale_from_bar(GraxFrame& window, bool enlarge) {
    // The parsed factor is above zero, so the division for reduce is defined. At 25 % enlarge
    // multiplies by 1.25 and reduce by 0.8, so one press undoes the other apart from rounding.
    double f = 1.0;
    if (!window.rightbar || !rescale_step_from_text(window.rightbar->scaletext->GetValue(), f)) return;
    const auto before = take_snapshot();
    if (!rescale_by(enlarge ? f : 1.0 / f)) return;
    note_data_edit(*before, DataEdit::drawn_only);
    window.redrawgraph();
}

}  // namespace

// An empty field keeps the preset 5 and gives 1.05; -50 gives 0.5. On false the factor is left
// untouched.
bool rescale_step_from_text(const wxString& text, double& factor) {
    double percent = 5.0;
    if (!text.empty() && !kaldex::parse_double_field(text, percent)) return false;
    // -100 % and below would make the scale zero or turn the picture inside out.
    if (1.0 + percent / 100.0 <= 0.0) return false;
    factor = 1.0 + percent / 100.0;
    return true;
}

void OnClickedButadd(GraxFrame& window) {
    FormRecords forms(bc.cartesian_mode != 0);
    if (bc.nform >= forms.capacity()) {
        toomany(bc.nform, "input forms");
        return;
    }
    bc.cur_crystal = 1;
    if (bc.epitaxy_state != step_off) {
        const int row = selected_row(window);
        // Crystal 1 is the preset for a list without a selection, since form_of_row is then not
        // called.
        int form = 0, crystal = 1;
        if (row != wxNOT_FOUND && !form_of_row(row, form, crystal)) return;  // a header row
        bc.cur_crystal = crystal;
    }
    // Stays 0 when append adds nothing, which ends the command below. After a Cancel in the editor
    // it keeps the new form's number, so the list is still refilled and Calculate still runs.
    int n = 0;
    edit_crystal_data(DataEdit::needs_calculation, [&](const ModelSnapshot& before) {
        n = forms.append(false);
        if (n == 0) return false;
        // Cancel has taken the new form away again; what it left in the free slot goes with it.
        if (edit_form(n, 1, &window)) return true;
        restore(before);
        return false;
    });
    if (n == 0) return;
    refill_form_list(window);
    grax_calculate(window);
}

void OnClickedButdel(GraxFrame& window) {
    const int row = selected_row(window);
    if (row == wxNOT_FOUND) return;
    // Lets the refill select the same row again. Without epitaxy that is the form after the
    // deleted one, or the new last form when the last was deleted.
    jcursel = row;
    int form = 0, crystal = 0;
    if (!form_of_row(row, form, crystal)) return;
    bc.cur_crystal = crystal;
    FormRecords forms(bc.cartesian_mode != 0);
    // Position counted from 0 within the crystal: with a first form of 4, form 5 gives 1.
    const int in_crystal = form - forms.first();
    if (kaldex::ask(forms.delete_question(in_crystal), "", wxYES_NO) != wxYES) return;
    edit_crystal_data(DataEdit::needs_calculation, [&](const ModelSnapshot&) {
        forms.remove_row(in_crystal);
        return true;
    });
    refill_form_list(window);
    grax_calculate(window);
}

void OnDblclkList1(GraxFrame& window) {
    const int row = selected_row(window);
    if (row == wxNOT_FOUND) return;
    jcursel = row;
    int form = 0, crystal = 0;
    if (!form_of_row(row, form, crystal)) return;
    jcursel = form - 1;
    bc.cur_crystal = crystal;
    const bool ok = edit_crystal_data(DataEdit::needs_calculation, [&](const ModelSnapshot&) {
                        return edit_form(form, 0, &window);
                    }).ok;
    // With no data entered there is nothing to calculate, as for Calculate.
    if (ok && wxgen.data_state != data_state_none) restorecalc();
    refill_form_list(window);
}

void OnClickedChecksym(GraxFrame& window) {
    if (!window.rightbar) return;
    const int shown = window.rightbar->symcheck->GetValue() ? 1 : 0;
    // Compared before the new value is stored, and stored before Calculate, which then runs with
    // the new setting.
    const bool changed = shown != bc.symmetry_shown;
    bc.symmetry_shown = shown;
    if (get3D() && changed) grax_calculate(window);
    note_setting_change();
}

// The factors are gathered first and checked together, so in fixed mode screen, printer and pen
// plotter move by the same step or not at all.
bool rescale_by(double f) {
    const bool fixed = wxgen.scale_mode == scale_mode_fixed;
    ScaleChange change;
    if (fixed) {
        change.multiply(wxgen.fixed_scale_screen, "fixed screen scale");
        change.multiply(wxgen.fixed_scale_print, "fixed printer scale");
        change.multiply(wxgen.fixed_scale_pen, "fixed pen plotter scale");
    } else {
        change.multiply(wxgen.rescale_factor, "rescale factor");
    }
    const std::string refusal = change.refusal(f, "step", "rescaled");
    if (!refusal.empty()) {
        kaldex::ask(refusal, "Message", wxOK);
        return false;
    }
    change.apply(f);
    if (fixed) {
        // The working scales are derived again from the changed factors. At 96 dpi a fixed factor
        // of 0.5 gives 48; after a step of 1.05 it is 0.525 and gives 50.4.
        wxgen.scale_screen = wxgen.device_dpi * wxgen.fixed_scale_screen;
        wxgen.scale_output = wxgen.output_dpi_x * wxgen.fixed_scale_print;
        wxgen.scale_penplot = wxgen.plotter_units_per_inch * wxgen.fixed_scale_pen;
    }
    return true;
}

void OnClickedButup(GraxFrame& window) { rescale_from_bar(window, true); }

void OnClickedButdn(GraxFrame& window) { rescale_from_bar(window, false); }
