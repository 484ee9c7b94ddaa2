// The graphics window: a child of the start window holding the menus, the places of the three side
// panels and one drawing canvas that fills the rest of the client area.
#pragma once

#include <wx/frame.h>

#include "grax_ids.h"

class wxMenu;
class wxMenuBar;
class DBLPanel;
class DBRPanel;
class DBMPanel;
class BaseGLCanvas;
class BaseCanvas;

class GraxFrame : public wxFrame {
public:
    GraxFrame(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    ~GraxFrame() override;

    DBLPanel* leftbar = nullptr;
    DBRPanel* rightbar = nullptr;
    DBMPanel* epibar = nullptr;
    wxMenu* filemenu = nullptr;
    wxMenu* drawingmenu = nullptr;
    wxMenu* modelmenu = nullptr;
    wxMenu* operatemenu = nullptr;
    wxMenu* cursormenu = nullptr;
    wxMenu* modesmenu = nullptr;
    wxMenu* input1menu = nullptr;
    wxMenu* input2menu = nullptr;
    wxMenu* displaymenu = nullptr;
    wxMenu* rotationmenu = nullptr;
    wxMenu* settingsmenu = nullptr;
    wxMenu* helpmenu = nullptr;
    wxMenu* recentmenu = nullptr;
    wxMenu* windowmenu = nullptr;
    wxMenuBar* menubar = nullptr;
    BaseGLCanvas* glcanvas = nullptr;
    BaseCanvas* basecanvas = nullptr;

    // Ask the active canvas to draw the picture anew, and the left bar its orientation square
    // (returns at once; the paints draw).
    void redrawgraph();
    // Give the active canvas the canvas rectangle, without repainting.
    void DoResize();
    // Create the 2D / OpenGL canvas in the canvas rectangle.
    void makecanvas();
    void makeglcanvas();
    // The canvas of the drawing mode in force (the 2D or the OpenGL one, swapped when the other
    // is there) and the bars' mode controls; at creation and after a data file brought its modes.
    void setup_modes();
    // Swap the OpenGL canvas for the 2D canvas, and back.
    void gl2base();
    void base2gl();
    // The active canvas as a window: the 2D canvas in drawing modes 0, 1, 5, else the OpenGL canvas;
    // null when absent.
    wxWindow* active_canvas() const;

    // Remembers when the window was first shown (sizes before placement_ms after are not the user's).
    bool Show(bool show = true) override;
    static constexpr long placement_ms = 1500;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

private:
    void build_menus();
    wxSize last_size_ = wxDefaultSize;  // outer size at the last size event
    long long shown_at_ = -1;           // local time in ms of the first show
    wxDECLARE_EVENT_TABLE();
};

// The graphics window as its class (null while there is none).
GraxFrame* graphics_window();

// Give the bars that exist their places: the left bar at the left edge, the right bar at the right
// edge, the epitaxial bar between the canvas and the right bar.
void place_bars(GraxFrame& window);
// Show or hide the right bar's stereo and perspective groups (nothing without a right bar).
void setrightctrls(GraxFrame& window);
