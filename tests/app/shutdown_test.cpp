// Shutdown stores the "scrptr" group and the recent files; the next start offers them again.
// A configuration file that does not parse still gives a working start.
#include "app_test_env.h"

#include <wx/menu.h>

#include <sstream>

#include "drawing/wxgen_gui.h"
#include "graphics_window.h"
#include "start_window.h"
#include "file_text.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace shutdown_test_file {
using namespace app_test;

namespace {

void forget_recent_files() {
    while (wxgen_gui.file_history.GetCount() > 0) wxgen_gui.file_history.RemoveFileFromHistory(0);
}

const std::string config_path() { return home_dir() + "/.KALDEX"; }

}  // namespace

TEST(Shutdown, UnreadableConfigurationStillStarts) {
    std::ofstream(config_path()) << "[scrptr\nline01=\x01\x02 not numbers\n=\n[[[\nline02 1 2 3\n";
    start_shell();
    ASSERT_NE(iniframe, nullptr);
    EXPECT_TRUE(iniframe->IsShown());
    close_windows();
    app().OnExit();
    std::remove(config_path().c_str());
}

TEST(Shutdown, StoresSettingsAndRecentFilesForTheNextStart) {
    const std::string dir = make_temp_dir("kaldex_data_");
    const std::string cube = write_crystal(dir + "/cube.kdx");
    forget_recent_files();
    start_shell();
    {
        kaldex::test::ScriptedSeam seam;
        act_on_command_line({cube}, dir);
    }
    ASSERT_NE(grframe, nullptr);
    close_windows();
    EXPECT_EQ(app().OnExit(), 0);

    const std::string config = kaldex::test::file_text(config_path());
    EXPECT_NE(config.find("[scrptr]"), std::string::npos);
    EXPECT_NE(config.find("beginningscrptr"), std::string::npos);
    EXPECT_NE(config.find("file1=" + cube), std::string::npos) << config;

    // The next start lists the file first in the start window's recent-file menu.
    forget_recent_files();
    start_shell();
    ASSERT_GE(wxgen_gui.file_history.GetCount(), 1u);
    EXPECT_EQ(wxgen_gui.file_history.GetHistoryFile(0), wxString::FromUTF8(cube));
    wxMenuItem* recent = iniframe->GetMenuBar()->FindItem(18443);
    ASSERT_NE(recent, nullptr);
    ASSERT_GE(recent->GetSubMenu()->GetMenuItemCount(), 1u);
    EXPECT_EQ(recent->GetSubMenu()->FindItemByPosition(0)->GetId(), 5051);
    close_windows();
    app().OnExit();
    remove_dir(dir);
}

}  // namespace shutdown_test_file
