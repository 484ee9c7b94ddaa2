/*
 * Builds the start window and its button panel and hands their commands to the program's new,
 * open, import, help and settings functions. The panel has no event table: its button events climb
 * to the frame, whose table serves menu items and buttons alike. The global iniframe names the
 * window until it closes, while wxgen keeps the last import choice and the window's place. The
 * frame's constructor leaves start_panel null, so the handler that reads the panel tests it first.
 */
#include "start_window.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "data_open.h"
#include "new_data.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/user_seam.h"
#include "grax_ids.h"
#include "settings_menu.h"
#include "dialogs/base/shell_globals.h"
#include "shell_services.h"

wxBEGIN_EVENT_TABLE(InitFrame, wxFrame)
    EVT_BUTTON(ID_PANEL_HELP, InitFrame::OnHelpButton)
    EVT_MENU(ID_INIT_NEW, InitFrame::OnNew)
    EVT_MENU(ID_INIT_QUIT, InitFrame::OnQuit)
    EVT_MENU(ID_INIT_OPEN, InitFrame::OnOpen)
    EVT_MENU(ID_ABOUT, InitFrame::OnAbout)
    EVT_MENU(ID_INIT_HELP_TOPICS, InitFrame::OnHelpTopics)
    EVT_CLOSE(InitFrame::OnCloseWindow)
    EVT_BUTTON(ID_PANEL_QUIT, InitFrame::OnQuit)
    EVT_MENU(ID_INIT_IMPORT, InitFrame::OnButImport)
    EVT_MENU(ID_INIT_PAGE_SETUP, InitFrame::OnPageSetup)
    EVT_MENU_RANGE(ID_RECENT_FIRST, ID_RECENT_LAST, InitFrame::OnMRUFile)
    EVT_MENU_RANGE(ID_SETTINGS_FIRST, ID_SETTINGS_RANGE_END, InitFrame::OnSettings)
    EVT_BUTTON(ID_PANEL_NEW, InitFrame::OnNew)
    EVT_BUTTON(ID_PANEL_OPEN, InitFrame::OnOpen)
    EVT_BUTTON(ID_PANEL_IMPORT, InitFrame::OnPanelImport)
wxEND_EVENT_TABLE()

InitFrame* start_window() { return dynamic_cast<InitFrame*>(iniframe); }

InitFrame::InitFrame(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(parent, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    const wxString product = wxgen.product_name;
    myseticon(this, wxgen.icon_name.utf8_str());

    auto* file_menu = new wxMenu;
    file_menu->Append(ID_INIT_NEW, "&New\tCtrl+N", "Enter data for a new " + product + " file");
    file_menu->Append(ID_INIT_OPEN, "&Open\tCtrl+O");
    file_menu->AppendSeparator();
    // Kept as a member because the file history is given this menu at the end of the constructor
    // and must let go of it in the destructor.
    recent_menu_ = new wxMenu;
    file_menu->Append(ID_INIT_RECENT, "&Open Recent File", recent_menu_);
    file_menu->AppendSeparator();
    file_menu->Append(ID_INIT_IMPORT, "&Import File...", "Import a data file");
    file_menu->AppendSeparator();
    file_menu->Append(ID_INIT_PAGE_SETUP, "&Page Set&up...");
    file_menu->AppendSeparator();
    file_menu->Append(ID_INIT_QUIT, "E&xit\tCtrl+X");

    auto* settings_menu = new wxMenu;
    makesettingsmenu(settings_menu);

    auto* help_menu = new wxMenu;
    help_menu->Append(ID_INIT_HELP_TOPICS, "&" + product + " Help Topics...\tCtrl+H", "Show Help Topics");
    help_menu->AppendSeparator();
    help_menu->Append(ID_ABOUT, "&About " + product + "...\tCtrl+A", "Show About dialog");

    auto* menu_bar = new wxMenuBar;
    menu_bar->Append(file_menu, "&File");
    menu_bar->Append(settings_menu, "&Settings");
    menu_bar->Append(help_menu, "&Help");
    SetMenuBar(menu_bar);

    // UseMenu registers the menu for files added later; AddFilesToMenu puts in those the history
    // already holds.
    wxgen_gui.file_history.UseMenu(recent_menu_);
    wxgen_gui.file_history.AddFilesToMenu(recent_menu_);
}

// The file history outlives this window, so it must drop the menu before the base class deletes
// the menu bar. iniframe is cleared only while it still names this window, which leaves a newer
// one alone.
InitFrame::~InitFrame() {
    if (recent_menu_) wxgen_gui.file_history.RemoveMenu(recent_menu_);
    if (iniframe == this) iniframe = nullptr;
}

void InitFrame::OnHelpButton(wxCommandEvent&) { ViewHelpFile("index.htm", this); }

void InitFrame::OnHelpTopics(wxCommandEvent&) { ViewHelpFile("index.htm", this); }

void InitFrame::OnNew(wxCommandEvent&) { initdonew(); }

void InitFrame::OnOpen(wxCommandEvent&) { initdoopen(); }

void InitFrame::OnMRUFile(wxCommandEvent& event) { doMRUfile(event); }

// The frame that delivered a command: the graphics window while it exists (the start window is
// hidden then), else the start window.
static wxWindow* command_frame(InitFrame* self) { return grframe ? static_cast<wxWindow*>(grframe) : self; }

// A negative format means that nothing was chosen, and no file is opened.
void InitFrame::OnButImport(wxCommandEvent&) {
    Cbutimport dialog;
    const int format = dialog.dodialog(command_frame(this));
    if (format < 0) return;
    doopenimport(format);
}

// The position in the choice is also the index into import_menu_formats. No selection gives -1 and
// is refused, as is a position beyond the 24 entries the panel can list. The choice is stored
// before the import runs, so a new panel preselects it even if the import fails.
void InitFrame::OnPanelImport(wxCommandEvent&) {
    if (!start_panel || !start_panel->import_choice) return;
    const int selection = start_panel->import_choice->GetSelection();
    if (selection < 0 || selection >= wxgen.import_menu_count || selection >= 24) return;
    wxgen.last_import_choice = selection;
    doopenimport(wxgen.import_menu_formats[selection]);
}

void InitFrame::OnPageSetup(wxCommandEvent&) { run_page_setup(command_frame(this)); }

void InitFrame::OnAbout(wxCommandEvent&) { show_about_box(); }

// The settings function counts from 0: the first settings id gives 0, the next 1.
void InitFrame::OnSettings(wxCommandEvent& event) { appdosettings(event.GetId() - ID_SETTINGS_FIRST); }

void InitFrame::OnQuit(wxCommandEvent&) { quit(); }

// A forced close cannot be vetoed; it still sends the close event, so OnCloseWindow stores the
// window's place first.
void InitFrame::quit() { Close(true); }

void InitFrame::OnCloseWindow(wxCloseEvent&) {
    // The size is kept as the client area's: that measure comes back the same under any window
    // manager (the frame's size counts decorations the toolkit only learns after the window is shown).
    const wxPoint pos = GetPosition();
    const wxSize size = GetClientSize();
    wxgen.start_window_pos.x = pos.x;
    wxgen.start_window_pos.y = pos.y;
    wxgen.start_window_pos.width = size.x;
    wxgen.start_window_pos.height = size.y;
    wxgen.start_window_pos.flag = 0;
    // Destroy deletes a top-level window later, from the event loop. Clearing iniframe now makes
    // start_window() return null in the meantime.
    iniframe = nullptr;
    Destroy();
}

// The start panel's picture, or nothing when DEFAULT.PNG is missing or unreadable.
static void add_start_picture(wxWindow* panel) {
    const wxString path = wxString::FromUTF8(wxgen.program_dir) + "/DEFAULT.PNG";
    if (!wxFileName::FileExists(path)) return;
    // Silences the toolkit's log until this function returns, so a damaged picture raises no
    // message.
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG) || !image.IsOk()) return;
    // The panel owns the picture. It starts below the Help button, which ends at 172 + 26 = 198.
    new wxStaticBitmap(panel, wxID_ANY, wxBitmap(image), wxPoint(10, 216));
}

// Rows lie 34 pixels apart, from 36 to 172. The controls belong to the panel as their parent; only
// the import choice is kept, since OnPanelImport reads it.
InitPanel::InitPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
    const wxSize row(80, 26);
    new wxStaticText(this, wxID_ANY, "No data present - select option below", wxPoint(14, 6), wxSize(260, 26));
    new wxButton(this, ID_PANEL_NEW, "New", wxPoint(14, 36), row);
    new wxStaticText(this, wxID_ANY, "Enter a new data set", wxPoint(104, 36), wxSize(150, 26));
    new wxButton(this, ID_PANEL_OPEN, "Open", wxPoint(14, 70), row);
    new wxStaticText(this, wxID_ANY, "Open an old data file", wxPoint(104, 70), wxSize(150, 26));
    new wxButton(this, ID_PANEL_IMPORT, "Import", wxPoint(14, 104), row);
    // The default text is stored back in wxgen, so a later panel shows the same label.
    if (wxgen.import_label.empty()) wxgen.import_label = "Import a structure file";
    new wxStaticText(this, wxID_ANY, wxgen.import_label, wxPoint(104, 104), wxSize(150, 26));

    wxArrayString labels;
    // Held to 0..24, the limit OnPanelImport also tests: -1 gives 0 and 30 gives 24.
    const int count = wxgen.import_menu_count < 0 ? 0 : (wxgen.import_menu_count > 24 ? 24 : wxgen.import_menu_count);
    for (int i = 0; i < count; ++i) labels.Add(wxgen.import_menu_labels[i]);
    import_choice = new wxChoice(this, ID_PANEL_IMPORT_CHOICE, wxPoint(262, 104), wxSize(120, 26), labels);
    // A remembered choice is preselected only if it is in the list; with 5 labels, 4 is accepted
    // and 5 leaves the box without a selection.
    if (wxgen.last_import_choice >= 0 && wxgen.last_import_choice < count)
        import_choice->SetSelection(wxgen.last_import_choice);

    new wxButton(this, ID_PANEL_QUIT, "Quit", wxPoint(14, 138), row);
    new wxStaticText(this, wxID_ANY, "Exit " + wxgen.product_name, wxPoint(104, 138), wxSize(130, 26));
    new wxButton(this, ID_PANEL_HELP, "Help", wxPoint(14, 172), row);
    add_start_picture(this);
}
