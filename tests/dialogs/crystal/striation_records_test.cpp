// Striations as a record list, the striation editor's members and the dialog's settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "crystal_fixture.h"
#include "model/blocks.h"
#include "base/scripted_record_view.h"
#include "scripted_seam.h"
#include "striation_records.h"

namespace {

using kaldex::test::ScriptedSeam;

using kaldex::test::ScriptedRecordView;

// Covers the striation arrays of the global bc through the record list, the editor's values and
// the dialog's settings. A typical test adds a record with record_add, loads it into
// StriationValues, changes members there and calls differs or store to compare with the record or
// write it back. Records count from 1 in bc, load and store, while record_delete takes a row
// counted from 0. Refusals and questions are queued on the seam before the call.
class Striations : public ::testing::Test {
protected:
    void SetUp() override {
        crystal_test::reset_crystal_model();
        bc.max_striations = cap_striations;
    }
    ScriptedSeam seam;
};

TEST_F(Striations, NextPastTheEndAppendsTheDefaults) {
    StriationRecords list;
    StriationValues values;
    ScriptedRecordView window;
    RecordEditor editor(list, values, window);
    const int n = record_add(list);
    editor.open(n, 1, true);
    // One queued answer, No, for the single question expected from next.
    window.answers = {false};
    editor.next();  // the new first record asks (answered No) and stays
    EXPECT_EQ(window.asked, 1);
    ASSERT_EQ(bc.nstriations, 2);
    EXPECT_EQ(list.line(2), "  2     1     0     0       0     0     1   0.1000");
    // The default is the float 0.1f widened to double, about 1.5e-9 above 0.1, so an exact
    // comparison with plain 0.1 would fail.
    EXPECT_EQ(bc.striation_spacing[2], static_cast<double>(0.1f));
    EXPECT_EQ(bc.striation_crystal[2], 0);
}

TEST_F(Striations, SpacingChangeTolerance) {
    StriationRecords list;
    record_add(list);
    StriationValues values;
    values.load(1);
    struct Case {
        double spacing;
        bool changed;
    };
    // Differences of 0.00004 and just under 0.00005 count as unchanged, 0.0001 as a change.
    for (Case c : {Case{0.10004, false}, Case{0.1 + 0.00005, false}, Case{0.1001, true}}) {
        values.spacing = c.spacing;
        EXPECT_EQ(values.differs(1), c.changed) << c.spacing;
    }
}

TEST_F(Striations, CrystalOutsideTheTableIsRefused) {
    StriationRecords list;
    record_add(list);
    StriationValues values;
    values.load(1);
    values.crystal = 21;
    seam.expect("The crystal number must be between 0 and 20", "Message");
    EXPECT_FALSE(values.store(1, false));
    EXPECT_EQ(bc.striation_crystal[1], 0);
    // Both ends of the range are valid, and the same values object can be stored once corrected
    // after a refusal.
    values.crystal = 20;
    EXPECT_TRUE(values.store(1, false));
    EXPECT_EQ(bc.striation_crystal[1], 20);
}

TEST_F(Striations, ZeroFacesAndASpacingOfZeroOrLessAreRefused) {
    StriationRecords list;
    record_add(list);
    struct Case {
        int face[3], dir[3];
        double spacing;
        const char* message;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 0.1, "Indices cannot all be zero"},
        {{1, 0, 0}, {0, 0, 0}, 0.1, "Indices cannot all be zero"},
        {{1, 0, 0}, {0, 0, 1}, 0.0, "The spacing must be greater than zero"},
        {{1, 0, 0}, {0, 0, 1}, -1.0, "The spacing must be greater than zero"},
    };
    for (const Case& c : cases) {
        StriationValues values;
        // Loading first gives the members a case does not set, such as the crystal, the values of
        // a valid record.
        values.load(1);
        std::copy(c.face, c.face + 3, values.face);
        std::copy(c.dir, c.dir + 3, values.dir);
        values.spacing = c.spacing;
        seam.expect(c.message, "Message");
        EXPECT_FALSE(values.store(1, false)) << c.message << " " << c.spacing;
    }
    EXPECT_EQ(list.line(1), "  1     1     0     0       0     0     1   0.1000") << "nothing stored";
}

TEST_F(Striations, DeleteMovesTheLaterRecordWithItsCrystal) {
    StriationRecords list;
    record_add(list);
    record_add(list);
    // Makes face 1 1 0 where the default is 1 0 0, so the second index found in record 1 after the
    // delete must have come from record 2.
    bc.striation_face_hkl[2][1] = 1;
    bc.striation_face_hkl[2][2] = 1;
    bc.striation_crystal[2] = 3;
    seam.expect("Delete striation number 1 ?", "", wxYES);
    ASSERT_TRUE(record_delete(list, 0));
    EXPECT_EQ(bc.nstriations, 1);
    EXPECT_EQ(bc.striation_face_hkl[1][2], 1);
    EXPECT_EQ(bc.striation_crystal[1], 3);
    // Only the count is raised, which is enough to reach the limit; record_add then returns 0
    // instead of a record number.
    bc.nstriations = 20;
    seam.expect("Limit reached for striated forms: 20", "Warning");
    EXPECT_EQ(record_add(list), 0);
}

TEST_F(Striations, SettingsKeepSeparateValues) {
    // Two different numbers, so a mix-up of length and interval would show.
    store_striation_settings({true, 2.5, 0.75});
    const StriationSettings s = load_striation_settings();
    EXPECT_TRUE(s.random);
    EXPECT_DOUBLE_EQ(s.max_length, 2.5);
    EXPECT_DOUBLE_EQ(s.max_interval, 0.75);
}

}  // namespace
