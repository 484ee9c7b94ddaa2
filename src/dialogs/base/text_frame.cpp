/*
 * Shows a text file in an editable window and prints it. The frame loads the file, tracks edits
 * through the control's modified flag, and in its destructor offers to save and hands its place
 * back through the caller's pointers. Printing goes through a temporary copy of the shown text,
 * which a TextPrintout reads line by line. GetPageInfo opens that copy and sets the line limit,
 * OnBeginDocument turns page size and margins into points, and DrawPage then consumes the lines in
 * order until they run out. Window and printout share the font record in wxgen.
 */
#include "text_frame.h"

#include "output_file.h"

#include <wx/dcps.h>
#include <wx/filename.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/paper.h>
#include <wx/print.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/file.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "choosers.h"
#include "dialog_utils.h"
#include "helpconn.h"
#include "drawing/resources.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/constants.h"
#include "model/user_seam.h"
#include "page_setup.h"
#include "shell_menus.h"

wxBEGIN_EVENT_TABLE(TextFrame, wxFrame)
    EVT_MENU(ID_TEXT_CLOSE, TextFrame::OnClose)
    EVT_MENU(ID_TEXT_SAVE, TextFrame::OnSave)
    EVT_MENU(ID_TEXT_SAVEAS, TextFrame::OnSaveas)
    EVT_MENU(ID_TEXT_PRINT, TextFrame::OnPrint)
    EVT_MENU(ID_TEXT_PAGE_SETUP, TextFrame::OnPageSetup)
    EVT_MENU(ID_TEXT_FONT, TextFrame::OnFont)
    EVT_MENU(ID_ABOUT, TextFrame::OnAbout)
    EVT_MENU(ID_TEXT_HELP_TOPICS, TextFrame::OnHelpTopics)
    EVT_CLOSE(TextFrame::OnCloseWindow)
    EVT_MENU(ID_TEXT_CUT, TextFrame::oncut)
    EVT_MENU(ID_TEXT_COPY, TextFrame::oncopy)
    EVT_MENU(ID_TEXT_PASTE, TextFrame::onpaste)
    EVT_MENU(ID_TEXT_SELECT_ALL, TextFrame::onselect)
    EVT_UPDATE_UI(ID_TEXT_CUT, TextFrame::UpdateUIoncut)
    EVT_UPDATE_UI(ID_TEXT_COPY, TextFrame::UpdateUIoncopy)
    EVT_UPDATE_UI(ID_TEXT_PASTE, TextFrame::UpdateUIonpaste)
wxEND_EVENT_TABLE()

void clamp_text_window_rect(int& x, int& y, int& width, int& height) {
    if (x < 0) x = 0;
    if (x > 1000) x = 20;
    if (y < 0) y = 0;
    if (y > 1000) y = 20;
    // A size out of range is replaced, not cut to the nearer limit: widths of 99 and 4001 both
    // become 500.
    if (width < 100 || width > 4000) width = 500;
    if (height < 100 || height > 4000) height = 400;
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3.
static int nearest(double v) { return static_cast<int>(std::lround(v)); }

TextFrame::TextFrame(TextWindowPlace place, bool* openflag, const wxString& path, wxWindow* parent,
                     wxWindowID id, const wxString& title, long)
    : wxFrame(parent, id, title,
              place.valid() ? wxPoint(*place.x, *place.y) : wxDefaultPosition,
              place.valid() ? wxSize(*place.width, *place.height) : wxDefaultSize, wxDEFAULT_FRAME_STYLE,
              "frame"),
      place_(place),
      openflag_(openflag) {
    myseticon(this, path.utf8_str());
    // The base class was given the stored numbers as they are; this puts the clamped ones in their
    // place.
    if (place_.valid()) {
        int x = *place_.x, y = *place_.y, width = *place_.width, height = *place_.height;
        clamp_text_window_rect(x, y, width, height);
        SetSize(x, y, width, height);
    }
    filename = path;

    file_menu = new wxMenu;
    file_menu->Append(ID_TEXT_CLOSE, "&Close");
    file_menu->AppendSeparator();
    file_menu->Append(ID_TEXT_SAVE, "&Save");
    file_menu->Append(ID_TEXT_SAVEAS, "&Save As");
    file_menu->AppendSeparator();
    file_menu->Append(ID_TEXT_PRINT, "&Print...", "Print");
    file_menu->Append(ID_TEXT_PAGE_SETUP, "&Page Set&up");
    file_menu->AppendSeparator();

    edit_menu = new wxMenu;
    edit_menu->Append(ID_TEXT_CUT, "Cu&t\tCtrl+X", "Cut");
    edit_menu->Append(ID_TEXT_COPY, "&Copy\tCtrl+C", "Copy");
    edit_menu->Append(ID_TEXT_PASTE, "&Paste\tCtrl+V", "Paste");
    edit_menu->Append(ID_TEXT_SELECT_ALL, "Select A&ll\tCtrl+A", "Select All");

    window_menu = new wxMenu;
    window_menu->Append(ID_TEXT_FONT, "&Font...", "Change typeface and size");
    window_menu->AppendSeparator();
    makewindowmenu(window_menu);

    help_menu = new wxMenu;
    help_menu->Append(ID_TEXT_HELP_TOPICS, "&Help Topics...\tCtrl+H", "Show Help Topics");
    help_menu->AppendSeparator();
    help_menu->Append(ID_ABOUT, "&About " + wxgen.product_name + "...", "Show about dialog");

    menu_bar = new wxMenuBar;
    menu_bar->Append(file_menu, "&File");
    menu_bar->Append(edit_menu, "&Edit");
    menu_bar->Append(window_menu, "&Window");
    menu_bar->Append(help_menu, "&Help");
    SetMenuBar(menu_bar);

    textctrl = new wxTextCtrl(this, wxID_ANY, "", wxPoint(0, 0), wxSize(504, 300),
                              wxTE_MULTILINE | wxTE_RICH | wxTE_DONTWRAP | wxHSCROLL, wxDefaultValidator, "text");
    apply_text_font();

    // An empty path or one without a file leaves the control empty.
    if (!filename.empty() && wxFileName::FileExists(filename)) textctrl->LoadFile(filename);
    Show(true);
    if (openflag_) *openflag_ = true;
    // The loaded text counts as unedited, so the destructor asks only about changes made
    // afterwards.
    textctrl->DiscardEdits();
    textctrl->SetSelection(0, 0);
}

TextFrame::~TextFrame() {
    // The base class destroys the child windows after this body, so the control can still be read
    // here.
    if (textctrl && textctrl->IsModified()) {
        if (kaldex::ask(std::string(filename.utf8_str()), "Save changes to file:", wxYES_NO) == wxYES)
            save_text(filename);
    }
    const wxPoint pos = GetPosition();
    const wxSize size = GetSize();
    geom[0] = pos.x;
    geom[1] = pos.y;
    geom[2] = size.x;
    geom[3] = size.y;
    if (place_.valid()) {
        *place_.x = geom[0];
        *place_.y = geom[1];
        *place_.width = geom[2];
        *place_.height = geom[3];
    }
    if (openflag_) *openflag_ = false;
    // The slot may name another window by now, and that entry must stay.
    if (slot_ && *slot_ == this) *slot_ = nullptr;
}

// Builds the screen font from the normal font, so a record without a size or a face name keeps the
// normal one. Weight and italic are not taken over here; text_printing_font reads them for the
// printout.
void TextFrame::apply_text_font() {
    // The sign is removed in the shared record itself, not in a copy: -12 becomes 12 for later
    // readers too.
    wxgen.text_font_desc.point_size = std::abs(wxgen.text_font_desc.point_size);
    wxFont font = *wxNORMAL_FONT;
    font.SetStyle(wxFONTSTYLE_NORMAL);
    if (wxgen.text_font_desc.point_size > 0) font.SetPointSize(wxgen.text_font_desc.point_size);
    // The stored name may fill its whole array without a closing zero, so the copy gets one in its
    // last byte.
    char face[sizeof wxgen.text_font_desc.face_name];
    std::memcpy(face, wxgen.text_font_desc.face_name, sizeof face);
    face[sizeof face - 1] = '\0';
    if (face[0]) {
        // The face is tried on a copy, so a name that cannot be set leaves the font chosen so far
        // intact.
        wxFont named = font;
        if (named.SetFaceName(face) && named.IsOk()) font = named;
    }
    wxgen_gui.text_font = font;
    textctrl->SetFont(font);
}

void TextFrame::readnewfile(const wxString& path) {
    filename = path;
    // Cleared first because nothing is loaded when the path is empty or has no file, and the
    // former text would otherwise stay under the new name.
    textctrl->Clear();
    if (!path.empty() && wxFileName::FileExists(path)) textctrl->LoadFile(path);
    textctrl->DiscardEdits();
    textctrl->SetSelection(0, 0);
}

// Writes the text as UTF-8. The result of commit alone decides between success and failure, and it
// is asked for even when open has failed, so both cases end in the same message.
bool TextFrame::save_text(const wxString& path) {
    const std::string target(path.utf8_str());
    OutputFile out;
    if (out.open(target.c_str())) {
        const wxString text = textctrl->GetValue();
        const wxScopedCharBuffer bytes = text.utf8_str();
        out.write(bytes.data(), bytes.length());
    }
    if (!out.commit()) {
        kaldex::ask(out.failure("File write failed"), "Error", wxOK | wxICON_ERROR);
        return false;
    }
    // Reached only after a successful commit; after a failure the text still counts as edited and
    // the destructor asks about it.
    textctrl->DiscardEdits();
    return true;
}

void TextFrame::OnClose(wxCommandEvent&) { Close(true); }

void TextFrame::OnSave(wxCommandEvent&) { save_text(filename); }

void TextFrame::OnSaveas(wxCommandEvent&) {
    const wxFileName current(filename);
    kaldex::FileRequest request;
    request.title = "Save a Text File";
    request.dir = wxgen.default_dir;
    // GetName drops the folder and the extension: "/data/run.lst" proposes "run", with "txt" as
    // the extension.
    request.name = current.GetName();
    request.ext = "txt";
    request.filter = "Text files (*.txt)|*.txt;*.TXT";
    request.flags = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString chosen = kaldex::select_file(request);
    if (chosen.empty()) return;
    // The window takes the new name only once the file is written, so after a failure Save still
    // goes to the former file.
    if (!save_text(chosen)) return;
    filename = chosen;
    SetTitle("Text file [" + wxFileName(chosen).GetFullName() + "]");
    setdatapath();
}

bool print_text_copy(const wxString& text, const std::function<void(const wxString& path)>& print) {
    // mkstemp replaces the six X in place, so this must be a writable array; afterwards it holds
    // the real name.
    char temp_path[] = "/tmp/kaldex_printXXXXXX";
    const int fd = mkstemp(temp_path);
    bool written = fd >= 0;
    if (written) {
        const wxScopedCharBuffer bytes = text.utf8_str();
        // A short write counts as a failure, so that a cut-off text is not printed.
        written = ::write(fd, bytes.data(), bytes.length()) == static_cast<ssize_t>(bytes.length());
        // Some write errors are reported only on closing, so this result counts too.
        if (::close(fd) != 0) written = false;
    }
    // The file is removed as soon as print returns, so the callback must have finished reading it
    // by then.
    if (written) print(wxString::FromUTF8(temp_path));
    else kaldex::ask("Printing - file open failed: " + std::string(temp_path), "Error", wxOK);
    // A valid descriptor means that the file was created, so it is removed after a failed write as
    // well.
    if (fd >= 0) std::remove(temp_path);
    return written;
}

void TextFrame::OnPrint(wxCommandEvent&) {
    // The printout reads a copy of the text as shown; the shown file stays as it is on disk.
    print_text_copy(textctrl->GetValue(), [this](const wxString& path) {
        wxPrintData data;
        kaldex::propose_print_file(data);
        data.SetPaperId(static_cast<wxPaperSize>(paper_id));
        wxPrintDialogData dialog_data(data);
        wxPrinter printer(&dialog_data);
        // The printout lives on the stack, which suffices because Print runs the whole job before
        // it returns.
        TextPrintout printout("My printout", path);
        printer.Print(this, &printout, true);
    });
}

void TextFrame::OnFont(wxCommandEvent&) {
    dofontdialog("Text Font", &wxgen.text_font_desc, this);
    apply_text_font();
}

void TextFrame::OnPageSetup(wxCommandEvent&) { run_page_setup(this); }

void TextFrame::OnAbout(wxCommandEvent&) { show_about_box(); }

void TextFrame::OnHelpTopics(wxCommandEvent&) { ViewHelpFile("main_index.htm", this); }

void TextFrame::OnCloseWindow(wxCloseEvent&) {
    // Destroy only queues a frame for deletion. The destructor, with its save question and the
    // write-back of the place, runs later from the event loop, when the window is already hidden.
    Hide();
    Destroy();
}

void TextFrame::oncut(wxCommandEvent&) { textctrl->Cut(); }
void TextFrame::oncopy(wxCommandEvent&) { textctrl->Copy(); }
void TextFrame::onpaste(wxCommandEvent&) { textctrl->Paste(); }
void TextFrame::onselect(wxCommandEvent&) { textctrl->SetSelection(0, textctrl->GetLastPosition()); }
void TextFrame::UpdateUIoncut(wxUpdateUIEvent& event) { event.Enable(textctrl->CanCut()); }
void TextFrame::UpdateUIoncopy(wxUpdateUIEvent& event) { event.Enable(textctrl->CanCopy()); }
void TextFrame::UpdateUIonpaste(wxUpdateUIEvent& event) { event.Enable(textctrl->CanPaste()); }

// ---- printout

wxFont text_printing_font() {
    wxgen.text_font_desc.point_size = std::abs(wxgen.text_font_desc.point_size);
    // A record without a size prints at 10 points.
    const int size = wxgen.text_font_desc.point_size > 0 ? wxgen.text_font_desc.point_size : 10;
    return wxFont(size, wxFONTFAMILY_MODERN, wxgen.text_font_desc.italic > 0 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  wxgen.text_font_desc.weight > 50 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
}

TextPrintout::TextPrintout(const wxString& title, const wxString& path) : wxPrintout(title), path_(path) {}

TextPrintout::~TextPrintout() {
    if (text_file.IsOpened()) text_file.Close();
}

// Estimates the page count before printing starts and opens the file that DrawPage reads. It
// measures with a PostScript DC of its own on the chosen paper, using the same font as the pages.
void TextPrintout::GetPageInfo(int* min_page, int* max_page, int* first_selected, int* last_selected) {
    *min_page = 1;
    *max_page = 99;
    *first_selected = 1;
    *last_selected = 99;

    wxPrintData data;
    data.SetPaperId(static_cast<wxPaperSize>(paper_id));
    wxPostScriptDC measure(data);
    measure.SetFont(text_printing_font());
    wxCoord w = 0, h = 0;
    measure.GetTextExtent("QXkmmjj", &w, &h);
    if (h <= 0) h = 12;

    // 792 points are 11 inches, used when the paper is not in the database.
    int paper_height_pt = 792;
    if (wxThePrintPaperDatabase) {
        // The database gives tenths of a millimetre, and 72 / 254 = 0.2834646 turns them into
        // points: a height of 2970 gives 841 after truncation.
        if (wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(static_cast<wxPaperSize>(paper_id)))
            paper_height_pt = static_cast<int>(paper->GetHeight() * 0.2834646);
    }
    // The margins are in inches: 1 at the top and 0.5 at the bottom make 108 points.
    const int m = nearest(72.0 * (wxgen.page_margin_top + wxgen.page_margin_bottom));
    // Three line heights are set aside at the foot of the page. With 792 points of paper, h = 12
    // and m = 72 this gives (792 - 36 - 72) / 12 = 57 lines.
    lines_per_page = (paper_height_pt - 3 * h - m) / h;
    if (lines_per_page < 1) lines_per_page = 1;

    // A repeated call reads the file afresh.
    if (text_file.IsOpened()) text_file.Close();
    if (!wxFileName::FileExists(path_) || !text_file.Open(path_)) {
        kaldex::ask("Printing - file open failed: " + std::string(path_.utf8_str()), "Error", wxOK);
    }
    // A file that failed to open counts as having no lines, which still gives one page.
    const int lines = text_file.IsOpened() ? static_cast<int>(text_file.GetLineCount()) : 0;
    line_limit = lines + 1;
    // 120 lines at 57 to a page give 120 / 57 + 1 = 3 pages.
    const int pages = lines / lines_per_page + 1;
    *max_page = pages;
    *last_selected = pages;
}

bool TextPrintout::OnBeginDocument(int first, int last) {
    if (!wxPrintout::OnBeginDocument(first, last)) return false;
    has_more = true;
    int ppi_x = 0, ppi_y = 0;
    GetPPIPrinter(&ppi_x, &ppi_y);
    // A resolution below 50 is taken as unusable and replaced by 72, which makes one pixel one
    // point.
    const double dpi = ppi_x < 50 ? 72.0 : ppi_x;
    int width_px = 0, height_px = 0;
    GetPageSizePixels(&width_px, &height_px);
    if (height_px == 0) height_px = 2500;
    // Pixels become points: 2550 pixels at 300 dpi are 612 points.
    page_width_pt = nearest(width_px * 72.0 / dpi);
    const int page_height_pt = nearest(height_px * 72.0 / dpi);
    margin_left = nearest(72.0 * wxgen.page_margin_left);
    margin_top = nearest(72.0 * wxgen.page_margin_top);
    margin_bottom = nearest(72.0 * wxgen.page_margin_bottom);
    usable_height = page_height_pt - margin_top - margin_bottom;
    // These four belong together with has_more: they put the reading position back to the first
    // line of the file.
    printed_lines = 0;
    first_line = true;
    next_index_ = 0;
    return true;
}

void TextPrintout::OnEndDocument() {
    wxPrintout::OnEndDocument();
    if (text_file.IsOpened()) text_file.Close();
}

// The page number is ignored; the job has pages until DrawPage runs out of lines and clears
// has_more.
bool TextPrintout::HasPage(int) { return has_more; }

bool TextPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc) {
        kaldex::ask("Failed to get printer DC", "Error", wxOK);
        return false;
    }
    int ppi_x = 0, ppi_y = 0;
    GetPPIPrinter(&ppi_x, &ppi_y);
    dc->SetMapMode(wxMM_TEXT);
    dc->SetDeviceOrigin(0, 0);
    // Makes one logical unit one point, the unit of the margins and positions in DrawPage; 300 ppi
    // give a scale of about 4.17.
    const double scale = ppi_x / 72.0;
    dc->SetUserScale(scale, scale);
    dc->SetFont(text_printing_font());
    return DrawPage(*dc, page);
}

bool TextPrintout::next_line(wxString& line) {
    // Cleared even when no line is left, so DrawPage skips ahead at most once after
    // OnBeginDocument.
    first_line = false;
    if (text_file.IsOpened() && next_index_ < text_file.GetLineCount()) {
        line = text_file.GetLine(next_index_++);
        return true;
    }
    line.clear();
    return false;
}

// Draws the footer and then the lines from the current reading position. It returns false and
// clears has_more on the page where the lines run out, true when the page is full.
bool TextPrintout::DrawPage(wxDC& dc, int page) {
    dc.SetPen(*wxBLACK_PEN);
    const wxString footer = wxString::Format("Page %d", page);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(footer, &w, &h);
    if (h <= 0) h = 12;
    // Centred on the whole paper width, not between the margins. With margin_top 36, usable_height
    // 720 and h = 12 it stands at 756 - 16 = 740.
    dc.DrawText(footer, (page_width_pt - w) / 2, margin_top + usable_height - (4 * h) / 3);
    // The loops compare y before it moves down, so the last text line can be drawn up to one line
    // height below this.
    const int text_end = margin_top + usable_height - 3 * h;
    wxString line;

    // A job that starts at a later page skips the lines of the pages before it.
    if (first_line && page > 1) {
        // Steps through y just as the drawing loop does, so each skipped page uses up as many
        // lines as a drawn one. Skipped lines count in printed_lines too.
        for (int skipped = 1; skipped < page; ++skipped) {
            for (int y = margin_top; y <= text_end; y += h) {
                if (!next_line(line)) return false;
                if (++printed_lines >= line_limit) return false;
            }
        }
    }
    for (int y = margin_top; y <= text_end;) {
        const bool real = next_line(line);
        // Moved before drawing, so the first line stands one line height below the top margin.
        y += h;
        dc.DrawText(line, margin_left, y);
        if (!real) {
            has_more = false;
            return false;
        }
        if (++printed_lines >= line_limit) {
            has_more = false;
            return false;
        }
    }
    return true;
}
