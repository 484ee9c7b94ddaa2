// The Settings menu's file commands: the archive files and the "defaults" group, confirmed in the
// help dialog, from the start window and (passed on) from the graphics window.
#include "app_test_env.h"

#include <wx/config.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "datafiles/settings_archive.h"
#include "scripted_seam.h"
#include "datafiles/settings_config.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace settings_menu_test_file {
using namespace app_test;

namespace {

class SettingsMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        std::memcpy(saved_program_dir_, wxgen.program_dir, sizeof saved_program_dir_);
        dir_ = make_temp_dir("kaldex_settings_");
        std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", dir_.c_str());
        std::snprintf(wxgen.data_dir, sizeof wxgen.data_dir, "%s", dir_.c_str());
        for (const char* name : {"SCRPTR", "DEFAULTS"}) std::remove(user_archive_path(name).c_str());
    }
    void TearDown() override {
        std::memcpy(wxgen.program_dir, saved_program_dir_, sizeof saved_program_dir_);
        close_windows();
        remove_dir(dir_);
    }
    // An archive file of the user's; the program folder gets none.
    bool exists(const char* name) {
        struct stat st;
        EXPECT_NE(stat((dir_ + "/" + name).c_str(), &st), 0) << name << " in the program folder";
        return stat(user_archive_path(name).c_str(), &st) == 0;
    }
    // Choose a Settings item in the start window, answering the confirmation with the button.
    void choose(int id, int button) {
        when_modal([button](wxDialog& d) { click(d, button); });
        command(iniframe, id);
        settle();
    }

    std::string dir_;
    char saved_program_dir_[sizeof wxgen.program_dir] = {};
};

}  // namespace

TEST_F(SettingsMenuTest, SaveArchiveWritesBothFilesOnlyAfterOk) {
    bc.settings_loaded = 1;
    choose(24574, 5101);
    EXPECT_FALSE(exists("SCRPTR"));
    EXPECT_FALSE(exists("DEFAULTS"));

    wxString question;
    when_modal([&question](wxDialog& d) {
        for (wxWindow* child : d.GetChildren())
            if (child->GetLabel().StartsWith("Write archive")) question = child->GetLabel();
        click(d, 5100);
    });
    command(iniframe, 24574);
    settle();
    EXPECT_EQ(question, "Write archive values to SCRPTR and DEFAULTS files?");
    EXPECT_TRUE(exists("SCRPTR"));
    EXPECT_TRUE(exists("DEFAULTS"));
}

TEST_F(SettingsMenuTest, ReadArchiveMakesFontSizesPositive) {
    bc.settings_loaded = 1;
    bc.label_font_size = -12;
    bc.text_font_size = -9;
    writesc();
    wrtdflt();
    bc.label_font_size = 10;
    choose(24573, 5100);
    EXPECT_EQ(bc.label_font_size, 12);
    EXPECT_EQ(bc.text_font_size, 9);
}

TEST_F(SettingsMenuTest, ReadDefaultsFallsBackToTheFileAndWritesTheGroup) {
    wrtdflt();
    ASSERT_TRUE(exists("DEFAULTS"));
    gl_config->DeleteGroup("/defaults");
    ASSERT_FALSE(gl_config->HasEntry("/defaults/beginningdefaults"));
    choose(24571, 5100);
    EXPECT_TRUE(gl_config->HasEntry("/defaults/beginningdefaults"));
}

// Save Defaults with a value its readers would put back tells it once and writes neither the group
// nor the file.
TEST_F(SettingsMenuTest, SaveDefaultsWithAValueTheReadersRefuseWritesNothing) {
    ASSERT_TRUE(writedefconfig());
    const wxString before = gl_config->Read("/defaults/line09");
    const double distance = wxgen.persp_distance;
    wxgen.persp_distance = HUGE_VAL;
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("The DEFAULTS section of the Config file was not written: perspective, dashes and stereo angle "
                    "(defaults/line09) holds inf, which is no finite number - the saved settings are left as they "
                    "were",
                    "Message");
        choose(24572, 5100);
        EXPECT_TRUE(seam.done());
    }
    wxgen.persp_distance = distance;
    EXPECT_EQ(gl_config->Read("/defaults/line09"), before);
    EXPECT_FALSE(exists("DEFAULTS"));
}

// The settings readers count one crystal; reading them leaves the data set's guests in place.
TEST_F(SettingsMenuTest, ReadingSettingsKeepsTheGuests) {
    bc.settings_loaded = 1;
    writesc();
    wrtdflt();
    for (int id : {24571, 24573}) {
        SCOPED_TRACE(id);
        bc.ncrystal = 3;
        bc.epitaxy_state = 1;
        choose(id, 5100);
        EXPECT_EQ(bc.ncrystal, 3);
    }
    bc.ncrystal = 1;
    bc.epitaxy_state = 0;
}

}  // namespace settings_menu_test_file
