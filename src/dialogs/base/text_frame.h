// The listing window: a text file shown in an editable text control, with Save, Save As, Print
// (page-numbered), Font, the clipboard commands and the Window menu; and its printout.
#pragma once

#include <wx/frame.h>
#include <wx/prntbase.h>
#include <wx/textfile.h>

#include <functional>

class wxMenu;
class wxMenuBar;
class wxTextCtrl;

// Command ids of the listing window.
enum : int {
    ID_TEXT_CLOSE = 18449,
    ID_TEXT_SAVE = 18450,
    ID_TEXT_SAVEAS = 18451,
    ID_TEXT_PRINT = 18444,
    ID_TEXT_PAGE_SETUP = 18441,
    ID_TEXT_CUT = 18445,
    ID_TEXT_COPY = 18446,
    ID_TEXT_PASTE = 18447,
    ID_TEXT_SELECT_ALL = 18448,
    ID_TEXT_FONT = 18455,
    ID_TEXT_HELP_TOPICS = 18439,
};

// Where a listing window keeps its place between openings: the x, y, width and height of a window
// record of the blocks.
struct TextWindowPlace {
    int* x = nullptr;
    int* y = nullptr;
    int* width = nullptr;
    int* height = nullptr;
    bool valid() const { return x && y && width && height; }
};

class TextFrame : public wxFrame {
public:
    // Open the file in a new window at the place (clamped on screen); sets *openflag while the
    // window exists. The style is not used.
    TextFrame(TextWindowPlace place, bool* openflag, const wxString& path, wxWindow* parent, wxWindowID id,
              const wxString& title, long style = 0);
    // Asks to save an edited text, writes the place back and clears the open flag.
    ~TextFrame() override;

    wxTextCtrl* textctrl = nullptr;
    wxString filename;
    wxMenu* file_menu = nullptr;
    wxMenu* edit_menu = nullptr;
    wxMenu* help_menu = nullptr;
    wxMenu* window_menu = nullptr;
    wxMenuBar* menu_bar = nullptr;
    int geom[5] = {};

    // Show another file (or reload this one) in the window.
    void readnewfile(const wxString& path);
    // Write the shown text into a file; false (after a message) when that failed.
    bool save_text(const wxString& path);
    // The window clears *slot when it goes while *slot names it.
    void keep_in(TextFrame** slot) { slot_ = slot; }

    void OnClose(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveas(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnFont(wxCommandEvent& event);
    void OnPageSetup(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHelpTopics(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void oncut(wxCommandEvent& event);
    void oncopy(wxCommandEvent& event);
    void onpaste(wxCommandEvent& event);
    void onselect(wxCommandEvent& event);
    void UpdateUIoncut(wxUpdateUIEvent& event);
    void UpdateUIoncopy(wxUpdateUIEvent& event);
    void UpdateUIonpaste(wxUpdateUIEvent& event);

private:
    void apply_text_font();
    TextWindowPlace place_;
    bool* openflag_ = nullptr;
    TextFrame** slot_ = nullptr;
    wxDECLARE_EVENT_TABLE();
};

// Clamp a listing window's stored place: x, y below 0 become 0 and above 1000 become 20; a width
// outside 100..4000 becomes 500 and a height outside 100..4000 becomes 400.
void clamp_text_window_rect(int& x, int& y, int& width, int& height);

// Prints a text file: its lines at a fixed pitch between the page-setup margins, in a fixed-pitch
// font of the listing font's size, with a centred "Page %d" footer.
class TextPrintout : public wxPrintout {
public:
    TextPrintout(const wxString& title, const wxString& path);
    ~TextPrintout() override;

    bool OnBeginDocument(int first, int last) override;
    void OnEndDocument() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* min_page, int* max_page, int* first_selected, int* last_selected) override;
    bool DrawPage(wxDC& dc, int page);

    int lines_per_page = 0;
    int line_limit = 0;
    int printed_lines = 0;
    int margin_left = 0;
    int margin_top = 0;
    int margin_bottom = 0;
    int page_width_pt = 0;
    int usable_height = 0;

private:
    // The next line of the file; false past the last line (line then empty).
    bool next_line(wxString& line);

    wxString path_;
    wxTextFile text_file;
    bool first_line = true;
    bool has_more = true;
    size_t next_index_ = 0;
};

// Write the text to a new temporary file, hand its path to print, and remove it again; false
// (after a message) when the copy could not be written.
bool print_text_copy(const wxString& text, const std::function<void(const wxString& path)>& print);

// The printing font: fixed pitch at the listing font's size, bold and italic from its record.
wxFont text_printing_font();
