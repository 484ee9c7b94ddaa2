// The Preferences dialog: what OK stores, the font-size clamp, the unit switch that acts at once,
// and the OpenGL question.
#include "../base/gui_test_env.h"

#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/radiobox.h>

#include "datafiles/settings_config.h"
#include "preferences_dialog.h"
#include "scripted_seam.h"
#include "temp_dir.h"

namespace {

using kaldex::test::click;
using kaldex::test::field_value;
using kaldex::test::ScriptedSeam;
using kaldex::test::type_text;
using kaldex::test::when_modal;

// Switches the unit as a user's click would. SetSelection alone sends no event, so the dialog's
// handler would not run; the event therefore carries the new index and its source box and goes
// straight to the box's handler.
void pick_unit(wxDialog& d, int unit) {
    auto* box = wxDynamicCast(d.FindWindow(6092), wxRadioBox);
    box->SetSelection(unit);
    wxCommandEvent event(wxEVT_RADIOBOX, 6092);
    event.SetInt(unit);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

// Puts back the globals that these tests change. Besides starting each dialog test from the same
// values, it also runs at the end of tests that leave centimetres or the OpenGL flag set, so that
// the next test does not inherit them.
void reset_preferences() {
    wxgen.units_cm = 0;
    wxgen.unit_factor = 1.0;
    wxgen.inch_to_cm = 2.54;
    bc.stnet_radius_screen = 0.05;
    bc.stnet_radius_dotmatrix = 0.05;
    bc.stnet_radius_penplot = 0.05;
    wxgen.list_font_size = 10;
    wxgen.no_hw_opengl = 0;
    wxgen.omit_save_queries = 0;
}

// The two literals join into one string, which has to match the dialog's question exactly,
// including the double space before the last sentence.
const char* opengl_question =
    "Changing the hardware OpenGL setting may require closing KALDEX - 3D mode may not work until then.  "
    "Do you want to proceed?";

}  // namespace

TEST(Preferences, FontSizeIsClampedAndMustBeAnInteger) {
    // The size is held within 6 to 18. Both limits are tried together with the value just outside
    // each: 5 gives 6 and 19 gives 18.
    const struct {
        int typed;
        int stored;
    } cases[] = {{0, 6}, {5, 6}, {-3, 6}, {6, 6}, {12, 12}, {18, 18}, {19, 18}, {100, 18}};
    for (const auto& c : cases) EXPECT_EQ(clamp_list_font_size(c.typed), c.stored) << c.typed;

    reset_preferences();
    ScriptedSeam seam;
    seam.expect("'12.5' is invalid", "Error retrieving integer from input box");
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Preferences");
        // Two kinds of bad input are told apart. 12.5 is not an integer, so OK is refused and the
        // dialog stays open; -3 is an integer, so it is accepted and raised to 6.
        type_text(d, 6019, "12.5");
        click(d, id_dialog_ok);
        EXPECT_TRUE(d.IsModal()) << "refused";
        type_text(d, 6019, "-3");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(Cprefer().dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.list_font_size, 6);
    // The font in use takes the new size as well as the stored setting.
    EXPECT_EQ(wxgen_gui.list_font.GetPointSize(), 6);
}

TEST(Preferences, CentimetresShowTheRadiiConvertedAndStoreInches) {
    reset_preferences();
    when_modal([](wxDialog& d) {
        // The radii are kept in inches, so 0.05 shows unchanged here and as 0.05 * 2.54 = 0.127
        // after the switch.
        EXPECT_EQ(field_value(d, 6297), "0.05");
        type_text(d, 6298, "0.3");  // discarded by the unit switch
        pick_unit(d, 1);
        EXPECT_EQ(field_value(d, 6297), "0.127");
        EXPECT_EQ(field_value(d, 6298), "0.127");
        // Typed after the switch, this is read in centimetres: 0.254 / 2.54 gives the 0.1 in.
        // checked below.
        type_text(d, 6299, "0.254");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(Cprefer().dodialog(nullptr));
    EXPECT_EQ(wxgen.units_cm, 1);
    EXPECT_DOUBLE_EQ(wxgen.unit_factor, 2.54);
    EXPECT_DOUBLE_EQ(bc.stnet_radius_screen, 0.05);
    EXPECT_DOUBLE_EQ(bc.stnet_radius_dotmatrix, 0.05);
    EXPECT_DOUBLE_EQ(bc.stnet_radius_penplot, 0.1);
}

TEST(Preferences, TheUnitStaysAfterCancel) {
    reset_preferences();
    when_modal([](wxDialog& d) {
        // The unit takes effect at the click and Cancel does not undo it, while the radius typed
        // after it is dropped.
        pick_unit(d, 1);
        type_text(d, 6297, "9");
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(Cprefer().dodialog(nullptr));
    EXPECT_EQ(wxgen.units_cm, 1);
    EXPECT_DOUBLE_EQ(wxgen.unit_factor, 2.54);
    EXPECT_DOUBLE_EQ(bc.stnet_radius_screen, 0.05);
}

TEST(Preferences, ChangedUnitSurvivesARestart) {
    reset_preferences();
    const kaldex::test::TempDir folder("kaldex_prefs");
    const std::string path = folder / "KALDEX";
    // The global configuration is swapped for a file in the temporary folder, so the test neither
    // reads nor changes the user's own settings.
    wxConfigBase* saved = gl_config;
    gl_config = new wxFileConfig("KALDEX", "", path, "", wxCONFIG_USE_LOCAL_FILE);

    when_modal([](wxDialog& d) {
        pick_unit(d, 1);
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(Cprefer().dodialog(nullptr));
    ASSERT_TRUE(writescconfig());
    // Back to inches in memory, so that centimetres can come only from the file when it is read.
    wxgen.units_cm = 0;
    wxgen.unit_factor = 1.0;
    ASSERT_TRUE(readscconfig());
    EXPECT_EQ(wxgen.units_cm, 1);
    EXPECT_DOUBLE_EQ(wxgen.unit_factor, 2.54);

    // The test's configuration is deleted before the pointer is put back, and while the temporary
    // folder still exists, because wxFileConfig writes unsaved changes to its file when destroyed.
    delete gl_config;
    gl_config = saved;
    reset_preferences();
}

TEST(Preferences, OpenGlChangeIsAskedAndNoKeepsOnlyThatSetting) {
    reset_preferences();
    wxgen.omit_save_queries = 0;
    {
        ScriptedSeam seam;
        seam.expect(opengl_question, "Warning", wxNO);
        when_modal([](wxDialog& d) {
            wxDynamicCast(d.FindWindow(6572), wxCheckBox)->SetValue(true);
            // This box has the opposite sense to its setting: unticked is stored as
            // omit_save_queries 1. It is changed along with the OpenGL box to show that answering
            // No drops just the OpenGL change.
            wxDynamicCast(d.FindWindow(6569), wxCheckBox)->SetValue(false);
            click(d, id_dialog_ok);
        });
        EXPECT_TRUE(Cprefer().dodialog(nullptr));
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.no_hw_opengl, 0);
        EXPECT_EQ(wxgen.omit_save_queries, 1) << "the other changes are stored";
    }
    {
        ScriptedSeam seam;
        // The same change answered with Yes. The setting is still 0 from the block above, so
        // ticking the box counts as a change again.
        seam.expect(opengl_question, "Warning", wxYES);
        when_modal([](wxDialog& d) {
            wxDynamicCast(d.FindWindow(6572), wxCheckBox)->SetValue(true);
            click(d, id_dialog_ok);
        });
        EXPECT_TRUE(Cprefer().dodialog(nullptr));
        EXPECT_EQ(wxgen.no_hw_opengl, 1);
    }
    {
        ScriptedSeam seam;  // unchanged: nothing asked
        // The setting is now 1 and the box is left alone, so a plain OK has nothing to ask about.
        when_modal([](wxDialog& d) { click(d, id_dialog_ok); });
        EXPECT_TRUE(Cprefer().dodialog(nullptr));
    }
    reset_preferences();
}
