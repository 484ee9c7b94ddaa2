// The help link with the real viewer: it starts the viewer from an argument vector, connects
// over a socket in a private folder, sends pages, sees the viewer's answer, and ends it.
#include "gui_test_env.h"

#include "helpconn.h"
#include "scripted_seam.h"

#include <wx/filename.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kaldex::test::make_temp_dir;
using kaldex::test::pump_until;
using kaldex::test::remove_temp_dir;
using kaldex::test::TempDir;
using kaldex::test::ScriptedSeam;

// The tests run wxHelpConnection against the built viewer or a shell script in its place.
// ViewHelpFile uses a viewer already serving at the service path or starts one, then sends the
// page; the reply arrives through the event loop, so the tests pump events until last_advice names
// the page. Failures go to the user seam, where a ScriptedSeam holds the messages expected, set
// before the call. Pids go into started so that TearDown can end viewers still running. The last
// tests cover the choice of the service path and the free function ViewHelpFile.
const std::string viewer_path = std::string(KALDEX_BIN_DIR) + "/helpview";
const std::string book_path = std::string(KALDEX_SOURCE_DIR) + "/html/wxKaldex.hhp";

// True while the process exists and is not a zombie.
bool process_alive(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // The process name stands in parentheses and may itself hold spaces or a closing parenthesis,
    // so the last one counts. In "812 (helpview) S 1" the state S stands two places after it.
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// The kernel ends each argument with a zero byte, so splitting there keeps an argument with spaces
// whole. A process that is gone gives an empty list.
std::vector<std::string> command_line(long pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::vector<std::string> args;
    std::string arg;
    while (std::getline(file, arg, '\0')) args.push_back(arg);
    return args;
}

// A private folder per test for the socket, removed afterwards.
class HelpLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = make_temp_dir("kaldex-help-");
        ASSERT_FALSE(folder.empty());
        service = folder + "/KALDEX-helpview";
    }
    void TearDown() override {
        // A pid of 0, for a link that started nothing, has no entry in /proc and is skipped; kill
        // with 0 would signal the test's own process group.
        for (long pid : started)
            if (process_alive(pid)) kill(pid, SIGKILL);
        pump_until([] { return false; }, 50);  // let the toolkit reap the viewers
        remove_temp_dir(folder);
    }
    // A stand-in viewer: a script with the given body.
    std::string script(const std::string& body) {
        const std::string path = folder + "/viewer.sh";
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0700);
        return path;
    }

    std::string folder;
    std::string service;
    std::vector<long> started;
};

TEST_F(HelpLinkTest, KeepsItsStringsAndStartsNothing) {
    // Building the link only stores its strings, with the space in the title turned into an
    // underscore; the pid stays 0 until a viewer is started.
    wxHelpConnection link("./helpview", service, "KALDEX Help", "./html/wxKaldex.hhp");
    EXPECT_EQ(link.title_text(), "KALDEX_Help");
    EXPECT_EQ(link.program_text(), "./helpview");
    EXPECT_EQ(link.book_text(), "./html/wxKaldex.hhp");
    EXPECT_FALSE(link.is_connected());
    EXPECT_EQ(link.viewer_pid(), 0);
}

TEST_F(HelpLinkTest, StartsTheViewerShowsPagesAndEndsIt) {
    long pid = 0;
    {
        wxHelpConnection link(viewer_path, service, "KALDEX Help", book_path);
        link.ViewHelpFile("hidd_colors.htm");
        ASSERT_TRUE(link.is_connected());
        pid = link.viewer_pid();
        // Noted before the checks below, so that a failing assertion still leaves TearDown a pid
        // to end.
        started.push_back(pid);
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(process_alive(pid));
        EXPECT_EQ(command_line(pid),
                  (std::vector<std::string>{viewer_path, service, "KALDEX_Help", book_path}));
        EXPECT_TRUE(pump_until([&] { return link.last_advice() == "hidd_colors.htm"; }, 10000))
            << "viewer answered '" << link.last_advice() << "'";

        // A second request only sends the page to the same viewer.
        link.ViewHelpFile("main_index.htm");
        EXPECT_EQ(link.viewer_pid(), pid);
        EXPECT_TRUE(pump_until([&] { return link.last_advice() == "main_index.htm"; }, 10000));

        // A page the book does not have: the viewer shows its start page instead.
        link.ViewHelpFile("../../etc/passwd");
        EXPECT_TRUE(pump_until([&] { return link.last_advice() == "index.htm"; }, 10000));
    }
    // Deleting the link ended the viewer, which removed its socket.
    EXPECT_TRUE(pump_until([&] { return !process_alive(pid); }, 10000)) << "viewer left running";
    struct stat info;
    EXPECT_NE(stat(service.c_str(), &info), 0) << "socket file left behind";
}

TEST_F(HelpLinkTest, AViewerThatWentAwayIsStartedAgain) {
    wxHelpConnection link(viewer_path, service, "KALDEX Help", book_path);
    link.ViewHelpFile("index.htm");
    ASSERT_TRUE(link.is_connected());
    const long first = link.viewer_pid();
    started.push_back(first);
    // The user closes the viewer: it disconnects.
    kill(first, SIGTERM);
    // The link learns of the disconnection through the event loop, so the next page is asked for
    // only after the link reports it.
    ASSERT_TRUE(pump_until([&] { return !link.is_connected(); }, 10000));
    link.ViewHelpFile("hidd_resetsc.htm");
    ASSERT_TRUE(link.is_connected());
    started.push_back(link.viewer_pid());
    EXPECT_NE(link.viewer_pid(), first);
    EXPECT_TRUE(pump_until([&] { return link.last_advice() == "hidd_resetsc.htm"; }, 10000));
}

TEST_F(HelpLinkTest, AStaleSocketOfACrashedViewerIsReplaced) {
    // A socket file that nobody serves any more.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, service.c_str(), sizeof address.sun_path - 1);
    // bind creates the socket file and close does not remove it, so the path exists but a
    // connection to it is refused.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);

    wxHelpConnection link(viewer_path, service, "KALDEX Help", book_path);
    link.ViewHelpFile("hidd_savechanges.htm");
    ASSERT_TRUE(link.is_connected());
    started.push_back(link.viewer_pid());
    EXPECT_TRUE(pump_until([&] { return link.last_advice() == "hidd_savechanges.htm"; }, 10000));
}

// Both links live at once on the same service path, so the second finds the first one's viewer.
// Its pid stays 0 because it started no process itself.
TEST_F(HelpLinkTest, AViewerStillServingIsUsedWithoutStartingAnother) {
    wxHelpConnection first(viewer_path, service, "KALDEX Help", book_path);
    first.ViewHelpFile("index.htm");
    ASSERT_TRUE(first.is_connected());
    started.push_back(first.viewer_pid());

    wxHelpConnection second(viewer_path, service, "KALDEX Help", book_path);
    second.ViewHelpFile("hidd_colors.htm");
    EXPECT_TRUE(second.is_connected());
    EXPECT_EQ(second.viewer_pid(), 0) << "nothing started";
    EXPECT_TRUE(pump_until([&] { return second.last_advice() == "hidd_colors.htm"; }, 10000));
}

TEST_F(HelpLinkTest, AViewerThatCannotStartGivesUpWithAMessage) {
    ScriptedSeam seam;
    seam.expect("The help viewer " + folder + "/no-such-viewer could not be started.",
                "Help Connection Error");
    wxHelpConnection link(folder + "/no-such-viewer", service, "KALDEX Help", book_path);
    link.ViewHelpFile("index.htm");
    EXPECT_TRUE(seam.done());
    EXPECT_FALSE(link.is_connected());
}

TEST_F(HelpLinkTest, AViewerThatEndsAtOnceGivesUpWithAMessage) {
    ScriptedSeam seam;
    seam.expect("The help viewer ended before it answered.", "Help Connection Error");
    wxHelpConnection link(script("exit 3"), service, "KALDEX Help", book_path);
    const auto start = std::chrono::steady_clock::now();
    link.ViewHelpFile("index.htm");
    EXPECT_TRUE(seam.done());
    EXPECT_FALSE(link.is_connected());
    // The five silent attempts of an unanswered link take longer than three seconds, so a quick
    // return shows that the end of the process is noticed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(HelpLinkTest, AViewerThatDoesNotAnswerIsGivenUpOnRequest) {
    ScriptedSeam seam;
    seam.expect("Failed to make connection to Help server.\nRetry?", "Help Connection Error", wxYES);
    seam.expect("Failed to make connection to Help server.\nRetry?", "Help Connection Error", wxNO);
    // exec puts sleep in place of the shell, so the pid the link holds is the sleeping process
    // itself and TearDown leaves no child behind.
    wxHelpConnection link(script("exec sleep 60"), service, "KALDEX Help", book_path);
    const auto start = std::chrono::steady_clock::now();
    link.ViewHelpFile("index.htm");
    const auto waited = std::chrono::steady_clock::now() - start;
    started.push_back(link.viewer_pid());
    EXPECT_TRUE(seam.done());
    EXPECT_FALSE(link.is_connected());
    // Five silent attempts one second apart, then one question per attempt.
    EXPECT_GE(waited, std::chrono::milliseconds(6900));
    EXPECT_LT(waited, std::chrono::seconds(12));
    EXPECT_TRUE(process_alive(link.viewer_pid())) << "a viewer that never answered is left alone";
}

TEST_F(HelpLinkTest, NoPrivateFolderNoHelp) {
    ScriptedSeam seam;
    seam.expect("Help cannot be shown: there is no private folder for the help viewer's connection.",
                "Help Connection Error");
    wxHelpConnection link(viewer_path, "", "KALDEX Help", book_path);
    link.ViewHelpFile("index.htm");
    EXPECT_TRUE(seam.done());
}

// The folders come from the environment, so XDG_RUNTIME_DIR and TMPDIR are pointed into a
// temporary folder. The runtime folder is preferred; TMPDIR serves when the subfolder there is not
// private.
TEST(HelpServicePath, APrivateFolderOfTheUser) {
    const TempDir runtime_dir("kaldex-run-");
    const std::string runtime = runtime_dir.path();
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved_value = saved ? saved : "";
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const std::string temp = runtime + "/tmp";
    mkdir(temp.c_str(), 0700);
    setenv("TMPDIR", temp.c_str(), 1);

    EXPECT_EQ(help_service_path("KALDEX", ""), wxString(runtime + "/KALDEX/KALDEX-helpview"));
    // Each display has a viewer of its own.
    EXPECT_EQ(help_service_path("KALDEX", ":1"), wxString(runtime + "/KALDEX/KALDEX-helpview-_1"));
    // The slash and the colon become underscores and the dot stays, so host/x:12.0 still gives a
    // single file name.
    EXPECT_EQ(help_service_path("KALDEX", "host/x:12.0"), wxString(runtime + "/KALDEX/KALDEX-helpview-host_x_12.0"));
    const char* display = std::getenv("DISPLAY");
    const std::string saved_display = display ? display : "";
    setenv("DISPLAY", ":7", 1);
    EXPECT_EQ(help_service_path("KALDEX"), wxString(runtime + "/KALDEX/KALDEX-helpview-_7"));
    if (display)
        setenv("DISPLAY", saved_display.c_str(), 1);
    else
        unsetenv("DISPLAY");
    struct stat info;
    // lstat does not follow a link, so this shows a real folder; the mask 0777 below drops the
    // file type bits and leaves the permissions.
    ASSERT_EQ(lstat((runtime + "/KALDEX").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A folder others may enter is not used; the temporary folder takes over.
    chmod((runtime + "/KALDEX").c_str(), 0755);
    const wxString fallback = help_service_path("KALDEX", "");
    // A temporary folder may be shared between users, so the user's id is part of the name there.
    const std::string own_temp = temp + "/KALDEX-" + std::to_string(getuid());
    EXPECT_EQ(fallback, wxString(own_temp + "/KALDEX-helpview"));
    // A link in its place is not followed.
    rmdir((runtime + "/KALDEX").c_str());
    ASSERT_EQ(symlink("/tmp", (runtime + "/KALDEX").c_str()), 0);
    EXPECT_EQ(help_service_path("KALDEX", ""), wxString(own_temp + "/KALDEX-helpview"));
    // A slash in the name would lead to a nested folder; the result is an empty path, for which
    // the link reports that help cannot be shown.
    EXPECT_EQ(help_service_path("A/B", ""), "");
    unlink((runtime + "/KALDEX").c_str());
    unsetenv("TMPDIR");
    if (saved)
        setenv("XDG_RUNTIME_DIR", saved_value.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

TEST(ViewHelpFileFunction, ChangesIntoTheProgramFolderAlsoWhenNothingIsShown) {
    const TempDir program("kaldex-prog-");
    char pattern[512];
    // getcwd gives a path with its links resolved, so the expected folder is resolved too before
    // the two are compared.
    ASSERT_NE(realpath(program.c_str(), pattern), nullptr);
    std::strncpy(wxgen.program_dir, pattern, sizeof wxgen.program_dir - 1);
    set_help_link(nullptr);
    ViewHelpFile("index.htm", nullptr);
    char here[512];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_STREQ(here, pattern);
    // The process leaves the folder before the TempDir object removes it at the end of the test.
    ASSERT_EQ(chdir("/"), 0);
    wxgen.program_dir[0] = '\0';
}

}  // namespace
