// The start window: the program's first and last window, with its File and Help menus and the
// start panel (New, Open, Import, Quit, Help). Hidden while the graphics window exists.
#pragma once

#include <wx/frame.h>
#include <wx/panel.h>

#include "dialogs/base/page_setup.h"
#include "dialogs/base/shell_menus.h"

class wxChoice;
class wxMenu;
class InitPanel;

// Command ids of the start window and its panel.
enum : int {
    ID_INIT_NEW = 18436,
    ID_INIT_QUIT = 18437,
    ID_INIT_OPEN = 18438,
    ID_INIT_HELP_TOPICS = 18439,
    ID_INIT_IMPORT = 18440,
    ID_INIT_PAGE_SETUP = 18441,
    ID_INIT_RECENT = 18443,
    ID_PANEL_QUIT = 18456,
    ID_PANEL_NEW = 18457,
    ID_PANEL_OPEN = 18458,
    ID_PANEL_IMPORT = 18459,
    ID_PANEL_HELP = 18460,
    ID_PANEL_IMPORT_CHOICE = 18472,
    ID_RECENT_FIRST = 5051,
    ID_RECENT_LAST = 5059,
};

class InitFrame : public wxFrame {
public:
    InitFrame(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size);
    ~InitFrame() override;

    InitPanel* start_panel = nullptr;

    void OnHelpButton(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHelpTopics(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnButImport(wxCommandEvent& event);
    void OnPageSetup(wxCommandEvent& event);
    void OnMRUFile(wxCommandEvent& event);
    void OnPanelImport(wxCommandEvent& event);
    // Settings items 24567 to 24575 of this window and of the graphics window, its child.
    void OnSettings(wxCommandEvent& event);

    // Close the start window, forcing the close; ends the run.
    void quit();

private:
    wxMenu* recent_menu_ = nullptr;
    wxDECLARE_EVENT_TABLE();
};

class InitPanel : public wxPanel {
public:
    InitPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name);

    wxChoice* import_choice = nullptr;
};

// The start window as its class (null when there is none).
InitFrame* start_window();
