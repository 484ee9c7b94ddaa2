/*
 * Switches the window's drawing, model, operate and cursor modes and keeps canvas, side bars and
 * settings in step. The drawing, model and operate commands, from the menu or the left bar, end in
 * do2d3dmode, dodisplaymode or switch_operate, which settle what the new mode forces on the others
 * before the bars are refreshed. The modes live in the shared blocks wxgen and bc, so a switch
 * sets those fields before it redraws. Entering an OpenGL mode brings the standard model; entering
 * stereonet or section brings the single 2D drawing.
 */
#include "grax_modes.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/defs.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "data_save.h"
#include "drawing/wxgen_gui.h"
#include "graphics_window.h"
#include "left_panel.h"
#include "new_data.h"
#include "model/blocks.h"
#include "model/rotation.h"
#include "model/user_seam.h"
#include "right_panel.h"
#include "shell_rules.h"
#include "dialogs/base/shell_trace.h"
#include "side_bars.h"
#include "data_edits.h"

namespace {

// Anaglyph lies above this range: it is a stereo mode drawn on the 2D canvas, so going there from
// OpenGL swaps the canvas back.
bool gl_mode(int mode) { return mode >= draw_mode_gl && mode <= draw_mode_quad_stereo; }

void after_switch(GraxFrame& window) {
    shell_trace("modes %d %d", wxgen.draw_mode, bc.display_mode);
    window.redrawgraph();
    if (bc.dlgbar_left_shown && window.leftbar) window.leftbar->show_modes();
    setrightctrls(window);
    note_setting_change();
}

bool switch_operate(GraxFrame& window, int target) {
    if (!switch_operate_mode(target)) return false;
    if (bc.dlgbar_left_shown && window.leftbar) window.leftbar->show_modes();
    // The forms are gone from the right bar, the guests with the epitaxial bar.
    if (window.rightbar) window.rightbar->formlist->Clear();
    changencry();
    note_setting_change();
    // The canvas shows at once that there is nothing to draw.
    if (wxWindow* canvas = window.active_canvas()) canvas->Refresh(true);
    return true;
}

}  // namespace

bool switch_operate_mode(int target) {
    // A nonzero cartesian_mode counts as 1 here, so asking for the mode in force returns false
    // without a question.
    if ((bc.cartesian_mode != 0 ? 1 : 0) == target) return false;
    const char* question = target == 1 ? "Do you want to switch to Cartesian (QKALDEX) mode ?"
                                       : "Do you want to switch to Standard (KALDEX) mode ?";
    if (kaldex::ask(question, "", wxOK | wxCANCEL) != wxOK) return false;
    // Saving comes before cartesian_mode changes, so the file is written in the mode the data were
    // entered in. Cancel leaves the data and the mode as they were; No goes on and drops the
    // changes.
    if (changes_to_save()) {
        const int answer = kaldex::ask(wxgen.file_name, "Save changes to file:", wxYES_NO | wxCANCEL);
        if (answer == wxCANCEL) return false;
        // A save that failed keeps the data set: the switch would drop it.
        if (answer == wxYES && !write_data_set()) return false;
    }
    bc.cartesian_mode = target;
    wxgen.data_state = data_state_none;
    // The forms and what hangs on them have no indices in the new mode: what the user types next
    // starts from an empty list.
    clear_data_set();
    return true;
}

void do2d3dmode(GraxFrame& window, int mode) {
    if (mode == wxgen.draw_mode || mode < draw_mode_2d || mode > draw_mode_anaglyph) return;
    if (mode == draw_mode_anaglyph && bc.display_mode == display_mode_stereonet) stonof();
    if (gl_mode(mode)) {
        if (bc.display_mode == display_mode_stereonet) stonof();
        if (!gl_mode(wxgen.draw_mode)) {
            // The new mode is set before base2gl runs. Between two OpenGL modes the canvas stays,
            // and only the mode changes.
            wxgen.draw_mode = mode;
            window.base2gl();
            // Without an OpenGL context the window went back to the 2D canvas.
            if (!window.glcanvas) {
                after_switch(window);
                return;
            }
        }
        // A section model gives way to the standard one here; the return above skips this when no
        // OpenGL canvas came up.
        bc.display_mode = display_mode_standard;
    } else if (gl_mode(wxgen.draw_mode)) {
        wxgen.draw_mode = mode;
        window.gl2base();
    }
    wxgen.draw_mode = mode;
    after_switch(window);
}

// The standard model keeps the drawing mode, unlike the two others. Leaving the stereonet calls
// stonof while display_mode still says stereonet.
void dodisplaymode(GraxFrame& window, int mode) {
    if (mode == bc.display_mode) return;
    switch (mode) {
    case display_mode_standard:
        if (bc.display_mode == display_mode_stereonet) stonof();
        bc.display_mode = display_mode_standard;
        break;
    case display_mode_stereonet:
        if (gl_mode(wxgen.draw_mode)) {
            wxgen.draw_mode = draw_mode_2d;
            window.gl2base();
        }
        // This also applies when OpenGL was not in use: a 2D stereo pair or an anaglyph falls back
        // to single 2D.
        wxgen.draw_mode = draw_mode_2d;
        bc.display_mode = display_mode_stereonet;
        break;
    case display_mode_section:
        if (bc.display_mode == display_mode_stereonet) stonof();
        if (gl_mode(wxgen.draw_mode)) {
            wxgen.draw_mode = draw_mode_2d;
            window.gl2base();
        }
        wxgen.draw_mode = draw_mode_2d;
        bc.display_mode = display_mode_section;
        break;
    default:
        kaldex::ask("Draw mode out of range", "Message", wxOK);
        break;
    }
    after_switch(window);
}

void ondisplaymode2dSing(GraxFrame& window) { do2d3dmode(window, draw_mode_2d); }
void ondisplaymode2dPair(GraxFrame& window) { do2d3dmode(window, draw_mode_2d_stereo); }
void ondisplaymode3dSing(GraxFrame& window) { do2d3dmode(window, draw_mode_gl); }
void ondisplaymode3dPair(GraxFrame& window) { do2d3dmode(window, draw_mode_gl_stereo); }
void ondisplaymodeQuad(GraxFrame& window) { do2d3dmode(window, draw_mode_quad_stereo); }
void ondisplaymodeAnagl(GraxFrame& window) { do2d3dmode(window, draw_mode_anaglyph); }

void onmodesstandard(GraxFrame& window) { dodisplaymode(window, display_mode_standard); }
void onmodesstnet(GraxFrame& window) { dodisplaymode(window, display_mode_stereonet); }
void onmodessection(GraxFrame& window) { dodisplaymode(window, display_mode_section); }

void onmodescartes(GraxFrame& window) { switch_operate(window, 1); }
void onmodescrystal(GraxFrame& window) { switch_operate(window, 0); }

void onmodesindex(GraxFrame& window) {
    set_window_cursor(window, 0);
    wxgen.cursor_mode = cursor_mode_identify;
    wxgen.cursor_kind = cursor_kind_normal;
    sync_mode_radio(window);
    note_setting_change();
}

void onmodesrotation(GraxFrame& window) {
    set_window_cursor(window, 4);
    wxgen.cursor_mode = cursor_mode_rotate;
    wxgen.cursor_kind = cursor_kind_rotate;
    wxgen.mouse_capture = false;
    sync_mode_radio(window);
    note_setting_change();
}

void onmodessizing(GraxFrame& window) {
    // The question comes only on entry. Cancel leaves the former cursor mode; choosing the mode
    // again while it is on goes straight to setting the cursor.
    if (wxgen.cursor_mode != cursor_mode_resize) {
        const int answer = kaldex::ask(
            "Resize cursor mode - each click on a face will increase (left button) or decrease (right button) the "
            "central distance of the FORM.  Click in box in upper left of window to return to identification cursor "
            "mode.  Set the resize amount in the Settings/Preferences dialog",
            "yyy", wxOK | wxCANCEL);
        if (answer != wxOK) return;
        window.redrawgraph();
    }
    set_window_cursor(window, 5);
    wxgen.cursor_mode = cursor_mode_resize;
    wxgen.cursor_kind = cursor_kind_resize;
    sync_mode_radio(window);
    note_setting_change();
}

void strotup() {
    if (!is_stereo_draw_mode(wxgen.draw_mode)) return;
    double a = wxgen.stereo_angle * 1.2;
    if (a > 10.0) a = 10.0;
    if (a < -10.0) a = -10.0;
    wxgen.stereo_angle = a;
}

// Undoes a step of strotup except where the limit cut in: 6 goes back to 5, but 10 gives about
// 8.33. A result smaller than 0.1 in size is held at 0.1 with its sign, so repeated steps never
// bring the angle to 0; an angle of 0 stays 0.
void strotdn() {
    if (!is_stereo_draw_mode(wxgen.draw_mode)) return;
    double a = wxgen.stereo_angle / 1.2;
    if (a > -0.1 && a < 0.0) a = -0.1;
    if (a > 0.0 && a < 0.1) a = 0.1;
    wxgen.stereo_angle = a;
}

// The index of the choice is passed on as the mode itself, so the order of the list must follow
// the display_mode values.
void OnChoiceDisp(GraxFrame& window) {
    if (!window.leftbar) return;
    const int mode = window.leftbar->modelchoice->GetSelection();
    if (mode != bc.display_mode) dodisplaymode(window, mode);
}

void OnStoiceDisp(GraxFrame& window) {
    if (!window.leftbar) return;
    const int mode = window.leftbar->drawchoice->GetSelection();
    if (mode != wxgen.draw_mode) do2d3dmode(window, mode);
}

void OnChoiceOper(GraxFrame& window) {
    if (!window.leftbar) return;
    const int mode = window.leftbar->operchoice->GetSelection();
    if (mode == (bc.cartesian_mode != 0 ? operate_choice_cartesian : operate_choice_crystal)) return;
    if (mode == operate_choice_cartesian)
        onmodescartes(window);
    else
        onmodescrystal(window);
    // A switch the user declined leaves the choice showing the mode in force.
    if (window.leftbar) window.leftbar->show_modes();
}
