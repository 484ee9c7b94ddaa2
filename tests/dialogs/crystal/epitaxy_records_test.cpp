// Epitaxial guests: the relation check and store in both modes, the list lines and selection,
// and the list commands Add, Duplicate, Delete and Rescale.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cstring>
#include <string>
#include <vector>

#include "crystal_fixture.h"
#include "epitaxy_records.h"
#include "form_records.h"
#include "model/blocks.h"
#include "scripted_seam.h"

namespace {

using kaldex::test::ScriptedSeam;

// These tests call the record functions directly, without a window, and the seam answers the
// questions a user would see. Crystal 1 is the host; its title and symbol are filled in so that a
// copy can be recognised. Guests start at number 2.
class Epitaxy : public ::testing::Test {
protected:
    void SetUp() override {
        crystal_test::reset_crystal_model();
        std::strcpy(bc.crystal_title[1], "Host");
        std::strcpy(bc.point_group_symbol[1], "m3m");
        bc.point_group[1] = 32;
    }
    ScriptedSeam seam;
};

// The array reference accepts exactly three numbers, and the element type picks the overload: int
// for the hkl indices of standard mode, double for the q values of Cartesian mode.
void set(int (&v)[3], int a, int b, int c) { v[0] = a, v[1] = b, v[2] = c; }
void set(double (&v)[3], double a, double b, double c) { v[0] = a, v[1] = b, v[2] = c; }

// The constructor argument selects the mode: false for whole indices, true for Cartesian values. A
// fresh relation is all zero, and check reports each of the four faults in one pass instead of
// stopping at the first.
TEST_F(Epitaxy, AllZeroRelationGivesFourMessages) {
    EpiRelationValues values(false);
    seam.expect("Host face: all indices equal zero", "Message")
        .expect("Host vector: all indices equal zero", "Message")
        .expect("Guest face: all indices equal zero", "Message")
        .expect("Guest vector: all indices equal zero", "Message");
    EXPECT_FALSE(values.check());
}

// The slots are 0 host face, 1 guest face, 2 host vector, 3 guest vector. A vector must lie in its
// face, so the sum of products must be zero: 1 0 0 with 0 1 0 gives 0, while 1 1 0 with 1 0 0
// gives 1 and is refused for the host.
TEST_F(Epitaxy, StandardZoneTestIsExact) {
    EpiRelationValues values(false);
    set(values.hkl[1], 0, 0, 1);
    set(values.hkl[3], 1, 0, 0);
    set(values.hkl[0], 1, 0, 0);
    set(values.hkl[2], 0, 1, 0);
    EXPECT_TRUE(values.check());
    set(values.hkl[0], 1, 1, 0);
    set(values.hkl[2], 1, 0, 0);
    seam.expect("Host crystal: hu + kv + lw does not equal zero", "Message");
    EXPECT_FALSE(values.check());
}

TEST_F(Epitaxy, AContactNeedsADistanceAboveZero) {
    EpiRelationValues values(false);
    set(values.hkl[0], 1, 0, 0);
    set(values.hkl[2], 0, 1, 0);
    set(values.hkl[1], 0, 0, 1);
    set(values.hkl[3], 1, 0, 0);
    // Type 0 is a contact, which needs a positive distance; type 1 is an interpenetration, for
    // which zero is accepted.
    values.relation_type = 0;
    for (double distance : {0.0, -1.0}) {
        values.distance = distance;
        seam.expect("The distance must be greater than zero", "Message");
        EXPECT_FALSE(values.check()) << distance;
    }
    values.distance = 0.5;
    EXPECT_TRUE(values.check());
    values.relation_type = 1;
    values.distance = 0.0;
    EXPECT_TRUE(values.check()) << "an interpenetration may share the centre";
}

TEST_F(Epitaxy, CartesianZoneTestUsesTheTolerance) {
    EpiRelationValues values(true);
    set(values.q[0], 0, 0, 1);
    set(values.q[2], 1, 0, 0);
    set(values.q[1], 1, 1, 0);
    struct Case {
        double y;
        bool passes;
    };
    // The guest's sum is 1 + y, so the two cases give 1e-7 and 1e-3, on either side of the 5e-7
    // the reset puts in eq_tolerance. An exact test as in standard mode would refuse the first.
    for (Case c : {Case{-0.9999999, true}, Case{-0.999, false}}) {
        set(values.q[3], 1, c.y, 0);
        if (!c.passes) seam.expect("Guest crystal: hu + kv + lw does not equal zero", "Message");
        EXPECT_EQ(values.check(), c.passes) << c.y;
    }
}

TEST_F(Epitaxy, StoreAndLoad) {
    bc.ncrystal = 2;
    EpiRelationValues values(true);
    values.load(2);
    // The zero left by the reset counts as never set, and load itself writes the default 2 into
    // the model. In the editor's values the same choice is relation_type 1.
    EXPECT_EQ(bc.epi_contact_type[2], 2) << "a type never set opens as interpenetration";
    EXPECT_EQ(values.relation_type, 1);
    set(values.q[1], 3, 4, 0);
    values.trans_parallel = 0.5;
    values.store(2);
    // Vectors are stored at unit length: 3 4 0 has length 5 and becomes 0.6 0.8 0. The subscripts
    // are component from 1, slot from 0, then crystal.
    EXPECT_DOUBLE_EQ(bc.epi_q[1][1][2], 0.6);
    EXPECT_DOUBLE_EQ(bc.epi_q[2][1][2], 0.8);
    // The flag follows the shift on every store: 0.5 sets it, and storing 0.0 afterwards must
    // clear it again.
    EXPECT_EQ(bc.epi_flag_a[2], 1);
    values.trans_parallel = 0.0;
    values.store(2);
    EXPECT_EQ(bc.epi_flag_a[2], 0);
}

TEST_F(Epitaxy, AddThenCancelLeavesOneCrystal) {
    // Add returns the number of the new crystal and makes it current. Its form range begins just
    // past the last form in use, so it owns none yet. Every Add is completed by epitaxy_add_done,
    // where false removes the guest.
    ASSERT_EQ(epitaxy_add(), 2);
    EXPECT_EQ(bc.cur_crystal, 2);
    EXPECT_EQ(bc.xtl_form_first[2], bc.nform + 1);
    EXPECT_DOUBLE_EQ(bc.cell_gamma[2], 90.0);
    epitaxy_add_done(false);
    EXPECT_EQ(bc.ncrystal, 1);
    EXPECT_EQ(bc.epitaxy_state, 0);

    // The limit counts the host as well, so 20 crystals means 19 guests.
    bc.ncrystal = 20;
    seam.expect("Limit reached for epitaxial crystals: 20", "Warning");
    EXPECT_EQ(epitaxy_add(), 0);
    EXPECT_EQ(bc.ncrystal, 20);
}

// In Cartesian mode only five crystals have room for symmetry matrices, and a file keeps no more:
// Add and Duplicate refuse a sixth with one message, before anything is asked or made.
TEST_F(Epitaxy, CartesianListRefusesASixthCrystal) {
    bc.cartesian_mode = 1;
    bc.ncrystal = 5;
    for (int i = 2; i <= 5; ++i) bc.xtl_form_first[i] = 1, bc.xtl_form_last[i] = 0;
    const int forms = bc.nform;
    seam.expect("Limit reached for crystals with symmetry matrices: 5", "Warning")
        .expect("Limit reached for crystals with symmetry matrices: 5", "Warning");
    EXPECT_EQ(epitaxy_add(), 0);
    EXPECT_EQ(epitaxy_duplicate(0), 0);
    EXPECT_EQ(bc.ncrystal, 5);
    EXPECT_EQ(bc.nform, forms);

    // With four crystals there is still room for one, so the limit lies between five and six, not
    // lower.
    bc.ncrystal = 4;
    EXPECT_EQ(epitaxy_add(), 5);
}

// Forms the relation editor gave the added guest leave with it when the editor is cancelled.
TEST_F(Epitaxy, CancelledAddTakesItsFormsAway) {
    // The host owns forms 1 and 2 and the first guest form 3, so the forms appended for the new
    // guest are 4 and 5. Cancel must cut the table back to 3 without touching the first guest's
    // range.
    crystal_test::add_forms(2, 1);
    const int k = epitaxy_add();
    ASSERT_EQ(k, 3);
    FormRecords forms(false);
    ASSERT_EQ(forms.append(false), 4);
    ASSERT_EQ(forms.append(false), 5);
    epitaxy_add_done(false);
    EXPECT_EQ(bc.ncrystal, 2);
    EXPECT_EQ(bc.nform, 3);
    EXPECT_EQ(bc.xtl_form_last[2], 3);
    // One guest remains, so the epitaxy state must not be cleared as it is when the last guest
    // goes.
    EXPECT_NE(bc.epitaxy_state, 0);
}

TEST_F(Epitaxy, DuplicateMainCrystal) {
    crystal_test::add_forms(3);
    bc.form_dist[2] = 1.5;
    bc.epi_flag_a[2] = 0;  // a slot left by an unshifted guest
    seam.expect("Duplicate main crystal ?", "", wxOK);
    // The argument is a list row, where 0 is the main crystal, and the result is a crystal number.
    // Forms 1 to 3 are copied to 4 to 6, so the changed distance of form 2 must turn up in form 5.
    ASSERT_EQ(epitaxy_duplicate(0), 2);
    EXPECT_EQ(bc.ncrystal, 2);
    EXPECT_EQ(bc.nform, 6);
    EXPECT_EQ(bc.xtl_form_first[2], 4);
    EXPECT_EQ(bc.xtl_form_last[2], 6);
    EXPECT_DOUBLE_EQ(bc.form_dist[5], 1.5);
    EXPECT_STREQ(bc.crystal_title[2], "Host");
    EXPECT_STREQ(bc.point_group_symbol[2], "m3m");
    // In slot order: host face, guest face, host vector, guest vector. The guest face is the
    // host's reversed, and 0 0 1 lies in both, so the default relation passes the zone test.
    const int expected[4][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 1}};
    for (int j = 0; j < 4; ++j)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(bc.epi_hkl[c + 1][j][2], expected[j][c]) << j << c;
    EXPECT_DOUBLE_EQ(bc.epi_translation_par[2], 1.0);
    EXPECT_EQ(bc.epi_flag_a[2], 1) << "the copy is shifted, as it reads back from the file";
    EXPECT_EQ(epitaxy_lines(false)[1], "   2       1     0     0      -1     0     0   Host");
}

TEST_F(Epitaxy, DuplicateChecksTheFormCapacity) {
    crystal_test::add_forms(120);
    // The copy would need 120 + 120 = 240 forms, over the limit of 200. The question comes before
    // this check, so both are scripted, and a refusal leaves the counts as they were.
    seam.expect("Duplicate main crystal ?", "", wxOK).expect("Limit reached for forms: 200", "Warning");
    EXPECT_EQ(epitaxy_duplicate(0), 0);
    EXPECT_EQ(bc.ncrystal, 1);
    EXPECT_EQ(bc.nform, 120);
    seam.expect("Duplicate main crystal ?", "", wxCANCEL);
    EXPECT_EQ(epitaxy_duplicate(0), 0);
}

TEST_F(Epitaxy, DeleteMovesLaterGuestsDown) {
    crystal_test::add_forms(2);
    for (int guest = 0; guest < 2; ++guest) {
        seam.expect("Duplicate main crystal ?", "", wxOK);
        ASSERT_NE(epitaxy_duplicate(0), 0);
    }
    // The ranges are now host 1 to 2, crystal 2 3 to 4 and crystal 3 5 to 7. Deleting crystal 2
    // closes the gap, so forms 5 to 7 become 3 to 5, the 9 in form 7 moves to form 5, and the
    // title and distance move to index 2.
    bc.nform = 7;  // crystal 3 gets a third form
    bc.xtl_form_last[3] = 7;
    bc.form_hkl[7][1] = 9;
    std::strcpy(bc.crystal_title[3], "Third");
    bc.epi_dist[3] = 2.5;
    bc.epitaxy_state = 1;
    seam.expect("Delete epitaxial crystal number 2 ?", "", wxYES);
    ASSERT_TRUE(epitaxy_delete(1));
    EXPECT_EQ(bc.ncrystal, 2);
    EXPECT_EQ(bc.nform, 5);
    EXPECT_EQ(bc.xtl_form_first[2], 3);
    EXPECT_EQ(bc.xtl_form_last[2], 5);
    EXPECT_EQ(bc.form_hkl[5][1], 9);
    EXPECT_STREQ(bc.crystal_title[2], "Third");
    EXPECT_DOUBLE_EQ(bc.epi_dist[2], 2.5);
    EXPECT_EQ(bc.epitaxy_state, 1);
    EXPECT_FALSE(epitaxy_delete(0)) << "the main crystal's row";
    seam.expect("Delete epitaxial crystal number 2 ?", "", wxYES);
    // What was crystal 3 is now number 2 in row 1. Deleting it leaves the host alone, which resets
    // the epitaxy state.
    ASSERT_TRUE(epitaxy_delete(1));
    EXPECT_EQ(bc.ncrystal, 1);
    EXPECT_EQ(bc.epitaxy_state, 0);
    EXPECT_EQ(epitaxy_lines(false).size(), 1u);
}

TEST_F(Epitaxy, RescaleOnlyTheCurrentCrystal) {
    crystal_test::add_forms(2, 2);
    bc.ncrystal = 3;
    // First beyond last marks an empty range, so crystal 3 has no forms.
    bc.xtl_form_first[3] = 5;
    bc.xtl_form_last[3] = 4;
    bc.cur_crystal = 2;
    seam.expect("Multiple all central distances of crystal 2 by 2 ?", "", wxOK);
    ASSERT_TRUE(epitaxy_rescale("2"));
    EXPECT_DOUBLE_EQ(bc.form_dist[1], 1.0);
    EXPECT_DOUBLE_EQ(bc.form_dist[3], 2.0);
    EXPECT_DOUBLE_EQ(bc.form_dist[4], 2.0);
    // A zero or negative factor is refused before the question is asked, so no answer is scripted
    // for it.
    for (const char* factor : {"0", "-1"}) {
        seam.expect("The rescale factor must be greater than zero", "Message");
        EXPECT_FALSE(epitaxy_rescale(factor));
    }
    // A text that holds no number is refused naming the field and the text.
    for (const char* text : {"abc", "", " nan "}) {
        seam.expect(std::string("Rescale factor is not a number: ") + wxString(text).Strip(wxString::both).ToStdString(),
                    "Message");
        EXPECT_FALSE(epitaxy_rescale(text)) << text;
    }
    EXPECT_DOUBLE_EQ(bc.form_dist[3], 2.0);
}

// Rescale refuses, changing nothing, a factor that takes a central distance of the crystal past
// 1e300 or below 1e-300; a distance already past a bound may come back. The question shows the
// factor as typed.
TEST_F(Epitaxy, RescaleKeepsEveryDistanceWithinTheBounds) {
    struct Step {
        const char* typed;
        const char* refusal;  // nullptr: the question is asked and answered OK
        const char* shown;    // the factor in the question
    };
    // The steps of a case run one after another on the same forms, so each starts from the
    // distances the previous one left.
    struct Case {
        double first, second;  // the guest's two central distances
        std::vector<Step> steps;
    };
    // The bound itself is allowed: 1 * 1e300 is accepted, and the same factor once more is
    // refused. The form number in the message counts within the crystal, so form 1 here is entry 2
    // of form_dist.
    const char* larger = "The rescale factor 1e+300 would make the central distance 1e+300 of form 1 (1 0 0) of "
                         "crystal 2 larger than 1e+300 - nothing was rescaled";
    // A distance already out of bounds may move towards them without arriving: 1e305 * 0.01 =
    // 1e303 is accepted. Further out is refused, as with 6e307 * 10, which would not even fit a
    // double. The last case covers the text: blanks are dropped, "1.0" is shown as typed, and "2x"
    // counts as 2.
    const Case cases[] = {
        {1.0, 0.5, {{"1e300", nullptr, "1e300"}, {"1e300", larger, ""}}},
        {1.0, 2.0,
         {{"1e-300", nullptr, "1e-300"},
          {"1E-300", "The rescale factor 1e-300 would make the central distance 1e-300 of form 1 (1 0 0) of crystal 2 "
                   "smaller than 1e-300 - nothing was rescaled",
           ""}}},
        {1.0, 6e307,
         {{"10", "The rescale factor 10 would make the central distance 6e+307 of form 2 (1 1 0) of crystal 2 larger "
                 "than 1e+300 - nothing was rescaled",
           ""},
          {"1e-10", nullptr, "1e-10"}}},
        {1e-300, 1.0,
         {{"0.1", "The rescale factor 0.1 would make the central distance 1e-300 of form 1 (1 0 0) of crystal 2 "
                "smaller than 1e-300 - nothing was rescaled",
           ""},
          {"4.9e-324", "The rescale factor 5e-324 would make the central distance 1e-300 of form 1 "
                     "(1 0 0) of crystal 2 smaller than 1e-300 - nothing was rescaled",
           ""}}},
        {1e305, 1.0, {{"0.01", nullptr, "0.01"}, {"1e-7", nullptr, "1e-7"}}},
        {1.0, 1.0,
         {{" 3 ", nullptr, "3"}, {"1e-3", nullptr, "1e-3"}, {"0.125", nullptr, "0.125"}, {"1.0", nullptr, "1.0"},
          {"2x", nullptr, "2"}}},
    };
    for (const Case& c : cases) {
        // Resets the model for each case, since the fixture does so just once per test and the
        // previous case left its guest behind.
        SetUp();
        crystal_test::add_forms(1, 2);
        bc.cur_crystal = 2;
        bc.form_dist[2] = c.first;
        bc.form_dist[3] = c.second;
        for (const Step& step : c.steps) {
            const double first = bc.form_dist[2], second = bc.form_dist[3];
            const double factor = std::strtod(step.typed, nullptr);
            if (step.refusal) {
                seam.expect(step.refusal, "Message");
                EXPECT_FALSE(epitaxy_rescale(step.typed)) << step.refusal;
                // Both distances are compared because the check must cover the whole crystal
                // before anything is written: in the step with factor 10 form 1 would pass and
                // form 2 fails, and form 1 must still be unscaled.
                EXPECT_EQ(bc.form_dist[2], first);
                EXPECT_EQ(bc.form_dist[3], second);
            } else {
                seam.expect(std::string("Multiple all central distances of crystal 2 by ") + step.shown + " ?", "",
                            wxOK);
                EXPECT_TRUE(epitaxy_rescale(step.typed)) << step.shown;
                EXPECT_EQ(bc.form_dist[2], first * factor);
                EXPECT_EQ(bc.form_dist[3], second * factor);
            }
            EXPECT_EQ(bc.form_dist[1], 1.0) << "the host's form";
        }
    }
}

// Twins and guests exclude each other here. Answering No keeps the twins and refuses to open the
// list; Yes deletes them and takes the crystal count back to 1.
TEST_F(Epitaxy, TwinsQuestionAndSelection) {
    bc.twin_state = 2;
    bc.ntwin = 2;
    bc.ncrystal = 3;
    seam.expect("Twins are present - do you want to delete them ?", "", wxNO);
    EXPECT_FALSE(epitaxy_may_open());
    EXPECT_EQ(bc.ntwin, 2);
    seam.expect("Twins are present - do you want to delete them ?", "", wxYES);
    EXPECT_TRUE(epitaxy_may_open());
    EXPECT_EQ(bc.ntwin, 0);
    EXPECT_EQ(bc.ncrystal, 1);
    bc.ncrystal = 3;
    bc.list_selection = 0;
    EXPECT_EQ(epitaxy_selection(3), 1) << "the first guest rather than the main crystal";
    // Row 7 lies past the three rows, so the selection falls back to the first guest, just as it
    // does for row 0.
    bc.list_selection = 7;
    EXPECT_EQ(epitaxy_selection(3), 1);
}

}  // namespace
