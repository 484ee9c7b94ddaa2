/*
 * Serves one help topic to local clients from inside the toolkit's event loop. The listening
 * socket yields connections; the bytes of each collect in a buffer, are cut into messages by the
 * parser and acted on through the page display, with replies on the same socket. Closing a
 * connection moves it to a retired list, because its own handler may still be on the stack, and it
 * is freed later. A timer drops clients that stall. The identity of the socket file sits in static
 * storage, shared with the function a signal handler calls.
 */
#include "help_server.h"

#include <wx/evtloop.h>
#include <wx/ipcbase.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

namespace helpview {

namespace {

// Message codes of the toolkit's IPC.
enum : unsigned char {
    ipc_execute = 1,
    ipc_request = 2,
    ipc_advise_start = 4,
    ipc_advise = 6,
    ipc_advise_stop = 7,
    ipc_request_reply = 8,
    ipc_fail = 9,
    ipc_connect = 10,
    ipc_disconnect = 11,
};

const char* const help_topic = "HELP";
const char* const advise_item = "Item";

constexpr size_t name_limit = 64;  // a topic or an item name
// A page name has at most 255 characters: up to 4 bytes each in UTF-8, and the terminating zero.
constexpr size_t page_data_limit = 255 * 4 + 1;
constexpr size_t connection_limit = 16;
// The timer looks once a second, so a stalled client is dropped some five to six seconds after its
// wait began, or later if the event loop is busy.
constexpr auto waiting_limit = std::chrono::seconds(5);
constexpr size_t read_chunk = 4096;

// The socket file this process made, for the signal handler: plain static storage.
char served_path[sizeof(sockaddr_un::sun_path)] = {};
dev_t served_device = 0;
ino_t served_inode = 0;
volatile std::sig_atomic_t serving = 0;

// lstat does not follow a symbolic link, and device and inode are compared as well as the path, so
// that a different file put there since is left alone.
bool still_served_file() {
    struct stat info;
    return ::lstat(served_path, &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_dev == served_device && info.st_ino == served_inode;
}

// Reads the fields of one message in order; each step says whether its bytes are all there.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    Parse byte(unsigned char* out) {
        if (at_ + 1 > bytes_.size()) return Parse::incomplete;
        *out = static_cast<unsigned char>(bytes_[at_++]);
        return Parse::complete;
    }

    // A length and that many bytes; a length past `limit` is malformed before anything is kept.
    Parse counted(size_t limit, std::string* out) {
        if (at_ + 4 > bytes_.size()) return Parse::incomplete;
        std::uint32_t length = 0;
        for (int i = 3; i >= 0; --i)
            length = (length << 8) | static_cast<unsigned char>(bytes_[at_ + static_cast<size_t>(i)]);
        // Tested before asking whether the bytes have arrived: a name length of 65 is malformed at
        // once, without waiting for the name or storing it.
        if (length > limit) return Parse::malformed;
        if (at_ + 4 + length > bytes_.size()) return Parse::incomplete;
        out->assign(bytes_, at_ + 4, length);
        at_ += 4 + length;
        return Parse::complete;
    }

    size_t used() const { return at_; }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

void put_counted(std::string& out, const std::string& bytes) {
    const auto length = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) out += static_cast<char>((length >> (8 * i)) & 0xff);
    out += bytes;
}

bool text_format(unsigned char format) {
    return format == wxIPC_TEXT || format == wxIPC_UTF8TEXT;
}

// The page name as UTF-8 bytes, up to its terminating zero.
std::string page_text(const std::string& data) { return data.substr(0, data.find('\0')); }

// Only a process of the same user may talk to the viewer.
bool peer_is_this_user(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

}  // namespace

// Each call parses from the first byte and leaves the buffer alone, so after incomplete the caller
// adds bytes and calls again. The length is set only on complete: a request for "Item" takes 1 + 4
// + 4 + 1 = 10 bytes. The longest message is an execute request, 1 + 1 + 4 + 1021 = 1027 bytes.
Parse parse_message(const std::string& bytes, bool connected, Message* message) {
    Reader in(bytes);
    Parse step = in.byte(&message->code);
    if (step != Parse::complete) return step;
    // Before the handshake only the handshake; after it, only the requests a client sends.
    if (!connected && message->code != ipc_connect) return Parse::malformed;
    switch (message->code) {
        case ipc_connect:
            if (connected) return Parse::malformed;
            step = in.counted(name_limit, &message->name);
            break;
        case ipc_execute:
            step = in.byte(&message->format);
            if (step == Parse::complete) step = in.counted(page_data_limit, &message->data);
            break;
        case ipc_request:
            step = in.counted(name_limit, &message->name);
            if (step == Parse::complete) step = in.byte(&message->format);
            break;
        case ipc_advise_start:
        case ipc_advise_stop:
            step = in.counted(name_limit, &message->name);
            break;
        case ipc_disconnect:
            break;
        default:
            return Parse::malformed;
    }
    if (step == Parse::complete) message->length = in.used();
    return step;
}

ClientConnection::ClientConnection(HelpServer& server, int fd)
    : server_(server), fd_(fd), waiting_since_(std::chrono::steady_clock::now()) {}

// After close() the descriptor is -1 and is not closed twice. A connection whose watch() failed
// still owns its descriptor and gives it up here.
ClientConnection::~ClientConnection() {
    source_.reset();
    if (fd_ >= 0) ::close(fd_);
}

bool ClientConnection::watch() {
    source_.reset(wxEventLoopBase::AddSourceForFD(fd_, this,
                                                  wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION));
    return source_ != nullptr;
}

// May be called repeatedly: a second call finds fd_ at -1 and returns. retire() only moves
// ownership, so callers can still read members such as fd_ afterwards.
void ClientConnection::close() {
    if (fd_ < 0) return;
    // The watch goes before the descriptor, and the object outlives the handler call it may be in.
    source_.reset();
    ::close(fd_);
    fd_ = -1;
    server_.retire(this);
}

void ClientConnection::say_goodbye() {
    if (connected_) send(std::string(1, static_cast<char>(ipc_disconnect)));
    close();
}

void ClientConnection::OnReadWaiting() {
    if (fd_ < 0) return;
    // Counts this handler for its whole run, whichever return it takes, so that free_retired()
    // called from a nested event loop does not delete the object at work here.
    struct Running {
        HelpServer& server;
        explicit Running(HelpServer& s) : server(s) { server.enter_handler(); }
        ~Running() { server.leave_handler(); }
    } running(server_);
    char chunk[read_chunk];
    ssize_t got;
    do {
        got = ::recv(fd_, chunk, sizeof chunk, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (got <= 0) {
        close();  // the client went away
        return;
    }
    received_.append(chunk, static_cast<size_t>(got));
    answer_complete_messages();
}

void ClientConnection::answer_complete_messages() {
    bool answered = false;
    // One read may bring several messages or part of one. The descriptor is tested each time round
    // because answering can close the connection.
    while (fd_ >= 0) {
        Message message;
        const Parse parsed = parse_message(received_, connected_, &message);
        if (parsed == Parse::incomplete) break;
        if (parsed == Parse::malformed) {
            close();
            return;
        }
        // Taken out before it is answered: showing a page may run events that read more.
        received_.erase(0, message.length);
        answered = true;
        answer(message);
    }
    if (fd_ < 0) return;
    // A connected client with nothing pending may stay idle without limit. An unfinished message
    // keeps the start time it already has, so sending one more byte every four seconds does not
    // extend the wait; only an answered message restarts it.
    if (connected_ && received_.empty())
        waiting_since_.reset();
    else if (answered || !waiting_since_)
        waiting_since_ = std::chrono::steady_clock::now();
}

void ClientConnection::answer(const Message& message) {
    const auto code = [](unsigned char value) { return std::string(1, static_cast<char>(value)); };
    switch (message.code) {
        case ipc_connect:
            if (message.name != help_topic) {
                send(code(ipc_fail));
                close();
                return;
            }
            connected_ = true;
            send(code(ipc_connect));
            break;
        case ipc_execute: {
            if (!text_format(message.format)) {
                close();
                return;
            }
            const std::string shown = server_.display().show_page(page_text(message.data));
            // show_page() may run events in which this connection closes or the client stops its
            // advice, so both are tested after it returns.
            if (fd_ < 0 || !advising_) return;
            std::string advice = code(ipc_advise);
            put_counted(advice, advise_item);
            advice += static_cast<char>(wxIPC_UTF8TEXT);
            // The terminating zero is part of the counted length: "a.htm" is sent with length 6.
            put_counted(advice, shown + '\0');
            send(advice);
            break;
        }
        case ipc_request: {
            if (message.name != advise_item) {
                send(code(ipc_fail));
                return;
            }
            std::string reply = code(ipc_request_reply);
            put_counted(reply, server_.display().shown_page() + '\0');
            send(reply);
            break;
        }
        case ipc_advise_start:
            advising_ = message.name == advise_item;
            send(code(advising_ ? ipc_advise_start : ipc_fail));
            break;
        case ipc_advise_stop:
            if (message.name == advise_item) advising_ = false;
            send(code(ipc_advise_stop));
            break;
        case ipc_disconnect:
            close();
            break;
        default:
            close();
            break;
    }
}

// Answers are small; a client whose socket cannot take one at once does not read, and is dropped.
bool ClientConnection::send(const std::string& bytes) {
    if (fd_ < 0) return false;
    ssize_t sent;
    do {
        // MSG_DONTWAIT keeps a full socket from blocking the event loop, and MSG_NOSIGNAL turns a
        // vanished peer into an error instead of SIGPIPE.
        sent = ::send(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    // A partial write also ends the connection, since the client could not find the start of the
    // next message after a cut one.
    if (sent == static_cast<ssize_t>(bytes.size())) return true;
    close();
    return false;
}

HelpServer::HelpServer(PageDisplay& display) : display_(display) {}

HelpServer::~HelpServer() {
    wait_check_.Stop();
    source_.reset();
    // Each connection moves itself to the retired list as it closes.
    while (!connections_.empty()) connections_.back()->say_goodbye();
    retired_.clear();
    if (listen_fd_ >= 0) ::close(listen_fd_);
    if (serving) {
        // Cleared before the unlink, so that a signal arriving from here on finds nothing to
        // remove.
        serving = 0;
        if (still_served_file()) ::unlink(served_path);
    }
}

bool HelpServer::serve(const std::string& path) {
    // A second start is refused while a socket is open. The path needs room for its terminating
    // zero: with the 108 bytes of sun_path on Linux, 107 characters fit and 108 do not.
    if (listen_fd_ >= 0 || path.empty() || path[0] != '/' || path.size() >= sizeof served_path)
        return false;
    struct stat info;
    // lstat looks at the entry itself, so a symbolic link is refused even when it points to a
    // socket. A path that does not exist yet is fine; any other error stops the start.
    if (::lstat(path.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode) || ::unlink(path.c_str()) != 0) return false;
    } else if (errno != ENOENT) {
        return false;
    }
    listen_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listen_fd_ < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // bind creates the file with the permissions the mask leaves, here none for group and others.
    // The mask belongs to the whole process, so it is put back right after.
    const mode_t old_mask = ::umask(077);
    const bool bound = ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::umask(old_mask);
    if (!bound || ::listen(listen_fd_, 8) != 0 || ::lstat(path.c_str(), &info) != 0) {
        ::close(listen_fd_);
        listen_fd_ = -1;
        return false;
    }
    std::memcpy(served_path, path.c_str(), path.size() + 1);
    served_device = info.st_dev;
    served_inode = info.st_ino;
    // Set last: the signal function tests this flag first and then relies on the path, device and
    // inode stored above.
    serving = 1;
    source_.reset(wxEventLoopBase::AddSourceForFD(listen_fd_, this, wxEVENT_SOURCE_INPUT));
    if (!source_) return false;
    wait_check_.Start(1000);
    return true;
}

void HelpServer::OnReadWaiting() {
    free_retired();
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    if (connections_.size() >= connection_limit) take_note_of_departed();
    if (connections_.size() >= connection_limit || !peer_is_this_user(fd)) {
        ::close(fd);
        return;
    }
    auto connection = std::make_unique<ClientConnection>(*this, fd);
    // On failure the unique_ptr destroys the connection, which closes the descriptor.
    if (!connection->watch()) return;
    connections_.push_back(std::move(connection));
}

// Clients that have gone away since the event loop last looked still hold their places: read
// what is waiting on each connection (an end of input closes it).
void HelpServer::take_note_of_departed() {
    // Reading can close connections and so shrink connections_, hence the list is gathered first.
    // The pointers stay valid because closed connections wait in retired_.
    std::vector<ClientConnection*> ready;
    for (const auto& connection : connections_) {
        pollfd waiting{connection->fd(), POLLIN, 0};
        if (::poll(&waiting, 1, 0) > 0) ready.push_back(connection.get());
    }
    for (ClientConnection* connection : ready)
        if (!connection->closed()) connection->OnReadWaiting();
}

void HelpServer::retire(ClientConnection* connection) {
    const auto found = std::find_if(connections_.begin(), connections_.end(),
                                    [&](const auto& held) { return held.get() == connection; });
    if (found == connections_.end()) return;
    retired_.push_back(std::move(*found));
    connections_.erase(found);
}

void HelpServer::free_retired() {
    if (handlers_running_ == 0) retired_.clear();
}

// A request that does not complete in time holds a connection for nothing: it is dropped.
void HelpServer::drop_waiting_too_long() {
    free_retired();
    const auto now = std::chrono::steady_clock::now();
    // close() takes entries out of connections_ through retire(), so the late ones are collected
    // before the first is closed.
    std::vector<ClientConnection*> late;
    for (const auto& connection : connections_)
        if (connection->waiting_since() && now - *connection->waiting_since() > waiting_limit)
            late.push_back(connection.get());
    for (ClientConnection* connection : late) connection->close();
}

void remove_socket_file_at_signal() {
    // Uses just lstat and unlink on static storage, with no allocation or lock, since the signal
    // may interrupt the process at any point.
    if (serving && still_served_file()) ::unlink(served_path);
}

}  // namespace helpview
