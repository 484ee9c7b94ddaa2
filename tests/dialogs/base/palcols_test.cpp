// The colour picker: palette entries and the custom colour, driven through its radio buttons.
#include "gui_test_env.h"

#include "choosers.h"
#include "model/colours.h"
#include "palcols.h"

#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

namespace {

using kaldex::test::click;
using kaldex::test::when_modal;

// Palette entry k: red 10k, green 128, blue 255 - k.
void fill_palette() {
    // Entry numbers and the three components both count from 1 here. Each entry gets its own red
    // and blue, so a mix-up of two entries shows in the result: entry 6 is 60, 128, 249. Red
    // reaches 160 at entry 16, so every value stays within 0 to 255.
    for (int k = 1; k <= 16; ++k) {
        bc.color_palettes[0][k][1] = 10 * k;
        bc.color_palettes[0][k][2] = 128;
        bc.color_palettes[0][k][3] = 255 - k;
        bc.color_palettes[1][k][1] = 1;  // the other palette plays no part
    }
}

// Select the radio button of entry k as a click does.
void select_entry(wxDialog& d, int k) {
    // Button 9100 stands for the custom colour and 9101 to 9116 for the palette entries, so k may
    // be 0. A failed ASSERT leaves only this helper; the calling test runs on without the click.
    auto* radio = wxDynamicCast(d.FindWindow(9100 + k), wxRadioButton);
    ASSERT_NE(radio, nullptr);
    // SetValue changes the button but sends no event, so the event is built by hand. The button is
    // set first, so that a handler that looks at it finds the new state.
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, 9100 + k);
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
}

// The tests start with a known palette and with 1, 2, 3 as the caller's colour. Finding 1, 2, 3
// again afterwards is how they show that the dialog stored nothing new.
class PalcolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fill_palette();
        wxgen.picked_color = rgb2cref(1, 2, 3);
    }
    // The chooser outlives a single test, while the lambda of one test holds a reference to that
    // test's locals. Clearing it here keeps a later test from calling into variables that are
    // gone.
    void TearDown() override { kaldex::set_colour_chooser(nullptr); }
};

TEST_F(PalcolsTest, LabelsAndLayout) {
    // Each component is padded on the left to three characters, so 0 becomes two blanks and a
    // zero.
    EXPECT_EQ(palcols_label(0, 128, 255), "  0 128 255");
    Cpalcols dialog;
    // The script has to be registered before dodialog is called, because dodialog returns only
    // when the dialog ends. For the same reason the script must finish by closing the dialog.
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Select Color");
        EXPECT_EQ(d.GetSize(), wxSize(564, 330));
        EXPECT_EQ(d.FindWindow(9100)->GetLabel(), "  1   2   3");
        EXPECT_EQ(d.FindWindow(9103)->GetLabel(), " 30 128 252");
        EXPECT_EQ(d.FindWindow(9116)->GetLabel(), "160 128 239");
        EXPECT_TRUE(wxDynamicCast(d.FindWindow(9100), wxRadioButton)->GetValue());
        // Entry 6 sits in column 1, row 1, its radio button right below its swatch.
        EXPECT_EQ(d.FindWindow(6145)->GetPosition(), wxPoint(118, 110));
        // The swatch starts at y 110 and is 30 high, which puts the button at 140.
        EXPECT_EQ(d.FindWindow(9106)->GetPosition(), wxPoint(118, 140));
        // The swatch controls stay hidden but keep their positions. The painting test below finds
        // the colour of entry 6 at the place of control 6145.
        for (int id = 6140; id <= 6156; ++id) EXPECT_FALSE(d.FindWindow(id)->IsShown()) << id;
        EXPECT_EQ(d.FindWindow(6001)->GetLabel(), "Colors in current KALDEX palette");
        for (wxWindow* child : d.GetChildren())
            EXPECT_EQ(child->GetLabel().Find("back edges"), wxNOT_FOUND) << "the name is not shown";
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(dialog.dodialog("back edges", nullptr));
    EXPECT_EQ(wxgen.picked_color, rgb2cref(1, 2, 3));
}

TEST_F(PalcolsTest, OkAtOnceKeepsTheCallersColour) {
    Cpalcols dialog;
    // Nothing is selected by hand, so the custom button is still set from the start. It holds the
    // caller's colour, and OK stores that same value.
    when_modal([](wxDialog& d) { click(d, id_dialog_ok); });
    EXPECT_TRUE(dialog.dodialog("x", nullptr));
    EXPECT_EQ(wxgen.picked_color, rgb2cref(1, 2, 3));
}

TEST_F(PalcolsTest, APaletteEntryChosen) {
    Cpalcols dialog;
    when_modal([](wxDialog& d) {
        // Two choices in a row show that the second replaces the first: the result is entry 3 with
        // 30, 128, 252, not entry 5.
        select_entry(d, 5);
        select_entry(d, 3);
        int set = 0;
        for (int id = 9100; id <= 9116; ++id)
            set += wxDynamicCast(d.FindWindow(id), wxRadioButton)->GetValue() ? 1 : 0;
        EXPECT_EQ(set, 1) << "exactly one radio button is set";
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dialog.dodialog("x", nullptr));
    EXPECT_EQ(wxgen.picked_color, rgb2cref(30, 128, 252));
}

TEST_F(PalcolsTest, ACustomColourCountsOnlyWhenItsButtonIsSelected) {
    int asked_with = -1;
    // This stands in for the colour dialog. It records the colour it is opened with, and returning
    // true means that a colour was chosen.
    kaldex::set_colour_chooser([&](wxWindow*, int colour, int& chosen) {
        asked_with = colour;
        chosen = rgb2cref(200, 100, 50);
        return true;
    });
    Cpalcols with_entry;
    when_modal([](wxDialog& d) {
        select_entry(d, 5);
        // The custom label changes at once, while the selection stays on entry 5. OK therefore
        // stores 50, 128, 250.
        click(d, 6139);
        EXPECT_EQ(d.FindWindow(9100)->GetLabel(), "200 100  50");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(with_entry.dodialog("x", nullptr));
    EXPECT_EQ(asked_with, rgb2cref(1, 2, 3));
    EXPECT_EQ(wxgen.picked_color, rgb2cref(50, 128, 250)) << "entry 5 stays chosen";

    // The first dialog stored the colour of entry 5, so the caller's colour is put back before the
    // second one opens.
    wxgen.picked_color = rgb2cref(1, 2, 3);
    Cpalcols with_custom;
    when_modal([](wxDialog& d) {
        select_entry(d, 5);
        click(d, 6139);
        // The same steps as before, except that the custom button is selected last; this alone
        // makes 200, 100, 50 the result.
        select_entry(d, 0);
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(with_custom.dodialog("x", nullptr));
    EXPECT_EQ(wxgen.picked_color, rgb2cref(200, 100, 50));
}

TEST_F(PalcolsTest, ACancelledColourDialogKeepsTheCustomColour) {
    // The lambda fills in a colour and still returns false, so the dialog has to go by the return
    // value and ignore the colour.
    kaldex::set_colour_chooser([](wxWindow*, int, int& chosen) {
        chosen = 0x123456;
        return false;
    });
    Cpalcols dialog;
    when_modal([](wxDialog& d) {
        click(d, 6139);
        EXPECT_EQ(d.FindWindow(9100)->GetLabel(), "  1   2   3");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dialog.dodialog("x", nullptr));
    EXPECT_EQ(wxgen.picked_color, rgb2cref(1, 2, 3));
}

TEST_F(PalcolsTest, EscapeAndCloseBoxLeaveTheColour) {
    // Round 0 leaves with the Escape key and round 1 by closing the window. Entry 7 is selected
    // first, so there is a choice to be dropped.
    for (int way = 0; way < 2; ++way) {
        Cpalcols dialog;
        when_modal([way](wxDialog& d) {
            select_entry(d, 7);
            if (way == 0) {
                wxKeyEvent escape(wxEVT_CHAR_HOOK);
                escape.m_keyCode = WXK_ESCAPE;
                d.GetEventHandler()->ProcessEvent(escape);
            } else {
                d.Close();
            }
        });
        EXPECT_FALSE(dialog.dodialog("x", nullptr));
        EXPECT_EQ(wxgen.picked_color, rgb2cref(1, 2, 3));
    }
}

TEST_F(PalcolsTest, SwatchesArePaintedInTheirColours) {
    Cpalcols dialog;
    wxImage picture;
    when_modal([&picture](wxDialog& d) {
        // The condition never becomes true, so the call just lets events run for its whole time
        // limit and the window can appear before the picture is taken.
        kaldex::test::pump_until([] { return false; }, 300);
        d.Refresh();
        d.Update();
        kaldex::test::pump_until([] { return false; }, 200);
        wxClientDC dc(&d);
        const wxSize size = d.GetClientSize();
        wxBitmap shot(size);
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.GetWidth(), size.GetHeight(), &dc, 0, 0);
        // The bitmap must be released from the memory DC before it is converted to an image.
        memory.SelectObject(wxNullBitmap);
        picture = shot.ConvertToImage();
        click(d, id_dialog_cancel);
    });
    dialog.dodialog("x", nullptr);
    // The picture is filled by the script while the dialog is open. The first point read below is
    // the middle of the swatch: 118 + 50 and 110 + 15.
    ASSERT_TRUE(picture.IsOk());
    // Inside the swatch of entry 6 (at 118, 110, 100 x 30) and of the custom colour.
    EXPECT_EQ(wxColour(picture.GetRed(168, 125), picture.GetGreen(168, 125), picture.GetBlue(168, 125)),
              wxColour(60, 128, 249));
    EXPECT_EQ(wxColour(picture.GetRed(498, 177), picture.GetGreen(498, 177), picture.GetBlue(498, 177)),
              wxColour(1, 2, 3));
}

// The selection rule is checked here without a window. Selection 0 stores the custom colour as it
// is, while 16 packs the three palette components. Red goes into the low byte, so 255, 0, 0
// becomes 255. The components count from 0 here, unlike those in bc.color_palettes.
TEST(PalcolsValues, StoreTakesTheSelectedColour) {
    PalcolsValues values;
    values.custom_colour = 0x0A0B0C;
    values.palette[16][0] = 255;
    values.palette[16][1] = 0;
    values.palette[16][2] = 0;
    values.selection = 0;
    palcols_store(values);
    EXPECT_EQ(wxgen.picked_color, 0x0A0B0C);
    values.selection = 16;
    palcols_store(values);
    EXPECT_EQ(wxgen.picked_color, 255);
}

}  // namespace
