/*
 * Checks the list that keeps the forms of all crystals in one shared run of slots in the global
 * block bc, each crystal owning the slots from xtl_form_first to xtl_form_last. The fixture zeroes
 * that block, fills slots with recognisable values and then calls the list functions. Snapshots
 * taken before a call are compared with the slots afterwards, so a field left behind by a move
 * shows up. Adding through the dialog path and deleting take several steps, and there the tests
 * adjust nform themselves, as a caller has to. Messages a call should raise are scripted on the
 * seam before the call.
 */
#include "formlist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "blocks.h"
#include "scripted_seam.h"

namespace {

// The fixture clears the whole block with memset, which is only valid while the type stays
// trivially copyable.
static_assert(std::is_trivially_copyable_v<ct_bc>, "the model block is plain data");

// Every per-form value of one slot, to compare a form before and after it moved.
struct FormRecord {
    // Indices and q count from 0 here but from 1 in the model block, hence the c + 1 when a slot
    // is read.
    int hkl[3];
    double q[3];
    char letter[form_letter_len];
    double dist, dist_saved;
    double growth[cap_growth_arrays];
    int color, pattern, pen, first_face, present, nint;

    static FormRecord of(int n) {
        FormRecord r{};
        for (int c = 0; c < 3; ++c) {
            r.hkl[c] = bc.form_hkl[n][c + 1];
            r.q[c] = bc.form_q[n][c + 1];
        }
        std::memcpy(r.letter, bc.form_letter[n], sizeof r.letter);
        r.dist = bc.form_dist[n];
        r.dist_saved = bc.form_dist_saved[n];
        for (int j = 0; j < cap_growth_arrays; ++j) r.growth[j] = bc.growth_data[j][n];
        r.color = bc.form_color[n];
        r.pattern = bc.form_pattern[n];
        r.pen = bc.form_pen[n];
        r.first_face = bc.form_first_face[n];
        r.present = bc.form_present[n];
        r.nint = bc.growth_nint[n];
        return r;
    }
    // Compares raw bytes, so a moved form must match bit for bit, with no tolerance on the
    // doubles. Bytes after the terminator in letter count too.
    bool operator==(const FormRecord& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

// Fill slot n with values that are unique to form `id`, in every per-form field.
void fill_form(int n, int id) {
    bc.form_hkl[n][1] = id;
    bc.form_hkl[n][2] = id + 1;
    bc.form_hkl[n][3] = id + 2;
    for (int c = 1; c <= 3; ++c) bc.form_q[n][c] = id + 0.25 * c;
    bc.form_letter[n][0] = static_cast<char>('a' + id % 26);
    bc.form_letter[n][1] = '\0';
    bc.form_dist[n] = 1.0 + id;
    bc.form_dist_saved[n] = 2.0 + id;
    for (int j = 0; j < cap_growth_arrays; ++j) bc.growth_data[j][n] = id * 100.0 + j;
    bc.form_color[n] = 0x010101 * id;
    bc.form_pattern[n] = id % 16;
    bc.form_pen[n] = id + 3;
    bc.form_first_face[n] = id * 7;
    bc.form_present[n] = 1;
    bc.growth_nint[n] = id % 17;
}

class FormList : public ::testing::Test {
protected:
    // Some tests also call this by hand to start over halfway. That resets the model and the flags
    // but not the seam, which lives as long as the fixture object.
    void SetUp() override {
        std::memset(&bc, 0, sizeof bc);
        bc.max_forms = cap_forms;
        bc.ncrystal = 1;
        bc.cur_crystal = 1;
        bc.xtl_form_first[1] = 1;
        // A last slot one below the first marks an empty run, so the first form added lands in
        // slot 1.
        bc.xtl_form_last[1] = 0;
        wxgen.calc_abort = 0;
        wxgen.beep_on = 0;
        wxgen.draw_mode = draw_mode_2d;
    }
    // The block is global, so whatever stayed in it would reach later tests in the same process.
    void TearDown() override { std::memset(&bc, 0, sizeof bc); }

    // Crystals with the given numbers of forms; form ids are their slot numbers.
    void make_crystals(const std::vector<int>& counts) {
        int n = 0;
        bc.ncrystal = static_cast<int>(counts.size());
        for (std::size_t k = 0; k < counts.size(); ++k) {
            bc.xtl_form_first[k + 1] = n + 1;
            for (int i = 0; i < counts[k]; ++i) {
                ++n;
                fill_form(n, n);
            }
            bc.xtl_form_last[k + 1] = n;
        }
        bc.nform = n;
    }

    // Slots past the list hold leftovers of an earlier, longer list.
    void dirty_free_slots() {
        for (int n = bc.nform + 1; n <= cap_forms; ++n) fill_form(n, 900 + n % 50);
    }

    kaldex::test::ScriptedSeam seam;
};

TEST_F(FormList, AddformReducesIndicesByTheirCommonDivisor) {
    struct Case {
        int h, k, l;
        int rh, rk, rl;
    };
    // Signs survive the reduction: (-3 0 6) is divided by 3 to (-1 0 2). For (0 0 0) there is no
    // nonzero divisor, and the indices must stay as they are.
    const Case cases[] = {{2, 4, 6, 1, 2, 3}, {0, 0, 0, 0, 0, 0}, {-3, 0, 6, -1, 0, 2},
                          {0, 0, 4, 0, 0, 1}, {6, -9, 3, 2, -3, 1}, {1, 1, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        // Each case needs an empty list, or (1 1 1) and the others would not land in slot 1.
        SetUp();
        addform(1, c.h, c.k, c.l, 1.5);
        ASSERT_EQ(bc.nform, 1);
        EXPECT_EQ(bc.form_hkl[1][1], c.rh);
        EXPECT_EQ(bc.form_hkl[1][2], c.rk);
        EXPECT_EQ(bc.form_hkl[1][3], c.rl);
        EXPECT_DOUBLE_EQ(bc.form_dist[1], 1.5);
        EXPECT_EQ(bc.xtl_form_last[1], 1);
    }
}

TEST_F(FormList, AddformChangesTheDistanceOfAFormAlreadyPresent) {
    addform(1, 1, 1, 1, 1.0);
    addform(1, 1, 0, 0, 1.0);
    seam.expect("Form already present - central distance will be changed", "Message");
    // (2 2 2) reduces to (1 1 1) before the lookup, so it matches slot 1 and no third form
    // appears.
    addform(1, 2, 2, 2, 0.7);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.nform, 2);
    EXPECT_DOUBLE_EQ(bc.form_dist[1], 0.7);
}

TEST_F(FormList, NewFormNeverInheritsAStaleSlot) {
    make_crystals({2});
    dirty_free_slots();
    addform(1, 0, 1, 0, 1.25);
    ASSERT_EQ(bc.nform, 3);
    // Fields that addform is not given, such as the letter, colour and saved distance, must read
    // zero although slot 3 was filled with id 903.
    FormRecord expected{};
    expected.hkl[1] = 1;
    expected.q[1] = 1.0;
    expected.dist = 1.25;
    EXPECT_TRUE(FormRecord::of(3) == expected);
}

TEST_F(FormList, AddformToAnEarlierCrystalMovesTheLaterRunWithAllItsFields) {
    make_crystals({3, 2});
    dirty_free_slots();
    // Both forms of the second crystal are kept, because a shift that starts at the low end would
    // overwrite slot 5 before copying it, leaving form 4 in slots 5 and 6.
    const FormRecord old4 = FormRecord::of(4), old5 = FormRecord::of(5);
    const FormRecord old1 = FormRecord::of(1);

    addform(1, 1, 1, 1, 2.0);

    EXPECT_EQ(bc.nform, 6);
    EXPECT_EQ(bc.xtl_form_first[1], 1);
    EXPECT_EQ(bc.xtl_form_last[1], 4);
    EXPECT_EQ(bc.xtl_form_first[2], 5);
    EXPECT_EQ(bc.xtl_form_last[2], 6);
    EXPECT_TRUE(FormRecord::of(5) == old4);
    EXPECT_TRUE(FormRecord::of(6) == old5);
    EXPECT_TRUE(FormRecord::of(1) == old1);
    FormRecord fresh{};
    fresh.hkl[0] = fresh.hkl[1] = fresh.hkl[2] = 1;
    fresh.q[0] = fresh.q[1] = fresh.q[2] = 1.0;
    fresh.dist = 2.0;
    EXPECT_TRUE(FormRecord::of(4) == fresh);
}

TEST_F(FormList, AddformLooksOnlyAtTheTargetCrystalsForms) {
    make_crystals({1, 1});
    // Crystal 2 holds (2 3 4); the same form added to crystal 1 is a new form of crystal 1.
    addform(1, 2, 3, 4, 3.0);
    EXPECT_EQ(bc.nform, 3);
    EXPECT_EQ(bc.xtl_form_last[1], 2);
    // With twins all forms count as crystal 1's.
    SetUp();
    make_crystals({1, 1});
    // Has to follow SetUp, which zeroes the twin count along with the rest of the block.
    bc.ntwin = 1;
    seam.expect("Form already present - central distance will be changed", "Message");
    addform(1, 2, 3, 4, 3.0);
    EXPECT_EQ(bc.nform, 2);
    EXPECT_DOUBLE_EQ(bc.form_dist[2], 3.0);
}

TEST_F(FormList, AddformqMatchesWithinATolerancePerCrystalAndExactlyInASharedList) {
    // Several crystals, no twins: within 0.001 of a form of the picked crystal changes its distance.
    make_crystals({1, 1});
    // For form 2 these are 2.25, 2.5 and 2.75. They are copied first so that the later offsets
    // start from the original values whatever the calls do to the slot.
    const double q2[3] = {bc.form_q[2][1], bc.form_q[2][2], bc.form_q[2][3]};
    seam.expect("Form already present - central distance will be changed", "Message");
    addformq(2, q2[0] + 0.0009, q2[1] - 0.0009, q2[2], 0.75);
    EXPECT_EQ(bc.nform, 2);
    EXPECT_DOUBLE_EQ(bc.form_dist[2], 0.75);
    // Farther away it is a new form of that crystal.
    addformq(2, q2[0] + 0.0011, q2[1], q2[2], 0.5);
    EXPECT_EQ(bc.nform, 3);
    EXPECT_EQ(bc.xtl_form_last[2], 3);
    EXPECT_DOUBLE_EQ(bc.form_q[3][1], q2[0] + 0.0011);
    EXPECT_DOUBLE_EQ(bc.form_dist[3], 0.5);
    EXPECT_DOUBLE_EQ(bc.form_dist[2], 0.75);

    // One crystal: only an exact match counts, and a new form goes to the end.
    SetUp();
    make_crystals({1});
    const double q1[3] = {bc.form_q[1][1], bc.form_q[1][2], bc.form_q[1][3]};
    // An offset of 0.0001 would count as a match under the tolerance used above, so a second form
    // here proves the exact comparison.
    addformq(1, q1[0] + 0.0001, q1[1], q1[2], 2.0);
    EXPECT_EQ(bc.nform, 2);
    EXPECT_EQ(bc.xtl_form_last[1], 2);
    seam.expect("Form already present - central distance will be changed", "Message");
    addformq(1, q1[0], q1[1], q1[2], 3.0);
    EXPECT_EQ(bc.nform, 2);
    EXPECT_DOUBLE_EQ(bc.form_dist[1], 3.0);

    // A full list is refused with the capacity warning.
    SetUp();
    make_crystals({cap_forms});
    seam.expect("Limit reached for input forms: 201", "Warning");
    // The filled forms have q values from 1.25 upwards, so nothing matches and the call must reach
    // the capacity check.
    addformq(1, 0.3, 0.4, 0.5, 1.0);
    EXPECT_EQ(bc.nform, cap_forms);
}

TEST_F(FormList, The201stFormIsRefusedWithTheCapacityWarning) {
    make_crystals({cap_forms});
    const FormRecord last = FormRecord::of(cap_forms);
    seam.expect("Limit reached for input forms: 201", "Warning");
    // All filled forms have positive indices, so this cannot be taken for a change of distance.
    addform(1, -1, -2, -5, 1.0);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.nform, cap_forms);
    EXPECT_EQ(bc.xtl_form_last[1], cap_forms);
    EXPECT_EQ(wxgen.calc_abort, 1);
    EXPECT_TRUE(FormRecord::of(cap_forms) == last);

    // The same through the form dialogs' step.
    wxgen.calc_abort = 0;
    seam.expect("Limit reached for input forms: 201", "Warning");
    EXPECT_FALSE(moveflup());
    EXPECT_TRUE(seam.done());

    // Several crystals: nothing moves when the list is full.
    SetUp();
    // Runs 1-100 and 101-200 fill the list. The refusal has to come before the shift, or slot 101
    // would already be altered.
    make_crystals({100, 100});
    const FormRecord first_of_second = FormRecord::of(101);
    seam.expect("Limit reached for input forms: 201", "Warning");
    addform(1, -1, -2, -5, 1.0);
    EXPECT_EQ(bc.xtl_form_first[2], 101);
    EXPECT_TRUE(FormRecord::of(101) == first_of_second);
}

TEST_F(FormList, DialogAddInAMiddleCrystalOpensAClearedSlot) {
    make_crystals({2, 2, 2});
    dirty_free_slots();
    const std::vector<FormRecord> before = {FormRecord::of(5), FormRecord::of(6)};
    bc.cur_crystal = 2;
    // Moves the run of crystal 3 from slots 5-6 to 6-7 and clears slot 5, but leaves nform and the
    // last slot of crystal 2 to the caller.
    ASSERT_TRUE(moveflup());
    // The dialog's part: count the form and give it its indices.
    bc.nform += 1;
    bc.xtl_form_last[2] += 1;
    EXPECT_EQ(bc.xtl_form_last[2], 5);
    EXPECT_EQ(bc.xtl_form_first[3], 6);
    EXPECT_EQ(bc.xtl_form_last[3], 7);
    EXPECT_TRUE(FormRecord::of(5) == FormRecord{});
    EXPECT_TRUE(FormRecord::of(6) == before[0]);
    EXPECT_TRUE(FormRecord::of(7) == before[1]);
}

// No run follows the last crystal, so nothing moves, yet slot 5 still holds leftovers and must be
// cleared for the form about to be entered.
TEST_F(FormList, MoveflupInTheLastCrystalClearsTheSlotAfterTheList) {
    make_crystals({2, 2});
    dirty_free_slots();
    bc.cur_crystal = 2;
    const FormRecord f4 = FormRecord::of(4);
    ASSERT_TRUE(moveflup());
    EXPECT_EQ(bc.xtl_form_first[2], 3);
    EXPECT_EQ(bc.xtl_form_last[2], 4);
    EXPECT_TRUE(FormRecord::of(4) == f4);
    EXPECT_TRUE(FormRecord::of(5) == FormRecord{});
}

TEST_F(FormList, DeletingTheFirstFormOfTheMiddleCrystalMovesEverythingDown) {
    make_crystals({2, 3, 2});
    std::vector<FormRecord> before(8);
    for (int n = 1; n <= 7; ++n) before[n] = FormRecord::of(n);
    bc.cur_crystal = 2;
    // The argument is a position within the current crystal's run, counted from 0, so this removes
    // slot 3. movefldown then closes the gap before crystal 3, and nform is lowered last.
    deleteone(0);
    movefldown();
    bc.nform -= 1;

    EXPECT_EQ(bc.nform, 6);
    EXPECT_EQ(bc.xtl_form_first[2], 3);
    EXPECT_EQ(bc.xtl_form_last[2], 4);
    EXPECT_EQ(bc.xtl_form_first[3], 5);
    EXPECT_EQ(bc.xtl_form_last[3], 6);
    // Entry 0 is padding, since slots count from 1. Form 3 is missing, and the forms after it each
    // sit one slot lower.
    const int expected_ids[] = {0, 1, 2, 4, 5, 6, 7};
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(FormRecord::of(n) == before[expected_ids[n]]) << n;
}

TEST_F(FormList, DeleteoneIgnoresPositionsOutsideTheRun) {
    make_crystals({2, 2});
    std::vector<FormRecord> before(5);
    for (int n = 1; n <= 4; ++n) before[n] = FormRecord::of(n);
    // The current run is slots 1-2, so positions 0 and 1 are valid. Position 2 would reach slot 3,
    // the first form of the other crystal.
    for (int i : {-1, 2, 500}) {
        deleteone(i);
        EXPECT_EQ(bc.xtl_form_last[1], 2) << i;
    }
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(FormRecord::of(n) == before[n]);
}

TEST_F(FormList, MovesDoNothingForOneCrystalOrTheLastOne) {
    make_crystals({3});
    std::vector<FormRecord> before(4);
    for (int n = 1; n <= 3; ++n) before[n] = FormRecord::of(n);
    movefldown();
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(FormRecord::of(n) == before[n]);
    EXPECT_EQ(bc.xtl_form_last[1], 3);

    make_crystals({1, 2});
    for (int n = 1; n <= 3; ++n) before[n] = FormRecord::of(n);
    bc.cur_crystal = 2;
    movefldown();
    // Returns true although nothing has to move: the result says there is room, not that forms
    // were shifted.
    ASSERT_TRUE(moveflup());
    EXPECT_EQ(bc.xtl_form_first[2], 2);
    EXPECT_EQ(bc.xtl_form_last[2], 3);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(FormRecord::of(n) == before[n]);
}

// Crystal 2 moves from slots 101-200 to 100-199. Slot 200 is the last one and has no successor to
// copy from, so it must end up cleared.
TEST_F(FormList, MovefldownWithAFullListStaysInsideTheArrays) {
    make_crystals({100, 100});
    bc.cur_crystal = 1;
    deleteone(0);
    movefldown();
    bc.nform -= 1;
    EXPECT_EQ(bc.xtl_form_first[2], 100);
    EXPECT_EQ(bc.xtl_form_last[2], 199);
    // The first index equals the id given by fill_form, so form 200 has arrived in slot 199.
    EXPECT_EQ(bc.form_hkl[199][1], 200);
    EXPECT_TRUE(FormRecord::of(200) == FormRecord{});
}

TEST(MillerRange, AcceptsUpToTheLimitOnEachIndex) {
    const int m = max_miller_index;
    struct Case {
        int h, k, l;
        bool ok;
    };
    // The last case is the smallest int, written as a subtraction because its positive counterpart
    // does not fit an int. For the same reason a check that negates the index or takes its
    // absolute value would overflow.
    const Case cases[] = {{0, 0, 0, true},      {m, -m, m, true},          {-m, m, -m, true},
                          {m + 1, 0, 0, false}, {0, -m - 1, 0, false},     {0, 0, m + 1, false},
                          {2000000000, 1, 1, false}, {1, 1, -2147483647 - 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(miller_indices_in_range(c.h, c.k, c.l), c.ok) << c.h << " " << c.k << " " << c.l;
    EXPECT_EQ(miller_range_message(), "Miller indices must lie between -9999 and 9999");
}

TEST_F(FormList, Get3DIsTrueForTheOpenGlModes) {
    // Indexed by draw mode: 0, 1 and 5 are not 3D, so a plain "mode at least 2" test would be
    // wrong for 5.
    const bool expected[] = {false, false, true, true, true, false, true};
    for (int mode = 0; mode <= 6; ++mode) {
        wxgen.draw_mode = mode;
        EXPECT_EQ(get3D(), expected[mode]) << mode;
    }
}

}  // namespace
