/*
 * Turns the events of the graphics window into calls of free functions through one constant table,
 * and derives the look of its menu items from shared state. wire_graphics_window is the way in: it
 * binds the table, then the idle and close handlers, and lastly makes the side bars. A menu item
 * and a bar button for the same task have separate ids but can share one handler, as the Calculate
 * entries do. Handlers write to bc and wxgen, and grax_menu_state reads these back when wx asks
 * for an update, so a handler need not touch the menu itself.
 */
#include "grax_commands.h"

#include <wx/event.h>

#include "continuous_rotation.h"
#include "data_open.h"
#include "display_commands.h"
#include "drawing/wxgen_gui.h"
#include "fullscreen.h"
#include "right_bar_commands.h"
#include "graphics_window.h"
#include "grax_handlers.h"
#include "grax_modes.h"
#include "held_keys.h"
#include "output_commands.h"
#include "view_commands.h"
#include "grax_ids.h"
#include "input1_commands.h"
#include "movie_commands.h"
#include "rotation_commands.h"
#include "section_commands.h"
#include "side_bars.h"
#include "striations.h"
#include "twins.h"
#include "fills.h"
#include "model/blocks.h"
#include "shell_state.h"
#include "start_window.h"

namespace {

using E = GraxEvent;

// Every command of the graphics window with its handler: a free function
// `void handler(GraxFrame& window)` declared in the header of the feature it belongs to. The
// window is the one that received the command; dialogs take it as their parent. A dialog command
// that follows the common road is one line, for example
//     {ID_IN1_TWINS, E::menu, [](GraxFrame& w) { run_record_command(w, run_twins_dialog); }},
// with run_data_command / run_record_command / run_display_command of grax_handlers.h. The
// Settings items are not here: they pass on to the start window (settings_menu.h).
const GraxCommand commands[] = {
    // File
    {ID_GRAX_NEW, E::menu, grax_new},
    {ID_GRAX_OPEN, E::menu, grax_open},
    {ID_GRAX_CLOSE, E::menu, grax_close},
    {ID_GRAX_SAVE, E::menu, grax_save},
    {ID_GRAX_SAVEAS, E::menu, grax_saveas},
    {ID_GRAX_IMPORT, E::menu, grax_import},
    {ID_GRAX_CALCULATE, E::menu, grax_calculate},
    {ID_GRAX_PRINT, E::menu, grax_print},
    {ID_GRAX_PAGE_SETUP, E::menu, grax_page_setup},
    {ID_GRAX_LIST_RESULTS, E::menu, grax_list_results},
    {ID_GRAX_LIST_SECTIONS, E::menu, grax_list_sections},
    {ID_GRAX_POSTSCRIPT, E::menu, grax_postscript},
    {ID_GRAX_PEN_PLOTTER, E::menu, grax_pen_plotter},
    {ID_GRAX_RASTER, E::menu, grax_raster},
    {ID_GRAX_SAVE_WINDOW, E::menu, grax_save_window},
    {ID_GRAX_VRML, E::menu, grax_vrml},
    {ID_GRAX_POVRAY, E::menu, grax_povray},
    {ID_GRAX_PRINT3D, E::menu, grax_print3d},
    {ID_GRAX_EXIT, E::menu, grax_exit},

    // Modes
    {ID_MODEL_STANDARD, E::menu, onmodesstandard},
    {ID_MODEL_STEREONET, E::menu, onmodesstnet},
    {ID_MODEL_SECTION, E::menu, onmodessection},
    {ID_DRAW_2D_SINGLE, E::menu, ondisplaymode2dSing},
    {ID_DRAW_2D_PAIR, E::menu, ondisplaymode2dPair},
    {ID_DRAW_GL_SINGLE, E::menu, ondisplaymode3dSing},
    {ID_DRAW_GL_PAIR, E::menu, ondisplaymode3dPair},
    {ID_DRAW_GL_QUAD, E::menu, ondisplaymodeQuad},
    {ID_DRAW_ANAGLYPH, E::menu, ondisplaymodeAnagl},
    {ID_GRAX_FULLSCREEN, E::menu, OnClickedButFscreen},
    {ID_OPERATE_CRYSTAL, E::menu, onmodescrystal},
    {ID_OPERATE_CARTESIAN, E::menu, onmodescartes},
    {ID_CURSOR_INDEX, E::menu, onmodesindex},
    {ID_CURSOR_RESIZE, E::menu, onmodessizing},
    {ID_CURSOR_ROTATE, E::menu, onmodesrotation},

    // Input1
    {ID_IN1_TITLE_AXES, E::menu, grax_title_axes},
    {ID_IN1_SYMMETRY, E::menu, grax_symmetry},
    {ID_IN1_FORMS, E::menu, grax_forms},
    {ID_IN1_TWINS, E::menu, [](GraxFrame& w) { run_record_command(w, run_twins_dialog); }},
    {ID_IN1_EPITAXY, E::menu, grax_epitaxy},
    {ID_IN1_SECTIONS, E::menu, grax_sections},
    {ID_IN1_FILLS, E::menu, [](GraxFrame& w) { run_record_command(w, run_fills_dialog, DataEdit::drawn_only); }},
    {ID_IN1_SHADING, E::menu, grax_shading},
    {ID_IN1_STRIATIONS, E::menu, [](GraxFrame& w) { run_record_command(w, run_striations_dialog, DataEdit::drawn_only); }},
    {ID_IN1_ANGLE, E::menu, grax_angle},
    {ID_IN1_DONNAY, E::menu, grax_donnay},

    // Input2
    {ID_IN2_LINE_COLORS, E::menu, grax_line_colors},
    {ID_IN2_LINE_PATTERNS, E::menu, grax_line_patterns},
    {ID_IN2_LINE_ATTRIBUTES, E::menu, grax_line_attributes},
    {ID_IN2_BACKGROUND, E::menu, grax_background},
    {ID_IN2_PERSPECTIVE, E::menu, grax_perspective},
    {ID_IN2_STEREO_ANGLE, E::menu, grax_stereo_angle},
    {ID_IN2_AXES, E::menu, grax_crystal_axes},
    {ID_IN2_INITIAL_ORIENTATION, E::menu, grax_initial_orientation},
    {ID_IN2_SCALING, E::menu, grax_scaling},
    {ID_IN2_CENTERING, E::menu, grax_centering},
    {ID_IN2_RESET_CENTERING, E::menu, grax_reset_scale},
    {ID_IN2_3D_PARAMETERS, E::menu, OnInput23dparameters},

    // Display
    {ID_DISP_REPLOT, E::menu, grax_replot},
    {ID_DISP_COLOR, E::menu, grax_toggle_color},
    {ID_DISP_HIDDEN, E::menu, grax_toggle_hidden_lines},
    {ID_DISP_GRID, E::menu, grax_scale_grid},
    {ID_DISP_CLINO, E::menu, grax_toggle_clino},
    {ID_DISP_ANAGLYPH, E::menu, grax_anaglyph},
    {ID_DISP_LABELS, E::menu, grax_labels},
    {ID_DISP_SYMMETRY, E::menu, grax_toggle_symmetry_elements},
    {ID_DISP_BAR_LEFT, E::menu, ondisplaydbl},
    {ID_DISP_BAR_RIGHT, E::menu, ondisplaydbr},
    {ID_DISP_BAR_EPI, E::menu, ondisplaydbm},

    // Rotation
    {ID_ROT_CARTESIAN, E::menu, grax_rotate_cartesian},
    {ID_ROT_VECTOR, E::menu, grax_rotate_vector},
    {ID_ROT_CLINO, E::menu, grax_rotate_clino},
    {ID_ROT_ALIGN, E::menu, grax_rotate_align},
    {ID_ROT_SAVE, E::menu, grax_rotate_save},
    {ID_ROT_CURRENT, E::menu, grax_rotate_current},
    {ID_ROT_CONTINUOUS, E::menu, grax_rotate_continuous},
    {ID_ROT_MOVIE, E::menu, grax_movie},

    // Window and Help
    {ID_WINDOW_GRAPHICS, E::menu, grax_raise_graphics},
    {ID_WINDOW_OUTPUT, E::menu, grax_raise_output},
    {ID_WINDOW_SECTION, E::menu, grax_raise_sections},
    {ID_GRAX_HELP_TOPICS, E::menu, grax_help_topics},
    {ID_ABOUT, E::menu, grax_about},

    // Left side panel
    {ID_LEFT_CC, E::button, [](GraxFrame& w) { grax_arrow(w, 0); }},
    {ID_LEFT_CW, E::button, [](GraxFrame& w) { grax_arrow(w, 1); }},
    {ID_LEFT_DOWN, E::button, [](GraxFrame& w) { grax_arrow(w, 2); }},
    {ID_LEFT_UP, E::button, [](GraxFrame& w) { grax_arrow(w, 3); }},
    {ID_LEFT_RIGHT, E::button, [](GraxFrame& w) { grax_arrow(w, 4); }},
    {ID_LEFT_LEFT, E::button, [](GraxFrame& w) { grax_arrow(w, 5); }},
    {ID_LEFT_REPLOT, E::button, grax_bar_replot},
    {ID_LEFT_CALCULATE, E::button, grax_calculate},
    {ID_LEFT_OPEN, E::button, grax_open},
    {ID_LEFT_SAVE, E::button, grax_save},
    {ID_LEFT_SAVEAS, E::button, grax_saveas},
    {ID_LEFT_PRINT, E::button, grax_print},
    {ID_LEFT_FULLSCREEN, E::button, OnClickedButFscreen},
    {ID_LEFT_HELP, E::button, grax_left_help},
    {ID_LEFT_MODEL_CHOICE, E::choice, OnChoiceDisp},
    {ID_LEFT_DRAWING_CHOICE, E::choice, OnStoiceDisp},
    {ID_LEFT_OPERATE_CHOICE, E::choice, OnChoiceOper},

    // Right side panel
    {ID_RIGHT_FORM_LIST, E::list_dclick, OnDblclkList1},
    {ID_RIGHT_DELETE, E::button, OnClickedButdel},
    {ID_RIGHT_ADD, E::button, OnClickedButadd},
    {ID_RIGHT_CURSOR_MODES, E::radiobox, Onradiomodes},
    {ID_RIGHT_SYMMETRY, E::checkbox, OnClickedChecksym},
    {ID_RIGHT_CLINO, E::checkbox, grax_toggle_clino},
    {ID_RIGHT_SET_CENTER, E::button, grax_set_center},
    {ID_RIGHT_ENLARGE, E::button, OnClickedButup},
    {ID_RIGHT_REDUCE, E::button, OnClickedButdn},
    {ID_RIGHT_RESET_SCALE, E::button, grax_reset_scale},
    {ID_RIGHT_ORIGINAL, E::button, grax_original},
    {ID_RIGHT_INITIAL, E::button, grax_initial},
    {ID_RIGHT_STEREO_ANGLE, E::text, OnStangle},
    {ID_RIGHT_PERSPECTIVE, E::text, OnPerspDist},
    {ID_RIGHT_HELP, E::button, grax_right_help},

    // Epitaxial side panel: its Calculate stores the bar's fields, then reaches the window.
    {ID_EPI_CALCULATE, E::button, grax_calculate},
};

// Derived from the array, so a new row is counted, bound and found without another edit.
constexpr int command_count = static_cast<int>(sizeof commands / sizeof commands[0]);

// Items whose enabled state or mark follows the shared state.
const int ruled_ids[] = {
    ID_GRAX_LIST_SECTIONS, ID_IN1_TWINS,       ID_IN1_EPITAXY,      ID_IN1_FILLS,        ID_IN1_SHADING,
    ID_IN1_STRIATIONS,     ID_IN2_PERSPECTIVE, ID_IN2_AXES,         ID_MODEL_STANDARD,   ID_MODEL_STEREONET,
    ID_MODEL_SECTION,      ID_DRAW_2D_SINGLE,  ID_DRAW_2D_PAIR,     ID_DRAW_GL_SINGLE,   ID_DRAW_GL_PAIR,
    ID_DRAW_GL_QUAD,       ID_DRAW_ANAGLYPH,   ID_OPERATE_CRYSTAL,  ID_OPERATE_CARTESIAN, ID_CURSOR_INDEX,
    ID_CURSOR_RESIZE,      ID_CURSOR_ROTATE,   ID_DISP_REPLOT,      ID_DISP_COLOR,       ID_DISP_HIDDEN,
    ID_DISP_GRID,          ID_DISP_CLINO,      ID_DISP_LABELS,      ID_DISP_SYMMETRY,    ID_DISP_BAR_LEFT,
    ID_DISP_BAR_RIGHT,     ID_DISP_BAR_EPI,    ID_WINDOW_OUTPUT,    ID_WINDOW_SECTION,
};

// The item stays enabled whether or not it is marked: with two twins, mark(bc.ntwin != 0) gives
// {true, 1}, with none {true, 0}. The 0 clears the mark, unlike -1, which leaves it as it is.
MenuItemState mark(bool on) { return {true, on ? 1 : 0}; }
// The -1 makes the update handler skip Check, so a greyed item such as {false, -1} has no mark
// forced on it.
MenuItemState enable(bool on) { return {on, -1}; }

// The tag of a wx event type carries its event class, so the compiler deduces Event and the lambda
// gets the parameter type that Bind demands. The handler is copied into the lambda as a plain
// function pointer, while the window is held by reference; the binding is stored in that same
// window and goes away with it.
template <typename Event>
void bind_one(GraxFrame& window, const wxEventTypeTag<Event>& type, int id, GraxHandler handler) {
    // The event object is not passed on, so a handler that needs the new value of a control must
    // read it from the control. Since the event is not skipped, wx ends its search here and the
    // command does not travel on to the start window. The id at the end limits the binding;
    // without it the handler would answer this event type from every control.
    window.Bind(type, [&window, handler](Event&) { handler(window); }, id);
}

}  // namespace

// The size pointer may be null when the caller does not want the count. The table is static, so
// the caller must not free it.
const GraxCommand* grax_command_table(int* size) {
    if (size) *size = command_count;
    return commands;
}

// Both parts must match: ID_LEFT_OPEN with GraxEvent::button gives grax_open, but with
// GraxEvent::menu gives null. If a pair were entered twice, the first row would be returned here
// although bind_grax_commands would bind both, so keep the pairs unique.
GraxHandler grax_handler(int id, GraxEvent event) {
    for (const GraxCommand& c : commands)
        if (c.id == id && c.event == event) return c.handler;
    return nullptr;
}

// This list decides which items get an update handler, and the switch in grax_menu_state decides
// what they show; keep the two in step. A case whose id is not listed here has no effect on the
// menu, and a listed id without a case is just kept enabled.
const int* grax_ruled_ids(int* size) {
    if (size) *size = static_cast<int>(sizeof ruled_ids / sizeof ruled_ids[0]);
    return ruled_ids;
}

// Reads the shared state and changes nothing. That matters because wx may ask again and again, so
// a rule should stay quick and free of side effects.
MenuItemState grax_menu_state(int id) {
    switch (id) {
    case ID_GRAX_LIST_SECTIONS: return enable(bc.nsection_corners > 0);
    case ID_IN1_TWINS: return mark(bc.ntwin != 0);
    case ID_IN1_EPITAXY: return mark(bc.epitaxy_state != step_off);
    case ID_IN1_FILLS: return mark(bc.nfill > 0);
    case ID_IN1_SHADING: return mark(bc.shading_on != 0);
    case ID_IN1_STRIATIONS: return mark(bc.nstriations != 0);
    case ID_IN2_PERSPECTIVE: return mark(wxgen.persp_on != 0);
    case ID_IN2_AXES: return mark(bc.show_axes != 0);
    // The three model items test one field against different modes, so choosing another mode moves
    // the mark by itself. The drawing and cursor groups below work the same way.
    case ID_MODEL_STANDARD: return mark(bc.display_mode == display_mode_standard);
    case ID_MODEL_STEREONET: return mark(bc.display_mode == display_mode_stereonet);
    case ID_MODEL_SECTION: return mark(bc.display_mode == display_mode_section);
    case ID_DRAW_2D_SINGLE: return mark(wxgen.draw_mode == draw_mode_2d);
    case ID_DRAW_2D_PAIR: return mark(wxgen.draw_mode == draw_mode_2d_stereo);
    case ID_DRAW_GL_SINGLE: return mark(wxgen.draw_mode == draw_mode_gl);
    case ID_DRAW_GL_PAIR: return mark(wxgen.draw_mode == draw_mode_gl_stereo);
    case ID_DRAW_GL_QUAD: return mark(wxgen.draw_mode == draw_mode_quad_stereo);
    case ID_DRAW_ANAGLYPH: return mark(wxgen.draw_mode == draw_mode_anaglyph);
    // Any nonzero value counts as Cartesian, so exactly one of this pair is marked.
    case ID_OPERATE_CRYSTAL: return mark(bc.cartesian_mode == 0);
    case ID_OPERATE_CARTESIAN: return mark(bc.cartesian_mode != 0);
    // grax_set_center puts cursor_mode_centre into this field, which none of the three rules tests
    // for, so no cursor item is marked while that mode is in force.
    case ID_CURSOR_INDEX: return mark(wxgen.cursor_mode == cursor_mode_identify);
    case ID_CURSOR_RESIZE: return mark(wxgen.cursor_mode == cursor_mode_resize);
    case ID_CURSOR_ROTATE: return mark(wxgen.cursor_mode == cursor_mode_rotate);
    // Data that is loaded but not calculated leaves the item grey. The rule covers the menu item
    // alone: grax_replot makes no such test, and the left bar's replot button has its own id
    // without a rule.
    case ID_DISP_REPLOT: return enable(wxgen.data_state == data_state_calculated);
    // The sense is reversed: the field is 1 for black and white, so the colour item is marked at
    // 0. grax_toggle_color flips it with 1 - screen_bw, which moves 0 to 1 and clears the mark.
    case ID_DISP_COLOR: return mark(wxgen.screen_bw == 0);
    case ID_DISP_HIDDEN: return mark(bc.hidden_lines_removed != 0);
    // Here both parts follow the state, so neither helper fits. Without data the item is grey but
    // still shows its mark: a grid that is switched on gives {false, 1}.
    case ID_DISP_GRID: return {wxgen.data_state != data_state_none, bc.grid_shown != 0 ? 1 : 0};
    case ID_DISP_CLINO: return mark(wxgen.clino_on != 0);
    case ID_DISP_LABELS: return mark(bc.labels_mode != labels_none);
    case ID_DISP_SYMMETRY: return mark(bc.symmetry_shown != 0);
    case ID_DISP_BAR_LEFT: return mark(bc.dlgbar_left_shown != 0);
    case ID_DISP_BAR_RIGHT: return mark(bc.dlgbar_right_shown != 0);
    case ID_DISP_BAR_EPI: return mark(bc.dlgbar_epi_shown != 0);
    case ID_WINDOW_OUTPUT: return enable(textflag);
    case ID_WINDOW_SECTION: return enable(sectflag);
    // The defaults of MenuItemState, enabled and -1, leave an id without a rule usable and its
    // mark untouched.
    default: return {};
    }
}

// Call this once for a new window. The switch has no default, so a value added to GraxEvent needs
// its own case here; without one its rows would stay in the table but be bound to nothing.
void bind_grax_commands(GraxFrame& window) {
    for (const GraxCommand& c : commands) {
        switch (c.event) {
        case E::menu: bind_one(window, wxEVT_MENU, c.id, c.handler); break;
        case E::button: bind_one(window, wxEVT_BUTTON, c.id, c.handler); break;
        case E::choice: bind_one(window, wxEVT_CHOICE, c.id, c.handler); break;
        case E::list_dclick: bind_one(window, wxEVT_LISTBOX_DCLICK, c.id, c.handler); break;
        case E::radiobox: bind_one(window, wxEVT_RADIOBOX, c.id, c.handler); break;
        case E::checkbox: bind_one(window, wxEVT_CHECKBOX, c.id, c.handler); break;
        case E::text: bind_one(window, wxEVT_TEXT, c.id, c.handler); break;
        }
    }
    // The recent files are the start window's; the entry's place in the list is the id's offset.
    window.Bind(wxEVT_MENU, [](wxCommandEvent& event) { doMRUfile(event); }, ID_RECENT_FIRST, ID_RECENT_LAST);

    // One handler is bound per id, but it captures nothing: it takes the id from the event, so the
    // same lambda serves the whole list.
    for (int id : ruled_ids) {
        window.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) {
            const MenuItemState state = grax_menu_state(event.GetId());
            event.Enable(state.enabled);
            // Calling Check with -1 turned into a bool would set the mark, so the sign is tested
            // first and the item keeps its own.
            if (state.checked >= 0) event.Check(state.checked != 0);
        }, id);
    }
}

// The commands are bound before the bars are made, so an event that a bar control sends up to the
// window already finds its handler.
void wire_graphics_window(GraxFrame& window) {
    bind_grax_commands(window);
    // Held keys count only while this window has the keyboard: capitals typed into a dialog or
    // another window are no commands.
    window.Bind(wxEVT_IDLE, [&window](wxIdleEvent&) {
        if (window.IsActive()) OnGraxIdle(window);
    });
    // The File menu's Close reaches this too, since grax_close calls window.Close(true), which
    // sends the same event. Binding it takes the place of the default wx handler that destroys the
    // frame, so grax_close_window has to call Destroy itself once the save questions are settled.
    window.Bind(wxEVT_CLOSE_WINDOW, [&window](wxCloseEvent& event) { grax_close_window(window, event); });
    make_bars(window);
}
