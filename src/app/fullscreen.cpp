#include "fullscreen.h"

#include <wx/textctrl.h>

#include <algorithm>

#include "continuous_rotation.h"
#include "dialogs/display/fullscreen_dialog.h"
#include "drawing/hidden_lines.h"
#include "drawing/wxgen_gui.h"
#include "epi_panel.h"
#include "graphics_window.h"
#include "grax_modes.h"
#include "left_panel.h"
#include "model/blocks.h"
#include "model/perspective.h"
#include "right_bar_commands.h"
#include "right_panel.h"
#include "side_bars.h"
#include "data_edits.h"

namespace {

constexpr double enlarge_step = 1.05;
constexpr double reduce_step = 0.9523809523809523;
// A code the control box never ends with: the caller's value when the box did not run.
constexpr int no_code = 0;

// The window as it was before full-screen mode.
int icurtem = cursor_mode_identify;
int dlgbtem = 0, dlgbtem2 = 0, dlgbtem3 = 0;

// Fit the bars and the canvas to the client area.
void lay_out(GraxFrame& window) {
    window.Layout();
    window.DoResize();
}

void restore_cursor_mode(GraxFrame& window) {
    switch (icurtem) {
        case cursor_mode_resize:
            // Already in resize mode, the command sets it without asking.
            wxgen.cursor_mode = cursor_mode_resize;
            onmodessizing(window);
            break;
        case cursor_mode_rotate:
            onmodesrotation(window);
            break;
        default:
            // Identification, also after a pending one-shot click (centre, axes).
            onmodesindex(window);
            break;
    }
}

}  // namespace

void OnClickedButFscreen(GraxFrame& window) {
    if (wxgen.full_screen) return;
    icurtem = wxgen.cursor_mode;
    wxgen.full_screen = 1;
    dlgbtem = bc.dlgbar_left_shown;
    dlgbtem2 = bc.dlgbar_right_shown;
    dlgbtem3 = bc.dlgbar_epi_shown;
    bc.dlgbar_left_shown = bc.dlgbar_right_shown = bc.dlgbar_epi_shown = 0;

    wxgen.cursor_mode = cursor_mode_full_screen;
    wxgen.cursor_kind = cursor_kind_normal;
    set_window_cursor(window, cursor_slot_cross);
    wxgen.mouse_capture = true;

    drop_left_bar(window);
    drop_right_bar(window);
    if (window.epibar) window.epibar->Destroy();
    window.epibar = nullptr;
    lay_out(window);
    window.ShowFullScreen(true, wxFULLSCREEN_ALL);
}

void killfullscreen(GraxFrame& window) {
    restore_cursor_mode(window);
    wxgen.full_screen = 0;
    bc.dlgbar_left_shown = dlgbtem;
    bc.dlgbar_right_shown = dlgbtem2;
    bc.dlgbar_epi_shown = dlgbtem3;
    // The switch gives the window its former position and size back (the window manager, or the
    // toolkit without one); a size set at once would be measured without the frame's decorations,
    // which the manager only reports later.
    window.ShowFullScreen(false, wxFULLSCREEN_ALL);

    make_bars(window);
    setrightctrls(window);
    changencry();
    show_bar_stereo_angle(window);
    show_bar_perspective(window);
    lay_out(window);
    note_setting_change();
}

void dofsrescale(int flag) {
    if (rescale_by(flag == 0 ? enlarge_step : reduce_step)) note_setting_change();
}

bool fullscreen_control_box(GraxFrame& window) {
    // The code is read only after the box set it; a box that did not run leaves no_code.
    int code = no_code;
    Cfullscrn box;
    if (box.dodialog(code, &window)) return false;
    switch (code) {
        case fullscreen_rotate_x:
        case fullscreen_rotate_y:
        case fullscreen_rotate_z:
            continuous_about(window, code - fullscreen_rotate_x);
            return true;
        case fullscreen_scale_up:
            dofsrescale(0);
            return true;
        case fullscreen_scale_down:
            dofsrescale(1);
            return true;
        case fullscreen_closer:
        case fullscreen_further:
            if (!wxgen.persp_on) return false;
            step_perspective_distance(code == fullscreen_closer, perspective_distance_step);
            return true;
        case fullscreen_more_stereo:
            strotup();
            return true;
        case fullscreen_less_stereo:
            strotdn();
            return true;
        case fullscreen_quit:
            killfullscreen(window);
            return true;
        default:
            return false;
    }
}
