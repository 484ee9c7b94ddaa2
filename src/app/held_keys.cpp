#include "held_keys.h"

#include <wx/defs.h>
#include <wx/textctrl.h>

#include "continuous_rotation.h"
#include "fullscreen.h"
#include "graphics_window.h"
#include "grax_modes.h"
#include "model/blocks.h"
#include "right_panel.h"
#include "rotation_commands.h"
#include "shell_state.h"

namespace {

constexpr double distance_step = 1.2;

// Write a value into a right-bar field as "%7.2f" (its text handler stores it again).
void show_in_field(wxTextCtrl* field, double value) {
    if (field) field->SetValue(wxString::Format("%7.2f", value));
}

// The Shift-key commands outside a rotation, each held key in turn. False when the window went
// away during a rotation.
bool shifted_key_commands(GraxFrame& window) {
    static constexpr int axis_keys[3] = {'X', 'Y', 'Z'};
    for (int axis = 0; axis < 3; ++axis)
        if (key_held(axis_keys[axis]) && !continuous_about(window, axis)) return false;
    if (key_held('I')) {
        remorot(1);
        window.redrawgraph();
    }
    if (key_held('O')) {
        remorot(0);
        window.redrawgraph();
    }
    for (const int key : {'P', '['}) {
        if (!key_held(key) || !wxgen.persp_on) continue;
        if (key == 'P')
            wxgen.persp_distance /= distance_step;
        else
            wxgen.persp_distance *= distance_step;
        if (window.rightbar) show_in_field(window.rightbar->perstext, wxgen.persp_distance);
        window.redrawgraph();
    }
    const bool stereo = wxgen.draw_mode == draw_mode_2d_stereo || wxgen.draw_mode > draw_mode_gl;
    for (const int key : {'A', 'S'}) {
        if (!key_held(key) || !stereo) continue;
        if (key == 'A')
            strotup();
        else
            strotdn();
        if (window.rightbar) show_in_field(window.rightbar->stangtext, wxgen.stereo_angle);
        window.redrawgraph();
    }
    for (const int key : {'-', '+'}) {
        if (!key_held(key)) continue;
        dofsrescale(key == '-' ? 1 : 0);
        window.redrawgraph();
    }
    return true;
}

}  // namespace

void OnGraxIdle(GraxFrame& window) {
    if (key_held(WXK_ESCAPE) && wxgen.full_screen && !realcontinuous) killfullscreen(window);
    if (!key_held(WXK_SHIFT)) return;
    if (realcontinuous) {
        if (key_held('Q')) haltmess();
        return;
    }
    shifted_key_commands(window);
}
