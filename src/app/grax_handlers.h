// The handlers of the graphics window's commands that the shell serves itself: file commands,
// Calculate and Replot, the display toggles, listings, the Window and Help menus.
#pragma once

#include <functional>

#include "data_edits.h"

class GraxFrame;
struct ModelSnapshot;
class wxCloseEvent;
class wxWindow;

// A dialog run for one command: takes the parent window, returns its result (OK, or its
// "Replot" check).
using GraxDialog = bool (*)(wxWindow* parent);

// The road of a crystal-data command of the Input1 menu: run the dialog with the window as parent,
// note the edit (data typed after an operate-mode switch are entered, enter_typed_data), and
// Calculate a change confirmed with OK when automatic recalculation is on. Otherwise the picture
// is drawn again, and an edit that needs a calculation makes the canvas ask for one.
void run_data_command(GraxFrame& window, GraxDialog dialog, DataEdit kind = DataEdit::needs_calculation);
// The same road for an edit of any form; an edit that returns false is not recalculated. A change
// of the Settings (enters_data false) does not make the data in memory count as entered after an
// operate-mode switch; an Input1 edit does.
void run_data_edit(GraxFrame& window, const std::function<bool()>& edit, DataEdit kind, bool enters_data = true);
// The same for a record-list dialog, whose Cancel (false) puts the records back.
void run_record_command(GraxFrame& window, GraxDialog dialog, DataEdit kind = DataEdit::needs_calculation);
// The road of a display command: run the dialog, redraw when it returned true, and mark the data
// modified when it returned true or changed either block (Cancel marks nothing).
void run_display_command(GraxFrame& window, GraxDialog dialog);
// Recalculate and put the orientation the crystal had back; after a failed calculation the data
// state and the orientation stay as they were.
void restorecalc();

// File menu and the left bar's file buttons.
void grax_new(GraxFrame& window);
void grax_open(GraxFrame& window);
void grax_close(GraxFrame& window);
// The window's close: during a rotation the halt question first; otherwise the save questions,
// the results listing closed and the window's place kept before the window goes.
void grax_close_window(GraxFrame& window, wxCloseEvent& event);
void grax_save(GraxFrame& window);
void grax_saveas(GraxFrame& window);
void grax_import(GraxFrame& window);
void grax_page_setup(GraxFrame& window);
// List Results: the listing options, then RESULTS.KDL in the results listing window.
void grax_list_results(GraxFrame& window);
// List Section Data: SECTOUT.KDL in the section listing window.
void grax_list_sections(GraxFrame& window);
// The VRML and 3D-print option dialogs, which run their writers; POV-Ray asks for its file and
// writes the scene without a dialog.
void grax_vrml(GraxFrame& window);
void grax_povray(GraxFrame& window);
// Raster File: the raster dialog, which writes the image.
void grax_raster(GraxFrame& window);
// Save Graphics Window: the window's picture as a PNG file or on the clipboard.
void grax_save_window(GraxFrame& window);
void grax_print3d(GraxFrame& window);
void grax_exit(GraxFrame& window);

// Calculate: recalculate keeping the orientation and the clinographic setting, then redraw.
void grax_calculate(GraxFrame& window);
// Display > Replot and the left bar's Replot.
void grax_replot(GraxFrame& window);
void grax_bar_replot(GraxFrame& window);

// Display toggles.
void grax_toggle_color(GraxFrame& window);
void grax_toggle_hidden_lines(GraxFrame& window);
void grax_toggle_symmetry_elements(GraxFrame& window);
void grax_toggle_clino(GraxFrame& window);
// Right bar "Reset Scale" and Input2 "Reset Centering and Displacements...".
void grax_reset_scale(GraxFrame& window);
// Right bar "Set Center".
void grax_set_center(GraxFrame& window);

// Window menu.
void grax_raise_graphics(GraxFrame& window);
void grax_raise_output(GraxFrame& window);
void grax_raise_sections(GraxFrame& window);

// Help: the menu's Help Topics, the left and right bars' Help buttons.
void grax_help_topics(GraxFrame& window);
void grax_left_help(GraxFrame& window);
void grax_right_help(GraxFrame& window);
void grax_about(GraxFrame& window);
