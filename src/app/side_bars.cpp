/*
 * Creates, places and removes the three bars of the graphics window and carries out the right
 * bar's cursor, stereo and perspective settings. The shown flags in bc say which bars are wanted,
 * while the window's pointers say which exist; the toggles change both, then lay out and redraw.
 * Text typed in a step field is kept when its bar is dropped and given to the next one. Accepted
 * field values go into wxgen between a snapshot and note_data_edit, and the picture is redrawn
 * afterwards.
 */
#include "side_bars.h"

#include <wx/choice.h>
#include <wx/gdicmn.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>

#include "data_edits.h"
#include "drawing/wxgen_gui.h"
#include "epi_panel.h"
#include "graphics_window.h"
#include "left_panel.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "model/user_seam.h"
#include "right_panel.h"
#include "shell_rules.h"
#include "dialogs/base/shell_trace.h"
#include "dialogs/base/validators.h"

namespace {

// A step field of a bar (the left bar's rotation increment, the right bar's rescale step) is read
// at each click and never stored: what was typed in it waits here while its bar is away, for
// the next bar of the same window.
struct TypedStep {
    // The weak reference turns null when the window is destroyed, so text kept for a closed window
    // never reaches a later one.
    wxWeakRef<GraxFrame> window;
    wxString text;
    void keep(GraxFrame& w, const wxTextCtrl* field) {
        window = &w;
        text = field->GetValue();
    }
    void give_back(GraxFrame& w, wxTextCtrl* field) {
        // ChangeValue sends no text event. With nothing kept for this window the field retains the
        // value the bar was built with.
        if (window.get() == &w) field->ChangeValue(text);
        // Cleared in either case, so a kept text is handed out once at most.
        window = nullptr;
    }
};
TypedStep typed_increment, typed_rescale;

DBRPanel* new_right_bar(GraxFrame& window) {
    auto* bar = new DBRPanel(&window, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxBORDER_SIMPLE, "DialogBar");
    typed_rescale.give_back(window, bar->scaletext);
    return bar;
}

DBLPanel* new_left_bar(GraxFrame& window) {
    auto* bar = new DBLPanel(&window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, "DialogBar");
    typed_increment.give_back(window, bar->incrtext);
    return bar;
}

DBMPanel* new_epi_bar(GraxFrame& window) {
    return new DBMPanel(&window, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxBORDER_SIMPLE, "DialogBar");
}

// The same test as in canvas_rect; the two must agree, or the canvas would leave room for a bar
// that is absent or lie under one that is present.
bool epitaxial_condition() { return bc.dlgbar_epi_shown && bc.epitaxy_state != step_off && bc.ncrystal > 1; }

// Lay the bars out anew, fit the canvas and draw everything again after a bar came or went.
void after_toggle(GraxFrame& window) {
    place_bars(window);
    window.DoResize();
    // Set before Refresh so that the paint event it queues finds the flag raised.
    wxgen.redraw_pending = 1;
    window.Refresh(true);
    note_setting_change();
}

}  // namespace

void set_window_cursor(GraxFrame& window, int slot) {
    window.SetCursor(cursor_slot(slot));
    // The canvas is a window with a cursor of its own, so setting the frame's alone would not be
    // enough.
    if (wxWindow* canvas = window.active_canvas()) canvas->SetCursor(cursor_slot(slot));
}

// Only missing bars are created, so a repeated call keeps the existing ones and just places them
// again.
void make_bars(GraxFrame& window) {
    if (bc.dlgbar_left_shown && !window.leftbar) window.leftbar = new_left_bar(window);
    if (bc.dlgbar_right_shown && !window.rightbar) window.rightbar = new_right_bar(window);
    if (epitaxial_condition() && !window.epibar) window.epibar = new_epi_bar(window);
    place_bars(window);
}

int bars_content_height(const GraxFrame& window) {
    int bottom = 0;
    for (const wxWindow* bar : {static_cast<const wxWindow*>(window.leftbar), static_cast<const wxWindow*>(window.rightbar),
                                static_cast<const wxWindow*>(window.epibar)}) {
        if (!bar) continue;
        // GetBottom is the last row inside the control, hence the 1: a control at y = 300 with
        // height 26 ends at 325, giving 326 and a result of 332. Hidden controls do not count.
        for (const wxWindow* child : bar->GetChildren())
            if (child->IsShown()) bottom = std::max(bottom, child->GetRect().GetBottom() + 1);
    }
    // The bar's border and a little room below its last control.
    return bottom > 0 ? bottom + 6 : 0;
}

// The window only grows, and not beyond the lower edge of the display's work area.
void fit_window_to_bars(GraxFrame& window) {
    const int needed = bars_content_height(window);
    const wxSize client = window.GetClientSize();
    if (needed <= client.y) return;
    const wxRect work = wxGetClientDisplayRect();
    const wxSize outer = window.GetSize();
    const int top = std::max(window.GetPosition().y, work.y);
    // The outer height grows by what the client area lacks: outer 540, client 500 and needed 600
    // give 640. With the work area ending at 768 and the window's top at 200, it stops at 568.
    const int height = std::min(outer.y + needed - client.y, work.y + work.height - top);
    if (height > outer.y) window.SetSize(outer.x, height);
}

void drop_left_bar(GraxFrame& window) {
    if (!window.leftbar) return;
    // The text must be read before Destroy, which takes the field with the bar.
    typed_increment.keep(window, window.leftbar->incrtext);
    window.leftbar->Destroy();
    window.leftbar = nullptr;
}

void drop_right_bar(GraxFrame& window) {
    if (!window.rightbar) return;
    typed_rescale.keep(window, window.rightbar->scaletext);
    window.rightbar->Destroy();
    window.rightbar = nullptr;
}

// The flag changes before after_toggle, because the canvas width is worked out from it.
void ondisplaydbl(GraxFrame& window) {
    if (bc.dlgbar_left_shown) {
        bc.dlgbar_left_shown = 0;
        drop_left_bar(window);
    } else {
        bc.dlgbar_left_shown = 1;
        window.leftbar = new_left_bar(window);
        window.leftbar->Show();
    }
    after_toggle(window);
}

void ondisplaydbm(GraxFrame& window) {
    if (bc.dlgbar_epi_shown) {
        if (window.epibar) window.epibar->Destroy();
        window.epibar = nullptr;
        bc.dlgbar_epi_shown = 0;
    } else {
        bc.dlgbar_epi_shown = 1;
        // The flag alone brings no bar: with epitaxy off or a single crystal it is only
        // remembered, and changencry creates the bar once the condition holds.
        if (epitaxial_condition() && !window.epibar) window.epibar = new_epi_bar(window);
    }
    after_toggle(window);
}

// Brings the epitaxial bar into line with the crystal count and epitaxy state. An existing bar
// that is still wanted only gets new values; the layout is redone only when a bar was created or
// destroyed.
void changencry() {
    GraxFrame* window = graphics_window();
    if (!window) return;
    if (epitaxial_condition()) {
        if (window->epibar) {
            window->epibar->setvals();
            window->epibar->Refresh(true);
            return;
        }
        window->epibar = new_epi_bar(*window);
        window->epibar->Show();
    } else {
        if (!window->epibar) return;
        window->epibar->Destroy();
        window->epibar = nullptr;
    }
    place_bars(*window);
}

void ondisplaydbr(GraxFrame& window) {
    if (bc.dlgbar_right_shown) {
        bc.dlgbar_right_shown = 0;
        drop_right_bar(window);
    } else {
        bc.dlgbar_right_shown = 1;
        window.rightbar = new_right_bar(window);
        window.rightbar->Show();
    }
    after_toggle(window);
}

void Onradiomodes(GraxFrame& window) {
    if (!window.rightbar) return;
    // Read before the switch overwrites it. The picture is redrawn only on entering or leaving the
    // resize mode; going from identify to rotate changes just the cursor and the mode.
    const int previous = wxgen.cursor_mode;
    switch (window.rightbar->moderadio->GetSelection()) {
        case 1:
            set_window_cursor(window, 5);
            wxgen.cursor_mode = cursor_mode_resize;
            wxgen.cursor_kind = cursor_kind_resize;
            if (previous != cursor_mode_resize) window.redrawgraph();
            break;
        case 2:
            set_window_cursor(window, 4);
            wxgen.cursor_mode = cursor_mode_rotate;
            wxgen.cursor_kind = cursor_kind_rotate;
            wxgen.mouse_capture = true;
            if (previous == cursor_mode_resize) window.redrawgraph();
            break;
        // Also taken when nothing is selected, as GetSelection then returns -1.
        default:
            set_window_cursor(window, 0);
            wxgen.cursor_mode = cursor_mode_identify;
            wxgen.cursor_kind = cursor_kind_normal;
            if (previous == cursor_mode_resize) window.redrawgraph();
            break;
    }
}

void sync_mode_radio(GraxFrame& window) {
    if (!window.rightbar || !bc.dlgbar_right_shown) return;
    // SetSelection sends no radio box event, so Onradiomodes does not run again from here.
    window.rightbar->moderadio->SetSelection(cursor_mode_selection(wxgen.cursor_mode));
    window.rightbar->Refresh(true);
}

// An empty field means 3 degrees, and both limits, -10 and 10, are accepted. On false the stored
// angle is unchanged; text that does not parse is refused without a message from here.
bool stereo_angle_from_text(const wxString& text) {
    double value = 3.0;
    if (!text.empty() && !kaldex::parse_double_field(text, value)) return false;
    if (value > 10.0 || value < -10.0) {
        kaldex::ask("Stereo rotation angle out of bounds", "Warning", wxOK);
        return false;
    }
    // Taken before the assignment, so that note_data_edit receives the state from before the
    // change.
    const auto before = take_snapshot();
    wxgen.bar_stereo_angle = wxgen.stereo_angle = value;
    note_data_edit(*before, DataEdit::drawn_only);
    return true;
}

// An empty field means 100; exactly 2 is accepted and there is no upper limit. A refused value
// leaves the stored distance alone.
bool perspective_from_text(const wxString& text) {
    double value = 100.0;
    if (!text.empty() && !kaldex::parse_double_field(text, value)) return false;
    if (value < 2.0) {
        kaldex::ask("Perspective distance less than 2 A", "Warning", wxOK);
        return false;
    }
    const auto before = take_snapshot();
    wxgen.persp_distance = value;
    note_data_edit(*before, DataEdit::drawn_only);
    return true;
}

void OnStangle(GraxFrame& window) {
    // A refused entry causes no redraw, and its text stays in the field.
    if (window.rightbar && stereo_angle_from_text(window.rightbar->stangtext->GetValue())) window.redrawgraph();
}

void OnPerspDist(GraxFrame& window) {
    if (window.rightbar && perspective_from_text(window.rightbar->perstext->GetValue())) window.redrawgraph();
}

// Writes the stored angle to the field without a text event and sets the bar's own copy to match.
void show_bar_stereo_angle(GraxFrame& window) {
    if (!window.rightbar) return;
    window.rightbar->stangtext->ChangeValue(wxString::Format("%7.2f", wxgen.stereo_angle));
    wxgen.bar_stereo_angle = wxgen.stereo_angle;
}

void show_bar_perspective(GraxFrame& window) {
    if (window.rightbar) window.rightbar->perstext->ChangeValue(wxString::Format("%7.2f", wxgen.persp_distance));
}

void right_bar_forms_changed() {
    GraxFrame* frame = graphics_window();
    // Without a right bar there is nothing to refill; a new one is built by its own constructor.
    if (!frame || !frame->rightbar || bc.dlgbar_right_shown == 0) return;
    frame->rightbar->setlist();
    frame->rightbar->Refresh(true);
}
