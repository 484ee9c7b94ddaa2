// helpview: the help viewer of KALDEX. It shows the pages of an HTML help book and takes the
// names of the pages to show from the program over IPC.
//
//   helpview SERVICE TITLE BOOK
//
// SERVICE is the socket path it serves (topic "HELP"), TITLE the window title ("_" stands for a
// blank), BOOK the help project file (.hhp). Each execute request names one page of the book;
// the viewer shows it and advises the item "Item" with the name of the page it shows. A request
// for "Item" answers the same. The viewer ends at once on SIGTERM (or SIGINT), whatever it is
// doing, or when its window is closed.
#include "help_server.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/stream.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

static constexpr size_t page_name_limit = 255;

// The pages of the book are HTML whatever type the system's MIME tables give ".htm" (some give
// "application/xhtml+xml", which the HTML window would show as plain text).
class BookPageFilter : public wxHtmlFilter {
public:
    bool CanRead(const wxFSFile& file) const override {
        const wxString location = file.GetLocation().Lower();
        return location.EndsWith(".htm") || location.EndsWith(".html");
    }
    // The book is written in UTF-8.
    wxString ReadFile(const wxFSFile& file) const override {
        wxInputStream* in = file.GetStream();
        if (!in) return wxString();
        std::string bytes;
        char buffer[4096];
        while (in->Read(buffer, sizeof buffer).LastRead() > 0) bytes.append(buffer, in->LastRead());
        wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
        if (text.empty() && !bytes.empty()) text = wxString::From8BitData(bytes.data(), bytes.size());
        return text;
    }
};

class HelpViewApp : public wxApp, public helpview::PageDisplay {
public:
    // The viewer draws nothing with OpenGL: the toolkit is kept from loading a GL driver (with
    // the software one, some 50 MB), before it starts. OnInit gives the setting back for
    // anything the viewer starts.
    HelpViewApp() {
        if (const char* gl = std::getenv("GDK_GL")) saved_gdk_gl_ = gl;
        setenv("GDK_GL", "disable", 1);
    }
    bool OnInit() override;
    int OnExit() override;

    std::string show_page(const std::string& page) override;
    std::string shown_page() const override { return shown_.ToStdString(wxConvUTF8); }

private:
    void OnIdleCheck(wxIdleEvent& event);

    wxHtmlHelpController* help_ = nullptr;
    std::unique_ptr<helpview::HelpServer> server_;
    wxString default_page_;
    wxString shown_;
    bool window_shown_ = false;
    std::optional<std::string> saved_gdk_gl_;
};

// A page name is a plain file name of the book: no folders, nothing hidden.
static bool plain_page_name(const wxString& page) {
    if (page.empty() || page.length() > page_name_limit) return false;
    if (page.find_first_of("/\\") != wxString::npos) return false;
    return page[0] != '.';
}

// Nothing of the viewer needs saving: a termination signal removes the socket file and ends the
// process by the same signal, also while the viewer is busy.
extern "C" void end_at_once(int signal_number) {
    helpview::remove_socket_file_at_signal();
    std::raise(signal_number);  // the handler was reset on entry: the default action ends it
}

static void end_on_termination_signals() {
    struct sigaction action {};
    action.sa_handler = end_at_once;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool HelpViewApp::OnInit() {
    end_on_termination_signals();
    if (saved_gdk_gl_)
        setenv("GDK_GL", saved_gdk_gl_->c_str(), 1);
    else
        unsetenv("GDK_GL");
    if (argc != 4) {
        std::fprintf(stderr, "usage: helpview SERVICE TITLE BOOK\n");
        return false;
    }
    const wxString service = argv[1];
    wxString title = argv[2];
    const wxFileName book(argv[3]);
    title.Replace("_", " ");
    if (!service.StartsWith("/")) {
        std::fprintf(stderr, "helpview: the service must be an absolute socket path\n");
        return false;
    }

    wxInitAllImageHandlers();
    wxHtmlWindow::AddFilter(new BookPageFilter);
    help_ = new wxHtmlHelpController(wxHF_DEFAULT_STYLE);
    help_->SetTitleFormat(title + ": %s");
    if (!book.FileExists() || !help_->AddBook(book, false)) {
        std::fprintf(stderr, "helpview: cannot read the help book %s\n",
                     (const char*)book.GetFullPath().utf8_str());
        return false;
    }
    const wxHtmlBookRecArray& books = help_->GetHelpData()->GetBookRecArray();
    if (!books.empty()) default_page_ = books[0].GetStart();

    server_ = std::make_unique<helpview::HelpServer>(*this);
    if (!server_->serve(service.ToStdString(wxConvUTF8))) {
        std::fprintf(stderr, "helpview: cannot serve %s\n", (const char*)service.utf8_str());
        return false;
    }
    Bind(wxEVT_IDLE, &HelpViewApp::OnIdleCheck, this);
    return true;
}

int HelpViewApp::OnExit() {
    // The server says goodbye to its clients and removes its socket file.
    server_.reset();
    delete help_;
    help_ = nullptr;
    return wxApp::OnExit();
}

std::string HelpViewApp::show_page(const std::string& page_bytes) {
    const wxString page = wxString::FromUTF8(page_bytes.data(), page_bytes.size());
    window_shown_ = true;
    if (plain_page_name(page) && help_->Display(page)) {
        shown_ = page;
    } else {
        help_->DisplayContents();
        shown_ = default_page_;
    }
    if (wxFrame* frame = help_->GetFrame()) frame->Raise();
    return shown_.ToStdString(wxConvUTF8);
}

// The viewer lives as long as its window: once the window has been shown and closed, it ends.
void HelpViewApp::OnIdleCheck(wxIdleEvent& event) {
    event.Skip();
    if (window_shown_ && help_ && help_->GetFrame() == nullptr) ExitMainLoop();
}

wxIMPLEMENT_APP(HelpViewApp);
