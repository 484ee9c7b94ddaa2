// "Continuous Rotation" and "Fullscreen Options": the settings stored on OK only, an increment
// of any size, and the command code each button of the full-screen box ends with.
#include "../base/gui_test_env.h"

#include "continuous_rotation_dialog.h"
#include "fullscreen_dialog.h"
#include "scripted_seam.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

namespace {

using kaldex::test::click;
using kaldex::test::field_value;
using kaldex::test::ScriptedSeam;
using kaldex::test::type_text;
using kaldex::test::when_modal;

// The cast gives null when the control is absent or is not a radio box, so the first test asserts
// on the pointer before it reads the selection.
wxRadioBox* axis_box(wxDialog& d) { return wxDynamicCast(d.FindWindow(6092), wxRadioBox); }

// The settings live in the shared blocks wxgen and bc, and an accepted OK overwrites them. SetUp
// therefore seeds them before each test, so that neither test depends on the order in which they
// run.
class ContinuousRotationDialog : public ::testing::Test {
protected:
    void SetUp() override {
        wxgen.contin_increment = 2.5;
        bc.contin_axis = 1;
        bc.contin_delay = 3;
    }
};

TEST_F(ContinuousRotationDialog, OpensWithTheSettingsAndStoresAnyIncrementOnOk) {
    Ccontin dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Continuous Rotation");
        // The cast down to Validialog is unchecked: it holds only while Ccontin derives from that
        // class.
        EXPECT_EQ(static_cast<Validialog&>(d).help_page(), "hidd_rotate_contin.htm");
        EXPECT_EQ(field_value(d, 6463), "2.5");
        EXPECT_EQ(field_value(d, 6036), "3");
        ASSERT_NE(axis_box(d), nullptr);
        EXPECT_EQ(axis_box(d)->GetSelection(), 1);
        EXPECT_EQ(axis_box(d)->GetCount(), 3u);
        type_text(d, 6463, "400");
        type_text(d, 6036, "-7");
        axis_box(d)->SetSelection(2);
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_EQ(wxgen.contin_increment, 400.0);
    EXPECT_EQ(bc.contin_delay, -7) << "no range on the delay";
    EXPECT_EQ(bc.contin_axis, 2);
}

TEST_F(ContinuousRotationDialog, RefusesTextThatIsNoNumberAndCancelStoresNothing) {
    ScriptedSeam seam;
    seam.expect("'fast' is invalid", "Error retrieving number from input box");
    Ccontin dialog;
    // The first OK is refused and must leave the dialog modal. Acceptable values are then entered
    // so that Cancel has real edits to drop: -5 and axis 0 must not replace 2.5 and axis 1.
    when_modal([](wxDialog& d) {
        type_text(d, 6463, "fast");
        click(d, id_dialog_ok);
        ASSERT_TRUE(d.IsModal());
        type_text(d, 6463, "-5");
        axis_box(d)->SetSelection(0);
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.contin_increment, 2.5);
    EXPECT_EQ(bc.contin_axis, 1);
}

TEST(FullscreenOptions, EachCommandButtonEndsWithItsCode) {
    const struct {
        int button;
        const char* label;
        int code;
    } cases[] = {
        {6209, "Rotate on x", 1}, {6213, "Rotate on y", 2}, {6217, "Rotate on z", 3},
        {6221, "Scale Up", 4},    {6226, "Scale Down", 5},  {6234, "Closer", 6},
        {6239, "Further", 7},     {6257, "More Stereo", 8}, {6261, "Less Stereo", 9},
        {6247, "Quit", 20},
    };
    for (const auto& c : cases) {
        Cfullscrn dialog;
        // -1 is none of the codes in the table, so a button that left the code unwritten would
        // fail the comparison. Each row builds its own dialog, because a click ends it.
        int code = -1;
        when_modal([&c](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Fullscreen Options");
            wxWindow* button = d.FindWindow(c.button);
            ASSERT_NE(button, nullptr) << c.label;
            EXPECT_EQ(button->GetLabel(), c.label);
            click(d, c.button);
        });
        // A command button returns false just as closing the box does; the caller has to tell them
        // apart by the code. Continue alone gives true here.
        EXPECT_FALSE(dialog.dodialog(code, nullptr)) << c.label;
        EXPECT_EQ(code, c.code) << c.label;
    }
}

TEST(FullscreenOptions, ContinueLeavesTheCodeAndTheCloseBoxGivesCancel) {
    int code = -1;
    {
        Cfullscrn dialog;
        when_modal([](wxDialog& d) {
            EXPECT_EQ(static_cast<Validialog&>(d).help_page(), "fullscrn.htm");
            wxString texts;
            // The texts are joined in child order with a bar after each. The search for Faster
            // followed by SHIFT-F thus also checks that these two labels are neighbours, so
            // inserting a control text between them breaks the test.
            for (wxWindow* child : d.GetChildren())
                if (wxDynamicCast(child, wxStaticText)) texts += child->GetLabel() + "|";
            EXPECT_NE(texts.Find("The point is not in the crystal(s)|"), wxNOT_FOUND);
            EXPECT_NE(texts.Find("SHIFT-A    Stereo rotation angle|"), wxNOT_FOUND);
            EXPECT_NE(texts.Find("   Faster|SHIFT-F    Rotation increment|"), wxNOT_FOUND);
            EXPECT_EQ(d.FindWindow(5100)->GetLabel(), "Continue");
            click(d, 5100);
        });
        EXPECT_TRUE(dialog.dodialog(code, nullptr));
        EXPECT_EQ(code, -1);
    }
    Cfullscrn dialog;
    when_modal([](wxDialog& d) { d.Close(); });
    EXPECT_FALSE(dialog.dodialog(code, nullptr));
    // The variable still held -1 from the Continue part, so 5101 can only have been written by
    // closing the box.
    EXPECT_EQ(code, 5101);
}

}  // namespace
