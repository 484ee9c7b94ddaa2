#include "recent_files.h"

#include "settings_fixture.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace recent_files_test_file {
using namespace settings_test;

namespace {

using RecentFiles = SettingsTest;

wxArrayString paths(int count, const char* stem = "/data/crystal") {
    wxArrayString list;
    for (int i = 1; i <= count; ++i) list.Add(wxString::Format("%s%d.kdx", stem, i));
    return list;
}

TEST_F(RecentFiles, SavedListComesBackInOrderAndIsCutToNine) {
    ASSERT_TRUE(save_recent_files(*gl_config, paths(12)));
    EXPECT_EQ(get("file1"), "/data/crystal1.kdx");
    EXPECT_FALSE(has("file10"));
    reopen_config();
    wxArrayString loaded = load_recent_files(*gl_config);
    ASSERT_EQ(loaded.GetCount(), 9u);
    EXPECT_EQ(loaded[8], "/data/crystal9.kdx");

    // A shorter list removes the older entries behind it.
    ASSERT_TRUE(save_recent_files(*gl_config, paths(2, "/x/")));
    EXPECT_FALSE(has("file3"));
    EXPECT_EQ(load_recent_files(*gl_config), paths(2, "/x/"));
}

TEST_F(RecentFiles, DamagedListsAreReadAsFarAsTheyHold) {
    for (int i = 1; i <= 30; ++i) put(wxString::Format("file%d", i).c_str(), "/a/b.kdx");
    EXPECT_EQ(load_recent_files(*gl_config).GetCount(), 9u);

    gl_config->DeleteAll();
    put("file1", "/home/$HOME/one.kdx");
    put("file2", ("/" + std::string(300, 'p')).c_str());  // too long for a path field: left out
    put("file3", "/three.kdx");
    put("file4", "");
    put("file5", "/after-the-gap.kdx");
    wxArrayString loaded = load_recent_files(*gl_config);
    ASSERT_EQ(loaded.GetCount(), 2u);
    EXPECT_EQ(loaded[0], "/home/$HOME/one.kdx");
    EXPECT_EQ(loaded[1], "/three.kdx");
}

}  // namespace

}  // namespace recent_files_test_file
