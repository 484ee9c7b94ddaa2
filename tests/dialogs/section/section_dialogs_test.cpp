// The section and growth dialogs: the Sections dialog with its Add action, the zone settings with
// their corrections and the reset question, the section colours and patterns, the growth-rate
// list, the rate-law and interval editors stepping through the forms, and the epitaxial times.
#include "../base/gui_test_env.h"

#include "epitaxy_times_dialog.h"
#include "intervals_dialog.h"
#include "model/section.h"
#include "rate_law_dialog.h"
#include "rate_list_dialog.h"
#include "scripted_seam.h"
#include "section_colours_dialog.h"
#include "section_dialog.h"
#include "section_patterns_dialog.h"
#include "zone_dialog.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>

#include <cstring>

namespace {

using kaldex::test::click;
using kaldex::test::field_value;
using kaldex::test::ScriptedSeam;
using kaldex::test::type_text;
using kaldex::test::when_modal;

// Three forms of two crystals: {100} and {111} of the host, {110} of a guest.
void three_forms() {
    // Clears the whole model first, so nothing from an earlier test remains. Several tests rely on
    // this for fields they expect to be zero.
    std::memset(&bc, 0, sizeof bc);
    wxgen.eq_tolerance = 5e-7;
    wxgen.omit_save_queries = 0;
    bc.ngrowth_terms = 16;
    bc.ncrystal = 2;
    bc.nform = 3;
    const int hkl[3][3] = {{1, 0, 0}, {1, 1, 1}, {1, 1, 0}};
    for (int n = 1; n <= 3; ++n) {
        // The model counts forms and indices from 1, the local table from 0; hence i + 1 on one
        // side and n - 1 on the other.
        for (int i = 0; i < 3; ++i) bc.form_hkl[n][i + 1] = hkl[n - 1][i];
        // The distance equals the form number, so a value taken from the wrong form can be
        // recognised: form 3 has 3.0.
        bc.form_dist[n] = n;
    }
    // First and last are both included: crystal 1 owns forms 1 and 2, crystal 2 owns form 3 alone.
    bc.xtl_form_first[1] = 1, bc.xtl_form_last[1] = 2;
    bc.xtl_form_first[2] = 3, bc.xtl_form_last[2] = 3;
}

// A square section of four one-face edges at height 0.5.
void square_section() {
    bc.display_mode = display_mode_section;
    bc.section_height = 0.5;
    // The crystal's own corners and edges are only counted here, not filled in. The counts decide
    // where added ones go: corners from 9, edges from 13.
    bc.ncorner = 8, bc.nedge = 12;
    const double ys[4] = {1, -1, -1, 1}, zs[4] = {1, 1, -1, -1};
    for (int c = 1; c <= 4; ++c) {
        // The accessors return references into the model, so they can stand on the left of an
        // assignment.
        section_corner_y(c, section_current) = ys[c - 1];
        section_corner_z(c, section_current) = zs[c - 1];
    }
    bc.nsection_corners = 4;
    for (int e = 1; e <= 4; ++e) {
        // Each edge runs to the next corner, and the remainder closes the square: edge 4 goes from
        // corner 4 to 4 % 4 + 1 = 1.
        bc.section_edge_c1[e] = e, bc.section_edge_c2[e] = e % 4 + 1;
        bc.section_edge_kind[e] = 1;
        section_edge_face(e, 1) = e;
    }
    bc.nsection_edges = 4;
}

// Rebuilds the three forms before each test, so the tests do not depend on their order. Of the
// application settings, it resets just the two that three_forms assigns.
class SectionDialogs : public ::testing::Test {
protected:
    void SetUp() override { three_forms(); }
};

TEST_F(SectionDialogs, SectionsCancelKeepsAndOkStores) {
    bc.section_height = 0.25, bc.section_type = 0, bc.section_scaling = 1;
    Csection dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Sections and Growth Zones");
        EXPECT_EQ(field_value(d, 6019), "0.25");
        type_text(d, 6019, "2");
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.section_height, 0.25);

    // A new dialog object, so nothing typed in the cancelled one can carry over.
    Csection again;
    when_modal([](wxDialog& d) {
        // A negative height is valid and is stored with its sign.
        type_text(d, 6019, "-0.5");
        wxDynamicCast(d.FindWindow(6092), wxRadioBox)->SetSelection(1);
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(again.dodialog(nullptr));
    EXPECT_EQ(bc.section_height, -0.5);
    EXPECT_EQ(bc.section_type, 1);
    // The scaling was not touched, so OK writes back the 1 it was loaded with.
    EXPECT_EQ(bc.section_scaling, 1);
}

TEST_F(SectionDialogs, AddOutsideSectionModeSaysSoAndStaysOpen) {
    square_section();
    // The section itself is complete; the display mode alone makes Add refuse.
    bc.display_mode = display_mode_standard;
    ScriptedSeam seam;
    seam.expect("Valid section corners and/or edges not found", "Message");
    Csection dialog;
    when_modal([](wxDialog& d) {
        click(d, 6027);
        // After the message the dialog must still be open, and the corner count below shows that
        // nothing was added.
        EXPECT_TRUE(d.IsModal());
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.section_added_corners, 0);
}

TEST_F(SectionDialogs, AddAppendsTheSectionAndEndsWithoutStoringTheHeight) {
    square_section();
    ScriptedSeam seam;
    seam.expect("Section edges have been added and display mode set to normal - they will be present only until "
                "crystal is recalculated - Replot to see section edges",
                "Message");
    Csection dialog;
    when_modal([](wxDialog& d) {
        // The height typed here is not applied. The section is added where it was calculated, at
        // 0.5, which the new corner's x confirms.
        type_text(d, 6019, "3");
        // Nothing else is clicked: Add ends the dialog itself when it succeeds, or the test would
        // wait for ever.
        click(d, 6027);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr)) << "no change reported: no recalculation";
    EXPECT_EQ(bc.section_height, 0.5);
    EXPECT_EQ(bc.section_added_corners, 4);
    EXPECT_EQ(bc.section_added_edges, 4);
    EXPECT_EQ(bc.corner_x[9], 0.5);
    // The first section edge starts at section corner 1, which became corner 8 + 1 = 9, and the
    // edge itself is number 12 + 1 = 13.
    EXPECT_EQ(bc.edge_c1[13], 9);
    EXPECT_EQ(bc.display_mode, display_mode_standard);
}

TEST_F(SectionDialogs, ZoneSettingsCorrections) {
    // A total time of zero or less becomes 1, a zone count of zero or less becomes 10, and an
    // interval of 0 becomes 0.1. A total shorter than the interval becomes the interval plus
    // 0.001, as in the third row: 2.5 + 0.001. The last row is valid and stays as it is.
    const struct {
        double total, interval;
        int zones;
        double stored_total, stored_interval;
        int stored_zones;
    } cases[] = {
        {0.0, 0.5, 0, 1.0, 0.5, 10},
        {-2.0, 0.0, -3, 1.0, 0.10000000149011612, 10},
        {2.0, 2.5, 4, 2.5010000000474975, 2.5, 4},
        {3.0, 0.3, 1, 3.0, 0.3, 1},
    };
    for (const auto& c : cases) {
        ZoneValues v = zone_load();
        v.total_time = c.total, v.interval = c.interval, v.nzones = c.zones;
        zone_store(v);
        // Compared exactly, so the odd digits matter: 0.1 and 0.001 enter as single-precision
        // constants, which give 0.10000000149011612 and 2.5010000000474975 as doubles.
        EXPECT_EQ(bc.zone_total_time, c.stored_total);
        EXPECT_EQ(bc.zone_interval, c.stored_interval);
        EXPECT_EQ(bc.nzones, c.stored_zones);
    }
}

TEST_F(SectionDialogs, ResetQuestionOnlyOnATypeChange) {
    bc.zone_type = 0;
    // Holds the type last dealt with and is updated by the calls, which is how a repeated type is
    // recognised and passes without a question.
    int remembered = bc.zone_type;
    {
        ScriptedSeam seam;
        // The script is still empty at this point, so a question would have no expected entry.
        apply_growth_type(0, remembered);  // linear: never asks
        seam.expect("Set growth-rate parameters of all forms to default values ?", "", wxYES);
        apply_growth_type(1, remembered);
        EXPECT_EQ(bc.zone_type, 1);
        // The first index is the slot and the second the form. Form 3 lies at distance 3, so the
        // defaults put 3.0 into it.
        EXPECT_EQ(bc.growth_data[0][3], 3.0) << "a1 is the central distance";
        EXPECT_EQ(bc.growth_data[7][3], 3.0) << "b4";
        apply_growth_type(1, remembered);  // same type: no question
        seam.expect("Set growth-rate parameters of all forms to default values ?", "", wxNO);
        apply_growth_type(2, remembered);
    }
    // The answer No concerns the parameters alone; the new type is taken either way.
    EXPECT_EQ(bc.zone_type, 2);
    EXPECT_EQ(bc.growth_nint[1], 0) << "No leaves the parameters as they were";
}

TEST_F(SectionDialogs, ZoneTypeFromTheRateButtonSurvivesCancel) {
    bc.zone_type = 0;
    bc.nzones = 10;
    ScriptedSeam seam;
    seam.expect("Set growth-rate parameters of all forms to default values ?", "", wxYES);
    Czone dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Growth Zone Settings");
        auto radio = [&](int id) { return wxDynamicCast(d.FindWindow(id), wxRadioButton); };
        EXPECT_TRUE(radio(9117)->GetValue());
        radio(9118)->SetValue(true);
        // SetValue changes the button without sending an event, so the event is built by hand to
        // run the dialog's handler, which must also clear the other button.
        wxCommandEvent event(wxEVT_RADIOBUTTON, 9118);
        event.SetEventObject(radio(9118));
        radio(9118)->GetEventHandler()->ProcessEvent(event);
        EXPECT_FALSE(radio(9117)->GetValue());
        type_text(d, 6384, "0");
        // The list opens from the click on 6385 and blocks until closed, so its callback must be
        // in place before that click.
        when_modal([](wxDialog& list) {
            EXPECT_EQ(list.GetTitle(), "Forms List for Growth Rate Constants");
            click(list, id_dialog_cancel);
        });
        click(d, 6385);
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr));
    // The type had already been taken over before the settings dialog was cancelled, so Cancel
    // does not bring it back to 0. The zone count typed as 0 was still waiting for OK and is
    // dropped.
    EXPECT_EQ(bc.zone_type, 1);
    EXPECT_EQ(bc.nzones, 10) << "cancel keeps the other settings";
}

TEST_F(SectionDialogs, SectionColoursShowAndStoreComponents) {
    // A colour is packed with its first component in the lowest byte: 0x40 is 64, 0x80 is 128 and
    // 0xFF is 255, the order in which the three fields show them.
    bc.zone_color_one_face = 0x00FF8040;
    // Has a value in the top byte, which is not part of the three components. OK rebuilds the
    // colour from the fields, so that byte is lost even though nothing was edited.
    bc.zone_marker_color = static_cast<int>(0x7F010203u);
    Cseccol dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Colors for Sections and Growth Zones");
        EXPECT_EQ(field_value(d, 6416), "64");
        EXPECT_EQ(field_value(d, 6417), "128");
        EXPECT_EQ(field_value(d, 6418), "255");
        click(d, id_dialog_ok);
    });
    // OK stores the colours in either case; the result says whether a replot is wanted, and false
    // is right here.
    EXPECT_FALSE(dialog.dodialog(nullptr)) << "Replot unticked";
    EXPECT_EQ(bc.zone_color_one_face, 0x00FF8040);
    EXPECT_EQ(bc.zone_marker_color, 0x00010203) << "the top byte is cleared";

    Cseccol cancelled;
    when_modal([](wxDialog& d) {
        type_text(d, 6421, "9");
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(cancelled.dodialog(nullptr));
    EXPECT_EQ(bc.zone_color_b, 0);
}

TEST_F(SectionDialogs, PatternsAndPens) {
    // Pattern 15 is preset and left alone, while the choice 6446 is changed, so the test covers
    // both keeping and storing.
    bc.section_patterns[3] = 15;
    bc.zone_marker_pen = 4;
    Csectpat dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(wxDynamicCast(d.FindWindow(6444), wxChoice)->GetSelection(), 15);
        EXPECT_EQ(wxDynamicCast(d.FindWindow(6444), wxChoice)->GetStringSelection(), "15 black");
        wxDynamicCast(d.FindWindow(6446), wxChoice)->SetSelection(7);
        // Pen numbers of zero and below are accepted: 0 and -2 are stored as typed.
        type_text(d, 6449, "0");
        type_text(d, 6441, "-2");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.section_patterns[3], 15);
    EXPECT_EQ(bc.section_patterns2, 7);
    EXPECT_EQ(bc.zone_marker_pen, 0);
    EXPECT_EQ(bc.section_pens[1], -2);
}

TEST_F(SectionDialogs, RateListLines) {
    const auto lines = rate_list_lines();
    // The lines are read by index below, so a wrong count must stop the test here.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "   1        1     0     0       1");
    EXPECT_EQ(lines[2], "   3        1     1     0       2");
    bc.cartesian_mode = 1;
    bc.form_q[2][1] = 0.5;
    EXPECT_EQ(rate_list_lines()[1], "   2   0.5000  0.0000  0.0000    1");
}

TEST_F(SectionDialogs, IntervalCount) {
    // The count stops at the first end time of 0, silently, even if later rows are filled. It also
    // stops at a time that does not increase, with a message; an equal time counts as that, so 1,
    // 2, 2, 3 gives 2. A list with all 16 rows filled has no closing 0 and gives 16.
    const struct {
        std::vector<double> ends;
        int count;
        bool message;
    } cases[] = {
        {{0.0, 1.0}, 0, false},
        {{1, 2, 2, 3}, 2, true},
        {{1, 2, 0, 3}, 2, false},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 16, false},
    };
    for (const auto& c : cases) {
        IntervalValues v;
        // The rates are all different, so a row stored in the wrong place would show up in the
        // comparison with the model.
        for (size_t i = 0; i < c.ends.size(); ++i) v.end[i] = c.ends[i], v.rate[i] = 1.0 + i;
        ScriptedSeam seam;
        if (c.message) seam.expect("Times must increase - list ended with decreasing value", "Message");
        intervals_store(v, 2);
        EXPECT_EQ(bc.growth_nint[2], c.count);
        EXPECT_FALSE(intervals_differs(v, 2)) << "every row is stored, counted or not";
    }
}

TEST_F(SectionDialogs, RateLawTouchesOnlyItsSlots) {
    // Each slot gets its own number, so a read from the wrong slot or a stray write can be traced:
    // slot j holds 100 + j.
    for (int j = 0; j < 40; ++j) bc.growth_data[j][1] = 100.0 + j;
    RateLawValues v = rate_law_load(1);
    // The slots alternate: a values sit in the even ones, with a[1] in slot 2, and b values in the
    // odd ones from slot 3. Slot 1 lies between them but belongs to the interval editor, so the
    // store must step over it.
    EXPECT_EQ(v.a[1], 102.0);
    EXPECT_EQ(v.b[0], 103.0);
    for (double& a : v.a) a = -1.0;
    for (double& b : v.b) b = -2.0;
    rate_law_store(v, 1);
    EXPECT_EQ(bc.growth_data[1][1], 101.0) << "the first interval's end time";
    for (int j = 8; j < 40; ++j) EXPECT_EQ(bc.growth_data[j][1], 100.0 + j);
    EXPECT_EQ(bc.growth_data[6][1], -1.0);
    EXPECT_EQ(bc.growth_data[7][1], -2.0);
}

TEST_F(SectionDialogs, RateLawStepsThroughFormsAndMovesTheSelection) {
    bc.zone_type = 1;
    // The selection counts from 0 and the forms from 1, so 0 is form 1.
    bc.list_selection = 0;
    Cformrcon editor;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Exponential Growth Rate Constants");
        EXPECT_EQ(d.FindWindow(6017)->GetLabel(), "Form no. 1 - (1 0 0)");
        // Button 6040 steps back and 6041 forward. At either end the step does nothing and does
        // not wrap round.
        click(d, 6040);  // on form 1: nothing
        EXPECT_EQ(d.FindWindow(6017)->GetLabel(), "Form no. 1 - (1 0 0)");
        type_text(d, 6395, "7");
        // Stepping away from an edited form asks whether to save it. The answer must be registered
        // before the step, because the question blocks inside that click.
        when_modal([](wxDialog& question) { click(question, id_dialog_ok); });  // Yes
        click(d, 6041);
        EXPECT_EQ(d.FindWindow(6017)->GetLabel(), "Form no. 2 - (1 1 1)");
        // Form 2 was not edited, so this step asks nothing.
        click(d, 6041);
        click(d, 6041);  // on the last form: nothing
        EXPECT_EQ(d.FindWindow(6017)->GetLabel(), "Form no. 3 - (1 1 0)");
        // An edit on the last form that is neither stepped away from nor confirmed.
        type_text(d, 6220, "5");
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(editor.dodialog(1, nullptr));
    // The step wrote the 7 into the model, so Cancel has to restore the earlier values and not
    // merely skip storing. The selection returns to 0 as well.
    EXPECT_EQ(bc.growth_data[0][1], 0.0) << "Cancel takes back what Yes saved on the way";
    EXPECT_EQ(bc.growth_data[7][3], 0.0) << "the form on screen is not stored on Cancel";
    EXPECT_EQ(bc.list_selection, 0);
}

TEST_F(SectionDialogs, RateLawStepsAreKeptByOk) {
    bc.zone_type = 1;
    bc.list_selection = 0;
    Cformrcon editor;
    when_modal([](wxDialog& d) {
        type_text(d, 6395, "7");
        when_modal([](wxDialog& question) { click(question, id_dialog_ok); });  // Yes
        click(d, 6041);
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(editor.dodialog(1, nullptr));
    EXPECT_EQ(bc.growth_data[0][1], 7.0) << "saved by Yes on the step";
    // The list follows the editor: it closed on form 2, which is selection 1. After Cancel, by
    // contrast, the selection stays where it was.
    EXPECT_EQ(bc.list_selection, 1);
}

TEST_F(SectionDialogs, IntervalsEditorKeepsTheSelectionAndStoresOnOk) {
    bc.zone_type = 2;
    // Selection 1 matches form 2, on which the editor is opened below.
    bc.list_selection = 1;
    Cformint editor;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Growth Invervals");
        click(d, 6041);
        EXPECT_EQ(d.FindWindow(6017)->GetLabel(), "Form no. 3 - (1 1 0)");
        // Two intervals are typed on form 3: rate 0.5 up to time 1, then rate 0.25 up to time 2.
        // The end times increase, so both are counted.
        type_text(d, 6206, "0.5");
        type_text(d, 6399, "1");
        type_text(d, 6210, "0.25");
        type_text(d, 6400, "2");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(editor.dodialog(2, nullptr));
    // Unlike the rate-law editor, this one closes on form 3 and leaves the list's selection alone.
    EXPECT_EQ(bc.list_selection, 1);
    EXPECT_EQ(bc.growth_nint[3], 2);
    // Rates and end times alternate from slot 0, so the second interval's rate is in slot 2.
    EXPECT_EQ(bc.growth_data[2][3], 0.25);
}

TEST_F(SectionDialogs, EpitaxialTimes) {
    bc.ncrystal = 4;
    // Start and end differ for each crystal, so a value that lands in another row or in the other
    // column can be told apart.
    for (int k = 1; k <= 20; ++k) bc.epi_start_time[k] = 0.5 * k, bc.epi_end_time[k] = k;
    Cepitimes dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Start and End Times for Epitaxial Crystals");
        // Rows are shown up to the number of crystals, here 4, and the later ones are hidden.
        EXPECT_TRUE(d.FindWindow(6218)->IsShown()) << "crystal 4";
        EXPECT_FALSE(d.FindWindow(6222)->IsShown()) << "crystal 5";
        // This is the start time of crystal 2. Negative times are accepted and stored as typed.
        type_text(d, 6210, "-1");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    // Crystal 1 began with a start time of 0.5, and OK sets it to 0; its end time is kept.
    EXPECT_EQ(bc.epi_start_time[1], 0.0);
    EXPECT_EQ(bc.epi_end_time[1], 1.0);
    EXPECT_EQ(bc.epi_start_time[2], -1.0);
    // The row of crystal 9 is hidden, yet its value passes through OK unchanged: 0.5 * 9 = 4.5.
    EXPECT_EQ(bc.epi_start_time[9], 4.5);
    for (int k = 17; k <= 20; ++k) EXPECT_EQ(bc.epi_start_time[k], 0.5 * k) << "crystal " << k;
}

}  // namespace
