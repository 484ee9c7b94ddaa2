/*
 * Runs the graphics window's output dialogs within one shared sequence of steps. The PostScript,
 * pen-plotter and print commands hand their dialog as a lambda to run_output, which refuses while
 * a calculation is needed, marks the program busy, runs the lambda and repaints. Printing in 3D
 * goes through a replaceable runner, while 2D printing uses the PostScript dialog.
 */
#include "output_commands.h"

#include <wx/print.h>

#include <memory>

#include "calculation.h"
#include "dialogs/base/choosers.h"
#include "grax_handlers.h"
#include "dialogs/output/penplot_dialog.h"
#include "dialogs/output/postscript_dialog.h"
#include "dialogs/output/print_dialog.h"
#include "drawing/print_page.h"
#include "graphics_window.h"
#include "dialogs/output/offscreen_render.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "model/formlist.h"
#include "model/user_seam.h"

namespace {

bool print_with_dialog(wxWindow* parent, wxPrintout& printout, bool colour) {
    wxPrintData data;
    kaldex::propose_print_file(data);
    data.SetColour(colour);
    data.SetQuality(wxPRINT_QUALITY_LOW);
    // The dialog data takes a copy, so colour and quality must be set before this line.
    wxPrintDialogData dialog_data(data);
    wxPrinter printer(&dialog_data);
    return printer.Print(parent, &printout, true);
}

// Returns a reference so that set_print_runner can replace the runner, which starts as
// print_with_dialog.
PrintRunner& print_runner() {
    static PrintRunner runner = print_with_dialog;
    return runner;
}

void print_3d(GraxFrame& window) {
    Cgprint dialog;
    if (!dialog.dodialog(&window)) return;
    MyPrintout printout("My printout");
    if (!print_runner()(&window, printout, wxgen.print_color != 0))
        kaldex::ask("There was a problem printing.\nPerhaps your current printer is not set correctly?", "Printing",
                    wxOK);
}

}  // namespace

void run_output(GraxFrame& window, bool marks_modified, const std::function<void()>& output) {
    if (output_needs_calculation()) return;
    // Taken before the output runs, because note_data_edit needs the earlier state to find a
    // changed option.
    const auto before = take_snapshot();
    wxgen.output_busy = true;
    output();
    // The output options are kept with the data: only a changed option marks them modified.
    if (marks_modified) note_data_edit(*before, DataEdit::drawn_only);
    wxgen.output_busy = false;
    window.Refresh(true);
}

// An empty runner puts the toolkit's dialog back. The former runner is returned, so a caller can
// restore it afterwards.
PrintRunner set_print_runner(PrintRunner runner) {
    PrintRunner previous = print_runner();
    print_runner() = runner ? std::move(runner) : PrintRunner(print_with_dialog);
    return previous;
}

void grax_postscript(GraxFrame& window) {
    // In the OpenGL modes the dialog writes the 3D picture, which the off-screen renderer draws.
    if (get3D() && !offscreen_renderer_present()) {
        kaldex::ask("PostScript output not supported for 3D mode - use Raster file", "Message", wxOK);
        return;
    }
    run_output(window, true, [&window] {
        Cpostsc dialog;
        dialog.dodialog(0, 0, &window, "Crystal Drawing");
    });
}

void grax_pen_plotter(GraxFrame& window) {
    run_output(window, true, [&window] {
        Cpenplot dialog;
        dialog.dodialog(&window);
    });
}

// Passes false, so run_output does not mark the data modified for options changed here, unlike in
// the other two commands.
void grax_print(GraxFrame& window) {
    run_output(window, false, [&window] {
        if (get3D()) {
            print_3d(window);
            return;
        }
        Cpostsc dialog;
        dialog.dodialog(1, 0, &window, "Crystal Drawing");
    });
}
