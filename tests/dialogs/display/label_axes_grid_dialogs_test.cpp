// The "Face Index Labels", "Crystal Axes" and "Scale Grid" dialogs: their values to and from the
// blocks, the ranges they hold the fields to, the shared label font, "Locate With Mouse", and
// the colour groups.
#include "../base/gui_test_env.h"

#include "choosers.h"
#include "crystal_axes_dialog.h"
#include "face_labels_dialog.h"
#include "scale_grid_dialog.h"
#include "scripted_seam.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <cstring>
#include <string>

namespace {

using kaldex::test::click;
using kaldex::test::expect_refused;
using kaldex::test::field_value;
using kaldex::test::ok_untouched;
using kaldex::test::ScriptedSeam;
using kaldex::test::type_text;
using kaldex::test::when_modal;

using kaldex::test::int_caption;
using kaldex::test::real_caption;

void set_face(const char* face) {
    // The buffer is cleared first and the copy stops one byte short of its end. strncpy writes no
    // terminator when the name fills its limit, so the last byte has to be zero already.
    std::memset(bc.label_font_face, 0, sizeof bc.label_font_face);
    std::strncpy(bc.label_font_face, face, sizeof bc.label_font_face - 1);
}

// Sets the label fields that the tests compare afterwards. Stored offsets are multiplied by the
// unit factor for display and divided by it on the way back, so a stored 1.0 is shown as 2.54.
class LabelsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        wxgen.unit_factor = 2.54;
        bc.labels_mode = 1;
        bc.labels_back_faces = 0;
        bc.labels_parentheses = 1;
        bc.labels_signs_before = 0;
        bc.label_offset_right = 1.0;
        bc.label_offset_up = -0.1;
        bc.labels_opaque = 0;
        bc.labels_pen = 2;
        bc.labels_color_front = 0x0000FF;
        bc.labels_color_back = 0x00FF00;
        // The size is stored with a sign, but the description shows it without: -12 reads 12 pt.
        bc.label_font_size = -12;
        set_face("DejaVu Sans");
    }
};

TEST_F(LabelsDialog, OffsetsInTheDisplayUnitRoundTripExactly) {
    LabelsValues v = labels_load();
    EXPECT_DOUBLE_EQ(v.offset_right, 2.54);
    EXPECT_DOUBLE_EQ(v.offset_up, -0.254);
    labels_store(v);
    // The exact comparison is meant: multiplying by 2.54 and dividing again may change the last
    // bit, so an unchanged field must keep the stored number and not a recomputed one.
    EXPECT_EQ(bc.label_offset_right, 1.0);
    EXPECT_EQ(bc.label_offset_up, -0.1) << "unchanged: the stored value exactly";
    // 5.08 in the display unit is stored as 5.08 / 2.54 = 2.
    v.offset_up = 5.08;
    labels_store(v);
    EXPECT_DOUBLE_EQ(bc.label_offset_up, 2.0);
    wxgen.unit_factor = 1.0;
    EXPECT_DOUBLE_EQ(labels_load().offset_right, 1.0);
}

TEST_F(LabelsDialog, FontDescriptionAndTheBoundedFace) {
    EXPECT_EQ(font_description("DejaVu Sans", -12), "DejaVu Sans - 12 pt");
    _letter font{};
    font.point_size = 20;
    // The name is made longer than the block's buffer, and the zeros from font{} behind it end the
    // string. The store has to cut it and keep room for the terminator.
    std::memset(font.face_name, 'x', 200);
    store_label_font(font);
    EXPECT_EQ(std::strlen(bc.label_font_face), sizeof bc.label_font_face - 1);
    EXPECT_EQ(bc.label_font_size, 20);
}

TEST_F(LabelsDialog, OffsetRangeAndColourRange) {
    ScriptedSeam seam;
    // The messages are queued in the order in which the handler below types the bad values.
    seam.expect("Value of 500.5 is higher than limit of 500", real_caption);
    seam.expect("Value of 300 is higher than limit of 255", int_caption);
    Clabels dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Face Index Labels");
        EXPECT_EQ(static_cast<Validialog&>(d).help_page(), "hidd_display_labels.htm");
        EXPECT_EQ(field_value(d, 6466), "2.54");
        EXPECT_EQ(d.FindWindow(6108)->GetLabel(), "DejaVu Sans - 12 pt");
        EXPECT_EQ(wxDynamicCast(d.FindWindow(6092), wxRadioBox)->GetSelection(), 1);
        // The limit applies to the value as shown, not as stored: 500 is accepted and stored as
        // 500 / 2.54, about 196.85.
        expect_refused(d, 6466, {"500.5"});
        type_text(d, 6466, "500");
        type_text(d, 6467, "-500");
        expect_refused(d, 6468, {"300"});  // label colours are held to 0..255 like every colour group
        type_text(d, 6468, "255");
        // Red is the low byte of a colour, so typing 1 turns the back colour 0x00FF00 into
        // 0x00FF01.
        type_text(d, 6473, "1");
        wxDynamicCast(d.FindWindow(6092), wxRadioBox)->SetSelection(2);
        wxDynamicCast(d.FindWindow(6106), wxRadioBox)->SetSelection(1);
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_DOUBLE_EQ(bc.label_offset_right, 500 / 2.54);
    EXPECT_DOUBLE_EQ(bc.label_offset_up, -500 / 2.54);
    EXPECT_EQ(bc.labels_color_front, 0x0000FF);
    EXPECT_EQ(bc.labels_color_back, 0x00FF01) << "stored with back faces unlabelled too";
    EXPECT_EQ(bc.labels_mode, 2);
    EXPECT_EQ(bc.labels_opaque, 1);
}

TEST_F(LabelsDialog, AFontChosenSurvivesCancel) {
    // Replaces the font dialog with a function that returns a fixed font, so no second window has
    // to be worked from the test.
    kaldex::set_font_chooser([](wxWindow*, const wxFont&, wxFont& chosen) {
        chosen = wxFont(wxFontInfo(18).FaceName("DejaVu Serif"));
        return true;
    });
    Clabels dialog;
    when_modal([](wxDialog& d) {
        // This offset is typed only to be thrown away: Cancel must drop it while the font stays.
        type_text(d, 6466, "7");
        click(d, 6464);
        EXPECT_EQ(d.FindWindow(6108)->GetLabel(), "DejaVu Serif - 18 pt");
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr));
    // The chooser is global, so it is put back before the test ends and cannot answer for a later
    // one.
    kaldex::set_font_chooser(nullptr);
    // The font button writes to the block at once and not through OK, so Cancel has nothing to
    // undo.
    EXPECT_STREQ(bc.label_font_face, "DejaVu Serif");
    EXPECT_EQ(bc.label_font_size, 18);
    EXPECT_EQ(bc.label_offset_right, 1.0) << "everything else as it was";
}

TEST_F(LabelsDialog, ReplotUncheckedStoresWithoutRedraw) {
    Clabels dialog;
    when_modal([](wxDialog& d) {
        wxDynamicCast(d.FindWindow(6070), wxCheckBox)->SetValue(false);
        wxDynamicCast(d.FindWindow(6174), wxCheckBox)->SetValue(true);
        click(d, id_dialog_ok);
    });
    // False here tells the caller not to redraw; it does not mean that nothing was stored, as the
    // next check shows.
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.labels_back_faces, 1);
}

// Sets the axis fields the tests compare, along with the label font, which this dialog shares with
// the face labels.
class AxesDialog : public ::testing::Test {
protected:
    void SetUp() override {
        bc.show_axes = 1;
        bc.axes_dashed = 0;
        bc.axes_scale = 1.5;
        bc.axes_include_in_scaling = 1;
        wxgen.axes_disp_h = wxgen.axes_disp_v = 0.0;
        bc.axes_displacement_ff = 0.0;
        bc.color_axes = 0x000080;
        bc.pattern_axes = 15;
        bc.pen_axes = 1;
        // Ticking control 6101 is expected to set this field; show_axes above is a separate one.
        bc.axes_shown = 0;
        bc.axes_label_scale = 1.3;
        wxgen.cursor_mode = cursor_mode_identify;
        set_face("DejaVu Sans");
        bc.label_font_size = 12;
    }
};

TEST_F(AxesDialog, LabelScaleRangeAndTheOtherFieldsFree) {
    ScriptedSeam seam;
    seam.expect("Value of 0.09 is lower than limit of 0.1", real_caption);
    seam.expect("Value of 10.5 is higher than limit of 10", real_caption);
    Caxesunit dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Crystal Axes");
        EXPECT_EQ(static_cast<Validialog&>(d).help_page(), "hidd_input2_axesunit.htm");
        EXPECT_EQ(field_value(d, 6066), "1.3");
        expect_refused(d, 6066, {"0.09", "10.5"});
        // The limits themselves are allowed: 10 is accepted here and 0.1 in the second dialog
        // below.
        type_text(d, 6066, "10");
        // The displacement and the pen are not held to a range, so 1e12 and -3 must be stored as
        // typed.
        type_text(d, 6098, "1e12");
        type_text(d, 6050, "-3");
        wxDynamicCast(d.FindWindow(6101), wxCheckBox)->SetValue(true);
        wxDynamicCast(d.FindWindow(6048), wxChoice)->SetSelection(4);
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.axes_label_scale, 10.0);
    EXPECT_EQ(wxgen.axes_disp_h, 1e12);
    EXPECT_EQ(bc.pen_axes, -3);
    EXPECT_EQ(bc.axes_shown, 1);
    EXPECT_EQ(bc.pattern_axes, 4);

    Caxesunit again;
    when_modal([](wxDialog& d) {
        type_text(d, 6066, "0.1");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(again.dodialog(nullptr));
    EXPECT_EQ(bc.axes_label_scale, 0.1);
}

TEST_F(AxesDialog, LocateWithMouseAsksThenStoresAndCloses) {
    ScriptedSeam seam;
    const char* question = "Next click in graphics window will locate the crystal axes";
    // Three clicks on the button give these four messages: the question cancelled, the question
    // accepted but the label scale refused, and the question accepted with valid fields.
    seam.expect(question, "", wxCANCEL);
    seam.expect(question, "", wxOK);
    seam.expect("Value of 20 is higher than limit of 10", real_caption);
    seam.expect(question, "", wxOK);
    Caxesunit dialog;
    when_modal([](wxDialog& d) {
        // Typed once and left in the field through all three clicks, so the block shows exactly
        // when the values are stored: 1.5 after the first two, 2.5 after the third.
        type_text(d, 6097, "2.5");
        click(d, 6103);
        ASSERT_TRUE(d.IsModal()) << "Cancel leaves the dialog open";
        EXPECT_EQ(bc.axes_scale, 1.5);
        // A label scale out of range is refused as OK refuses it; nothing is stored.
        type_text(d, 6066, "20");
        click(d, 6103);
        ASSERT_TRUE(d.IsModal());
        EXPECT_EQ(bc.axes_scale, 1.5);
        // The identify mode from the set-up is gone, but the locate mode, 2, must not begin while
        // a field is refused.
        EXPECT_EQ(wxgen.cursor_mode, 0);
        type_text(d, 6066, "2");
        // With the label scale valid, this click stores the fields, sets the cursor mode and
        // closes the dialog without OK.
        click(d, 6103);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr)) << "the caller does not repaint";
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.cursor_mode, 2);
    EXPECT_EQ(bc.axes_scale, 2.5);
    EXPECT_EQ(bc.axes_label_scale, 2.0);
}

TEST_F(AxesDialog, TheFontButtonChangesTheSharedLabelFont) {
    kaldex::set_font_chooser([](wxWindow*, const wxFont&, wxFont& chosen) {
        chosen = wxFont(wxFontInfo(9).FaceName("DejaVu Sans Mono"));
        return true;
    });
    Caxesunit dialog;
    when_modal([](wxDialog& d) {
        // The button has another number than the one in the labels dialog, but it changes the same
        // font fields of the block, again at once and regardless of Cancel.
        click(d, 6104);
        EXPECT_EQ(d.FindWindow(6108)->GetLabel(), "DejaVu Sans Mono - 9 pt");
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr));
    kaldex::set_font_chooser(nullptr);
    EXPECT_STREQ(bc.label_font_face, "DejaVu Sans Mono");
}

TEST_F(LabelsDialog, MultipliedOffsetsBeyondTheLimitPassUntouched) {
    bc.label_offset_right = 400.0;  // 1016 cm
    // This is -240, shown as -609.6 and so beyond -500 just as 1016 is beyond 500. A field the
    // user did not touch is neither checked nor rewritten.
    bc.label_offset_up = -0.24e3;
    ScriptedSeam seam;  // no message
    Clabels dialog;
    when_modal(ok_untouched);
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.label_offset_right, 400.0);
    EXPECT_EQ(bc.label_offset_up, -0.24e3);
}

// Sets a grid whose colour has three different bytes, so that a mix-up of channels shows: 0x102030
// is red 48, green 32, blue 16.
class GridDialog : public ::testing::Test {
protected:
    void SetUp() override {
        bc.grid_shown = 0;
        bc.grid_color = 0x102030;
        bc.grid_pattern = 3;
        bc.grid_pen = 1;
        bc.grid_interval = 1.0;
    }
};

TEST_F(GridDialog, IntervalAboveZeroUpToAThousand) {
    ScriptedSeam seam;
    seam.expect("Value of -1 is lower than limit of 0", real_caption);
    seam.expect("Value of 1001 is higher than limit of 1000", real_caption);
    // 0 passes the range check, whose lower limit is 0 itself, and is refused by a separate check
    // with its own message.
    seam.expect("The grid interval must be greater than 0", "Message");
    Cscgrid dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Scale Grid");
        EXPECT_EQ(static_cast<Validialog&>(d).help_page(), "hidd_display_grid.htm");
        EXPECT_EQ(field_value(d, 6042), "48");
        expect_refused(d, 6125, {"-1", "1001", "0"});
        type_text(d, 6125, "1000");
        type_text(d, 6050, "3");
        // Chosen by its text, not its position; the pattern stored for this entry is 15.
        wxDynamicCast(d.FindWindow(6048), wxChoice)->SetStringSelection("15 black");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.grid_interval, 1000.0);
    EXPECT_EQ(bc.grid_pattern, 15);
    EXPECT_EQ(bc.grid_pen, 3);
    EXPECT_EQ(bc.grid_shown, 0) << "unticked, and the rest stored all the same";
}

TEST_F(GridDialog, AnIntervalFromAFileBeyondTheLimitsPassesUntouched) {
    // One value above the upper limit and one that would be refused if typed. The long fraction
    // would betray a value read back from a shortened text.
    for (double stored : {2500.123456789, 0.0}) {
        bc.grid_interval = stored;
        // Created anew on each pass, so that a message in one pass cannot be taken for one of the
        // other.
        ScriptedSeam seam;  // no message
        Cscgrid dialog;
        when_modal(ok_untouched);
        EXPECT_TRUE(dialog.dodialog(nullptr)) << stored;
        EXPECT_EQ(bc.grid_interval, stored);
    }
}

TEST_F(GridDialog, CancelStoresNothingWhateverWasPicked) {
    wxgen.picked_color = 0;
    Cscgrid dialog;
    when_modal([](wxDialog& d) {
        // The tick, the colour and the interval are all changed, so a store of just one of them
        // before OK would be noticed.
        wxDynamicCast(d.FindWindow(6123), wxCheckBox)->SetValue(true);
        type_text(d, 6042, "7");
        type_text(d, 6125, "2");
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.grid_shown, 0);
    EXPECT_EQ(bc.grid_color, 0x102030);
    EXPECT_EQ(bc.grid_interval, 1.0);
}

TEST_F(GridDialog, ThePickerStartsFromTheFieldsAndFillsThem) {
    kaldex::set_colour_chooser([](wxWindow*, int, int& chosen) {
        chosen = 0x0A0B0C;
        return true;
    });
    Cscgrid dialog;
    when_modal([](wxDialog& d) {
        type_text(d, 6043, "99");
        // The handler for the inner dialog has to be registered before the click on 6046 below,
        // which opens the picker and waits for it to close.
        when_modal([](wxDialog& picker) {
            EXPECT_EQ(picker.GetTitle(), "Select Color");
            // Green 99 is 0x63 and replaces the 0x20 of 0x102030, which gives 0x106330. The picker
            // thus starts from the fields as typed and not from the stored colour.
            EXPECT_EQ(wxgen.picked_color, 0x106330) << "the fields' colour, green typed";
            click(picker, 6139);  // Custom
            click(picker, id_dialog_ok);
        });
        click(d, 6046);
        // 0x0A0B0C is taken apart from the low byte up: red 0x0C is 12, green 0x0B is 11 and blue
        // 0x0A is 10.
        EXPECT_EQ(field_value(d, 6042), "12");
        EXPECT_EQ(field_value(d, 6043), "11");
        EXPECT_EQ(field_value(d, 6044), "10");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    // Put back for the same reason as the font chooser: it would otherwise stay in force for later
    // tests.
    kaldex::set_colour_chooser(nullptr);
    EXPECT_EQ(bc.grid_color, 0x0A0B0C);
}

}  // namespace
