// The listing, VRML and 3D-print option dialogs: what they store on OK and Cancel, their checks,
// and the chooser each writer opens.
#include "../base/gui_test_env.h"

#include "model/print3d_settings.h"
#include "dialogs/base/choosers.h"
#include "list_input.h"
#include "model/colours.h"
#include "output_writers.h"
#include "print3d_dialog.h"
#include "scripted_seam.h"
#include "vrml_dialog.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>

namespace {

using kaldex::test::click;
using kaldex::test::ScriptedSeam;
using kaldex::test::type_text;
using kaldex::test::when_modal;

// Runs each dialog with its clicks scripted ahead: when_modal takes the steps, and dodialog then
// opens the dialog and plays them. What OK and Cancel leave behind is read from the globals bc and
// p3d, so the tests first set the values they compare. ChooserLog takes over the file chooser for
// as long as it lives, which shows whether a writer was started and which one. Its empty answer
// acts as Cancel there, and dodialog still returns true, since the options themselves were
// accepted.
void set_check(wxDialog& d, int id, bool on) { wxDynamicCast(d.FindWindow(id), wxCheckBox)->SetValue(on); }

// Records the titles the file chooser was asked with and answers with a fixed path.
struct ChooserLog {
    std::vector<wxString> titles;
    wxString answer;
    kaldex::FileSelector previous;
    ChooserLog() {
        // The lambda keeps this, so a ChooserLog must stay where it was made; the destructor puts
        // the old chooser back before the object is gone.
        previous = kaldex::set_file_selector([this](const kaldex::FileRequest& r) {
            titles.push_back(r.title);
            return answer;
        });
    }
    ~ChooserLog() { kaldex::set_file_selector(previous); }
};

std::string written_path;
void record_path(const char* path) { written_path = path; }

}  // namespace

TEST(ListInput, StoresTheTwoSwitchesOnOkOnly) {
    bc.list_detail = 1;
    bc.list_edge_angles = 1;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "List Input");
        EXPECT_EQ(d.FindWindow(6176)->GetLabel(), "List detailed information on faces, corners and edges");
        EXPECT_EQ(d.FindWindow(6177)->GetLabel(), "List angles between edges in faces");
        set_check(d, 6176, false);
        set_check(d, 6177, false);
        click(d, id_dialog_cancel);
    });
    // Both boxes were unticked before Cancel, so switches still at 1 show that the ticks are not
    // stored on the way out.
    EXPECT_FALSE(Clstinp().dodialog(nullptr));
    EXPECT_EQ(bc.list_detail, 1);
    EXPECT_EQ(bc.list_edge_angles, 1);

    when_modal([](wxDialog& d) {
        set_check(d, 6176, false);
        set_check(d, 6177, false);
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(Clstinp().dodialog(nullptr));
    EXPECT_EQ(bc.list_detail, 0);
    EXPECT_EQ(bc.list_edge_angles, 0);
}

TEST(VrmlDialog, RefusesAColourAbove255AndStoresWhatWasTyped) {
    bc.crystal_colors[1] = rgb2cref(10, 20, 30);
    bc.threed_opacity = 0.5;
    ChooserLog chooser;  // Cancel in the writer's chooser
    ScriptedSeam seam;
    seam.expect("Value of 300 is higher than limit of 255", "Error retrieving integer from input box");
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "VRML File");
        EXPECT_EQ(kaldex::test::field_value(d, 6088), "10");
        type_text(d, 6088, "300");
        // OK with 300 gives the message and leaves the dialog open, so the same run can correct
        // the field and press OK again.
        click(d, id_dialog_ok);
        EXPECT_TRUE(d.IsModal());
        type_text(d, 6088, "12");
        type_text(d, 6495, "1.5");
        set_check(d, 6494, true);
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(Cvrml().dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.crystal_colors[1], rgb2cref(12, 20, 30));
    // The opacity is stored as typed, above 1 too; the limit of 255 concerns the colour.
    EXPECT_EQ(bc.threed_opacity, 1.5);
    EXPECT_EQ(bc.vrml_transparent_faces, 1);
    ASSERT_EQ(chooser.titles.size(), 1u);
    EXPECT_EQ(chooser.titles[0], "Write a VRML file");
    bc.vrml_transparent_faces = 0;
}

TEST(VrmlDialog, TypedColourReachesTheSwatchAndCancelStoresNothing) {
    bc.crystal_colors[1] = rgb2cref(1, 2, 3);
    Cvrml dialog;
    // The dialog object is captured so that its values can be read while the window is still open,
    // before a button closes it.
    when_modal([&dialog](wxDialog& d) {
        type_text(d, 6089, "77");
        EXPECT_EQ(dialog.values.green, 77) << "read at once for the swatch";
        click(d, id_dialog_cancel);
    });
    ChooserLog chooser;
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.crystal_colors[1], rgb2cref(1, 2, 3));
    EXPECT_TRUE(chooser.titles.empty()) << "no writer after Cancel";
}

TEST(Print3DDialog, TypeChoosesTheWriterAndCancelRunsNone) {
    p3d = {10.0, 0, 0, 0, 0};
    // Replaces the WaveFront writer by one that only notes the path, so the test writes no model;
    // the last line takes it out again.
    output_file_writers().obj = record_path;
    ChooserLog chooser;
    chooser.answer = "/tmp/kaldex_p3d_test.obj";
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "3D Printer File");
        wxDynamicCast(d.FindWindow(6092), wxRadioBox)->SetSelection(1);
        set_check(d, 6589, true);
        // Zero is accepted as a scale even with scaling switched on.
        type_text(d, 6097, "0");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(CPrint3D().dodialog(nullptr));
    ASSERT_EQ(chooser.titles.size(), 1u);
    EXPECT_EQ(chooser.titles[0], "Write a WaveFront file");
    EXPECT_EQ(written_path, "/tmp/kaldex_p3d_test.obj");
    EXPECT_EQ(p3d.file_type, 1);
    EXPECT_EQ(p3d.apply_scale, 1);
    EXPECT_EQ(p3d.scale, 0.0);

    when_modal([](wxDialog& d) {
        wxDynamicCast(d.FindWindow(6092), wxRadioBox)->SetSelection(0);
        click(d, id_dialog_cancel);
    });
    // The first run stored file_type 1; the 0 chosen in this one must not reach p3d.
    EXPECT_FALSE(CPrint3D().dodialog(nullptr));
    EXPECT_EQ(chooser.titles.size(), 1u) << "Cancel opens no chooser";
    EXPECT_EQ(p3d.file_type, 1);
    output_file_writers().obj = nullptr;
}

TEST(Print3DDialog, StlWriterAsksForItsFile) {
    // The test above leaves file_type at 1. This sets it to 0, which picks the StereoLithography
    // writer.
    p3d = {10.0, 0, 0, 0, 0};
    ChooserLog chooser;  // Cancel: nothing written
    when_modal([](wxDialog& d) { click(d, id_dialog_ok); });
    EXPECT_TRUE(CPrint3D().dodialog(nullptr));
    ASSERT_EQ(chooser.titles.size(), 1u);
    EXPECT_EQ(chooser.titles[0], "Write a StereoLithography file");
}
