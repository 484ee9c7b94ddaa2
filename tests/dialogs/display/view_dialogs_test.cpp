// The appearance and view dialogs: the colour groups (line colours, background, shading, crystal
// colours), line patterns and attributes, perspective, stereo angle, anaglyph, scaling and
// centring: their values to and from the blocks, the ranges they hold the fields to, and what
// Cancel leaves.
#include "../base/gui_test_env.h"

#include "anaglyph_dialog.h"
#include "background_dialog.h"
#include "centering_dialog.h"
#include "choosers.h"
#include "crystal_colours_dialog.h"
#include "line_attributes_dialog.h"
#include "line_colours_dialog.h"
#include "line_patterns_dialog.h"
#include "palcols.h"
#include "perspective_dialog.h"
#include "scaling_dialog.h"
#include "scripted_seam.h"
#include "shading_dialog.h"
#include "shell_globals.h"
#include "stereo_angle_dialog.h"

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>

#include <cstring>

namespace {

using kaldex::test::click;
using kaldex::test::field_value;
using kaldex::test::ok_untouched;
using kaldex::test::refuse_then_accept;
using kaldex::test::ScriptedSeam;
using kaldex::test::type_text;
using kaldex::test::when_modal;

using kaldex::test::int_caption;
using kaldex::test::real_caption;

// The colour the swatch window paints now, read back from a bitmap it painted into.
wxColour swatch_colour(wxDialog& d, int id) {
    // The cast gives null when the id is missing or belongs to another kind of window. The invalid
    // colour returned then fails the caller's comparison instead of crashing here.
    auto* swatch = wxDynamicCast(d.FindWindow(id), ColourSwatch);
    if (!swatch) return wxColour();
    wxBitmap bitmap(20, 20);
    // The memory DC paints straight into the bitmap, so the result doesn't depend on a paint event
    // having reached the screen.
    wxMemoryDC dc(bitmap);
    swatch->render(dc, wxSize(20, 20));
    wxColour inside;
    // The pixel is taken from the middle of the 20 by 20 area, well away from its edges.
    dc.GetPixel(10, 10, &inside);
    return inside;
}

// Gives null for an id that isn't a radio box. The callers use the result unchecked, so a wrong id
// crashes the test.
wxRadioBox* radio(wxDialog& d, int id) { return wxDynamicCast(d.FindWindow(id), wxRadioBox); }

// Type each text into the field and press OK: the refused ones keep the dialog open.
class LineColours : public ::testing::Test {
protected:
    // Colours are packed with red in the low byte and blue in the high one: 0x112233 is red 51,
    // green 34, blue 17. The eight values all differ, so a field wired to the wrong line shows up.
    void SetUp() override {
        bc.color_edges_back = 0x000000;
        bc.color_edges_front = 0x0000FF;  // red
        bc.color_striations = 0x010203;
        bc.color_axes = 0x112233;
        bc.color_stnet_outline = 0x445566;
        bc.color_stnet_lower = 0x778899;
        bc.color_stnet_upper = 0xAABBCC;
        bc.color_edges_imag = 0xDDEEFF;
    }
};

TEST_F(LineColours, FieldsSwatchRangeAndStoreOfAllEight) {
    ScriptedSeam seam;
    seam.expect("Value of 300 is higher than limit of 255", int_caption);
    Clincol dialog;
    // The steps are queued first because dodialog blocks until the dialog closes; they run while
    // it is modal.
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Line Colors");
        EXPECT_EQ(static_cast<Validialog&>(d).help_page(), "hidd_input2_lincol.htm");
        EXPECT_EQ(field_value(d, 6309), "255");
        EXPECT_EQ(field_value(d, 6310), "0");
        EXPECT_EQ(swatch_colour(d, 6312), wxColour(255, 0, 0)) << "opens in the stored colour";
        EXPECT_EQ(field_value(d, 6075), "1") << "the striations' blue field";
        // The swatch takes the low byte of what is typed: 300 - 256 = 44. The range is only
        // enforced when OK is pressed.
        type_text(d, 6304, "300");
        EXPECT_EQ(swatch_colour(d, 6307), wxColour(44, 0, 0)) << "the swatch follows the typing";
        EXPECT_EQ(swatch_colour(d, 6312), wxColour(255, 0, 0)) << "the other lines keep theirs";
        click(d, id_dialog_ok);
        // A refused OK has to leave the dialog open. If it closed, the ASSERT leaves the lambda
        // before the steps below touch a finished dialog.
        ASSERT_TRUE(d.IsModal());
        // Red 0 and blue 255 with the untouched green 0 pack to 0xFF0000, which is the 16711680
        // expected below.
        type_text(d, 6304, "0");
        type_text(d, 6306, "255");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.color_edges_back, 16711680) << "(0, 0, 255)";
    // The lines nobody edited go out to three fields each and must come back as the same packed
    // value.
    EXPECT_EQ(bc.color_edges_front, 0x0000FF);
    EXPECT_EQ(bc.color_striations, 0x010203);
    EXPECT_EQ(bc.color_stnet_lower, 0x778899);
    EXPECT_EQ(bc.color_stnet_upper, 0xAABBCC);
    EXPECT_EQ(bc.color_edges_imag, 0xDDEEFF);
}

TEST_F(LineColours, PickerCancelKeepsTheFieldsAndDialogCancelStoresNothing) {
    // The stub replaces the system colour chooser and answers pure green. It stays installed until
    // it is reset, so the reset after the dialog is needed to keep it out of later tests.
    kaldex::set_colour_chooser([](wxWindow*, int, int& chosen) {
        chosen = 0x00FF00;
        return true;
    });
    Clincol dialog;
    when_modal([](wxDialog& d) {
        type_text(d, 6314, "7");
        // The picker's steps must be queued before the click that opens it, since that click
        // returns only after the nested modal picker has closed.
        when_modal([](wxDialog& picker) { click(picker, id_dialog_cancel); });
        click(d, 6318);
        EXPECT_EQ(field_value(d, 6314), "7");
        // The green part of the axes colour 0x112233 is 0x22, or 34.
        EXPECT_EQ(field_value(d, 6315), "34");
        when_modal([](wxDialog& picker) {
            // Custom calls the stub, and OK in the picker then carries its green into the fields
            // of the front edges only.
            click(picker, 6139);  // Custom
            click(picker, id_dialog_ok);
        });
        click(d, 6313);
        EXPECT_EQ(field_value(d, 6309), "0");
        EXPECT_EQ(field_value(d, 6310), "255");
        EXPECT_EQ(swatch_colour(d, 6312), wxColour(0, 255, 0));
        EXPECT_EQ(field_value(d, 6314), "7") << "the other groups keep what they show";
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr));
    kaldex::set_colour_chooser(nullptr);
    // The fields showed green by now, but the block still holds red: a picked line colour reaches
    // the block only through the dialog's own OK.
    EXPECT_EQ(bc.color_edges_front, 0x0000FF);
    EXPECT_EQ(bc.color_axes, 0x112233);
}

TEST(LinePatterns, ItemsPensAndTheRefusedPen) {
    bc.pattern_edges_back = 15;
    bc.pen_edges_back = 15;
    bc.pattern_striations = 99;  // outside the items: shown as the nearest
    bc.pen_striations = 0;
    bc.pattern_edges_imag = 6;
    bc.pen_edges_imag = 1;
    ScriptedSeam seam;
    // Pens are whole numbers, so 2.5 is refused. There is no lower limit at 0, as the -3 typed
    // further down is stored.
    seam.expect("'2.5' is invalid", int_caption);
    Clinpat dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Line Patterns and Pen Numbers");
        auto* choice = wxDynamicCast(d.FindWindow(6343), wxChoice);
        // Sixteen items, 0 to 15, where the item index is the pattern number itself. Only the two
        // ends have a colour name after the number.
        ASSERT_EQ(choice->GetCount(), 16u);
        EXPECT_EQ(choice->GetString(0), "0 white");
        EXPECT_EQ(choice->GetString(7), "7");
        EXPECT_EQ(choice->GetString(15), "15 black");
        EXPECT_EQ(choice->GetSelection(), 15);
        // The stored 99 lies past the last item, so the choice opens on 15.
        EXPECT_EQ(wxDynamicCast(d.FindWindow(6355), wxChoice)->GetSelection(), 15);
        wxDynamicCast(d.FindWindow(6343), wxChoice)->SetSelection(0);
        type_text(d, 6344, "-3");
        // This helper ends by pressing OK on the accepted text, which closes the dialog, so the
        // other edits must come before it.
        refuse_then_accept(d, 6358, {"2.5"}, "100");
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.pattern_edges_back, 0);
    EXPECT_EQ(bc.pen_edges_back, -3);
    EXPECT_EQ(bc.pen_edges_imag, 100);
    EXPECT_EQ(bc.pattern_edges_imag, 6);
    // OK writes back the item shown, so the out-of-range 99 is replaced by 15 even though nobody
    // touched that choice.
    EXPECT_EQ(bc.pattern_striations, 15);
}

// Sets up lengths held in inches and shown in centimetres: a stored dash of 0.2 appears as 0.2 *
// 2.54 = 0.508, and a width of 0.01 as 0.0254.
class LineAttributes : public ::testing::Test {
protected:
    void SetUp() override {
        wxgen.unit_factor = 2.54;
        wxgen.units_cm = 1;
        wxgen.dash_length = 0.2;
        wxgen.dash_ratio = 0.5;
        bc.line_width_screen = 0.01;
        bc.line_width_out = 0.0;
        bc.back_edge_style = 1;
    }
    // The unit settings are global and other dialogs convert with them too, so they go back to
    // inches after each test.
    void TearDown() override {
        wxgen.unit_factor = 1.0;
        wxgen.units_cm = 0;
    }
};

TEST_F(LineAttributes, CentimetresRatioRangeAndAPositiveDash) {
    // One seam serves both dialogs below, and its messages are listed in the order the refusals
    // happen. The third belongs to the second dialog, so done() is checked only at the end.
    ScriptedSeam seam;
    seam.expect("Value of -0.01 is lower than limit of 0", real_caption);
    seam.expect("Value of 1.01 is higher than limit of 1", real_caption);
    seam.expect("The dash length must be greater than 0", "Message");
    Ccrysedges dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Line Attributes");
        EXPECT_EQ(d.FindWindow(6063)->GetLabel(), "Dash length (cm):");
        EXPECT_EQ(d.FindWindow(6068)->GetLabel(), "Widths (cm):");
        EXPECT_EQ(field_value(d, 6064), "0.508");
        EXPECT_EQ(field_value(d, 6066), "0.0254");
        EXPECT_EQ(radio(d, 6060)->GetSelection(), 1);
        // Typing the same text still counts as an edit: 0.508 is parsed and divided by 2.54, so
        // the result is compared with DOUBLE_EQ. The width that wasn't typed must match exactly.
        type_text(d, 6064, "0.508");
        refuse_then_accept(d, 6065, {"-0.01", "1.01"}, "0");
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_DOUBLE_EQ(wxgen.dash_length, 0.2);
    EXPECT_EQ(wxgen.dash_ratio, 0.0);
    EXPECT_EQ(bc.line_width_screen, 0.01) << "unedited: exactly";

    // A second opening covers the other end of the ratio range, 1, since the first OK already
    // closed a dialog on 0.
    Ccrysedges again;
    when_modal([](wxDialog& d) {
        type_text(d, 6065, "1");
        // Zero itself is not allowed for the dash, so it gets its own message rather than a range
        // one. The accepted 1.27 cm is stored as 1.27 / 2.54 = 0.5.
        refuse_then_accept(d, 6064, {"0"}, "1.27");
    });
    EXPECT_TRUE(again.dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.dash_ratio, 1.0);
    EXPECT_DOUBLE_EQ(wxgen.dash_length, 0.5);
}

TEST_F(LineAttributes, BackEdgeItemsAndInchLabels) {
    // Overrides the fixture's centimetres. With a factor of 1 the field shows the stored 0.2 as it
    // is.
    wxgen.unit_factor = 1.0;
    wxgen.units_cm = 0;
    for (int item : {0, 1, 2}) {
        Ccrysedges dialog;
        when_modal([item](wxDialog& d) {
            EXPECT_EQ(d.FindWindow(6063)->GetLabel(), "Dash length (in.):");
            EXPECT_EQ(field_value(d, 6064), "0.2");
            radio(d, 6060)->SetSelection(item);
            wxDynamicCast(d.FindWindow(6059), wxCheckBox)->SetValue(false);
            click(d, id_dialog_ok);
        });
        // The return value tells whether to replot, not whether OK was pressed: it is false here
        // although the style was stored.
        EXPECT_FALSE(dialog.dodialog(nullptr)) << "Replot cleared";
        EXPECT_EQ(bc.back_edge_style, item);
    }
}

TEST(BackgroundColour, ThePickerHearsBackgroundOverTheGraphicsWindow) {
    // Each byte is 0xC8, so the three fields open on 200.
    wxgen.background_color = 0xC8C8C8;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "graphics");
    wxFrame* kept = grframe;
    // An empty frame takes the place of the graphics window so the test can check that the picker
    // is parented to it and not to the dialog.
    grframe = frame;
    Cbckgrnd dialog;
    when_modal([frame](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Background Color");
        // The ids are the red, green and blue fields, then the swatch, then the button that opens
        // the picker.
        kaldex::test::expect_colour_row(d, {6088, 6089, 6094, 6045, 6046}, "Select Color...");
        EXPECT_EQ(field_value(d, 6088), "200");
        EXPECT_EQ(swatch_colour(d, 6045), wxColour(200, 200, 200));
        type_text(d, 6088, "0");
        type_text(d, 6089, "0");
        type_text(d, 6094, "255");
        EXPECT_EQ(swatch_colour(d, 6045), wxColour(0, 0, 255));
        when_modal([frame](wxDialog& picker) {
            EXPECT_STREQ(static_cast<Cpalcols&>(picker).name(), "background");
            EXPECT_EQ(picker.GetParent(), frame);
            // The block still holds the grey at this point. The preset comes from the typed (0, 0,
            // 255), which packs to 0xFF0000.
            EXPECT_EQ(wxgen.picked_color, 0xFF0000) << "preset from the fields";
            click(picker, id_dialog_cancel);
        });
        click(d, 6046);
        EXPECT_EQ(field_value(d, 6094), "255");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    // The global is put back before the frame is destroyed, so it isn't left pointing at a window
    // that is going away.
    grframe = kept;
    frame->Destroy();
    EXPECT_EQ(wxgen.background_color, 0xFF0000);
}

TEST(PerspectiveAndStereo, BothBoundsAcceptedAndBeyondRefused) {
    wxgen.persp_distance = 40.0;
    wxgen.persp_on = 0;
    ScriptedSeam seam;
    seam.expect("Value of 1000.5 is higher than limit of 1000", real_caption);
    seam.expect("Value of -0.5 is lower than limit of 0", real_caption);
    Cperspec perspective;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Perspective");
        EXPECT_EQ(static_cast<Validialog&>(d).help_page(), "hidd_input2_perspec.htm");
        // The limits themselves are valid: 1000 is accepted here and 0 in the second dialog, while
        // half a unit beyond either is refused.
        refuse_then_accept(d, 6019, {"1000.5", "-0.5"}, "1000");
    });
    EXPECT_TRUE(perspective.dodialog(nullptr));
    EXPECT_EQ(wxgen.persp_distance, 1000.0) << "stored with perspective left off";
    EXPECT_EQ(wxgen.persp_on, 0);
    Cperspec again;
    when_modal([](wxDialog& d) {
        wxDynamicCast(d.FindWindow(6069), wxCheckBox)->SetValue(true);
        refuse_then_accept(d, 6019, {}, "0");
    });
    EXPECT_TRUE(again.dodialog(nullptr));
    EXPECT_EQ(wxgen.persp_distance, 0.0);
    EXPECT_EQ(wxgen.persp_on, 1);

    seam.expect("Value of -90.5 is lower than limit of -90", real_caption);
    seam.expect("Value of 90.5 is higher than limit of 90", real_caption);
    for (const char* accepted : {"-90", "0", "90"}) {
        Cstpairs stereo;
        // The refused texts are tried only in the round for -90, because the seam expects each of
        // the two messages once.
        const bool first = accepted[0] == '-';
        when_modal([accepted, first](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Stereopair Angle");
            if (first)
                refuse_then_accept(d, 6019, {"-90.5", "90.5"}, accepted);
            else
                refuse_then_accept(d, 6019, {}, accepted);
        });
        EXPECT_TRUE(stereo.dodialog(nullptr));
        EXPECT_EQ(wxgen.stereo_angle, std::atof(accepted));
    }
    EXPECT_TRUE(seam.done());
}

TEST(Anaglyph, RedMovesWithTheBackgroundAndThePairComesBack) {
    bc.anaglyph_option_a = 0x000000;
    bc.anaglyph_option_b = 0xFFFFFF;
    // Pair 0 is red with blue, 1 red with green, 2 red with cyan. On background 0 red is colour 1
    // and its partner colour 2; on background 1 they swap, so {1, 2} gives cyan 0xFFFF00 first and
    // red 0x0000FF second.
    const struct { int background, pair, colour1, colour2; } cases[] = {
        {0, 0, 0x0000FF, 0xFF0000}, {0, 1, 0x0000FF, 0x00FF00}, {0, 2, 0x0000FF, 0xFFFF00},
        {1, 0, 0xFF0000, 0x0000FF}, {1, 1, 0x00FF00, 0x0000FF}, {1, 2, 0xFFFF00, 0x0000FF},
    };
    for (const auto& c : cases) {
        AnaglyphValues v;
        v.angle = 120.0;  // no range here
        v.background = c.background;
        v.pair = c.pair;
        anaglyph_store(v);
        EXPECT_EQ(wxgen.anaglyph_color1, c.colour1) << c.background << c.pair;
        EXPECT_EQ(wxgen.anaglyph_color2, c.colour2) << c.background << c.pair;
        EXPECT_EQ(wxgen.anaglyph_background, c.background ? 0xFFFFFF : 0x000000);
        // The pair has to be worked out again from the stored colours, reading the partner from
        // whichever slot red isn't in for that background.
        const AnaglyphValues back = anaglyph_load();
        EXPECT_EQ(back.pair, c.pair);
        EXPECT_EQ(back.background, c.background);
        EXPECT_EQ(back.angle, 120.0);
    }
    // The loop ended on background 1, where the partner is colour 1. Going back to 0 makes colour
    // 2 the partner, and grey matches none of the three pairs.
    wxgen.anaglyph_background_white = 0;
    wxgen.anaglyph_color2 = 0x808080;
    EXPECT_EQ(anaglyph_load().pair, 2) << "any other partner opens on red/cyan";
}

TEST(Anaglyph, DialogOpensOnTheStoredChoicesAndTakesAnyAngle) {
    wxgen.anaglyph_background_white = 1;
    wxgen.anaglyph_color1 = 0x00FF00;
    // On the white background green in colour 1 is the partner, so both radio boxes should open on
    // item 1.
    wxgen.anaglyph_color2 = 0x0000FF;
    wxgen.stereo_angle = 3.0;
    Canaglyph dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Anaglyph Settings");
        EXPECT_EQ(radio(d, 6092)->GetSelection(), 1);
        EXPECT_EQ(radio(d, 6106)->GetSelection(), 1);
        type_text(d, 6019, "120");
        // Changing only the background swaps the colours on OK: red moves to colour 1 and green to
        // colour 2. The angle of 120 is kept, although the stereopair dialog stops at 90.
        radio(d, 6092)->SetSelection(0);
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_EQ(wxgen.stereo_angle, 120.0);
    EXPECT_EQ(wxgen.anaglyph_color1, 0x0000FF);
    EXPECT_EQ(wxgen.anaglyph_color2, 0x00FF00);
}

TEST(Scaling, ModeItemsRescaleRangeUnitsAndPositiveFactors) {
    // Items and modes are not numbered alike: item 0 is mode 1 and item 1 is mode 0. Unknown modes
    // such as 7 or -1 open on item 0 and would be stored as 1.
    const struct { int mode, item, stored; } modes[] = {{1, 0, 1}, {0, 1, 0}, {2, 2, 2}, {7, 0, 1}, {-1, 0, 1}};
    for (const auto& m : modes) {
        wxgen.scale_mode = m.mode;
        EXPECT_EQ(scaling_load().mode_item, m.item) << m.mode;
        EXPECT_EQ(scaling_mode_of_item(scaling_load().mode_item), m.stored) << m.mode;
    }
    wxgen.scale_mode = 0;
    wxgen.rescale_factor = 1.0;
    wxgen.fixed_scale_screen = wxgen.fixed_scale_print = wxgen.fixed_scale_pen = 1.0;
    wxgen.unit_factor = 2.54;
    wxgen.units_cm = 1;
    // The unit shown beside the factors comes from this table, so both names are filled in before
    // the dialog is built.
    std::strcpy(wxgen.unit_names[0], "in.");
    std::strcpy(wxgen.unit_names[1], "cm.");
    ScriptedSeam seam;
    seam.expect("Value of 0.099 is lower than limit of 0.1", real_caption);
    seam.expect("Value of 100.5 is higher than limit of 100", real_caption);
    seam.expect("The fixed scale factors must be greater than 0", "Message");
    Cscaling dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Scaling");
        EXPECT_EQ(radio(d, 6092)->GetSelection(), 1);
        EXPECT_EQ(field_value(d, 6019), "2.54");
        EXPECT_EQ(d.FindWindow(6058)->GetLabel(), " cm.");
        type_text(d, 6036, "0");
        // The 0 typed into the fixed factor is held back while the range messages come first. Once
        // 0.1 passes its range, the same OK runs into the check for positive factors, so the
        // dialog is still open afterwards.
        refuse_then_accept(d, 6110, {"0.099", "100.5"}, "0.1");
        ASSERT_TRUE(d.IsModal()) << "a fixed factor of 0";
        // 5.08 cm goes back through the factor as 5.08 / 2.54 = 2.0 and lands in the print scale.
        type_text(d, 6036, "5.08");
        radio(d, 6092)->SetSelection(2);
        refuse_then_accept(d, 6110, {}, "100");
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.scale_mode, 2);
    EXPECT_EQ(wxgen.rescale_factor, 100.0);
    EXPECT_EQ(wxgen.fixed_scale_screen, 1.0);
    EXPECT_DOUBLE_EQ(wxgen.fixed_scale_print, 2.0);
    wxgen.unit_factor = 1.0;
    wxgen.units_cm = 0;
}

// Values the program set beyond what the fields take typed (the corrected perspective distance
// of a deep crystal, a rescale by the resize cursor, fixed factors a Multiply all divided): OK on
// the untouched dialog takes them and keeps them bit for bit, also through the unit conversion.
TEST(ProgramSetValues, OkOnTheUntouchedDialogKeepsThemExact) {
    ScriptedSeam seam;  // no message
    // Above the limit of 1000 that a typed distance is held to.
    wxgen.persp_distance = 1234.5678901;
    wxgen.persp_on = 1;
    Cperspec perspective;
    when_modal(ok_untouched);
    EXPECT_TRUE(perspective.dodialog(nullptr));
    EXPECT_EQ(wxgen.persp_distance, 1234.5678901);

    wxgen.scale_mode = 2;
    // Also beyond its typed limit, which is 100.
    wxgen.rescale_factor = 250.123456789;
    wxgen.unit_factor = 2.54;
    wxgen.units_cm = 1;
    const double fixed[3] = {0.24, 1e-7, 3.3e5};  // 0.24 * 2.54 / 2.54 is not 0.24
    wxgen.fixed_scale_screen = fixed[0], wxgen.fixed_scale_print = fixed[1], wxgen.fixed_scale_pen = fixed[2];
    Cscaling scaling;
    when_modal(ok_untouched);
    EXPECT_TRUE(scaling.dodialog(nullptr));
    EXPECT_EQ(wxgen.rescale_factor, 250.123456789);
    // These use EXPECT_EQ on purpose: EXPECT_DOUBLE_EQ allows a few units in the last place and
    // would hide a value that had gone through the conversion and back.
    EXPECT_EQ(wxgen.fixed_scale_screen, fixed[0]);
    EXPECT_EQ(wxgen.fixed_scale_print, fixed[1]);
    EXPECT_EQ(wxgen.fixed_scale_pen, fixed[2]);

    // A fixed factor of 0 from a file passes untouched; typed, it is still refused.
    wxgen.fixed_scale_print = 0.0;
    EXPECT_TRUE(fixed_factors_accepted(scaling_load()));
    ScalingValues typed = scaling_load();
    // The print factor is still the stored 0. What makes this fail is the screen factor, whose 0
    // differs from the stored 0.24.
    typed.screen = 0.0;
    EXPECT_FALSE(fixed_factors_accepted(typed));
    wxgen.unit_factor = 1.0;
    wxgen.units_cm = 0;
    wxgen.scale_mode = 0;
    wxgen.rescale_factor = 1.0;
    EXPECT_TRUE(seam.done());
}

TEST(Centering, ModeItemFromTheFieldsAndWhatEachStores) {
    // Mode 1 opens on item 1 whatever the displacements are. Mode 0 opens on item 0 when both are
    // zero and on item 2 when either isn't, even if negative.
    const struct { int mode; double h, v; int item; } opened[] = {
        {0, 0, 0, 0}, {1, 0, 0, 1}, {1, 2, 0, 1}, {0, 0, -0.5, 2}};
    for (const auto& o : opened) {
        wxgen.centering_mode = o.mode;
        wxgen.disp_h = o.h;
        wxgen.disp_v = o.v;
        EXPECT_EQ(centering_load().mode_item, o.item) << o.mode << " " << o.h << " " << o.v;
    }
    CenteringValues v;
    v.horizontal = 3.0;
    v.vertical = 4.0;
    // Only item 1 stores mode 1. Item 0 clears both displacements whatever the fields say, while
    // items 1 and 2 keep them.
    for (int item : {0, 1, 2}) {
        v.mode_item = item;
        centering_store(v);
        EXPECT_EQ(wxgen.centering_mode, item == 1 ? 1 : 0);
        EXPECT_EQ(wxgen.disp_h, item == 0 ? 0.0 : 3.0);
        EXPECT_EQ(wxgen.disp_v, item == 0 ? 0.0 : 4.0);
    }
    wxgen.centering_mode = 0;
    wxgen.disp_h = wxgen.disp_v = 0.0;
    Ccentering dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Centering and Displacement");
        type_text(d, 6019, "1.5");
        // Without this the dialog would stay on item 0, which the zero displacements opened it on,
        // and OK would store 0 instead of 1.5.
        radio(d, 6092)->SetSelection(2);
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_EQ(wxgen.disp_h, 1.5);
    EXPECT_EQ(wxgen.centering_mode, 0);
}

TEST(Shading, StoredAngleIlluminationAndZones) {
    ShadingValues v;
    v.darkness_angle = 180.0;
    v.zones = 1;
    // (3, 4, 0) has length 5 and is stored as (0.6, 0.8, 0). A zero vector becomes the x axis, and
    // (0, 0.2, 0.2) gets an x of 1 without being scaled to unit length.
    const struct { double in[3], out[3]; } vectors[] = {
        {{3, 4, 0}, {0.6, 0.8, 0}}, {{0, 0, 0}, {1, 0, 0}}, {{0, 0.2, 0.2}, {1, 0.2, 0.2}}};
    for (const auto& c : vectors) {
        std::memcpy(v.illumination, c.in, sizeof c.in);
        shading_store(v);
        for (int i = 0; i < 3; ++i) {
            // The block's vectors are indexed from 1, so component i goes to i + 1, and the
            // previous vector is stored along with the current one.
            EXPECT_DOUBLE_EQ(bc.illumination[i + 1], c.out[i]) << i;
            EXPECT_DOUBLE_EQ(bc.illumination_prev[i + 1], c.out[i]) << i;
        }
    }
    // An angle of 180 is stored as 179.99 rounded to single precision, which is why the expected
    // number has these digits.
    EXPECT_EQ(bc.shading_darkness_angle, 179.99000549316406);
    EXPECT_EQ(bc.shading_color_zones, 32);
    // A zone count other than the 32 that item 1 stores can still open on item 1.
    bc.shading_color_zones = 17;
    EXPECT_EQ(shading_load().zones, 1);
}

TEST(Shading, DialogRefusesANullAngleAndStoresTheMainColour) {
    bc.crystal_colors[1] = 0x0000FF;
    bc.shading_darkness_angle = 60.0;
    bc.shading_darkest = 0.2;
    bc.shading_hide_edges = 0;
    bc.illumination[1] = 1.0;
    bc.illumination[2] = bc.illumination[3] = 0.0;
    ScriptedSeam seam;
    seam.expect("Value of 0 is lower than limit of 0.01", real_caption);
    Cshading dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Shading");
        kaldex::test::expect_colour_row(d, {6088, 6089, 6012, 6090, 6091}, "Select Color");
        EXPECT_EQ(field_value(d, 6088), "255");
        EXPECT_EQ(swatch_colour(d, 6090), wxColour(255, 0, 0));
        type_text(d, 6089, "128");
        // The check box and the stored flag are opposites: clearing the box stores hide_edges as
        // 1.
        wxDynamicCast(d.FindWindow(6085), wxCheckBox)->SetValue(false);
        radio(d, 6092)->SetSelection(1);
        // The field accepts 180, and the store then lowers it to just under 180. The green of 128
        // typed above is 0x80, giving 0x0080FF.
        refuse_then_accept(d, 6087, {"0"}, "180");
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.crystal_colors[1], 0x0080FF);
    EXPECT_EQ(bc.shading_hide_edges, 1);
    EXPECT_EQ(bc.shading_color_zones, 32);
    EXPECT_EQ(bc.shading_darkness_angle, 179.99000549316406);
}

TEST(CrystalColours, ListLinesFirstRowAndAPickKeptAfterCancel) {
    EXPECT_EQ(crystal_colour_line(1, 0x0000FF), "   1   255    0    0");
    bc.ncrystal = 3;
    bc.crystal_colors[1] = 0x0000FF;
    bc.crystal_colors[2] = 0x00FF00;
    bc.crystal_colors[3] = 0xFF0000;
    // A selection left over from earlier must not matter: the list opens on its first row
    // regardless.
    bc.list_selection = 2;
    kaldex::set_colour_chooser([](wxWindow*, int, int& chosen) {
        chosen = 0x123456;
        return true;
    });
    Cxtlcols dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Crystal Colors");
        auto* list = wxDynamicCast(d.FindWindow(6024), wxListBox);
        ASSERT_EQ(list->GetCount(), 3u);
        EXPECT_EQ(list->GetSelection(), 0);
        EXPECT_EQ(list->GetString(1), "   2     0  255    0");
        type_text(d, 6519, "9");
        list->SetSelection(1);
        // SetSelection sends no event in wxWidgets, so the selection event is built by hand, with
        // the row in its int, to make the dialog load crystal 2.
        wxCommandEvent select(wxEVT_LISTBOX, 6024);
        select.SetInt(1);
        list->GetEventHandler()->ProcessEvent(select);
        EXPECT_EQ(field_value(d, 6519), "0") << "typed values dropped for the new crystal";
        EXPECT_EQ(field_value(d, 6520), "255");
        when_modal([](wxDialog& picker) {
            EXPECT_STREQ(static_cast<Cpalcols&>(picker).name(), "crystal 2");
            click(picker, 6139);
            click(picker, id_dialog_ok);
        });
        click(d, 6523);
        // The row changes as soon as the picker is accepted. 0x123456 reads as red 0x56, green
        // 0x34 and blue 0x12.
        EXPECT_EQ(list->GetString(1), wxString::Format(" %3d  %4d %4d %4d", 2, 0x56, 0x34, 0x12));
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr));
    kaldex::set_colour_chooser(nullptr);
    EXPECT_EQ(bc.crystal_colors[2], 0x123456) << "a picked colour stays";
    // The 9 typed for crystal 1 was dropped when the selection moved, so its red is unchanged.
    EXPECT_EQ(bc.crystal_colors[1], 0x0000FF);
}

}  // namespace
