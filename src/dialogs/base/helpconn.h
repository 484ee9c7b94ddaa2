// The link to the help viewer: a separate program ("helpview") that the link starts on the first
// help request and tells over the toolkit's IPC (a Unix-domain socket) which page to show.
#pragma once

#include <wx/ipc.h>
#include <wx/object.h>
#include <wx/string.h>

class wxEvtHandler;
class HelpViewerProcess;

// One connection to the viewer; *connected is true exactly while one exists.
class MyConnection : public wxTCPConnection {
public:
    MyConnection(bool* connected, MyConnection** slot, wxString* advice);
    ~MyConnection() override;
    // The viewer's advise messages are kept only as the last one seen.
    bool OnAdvise(const wxString& topic, const wxString& item, const void* data, size_t size,
                  wxIPCFormat format) override;
    // The viewer went away (its window was closed): the link becomes not connected.
    bool OnDisconnect() override;

private:
    bool* connected_;
    MyConnection** slot_;
    wxString* advice_;
};

class MyClient : public wxTCPClient {
public:
    MyClient(bool* connected, MyConnection** slot, wxString* advice);
    ~MyClient() override = default;
    wxConnectionBase* OnMakeConnection() override;

private:
    bool* connected_;
    MyConnection** slot_;
    wxString* advice_;
};

class wxHelpConnection : public wxObject {
public:
    // Keeps the four strings (blanks of the title become "_"); starts nothing.
    wxHelpConnection(const wxString& program, const wxString& service, const wxString& title,
                     const wxString& book);
    // Ends a connected viewer that this link started, and closes the connection.
    ~wxHelpConnection() override;
    wxHelpConnection(const wxHelpConnection&) = delete;
    wxHelpConnection& operator=(const wxHelpConnection&) = delete;

    // Connect to the viewer, starting it when none answers; true when connected and the
    // viewer accepted the advise request.
    bool DoConnection();
    // Show one page of the help book in the viewer.
    void ViewHelpFile(const wxString& page);

    bool is_connected() const { return connected; }
    long viewer_pid() const { return process_id; }
    const wxString& program_text() const { return program; }
    const wxString& service_text() const { return service; }
    const wxString& title_text() const { return title; }
    const wxString& book_text() const { return book; }
    // Last advise message of the viewer (it names the page it shows).
    const wxString& last_advice() const { return advice; }

private:
    bool try_connect();
    bool start_viewer();
    void let_go_of_process();
    bool viewer_gone() const;

    MyConnection* connection = nullptr;
    MyClient* client = nullptr;
    bool connected = false;
    HelpViewerProcess* process = nullptr;
    long process_id = 0;
    wxString program;
    wxString service;
    wxString title;
    wxString book;
    wxString advice;
};

// Show a help page: change into the program directory and ask the application's help link.
// The handler (the window asking) is not used.
void ViewHelpFile(wxString page, wxEvtHandler* handler);

// The application's help link, owned by the application (null before it is made).
wxHelpConnection* help_link();
void set_help_link(wxHelpConnection* link);

// Socket path of the help link inside a private folder of this user (mode 0700, owned by the
// user, not a link): $XDG_RUNTIME_DIR/<product>, else <temp dir>/<product>-<uid>; the socket is
// "<product>-helpview-<display>" (characters other than letters, digits, '.' and '-' of the
// display name become '_'; no suffix without a display). Empty when no such folder can be had.
wxString help_service_path(const wxString& product_name, const wxString& display_name);
// The same for the display in $DISPLAY.
wxString help_service_path(const wxString& product_name);
