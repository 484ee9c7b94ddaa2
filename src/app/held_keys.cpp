/*
 * Polls the keyboard on idle and runs the command of each key found down, so a key still held at
 * the next call acts again. Shift is needed for all but Escape, and while a rotation runs only
 * Shift+Q is served.
 */
#include "held_keys.h"

#include <wx/defs.h>

#include "continuous_rotation.h"
#include "data_edits.h"
#include "fullscreen.h"
#include "graphics_window.h"
#include "grax_modes.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "model/perspective.h"
#include "right_panel.h"
#include "rotation_commands.h"
#include "shell_state.h"
#include "side_bars.h"

namespace {

// The Shift-key commands outside a rotation, each held key in turn. False when the window went
// away during a rotation.
bool shifted_key_commands(GraxFrame& window) {
    static constexpr int axis_keys[3] = {'X', 'Y', 'Z'};
    // A false result means the window is gone, so the function must leave at once: the commands
    // below would use a destroyed window.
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
    // The snapshot must be taken before the step, because note_data_edit is given the state before
    // the edit.
    for (const int key : {'P', '['}) {
        if (!key_held(key) || !wxgen.persp_on) continue;
        const auto before = take_snapshot();
        step_perspective_distance(key == 'P', perspective_distance_step);
        show_bar_perspective(window);
        note_data_edit(*before, DataEdit::drawn_only);
        window.redrawgraph();
    }
    // The plain OpenGL mode is left out; the modes above it, up to anaglyph, are stereo.
    const bool stereo = wxgen.draw_mode == draw_mode_2d_stereo || wxgen.draw_mode > draw_mode_gl;
    for (const int key : {'A', 'S'}) {
        if (!key_held(key) || !stereo) continue;
        const auto before = take_snapshot();
        if (key == 'A')
            strotup();
        else
            strotdn();
        show_bar_stereo_angle(window);
        note_data_edit(*before, DataEdit::drawn_only);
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
