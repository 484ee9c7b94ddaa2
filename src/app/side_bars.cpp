#include "side_bars.h"

#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <cstdlib>

#include "base_canvas.h"
#include "graphics_window.h"
#include "grax_modes.h"
#include "model/blocks.h"
#include "model/user_seam.h"
#include "right_panel.h"
#include "shell_rules.h"
#include "shell_trace.h"

namespace {

void set_cursor(GraxFrame& window, int slot) {
    window.SetCursor(cursor_slot(slot));
    if (wxWindow* canvas = window.active_canvas()) canvas->SetCursor(cursor_slot(slot));
}

DBRPanel* new_right_bar(GraxFrame& window) {
    return new DBRPanel(&window, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxBORDER_SIMPLE, "DialogBar");
}

}  // namespace

void place_bars(GraxFrame& window) {
    const wxSize client = window.GetClientSize();
    if (window.rightbar) {
        window.rightbar->SetSize(client.x - panewidr, 0, panewidr, client.y);
        if (shell_trace_on() && window.IsShown()) {
            const wxRect modes = window.rightbar->moderadio->GetScreenRect();
            shell_trace("rightbar modes %d %d %d %d", modes.x, modes.y, modes.width, modes.height);
        }
    }
}

void make_bars(GraxFrame& window) {
    if (bc.dlgbar_right_shown && !window.rightbar) window.rightbar = new_right_bar(window);
    place_bars(window);
}

void ondisplaydbr(GraxFrame& window) {
    if (bc.dlgbar_right_shown) {
        bc.dlgbar_right_shown = 0;
        if (window.rightbar) window.rightbar->Destroy();
        window.rightbar = nullptr;
    } else {
        bc.dlgbar_right_shown = 1;
        window.rightbar = new_right_bar(window);
        window.rightbar->Show();
    }
    place_bars(window);
    window.DoResize();
    wxgen.redraw_pending = 1;
    window.Refresh(true);
    wxgen.data_modified = true;
}

void Onradiomodes(GraxFrame& window) {
    if (!window.rightbar) return;
    const int previous = wxgen.cursor_mode;
    switch (window.rightbar->moderadio->GetSelection()) {
        case 1:
            set_cursor(window, 5);
            wxgen.cursor_mode = cursor_mode_resize;
            wxgen.cursor_kind = cursor_kind_resize;
            if (previous != cursor_mode_resize) window.redrawgraph();
            break;
        case 2:
            set_cursor(window, 4);
            wxgen.cursor_mode = cursor_mode_rotate;
            wxgen.cursor_kind = cursor_kind_rotate;
            wxgen.mouse_capture = true;
            if (previous == cursor_mode_resize) window.redrawgraph();
            break;
        default:
            set_cursor(window, 0);
            wxgen.cursor_mode = cursor_mode_identify;
            wxgen.cursor_kind = cursor_kind_normal;
            if (previous == cursor_mode_resize) window.redrawgraph();
            break;
    }
}

void sync_mode_radio(GraxFrame& window) {
    if (!window.rightbar || !bc.dlgbar_right_shown) return;
    window.rightbar->moderadio->SetSelection(cursor_mode_selection(wxgen.cursor_mode));
    window.rightbar->Refresh(true);
}

bool stereo_angle_from_text(const wxString& text) {
    const std::string utf8 = text.ToStdString(wxConvUTF8);
    const double value = utf8.empty() ? 3.0 : std::strtod(utf8.c_str(), nullptr);
    if (value > 10.0 || value < -10.0) {
        kaldex::ask("Stereo rotation angle out of bounds", "Warning", wxOK);
        return false;
    }
    wxgen.bar_stereo_angle = wxgen.stereo_angle = value;
    wxgen.data_modified = true;
    return true;
}

bool perspective_from_text(const wxString& text) {
    const std::string utf8 = text.ToStdString(wxConvUTF8);
    const double value = utf8.empty() ? 100.0 : std::strtod(utf8.c_str(), nullptr);
    if (value < 2.0) {
        kaldex::ask("Perspective distance less than 2 A", "Warning", wxOK);
        return false;
    }
    wxgen.persp_distance = value;
    wxgen.data_modified = true;
    return true;
}

void OnStangle(GraxFrame& window) {
    if (window.rightbar && stereo_angle_from_text(window.rightbar->stangtext->GetValue())) window.redrawgraph();
}

void OnPerspDist(GraxFrame& window) {
    if (window.rightbar && perspective_from_text(window.rightbar->perstext->GetValue())) window.redrawgraph();
}
