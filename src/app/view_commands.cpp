/*
 * Runs the view dialogs, redraws when a dialog returns true and passes the outcome on for the
 * modified mark. Commands without right-bar fields go through view_dialog; stereo angle,
 * perspective and anaglyph repeat its steps with a refresh of the bar before the redraw, and
 * shading runs as a data edit.
 */
#include "view_commands.h"


#include "anaglyph_dialog.h"
#include "background_dialog.h"
#include "centering_dialog.h"
#include "graphics_window.h"
#include "grax_handlers.h"
#include "grax_modes.h"
#include "line_attributes_dialog.h"
#include "line_colours_dialog.h"
#include "line_patterns_dialog.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "perspective_dialog.h"
#include "right_panel.h"
#include "scaling_dialog.h"
#include "shading_dialog.h"
#include "side_bars.h"
#include "dialogs/base/shell_trace.h"
#include "stereo_angle_dialog.h"
#include "threed.h"

namespace {

template <typename Dialog>
bool run(wxWindow* parent) {
    Dialog dialog;
    return dialog.dodialog(parent);
}

// After a view dialog: redrawn on Replot (or OK), and marked modified only when it was confirmed or
// changed a setting (Cancel marks nothing).
void after(GraxFrame& window, bool replot, const ModelSnapshot& before) {
    shell_trace("view background %d front %d scale_mode %d screen %g replot %d", wxgen.background_color,
                bc.color_edges_front, wxgen.scale_mode, wxgen.fixed_scale_screen, replot ? 1 : 0);
    if (replot) window.redrawgraph();
    note_display_command(replot, before);
}

template <typename Dialog>
void view_dialog(GraxFrame& window) {
    // Taken before the dialog opens, because a snapshot taken afterwards would already hold the
    // changed settings.
    const auto before = take_snapshot();
    after(window, run<Dialog>(&window), *before);
}

}  // namespace

void grax_line_colors(GraxFrame& window) { view_dialog<Clincol>(window); }
void grax_line_patterns(GraxFrame& window) { view_dialog<Clinpat>(window); }
void grax_line_attributes(GraxFrame& window) { view_dialog<Ccrysedges>(window); }
void grax_background(GraxFrame& window) { view_dialog<Cbckgrnd>(window); }
void grax_stereo_angle(GraxFrame& window) {
    const auto before = take_snapshot();
    const bool replot = run<Cstpairs>(&window);
    // Refreshed whatever the dialog returned, unlike in grax_anaglyph, which does so only on a
    // replot.
    show_bar_stereo_angle(window);
    after(window, replot, *before);
}
void grax_scaling(GraxFrame& window) { view_dialog<Cscaling>(window); }
void grax_centering(GraxFrame& window) { view_dialog<Ccentering>(window); }
void grax_anaglyph(GraxFrame& window) {
    const auto before = take_snapshot();
    const bool replot = run<Canaglyph>(&window);
    if (replot) show_bar_stereo_angle(window);
    after(window, replot, *before);
}

void grax_perspective(GraxFrame& window) {
    const auto before = take_snapshot();
    const bool replot = run<Cperspec>(&window);
    // The groups are set to persp_on first, then the distance is shown; both happen even when no
    // replot was asked for.
    setrightctrls(window);
    show_bar_perspective(window);
    after(window, replot, *before);
}

void grax_shading(GraxFrame& window) {
    run_data_edit(
        window,
        [&window] {
            // The dialog's answer is dropped: run_data_edit gets true whichever way the dialog was
            // closed.
            run<Cshading>(&window);
            return true;
        },
        DataEdit::drawn_only);
}

void OnInput23dparameters(GraxFrame& window) {
    const auto before = take_snapshot();
    Cthreed dialog;
    after(window, dialog.dodialog(&window), *before);
}
