#include "continuous_rotation.h"

#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <vector>

#include "base_canvas.h"
#include "dialogs/display/continuous_rotation_dialog.h"
#include "epi_panel.h"
#include "gl_canvas.h"
#include "graphics_window.h"
#include "left_panel.h"
#include "model/blocks.h"
#include "model/formlist.h"
#include "model/rotation.h"
#include "model/user_seam.h"
#include "right_panel.h"
#include "rotation_halt.h"
#include "shell_state.h"

namespace {

constexpr double increment_step = 1.5;

double rloc[4][4];  // the step matrix, kept for the whole rotation
int itemrot = 2;    // the settings' axis while Shift+X, Y or Z runs a rotation
bool close_after_rotation = false;

bool toolkit_key_held(int key) { return wxGetKeyState(static_cast<wxKeyCode>(key)); }

KeyProbe key_probe = toolkit_key_held;

// view_matrix := the turn by contin_increment about the rotation axis, kept in rloc.
void build_step() {
    // An axis outside x, y, z (a damaged configuration) turns about z.
    const int axis = bc.contin_axis >= contin_axis_x && bc.contin_axis <= contin_axis_z ? bc.contin_axis + 1 : 3;
    rdiag(wxgen.view_matrix);
    for (int c = 1; c <= 3; ++c)
        wxgen.rot_angles[c] = wxgen.clino_on ? wxgen.clino_matrix[axis][c] : (c == axis ? 1.0 : 0.0);
    rotmat(wxgen.contin_increment);
    copy_matrix(wxgen.view_matrix, rloc);
}

// Shift with F or G held: the step grows or shrinks by 1.5 and is built anew.
void change_speed_by_keys() {
    if (!key_held(WXK_SHIFT)) return;
    if (key_held('F'))
        wxgen.contin_increment *= increment_step;
    else if (key_held('G'))
        wxgen.contin_increment /= increment_step;
    else
        return;
    build_step();
}

// The text fields that do not repaint while the rotation runs.
std::vector<wxWeakRef<wxTextCtrl>> fields_to_freeze(GraxFrame& window) {
    std::vector<wxWeakRef<wxTextCtrl>> fields;
    if (window.leftbar) fields.emplace_back(window.leftbar->incrtext);
    if (window.epibar) {
        fields.emplace_back(window.epibar->disttext);
        fields.emplace_back(window.epibar->partext);
        fields.emplace_back(window.epibar->perptext);
    }
    if (window.rightbar) fields.emplace_back(window.rightbar->scaletext);
    return fields;
}

// The next picture: the active canvas and the left bar's orientation indicator, without erasing.
void ask_for_picture(GraxFrame& window) {
    window.redrawgraph();
    if (window.leftbar && bc.dlgbar_left_shown) {
        const bc_rect& box = bc.orient_box;
        window.leftbar->RefreshRect(wxRect(box.x, box.y, box.width, box.height), false);
    }
}

// The active canvas keeps what it shows as its back buffer.
void keep_last_picture(GraxFrame& window) {
    if (get3D()) {
        if (window.glcanvas) window.glcanvas->copyscreentobm();
    } else if (window.basecanvas) {
        window.basecanvas->copyscreentobm();
    }
}

}  // namespace

KeyProbe set_key_probe(KeyProbe probe) {
    KeyProbe previous = key_probe;
    key_probe = probe ? probe : toolkit_key_held;
    return previous;
}

bool key_held(int key) { return key_probe(key); }

bool continuous_about(GraxFrame& window, int axis) {
    itemrot = bc.contin_axis;
    bc.contin_axis = axis;
    const bool alive = docontinuous(window);
    bc.contin_axis = itemrot;
    return alive;
}

bool docontinuous(GraxFrame& window) {
    const int kept_double_buffer = wxgen.double_buffer;
    const int kept_beep = wxgen.beep_on;
    wxgen.double_buffer = 1;
    wxgen.rotating = 1;
    realcontinuous = true;
    wxgen.beep_on = 0;
    std::vector<wxWeakRef<wxTextCtrl>> frozen = fields_to_freeze(window);
    for (wxTextCtrl* field : frozen)
        if (field) field->Freeze();

    build_step();
    wxgen.rotation_abort = false;
    bool alive = true;
    do {
        change_speed_by_keys();
        copy_matrix(rloc, wxgen.view_matrix);
        rotate(0);
        wxgen.redraw_pending = 1;
        wxYield();
        // The window can go while events run (the program ends): stop without touching it.
        alive = graphics_window() == &window;
        if (!alive) break;
        ask_for_picture(window);
    } while (!wxgen.rotation_abort);

    rdiag(wxgen.view_matrix);
    wxgen.rotating = 0;
    realcontinuous = false;
    wxgen.double_buffer = kept_double_buffer;
    wxgen.beep_on = kept_beep;
    if (!alive) return false;
    for (wxTextCtrl* field : frozen)
        if (field && field->IsFrozen()) field->Thaw();
    keep_last_picture(window);
    if (close_after_rotation) {
        close_after_rotation = false;
        window.CallAfter([&window] { window.Close(); });
    }
    return true;
}

void grax_rotate_continuous(GraxFrame& window) {
    Ccontin dialog;
    if (!dialog.dodialog(&window)) return;
    window.Show();
    docontinuous(window);
}

void close_during_rotation(GraxFrame&, wxCloseEvent& event) {
    haltmess();
    // The window closes after the loop has ended, never under it.
    if (wxgen.rotation_abort) close_after_rotation = true;
    if (event.CanVeto()) event.Veto();
}
