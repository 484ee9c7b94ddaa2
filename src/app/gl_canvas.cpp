/*
 * Runs the OpenGL canvas through two paths, painting and mouse input. A paint first passes
 * getconstants, which publishes the sizes in wxgen or declines, and then reaches Render, where the
 * scene is drawn, optionally copied to back_buffer, and swapped to the screen. Mouse presses,
 * moves and releases go to the canvas_ functions, and a handled release renders once more to
 * refresh the kept picture. The handlers share their state through wxgen, so the canvas itself
 * holds just its context.
 */
#include "gl_canvas.h"

#include <GL/gl.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <vector>

#include "shell_services.h"
#include "calculation.h"
#include "base_canvas.h"
#include "rotation_halt.h"
#include "drawing/paint_notices.h"
#include "drawing/wxgen_gui.h"
#include "gl_labels.h"
#include "gl_scene.h"
#include "model/blocks.h"
#include "model/ui_utils.h"
#include "model/user_seam.h"
#include "shell_state.h"
#include "dialogs/base/shell_trace.h"
#include "model/formlist.h"

wxBEGIN_EVENT_TABLE(BaseGLCanvas, wxGLCanvas)
    EVT_SIZE(BaseGLCanvas::OnSize)
    EVT_PAINT(BaseGLCanvas::OnPaint)
    EVT_ERASE_BACKGROUND(BaseGLCanvas::OnEraseBackground)
    EVT_ENTER_WINDOW(BaseGLCanvas::OnEnterWindow)
    EVT_LEFT_DOWN(BaseGLCanvas::Onleftdown)
    EVT_LEFT_UP(BaseGLCanvas::Onleftup)
    EVT_RIGHT_DOWN(BaseGLCanvas::Onrightdown)
    EVT_RIGHT_UP(BaseGLCanvas::Onrightup)
    EVT_MOTION(BaseGLCanvas::Onmousemove)
    EVT_LEFT_DCLICK(BaseGLCanvas::Ondclick)
    EVT_MOUSE_CAPTURE_LOST(BaseGLCanvas::OnCaptureLost)
wxEND_EVENT_TABLE()


const int* gl_canvas_attributes(bool want_stereo) {
    // Each list ends with 0, and both are static because the caller receives a pointer to them. A
    // display without a stereo visual gets the mono list even when stereo was asked for.
    static const int mono[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};
    static const int stereo[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, WX_GL_STEREO, 0};
    if (want_stereo && wxGLCanvas::IsDisplaySupported(stereo)) return stereo;
    return mono;
}

BaseGLCanvas::BaseGLCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name, const int* attributes)
    : wxGLCanvas(parent, id, attributes, pos, size, style, name) {
    // A context that failed is deleted at once and context_ stays null. The canvas still exists
    // then, so its creator has to test has_context, and Render returns without drawing.
    auto* context = new wxGLContext(this);
    if (context->IsOK())
        context_ = context;
    else
        delete context;
    SetCursor(canvas_cursor(wxgen.cursor_kind));
    if (wxgen.cursor_kind == cursor_kind_rotate) wxgen.mouse_capture = false;
}

BaseGLCanvas::~BaseGLCanvas() {
    // The toolkit does not allow a window to be destroyed while it holds the mouse capture.
    if (HasCapture()) ReleaseMouse();
    delete context_;
}

// While output is busy wxgen is left alone, because the sizes and the device written below would
// replace those of the output in progress.
bool BaseGLCanvas::getconstants(wxDC& dc) {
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
    wxgen.output_device = output_device_screen;
    wxgen.output_kind = output_kind_screen;
    // The band is a fifth of half the width: a client 800 wide has center_x 400 and a band of 80.
    edge_band = static_cast<int>(0.2 * wxgen.center_x);
    wxgen.output_bw = wxgen.screen_bw != 0 ? 1 : 0;
    wxgen.device_dpi = 72;
    // The length is scaled by the 72 dots per inch set as device_dpi just above; the two have to
    // change together.
    wxgen.dash_length_dots = wxgen.dash_length * 72;
    wxgen.display_depth = wxDisplayDepth();
    return true;
}

void BaseGLCanvas::Render(bool keep) {
    if (!context_) return;
    // What the fit or the scene reports is shown once the picture is rendered and swapped.
    const PaintNoticesHeld held;
    // OpenGL calls act on the current context, so this comes before the scene, the read-back and
    // the swap.
    SetCurrent(*context_);
    const wxSize client = GetClientSize();
    const int w = client.x, h = client.y;
    // A canvas without area has nothing to draw, and returning here also leaves the last valid
    // sizes and centres in wxgen.
    if (w <= 0 || h <= 0) return;
    wxgen.client_width = w;
    wxgen.client_height = h;
    wxgen.output_kind = output_kind_screen;
    wxgen.center_x = w * 0.5;
    wxgen.center_y = h * 0.5;
    mouse_center_y = h * 0.5;
    scene_x_display = static_cast<Display*>(wxGetX11Display());
    scene_context_id = reinterpret_cast<long>(context_);

    // The picture is drawn whatever an earlier calculation reported: the drawing stops on the flag.
    wxgen.calc_abort = 0;
    setup3d(bc, wxgen.center_x, wxgen.center_y);
    ComDraw3d(bc, bc, 0, w * 0.5, h * 0.5, 0.0, h, 1);
    glFlush();
    if (keep) {
        // The picture read back from the back buffer before the swap.
        std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
        // Rows must be packed without padding to fit the buffer. With the default alignment of 4,
        // a width of 5 would take 16 bytes a row instead of 15 and run past the end of rgb.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        wxImage image(w, h);
        unsigned char* out = image.GetData();
        const size_t row = static_cast<size_t>(w) * 3;
        // OpenGL delivers the bottom row first, while wxImage starts at the top, so the rows are
        // turned over: with h 3, image row 0 comes from row 2.
        for (int y = 0; y < h; ++y) std::copy_n(&rgb[row * (h - 1 - y)], row, out + row * y);
        // back_buffer is an owning pointer, so the previous picture is freed before the new one
        // takes its place.
        delete wxgen_gui.back_buffer;
        wxgen_gui.back_buffer = new wxBitmap(image);
    }
    SwapBuffers();
    cleanup3d();
    const wxPoint origin = ClientToScreen(wxPoint(0, 0));
    shell_trace("drawn3d %d %d %d %d", origin.x, origin.y, w, h);
}

void BaseGLCanvas::OnPaintGL(wxDC& dc) {
    wxgen_gui.cur_dc = &dc;
    // The window of an OpenGL canvas is drawn by OpenGL only: every paint renders the scene;
    // back_buffer keeps the last picture that was not part of a drag.
    const bool moving = wxgen.mouse_down || wxgen.rotating || wxgen.draw_mode == draw_mode_quad_stereo;
    Render(wxgen.redraw_pending && !moving);
    // During a drag the flag stays set, so the first paint after it still keeps a picture. Quad
    // stereo counts as moving all the time, so no paint in that mode fills back_buffer or clears
    // the flag.
    if (!moving) wxgen.redraw_pending = 0;
    wxgen_gui.cur_dc = nullptr;
}

void BaseGLCanvas::OnPaint(wxPaintEvent& event) {
    if (wxgen.output_busy) {
        event.Skip();
        return;
    }
    wxPaintDC dc(this);
    if (!getconstants(dc)) return;
    if (get3D()) OnPaintGL(dc);
}

// Renders the scene anew instead of copying the screen, so it costs a full drawing; a paint
// request still pending is then met and its flag cleared.
void BaseGLCanvas::copyscreentobm() {
    wxgen.redraw_pending = 1;
    Render(true);
    wxgen.redraw_pending = 0;
}

void BaseGLCanvas::OnSize(wxSizeEvent& event) {
    event.Skip();
    const wxSize client = GetClientSize();
    if (get3D()) {
        // A context can be made current only on a window that is shown. Before that the viewport
        // call is left out.
        if (context_ && IsShownOnScreen()) {
            SetCurrent(*context_);
            glViewport(0, 0, client.x, client.y);
        }
        return;
    }
    wxgen.redraw_pending = 1;
    Refresh(true);
}

// The empty handler keeps the toolkit from clearing the background before each paint, which would
// flicker.
void BaseGLCanvas::OnEraseBackground(wxEraseEvent&) {}
void BaseGLCanvas::OnEnterWindow(wxMouseEvent&) {}
void BaseGLCanvas::Ondclick(wxMouseEvent&) {}

void BaseGLCanvas::Buttonhandler(int px, int py) { canvas_press(*this, px, py); }

void BaseGLCanvas::Onleftdown(wxMouseEvent& event) {
    // In a continuous rotation a press leads to haltmess alone and starts no drag.
    if (realcontinuous) {
        haltmess();
        return;
    }
    wxgen.right_button = 0;
    Buttonhandler(event.GetX(), event.GetY());
}

void BaseGLCanvas::Onrightdown(wxMouseEvent& event) {
    // A continuous rotation is halted by its own question; a drag in progress does not block.
    if (realcontinuous) {
        haltmess();
        return;
    }
    wxgen.right_button = 1;
    Buttonhandler(event.GetX(), event.GetY());
}

void BaseGLCanvas::Onmousemove(wxMouseEvent& event) {
    const int px = event.GetX(), py = event.GetY();
    if (wxgen.cursor_kind == cursor_kind_rotate)
        canvas_band_rule(*this, px, py);
    else if (wxgen.cursor_kind == cursor_kind_normal && !wxgen.rotating)
        SetCursor(canvas_cursor(cursor_kind_normal));
    else if (wxgen.cursor_kind == cursor_kind_resize)
        SetCursor(canvas_cursor(cursor_kind_resize));
    // The drag step runs for every cursor kind; the branches above deal with the cursor's shape
    // and band only.
    canvas_drag_step(px, py);
}

// A left release counts in rotate mode only, whereas a right release ends the drag in any mode.
// The drag ends before the cursor is chosen and the picture is kept.
void BaseGLCanvas::Onleftup(wxMouseEvent& event) {
    if (wxgen.cursor_mode != cursor_mode_rotate) return;
    canvas_end_drag(*this);
    canvas_cursor_after_release(*this, event.GetX(), event.GetY());
    copyscreentobm();
}

void BaseGLCanvas::Onrightup(wxMouseEvent& event) {
    canvas_end_drag(*this);
    canvas_cursor_after_release(*this, event.GetX(), event.GetY());
    copyscreentobm();
}

// The capture can be taken away without any button release, and the drag would otherwise stay
// open. No picture is kept here.
void BaseGLCanvas::OnCaptureLost(wxMouseCaptureLostEvent&) {
    if (wxgen.mouse_down) canvas_end_drag(*this);
}
