// Toolkit start-up for the dialog tests (each test program on an X server of its own), and helpers that drive a modal dialog from inside its
// own modal loop (the test queues the steps, then runs the dialog; the steps find it and act).
#pragma once

#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/user_seam.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

namespace kaldex::test {

inline void fail_on_assert(const wxString& file, int line, const wxString& func,
                           const wxString& cond, const wxString& msg) {
    ADD_FAILURE() << "toolkit assertion " << file << ":" << line << " " << func << ": " << cond
                  << " " << msg;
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
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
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

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!wxTheApp) {
            display_server = start_private_display();
            wxApp::SetInstance(new wxApp);
            static char name[] = "dialog-test";
            static char* argv[] = {name, nullptr};
            int argc = 1;
            ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display (run under xvfb-run)";
            wxTheApp->CallOnInit();
            kaldex::use_c_numeric_locale();  // as the program does once the toolkit is up
        }
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxSetAssertHandler(fail_on_assert);
        wxgen_gui.button_size = wxSize(80, 28);
        wxgen_gui.wide_button_size = wxSize(-1, 28);
        wxgen_gui.small_button_size = wxSize(40, 28);
    }

private:
    pid_t display_server = 0;
};

inline ::testing::Environment* const gui_environment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// The modal dialog now running (the innermost one), or null.
inline wxDialog* modal_dialog() {
    wxDialog* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = wxDynamicCast(window, wxDialog);
        if (dialog && dialog->IsModal()) found = dialog;
    }
    return found;
}

// Run the steps once the next modal dialog runs; a dialog still open after the time limit is
// cancelled and the test fails.
inline void when_modal(std::function<void(wxDialog&)> steps, int limit_ms = 10000) {
    auto started = std::chrono::steady_clock::now();
    struct Poll {
        static void again(std::function<void(wxDialog&)> steps,
                          std::chrono::steady_clock::time_point started, int limit_ms) {
            wxTheApp->CallAfter([steps, started, limit_ms] {
                if (wxDialog* dialog = modal_dialog()) {
                    steps(*dialog);
                    return;
                }
                if (std::chrono::steady_clock::now() - started > std::chrono::milliseconds(limit_ms)) {
                    ADD_FAILURE() << "no modal dialog came";
                    return;
                }
                wxMilliSleep(5);
                again(steps, started, limit_ms);
            });
        }
    };
    Poll::again(std::move(steps), started, limit_ms);
}

// Press a button of the dialog as a click would.
inline void click(wxDialog& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Type a text into a field (replacing what it holds).
inline void type_text(wxDialog& dialog, int id, const wxString& text) {
    auto* field = wxDynamicCast(dialog.FindWindow(id), wxTextCtrl);
    ASSERT_NE(field, nullptr) << "no text field " << id;
    field->SetValue(text);
}

inline wxString field_value(wxDialog& dialog, int id) {
    auto* field = wxDynamicCast(dialog.FindWindow(id), wxTextCtrl);
    return field ? field->GetValue() : wxString("<no field>");
}

// Let the toolkit deliver what is pending (socket events, process ends) for up to limit_ms,
// or until done() holds.
inline bool pump_until(const std::function<bool()>& done, int limit_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(10);
    }
    return true;
}

}  // namespace kaldex::test
