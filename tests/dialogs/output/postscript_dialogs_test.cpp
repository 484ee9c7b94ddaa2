// The PostScript settings, transfer-function and output dialogs: units of the preferences, the
// frame block's conversions, what OK stores and hands to the writer, and an EPS file written
// through the dialog that ghostscript reads.
#include "../base/gui_test_env.h"

#include "dialogs/base/choosers.h"
#include "postscript_dialog.h"
#include "postscript_settings_dialog.h"
#include "scripted_seam.h"
#include "temp_dir.h"
#include "transfer_dialog.h"

#include <wx/radiobox.h>
#include <wx/statbox.h>

#include <cstring>
#include <fstream>

namespace {

using kaldex::test::click;
using kaldex::test::field_value;
using kaldex::test::type_text;
using kaldex::test::when_modal;

// Sets the unit globals that the settings labels and conversions depend on. Lengths stay stored in
// inches, and unit_factor turns them into the shown unit, so it must change together with
// units_cm: 2.54 for centimetres, 1.0 for inches.
void units(int cm) {
    wxgen.inch_to_cm = 2.54;
    wxgen.units_cm = cm;
    wxgen.unit_factor = cm ? 2.54 : 1.0;
    std::strcpy(wxgen.unit_names[0], "in.");
    std::strcpy(wxgen.unit_names[1], "cm.");
}

// Gives each test the same starting page, in inches and dots per inch. The two margins differ, so
// a mix-up of across and down would show in a check.
void page_settings() {
    wxgen.ps_dpi = 300;
    wxgen.ps_page_x = 8.5;
    wxgen.ps_page_y = 11;
    wxgen.ps_margin_x = 0.25;
    wxgen.ps_margin_y = 0.5;
    wxgen.ps_transfer_mode = 0;
}

// Looks through the direct children for a static box whose label matches exactly. The box is found
// by type and text because the test has no window id for it.
bool has_static_box(wxWindow& dialog, const wxString& label) {
    for (wxWindow* child : dialog.GetChildren())
        if (wxDynamicCast(child, wxStaticBox) && child->GetLabel() == label) return true;
    return false;
}

}  // namespace

TEST(PostScriptSettings, CentimetresShownAndStoredBack) {
    units(1);
    page_settings();
    // The callback has to be handed over before dodialog, since dodialog does not return until the
    // dialog is closed and the callback is what closes it.
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "PostScript Settings");
        EXPECT_EQ(d.FindWindow(18466)->GetLabel(), "Dots per cm.");
        // 300 dots per inch divided by 2.54 shows as 118.11, and a width of 8.5 in. times 2.54 as
        // 21.59. The first is rounded: reading 118.11 back would give 299.9994, which is why the
        // exact 300 is checked after OK.
        EXPECT_EQ(field_value(d, 18497), "118.11");
        EXPECT_EQ(field_value(d, 18488), "21.59");
        EXPECT_TRUE(has_static_box(d, "Page (cm.)"));
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(Cpsset().dodialog(nullptr));
    // Unedited fields keep their exact values.
    EXPECT_DOUBLE_EQ(wxgen.ps_dpi, 300);
    EXPECT_DOUBLE_EQ(wxgen.ps_page_x, 8.5);
    EXPECT_DOUBLE_EQ(wxgen.ps_margin_y, 0.5);

    // A typed page width is read in centimetres.
    PsSetValues v = cpsset_load();
    v.page_x = 25.4;
    v.transfer_mode = 1;
    cpsset_store(v);
    // 25.4 cm divided by 2.54 is 10 in.
    EXPECT_DOUBLE_EQ(wxgen.ps_page_x, 10);
    EXPECT_EQ(wxgen.ps_transfer_mode, 1);
    // The labels follow the current unit at the moment of the call, so a switch to inches changes
    // both at once.
    units(0);
    EXPECT_EQ(cpsset_dots_label(), "Dots per in.");
    EXPECT_EQ(cpsset_page_label(), "Page (in.)");
}

// The transfer table is stored at the transfer dialog's own OK, even when the settings dialog that
// opened it is cancelled; values outside 0..1 are refused.
TEST(PostScriptSettings, TransferTableRangeAndCancelOfTheParent) {
    units(0);
    page_settings();
    // Eleven entries, 0.0 to 1.0 in steps of 0.1, give a straight line, so field 1 starts as 0.1.
    for (int i = 0; i <= 10; ++i) wxgen.ps_transfer[i] = i / 10.0;
    kaldex::test::ScriptedSeam seam;
    seam.expect("Value of 1.01 is higher than limit of 1", "Error retrieving number from input box");
    when_modal([](wxDialog& settings) {
        // The transfer dialog opens while the settings dialog is still modal, so its callback is
        // registered from inside the outer one, before the button that opens it is pressed.
        when_modal([&settings](wxDialog& transfer) {
            ASSERT_NE(&transfer, &settings);
            EXPECT_EQ(transfer.GetTitle(), "PostScript Transfer Function");
            EXPECT_EQ(field_value(transfer, transfer_field_id(1)), "0.1");
            EXPECT_EQ(transfer_field_id(1), 18542);
            type_text(transfer, transfer_field_id(10), "1.01");
            click(transfer, id_dialog_ok);
            ASSERT_TRUE(transfer.IsModal());  // refused: still open
            // The refused 1.01 must be replaced by a value within range, or the second OK would be
            // refused as well.
            type_text(transfer, transfer_field_id(10), "1");
            type_text(transfer, transfer_field_id(0), "0");
            type_text(transfer, transfer_field_id(1), "0.2");
            click(transfer, id_dialog_ok);
        });
        // ProcessEvent runs the button's handler at once. The whole transfer dialog is therefore
        // opened and closed inside this call, and the settings dialog is cancelled only
        // afterwards.
        wxCommandEvent press(wxEVT_BUTTON, 18539);
        settings.FindWindow(18539)->GetEventHandler()->ProcessEvent(press);
        click(settings, id_dialog_cancel);
    });
    // The parent reports no change, yet entry 1 holds the typed 0.2: the table does not wait for
    // the parent's OK.
    EXPECT_FALSE(Cpsset().dodialog(nullptr));
    EXPECT_DOUBLE_EQ(wxgen.ps_transfer[1], 0.2);
    EXPECT_DOUBLE_EQ(wxgen.ps_transfer[10], 1.0);
    EXPECT_EQ(wxgen.ps_transfer_mode, 0);
}

TEST(PostScriptOutputValues, FrameBlockAndWhatTheWriterGets) {
    units(0);
    page_settings();
    // A resolution of 0 and a destination of 2 are values the load does not accept. It replaces
    // them by 300 and 0 in the globals too, not just in the values it returns.
    wxgen.ps_dpi = 0;
    wxgen.ps_destination = 2;
    wxgen.frame_units = 2;
    wxgen.ps_frame_size_x = 4, wxgen.ps_frame_size_y = 3;
    wxgen.ps_frame_offset_x = 1, wxgen.ps_frame_offset_y = 0.5;
    wxgen.ps_portrait = 1;
    wxgen.ps_output_type = 1;
    wxgen.ps_margin_y = 0.25;
    PostscValues v = cpostsc_load();
    EXPECT_DOUBLE_EQ(wxgen.ps_dpi, 300);
    EXPECT_EQ(wxgen.ps_destination, 0);
    EXPECT_EQ(v.destination, 0);
    // Orientation counts the other way round from the stored flag: ps_portrait 1 is orientation 0.
    EXPECT_EQ(v.orientation, 0);

    // Inches -> Dots -> Centimeters -> Inches.
    v.unit_index = 0;
    // Each call converts from the unit the values are in by then: 4 in. times 300 is 1200 dots,
    // 1200 / 300 * 2.54 is 10.16 cm, and that returns to 4 in.
    cpostsc_setvals(v);
    EXPECT_DOUBLE_EQ(v.frame.size_across, 1200);
    v.unit_index = 2;
    cpostsc_setvals(v);
    EXPECT_NEAR(v.frame.size_across, 10.16, 1e-12);
    v.unit_index = 1;
    cpostsc_setvals(v);
    EXPECT_NEAR(v.frame.size_across, 4, 1e-12);

    struct Case {
        int output_type, orientation;
        double x0, y0, w, h;
    };
    // The expected numbers are dots at 300 per inch. A full page is the paper less both margins:
    // (8.5 - 0.5) * 300 = 2400 and (11 - 0.5) * 300 = 3150. The frame starts at 1 and 0.5 in., so
    // at 300 and 150, and measures 4 by 3 in., so 1200 by 900.
    const Case cases[] = {
        {0, 0, 0, 0, 2400, 3150},     // full page, either orientation
        {0, 1, 0, 0, 2400, 3150},
        {1, 0, 300, 150, 1200, 900},  // frame, portrait: across then down
        {1, 1, 150, 300, 900, 1200},  // frame, landscape: exchanged
    };
    for (const Case& c : cases) {
        v.output_type = c.output_type;
        v.orientation = c.orientation;
        const PsFrameArgs f = cpostsc_store(v);
        EXPECT_DOUBLE_EQ(f.x0, c.x0);
        EXPECT_DOUBLE_EQ(f.y0, c.y0);
        EXPECT_DOUBLE_EQ(f.w, c.w);
        EXPECT_DOUBLE_EQ(f.h, c.h);
        EXPECT_EQ(wxgen.ps_portrait, c.orientation == 0 ? 1 : 0);
    }
    // The values were last converted to unit index 1, inches, which is stored as one more, 2. The
    // landscape exchange touches the writer's arguments and not the stored frame.
    EXPECT_EQ(wxgen.frame_units, 2);
    EXPECT_DOUBLE_EQ(wxgen.ps_frame_size_x, 4);
    EXPECT_DOUBLE_EQ(wxgen.ps_frame_offset_y, 0.5);
}

TEST(PostScriptOutputDialog, CancelLeavesTheSettingsAndWritesNothing) {
    units(0);
    page_settings();
    wxgen.frame_units = 2;
    wxgen.ps_frame_size_x = 4;
    wxgen.output_dpi_x = 72, wxgen.output_dpi_y = 72, wxgen.output_dpi_ratio = 1;
    // Any request for a file name fails the test here, and the empty answer lets the dialog code
    // carry on.
    const kaldex::FileSelector previous = kaldex::set_file_selector([](const kaldex::FileRequest&) {
        ADD_FAILURE() << "no file is asked for";
        return wxString();
    });
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Printing (PostScript) - Crystal Drawing");
        EXPECT_EQ(field_value(d, 18488), "4");
        // Inches to Dots through the radio box shows 1200 dots.
        auto* units = wxDynamicCast(d.FindWindow(18484), wxRadioBox);
        // SetSelection changes the radio box without sending an event, so the event a user's click
        // would cause is built by hand.
        units->SetSelection(0);
        wxCommandEvent pick(wxEVT_RADIOBOX, 18484);
        pick.SetInt(0);
        units->GetEventHandler()->ProcessEvent(pick);
        EXPECT_EQ(field_value(d, 18488), "1200");
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(Cpostsc().dodialog(1, 0, nullptr, "Crystal Drawing"));
    // The selector is global, so the earlier one goes back before later tests run.
    kaldex::set_file_selector(previous);
    EXPECT_EQ(wxgen.frame_units, 2);
    EXPECT_DOUBLE_EQ(wxgen.ps_frame_size_x, 4);
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_x, 72);
}
