// The graphics window: a child of the start window holding the menus, the places of the three side
// panels and one drawing canvas that fills the rest of the client area.
#pragma once

#include <wx/frame.h>

class wxMenu;
class wxMenuBar;
class DBLPanel;
class DBRPanel;
class DBMPanel;
class BaseGLCanvas;
class BaseCanvas;

// Command ids of the graphics window served here.
enum : int {
    ID_GRAX_OPEN = 18769,
    ID_GRAX_CLOSE = 18770,
    ID_GRAX_EXIT = 18772,
    ID_GRAX_RECENT = 18775,
    ID_GRAX_PAGE_SETUP = 18778,
    ID_GRAX_HELP_TOPICS = 18812,
};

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

    // Ask the active canvas to draw the picture anew (returns at once; the paint draws).
    void redrawgraph();
    // Give the active canvas the canvas rectangle, without repainting.
    void DoResize();
    // Create the 2D / OpenGL canvas in the canvas rectangle.
    void makecanvas();
    void makeglcanvas();
    // Write the data set to file_path and clear data_modified (kept set after a failed write).
    void dosave(int flag);

    // The active canvas as a window: the 2D canvas in drawing modes 0, 1, 5; null when absent.
    wxWindow* active_canvas() const;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnFileClose(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnHelpTopics(wxCommandEvent& event);

private:
    void build_menus();
    wxSize last_size_ = wxDefaultSize;  // outer size at the last size event
    wxDECLARE_EVENT_TABLE();
};

// The graphics window as its class (null while there is none).
GraxFrame* graphics_window();
