// Shared set-up of the in-process shell tests: the toolkit started with the program's own
// application object, a private HOME for the configuration, and small crystal data files.
#pragma once

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/utils.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/window.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "app.h"
#include "graphics_window.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "scripted_seam.h"
#include "toolkit_env.h"
#include "dialogs/base/shell_globals.h"

namespace app_test {

using kaldex::test::make_temp_dir;

inline std::string& home_dir() { return kaldex::test::toolkit_home(); }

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
inline void remove_dir(const std::string& dir) { kaldex::test::remove_temp_dir(dir); }

// Destroy the graphics and start windows.
inline void close_windows() {
    if (grframe) grframe->Destroy();
    if (iniframe) iniframe->Destroy();
    iniframe = nullptr;
    settle();
}

// A data file in the cubic point group m3m with the given form lines (by default the cube {1 0 0}),
// their end record and the orientation lines, without further sections.
inline std::string write_crystal(const std::string& path, const char* forms = "         1         0         0     1.00000   0   0   0   0\n") {
    std::ofstream out(path);
    out << "Cube\n"
        << "    32  m3m     0     1  5.83     0\n"
        << "  10.0000000  10.0000000  10.0000000\n"
        << "  90.0000000  90.0000000  90.0000000\n"
        << forms
        << "        99        99        99     1.00000\n"
        << "-998     0     0     0     0   0.000000     0 !Done_rphi\n"
        << "      0.000000000      0.000000000      0.000000000\n           1           0           0\n"
        << "   0.0000000   0.0000000   0.0000000   0.0000000\n           0\n";
    return path;
}

// Write the cube into dir and open it from the command line there: what the opening asks is
// answered with OK when quiet, else any question fails the test. True when the graphics window
// came up.
inline bool open_cube_in(const std::string& dir, bool quiet = false) {
    write_crystal(dir + "/cube.kdx");
    kaldex::test::ScriptedSeam seam;
    if (quiet) seam.allow_any(wxOK);
    act_on_command_line({"cube.kdx"}, dir);
    settle();
    return graphics_window() != nullptr;
}

// Close the windows of a test that opened a crystal, unmodified, and remove its folder.
inline void close_cube_in(const std::string& dir) {
    wxgen.data_modified = false;
    close_windows();
    remove_dir(dir);
}

// Copy the example data file name into dir and open it from the command line there, answering
// what the opening asks with OK.
inline void open_example(const std::string& dir, const std::string& name) {
    std::ifstream in(std::string(KALDEX_SOURCE_DIR) + "/examples/" + name);
    std::ofstream(dir + "/" + name) << in.rdbuf();
    kaldex::test::ScriptedSeam seam;
    seam.allow_any(wxOK);
    act_on_command_line({name}, dir);
    settle();
}

// Off-screen 3D pictures through the renderer of the build: opaque faces of crystal 1 in orange
// (red well above blue), no fills and no symmetry elements.
inline void orange_shaded_faces() {
    std::strcpy(wxgen.program_dir, KALDEX_BIN_DIR);
    bc.threed_show_faces = 1;
    bc.threed_opacity = 1.0;
    bc.threed_use_fills = 0;
    bc.symmetry_shown = 0;
    bc.crystal_colors[1] = rgb2cref(255, 160, 64);
}

// The modal dialog that is running, if any.
inline wxDialog* modal_dialog() {
    wxDialog* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = wxDynamicCast(window, wxDialog);
        if (dialog && dialog->IsModal()) found = dialog;
    }
    return found;
}

// Run the steps once the next modal dialog runs (queue them, then start the command).
inline void when_modal(std::function<void(wxDialog&)> steps, int tries = 2000) {
    wxTheApp->CallAfter([steps, tries] {
        if (wxDialog* dialog = modal_dialog()) {
            steps(*dialog);
            return;
        }
        if (tries <= 0) {
            ADD_FAILURE() << "no modal dialog came";
            return;
        }
        wxMilliSleep(5);
        when_modal(steps, tries - 1);
    });
}

// Press a button of a dialog as a click would.
inline void click(wxDialog& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Send a menu command to a window.
inline void command(wxWindow* window, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

}  // namespace app_test

// The toolkit with the program's own application object and a private HOME (a file that asks
// for a set-up of its own defines KALDEX_APP_TEST_OWN_TOOLKIT).
#ifndef KALDEX_APP_TEST_OWN_TOOLKIT
inline const auto* const app_test_environment =
    kaldex::test::use_toolkit({[] { return static_cast<wxApp*>(new RealApp); }, false, true});
#endif
