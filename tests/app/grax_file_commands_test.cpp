// File commands of the graphics window: Save, Save As, Calculate and the Window menu.
#include "app_test_env.h"

#include "datafiles/kdx_read.h"
#include "dialogs/base/choosers.h"
#include "drawing/wxgen_gui.h"
#include "graphics_window.h"
#include "grax_handlers.h"
#include "model/rotation.h"
#include "shell_state.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace grax_file_commands_test_file {
using namespace app_test;

namespace {

// Drives the graphics window's save, calculate, display and dialog commands on a cube data set
// opened from a temporary folder, then reads the result from the globals wxgen and bc. Most tests
// send a menu id through command(); the last two call restorecalc and the run_ functions directly.
// File choosers are answered by choose(), message boxes by a ScriptedSeam that must exist before
// the command runs. In wxgen.data_state, 0 is no data, 1 entered but not calculated and 2
// calculated. The globals outlive a test, so what a test changes has to be put back.
class GraxFileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_filecmd_");
        ASSERT_TRUE(open_cube_in(dir_));
    }
    // The file selector goes first because its lambda holds this fixture's address. The view
    // matrix is reset because two tests turn it, and a turned view would bring the orientation
    // question into a later save.
    void TearDown() override {
        kaldex::set_file_selector({});
        wxgen.data_modified = false;
        rdiag(wxgen.saved_view_matrix);
        close_windows();
        remove_dir(dir_);
    }
    // The path is captured by value since the lambda runs after choose() has returned. The title
    // of the request is kept in asked_, so a test can tell which chooser was opened.
    void choose(const std::string& path) {
        kaldex::set_file_selector([this, path](const kaldex::FileRequest& r) {
            asked_ = r.title;
            return wxString::FromUTF8(path);
        });
    }
    std::string dir_;
    wxString asked_;
};

}  // namespace

TEST_F(GraxFileCommandsTest, SaveAsRenamesTheDataSetAndHeadsTheRecentList) {
    wxgen.data_modified = true;
    const std::string target = dir_ + "/new.kdx";
    choose(target);
    kaldex::test::ScriptedSeam seam;  // not rotated: no orientation question
    command(graphics_window(), 18774);
    EXPECT_EQ(asked_, "Save a KALDEX data file");
    EXPECT_EQ(graphics_window()->GetTitle(), "KALDEX [new.kdx]");
    EXPECT_STREQ(wxgen.file_path, target.c_str());
    EXPECT_FALSE(wxgen.data_modified);
    ASSERT_GT(wxgen_gui.file_history.GetCount(), 0u);
    EXPECT_EQ(wxgen_gui.file_history.GetHistoryFile(0), wxString::FromUTF8(target));

    // The saved file reads back to the same model.
    const double a = bc.cell_a[1];
    // Taken before the read, because finoutr fills the same bc; afterwards there would be nothing
    // left to compare with.
    const int forms = bc.nform;
    int error = 0;
    finoutr(0, target.c_str(), error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(bc.cell_a[1], a);
    EXPECT_EQ(bc.nform, forms);
}

TEST_F(GraxFileCommandsTest, FailedSaveAsKeepsThePathAndTheChanges) {
    wxgen.data_modified = true;
    // A copy of the text, so the comparison still holds the old path if the command overwrites the
    // buffer.
    const std::string old_path = wxgen.file_path;
    choose(dir_ + "/no such folder/new.kdx");
    kaldex::test::ScriptedSeam seam;
    seam.allow_any(wxOK);  // the writer reports the failure
    command(graphics_window(), 18774);
    // Exactly one message: the failed write is reported once and nothing further is asked.
    EXPECT_EQ(seam.seen().size(), 1u);
    EXPECT_EQ(std::string(wxgen.file_path), old_path);
    EXPECT_TRUE(wxgen.data_modified);
    EXPECT_EQ(graphics_window()->GetTitle(), "KALDEX [cube.kdx]");
}

TEST_F(GraxFileCommandsTest, SaveAfterARotationAsksAboutTheOrientation) {
    // A quarter turn in the first two axes, indices counting from 1. The block 0, 1, -1, 0 has
    // determinant 0*0 - 1*(-1) = 1, so the matrix stays a proper rotation.
    wxgen.saved_view_matrix[1][1] = 0.0;
    wxgen.saved_view_matrix[1][2] = 1.0;
    wxgen.saved_view_matrix[2][1] = -1.0;
    wxgen.saved_view_matrix[2][2] = 0.0;
    wxgen.data_modified = true;
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("Save current orientation as inital rotations ?", "", wxCANCEL);
        command(graphics_window(), 18773);
        EXPECT_TRUE(seam.done());
        EXPECT_TRUE(wxgen.data_modified) << "Cancel writes nothing";
    }
    {
        kaldex::test::ScriptedSeam seam;
        // No declines only the orientation; the save itself goes on, which the cleared
        // data_modified shows.
        seam.expect("Save current orientation as inital rotations ?", "", wxNO);
        command(graphics_window(), 18773);
        EXPECT_TRUE(seam.done());
        EXPECT_FALSE(wxgen.data_modified);
    }
    // Entered but not calculated data: Save does nothing.
    wxgen.data_state = 1;
    // Set again because the save above cleared it; if it stays true, no save took place.
    wxgen.data_modified = true;
    kaldex::test::ScriptedSeam seam;
    command(graphics_window(), 18773);
    EXPECT_TRUE(wxgen.data_modified);
    wxgen.data_state = 2;
}

TEST_F(GraxFileCommandsTest, CalculateKeepsTheClinographicSetting) {
    wxgen.clino_on = 0;
    kaldex::test::ScriptedSeam seam;
    command(graphics_window(), 18771);  // File > Calculate runs the same command as the bar's button
    EXPECT_EQ(wxgen.data_state, 2);
    EXPECT_EQ(wxgen.clino_on, 0);
    // An off-diagonal element still at 0 shows that the clinographic matrix was not copied in
    // while the setting is off.
    EXPECT_EQ(wxgen.clino_matrix[1][2], 0.0);

    wxgen.clino_on = 1;
    command(graphics_window(), 18771);
    EXPECT_EQ(wxgen.clino_on, 1);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(wxgen.clino_matrix[i][j], bc.clino_mat[i][j]);
    // Both are put back here, as TearDown resets only the view matrix.
    wxgen.clino_on = 0;
    rdiag(wxgen.clino_matrix);

    // Without data nothing is calculated.
    wxgen.data_state = 0;
    command(graphics_window(), 18771);
    EXPECT_EQ(wxgen.data_state, 0);
    wxgen.data_state = 2;
}

TEST_F(GraxFileCommandsTest, DisplayTogglesFlipAndMarkTheData) {
    kaldex::test::ScriptedSeam seam;
    struct Case {
        int id;
        int* field;
    } cases[] = {{18856, &wxgen.screen_bw}, {18857, &bc.hidden_lines_removed}, {18862, &bc.symmetry_shown}};
    for (const Case& c : cases) {
        const int before = *c.field;
        wxgen.data_modified = false;
        command(graphics_window(), c.id);
        // Any nonzero value flips to 0, and 0 flips to 1. The second command returns to the start
        // only from 0 or 1: a field at 2 would go to 0 and then 1.
        EXPECT_EQ(*c.field, before == 0 ? 1 : 0) << c.id;
        EXPECT_TRUE(wxgen.data_modified) << c.id;
        command(graphics_window(), c.id);
        EXPECT_EQ(*c.field, before) << c.id;
    }
    // Replot marks nothing.
    wxgen.data_modified = false;
    command(graphics_window(), 18855);
    EXPECT_FALSE(wxgen.data_modified);
}

TEST_F(GraxFileCommandsTest, RestoreCalculationKeepsTheOrientationAndHonoursAFailure) {
    kaldex::test::ScriptedSeam seam;
    // A rotation the user made since the last reset survives the recalculation.
    wxgen.saved_view_matrix[1][1] = 0.0;
    wxgen.saved_view_matrix[1][2] = 1.0;
    wxgen.saved_view_matrix[2][1] = -1.0;
    wxgen.saved_view_matrix[2][2] = 0.0;
    restorecalc();
    EXPECT_EQ(wxgen.data_state, 2);
    // These two elements would be 0 if the recalculation had reset the view.
    EXPECT_EQ(wxgen.saved_view_matrix[1][2], 1.0);
    EXPECT_EQ(wxgen.saved_view_matrix[2][1], -1.0);

    // A calculation that fails (no forms) leaves the data state as it was.
    wxgen.data_state = 1;
    // Both values are zeroed for the failure and restored below. Starting from state 1 matters,
    // since a successful calculation would leave 2.
    const int forms = bc.nform;
    const int last = bc.xtl_form_last[1];
    bc.nform = 0;
    bc.xtl_form_last[1] = 0;
    seam.allow_any(wxOK);
    restorecalc();
    EXPECT_EQ(wxgen.data_state, 1);
    bc.nform = forms;
    bc.xtl_form_last[1] = last;
    wxgen.data_state = 2;
}

TEST_F(GraxFileCommandsTest, CommandRoadsMarkOnlyChangesRedrawAndRecalculate) {
    kaldex::test::ScriptedSeam seam;
    // Static so that the lambda can count without a capture; set to 0 on entry because it keeps
    // its value when the test is repeated in one process.
    static int runs = 0;
    runs = 0;
    wxgen.auto_recalc = 0;
    wxgen.data_modified = false;
    wxgen.data_state = 1;
    run_data_command(*graphics_window(), [](wxWindow* parent) {
        ++runs;
        EXPECT_EQ(parent, graphics_window());
        // A real change to the model, undone by the division further down: 1.0 becomes 1.25, then
        // 1.0 again.
        bc.form_dist[1] *= 1.25;
        return true;
    });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(wxgen.data_modified);
    EXPECT_EQ(wxgen.data_state, 1) << "no recalculation without automatic recalculation";

    // Cancel (false) that changed nothing: nothing marked, nothing calculated.
    wxgen.auto_recalc = 1;
    wxgen.data_modified = false;
    // Automatic recalculation is on here, so a state still at 1 is due to the cancelled command
    // and not to the switch.
    run_data_command(*graphics_window(), [](wxWindow*) { return false; });
    EXPECT_FALSE(wxgen.data_modified);
    EXPECT_EQ(wxgen.data_state, 1);
    // OK with a change: marked and recalculated.
    run_data_command(*graphics_window(), [](wxWindow*) {
        bc.form_dist[1] /= 1.25;
        return true;
    });
    EXPECT_TRUE(wxgen.data_modified);
    EXPECT_EQ(wxgen.data_state, 2) << "recalculated";
    wxgen.auto_recalc = 0;

    wxgen.data_modified = false;
    wxgen.redraw_pending = 0;
    run_display_command(*graphics_window(), [](wxWindow*) { return false; });
    EXPECT_FALSE(wxgen.data_modified) << "Cancel marks nothing";
    EXPECT_EQ(wxgen.redraw_pending, 0) << "no Replot: no redraw";
    run_display_command(*graphics_window(), [](wxWindow*) {
        // Flipping the lowest bit changes the colour whatever it was, 0 to 1 or 5 to 4.
        wxgen.background_color ^= 1;
        return false;
    });
    EXPECT_TRUE(wxgen.data_modified) << "a changed setting without Replot";
    wxgen.data_modified = false;
    // True stands for Replot: it requests the redraw and marks the data even though this command
    // changed no setting.
    run_display_command(*graphics_window(), [](wxWindow*) { return true; });
    EXPECT_EQ(wxgen.redraw_pending, 1);
    EXPECT_TRUE(wxgen.data_modified);
}

}  // namespace grax_file_commands_test_file
