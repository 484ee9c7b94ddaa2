// The OpenGL canvas of the graphics window in the OpenGL drawing modes: renders the 3D scene,
// keeps the rendered picture in back_buffer, and turns mouse drags into rotations.
#pragma once

#include <wx/glcanvas.h>

class wxDC;

class BaseGLCanvas : public wxGLCanvas {
public:
    BaseGLCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                 const wxString& name, const int* attributes);
    ~BaseGLCanvas() override;

    // True when the canvas has a working OpenGL context.
    bool has_context() const { return context_ != nullptr; }

    // Draw the scene into the canvas; with keep, the picture goes into back_buffer as well.
    void Render(bool keep = false);
    void OnPaintGL(wxDC& dc);
    // Sizes, centres and screen output state; false when nothing is to be drawn.
    bool getconstants(wxDC& dc);
    // Keep the rendered picture in back_buffer.
    void copyscreentobm();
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
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

private:
    wxGLContext* context_ = nullptr;
    wxDECLARE_EVENT_TABLE();
};

// The attribute list of the canvas: RGBA, double buffer, 16-bit depth; with stereo when the
// display offers a stereo visual and want_stereo is set.
const int* gl_canvas_attributes(bool want_stereo);
