// Shared set-up of the in-process shell tests: the toolkit started with the program's own
// application object, a private HOME for the configuration, and small crystal data files.
#pragma once

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/window.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app.h"
#include "model/blocks.h"
#include "scripted_seam.h"
#include "dialogs/base/shell_globals.h"

namespace app_test {

inline std::string& home_dir() {
    static std::string dir;
    return dir;
}

// A fresh temporary folder.
inline std::string make_temp_dir(const char* stem) {
    std::string pattern = std::string("/tmp/") + stem + "XXXXXX";
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

class ToolkitEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        home_dir() = make_temp_dir("kaldex_home_");
        setenv("HOME", home_dir().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home_dir() + "/config").c_str(), 1);
        wxApp::SetInstance(new RealApp);
        static int argc = 1;
        static char name[] = "kaldex_test";
        static char* argv[] = {name, nullptr};
        ASSERT_TRUE(wxEntryStart(argc, argv));
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxConfigBase::DontCreateOnDemand();
    }
    void TearDown() override {
        wxEntryCleanup();
        std::error_code ignored;
        std::filesystem::remove_all(home_dir(), ignored);
    }
};

inline RealApp& app() { return wxGetApp(); }

// Let the toolkit deliver pending events and delete destroyed windows.
inline void settle() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

// Start the shell without command-line arguments, answering whatever start-up asks with OK
// (a first start may report the missing archive settings file).
inline void start_shell() {
    kaldex::test::ScriptedSeam seam;
    seam.allow_any(wxOK);
    app().start_up({}, home_dir());
}

// Remove a temporary folder and what it holds.
inline void remove_dir(const std::string& dir) {
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
}

// Destroy the graphics and start windows.
inline void close_windows() {
    if (grframe) grframe->Destroy();
    if (iniframe) iniframe->Destroy();
    iniframe = nullptr;
    settle();
}

// A data file in the cubic point group m3m with the given form lines (by default the cube
// {1 0 0}), without tagged sections.
inline std::string write_crystal(const std::string& path, const char* forms = "         1         0         0     1.00000   0   0   0   0\n") {
    std::ofstream out(path);
    out << "Cube\n"
        << "    32  m3m     0     1  5.83     0\n"
        << "  10.0000000  10.0000000  10.0000000\n"
        << "  90.0000000  90.0000000  90.0000000\n"
        << forms;
    return path;
}

}  // namespace app_test

// Registered once per test program that includes this header.
inline const auto* const app_test_environment =
    ::testing::AddGlobalTestEnvironment(new app_test::ToolkitEnvironment);
