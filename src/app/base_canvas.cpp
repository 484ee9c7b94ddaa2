/*
 * Paints the 2D picture and turns mouse input into rotations, picks and centring. A resize sets
 * redraw_pending; the next paint then stores the canvas size and centres in wxgen and draws anew,
 * while other paints copy the kept back buffer. A press goes to canvas_press, which either starts
 * a drag or acts by the cursor mode. During a drag each move goes through canvas_drag_step, and
 * canvas_end_drag restores what the press changed. The free canvas_ functions keep their state in
 * wxgen, wxgen_gui and a few shared variables, not in the window, so they work on whichever canvas
 * is passed.
 */
#include "base_canvas.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>

#include <cstdio>

#include "calculation.h"
#include "rotation_halt.h"
#include "drawing/paint_notices.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/ui_utils.h"
#include "model/shell_calls.h"
#include "model/user_seam.h"
#include "shell_rules.h"
#include "shell_services.h"
#include "shell_state.h"
#include "dialogs/base/shell_trace.h"
#include "model/formlist.h"
#include "data_edits.h"


wxBEGIN_EVENT_TABLE(BaseCanvas, wxWindow)
    EVT_SIZE(BaseCanvas::OnSize)
    EVT_PAINT(BaseCanvas::OnPaint)
    EVT_ERASE_BACKGROUND(BaseCanvas::OnEraseBackground)
    EVT_ENTER_WINDOW(BaseCanvas::OnEnterWindow)
    EVT_LEFT_DOWN(BaseCanvas::Onleftdown)
    EVT_LEFT_UP(BaseCanvas::Onleftup)
    EVT_RIGHT_DOWN(BaseCanvas::Onrightdown)
    EVT_RIGHT_UP(BaseCanvas::Onrightup)
    EVT_MOTION(BaseCanvas::Onmousemove)
    EVT_LEFT_DCLICK(BaseCanvas::Ondclick)
    EVT_MENU(wxID_ANY, BaseCanvas::OnMenuEvent)
    EVT_CHAR(BaseCanvas::OnChar)
    EVT_MOUSE_CAPTURE_LOST(BaseCanvas::OnCaptureLost)
wxEND_EVENT_TABLE()

bool shouldrotate() { return wxgen.cursor_mode == cursor_mode_rotate || (wxgen.cursor_mode == cursor_mode_full_screen && wxgen.right_button == 1); }

double getycenter() {
    // Tested first, so a stereonet uses its own origin even in a stereo draw mode.
    if (bc.display_mode == display_mode_stereonet) return wxgen.center_x - bc.plot_ycentre;
    // A stereo pair takes the middle of the left half: 800 pixels wide gives center_x 400 and an
    // origin of 200.
    if (wxgen.draw_mode == draw_mode_2d_stereo || wxgen.draw_mode == draw_mode_gl_stereo) return wxgen.center_x * 0.5;
    return wxgen.center_x;
}

void setyscen() {}

BaseCanvas::BaseCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
    : wxWindow(parent, id, pos, size, style, name) {
    SetCursor(canvas_cursor(wxgen.cursor_kind));
    // mouse_capture records that the edge-band cursor is showing, not that the mouse is captured.
    // Cleared here, it lets canvas_band_rule set that cursor on the first move into a band.
    if (wxgen.cursor_kind == cursor_kind_rotate) wxgen.mouse_capture = false;
}

BaseCanvas::~BaseCanvas() {
    // The toolkit requires a window to give up the mouse before it is destroyed, and the canvas
    // may go in the middle of a drag.
    if (HasCapture()) ReleaseMouse();
}

bool BaseCanvas::getconstants(wxDC& dc) {
    // Comes before any assignment, so a paint during an output command leaves the sizes and device
    // fields in wxgen alone.
    if (wxgen.output_busy) return false;
    // Data entered, or edited since the last calculation, have no picture yet.
    if (picture_needs_calculation()) {
        dc.SetBackground(*wxLIGHT_GREY_BRUSH);
        dc.Clear();
        dc.DrawText("Hit Calculate to see structure", 40, 40);
        shell_trace("notice Hit Calculate to see structure");
        return false;
    }
    const wxSize client = GetClientSize();
    wxgen.client_width = client.x;
    wxgen.client_height = client.y;
    wxgen.draw_width = client.x;
    wxgen.draw_height = client.y;
    wxgen.center_x = client.x * 0.5;
    wxgen.center_y = client.y * 0.5;
    mouse_center_y = client.y * 0.5;
    setyscen();
    wxgen.output_device = output_device_screen;
    wxgen.output_kind = output_kind_screen;
    // A fifth of the half width, so a tenth of the canvas: 800 pixels wide gives 80. The top band
    // has the same depth, whatever the height.
    edge_band = static_cast<int>(0.2 * wxgen.center_x);
    wxgen.output_bw = wxgen.screen_bw != 0 ? 1 : 0;
    wxgen.device_dpi = 72;
    // The factor is the device_dpi set above: a dash_length of 0.05 becomes 3.6 dots.
    wxgen.dash_length_dots = wxgen.dash_length * 72;
    wxgen.display_depth = wxDisplayDepth();
    return true;
}

// Draw the picture on dc through the 2D pipeline with the fine pattern series.
static void draw_on(wxDC& dc) {
    // cur_dc points at the caller's DC only while drawstd runs. It is cleared afterwards because
    // that DC is a local of the paint and soon gone.
    wxgen_gui.cur_dc = &dc;
    const int series = wxgen.pattern_series;
    wxgen.pattern_series = 0;
    drawstd();
    wxgen.pattern_series = series;
    wxgen_gui.cur_dc = nullptr;
}

void BaseCanvas::OnPaint(wxPaintEvent& event) {
    if (wxgen.output_busy) {
        event.Skip();
        return;
    }
    wxPaintDC dc(this);
    if (!getconstants(dc)) return;

    const int w = wxgen.draw_width;
    const int h = wxgen.draw_height;
    if (wxgen.redraw_pending) {
        // Leaves redraw_pending set, so the drawing is still owed once the canvas is 2D and has a
        // size.
        if (get3D() || w <= 0 || h <= 0) return;
        if (wxgen.double_buffer) {
            // The buffer is made anew for each drawing, so it has the current canvas size.
            delete wxgen_gui.back_buffer;
            wxgen_gui.back_buffer = new wxBitmap(w, h, wxDisplayDepth());
            wxMemoryDC memory(*wxgen_gui.back_buffer);
            draw_on(memory);
            if (!dc.Blit(0, 0, w, h, &memory, 0, 0)) kaldex::bell();
            // A bitmap can be selected into only one DC at a time; letting go here frees the
            // buffer for later paints.
            memory.SelectObject(wxNullBitmap);
        } else {
            dc.SetDeviceOrigin(0, 0);
            draw_on(dc);
        }
        // Cleared only after the drawing, so the early returns above do not lose the request.
        wxgen.redraw_pending = 0;
        const wxPoint origin = ClientToScreen(wxPoint(0, 0));
        shell_trace("drawn %d %d %d %d", origin.x, origin.y, w, h);
        return;
    }
    if (!wxgen_gui.back_buffer) {
        // Shown after the paint, as what the drawing reports (a message box opened here would run
        // its own event loop while the paint's DC is open).
        const PaintNoticesHeld held;
        painterr("No bitmap exists");
        // With no buffer to copy, the next paint draws the picture instead.
        wxgen.redraw_pending = 1;
        return;
    }
    wxMemoryDC memory(*wxgen_gui.back_buffer);
    dc.Blit(0, 0, wxgen_gui.back_buffer->GetWidth(), wxgen_gui.back_buffer->GetHeight(), &memory, 0, 0);
    memory.SelectObject(wxNullBitmap);
}

void BaseCanvas::copyscreentobm() {
    // The size is the one stored by the last getconstants. With no area the earlier buffer is
    // kept.
    if (wxgen.draw_width <= 0 || wxgen.draw_height <= 0) return;
    wxClientDC client(this);
    delete wxgen_gui.back_buffer;
    wxgen_gui.back_buffer = new wxBitmap(wxgen.draw_width, wxgen.draw_height, wxDisplayDepth());
    wxMemoryDC memory(*wxgen_gui.back_buffer);
    if (!memory.Blit(0, 0, wxgen.draw_width, wxgen.draw_height, &client, 0, 0))
        kaldex::ask("Copy screen to bitmap failed", "Error", wxOK);
    memory.SelectObject(wxNullBitmap);
}

void BaseCanvas::OnSize(wxSizeEvent&) {
    if (get3D()) return;
    // The back buffer still has the old size, so copying it would not fit the window; a full
    // drawing is requested.
    wxgen.redraw_pending = 1;
    Refresh(true);
}

// Handling the event without Skip keeps the toolkit from clearing the window before a paint, which
// would flicker.
void BaseCanvas::OnEraseBackground(wxEraseEvent&) {}

void BaseCanvas::OnEnterWindow(wxMouseEvent&) {}

void BaseCanvas::Ondclick(wxMouseEvent&) {}

void BaseCanvas::OnMenuEvent(wxCommandEvent& event) {
    // The halt question comes first during a continuous rotation; the command then goes on to its
    // own handler either way.
    if (realcontinuous) haltmess();
    event.Skip();
}

void BaseCanvas::OnChar(wxKeyEvent& event) { event.Skip(); }

void BaseCanvas::Onleftdown(wxMouseEvent& event) {
    if (realcontinuous) {
        haltmess();
        return;
    }
    // Set before Buttonhandler, because shouldrotate and the picking code read it to tell the
    // buttons apart.
    wxgen.right_button = 0;
    Buttonhandler(event.GetX(), event.GetY());
}

void BaseCanvas::Onrightdown(wxMouseEvent& event) {
    if (wxgen.rotating) {
        haltmess();
        return;
    }
    wxgen.right_button = 1;
    Buttonhandler(event.GetX(), event.GetY());
}

void BaseCanvas::Buttonhandler(int px, int py) { canvas_press(*this, px, py); }

void canvas_press(wxWindow& canvas, int px, int py) {
    if (picture_needs_calculation()) return;
    if (shouldrotate()) {
        wxgen_gui.drag_last_pos = wxPoint(px, py);
        wxgen.mouse_down = true;
        // Saves the bell setting once per drag. If a second button went down, saving again would
        // store the 0 set here, and the bell would stay off after the release.
        if (!beep_saved) {
            saved_beep_on = wxgen.beep_on;
            beep_saved = true;
            wxgen.beep_on = 0;
        }
        if (px < edge_band || py < edge_band) {
            canvas.SetCursor(cursor_slot(cursor_slot_circle_arrow));
            wxgen.mouse_capture = true;
        } else {
            canvas.SetCursor(cursor_slot(cursor_slot_rotate));
            wxgen.mouse_capture = false;
        }
        // Capture keeps moves and the release coming when the pointer leaves the canvas. It is
        // taken once because canvas_end_drag releases it once.
        if (!canvas.HasCapture()) canvas.CaptureMouse();
        wxgen.rotating = 1;
        return;
    }

    // Turns pixels into drawing coordinates by undoing origin, scale and shift. With origin 400,
    // scale_screen 50 and disp_h 1, px 500 gives 100 / 50 - 1 = 1. The vertical sign is reversed
    // because pixel rows count downwards.
    const double y = (px - getycenter()) / wxgen.scale_screen - wxgen.disp_h;
    const double z = -(py - mouse_center_y) / wxgen.scale_screen - wxgen.disp_v;
    // Full-screen presses pick too: a face opens Face at Cursor, beside the crystal the control box.
    if (wxgen.cursor_mode == cursor_mode_identify || wxgen.cursor_mode == cursor_mode_resize ||
        wxgen.cursor_mode == cursor_mode_full_screen) {
        kaldex::ShellCalls& shell = kaldex::shell_calls();
        const bool redraw = wxgen.cursor_mode == cursor_mode_resize ? shell.canvas_resize(y, z) : shell.canvas_pick(y, z);
        if (redraw) redrawgraphwin();
        // Returns ahead of the mode change at the end, so picking and resizing stay active for the
        // next press.
        return;
    }
    char text[160];
    switch (wxgen.cursor_mode) {
        case cursor_mode_centre:
            std::snprintf(text, sizeof text, "Center the drawing at %8.2f y and %8.2f z Angstroms ?", y, z);
            if (kaldex::ask(text, "", wxOK | wxCANCEL) == wxOK) {
                // The shift is the negated point: after a press at y 1.5, disp_h is -1.5, and the
                // origin column converts back to 1.5, so that point now sits at the centre.
                wxgen.disp_h = -y;
                wxgen.disp_v = -z;
                wxgen.centering_mode = centering_manual;
                note_setting_change();
                redrawgraphwin();
            }
            break;
        case cursor_mode_axes: {
            double a = y;
            double b = z;
            // Unless centring is manual, the position is measured from the model centre: y 2.0
            // with model_centre[2] at 0.5 gives 1.5. Index 2 goes with y and 3 with z.
            if (wxgen.centering_mode != centering_manual) {
                a -= wxgen.model_centre[2];
                b -= wxgen.model_centre[3];
            }
            std::snprintf(text, sizeof text,
                          "Locate the crystal axes at %8.2f across and %8.2f up (Angstroms) from crystal center ?",
                          a, b);
            if (kaldex::ask(text, "", wxOK | wxCANCEL) == wxOK) {
                wxgen.axes_disp_h = a;
                wxgen.axes_disp_v = b;
                redrawgraphwin();
            }
            break;
        }
        default:
            // Identification and resizing at the cursor ask nothing here.
            return;
    }
    // Centring and placing the axes last for one press, confirmed or cancelled; the next press
    // rotates or identifies again.
    wxgen.cursor_mode = wxgen.cursor_kind != cursor_kind_normal ? cursor_mode_rotate : cursor_mode_identify;
}

void canvas_band_rule(wxWindow& canvas, int px, int py) {
    // With a band of 80, (79, 300) is inside and (80, 80) is not. Negative coordinates, which a
    // captured mouse can give, count as inside. The cursor is set only when the pointer crosses
    // the border.
    const bool in_band = px < edge_band || py < edge_band;
    if (in_band && !wxgen.mouse_capture) {
        canvas.SetCursor(cursor_slot(cursor_slot_circle_arrow));
        wxgen.mouse_capture = true;
    } else if (!in_band && wxgen.mouse_capture) {
        canvas.SetCursor(cursor_slot(cursor_slot_rotate));
        wxgen.mouse_capture = false;
    }
}

void BaseCanvas::Onmousemove(wxMouseEvent& event) {
    const int px = event.GetX();
    const int py = event.GetY();
    if (wxgen.cursor_kind == cursor_kind_rotate || (wxgen.cursor_mode == cursor_mode_full_screen && wxgen.right_button == 1)) {
        canvas_band_rule(*this, px, py);
    } else if (wxgen.cursor_kind == cursor_kind_normal) {
        // While a rotation runs its cursor is kept; the normal one would replace it at each move.
        if (!wxgen.rotating) SetCursor(canvas_cursor(cursor_kind_normal));
    } else if (wxgen.cursor_kind == cursor_kind_resize) {
        SetCursor(canvas_cursor(cursor_kind_resize));
    }
    // Called on every move; the step itself returns at once when no drag is under way.
    canvas_drag_step(px, py);
}

void canvas_drag_step(int px, int py) {
    if (!wxgen.mouse_down) return;
    const int dx = px - wxgen_gui.drag_last_pos.x;
    const int dy = py - wxgen_gui.drag_last_pos.y;
    const std::vector<DragTurn> turns = drag_turns(px, py, dx, dy, edge_band);
    // drag_last_pos is left alone here, so movement too slight to give a turn is counted in the
    // next step.
    if (turns.empty()) return;
    // Starts the matrix afresh, so it holds the turns of this step alone and not those of earlier
    // steps.
    rdiag(wxgen.view_matrix);
    for (const DragTurn& turn : turns) {
        // Despite its name, rot_angles holds the axis as a unit vector counted from 1: axis 2
        // gives (0, 1, 0). The angle goes to rotmat separately.
        for (int i = 1; i <= 3; ++i) wxgen.rot_angles[i] = i == turn.axis ? 1.0 : 0.0;
        double angle = turn.degrees;
        rotmat(angle);
    }
    rotate();
    wxgen_gui.drag_last_pos = wxPoint(px, py);
    const double(&m)[4][4] = wxgen.saved_view_matrix;
    shell_trace("rotation %.9f %.9f %.9f %.9f %.9f %.9f %.9f %.9f %.9f", m[1][1], m[1][2], m[1][3], m[2][1],
                m[2][2], m[2][3], m[3][1], m[3][2], m[3][3]);
    redrawgraphwin();
    redrawdlgbar();
}

void canvas_end_drag(wxWindow& canvas) {
    // The check matters after a lost capture, when the canvas no longer holds the mouse and must
    // not release it.
    if (canvas.HasCapture()) canvas.ReleaseMouse();
    wxgen.mouse_down = false;
    // Without a saved value there was no drag, and beep_on is left as it is.
    if (beep_saved) {
        wxgen.beep_on = saved_beep_on;
        beep_saved = false;
    }
    wxgen.rotating = 0;
    wxgen.redraw_pending = 1;
}

void canvas_cursor_after_release(wxWindow& canvas, int px, int py) {
    if (wxgen.cursor_kind == cursor_kind_rotate)
        canvas_band_rule(canvas, px, py);
    else if (wxgen.cursor_kind == cursor_kind_normal || wxgen.cursor_kind == cursor_kind_resize)
        canvas.SetCursor(canvas_cursor(wxgen.cursor_kind));
}

void BaseCanvas::Onleftup(wxMouseEvent& event) {
    // In full-screen mode a left press picks and starts no drag, so its release has nothing to
    // end.
    if (wxgen.cursor_mode != cursor_mode_rotate) return;
    canvas_end_drag(*this);
    if (get3D()) copyscreentobm();
    canvas_cursor_after_release(*this, event.GetX(), event.GetY());
}

void BaseCanvas::Onrightup(wxMouseEvent& event) {
    // No test of the mode, because a right press can start a drag both in rotate mode and in
    // full-screen mode.
    canvas_end_drag(*this);
    canvas_cursor_after_release(*this, event.GetX(), event.GetY());
    if (get3D()) copyscreentobm();
}

void BaseCanvas::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // The toolkit took the mouse away (another window grabbed it): the drag ends here.
    if (wxgen.mouse_down) canvas_end_drag(*this);
}
