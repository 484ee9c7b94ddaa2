// Space group and Donnay-Harker morphology: the HALL.DAT list, the columns Select cuts, and what OK
// and "Reset list" do to the crystals and forms.
#include "space_group.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "crystal_fixture.h"
#include "scripted_seam.h"
#include "temp_dir.h"

namespace {

using kaldex::test::ScriptedSeam;

// Calls the functions behind the dialog directly, with no window open. The HALL.DAT tests write a
// small list to a temporary directory, read it into rows plus a selected index and cut a row into
// its columns. The morphology tests fill a SpaceGroupValues from spgp_load, hand it to spgp_apply
// or spgp_reset_list and then look at the global bc, which holds the result. Prompts go through
// ScriptedSeam, so an expected message and its answer are queued before the call that raises it.
// Both fixtures reset bc first, since it outlives a single test.
const char* const epitaxy_question =
    "There is currently at least one epitaxial crystal - these will be DELETED if you proceed with "
    "Donnay-Harker morphology - do you want to proceed";

class HallList : public ::testing::Test {
protected:
    // The model is reset here too because read_hall_list falls back on bc.list_selection, which an
    // earlier test may have changed.
    void SetUp() override {
        crystal_test::reset_crystal_model();
        dir = kaldex::test::make_temp_dir("kaldex_hall_");
        path = dir + "/HALL.DAT";
        std::ofstream out(path);
        // After the three leading blanks, the H-M symbol starts at offset 11 and the Hall symbol
        // at 25. A Hall symbol without a minus sign leaves that place blank and starts at 26. Keep
        // this alignment when adding rows.
        out << "   1          P 1            P 1\n"
               "   14:b1      P 1 21/c 1    -P 2ybc\n"
               "   14:c1      P 1 1 21/b    -P 2bc\n"
               "   146:H      R 3:H          R 3\n";
    }
    void TearDown() override { kaldex::test::remove_temp_dir(dir); }
    std::string dir, path;
};

TEST_F(HallList, RowsAndTheFirstMatchOfTheNumber) {
    std::vector<wxString> rows;
    // Starts at a value that is no row index, so the 1 checked below must come from the call.
    int selection = -2;
    ASSERT_TRUE(read_hall_list(path.c_str(), "14", rows, selection));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], "14:b1      P 1 21/c 1    -P 2ybc");
    // The index counts from 0. "14" fits both 14:b1 and 14:c1 and the earlier row wins, while row
    // 0, number 1, is not taken for it.
    EXPECT_EQ(selection, 1);
    ASSERT_TRUE(read_hall_list(path.c_str(), "146:h", rows, selection));
    EXPECT_EQ(selection, 3) << "case is ignored";

    // No match: the row chosen before stays while it lies inside the list.
    bc.list_selection = 2;
    ASSERT_TRUE(read_hall_list(path.c_str(), "999", rows, selection));
    EXPECT_EQ(selection, 2);
    // The last of the four rows has index 3, so 9 cannot be kept and the selection lands on row 0.
    bc.list_selection = 9;
    ASSERT_TRUE(read_hall_list(path.c_str(), "", rows, selection));
    EXPECT_EQ(selection, 0);
}

TEST_F(HallList, ALongLineIsOneRow) {
    // The rest of the long line reads like a row of its own.
    std::ofstream(path, std::ios::app) << "   2          P -1          -P 1" << std::string(30, ' ')
                                       << "   230        I a -3 d      -I 4bd 2c 3\n";
    std::vector<wxString> rows;
    int selection = 0;
    ASSERT_TRUE(read_hall_list(path.c_str(), "230", rows, selection));
    // Four rows from SetUp plus one. The second part of the appended line starts after 62
    // characters; a reader that took it for a new line would return six rows and find group 230.
    ASSERT_EQ(rows.size(), 5u);
    // Trim removes the padding at the right end, so the check does not depend on how many of the
    // 30 blanks the row keeps.
    EXPECT_EQ(rows[4].Trim(), "2          P -1          -P 1");
    EXPECT_EQ(selection, 0) << "no row of group 230";
}

TEST_F(HallList, SelectCutsTheThreeColumns) {
    std::vector<wxString> rows;
    int selection = 0;
    ASSERT_TRUE(read_hall_list(path.c_str(), "", rows, selection));
    wxString number, hm, hall;
    split_hall_row(rows[1], number, hm, hall);
    EXPECT_EQ(number, "14:b1");
    EXPECT_EQ(hm, "P 1 21/c 1");
    EXPECT_EQ(hall, "-P 2ybc");
    // The three strings still hold the columns of the previous row, so the empty results show that
    // a short row clears what it does not supply.
    split_hall_row("7", number, hm, hall);
    EXPECT_EQ(number, "7");
    EXPECT_EQ(hm, "");
    EXPECT_EQ(hall, "");
}

TEST_F(HallList, AMissingFileLeavesTheListEmpty) {
    ScriptedSeam seam;
    seam.expect("Unable to find or open HALL.DAT file.", "Message");
    // Filled beforehand to show that a failed read empties the list instead of leaving the old
    // rows.
    std::vector<wxString> rows{"old"};
    int selection = 0;
    EXPECT_FALSE(read_hall_list((dir + "/none/HALL.DAT").c_str(), "", rows, selection));
    EXPECT_TRUE(rows.empty());
}

class DonnayHarker : public ::testing::Test {
protected:
    void SetUp() override {
        crystal_test::reset_crystal_model();
        values = spgp_load();
        // The kind picks the text that is read: 0 hm_text, 1 hall_text, 2 number_text.
        values.symbol_kind = 0;
        values.hm_text = "  P m -3 m  ";
        // With indices up to 1, the cubic group leaves just three forms, few enough to check by
        // count.
        values.hmax = values.kmax = values.lmax = 1;
    }
    SpaceGroupValues values;
    ScriptedSeam seam;
};

TEST_F(DonnayHarker, NoFormsNoQuestion) {
    ASSERT_TRUE(spgp_apply(values));
    EXPECT_STREQ(bc.spgp_hm, "P m -3 m") << "stored without the blanks around it";
    EXPECT_STRNE(bc.spgp_hall, "");
    EXPECT_STRNE(bc.spgp_number, "");
    EXPECT_EQ(bc.nform, 3) << "{100}, {110}, {111}";
    EXPECT_EQ(bc.xtl_form_last[1], 3);
    EXPECT_EQ(bc.spgp_widths[1], 1);
    EXPECT_EQ(bc.spgp_max_forms, 20) << "never changed";
}

TEST_F(DonnayHarker, GuestsAndFormsAreQuestionedAndGoneOnlyAfterSuccess) {
    // Two forms on the main crystal and one on a guest, hence the two crystals and three forms
    // checked below.
    crystal_test::add_forms(2, 1);
    // The epitaxy question comes first, and Cancel ends the call before the question about
    // replacing the forms.
    seam.expect(epitaxy_question, "", wxCANCEL);
    EXPECT_FALSE(spgp_apply(values));
    EXPECT_EQ(bc.ncrystal, 2);
    EXPECT_EQ(bc.nform, 3);
    EXPECT_STREQ(bc.spgp_hm, "") << "nothing stored";

    // OK to the first question must not delete the guest yet, because the second can still be
    // cancelled.
    seam.expect(epitaxy_question, "", wxOK).expect(crystal_test::replace_question, "", wxCANCEL);
    EXPECT_FALSE(spgp_apply(values));
    EXPECT_EQ(bc.epitaxy_state, 1);

    // The engine refuses the symbol before anything is asked: the guests stay.
    values.hm_text = "Xyz";
    seam.expect("Space-group symbol not found in Int. Tables list", "Message");
    // Success moves the current crystal back to 1, so starting from 2 shows that a refusal leaves
    // it alone.
    bc.cur_crystal = 2;
    EXPECT_FALSE(spgp_apply(values));
    EXPECT_EQ(bc.ncrystal, 2);
    EXPECT_EQ(bc.epitaxy_state, 1);
    EXPECT_EQ(bc.cur_crystal, 2);
    EXPECT_EQ(bc.nform, 3);

    values.hm_text = "P m -3 m";
    seam.expect(epitaxy_question, "", wxOK).expect(crystal_test::replace_question, "", wxOK);
    ASSERT_TRUE(spgp_apply(values));
    EXPECT_EQ(bc.ncrystal, 1);
    EXPECT_EQ(bc.epitaxy_state, 0);
    EXPECT_EQ(bc.cur_crystal, 1);
    EXPECT_EQ(bc.nform, 3);
}

TEST_F(DonnayHarker, ResetListAsksAndUsesTheRecordsLaw) {
    crystal_test::add_forms(1);
    // Reset list takes its index limits from the record. With 1 here and 4 in values, three forms
    // come out; the typed limits would give more.
    bc.spgp_widths[1] = bc.spgp_widths[2] = bc.spgp_widths[3] = 1;
    values.hmax = values.kmax = values.lmax = 4;  // reach the record only on OK
    seam.expect(crystal_test::replace_question, "", wxCANCEL);
    EXPECT_FALSE(spgp_reset_list(values));
    EXPECT_EQ(bc.nform, 1);

    seam.expect(crystal_test::replace_question, "", wxOK);
    values.symbol_kind = 2;
    values.number_text = "221";
    ASSERT_TRUE(spgp_reset_list(values));
    EXPECT_EQ(bc.nform, 3);
    EXPECT_EQ(bc.spgp_widths[1], 1);
    // SetUp put blanks around hm_text, so equality with the record shows that the call writes its
    // texts back into values.
    EXPECT_EQ(values.hm_text, wxString(bc.spgp_hm)) << "the texts as the engine left them";
    EXPECT_EQ(values.number_text, "221");
    EXPECT_EQ(bc.spgp_option_a, 2);
}

TEST_F(DonnayHarker, ASymbolLongerThanItsFieldIsRefused) {
    // One character past the limit, the shortest text that must be refused.
    values.hm_text = wxString('P', 64);
    seam.expect("Space-group symbol is too long - at most 63 characters", "Message");
    EXPECT_FALSE(spgp_apply(values));
    EXPECT_STREQ(bc.spgp_hm, "");
}

// A symbol the engine refuses is refused first, by OK and by Reset list alike: no question is
// asked and the model is left exactly as it was.
TEST_F(DonnayHarker, ARefusedSymbolAsksNothingAndChangesNothing) {
    // Number 231 is one past the 230 space groups; the other symbols name no group.
    struct Case {
        const char* road;
        int kind;
        const char* symbol;
        bool reset_list;
    } cases[] = {
        {"OK, H-M symbol", 0, "Q 42/zz", false},
        {"Reset list, H-M symbol", 0, "Q 42/zz", true},
        {"OK, number", 2, "231", false},
        {"Reset list, Hall symbol", 1, "-Q 9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        crystal_test::reset_crystal_model();
        crystal_test::add_forms(2, 1);
        // Differs from the k_value typed below, so storing the values before the symbol is checked
        // would show up in the memcmp.
        bc.spgp_k = 0.25;
        const auto before = std::make_unique<ct_bc>(bc);
        values.symbol_kind = c.kind;
        (c.kind == 0 ? values.hm_text : c.kind == 1 ? values.hall_text : values.number_text) = c.symbol;
        values.k_value = 0.75;
        ScriptedSeam refusal;
        // Any prompt is answered OK and recorded, so an unwanted question appears in the count
        // below.
        refusal.allow_any(wxOK);
        EXPECT_FALSE(c.reset_list ? spgp_reset_list(values) : spgp_apply(values));
        ASSERT_EQ(refusal.seen().size(), 1u) << "one message, no question";
        EXPECT_EQ(refusal.seen()[0].caption, "Message");
        EXPECT_EQ(std::memcmp(before.get(), &bc, sizeof bc), 0) << "the model changed";
    }
}

// The list's distances come from the main crystal's cell: a cell that is no cell (a file of an
// older version may hold one) is told, by OK and by Reset list alike, before any question: the
// forms, the guests and the record stay as they were.
TEST_F(DonnayHarker, ACellThatIsNoCellGivesNoList) {
    for (const bool reset_list : {false, true}) {
        SCOPED_TRACE(reset_list ? "Reset list" : "OK");
        crystal_test::reset_crystal_model();
        crystal_test::add_forms(2, 1);
        bc.cell_a[1] = 5, bc.cell_b[1] = 6, bc.cell_c[1] = 7;
        // Only gamma is out of range, so the message has to name that angle.
        bc.cell_alpha[1] = 80, bc.cell_beta[1] = 85, bc.cell_gamma[1] = 200;
        const int forms = bc.nform, crystals = bc.ncrystal;
        // A valid triclinic symbol, so the refusal comes from the cell and not from the symbol.
        values.hm_text = "P -1";
        ScriptedSeam refusal;
        refusal.expect("The unit cell 5, 6, 7, 80, 85, 200 of the main crystal cannot be used: the angle gamma = 200 "
                       "is no cell angle (it must lie between 0 and 180 degrees) - correct it in Title+Axes before a "
                       "Donnay-Harker list",
                       "Error", wxOK);
        EXPECT_FALSE(reset_list ? spgp_reset_list(values) : spgp_apply(values));
        EXPECT_TRUE(refusal.done());
        EXPECT_EQ(bc.nform, forms);
        EXPECT_EQ(bc.ncrystal, crystals);
        EXPECT_EQ(bc.epitaxy_state, 1);
        EXPECT_STREQ(bc.spgp_hm, "") << "nothing stored";
    }
}

}  // namespace
