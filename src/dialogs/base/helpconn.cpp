#include "helpconn.h"
#include "shell_trace.h"

#include "model/blocks.h"
#include "model/user_seam.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const error_caption = "Help Connection Error";
constexpr int silent_attempts = 5;  // attempts one second apart before the user is asked
constexpr size_t unix_socket_path_limit = 107;  // sun_path holds 108 bytes with the NUL

wxHelpConnection* the_help_link = nullptr;

// Logging off for the life of the object, restored on every way out.
class QuietLog {
public:
    QuietLog() : was_(wxLog::EnableLogging(false)) {}
    ~QuietLog() { wxLog::EnableLogging(was_); }

private:
    bool was_;
};

// True when the process has ended (gone, or a zombie waiting to be reaped).
bool process_has_ended(long pid) {
    if (pid <= 0) return true;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    FILE* file = std::fopen(path, "r");
    if (!file) return true;
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!read) return true;
    const char* close = std::strrchr(line, ')');
    if (!close) return false;
    const char state = close[1] == ' ' ? close[2] : close[1];
    return state == 'Z' || state == 'X';
}

// A private folder: a real directory (not a link) of this user that nobody else may enter.
bool private_folder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

}  // namespace

// The viewer started by the link. It tells the link when the viewer ends; once the link has let
// go of it, it deletes itself at that moment (the toolkit still holds it until then).
class HelpViewerProcess : public wxProcess {
public:
    void release() { held_ = false; }
    bool ended() const { return ended_; }

    void OnTerminate(int, int) override {
        ended_ = true;
        if (!held_) delete this;
    }

private:
    bool held_ = true;
    bool ended_ = false;
};

MyConnection::MyConnection(bool* connected, MyConnection** slot, wxString* advice)
    : connected_(connected), slot_(slot), advice_(advice) {
    *connected_ = true;
}

MyConnection::~MyConnection() {
    *connected_ = false;
    if (*slot_ == this) *slot_ = nullptr;
}

bool MyConnection::OnAdvise(const wxString&, const wxString&, const void* data, size_t size,
                            wxIPCFormat format) {
    if (format == wxIPC_TEXT || format == wxIPC_UTF8TEXT || format == wxIPC_UNICODETEXT)
        *advice_ = GetTextFromData(data, size, format);
    return true;
}

bool MyConnection::OnDisconnect() {
    *connected_ = false;
    delete this;
    return true;
}

MyClient::MyClient(bool* connected, MyConnection** slot, wxString* advice)
    : connected_(connected), slot_(slot), advice_(advice) {}

wxConnectionBase* MyClient::OnMakeConnection() {
    return new MyConnection(connected_, slot_, advice_);
}

wxHelpConnection::wxHelpConnection(const wxString& program, const wxString& service,
                                   const wxString& title, const wxString& book)
    : program(program), service(service), title(title), book(book) {
    this->title.Replace(" ", "_");
}

wxHelpConnection::~wxHelpConnection() {
    if (connected) {
        // Only a viewer that this link started is ended here (a process id of 0 would signal
        // the whole process group, this program included).
        if (process && process_id > 0 && !process->ended() && wxKill(process_id, wxSIGTERM) == 0)
            wxLogStatus("Process %ld killed with signal %d.", process_id, 15);
        if (connection) {
            connection->Disconnect();
            delete connection;
        }
    }
    let_go_of_process();
    delete client;
}

void wxHelpConnection::let_go_of_process() {
    if (!process) return;
    if (process->ended())
        delete process;
    else
        process->release();  // deletes itself when the toolkit reports the end
    process = nullptr;
}

bool wxHelpConnection::viewer_gone() const {
    return !process || process->ended() || process_has_ended(process_id);
}

bool wxHelpConnection::try_connect() {
    // A service that is a path makes the client use a Unix-domain socket; the host plays no part.
    wxConnectionBase* made = client->MakeConnection("localhost", service, "HELP");
    connection = static_cast<MyConnection*>(made);  // made by MyClient::OnMakeConnection
    return connected;
}

bool wxHelpConnection::start_viewer() {
    if (!wxFileName::IsFileExecutable(program)) return false;
    let_go_of_process();
    // Started from an argument vector: no shell sees the strings.
    const wxScopedCharBuffer argv0 = program.utf8_str();
    const wxScopedCharBuffer argv1 = service.utf8_str();
    const wxScopedCharBuffer argv2 = title.utf8_str();
    const wxScopedCharBuffer argv3 = book.utf8_str();
    const char* const argv[] = {argv0.data(), argv1.data(), argv2.data(), argv3.data(), nullptr};
    process = new HelpViewerProcess;
    process_id = wxExecute(argv, wxEXEC_ASYNC, process);
    if (process_id <= 0) {
        process->release();
        delete process;  // nothing was started, so the toolkit does not hold it
        process = nullptr;
        process_id = 0;
        return false;
    }
    return true;
}

bool wxHelpConnection::DoConnection() {
    if (!client) client = new MyClient(&connected, &connection, &advice);
    if (service.empty()) {
        kaldex::ask("Help cannot be shown: there is no private folder for the help viewer's "
                    "connection.",
                    error_caption, wxOK | wxICON_ERROR);
        return false;
    }
    {
        QuietLog quiet;
        if (!connected) try_connect();
        if (!connected) {
            if (!start_viewer()) {
                kaldex::ask(("The help viewer " + program + " could not be started.")
                                .ToStdString(wxConvUTF8),
                            error_caption, wxOK | wxICON_ERROR);
                return false;
            }
        }
        for (int i = 0; !connected; ++i) {
            // Wait one second, looking every tenth whether the viewer has already given up.
            for (int tenth = 0; tenth < 10; ++tenth) {
                wxMilliSleep(100);
                if (process && viewer_gone()) {
                    let_go_of_process();
                    process_id = 0;
                    kaldex::ask("The help viewer ended before it answered.", error_caption,
                                wxOK | wxICON_ERROR);
                    return false;
                }
            }
            if (i >= silent_attempts) {
                const int answer = kaldex::ask("Failed to make connection to Help server.\nRetry?",
                                               error_caption, wxYES_NO | wxCANCEL | wxICON_ERROR);
                if (answer != wxYES) return false;
            }
            try_connect();
        }
    }
    if (!connection || !connection->StartAdvise("Item")) {
        kaldex::ask("StartAdvise failed", error_caption, wxOK | wxCENTRE);
        return false;
    }
    return true;
}

void wxHelpConnection::ViewHelpFile(const wxString& page) {
    if (!connected && !DoConnection()) return;
    if (!connection) return;
    const wxScopedCharBuffer text = page.utf8_str();
    // The page name travels as text with its terminating zero.
    if (!connection->Execute(text.data(), text.length() + 1, wxIPC_TEXT))
        kaldex::ask("Help Connection Execute Failed", "wxHelpConnection Error", wxOK | wxCENTRE);
}

void ViewHelpFile(wxString page, wxEvtHandler* WXUNUSED(handler)) {
    shell_trace("help %s", static_cast<const char*>(page.utf8_str()));
    if (wxgen.program_dir[0] != '\0') {
        if (::chdir(wxgen.program_dir) != 0) {
            // The viewer and the book are found from the program directory; try anyway.
        }
    }
    if (the_help_link) the_help_link->ViewHelpFile(page);
}

wxHelpConnection* help_link() { return the_help_link; }

void set_help_link(wxHelpConnection* link) { the_help_link = link; }

wxString help_service_path(const wxString& product_name) {
    const char* display = std::getenv("DISPLAY");
    return help_service_path(product_name, wxString::FromUTF8(display ? display : ""));
}

wxString help_service_path(const wxString& product_name, const wxString& display_name) {
    const std::string product = product_name.empty() ? std::string("KALDEX")
                                                      : product_name.ToStdString(wxConvUTF8);
    if (product.find('/') != std::string::npos) return wxString();
    // One viewer per display: a program on another display must not reach this one's viewer.
    std::string socket_name = product + "-helpview";
    if (!display_name.empty()) {
        socket_name += '-';
        for (char c : display_name.ToStdString(wxConvUTF8))
            socket_name += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ? c : '_';
    }
    std::string folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        folder = std::string(runtime) + "/" + product;
        if (!private_folder(folder) || folder.size() + 1 + socket_name.size() > unix_socket_path_limit)
            folder.clear();
    }
    if (folder.empty()) {
        std::string temp = wxFileName::GetTempDir().ToStdString(wxConvUTF8);
        if (temp.empty() || temp[0] != '/') temp = "/tmp";
        folder = temp + "/" + product + "-" + std::to_string(::getuid());
        if (!private_folder(folder) || folder.size() + 1 + socket_name.size() > unix_socket_path_limit)
            return wxString();
    }
    return wxString::FromUTF8(folder + "/" + socket_name);
}
