// The 2D canvas of the graphics window: paints the crystal through a kept back buffer and turns
// mouse drags into rotations of the crystal.
#pragma once

#include <wx/cursor.h>
#include <wx/window.h>

#include "drawing/wxgen_gui.h"

class wxDC;

class BaseCanvas : public wxWindow {
public:
    BaseCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
               const wxString& name);
    ~BaseCanvas() override;

    // Prepare a paint: screen output state, sizes and centres; false when nothing is to be drawn
    // (an output command is busy, or there is no calculated crystal: then the notice is shown).
    bool getconstants(wxDC& dc);
    // Keep the window's current pixels in back_buffer.
    void copyscreentobm();
    // The press behaviour: start a drag rotation or act by the cursor mode.
    void Buttonhandler(int px, int py);

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void Onleftdown(wxMouseEvent& event);
    void Onleftup(wxMouseEvent& event);
    void Onrightdown(wxMouseEvent& event);
    void Onrightup(wxMouseEvent& event);
    void Onmousemove(wxMouseEvent& event);
    void Ondclick(wxMouseEvent& event);
    void OnMenuEvent(wxCommandEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

// The mouse behaviour both canvases share, on the canvas window given.
// A press: start a drag rotation or act by the cursor mode.
void canvas_press(wxWindow& canvas, int px, int py);
// The rotation cursor in the left and top bands, the normal rotation cursor elsewhere.
void canvas_band_rule(wxWindow& canvas, int px, int py);
// One step of a drag rotation to pointer (px, py); nothing while no button is held.
void canvas_drag_step(int px, int py);
// The end of a drag: the mouse released, the bell restored, a redraw pending.
void canvas_end_drag(wxWindow& canvas);
// The cursor after a release, by cursor_kind.
void canvas_cursor_after_release(wxWindow& canvas, int px, int py);

// True when a press starts a drag rotation: cursor mode 4, or mode 5 with the right button.
bool shouldrotate();

// Horizontal pixel origin of mouse coordinates.
double getycenter();

// Empty hook called after the centres are stored.
void setyscen();

