// helpview: the help viewer of KALDEX. It shows the pages of an HTML help book and takes the
// names of the pages to show from the program over IPC.
//
//   helpview SERVICE TITLE BOOK
//
// SERVICE is the socket path it serves (topic "HELP"), TITLE the window title ("_" stands for a
// blank), BOOK the help project file (.hhp). Each execute request names one page of the book;
// the viewer shows it and advises the item "Item" with the name of the page it shows. A request
// for "Item" answers the same. The viewer ends on SIGTERM, or when its window is closed.
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/ipc.h>

#include <wx/stream.h>

#include <csignal>
#include <cstdio>
#include <set>
#include <string>

static constexpr size_t page_name_limit = 255;
static const char* const advise_item = "Item";

class ViewerConnection;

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

class HelpViewApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    // Show a page of the book; returns the name of the page actually shown.
    wxString show_page(const wxString& page);
    const wxString& shown_page() const { return shown_; }

    void add_connection(ViewerConnection* connection) { connections_.insert(connection); }
    void remove_connection(ViewerConnection* connection) { connections_.erase(connection); }

private:
    void OnIdleCheck(wxIdleEvent& event);

    wxHtmlHelpController* help_ = nullptr;
    wxServer* server_ = nullptr;
    wxString default_page_;
    wxString shown_;
    bool window_shown_ = false;
    std::set<ViewerConnection*> connections_;
};

wxDECLARE_APP(HelpViewApp);

// A page name is a plain file name of the book: no folders, nothing hidden.
static bool plain_page_name(const wxString& page) {
    if (page.empty() || page.length() > page_name_limit) return false;
    if (page.find_first_of("/\\") != wxString::npos) return false;
    return page[0] != '.';
}

class ViewerConnection : public wxConnection {
public:
    ViewerConnection() { wxGetApp().add_connection(this); }
    ~ViewerConnection() override { wxGetApp().remove_connection(this); }

    bool OnExec(const wxString& WXUNUSED(topic), const wxString& data) override {
        const wxString shown = wxGetApp().show_page(data);
        if (advising_) Advise(advise_item, shown);
        return true;
    }

    bool OnStartAdvise(const wxString& WXUNUSED(topic), const wxString& item) override {
        advising_ = item == advise_item;
        return advising_;
    }

    bool OnStopAdvise(const wxString& WXUNUSED(topic), const wxString& item) override {
        if (item == advise_item) advising_ = false;
        return true;
    }

    const void* OnRequest(const wxString& WXUNUSED(topic), const wxString& item, size_t* size,
                          wxIPCFormat WXUNUSED(format)) override {
        if (item != advise_item) {
            *size = 0;
            return nullptr;
        }
        answer_ = wxGetApp().shown_page().utf8_str();
        *size = answer_.length() + 1;
        return answer_.data();
    }

private:
    bool advising_ = false;
    wxCharBuffer answer_;
};

class ViewerServer : public wxServer {
public:
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
        if (topic != "HELP") return nullptr;
        return new ViewerConnection;
    }
};

static void end_on_signal(int) {
    if (wxTheApp) wxTheApp->ExitMainLoop();
}

bool HelpViewApp::OnInit() {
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

    server_ = new ViewerServer;
    if (!server_->Create(service)) {
        std::fprintf(stderr, "helpview: cannot serve %s\n", (const char*)service.utf8_str());
        return false;
    }
    SetSignalHandler(SIGTERM, end_on_signal);
    SetSignalHandler(SIGINT, end_on_signal);
    Bind(wxEVT_IDLE, &HelpViewApp::OnIdleCheck, this);
    return true;
}

int HelpViewApp::OnExit() {
    // Connections first (they belong to the server's socket), then the server, which removes
    // its socket file.
    while (!connections_.empty()) {
        ViewerConnection* connection = *connections_.begin();
        connection->Disconnect();
        delete connection;
    }
    delete server_;
    server_ = nullptr;
    delete help_;
    help_ = nullptr;
    return wxApp::OnExit();
}

wxString HelpViewApp::show_page(const wxString& page) {
    window_shown_ = true;
    if (plain_page_name(page) && help_->Display(page)) {
        shown_ = page;
    } else {
        help_->DisplayContents();
        shown_ = default_page_;
    }
    if (wxFrame* frame = help_->GetFrame()) frame->Raise();
    return shown_;
}

// The viewer lives as long as its window: once the window has been shown and closed, it ends.
void HelpViewApp::OnIdleCheck(wxIdleEvent& event) {
    event.Skip();
    if (window_shown_ && help_ && help_->GetFrame() == nullptr) ExitMainLoop();
}

wxIMPLEMENT_APP(HelpViewApp);
