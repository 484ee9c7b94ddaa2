// The calls from the drawing, dialog and file layers up to the shell: the start-up installs the
// shell's own object, nothing installs one before that, and each entry reaches the shell's code.
#include "app_test_env.h"

#include <wx/filedlg.h>
#include <wx/listbox.h>

#include "app_shell_calls.h"
#include "dialogs/base/choosers.h"
#include "drawing/bc_gui.h"
#include "graphics_window.h"
#include "grax_ids.h"
#include "model/formlist.h"
#include "right_panel.h"
#include "validialog.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace app_shell_calls_test_file {
using namespace app_test;
using kaldex::test::ScriptedSeam;

namespace {

bool shell_installed() { return dynamic_cast<AppShellCalls*>(&kaldex::shell_calls()) != nullptr; }

// The shell started with the cube of the data file open and calculated, the right bar shown.
class ShellCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = kaldex::test::make_temp_dir("kaldex_shell_calls_");
        bc.dlgbar_right_shown = 1;
        ASSERT_TRUE(open_cube_in(dir_, true));
    }
    void TearDown() override {
        close_cube_in(dir_);
    }

    std::string dir_;
};

}  // namespace

// First in this program: nothing has started the shell before it.
TEST(AppShellCallsInstall, StartUpInstallsTheShellsObject) {
    EXPECT_FALSE(shell_installed()) << "the shell's calls are installed before the start-up";
    start_shell();
    EXPECT_TRUE(shell_installed());
    close_windows();
}

TEST_F(ShellCallsTest, TheFileRequestReachesTheFileChooser) {
    kaldex::FileRequest asked;
    const kaldex::FileSelector previous = kaldex::set_file_selector([&](const kaldex::FileRequest& r) {
        asked = r;
        return wxString(dir_ + "/plot.pgl");
    });
    std::string path;
    EXPECT_TRUE(kaldex::shell_calls().request_output_file("Write a Pen Plotter file", "pgl", "Pen Plotter files", path));
    kaldex::set_file_selector(previous);
    EXPECT_EQ(path, dir_ + "/plot.pgl");
    EXPECT_EQ(asked.title, "Write a Pen Plotter file");
    EXPECT_EQ(asked.ext, "pgl");
    EXPECT_EQ(asked.flags, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

// A fill whose face is gone: the shell's check offers to delete it; No keeps it.
TEST_F(ShellCallsTest, TheFillCheckAsksAboutAFillWithoutAFace) {
    bc.nfill = 1;
    bc.fill_xtl[1] = 0;
    bc.fill_hkl[1][1] = bc.fill_hkl[2][1] = bc.fill_hkl[3][1] = 7;
    {
        ScriptedSeam seam;
        seam.expect("A face or form was not found for fill no. 1 - (7 7 7).  Do you want to delete this fill?",
                    "Problem", wxNO);
        kaldex::shell_calls().check_fills();
    }
    EXPECT_EQ(bc.nfill, 1);
    bc.nfill = 0;
}

TEST_F(ShellCallsTest, ThePatternRequestBuildsTheStipples) {
    delete bc_gui.pattern_bitmaps[64];
    bc_gui.pattern_bitmaps[64] = nullptr;
    kaldex::shell_calls().make_pattern_bitmaps();
    ASSERT_NE(bc_gui.pattern_bitmaps[64], nullptr);
    EXPECT_EQ(bc_gui.pattern_bitmaps[64]->GetSize(), wxSize(8, 8));
}

// Without the renderer program the shell's off-screen picture tells why it drew nothing.
TEST_F(ShellCallsTest, TheOffScreenPictureRunsTheRenderer) {
    const std::string empty = kaldex::test::make_temp_dir("kaldex_no_renderer_");
    char saved[sizeof wxgen.program_dir];
    std::memcpy(saved, wxgen.program_dir, sizeof saved);
    std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", empty.c_str());
    std::vector<unsigned char> rgb;
    {
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        EXPECT_FALSE(kaldex::shell_calls().render_offscreen(40, 30, rgb, {}));
        ASSERT_EQ(seam.seen().size(), 1u);
        EXPECT_EQ(seam.seen()[0].caption, "Error");
        EXPECT_NE(seam.seen()[0].text.find(empty + "/kaldex_render is missing"), std::string::npos)
            << seam.seen()[0].text;
    }
    std::memcpy(wxgen.program_dir, saved, sizeof saved);
    remove_dir(empty);
}

TEST_F(ShellCallsTest, TheCrystalColoursRequestRunsItsDialog) {
    wxString title;
    when_modal([&](wxDialog& d) {
        title = d.GetTitle();
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(kaldex::shell_calls().crystal_colours_dialog(graphics_window()));
    EXPECT_EQ(title, "Crystal Colors");
}

TEST_F(ShellCallsTest, TheFormsNoticeRefillsTheFormList) {
    GraxFrame& w = *graphics_window();
    ASSERT_NE(w.rightbar, nullptr);
    ASSERT_EQ(w.rightbar->formlist->GetCount(), 1u);
    addform(1, 1, 1, 0, 1.2);
    kaldex::shell_calls().forms_changed();
    EXPECT_EQ(w.rightbar->formlist->GetCount(), 2u);
}

// The wiring gave the graphics window of the start-up its commands and bars.
TEST_F(ShellCallsTest, TheWiringBindsTheCommandsAndMakesTheBars) {
    GraxFrame& w = *graphics_window();
    EXPECT_NE(w.rightbar, nullptr);
    const int colour = wxgen.screen_bw;
    command(&w, ID_DISP_COLOR);
    EXPECT_NE(wxgen.screen_bw, colour);
    command(&w, ID_DISP_COLOR);
    EXPECT_EQ(wxgen.screen_bw, colour);
}

// A press far beside the crystal picks nothing and says so, in either picking entry.
TEST_F(ShellCallsTest, ThePicksLookForTheFaceUnderThePress) {
    const struct {
        const char* entry;
        bool (kaldex::ShellCalls::*pick)(double, double);
    } entries[] = {{"pick", &kaldex::ShellCalls::canvas_pick}, {"resize", &kaldex::ShellCalls::canvas_resize}};
    for (const auto& e : entries) {
        ScriptedSeam seam;
        seam.expect("The point is not in the crystal(s)", "Message");
        EXPECT_FALSE((kaldex::shell_calls().*e.pick)(1000.0, 1000.0)) << e.entry;
    }
}

}  // namespace app_shell_calls_test_file
