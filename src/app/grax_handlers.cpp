#include "grax_handlers.h"

#include <wx/checkbox.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "shell_services.h"
#include "calculation.h"
#include "continuous_rotation.h"
#include "data_open.h"
#include "data_save.h"
#include "dialogs/base/butimport.h"
#include "dialogs/base/helpconn.h"
#include "dialogs/base/resetsc.h"
#include "drawing/wxgen_gui.h"
#include "graphics_window.h"
#include "new_data.h"
#include "output_commands.h"
#include "right_panel.h"
#include "side_bars.h"
#include "model/blocks.h"
#include "model/calc.h"
#include "model/rotation.h"
#include "model/user_seam.h"
#include "datafiles/kdx_write.h"
#include "datafiles/orientation_save.h"
#include "dialogs/output/list_input.h"
#include "dialogs/output/output_writers.h"
#include "dialogs/output/print3d_dialog.h"
#include "dialogs/output/raster_dialog.h"
#include "dialogs/output/window_picture_dialog.h"
#include "dialogs/output/vrml_dialog.h"
#include "model/constants.h"
#include "model/listing.h"
#include "model/section_listing.h"
#include "shell_rules.h"
#include "dialogs/base/text_frame.h"
#include "listing_windows.h"
#include "shell_state.h"
#include "start_window.h"
#include "model/formlist.h"
#include "model/model_snapshot.h"

void grax_new(GraxFrame&) { initdonew(); }

void grax_open(GraxFrame&) { initdoopen(); }

void grax_close(GraxFrame& window) { window.Close(true); }

void grax_close_window(GraxFrame& window, wxCloseEvent& event) {
    if (realcontinuous) {
        close_during_rotation(window, event);
        return;
    }
    if (!save_queries()) {
        if (event.CanVeto()) event.Veto();
        return;
    }
    if (textflag && lstframe) lstframe->Close(true);
    drop_guest_crystals();
    wxgen.data_state = data_state_none;
    const wxPoint pos = window.GetPosition();
    const wxSize size = window.GetSize();
    bc.grax_frame_rect[1] = pos.x;
    bc.grax_frame_rect[2] = pos.y;
    bc.grax_frame_rect[3] = size.x;
    bc.grax_frame_rect[4] = size.y;
    if (window.recentmenu) {
        wxgen_gui.file_history.RemoveMenu(window.recentmenu);
        window.recentmenu = nullptr;
    }
    window.Hide();
    window.Destroy();
}

void grax_save(GraxFrame& window) {
    if (wxgen.data_state != data_state_calculated) return;
    const int answer = saveor();
    if (answer == wxCANCEL) return;
    write_data_set();
}

void grax_saveas(GraxFrame& window) {
    // With no data (after an operate-mode switch) there is nothing to save, as for Save.
    if (wxgen.data_state == data_state_none) return;
    if (wxgen.data_state == data_state_calculated) {
        const int answer = saveor();
        if (answer == wxCANCEL) return;
        // A data set without a chosen file is written by the Save As below, not before it.
        if (answer == wxYES && !save_needs_a_name()) write_data_set();
    }
    save_data_set_as();
}

void grax_import(GraxFrame& window) {
    Cbutimport dialog;
    const int format = dialog.dodialog(&window);
    if (format < 0) return;
    doopenimport(format);
}

void grax_page_setup(GraxFrame& window) { run_page_setup(&window); }

void grax_list_results(GraxFrame& window) {
    if (output_needs_calculation()) return;
    Clstinp options;
    const auto before = take_snapshot();
    if (!options.dodialog(&window)) return;
    note_data_edit(*before, DataEdit::drawn_only);
    if (!prout()) return;  // reported; an earlier listing is not shown as this one
    TextFrame* frame = show_results_window(wxString::FromUTF8(listing_path("RESULTS.KDL")), &window);
    frame->SetTitle("List Results (File: Results.kdl)");
    frame->Raise();
}

void grax_list_sections(GraxFrame& window) {
    if (!write_section_listing_file()) {
        if (bc.nsection_corners > 0) bc.section_keep = 0;
        return;
    }
    TextFrame* frame = show_section_window(wxString::FromUTF8(listing_path("SECTOUT.KDL")), &window);
    frame->SetTitle("Section Output (File: SECTOUT.KDL)");
}

void grax_vrml(GraxFrame& window) {
    run_output(window, true, [&window] {
        Cvrml dialog;
        dialog.dodialog(&window);
    });
}

void grax_raster(GraxFrame& window) {
    run_output(window, true, [&window] {
        Craster dialog;
        dialog.dodialog(0, &window, "Crystal Drawing");
    });
}

void grax_save_window(GraxFrame& window) {
    run_output(window, true, [&window] { doscreentobitmap(&window, wxgen_gui.back_buffer); });
}

void grax_povray(GraxFrame& window) { run_output(window, true, [] { povray(); }); }

void grax_print3d(GraxFrame& window) {
    run_output(window, true, [&window] {
        CPrint3D dialog;
        dialog.dodialog(&window);
    });
}

void grax_exit(GraxFrame&) {
    if (kaldex::ask("Are you sure you want to quit KALDEX? ", "", wxYES_NO) != wxYES) return;
    // Leaving the program must not lose the data set: the same questions as closing the window.
    if (!save_queries()) return;
    if (InitFrame* start = start_window()) start->quit();
}

void grax_calculate(GraxFrame& window) {
    if (wxgen.data_state == data_state_none) return;
    const bool clino_was_on = wxgen.clino_on != 0;
    bc.keep_orientation = 1;
    // A failed calculation has kept the data, the orientation and the clinographic setting.
    if (!calculate_model()) {
        bc.keep_orientation = 0;
    } else {
        // The calculation never changes the user's clinographic setting.
        if (clino_was_on) {
            for (int i = 1; i <= 3; ++i)
                for (int j = 1; j <= 3; ++j) wxgen.clino_matrix[i][j] = bc.clino_mat[i][j];
            wxgen.clino_on = 1;
        } else {
            rdiag(wxgen.clino_matrix);
            wxgen.clino_on = 0;
        }
    }
    window.redrawgraph();
    right_bar_forms_changed();
}

namespace {

// After a data edit that was not calculated: what the canvas can draw from the data is drawn again;
// an edit that needs a calculation hides the picture until Calculate.
void after_uncalculated_edit(GraxFrame& window) {
    right_bar_forms_changed();
    window.redrawgraph();
    if (wxWindow* canvas = window.active_canvas()) canvas->Refresh(true);
}

// What a data road does when its edit ends without a change: Cancel of a record dialog leaves the
// picture alone, any other edit redraws it.
enum class UnchangedCancel { redraws, leaves_picture };

// The one road of every crystal-data edit: the model as it stood is kept, the edit runs, a change
// is noted (and, with enters_data, enters data typed after an operate-mode switch), and a change
// confirmed with OK is calculated when automatic recalculation is on.
void run_edit_road(GraxFrame& window, const std::function<bool()>& edit, DataEdit kind, UnchangedCancel cancel,
                   bool enters_data = true) {
    const DataEditResult result = edit_crystal_data(kind, [&](const ModelSnapshot&) { return edit(); }, enters_data);
    const bool ok = result.ok, changed = result.changed;
    if (!ok && !changed && cancel == UnchangedCancel::leaves_picture) return;
    if (ok && changed && wxgen.auto_recalc)
        grax_calculate(window);
    else
        after_uncalculated_edit(window);
}

}  // namespace

void run_data_command(GraxFrame& window, GraxDialog dialog, DataEdit kind) {
    run_data_edit(window, [&] { return dialog(&window); }, kind);
}

void run_data_edit(GraxFrame& window, const std::function<bool()>& edit, DataEdit kind, bool enters_data) {
    run_edit_road(window, edit, kind, UnchangedCancel::redraws, enters_data);
}

void run_record_command(GraxFrame& window, GraxDialog dialog, DataEdit kind) {
    // A cancelled record dialog has put its records back as it found them.
    run_edit_road(window, [&] { return dialog(&window); }, kind, UnchangedCancel::leaves_picture);
}

void run_display_command(GraxFrame& window, GraxDialog dialog) {
    const auto before = take_snapshot();
    const bool replot = dialog(&window);
    if (replot) window.redrawgraph();
    note_display_command(replot, *before);
}

void restorecalc() {
    double kept[4][4];
    std::memcpy(kept, wxgen.saved_view_matrix, sizeof kept);
    // As Calculate: a failed calculation has kept the data and the orientation as they were.
    if (calculate_model()) {
        std::memcpy(wxgen.view_matrix, kept, sizeof kept);
        rotate(0);
        std::memcpy(wxgen.saved_view_matrix, kept, sizeof kept);
    }
    if (GraxFrame* frame = graphics_window()) frame->redrawgraph();
    right_bar_forms_changed();
}

void grax_replot(GraxFrame& window) { window.redrawgraph(); }

void grax_bar_replot(GraxFrame& window) {
    window.redrawgraph();
    redrawdlgbar();
}

void grax_toggle_color(GraxFrame& window) {
    wxgen.screen_bw = 1 - wxgen.screen_bw;
    window.redrawgraph();
    note_setting_change();
}

void grax_toggle_hidden_lines(GraxFrame& window) {
    bc.hidden_lines_removed = 1 - bc.hidden_lines_removed;
    window.redrawgraph();
    note_setting_change();
}

void grax_toggle_symmetry_elements(GraxFrame& window) {
    bc.symmetry_shown = bc.symmetry_shown == 0 ? 1 : 0;
    if (get3D()) window.redrawgraph();
    if (window.rightbar && bc.dlgbar_right_shown) {
        window.rightbar->symcheck->SetValue(bc.symmetry_shown != 0);
        window.rightbar->Refresh(true);
    }
    note_setting_change();
}

void grax_toggle_clino(GraxFrame& window) {
    if (wxgen.clino_on != 0) {
        // The inverse of a rotation is its transpose.
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) wxgen.view_matrix[i][j] = bc.clino_mat[j][i];
        rdiag(wxgen.clino_matrix);
        wxgen.clino_on = 0;
    } else {
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                wxgen.clino_matrix[i][j] = bc.clino_mat[i][j];
                wxgen.view_matrix[i][j] = bc.clino_mat[i][j];
            }
        wxgen.clino_on = 1;
    }
    rotate(0);
    window.redrawgraph();
    redrawdlgbar();
    right_bar_forms_changed();
    note_setting_change();
}

void grax_reset_scale(GraxFrame& window) {
    Cresetsc dialog;
    // Last and Default change the scaling and centring the data file keeps; Cancel changes nothing.
    if (!dialog.dodialog(&window)) return;
    window.redrawgraph();
    note_setting_change();
}

void grax_set_center(GraxFrame&) {
    // The centre itself is set, and the data marked modified, by the click that follows.
    if (kaldex::ask("Next click in graphics window will define a new center point", "", wxOK | wxCANCEL) == wxOK)
        wxgen.cursor_mode = cursor_mode_centre;
}

void grax_raise_graphics(GraxFrame& window) { window.Raise(); }

void grax_raise_output(GraxFrame&) {
    if (textflag && lstframe) lstframe->Raise();
}

void grax_raise_sections(GraxFrame&) {
    if (sectflag && sectframe) sectframe->Raise();
}

void grax_help_topics(GraxFrame& window) { ViewHelpFile("main_index.htm", &window); }

void grax_left_help(GraxFrame& window) {
    if (realcontinuous) return;
    ViewHelpFile("hidd_dlgbar2.htm", &window);
}

void grax_right_help(GraxFrame& window) { ViewHelpFile("hidd_dlgbar3.htm", &window); }

void grax_about(GraxFrame&) { show_about_box(); }
