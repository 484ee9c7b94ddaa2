// Twin operators and composition planes as record lists, their editors' members, and the
// settings of the twins dialog.
#include <gtest/gtest.h>

#include <deque>

#include "crystal_fixture.h"
#include "model/blocks.h"
#include "base/scripted_record_view.h"
#include "scripted_seam.h"
#include "fill_records.h"
#include "form_records.h"
#include "striation_records.h"
#include "twin_records.h"

namespace {

using kaldex::test::ScriptedSeam;

// Each test starts from a reset model and drives the record lists, editor values and settings
// through the shared block bc. A test queues the message box it expects on seam, with caption and
// answer, before making the call that raises it.
class Twins : public ::testing::Test {
protected:
    void SetUp() override {
        crystal_test::reset_crystal_model();
        // Set after the reset so that the reset cannot overwrite it.
        bc.max_twins = cap_twins;
    }
    ScriptedSeam seam;
};

using kaldex::test::ScriptedRecordView;

// Operator n: reflection on (n 0 1) with parent n - 1.
void make_twins(int count) {
    // The count is written without a check, so a caller must keep it within the twin arrays; the
    // largest count used here is 20.
    bc.ntwin = count;
    for (int n = 1; n <= count; ++n) {
        bc.twin_type[n] = 1;
        // The component comes first and the operator second, both counted from 1, while the
        // editors' hkl and q arrays count from 0.
        bc.twin_hkl[1][n] = n;
        bc.twin_hkl[2][n] = 0;
        bc.twin_hkl[3][n] = 1;
        // The angle tags the record: operator 3 carries 30, so a test can tell which operator
        // ended up in which slot.
        bc.twin_angle[n] = 10.0 * n;
        // Operator 1 gets parent 0, which names no operator; each later one hangs on the operator
        // just before it.
        bc.twin_parent[n] = n - 1;
    }
}

TEST_F(Twins, AddThenCancelRestoresTheCount) {
    make_twins(2);
    TwinRecords twins(false);
    TwinValues values(false);
    ScriptedRecordView window;
    RecordEditor editor(twins, values, window);
    // record_add writes the new record into the block and counts it before an editor opens, so
    // Cancel has to take it out again.
    const int n = record_add(twins);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(bc.twin_type[3], 1);
    EXPECT_DOUBLE_EQ(bc.twin_angle[3], 180.0);
    EXPECT_EQ(bc.twin_parent[3], 0);
    // The tests pass 1 as second argument for a record that record_add has just made, and 0 for
    // one that was there before.
    editor.open(n, 1, true);
    editor.cancel();
    EXPECT_EQ(bc.ntwin, 2);
}

TEST_F(Twins, AddNextThenCancelLeavesNoOperator) {
    TwinRecords twins(false);
    TwinValues values(false);
    ScriptedRecordView window;
    RecordEditor editor(twins, values, window);
    const int n = record_add(twins);
    editor.open(n, 1, true);
    // The editor's kind counts from 0 and the block's from 1: optype 1, a rotation, is stored as
    // twin_type 2.
    values.optype = 1;
    values.hkl[0] = values.hkl[1] = values.hkl[2] = 1;
    values.angle = 0.0;
    // One yes is queued because the typed values differ from the added record, so Next has to ask
    // once before it stores them.
    window.answers = {true};
    editor.next();
    EXPECT_EQ(window.asked, 1);
    // Next past the end stores operator 1 and at once appends operator 2, which is why the count
    // is already 2 while the second is still being edited.
    EXPECT_EQ(bc.ntwin, 2);
    EXPECT_EQ(editor.recno(), 2);
    EXPECT_STREQ(editor.verb(), "Add");
    EXPECT_TRUE(editor.at_end());
    EXPECT_EQ(bc.twin_type[1], 2);
    EXPECT_DOUBLE_EQ(bc.twin_angle[1], 180.0) << "a standard angle of 0 is stored as 180";
    // A newly built list gives the same text, since the lines are made from the block and not from
    // anything the editor holds.
    EXPECT_EQ(TwinRecords(false).line(1), "   1  Rotation        1     1     1     180.00");
    editor.cancel();
    EXPECT_EQ(bc.ntwin, 0) << "Cancel takes back the stored first operator too";
}

// Axes and plane normals of all zero indices make no twin: refused in both modes, the record kept.
TEST_F(Twins, AllZeroAxesAndNormalsAreRefused) {
    make_twins(1);
    for (bool cartesian : {false, true}) {
        TwinValues twin(cartesian);
        twin.load(1);
        twin.hkl[0] = twin.hkl[1] = twin.hkl[2] = 0;
        // Both the indices and the real vector are cleared, so the refusal does not depend on
        // which of them the mode reads.
        twin.q[0] = twin.q[1] = twin.q[2] = 0.0;
        seam.expect("Indices cannot all be zero", "Message");
        EXPECT_FALSE(twin.store(1, false)) << cartesian;
        // The 1 comes from make_twins; a store that wrote before checking would have left 0 here.
        EXPECT_EQ(bc.twin_hkl[1][1], 1);
    }
    bc.ncplane = 1;
    bc.cplane_type[1] = 1;
    bc.cplane_hkl[3][1] = 1;
    CplaneValues plane(false);
    plane.load(1);
    plane.hkl[2] = 0;
    seam.expect("Indices cannot all be zero", "Message");
    EXPECT_FALSE(plane.store(1, false)) << "an indexed plane";
    EXPECT_EQ(bc.cplane_hkl[3][1], 1);
    // The plane kinds map the other way round from the twins: plane_kind 1 is cplane_type 1, an
    // indexed plane, and plane_kind 0 is cplane_type 2, a rhombic section.
    plane.plane_kind = 0;
    EXPECT_TRUE(plane.store(1, false)) << "a rhombic section has no indices of its own";
    EXPECT_EQ(bc.cplane_type[1], 2);
}

TEST_F(Twins, NextOnRecordTwentyIsRefused) {
    make_twins(20);
    TwinRecords twins(false);
    TwinValues values(false);
    ScriptedRecordView window;
    RecordEditor editor(twins, values, window);
    editor.open(20, 0, false);
    seam.expect("Limit reached for twin operators: 20", "Warning");
    // The refusal must leave the editor on record 20, not on a record 21 that has no slot.
    editor.next();
    EXPECT_EQ(editor.recno(), 20);
    EXPECT_EQ(bc.ntwin, 20);
    seam.expect("Limit reached for twin operators: 20", "Warning");
    // Records count from 1, so a return of 0 can mean that nothing was added.
    EXPECT_EQ(record_add(twins), 0);
}

TEST_F(Twins, TypedZeroAngleCountsAsAChange) {
    make_twins(1);
    // 180 is what an indexed store makes of a typed 0. A comparison made after that conversion
    // would find no difference, so differs has to look at the angle as typed.
    bc.twin_angle[1] = 180.0;
    TwinValues values(false);
    values.load(1);
    EXPECT_FALSE(values.differs(1));
    values.angle = 0.0;
    EXPECT_TRUE(values.differs(1));
}

// A reflection is the mirror in its plane whatever angle was typed (the data file keeps no other);
// a rotation keeps its angle.
TEST_F(Twins, AReflectionIsStoredWithAngle180) {
    for (bool cartesian : {false, true}) {
        for (double typed : {90.0, 0.0, -45.5}) {
            make_twins(1);
            TwinValues values(cartesian);
            values.load(1);
            // make_twins fills only the indices; the Cartesian pass needs a vector of its own or
            // the store would be refused as all zero.
            values.q[2] = 1.0;
            values.angle = typed;
            ASSERT_TRUE(values.store(1, false));
            EXPECT_EQ(bc.twin_type[1], 1);
            EXPECT_DOUBLE_EQ(bc.twin_angle[1], 180.0) << cartesian << " " << typed;
            // The same values object is stored again as a rotation, so storing the reflection must
            // not have replaced the typed angle in the editor by 180.
            values.optype = 1;
            ASSERT_TRUE(values.store(1, false));
            // Only the indexed editor turns 0 into 180. For example, -45.5 comes back as -45.5 in
            // both modes, while 0 comes back as 180 indexed and as 0 Cartesian.
            EXPECT_DOUBLE_EQ(bc.twin_angle[1], typed == 0.0 && !cartesian ? 180.0 : typed) << cartesian;
        }
    }
}

TEST_F(Twins, ParentMustNameAnEarlierOperator) {
    make_twins(3);
    TwinValues values(false);
    values.load(3);
    // The two ends of the range for operator 3: 0 for no parent and 2 for the operator just before
    // it.
    for (int parent : {0, 2}) {
        values.parent = parent;
        EXPECT_TRUE(values.store(3, false)) << parent;
        EXPECT_EQ(bc.twin_parent[3], parent);
    }
    // 3 would make the operator its own parent, -1 lies below the range and 25 above it. Allowing
    // only smaller numbers keeps the chain of parents free of loops.
    for (int parent : {3, -1, 25}) {
        values.parent = parent;
        seam.expect("The parent twin must be between 0 and 2", "Message");
        EXPECT_FALSE(values.store(3, false)) << parent;
        // The last accepted store left 2, and the refused ones must not touch it.
        EXPECT_EQ(bc.twin_parent[3], 2);
    }
}

TEST_F(Twins, CartesianStoresAUnitVectorAndTheAngleAsTyped) {
    make_twins(1);
    TwinValues values(true);
    values.load(1);
    values.optype = 1;
    values.q[0] = 0.0;
    values.q[1] = 0.0;
    // The vector (0 0 2) has length 2 and is stored divided by it, as (0 0 1).
    values.q[2] = 2.0;
    values.angle = 0.0;
    ASSERT_TRUE(values.store(1, false));
    EXPECT_DOUBLE_EQ(bc.twin_q[3][1], 1.0);
    EXPECT_DOUBLE_EQ(bc.twin_q[1][1], 0.0);
    EXPECT_DOUBLE_EQ(bc.twin_angle[1], 0.0);
    // Now the length is 0, and dividing by it would give NaN, so the check has to come before the
    // scaling.
    values.q[2] = 0.0;
    seam.expect("Indices cannot all be zero", "Message");
    EXPECT_FALSE(values.store(1, false));
    EXPECT_DOUBLE_EQ(bc.twin_q[3][1], 1.0) << "never stored as NaN";
}

TEST_F(Twins, DeleteMovesLaterOperatorsAndRenumbersParents) {
    make_twins(4);  // parents 0, 1, 2, 3
    // Operator 4 now points below the operator to be deleted, so the test covers both a parent
    // that must change and one that must stay.
    bc.twin_parent[4] = 1;
    // Starting from 5 makes it visible that the deletion puts the crystal count back to 1.
    bc.ncrystal = 5;
    TwinRecords twins(false);
    seam.expect("Delete twin operator number 2 ?", "", wxYES);
    // record_delete takes a row counted from 0, so row 1 is operator 2, the number named in the
    // question.
    ASSERT_TRUE(record_delete(twins, 1));
    EXPECT_EQ(bc.ntwin, 3);
    EXPECT_EQ(bc.ncrystal, 1);
    EXPECT_EQ(bc.twin_hkl[1][2], 3) << "old operator 3 is now 2";
    EXPECT_EQ(bc.twin_parent[2], 1) << "it pointed at the deleted operator: takes its parent";
    EXPECT_EQ(bc.twin_parent[3], 1) << "old 4 pointed at 1, which did not move";
    EXPECT_EQ(twins.line(2), "   2  Reflection      3     0     1      30.00");
}

TEST_F(Twins, SettingsKindsScaleAndCompositionPlaneQuestion) {
    struct Case {
        int index, kind;
    };
    // The order of the kinds in the dialog differs from the block's codes: indexes 0, 1, 2 stand
    // for codes 0, 2, 1. Load and store must use the same mapping in opposite directions.
    for (Case c : {Case{0, 0}, Case{1, 2}, Case{2, 1}}) {
        bc.twin_kind = c.kind;
        EXPECT_EQ(load_twin_settings().kind_index, c.index);
        TwinSettings s;
        s.kind_index = c.index;
        store_twin_settings(s);
        EXPECT_EQ(bc.twin_kind, c.kind);
    }
    EXPECT_EQ(bc.twin_state, 0) << "no operators";
    bc.ntwin = 1;
    bc.ncplane = 2;
    TwinSettings s;
    // Index 1 is code 2, the interpenetration kind that clashes with the two composition planes
    // set above and so raises the question.
    s.kind_index = 1;
    s.scale_step = 0.001;
    seam.expect("You have selected interpenetration twins\nbut composition planes are present -\n"
                "do you want to delete composition planes?",
                "", wxYES);
    store_twin_settings(s);
    EXPECT_EQ(bc.twin_state, 1);
    EXPECT_EQ(bc.ncplane, 0);
    // Twin n is scaled by 1 - n * step: with 0.001 the first gets 0.999 and the twentieth 0.980.
    // The slots are filled up to 20 although only one operator exists.
    EXPECT_NEAR(bc.twin_scale[1], 0.999, 1e-12);
    EXPECT_NEAR(bc.twin_scale[20], 0.980, 1e-12);
}

// Yes deletes the guests with their forms: a host of one form keeps one form counted.
TEST_F(Twins, EpitaxyQuestionOnOpening) {
    // One form for the host and 19 for the guest make the 20 forms counted below.
    crystal_test::add_forms(1, 19);
    // The guest is the current crystal, so deleting it must also move the selection back to
    // crystal 1.
    bc.cur_crystal = 2;
    seam.expect("Epitaxial crystals are present - do you want to delete them ?", "", wxNO);
    // No keeps the dialog from opening and leaves crystals and forms as they were.
    EXPECT_FALSE(twins_may_open());
    EXPECT_EQ(bc.ncrystal, 2);
    EXPECT_EQ(bc.nform, 20);
    seam.expect("Epitaxial crystals are present - do you want to delete them ?", "", wxYES);
    EXPECT_TRUE(twins_may_open());
    EXPECT_EQ(bc.epitaxy_state, 0);
    EXPECT_EQ(bc.ncrystal, 1);
    EXPECT_EQ(bc.cur_crystal, 1);
    EXPECT_EQ(bc.nform, 1);
    EXPECT_EQ(bc.xtl_form_last[1], 1);
}

TEST_F(Twins, PlanesAddNextAndLast) {
    CplaneRecords planes(false);
    CplaneValues values(false);
    ScriptedRecordView window;
    RecordEditor editor(planes, values, window);
    int n = record_add(planes);
    ASSERT_EQ(n, 1);
    editor.open(n, 1, false);
    EXPECT_EQ(values.plane_kind, 1) << "Add opens an indexed plane";
    EXPECT_EQ(values.hkl[2], 0);
    // Next keeps plane 1 and appends plane 2. The two ways of adding differ: record_add makes an
    // indexed plane 0 0 0, Next past the end a rhombic section.
    editor.next();
    EXPECT_EQ(window.asked, 0) << "an unchanged added plane is kept without a question";
    EXPECT_EQ(bc.ncplane, 2);
    EXPECT_EQ(planes.line(1), "    1       0     0     0");
    EXPECT_EQ(planes.line(2), "    2     Rhombic section");
    // The list line shows no indices for a rhombic section, but the slot still holds a 1 in its
    // third index.
    EXPECT_EQ(bc.cplane_hkl[3][2], 1);
    // Cancel takes back both planes, the one from record_add and the one Next appended.
    editor.cancel();
    EXPECT_EQ(bc.ncplane, 0);
    n = record_add(planes);

    // Add on a list of one: the unchanged new plane goes with Last, without a question.
    n = record_add(planes);
    RecordEditor second(planes, values, window);
    second.open(n, 1, false);
    second.last();
    EXPECT_EQ(window.asked, 0);
    EXPECT_EQ(bc.ncplane, 1);
    EXPECT_EQ(second.recno(), 1);

    // Only the count is raised; the refusal must come before a slot 21 is written.
    bc.ncplane = 20;
    seam.expect("Limit reached for composition planes: 20", "Warning");
    EXPECT_EQ(record_add(planes), 0);
}

// Next past the last plane of the Cartesian editor: a rhombic section with real indices 0 0 0,
// titled as an added plane; OK on it is refused until a normal is typed.
TEST_F(Twins, CartesianNextPastTheEndShowsANewRhombicSection) {
    bc.cartesian_mode = 1;
    bc.ncplane = 1;
    bc.cplane_type[1] = 1;
    bc.cplane_q[1][1] = 1.0;
    bc.cplane_q[2][1] = bc.cplane_q[3][1] = 0.0;
    bc.cplane_q[1][2] = 0.3, bc.cplane_q[3][2] = 0.7;  // an earlier plane's leftovers
    CplaneRecords planes(true);
    CplaneValues values(true);
    ScriptedRecordView window;
    RecordEditor editor(planes, values, window);
    editor.open(1, 0, false);
    editor.next();
    EXPECT_EQ(window.asked, 0);
    ASSERT_EQ(bc.ncplane, 2);
    EXPECT_EQ(editor.recno(), 2);
    EXPECT_STREQ(editor.verb(), "Add");
    EXPECT_EQ(values.plane_kind, 0);
    EXPECT_EQ(planes.line(2), "    2     Rhombic section");
    // The leftovers 0.3 and 0.7 in slot 2 must have been cleared, or they would show here as a
    // normal that was not typed.
    for (double q : values.q) EXPECT_EQ(q, 0.0);
    seam.expect("Indices cannot all be zero", "Message");
    // The Cartesian editor wants a normal for a rhombic section too, unlike the indexed one, which
    // stores it with indices 0 0 0.
    EXPECT_FALSE(editor.ok());
    values.q[2] = 2.0;
    EXPECT_TRUE(editor.ok());
    EXPECT_EQ(bc.cplane_type[2], 2);
    EXPECT_DOUBLE_EQ(bc.cplane_q[3][2], 1.0);
}

// The editors' save questions name their record (with save queries omitted they are not asked).
TEST_F(Twins, SaveQuestionsNameTheRecord) {
    const TwinRecords twins(false);
    const CplaneRecords planes(true);
    const StriationRecords striations;
    const FillRecords fills(false);
    const FormRecords forms(false);
    // The table holds pointers to the base class, so each question is fetched through the
    // interface the editor uses; the lists above must outlive it.
    const std::pair<const RecordList*, const char*> cases[] = {
        {&twins, "Save changes to current twin operator?"},
        {&planes, "Save changes to current composition plane?"},
        {&striations, "Save changes to current striation?"},
        {&fills, "Save changes to current fill?"},
        {&forms, "Save changes to current form?"},
    };
    for (const auto& [records, question] : cases) EXPECT_STREQ(records->save_question(), question);
}

TEST_F(Twins, CartesianPlanesDeleteAndZeroNormal) {
    bc.cartesian_mode = 1;
    bc.ncplane = 3;
    for (int n = 1; n <= 3; ++n) {
        bc.cplane_type[n] = 1;
        bc.cplane_q[1][n] = 0.0;
        bc.cplane_q[2][n] = 0.6;
        bc.cplane_q[3][n] = n == 3 ? 0.8 : 0.0;
    }
    CplaneRecords planes(true);
    seam.expect("Delete composition plane number 2 ?", "", wxYES);
    ASSERT_TRUE(record_delete(planes, 1));
    EXPECT_EQ(planes.line(2), "    2    0.0000  0.6000  0.8000");
    CplaneValues values(true);
    values.load(2);
    // Plane 2 is now (0 0.6 0.8), so clearing these two components leaves a normal of length 0.
    values.q[1] = values.q[2] = 0.0;
    seam.expect("Indices cannot all be zero", "Message");
    EXPECT_FALSE(values.store(2, false));
    // The normal (3 4 0) has length 5 and is stored as (0.6 0.8 0).
    values.q[0] = 3.0;
    values.q[1] = 4.0;
    ASSERT_TRUE(values.store(2, false));
    EXPECT_DOUBLE_EQ(bc.cplane_q[1][2], 0.6);
    EXPECT_DOUBLE_EQ(bc.cplane_q[2][2], 0.8);
}

}  // namespace
