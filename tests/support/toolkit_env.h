// The toolkit test environment shared by every GUI test program: the toolkit started once per
// program, log output on stderr, toolkit assertions as test failures, the numeric locale and
// button sizes set as the program sets them. Options give a program an X server of its own
// (tests that use the pointer or the keyboard), a private HOME, or the program's own application.
#pragma once

#include "drawing/wxgen_gui.h"
#include "model/user_seam.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/init.h>
#include <wx/log.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace kaldex::test {

inline void fail_on_assert(const wxString& file, int line, const wxString& func, const wxString& cond,
                           const wxString& msg) {
    ADD_FAILURE() << "toolkit assertion " << file << ":" << line << " " << func << ": " << cond << " " << msg;
}

// An X server of this test program's own, so that the windows, the pointer and the keys of
// tests that run at the same time on a shared display cannot meet. Returns its process id, or
// 0 when none could be started (the shared display is used then).
inline pid_t start_private_display() {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    const pid_t pid = fork();
    if (pid < 0) return 0;
    if (pid == 0) {
        // The server ends with this test program, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // No key repeat: a simulated key released late on a busy machine would count twice.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
               "-r", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 0;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return pid;
}

struct ToolkitOptions {
    std::function<wxApp*()> make_app;  // a plain wxApp when empty
    bool private_display = false;
    bool private_home = false;  // HOME, XDG_CONFIG_HOME and XDG_DATA_HOME in a temporary folder

    bool same_as(const ToolkitOptions& other) const {
        return static_cast<bool>(make_app) == static_cast<bool>(other.make_app) &&
               private_display == other.private_display && private_home == other.private_home;
    }
};

// The private HOME of the running test program (empty without one).
inline std::string& toolkit_home() {
    static std::string dir;
    return dir;
}

// Every set-up that the files of this test program ask for.
inline std::vector<ToolkitOptions>& toolkit_requests() {
    static std::vector<ToolkitOptions> requests;
    return requests;
}

// The one set-up of this test program. A program joins the tests of several files: their set-ups
// must agree, as the order of their start-up is not known.
inline bool choose_toolkit_options(ToolkitOptions& chosen, std::string& conflict) {
    const std::vector<ToolkitOptions>& requests = toolkit_requests();
    for (const ToolkitOptions& request : requests)
        if (!request.same_as(requests.front())) {
            conflict = "the test files of this program ask for different toolkit set-ups: give the odd file a "
                       "program of its own (tests/CMakeLists.txt)";
            return false;
        }
    chosen = requests.front();
    return true;
}

class ToolkitEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string conflict;
        ASSERT_TRUE(choose_toolkit_options(options_, conflict)) << conflict;
        if (options_.private_display) display_server_ = start_private_display();
        if (options_.private_home) {
            toolkit_home() = make_temp_dir("kaldex_home_");
            setenv("HOME", toolkit_home().c_str(), 1);
            setenv("XDG_CONFIG_HOME", (toolkit_home() + "/config").c_str(), 1);
            setenv("XDG_DATA_HOME", (toolkit_home() + "/data").c_str(), 1);
        }
        const bool own_app = static_cast<bool>(options_.make_app);
        wxApp::SetInstance(own_app ? options_.make_app() : new wxApp);
        static char name[] = "kaldex_test";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "the toolkit did not start (run under xvfb-run)";
        started_ = true;
        // The program's own application does its start-up in the tests that want it.
        if (!own_app) wxTheApp->CallOnInit();
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxConfigBase::DontCreateOnDemand();
        wxSetAssertHandler(fail_on_assert);
        kaldex::use_c_numeric_locale();
        wxgen_gui.button_size = wxSize(80, 28);
        wxgen_gui.wide_button_size = wxSize(-1, 28);
        wxgen_gui.small_button_size = wxSize(40, 28);
    }
    void TearDown() override {
        if (started_) wxEntryCleanup();
        remove_temp_dir(toolkit_home());
    }

private:
    ToolkitOptions options_;
    pid_t display_server_ = 0;
    bool started_ = false;
};

// Ask for the toolkit with these options; the environment is registered once per test program.
inline ::testing::Environment* use_toolkit(ToolkitOptions options = {}) {
    toolkit_requests().push_back(std::move(options));
    static ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);
    return environment;
}

}  // namespace kaldex::test
