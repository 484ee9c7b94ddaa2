// The file chooser: filters, default names, starting folder, the data-folder fallback and the
// output-state words kept across the selector.
#include "gui_test_env.h"

#include "choosers.h"
#include "filechooser.h"
#include "scripted_seam.h"

#include <wx/cmndata.h>
#include <wx/filedlg.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using kaldex::FileRequest;

// The tests run getfilename, kaldex::select_file and kaldex::propose_print_file on a temporary
// program folder, with a lambda in place of the file dialog. The lambda records the request and
// the current working folder, alters the output words of the global wxgen, and returns answer,
// where an empty string stands for Cancel. So a test sets answer, makes its call, and then checks
// asked, cwd_while_asked or wxgen. The selector, the remembered folder and the working folder
// belong to the whole process, which is why SetUp and TearDown handle them around each test.
class FileChooser : public ::testing::Test {
protected:
    void SetUp() override {
        root = kaldex::test::make_temp_dir("kaldex-files-");
        ASSERT_FALSE(root.empty());
        mkdir((root + "/samples").c_str(), 0700);
        mkdir((root + "/data").c_str(), 0700);
        std::strcpy(wxgen.program_dir, root.c_str());
        std::strcpy(wxgen.data_dir, (root + "/data").c_str());
        wxgen.default_dir = wxString(root + "/last");
        // The remembered folder outlives the fixture; a write in an earlier test would otherwise
        // decide where a later one starts.
        kaldex::forget_last_written_folder();
        kaldex::set_file_selector([this](const FileRequest& request) {
            asked = request;
            ++calls;
            char here[512];
            cwd_while_asked = getcwd(here, sizeof here) ? here : "";
            // A repaint of the screen canvas while the selector is open.
            wxgen.output_device = output_device_screen;
            wxgen.output_kind = output_kind_screen;
            wxgen.device_dpi = 72.0;
            wxgen.draw_width = 640;
            return answer;
        });
    }
    void TearDown() override {
        // The selector holds a pointer to this fixture, so it has to go first.
        kaldex::set_file_selector(nullptr);
        // The process may stand inside root, which is about to be removed.
        ASSERT_EQ(chdir("/"), 0);
        kaldex::test::remove_temp_dir(root);
    }
    // These values differ from those the selector sets (300 against 72 dpi, width 2400 against
    // 640), so a check after the call shows whose are left.
    void output_state_of_a_writer() {
        wxgen.output_device = output_device_postscript;
        wxgen.output_kind = output_kind_postscript;
        wxgen.device_dpi = 300.0;
        wxgen.draw_width = 2400;
    }

    std::string root;
    FileRequest asked;
    int calls = 0;
    std::string cwd_while_asked;
    wxString answer;
};

// With 0 as first argument the working folder becomes data_dir before the selector opens, while
// the dialog starts in default_dir. The extension kdx gives the pattern in both cases, an entry
// for all files, and the default name.
TEST_F(FileChooser, OpenFromTheDataFolder) {
    answer = wxString(root + "/data/quartz.kdx");
    char result[256] = "untouched";
    ASSERT_TRUE(getfilename(0, "Open a KALDEX data file", "kdx", "KALDEX files", result));
    EXPECT_STREQ(result, (root + "/data/quartz.kdx").c_str());
    EXPECT_EQ(asked.filter, "KALDEX files (*.kdx)|*.kdx;*.KDX|All files (*.*)|*.*");
    EXPECT_EQ(asked.title, "Open a KALDEX data file");
    EXPECT_EQ(asked.name, "untitled.kdx");
    EXPECT_EQ(asked.ext, "kdx");
    EXPECT_EQ(asked.dir, wxString(root + "/last")) << "starts in default_dir";
    EXPECT_EQ(asked.flags, wxFD_OPEN);
    EXPECT_EQ(cwd_while_asked, root + "/data");
    EXPECT_EQ(wxgen.default_dir, wxString(root + "/last"));
}

// The fallback rewrites data_dir and default_dir as well as the working folder, and they stay
// rewritten although the selection is then cancelled.
TEST_F(FileChooser, AMissingDataFolderFallsBackToTheSamples) {
    std::strcpy(wxgen.data_dir, (root + "/moved-away").c_str());
    answer = "";
    char result[256] = "untouched";
    EXPECT_FALSE(getfilename(0, "Read a Palette File", "pal", "Palette files", result));
    EXPECT_STREQ(result, "untouched");
    EXPECT_STREQ(wxgen.data_dir, (root + "/samples").c_str());
    EXPECT_EQ(wxgen.default_dir, wxString(root + "/samples"));
    EXPECT_EQ(asked.dir, wxString(root + "/samples"));
    EXPECT_EQ(cwd_while_asked, root + "/samples");
}

TEST_F(FileChooser, WriteAsksBeforeReplacingAndKeepsTheFolder) {
    // A known working folder other than data_dir lets the check below show that writing does not
    // change into the data folder.
    ASSERT_EQ(chdir(root.c_str()), 0);
    answer = wxString(root + "/out.eps");
    char result[256];
    output_state_of_a_writer();
    ASSERT_TRUE(getfilename(1, "Write an EPS File", "eps", "EPS files", result));
    EXPECT_EQ(asked.filter, "EPS files (*.eps)|*.eps;*.EPS");
    EXPECT_EQ(asked.name, "untitled.eps");
    EXPECT_EQ(asked.flags, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(cwd_while_asked, root);
    // The writer sees its own output state, not the repaint's.
    EXPECT_EQ(wxgen.output_device, 2);
    EXPECT_EQ(wxgen.output_kind, 2);
    EXPECT_EQ(wxgen.device_dpi, 300.0);
    EXPECT_EQ(wxgen.draw_width, 2400);
}

// Only a chosen file brings the writer's words back; after a cancel the device stays 0, not the 2
// set before the call.
TEST_F(FileChooser, CancelWritesNoOutputWordBack) {
    answer = "";
    char result[256];
    output_state_of_a_writer();
    EXPECT_FALSE(getfilename(1, "Write an EPS File", "eps", "EPS files", result));
    EXPECT_EQ(wxgen.output_device, 0) << "left as the repaint set it";
}

// With 3 the request is still an open one, but the working folder stays root, where 0 would have
// moved to root/data.
TEST_F(FileChooser, OpenWithoutChangingFolder) {
    ASSERT_EQ(chdir(root.c_str()), 0);
    answer = wxString(root + "/x.zmt");
    char result[256];
    ASSERT_TRUE(getfilename(3, "Read a Z-matrix", "zmt", "Z-matrix files", result));
    EXPECT_EQ(cwd_while_asked, root);
    EXPECT_EQ(asked.flags, wxFD_OPEN);
}

TEST_F(FileChooser, APathLongerThanTheBufferIsRefused) {
    kaldex::test::ScriptedSeam seam;
    // The 300 letters alone exceed the 256 bytes of result, so the path is refused whole instead
    // of being cut.
    answer = wxString(root + "/" + std::string(300, 'a') + ".kdx");
    seam.expect(("The path of the chosen file is too long:\n" + answer).ToStdString(), "Error");
    char result[256] = "untouched";
    output_state_of_a_writer();
    EXPECT_FALSE(getfilename(1, "Write", "kdx", "KALDEX files", result));
    EXPECT_STREQ(result, "untouched");
    EXPECT_TRUE(seam.done());
    // A path that just fits.
    answer = wxString(std::string(255, 'b'));
    EXPECT_TRUE(getfilename(1, "Write", "kdx", "KALDEX files", result));
    // 255 characters and the closing zero fill the 256 bytes exactly.
    EXPECT_EQ(std::strlen(result), 255u);
}

// A chooser that writes never starts where the user may not write: the program's folder (its
// samples included) and missing folders give way to the folder last written to, then to the home
// folder. Open keeps its folder.
TEST_F(FileChooser, WritingChoosersStartInAFolderTheUserMayWrite) {
    // The user's folders lie outside root, because root is the program folder and is itself
    // refused for writing.
    const std::string user = kaldex::test::make_temp_dir("kaldex-user-");
    ASSERT_FALSE(user.empty());
    mkdir((user + "/home").c_str(), 0700);
    mkdir((user + "/docs").c_str(), 0700);
    mkdir((user + "/other").c_str(), 0700);
    const char* old_home = std::getenv("HOME");
    const std::string keep_home = old_home ? old_home : "";
    setenv("HOME", (user + "/home").c_str(), 1);

    // Returns the starting folder that reached the selector, after select_file has had its chance
    // to replace the wanted one.
    auto start = [&](const std::string& dir, int flags) {
        FileRequest request;
        request.dir = wxString::FromUTF8(dir);
        request.flags = flags;
        kaldex::select_file(request);
        return std::string(asked.dir.utf8_str());
    };
    const int save = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    answer = "";
    EXPECT_EQ(start(root + "/samples", wxFD_OPEN), root + "/samples") << "open keeps the samples folder";
    struct Case {
        const char* what;
        std::string wanted, proposed;
    };
    for (const Case& c : {Case{"the samples folder", root + "/samples", user + "/home"},
                          Case{"the program folder", root, user + "/home"},
                          Case{"a missing folder", user + "/gone", user + "/home"},
                          Case{"the user's folder", user + "/docs", user + "/docs"}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(start(c.wanted, save), c.proposed);
    }
    // A file chosen for writing makes its folder the next one proposed in place of a bad one.
    answer = wxString::FromUTF8(user + "/other/out.eps");
    // Called for its effect: the answer makes user/other the remembered folder.
    start(user + "/docs", save);
    answer = "";
    EXPECT_EQ(start(root + "/samples", save), user + "/other");
    EXPECT_EQ(start(user + "/docs", save), user + "/docs");
    kaldex::forget_last_written_folder();
    EXPECT_EQ(start(root + "/samples", save), user + "/home");

    // The print dialog's print to a file: named after the data file, in the same kind of folder.
    std::strcpy(wxgen.file_name, "cube.kdx");
    wxgen.default_dir = wxString::FromUTF8(root + "/samples");
    wxPrintData print;
    // The remembered folder was cleared above, so samples gives way to home, and cube.kdx loses
    // its extension: home/cube.
    EXPECT_EQ(std::string(kaldex::propose_print_file(print).utf8_str()), user + "/home/cube");
    wxgen.default_dir = wxString::FromUTF8(user + "/docs");
    EXPECT_EQ(std::string(kaldex::propose_print_file(print).utf8_str()), user + "/docs/cube");

    // A folder the user may not write (not testable as root, who may write everywhere).
    if (geteuid() != 0) {
        // Mode 0500 lets the owner list and enter the folder but not create files in it.
        chmod((user + "/docs").c_str(), 0500);
        EXPECT_EQ(start(user + "/docs", save), user + "/home");
        chmod((user + "/docs").c_str(), 0700);
    }
    if (old_home) setenv("HOME", keep_home.c_str(), 1);
    else unsetenv("HOME");
    kaldex::test::remove_temp_dir(user);
}

}  // namespace
