// The real help viewer against malformed requests on its socket: each is dropped with its
// connection, memory stays small, good requests are still answered, and SIGTERM ends it.
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Runs the help viewer as a separate process and talks to it over a Unix stream socket, byte by
// byte, so each test controls exactly what arrives. The small string builders compose messages,
// Peer carries them over one connection, and the fixture starts the viewer, waits until its socket
// accepts, and kills and reaps it afterwards. A test usually shows that the viewer still works by
// opening a fresh connection and fetching a page after the misuse. The process id is shared state:
// it is zeroed once the viewer has been reaped, so teardown leaves it alone.
extern char** environ;

namespace {

using kaldex::test::TempDir;

const std::string viewer_path = std::string(KALDEX_BIN_DIR) + "/helpview";
const std::string book_path = std::string(KALDEX_SOURCE_DIR) + "/html/wxKaldex.hhp";

// The wire format: a code byte; names and data preceded by a 32-bit little-endian length.
std::string length_bytes(std::uint32_t length) {
    std::string out;
    // The lowest byte goes first: 16 becomes 10 00 00 00 and 0x7FFFFFFF becomes ff ff ff 7f.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((length >> (8 * i)) & 0xff);
    return out;
}
std::string counted(const std::string& bytes) {
    return length_bytes(static_cast<std::uint32_t>(bytes.size())) + bytes;
}
std::string code(int value) { return std::string(1, static_cast<char>(value)); }

const std::string handshake = code(10) + counted("HELP");
std::string advise_start(const std::string& item) { return code(4) + counted(item); }
// The terminating NUL belongs to the data and is counted, so "index.htm" is announced as 10 bytes,
// not 9.
std::string execute(const std::string& page) { return code(1) + code(1) + counted(page + '\0'); }
std::string request(const std::string& item) { return code(2) + counted(item) + code(1); }
// The bytes a client expects back after an execute; the tests compare them whole, so any
// difference in item, length or NUL fails.
std::string advice(const std::string& page) {
    return code(6) + counted("Item") + code(17) + counted(page + '\0');
}

// A client on a blocking socket.
class Peer {
public:
    explicit Peer(const std::string& path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and at most size - 1 bytes are copied, so the path stays
        // NUL-terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // A failed connect leaves fd_ at -1, which ok() reports; SetUp relies on this to probe for
        // the viewer.
        if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~Peer() {
        if (fd_ >= 0) close(fd_);
    }
    // The destructor closes the descriptor, so a copy would close it twice.
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool ok() const { return fd_ >= 0; }
    bool send_bytes(const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // end the test program. A partial send counts as failure.
        return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // Closes only the sending half: the viewer meets end of file, while its replies can still be
    // read here.
    void end_sending() { shutdown(fd_, SHUT_WR); }
    // Up to `count` bytes, as many as arrive within the time.
    std::string receive(size_t count, std::chrono::milliseconds within = std::chrono::seconds(10)) {
        std::string got;
        // One deadline covers all chunks, so a slow trickle of bytes cannot extend the wait.
        const auto until = std::chrono::steady_clock::now() + within;
        while (got.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd wait{fd_, POLLIN, 0};
            if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
            char chunk[4096];
            // Never takes more than was asked for; later bytes stay in the socket for the next
            // receive or closed_by_viewer.
            const ssize_t n = recv(fd_, chunk, std::min(sizeof chunk, count - got.size()), 0);
            if (n <= 0) break;
            got.append(chunk, static_cast<size_t>(n));
        }
        return got;
    }
    // True when the viewer closes the connection within the time without sending anything.
    bool closed_by_viewer(std::chrono::milliseconds within = std::chrono::seconds(3)) {
        pollfd wait{fd_, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(within.count())) <= 0) return false;
        char byte;
        // 0 is an orderly close and -1 an error such as a reset; a byte received means the viewer
        // answered. Expected replies must therefore be read before this is called.
        return recv(fd_, &byte, 1, 0) <= 0;
    }

private:
    int fd_ = -1;
};

long status_field_kb(long pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // For a line such as "VmRSS:   1234 kB", stol skips the blanks and stops at the unit, giving
    // 1234. A missing field or process gives -1.
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace std::chrono_literals;
        ASSERT_TRUE(folder.ok());
        service = folder / "KALDEX-helpview";
        const std::string title = "KALDEX_Help";
        char* const argv[] = {const_cast<char*>(viewer_path.c_str()),
                              const_cast<char*>(service.c_str()), const_cast<char*>(title.c_str()),
                              const_cast<char*>(book_path.c_str()), nullptr};
        ASSERT_EQ(posix_spawn(&pid, viewer_path.c_str(), nullptr, nullptr, argv, environ), 0);
        const auto until = std::chrono::steady_clock::now() + 20s;
        // The socket appears some time after the spawn, so connecting is retried every 50 ms; each
        // probe closes its connection at once.
        while (!Peer(service).ok() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(Peer(service).ok()) << "the viewer does not serve " << service;
    }
    void TearDown() override {
        // Zero means never started or already reaped. The guard matters because kill with pid 0
        // would signal the test's own process group.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // A fresh connection asks for a page, is advised of it, and is answered a request for it.
    void expect_answers(const std::string& page) {
        using namespace std::chrono_literals;
        SCOPED_TRACE("answering " + page);
        Peer peer(service);
        ASSERT_TRUE(peer.ok());
        ASSERT_TRUE(peer.send_bytes(handshake + advise_start("Item")));
        // Both acknowledgements are consumed here, so the next receive starts exactly at the
        // advice.
        ASSERT_EQ(peer.receive(2), code(10) + code(4));
        ASSERT_TRUE(peer.send_bytes(execute(page)));
        EXPECT_EQ(peer.receive(advice(page).size(), 20s), advice(page));
        ASSERT_TRUE(peer.send_bytes(request("Item")));
        const std::string reply = code(8) + counted(page + '\0');
        EXPECT_EQ(peer.receive(reply.size()), reply);
    }

    // True when the viewer ends within the time; keeps its wait status.
    bool ends_within(std::chrono::milliseconds within) {
        using namespace std::chrono_literals;
        const auto until = std::chrono::steady_clock::now() + within;
        do {
            if (waitpid(pid, &wait_status, WNOHANG) == pid) {
                // Once reaped, the number may be reused by another process, so TearDown must not
                // signal it.
                pid = 0;
                return true;
            }
            std::this_thread::sleep_for(10ms);
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }

    TempDir folder{"kaldex-viewer-"};
    std::string service;
    pid_t pid = 0;
    int wait_status = 0;
};

// Bytes that look like requests to nobody: a fixed sequence, so a failure repeats.
std::string garbage(size_t size) {
    std::string out;
    std::uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // Takes the top byte of a state that wraps at 32 bits. The first byte is 211, which is
        // none of the codes used in these tests.
        out += static_cast<char>(state >> 24);
    }
    return out;
}

TEST_F(HelpViewerTest, DropsMalformedRequestsAndStaysSmallAndAnswering) {
    using namespace std::chrono_literals;
    expect_answers("hidd_colors.htm");
    // Measured after one page has been shown, so the cost of the first load does not count as
    // growth.
    const long rss_before = status_field_kb(pid, "VmRSS");
    const long data_before = status_field_kb(pid, "VmData");
    ASSERT_GT(rss_before, 0);

    struct Case {
        const char* what;
        bool after_handshake;
        std::string bytes;
    };
    const Case cases[] = {
        {"topic length 0xFFFFFFFF", false, code(10) + length_bytes(0xFFFFFFFFu) + "HELP"},
        {"topic longer than any name", false, code(10) + counted(std::string(65, 'H'))},
        {"a request before the handshake", false, execute("index.htm")},
        {"garbage", false, garbage(4096)},
        {"execute length 0x7FFFFFFF", true, code(1) + code(1) + length_bytes(0x7FFFFFFFu) + "index.htm"},
        {"execute length 0xFFFFFFFF", true, code(1) + code(1) + length_bytes(0xFFFFFFFFu)},
        {"execute longer than any page name", true, execute(std::string(2000, 'a'))},
        {"execute in a format that is not text", true, code(1) + code(2) + counted("index.htm")},
        {"advise-start item length 0xFFFFFFFF", true, code(4) + length_bytes(0xFFFFFFFFu)},
        {"advise-stop item length 0x80000000", true, code(7) + length_bytes(0x80000000u)},
        {"request item length 0x7FFFFFFF", true, code(2) + length_bytes(0x7FFFFFFFu) + "Item"},
        {"an unknown code", true, code(99)},
        {"a reply code from a client", true, code(8) + counted("x")},
        {"a second handshake", true, handshake},
        {"garbage after the handshake", true, garbage(4096)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Peer peer(service);
        ASSERT_TRUE(peer.ok());
        if (c.after_handshake) {
            ASSERT_TRUE(peer.send_bytes(handshake));
            ASSERT_EQ(peer.receive(1), code(10));
        }
        // The result is ignored because the viewer may close before taking all bytes; the check
        // below decides.
        peer.send_bytes(c.bytes);
        EXPECT_TRUE(peer.closed_by_viewer()) << "the connection stays open";
    }
    expect_answers("main_index.htm");

    // A topic the viewer does not serve is refused, as the toolkit's own servers do.
    {
        Peer peer(service);
        ASSERT_TRUE(peer.send_bytes(code(10) + counted("HELPX")));
        EXPECT_EQ(peer.receive(1), code(9));
        EXPECT_TRUE(peer.closed_by_viewer());
    }

    // Truncated requests: one whose sender goes away, one whose sender keeps the connection but
    // never sends the rest. The viewer answers others meanwhile and drops the second in time.
    {
        Peer gone(service);
        // Announces 16 bytes but sends 3, so the viewer is still owed 13 when the sending half
        // closes.
        ASSERT_TRUE(gone.send_bytes(handshake + code(1) + code(1) + length_bytes(16) + "abc"));
        gone.end_sending();
        EXPECT_EQ(gone.receive(1), code(10));
        EXPECT_TRUE(gone.closed_by_viewer());

        Peer stalled(service);
        ASSERT_TRUE(stalled.send_bytes(handshake + code(1) + code(1) + length_bytes(255) + "ab"));
        EXPECT_EQ(stalled.receive(1), code(10));
        Peer silent(service);  // connects and never says anything
        // Runs while both idle connections are open, so a viewer that blocked on either would fail
        // here.
        expect_answers("hidd_resetsc.htm");
        EXPECT_TRUE(stalled.closed_by_viewer(10s)) << "a stalled request holds its connection";
        EXPECT_TRUE(silent.closed_by_viewer(10s)) << "a silent connection is kept";
    }

    // More connections than the viewer keeps at once: the one past the limit is closed.
    {
        // Peer can be neither copied nor moved, so the vector holds pointers.
        std::vector<std::unique_ptr<Peer>> held;
        for (int i = 0; i < 16; ++i) {
            held.push_back(std::make_unique<Peer>(service));
            ASSERT_TRUE(held.back()->send_bytes(handshake));
            // Waiting for each acknowledgement makes sure all 16 are being served before the
            // seventeenth connects. The block's end closes them, freeing room for the page request
            // that follows.
            ASSERT_EQ(held.back()->receive(1), code(10));
        }
        Peer extra(service);
        EXPECT_TRUE(extra.closed_by_viewer());
    }
    expect_answers("index.htm");

    const long rss_after = status_field_kb(pid, "VmRSS");
    const long data_after = status_field_kb(pid, "VmData");
    EXPECT_LT(rss_after, 100 * 1024) << "resident set in KB";
    EXPECT_LT(rss_after - rss_before, 32 * 1024) << "resident set grew (KB)";
    // VmData also counts memory reserved but never touched, so allocating an announced length of 2
    // GB would show here even if the resident set stayed small.
    EXPECT_LT(data_after - data_before, 64 * 1024) << "data segment grew (KB)";
}

TEST_F(HelpViewerTest, SigtermEndsTheViewerAtOnceAndRemovesItsSocket) {
    using namespace std::chrono_literals;
    expect_answers("index.htm");
    Peer holding(service);  // a request announced and never finished
    ASSERT_TRUE(holding.send_bytes(handshake + code(1) + code(1) + length_bytes(255)));
    Peer busy(service);  // and a page being loaded when the signal comes
    ASSERT_TRUE(busy.send_bytes(handshake + execute("hidd_colors.htm")));
    kill(pid, SIGTERM);
    ASSERT_TRUE(ends_within(2s)) << "the viewer is still running";
    // The viewer must die of the signal itself; an ordinary exit, even with status 0, fails.
    EXPECT_TRUE(WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == SIGTERM);
    struct stat info;
    EXPECT_NE(lstat(service.c_str(), &info), 0) << "socket file left behind";
}

TEST_F(HelpViewerTest, APeerOfAnotherUserIsNotServed) {
    if (geteuid() != 0) GTEST_SKIP() << "needs to run as root to connect as another user";
    // Let another user reach the socket, so that only the viewer's own check stands.
    ASSERT_EQ(chmod(folder.c_str(), 0711), 0);
    ASSERT_EQ(chmod(service.c_str(), 0777), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since after setuid the child would no longer have the right to
        // change it.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        Peer peer(service);
        if (!peer.ok()) _exit(3);
        peer.send_bytes(handshake);
        // _exit skips destructors and teardown in the child, which would otherwise act on the
        // parent's viewer and folder.
        _exit(peer.closed_by_viewer() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: served; 2: no other user; 3: could not connect";
    // The viewer must have refused only that peer and still serve its own user.
    expect_answers("index.htm");
}

}  // namespace
