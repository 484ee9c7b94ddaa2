// Face and form fills as a record list, the fill editors' members and "Fill All Forms".
#include <gtest/gtest.h>

#include <memory>

#include "crystal_fixture.h"
#include "fill_records.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "scripted_seam.h"

namespace {

using kaldex::test::ScriptedSeam;

// Each test starts from a reset model in which each face has index triple and unit normal in
// agreement, face 1 along x and face 2 along z, so a fill can be matched to a face in index mode
// as well as in Cartesian mode.
class Fills : public ::testing::Test {
protected:
    void SetUp() override {
        crystal_test::reset_crystal_model();
        bc.max_fills = cap_fills;
        // A calculated crystal with the faces (1 0 0) of form 1 and (0 0 1) of form 2.
        bc.nface = 2;
        // The table counts from 0 while the model's faces and components count from 1, hence the f
        // - 1 and c - 1 below.
        const int hkl[2][3] = {{1, 0, 0}, {0, 0, 1}};
        for (int f = 1; f <= 2; ++f) {
            for (int c = 1; c <= 3; ++c) bc.face_hkl[f][c] = hkl[f - 1][c - 1];
            bc.face_q[f][3] = f == 2 ? 1.0 : 0.0;
            bc.face_q[f][1] = f == 1 ? 1.0 : 0.0;
            bc.face_form[f] = f;
            bc.face_xtl[f] = 1;
        }
    }
    ScriptedSeam seam;
};

// Gives crystal 1 the forms (n 1 0) with colour and pattern derived from n, so a fill copied from
// the wrong form shows up: form 2 becomes (2 1 0) with colour rgb2cref(2, 4, 3). The crystal's
// last form has to move together with nform, because it marks the end of that crystal's run.
void make_forms(int count) {
    bc.nform = count;
    bc.xtl_form_last[1] = count;
    for (int n = 1; n <= count; ++n) {
        bc.form_hkl[n][1] = n;
        bc.form_hkl[n][2] = 1;
        bc.form_hkl[n][3] = 0;
        bc.form_color[n] = rgb2cref(n, 2 * n, 3);
        bc.form_pattern[n] = n % 16;
    }
}

TEST_F(Fills, FillAllFormsWritesOneFormFillPerForm) {
    make_forms(3);
    ASSERT_TRUE(fill_all_forms());
    EXPECT_EQ(bc.nfill, 3);
    EXPECT_EQ(bc.fills_state, 2);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(bc.fill_kind[n], 1);
        EXPECT_EQ(bc.fill_xtl[n], 0);
        EXPECT_EQ(bc.fill_num[n], n);
        // The fill arrays take the component first and the record second, the reverse of
        // form_hkl[n][1].
        EXPECT_EQ(bc.fill_hkl[1][n], n);
        EXPECT_EQ(bc.fill_color[n], bc.form_color[n]);
        // The pattern n % 16 equals n here because n stays below 16.
        EXPECT_EQ(bc.fill_pattern[n], n);
    }
    EXPECT_EQ(FillRecords(false).line(2), "   2       2     1     0      Form       0");

    // Cancel on the question keeps the fills; OK replaces them.
    make_forms(2);
    seam.expect("Face and/or form fills already exist - do you want to delete them ?", "", wxCANCEL);
    EXPECT_FALSE(fill_all_forms());
    // The model now holds two forms, so a count of three shows that the old fills survived.
    EXPECT_EQ(bc.nfill, 3);
    seam.expect("Face and/or form fills already exist - do you want to delete them ?", "", wxOK);
    EXPECT_TRUE(fill_all_forms());
    EXPECT_EQ(bc.nfill, 2);
}

TEST_F(Fills, FillAllFormsStopsAtTheCapacity) {
    make_forms(60);
    seam.expect("Limit reached for face/form fills: 50", "Warning");
    // Reaching the limit is a warning, not a failure: the call still returns true after filling 50
    // of the 60 forms.
    ASSERT_TRUE(fill_all_forms());
    EXPECT_EQ(bc.nfill, 50);
    seam.expect("Limit reached for face/form fills: 50", "Warning");
    // Records count from 1, so 0 can stand for "nothing added" when the list is full.
    EXPECT_EQ(record_add(*std::make_unique<FillRecords>(false)), 0);
}

TEST_F(Fills, StoreResolvesTheFillOrAsksToDeleteIt) {
    FillRecords fills(false);
    const int n = record_add(fills);
    FillValues values(false);
    values.load(n);
    // With the other indices at zero this is (0 0 1), which is face 2 of form 2. The fill is of
    // kind 1, a form, so store writes 2 into fill_num.
    values.hkl[2] = 1;
    values.kind = 1;
    values.crystal = 7;  // one crystal: stored as 1
    values.red = 255;
    EXPECT_TRUE(values.store(n, true));
    EXPECT_EQ(bc.fill_xtl[n], 1);
    EXPECT_EQ(bc.fill_num[n], 2);
    EXPECT_EQ(bc.fill_color[n], rgb2cref(255, 0, 0));

    // (0 0 5) is not reduced to (0 0 1), so no face matches. Store returns false for either
    // answer; only the count tells whether the fill was kept (No) or deleted (Yes), so a caller
    // must not assume that the record still exists after a false.
    values.hkl[2] = 5;
    seam.expect("A face or form was not found for fill no. 1 - (0 0 5).  Do you want to delete this fill?",
                "Problem", wxNO);
    EXPECT_FALSE(values.store(n, false));
    EXPECT_EQ(bc.nfill, 1);
    seam.expect("A face or form was not found for fill no. 1 - (0 0 5).  Do you want to delete this fill?",
                "Problem", wxYES);
    EXPECT_FALSE(values.store(n, false));
    EXPECT_EQ(bc.nfill, 0);
}

TEST_F(Fills, CartesianIndicesAreStoredAsAUnitVector) {
    bc.cartesian_mode = 1;
    FillRecords fills(true);
    const int n = record_add(fills);
    FillValues values(true);
    values.load(n);
    // (0 0 2) has length 2 and is divided by it, which gives (0 0 1), the normal of face 2.
    values.q[2] = 2.0;
    EXPECT_TRUE(values.store(n, true));
    EXPECT_DOUBLE_EQ(bc.fill_q[3][n], 1.0);
    // (1 0 1) has length 1.414, so the question shows 1 / 1.414 = 0.707 for both components, and
    // neither face has that normal.
    values.q[0] = 1.0;
    values.q[2] = 1.0;
    seam.expect("A face or form was not found for fill no. 1 - (0.707 0.000 0.707).  Do you want to delete this fill?",
                "Problem", wxNO);
    EXPECT_FALSE(values.store(n, false));
}

TEST_F(Fills, BadValuesAreRefusedBeforeTheyAreStored) {
    // With a single crystal the number would be replaced by 1, as in the store test above; several
    // crystals let it reach the range check.
    bc.ncrystal = 3;
    FillRecords fills(false);
    const int n = record_add(fills);
    // Nonzero indices keep the zero-index refusal out of the colour and crystal cases.
    bc.fill_hkl[1][n] = 1;
    FillValues values(false);
    values.load(n);
    struct Case {
        int red, crystal;
        const char* message;
    };
    for (Case c : {Case{256, 1, "Color values must be between 0 and 255"},
                   Case{-1, 1, "Color values must be between 0 and 255"},
                   Case{0, 21, "The crystal number must be between 0 and 20"},
                   Case{0, -2, "The crystal number must be between 0 and 20"}}) {
        values.red = c.red;
        values.crystal = c.crystal;
        seam.expect(c.message, "Message");
        EXPECT_FALSE(values.store(n, false));
        // The colour cases carry crystal 1, so a store that wrote the crystal before checking the
        // colour would leave 1 here.
        EXPECT_EQ(bc.fill_xtl[n], 0);
    }
    bc.cartesian_mode = 1;
    // The Cartesian editor loads fill_q, which is still zero; the index set in fill_hkl above does
    // not count for it.
    FillValues zero(true);
    zero.load(n);
    seam.expect("Indices cannot all be zero", "Message");
    EXPECT_FALSE(zero.store(n, false));
}

TEST_F(Fills, DeleteMovesLaterFillsWithTheirRealIndices) {
    bc.nfill = 2;
    // Component 2 of fill 2. The value is written straight into the model, so it is not scaled to
    // a unit vector and the moved line must show 0.5000.
    bc.fill_q[2][2] = 0.5;
    bc.fill_xtl[2] = 4;
    bc.fill_kind[2] = 1;
    FillRecords fills(true);
    seam.expect("Delete face/form fill number 1 ?", "", wxYES);
    // Rows count from 0 and fills from 1: row 0 is fill 1, and fill 2 then moves down into its
    // place.
    ASSERT_TRUE(record_delete(fills, 0));
    EXPECT_EQ(bc.nfill, 1);
    EXPECT_EQ(fills.line(1), "   1   0.0000  0.5000  0.0000      Form       4");
}

}  // namespace
