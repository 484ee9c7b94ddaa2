// The forms of the current crystal as a record list and the form editors' members: list lines,
// Add and Next inside the current crystal's run, removal, the Delete question and the store.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

#include "form_records.h"
#include "model/blocks.h"
#include "base/scripted_record_view.h"
#include "scripted_seam.h"

namespace {

using kaldex::test::ScriptedSeam;

// Form n carries its number in every field, so a moved form is recognised.
void fill_form(int n) {
    bc.form_hkl[n][1] = n;
    bc.form_hkl[n][2] = 0;
    bc.form_hkl[n][3] = 1;
    bc.form_q[n][1] = 0.0;
    bc.form_q[n][2] = 0.0;
    bc.form_q[n][3] = 1.0;
    // Form 1 gets 2.0, form 2 gets 3.0 and so on, so no form made here has the distance 1.0 that a
    // newly added form starts with.
    bc.form_dist[n] = 1.0 + n;
    // Only the first character is written; the end of the string comes from the zeroed model. Form
    // 1 gets 'b'.
    bc.form_letter[n][0] = static_cast<char>('a' + n);
    bc.form_color[n] = n;
    bc.form_pen[n] = n;
}

// The tests share the global model, so it is zeroed before and after each one. The capacity and
// the tolerance the record code works with are set again after the zeroing.
class Forms : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&bc, 0, sizeof bc);
        bc.max_forms = cap_forms;
        wxgen.eq_tolerance = 5e-7;
        wxgen.deg_to_rad = 3.1415927 / 180.0;
        wxgen.beep_on = 0;
        wxgen.calc_abort = 0;
        bc.list_selection = 0;
    }
    void TearDown() override { std::memset(&bc, 0, sizeof bc); }

    // Crystals with the given numbers of forms, a cubic cell of 1 each; current crystal 1.
    void make_crystals(const std::vector<int>& counts) {
        // The counter runs on across the crystals, so their forms lie in one array as adjoining
        // runs: counts {2, 3} give crystal 1 the forms 1 to 2 and crystal 2 the forms 3 to 5.
        // Adding or removing a form in one run must therefore shift the later runs and their
        // bounds.
        int n = 0;
        bc.ncrystal = static_cast<int>(counts.size());
        for (std::size_t k = 1; k <= counts.size(); ++k) {
            bc.xtl_form_first[k] = n + 1;
            for (int i = 0; i < counts[k - 1]; ++i) fill_form(++n);
            bc.xtl_form_last[k] = n;
            bc.cell_a[k] = bc.cell_b[k] = bc.cell_c[k] = 1.0;
            bc.cell_alpha[k] = bc.cell_beta[k] = bc.cell_gamma[k] = 90.0;
        }
        bc.nform = n;
        bc.epitaxy_state = counts.size() > 1 ? 1 : 0;
        bc.cur_crystal = 1;
    }

    ScriptedSeam seam;
};

using kaldex::test::ScriptedRecordView;

TEST_F(Forms, ListLinesInBothModes) {
    make_crystals({2});
    bc.form_hkl[2][1] = 1;
    bc.form_hkl[2][2] = 1;
    bc.form_hkl[2][3] = 0;
    bc.form_q[2][1] = 0.6;
    bc.form_q[2][2] = 0.8;
    bc.form_q[2][3] = 0.0;
    bc.form_dist[2] = 1.25;
    // In the cubic cell of edge 1 the last column for (1 1 0) is 1 / sqrt(1 + 1) = 0.7071. The
    // Cartesian line below uses 0.6 and 0.8, whose squares add up to 1, so its last column is
    // 1.0000.
    EXPECT_EQ(FormRecords(false).line(2), "    2       1     1     0      1.2500     0.7071");
    EXPECT_EQ(FormRecords(true).line(2), "    2    0.6000  0.8000  0.0000    1.2500    1.0000");
}

TEST_F(Forms, AddThenCancelLeavesTheListAsItWas) {
    make_crystals({2, 3});
    FormRecords forms(false);
    FormEditorValues values(false);
    ScriptedRecordView window;
    RecordEditor editor(forms, values, window);
    // The new form goes in at 3, right after crystal 1's last form, and the guest's forms 3 to 5
    // become 4 to 6.
    const int n = record_add(forms);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(bc.nform, 6);
    EXPECT_EQ(bc.form_hkl[3][1], 1);
    EXPECT_DOUBLE_EQ(bc.form_dist[3], 1.0);
    EXPECT_EQ(bc.xtl_form_first[2], 4) << "the guest's forms moved up";
    // The last argument marks the record as new, and that is why cancel removes it again and moves
    // the guest's forms back down.
    editor.open(n, 1, true);
    editor.cancel();
    EXPECT_EQ(bc.nform, 5);
    EXPECT_EQ(bc.xtl_form_last[1], 2);
    EXPECT_EQ(bc.xtl_form_first[2], 3);
    for (int f = 3; f <= 5; ++f) EXPECT_EQ(bc.form_pen[f], f) << "guest form " << f << " back in place";
}

TEST_F(Forms, NextOnTheMainCrystalsLastFormAppendsInsideItsRun) {
    make_crystals({2, 2});
    FormRecords forms(false);
    FormEditorValues values(false);
    ScriptedRecordView window;
    RecordEditor editor(forms, values, window);
    // Form 2 ends crystal 1's run but not the whole array. Next must therefore insert a form at 3
    // instead of stepping onto the guest's form there.
    editor.open(2, 0, false);
    editor.next();
    EXPECT_EQ(editor.recno(), 3);
    EXPECT_EQ(bc.nform, 5);
    EXPECT_EQ(bc.xtl_form_last[1], 3);
    EXPECT_EQ(bc.form_hkl[3][1], 1);
    EXPECT_EQ(bc.form_hkl[3][2], 0);
    EXPECT_EQ(bc.form_hkl[3][3], 0);
    EXPECT_EQ(bc.xtl_form_first[2], 4);
    // Each pen holds the number its form had at the start, so slot 4 holding 3 proves that the
    // contents moved along with the bounds.
    EXPECT_EQ(bc.form_pen[4], 3) << "guest forms keep their contents";
    EXPECT_EQ(bc.form_pen[5], 4);
}

TEST_F(Forms, NextAndLastStayInsideAGuestsForms) {
    make_crystals({2, 2});
    bc.cur_crystal = 2;
    FormRecords forms(true);
    FormEditorValues values(true);
    ScriptedRecordView window;
    RecordEditor editor(forms, values, window);
    // The guest's run is 3 to 4, so the first and last steps are tested against the run's bounds,
    // not against 1 and nform.
    editor.open(3, 0, false);
    editor.last();
    EXPECT_EQ(editor.recno(), 3) << "Last Form on the guest's first form does nothing";
    editor.next();
    EXPECT_EQ(editor.recno(), 4);
    editor.next();  // past the guest's last form: a new form of the guest
    EXPECT_EQ(editor.recno(), 5);
    EXPECT_EQ(bc.xtl_form_last[2], 5);
    EXPECT_DOUBLE_EQ(bc.form_q[5][1], 1.0);
    // The scripted answer to the editor's question on leaving the unstored form; false drops it,
    // and nform goes from 5 back to 4.
    window.answers = {false};
    editor.last();  // the new form, not stored: dropped
    EXPECT_EQ(bc.nform, 4);
    EXPECT_EQ(bc.form_pen[2], 2) << "the main crystal's forms are untouched";
}

TEST_F(Forms, DeleteQuestionsAndRemoval) {
    make_crystals({6, 3});
    FormRecords forms(false);
    EXPECT_EQ(forms.delete_question(1), "Delete form number 2 ?");
    // The list object was made while crystal 1 was current, yet it follows the change, because it
    // reads the current crystal on each call. Row 1 now means form 7 + 1 = 8, and the question
    // names the crystal.
    bc.cur_crystal = 2;
    EXPECT_EQ(forms.first(), 7);
    EXPECT_EQ(forms.delete_question(1), "Delete form number 8 for crystal number 2?");
    seam.expect("Delete form number 8 for crystal number 2?", "", wxYES);
    EXPECT_TRUE(record_delete(forms, 1));
    EXPECT_EQ(bc.nform, 8);
    // Form 9 has closed the gap left by form 8.
    EXPECT_EQ(bc.form_pen[8], 9);

    // The only form of the main crystal: the list becomes empty.
    make_crystals({1});
    seam.expect("Delete form number 1 ?", "", wxYES);
    EXPECT_TRUE(record_delete(forms, 0));
    EXPECT_EQ(bc.nform, 0);
    EXPECT_EQ(forms.rows(), 0);
    // Forms count from 1, so 0 means that the row has no record.
    EXPECT_EQ(record_of_row(forms, 0), 0) << "Revise on an empty list does nothing";
    EXPECT_TRUE(seam.done());
}

TEST_F(Forms, StoreOfTheStandardEditor) {
    make_crystals({1});
    FormEditorValues v(false);
    v.load(1);
    v.hkl[0] = 0;
    v.hkl[1] = 0;
    v.hkl[2] = 0;
    seam.expect("Indices cannot all be zero", "Message");
    EXPECT_FALSE(v.store(1, false));
    EXPECT_EQ(bc.form_hkl[1][1], 1) << "nothing stored";

    // An index far outside the range must be refused by the check, with the model left alone.
    v.hkl[0] = 2000000000;
    seam.expect("Miller indices must lie between -9999 and 9999", "Message");
    EXPECT_FALSE(v.store(1, false));

    v.hkl[0] = 2;
    v.letter = "ab";
    // Unlike the fill editor, this one clamps colours instead of refusing them: 300 becomes 255,
    // -4 becomes 0 and 7 stays. Red sits in the low byte and blue 16 bits up, which gives 255 | 7
    // << 16.
    v.red = 300;
    v.green = -4;
    v.blue = 7;
    EXPECT_TRUE(v.differs(1));
    EXPECT_TRUE(v.store(1, false));
    EXPECT_STREQ(bc.form_letter[1], "a");
    EXPECT_EQ(bc.form_color[1], 255 | 7 << 16);
    v.load(1);
    v.letter = "ab";
    EXPECT_FALSE(v.differs(1)) << "the letter compares as it would be stored";
    // 4e-7 is below the tolerance of 5e-7. The next step brings the total to 1.4e-6, which is
    // above it.
    v.dist += 4e-7;
    EXPECT_FALSE(v.differs(1)) << "within eq_tolerance";
    v.dist += 1e-6;
    EXPECT_TRUE(v.differs(1));
    // A crystal of 1e-300: a distance typed twice as large is a change, one the same is none.
    bc.form_dist[1] = 1e-300;
    v.load(1);
    EXPECT_FALSE(v.differs(1));
    // A fixed tolerance of 5e-7 would swallow this difference of 1e-300, so the comparison has to
    // follow the size of the distances.
    v.dist = 2e-300;
    EXPECT_TRUE(v.differs(1));
    EXPECT_TRUE(seam.done());
}

TEST_F(Forms, ACentralDistanceOfZeroOrLessMakesNoFaceAndIsRefused) {
    make_crystals({1});
    for (bool cartesian : {false, true}) {
        FormEditorValues v(cartesian);
        v.load(1);
        v.q[0] = 1.0;
        // Read anew on each pass, since the first pass ends by storing 1e-6: the kept value is 2.0
        // for the index editor and 1e-6 for the Cartesian one.
        const double kept = bc.form_dist[1];
        for (double distance : {0.0, -0.5}) {
            v.dist = distance;
            seam.expect("The central distance must be greater than zero", "Message");
            EXPECT_FALSE(v.store(1, false)) << distance;
            EXPECT_EQ(bc.form_dist[1], kept);
        }
        v.dist = 1e-6;
        EXPECT_TRUE(v.store(1, false)) << cartesian;
    }
}

TEST_F(Forms, ANewFormGetsGrowthConstantsUnderRateLaws) {
    make_crystals({1});
    bc.zone_type = 2;
    bc.ngrowth_terms = 4;
    FormEditorValues v(false);
    v.load(1);
    EXPECT_TRUE(v.store(1, true));
    EXPECT_EQ(bc.growth_nint[1], 1);
    bc.zone_type = 0;
    // Cleared so that the value left by the first store cannot pass for the result of the second.
    // With zone_type 0 a new form must leave it at 0.
    bc.growth_nint[1] = 0;
    EXPECT_TRUE(v.store(1, true));
    EXPECT_EQ(bc.growth_nint[1], 0);
}

TEST_F(Forms, StoreOfTheCartesianEditor) {
    make_crystals({1});
    FormEditorValues v(true);
    v.load(1);
    v.q[0] = 2.0;
    v.q[1] = 0.0;
    v.q[2] = 0.0;
    EXPECT_TRUE(v.store(1, false));
    EXPECT_DOUBLE_EQ(bc.form_q[1][1], 1.0);
    EXPECT_DOUBLE_EQ(bc.form_q[1][3], 0.0);

    // Stored as (0.7071 0.7071 0). Typing 1 and 1 again after the load counts as a change, because
    // differs compares the typed numbers without scaling them first.
    v.q[0] = 1.0;
    v.q[1] = 1.0;
    EXPECT_TRUE(v.store(1, false));
    v.load(1);
    v.q[0] = 1.0;
    v.q[1] = 1.0;
    EXPECT_TRUE(v.differs(1)) << "compared with the stored unit vector";

    // Neither component is exactly zero, but values this small are refused as zero instead of
    // being scaled up to (0.707 -0.707 0).
    v.q[0] = 0.0009;
    v.q[1] = -0.0009;
    v.q[2] = 0.0;
    seam.expect("Indices cannot all be zero", "Message");
    EXPECT_FALSE(v.store(1, false));
    EXPECT_TRUE(seam.done());
}

}  // namespace
