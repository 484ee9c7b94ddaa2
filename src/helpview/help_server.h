// The viewer's end of the help link: a server on a Unix-domain socket that speaks the toolkit's
// IPC wire format (a code byte; names and data preceded by a 32-bit little-endian length) and
// checks every length against a small limit before it reads or keeps anything.
#pragma once

#include <wx/evtloopsrc.h>
#include <wx/timer.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace helpview {

// What the program's requests do in the viewer.
class PageDisplay {
public:
    virtual ~PageDisplay() = default;
    // Show the named page (UTF-8); returns the name of the page actually shown.
    virtual std::string show_page(const std::string& page) = 0;
    // Name of the page shown now.
    virtual std::string shown_page() const = 0;
};

// One message of the wire format, as far as the viewer serves it.
struct Message {
    unsigned char code = 0;
    std::string name;  // topic or item
    unsigned char format = 0;
    std::string data;
    size_t length = 0;  // bytes it takes in the stream
};

enum class Parse { incomplete, complete, malformed };

// Take the first message out of `bytes`: incomplete while it has not all arrived, malformed when
// a length passes its limit or the code is not one a client sends at this point.
Parse parse_message(const std::string& bytes, bool connected, Message* message);

class HelpServer;

// One connection of a client: reads what has arrived, answers each complete message, and is
// closed on the first malformed one.
class ClientConnection : public wxEventLoopSourceHandler {
public:
    ClientConnection(HelpServer& server, int fd);
    ~ClientConnection() override;
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    bool watch();
    // Stop watching, close the descriptor and hand the object to the server for deletion.
    void close();
    // Tell the client the viewer goes away, then close.
    void say_goodbye();
    bool closed() const { return fd_ < 0; }
    int fd() const { return fd_; }
    // Since when a request has been waiting for the rest of its bytes (or for the handshake).
    const std::optional<std::chrono::steady_clock::time_point>& waiting_since() const {
        return waiting_since_;
    }

    void OnReadWaiting() override;
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override { close(); }

private:
    void answer_complete_messages();
    void answer(const Message& message);
    bool send(const std::string& bytes);

    HelpServer& server_;
    int fd_;
    std::unique_ptr<wxEventLoopSource> source_;
    std::string received_;
    bool connected_ = false;
    bool advising_ = false;
    std::optional<std::chrono::steady_clock::time_point> waiting_since_;
};

class HelpServer : public wxEventLoopSourceHandler {
public:
    explicit HelpServer(PageDisplay& display);
    // Closes every connection and removes the socket file this server made.
    ~HelpServer() override;
    HelpServer(const HelpServer&) = delete;
    HelpServer& operator=(const HelpServer&) = delete;

    // Serve the topic "HELP" at this absolute socket path. A stale socket there gives way;
    // anything else at the path is left alone and the server does not start.
    bool serve(const std::string& path);

    PageDisplay& display() { return display_; }
    void retire(ClientConnection* connection);
    // Around a connection's handler: retired connections are freed only outside all of them
    // (showing a page may run events, and with them the handlers of other connections).
    void enter_handler() { ++handlers_running_; }
    void leave_handler() { --handlers_running_; }

    // New connections on the listening socket.
    void OnReadWaiting() override;
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    class WaitCheck : public wxTimer {
    public:
        explicit WaitCheck(HelpServer& server) : server_(server) {}
        void Notify() override { server_.drop_waiting_too_long(); }

    private:
        HelpServer& server_;
    };

    void drop_waiting_too_long();
    void take_note_of_departed();
    void free_retired();

    PageDisplay& display_;
    int listen_fd_ = -1;
    std::unique_ptr<wxEventLoopSource> source_;
    std::vector<std::unique_ptr<ClientConnection>> connections_;
    // Closed connections, deleted once the event loop can no longer be inside their handlers.
    std::vector<std::unique_ptr<ClientConnection>> retired_;
    int handlers_running_ = 0;
    WaitCheck wait_check_{*this};
};

// Remove the socket file of the running server if it is still the one the server made.
// Async-signal-safe.
void remove_socket_file_at_signal();

}  // namespace helpview
