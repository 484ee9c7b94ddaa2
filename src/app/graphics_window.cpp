#include "graphics_window.h"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include "base_canvas.h"
#include "data_open.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/user_seam.h"
#include "dialogs/base/shell_globals.h"
#include "shell_rules.h"
#include "shell_services.h"
#include "shell_state.h"
#include "start_window.h"

wxBEGIN_EVENT_TABLE(GraxFrame, wxFrame)
    EVT_MENU(ID_GRAX_CLOSE, GraxFrame::OnFileClose)
    EVT_MENU(ID_GRAX_EXIT, GraxFrame::OnQuit)
    EVT_MENU(ID_GRAX_HELP_TOPICS, GraxFrame::OnHelpTopics)
    EVT_PAINT(GraxFrame::OnPaint)
    EVT_SIZE(GraxFrame::OnSize)
    EVT_CLOSE(GraxFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

GraxFrame* graphics_window() { return dynamic_cast<GraxFrame*>(grframe); }

GraxFrame::GraxFrame(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style)
    : wxFrame(parent, wxID_ANY, title, pos, size, style, "frame") {
    realcontinuous = false;
    bc.log_paint_errors = false;
    textflag = false;
    sectflag = false;
    wxgen.mouse_down = false;
    wxgen.mouse_capture = false;
    wxgen_gui.back_buffer = nullptr;
    wxgen.redraw_pending = 1;

    // The side panels take their places in the canvas rectangle; their controls come with them.
    SetAutoLayout(true);

    if (wxgen.cursor_kind == 0)
        SetCursor(cursor_slot(0));
    else if (wxgen.cursor_kind == 1)
        SetCursor(cursor_slot(3));
    else if (wxgen.cursor_kind == 2)
        SetCursor(cursor_slot(5));
    wxgen.mouse_capture = false;

    build_menus();

    if (wxgen.draw_mode == 0 || wxgen.draw_mode == 1 || wxgen.draw_mode == 5)
        makecanvas();
    else
        makeglcanvas();

    if (iniframe) iniframe->Hide();
}

GraxFrame::~GraxFrame() {
    if (recentmenu) wxgen_gui.file_history.RemoveMenu(recentmenu);
    delete wxgen_gui.back_buffer;
    wxgen_gui.back_buffer = nullptr;
    if (iniframe) {
        // A map notice of the start window that arrived after it was hidden leaves the toolkit
        // believing it is shown; hiding it first makes the show take effect.
        iniframe->Hide();
        iniframe->Show();
    }
    if (grframe == this) grframe = nullptr;
}

void GraxFrame::build_menus() {
    InitFrame* start = start_window();

    filemenu = new wxMenu;
    filemenu->Append(ID_GRAX_OPEN, "&Open\tCtrl+O");
    filemenu->Append(ID_GRAX_CLOSE, "&Close\tCtrl+W");
    filemenu->AppendSeparator();
    recentmenu = new wxMenu;
    filemenu->Append(ID_GRAX_RECENT, "&Open Recent File", recentmenu);
    filemenu->AppendSeparator();
    filemenu->Append(ID_GRAX_RECENT, "&Import...", "Import File");
    filemenu->AppendSeparator();
    filemenu->Append(ID_GRAX_PAGE_SETUP, "&Page Set&up...");
    filemenu->AppendSeparator();
    filemenu->Append(ID_GRAX_EXIT, "E&xit");

    helpmenu = new wxMenu;
    helpmenu->Append(ID_GRAX_HELP_TOPICS, "&Help Topics...\tCtrl+H", "Show Help Topics");
    helpmenu->AppendSeparator();
    helpmenu->Append(ID_ABOUT, "&About KALDEX...\tCtrl+A", "Show about dialog");

    menubar = new wxMenuBar;
    menubar->Append(filemenu, "&File");
    menubar->Append(helpmenu, "&Help");
    SetMenuBar(menubar);

    wxgen_gui.file_history.UseMenu(recentmenu);
    wxgen_gui.file_history.AddFilesToMenu(recentmenu);

    // Open, Import, the recent files, Page Setup and About are the start window's commands.
    if (start) {
        Bind(wxEVT_MENU, &InitFrame::OnOpen, start, ID_GRAX_OPEN);
        Bind(wxEVT_MENU, &InitFrame::OnButImport, start, ID_GRAX_RECENT);
        Bind(wxEVT_MENU, &InitFrame::OnMRUFile, start, ID_RECENT_FIRST, ID_RECENT_LAST);
        Bind(wxEVT_MENU, &InitFrame::OnPageSetup, start, ID_GRAX_PAGE_SETUP);
        Bind(wxEVT_MENU, &InitFrame::OnAbout, start, ID_ABOUT);
    }
}

wxWindow* GraxFrame::active_canvas() const {
    if (wxgen.draw_mode == 0 || wxgen.draw_mode == 1 || wxgen.draw_mode == 5) return basecanvas;
    // The OpenGL canvas is not available in this build.
    return nullptr;
}

void GraxFrame::redrawgraph() {
    wxgen.redraw_pending = 1;
    if (wxWindow* canvas = active_canvas()) canvas->Refresh(false);
}

void GraxFrame::DoResize() {
    wxWindow* canvas = active_canvas();
    if (!canvas) return;
    const wxSize client = GetClientSize();
    const CanvasRect r = canvas_rect(client.x, client.y);
    canvas->SetSize(r.x, r.y, r.width, r.height);
}

void GraxFrame::makecanvas() {
    glcanvas = nullptr;
    const wxSize client = GetClientSize();
    const CanvasRect r = canvas_rect(client.x, client.y);
    basecanvas = new BaseCanvas(this, wxID_ANY, wxPoint(r.x, 0), wxDefaultSize, 0, "BaseCanvas");
    basecanvas->SetSize(r.width, r.height);
}

void GraxFrame::makeglcanvas() {
    // The OpenGL canvas is not available in this build: the window stays without a canvas.
    glcanvas = nullptr;
}

void GraxFrame::OnSize(wxSizeEvent&) {
    Layout();
    const wxSize client = GetClientSize();
    wxgen.client_width = client.x;
    wxgen.client_height = client.y;
    DoResize();
    wxgen.redraw_pending = 1;
    if (wxWindow* canvas = active_canvas()) canvas->Refresh(false);
    // The layout of a new window is no resize; later changes of its size mark the data as modified.
    const wxSize outer = GetSize();
    if (IsShown() && last_size_ != wxDefaultSize && outer != last_size_) wxgen.data_modified = true;
    last_size_ = outer;
}

void GraxFrame::OnPaint(wxPaintEvent&) { wxPaintDC validate(this); }

void GraxFrame::dosave(int) { write_data_set(); }

void GraxFrame::OnCloseWindow(wxCloseEvent& event) {
    if (!save_queries(false)) {
        if (event.CanVeto()) event.Veto();
        return;
    }
    bc.ncrystal = 1;
    wxgen.data_state = 0;
    const wxPoint pos = GetPosition();
    const wxSize size = GetSize();
    bc.grax_frame_rect[1] = pos.x;
    bc.grax_frame_rect[2] = pos.y;
    bc.grax_frame_rect[3] = size.x;
    bc.grax_frame_rect[4] = size.y;
    if (recentmenu) {
        wxgen_gui.file_history.RemoveMenu(recentmenu);
        recentmenu = nullptr;
    }
    Hide();
    Destroy();
}

void GraxFrame::OnFileClose(wxCommandEvent&) { Close(true); }

void GraxFrame::OnQuit(wxCommandEvent&) {
    if (kaldex::ask("Are you sure you want to quit KALDEX? ", "", wxYES_NO) != wxYES) return;
    // Leaving the program must not lose the data set: the same questions as closing the window.
    if (!save_queries(false)) return;
    if (InitFrame* start = start_window()) start->quit();
}

void GraxFrame::OnHelpTopics(wxCommandEvent&) { ViewHelpFile("main_index.htm", this); }
