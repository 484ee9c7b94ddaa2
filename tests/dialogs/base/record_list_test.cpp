// The shared record-list and record-editor behaviour, on a small list of numbers: Add, Revise and
// Delete of the list, Last and Next of the editor, the save question and Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/blocks.h"
#include "record_list.h"
#include "scripted_record_view.h"
#include "scripted_seam.h"

namespace {

using kaldex::test::ScriptedSeam;

// The two defaults differ so that the list itself shows how a record came about: 100 through Add,
// 200 through Next.
constexpr int add_default = 100;
constexpr int next_default = 200;
constexpr int refused_value = -1;  // the store refuses it

// Records 1..n are values[0..n-1].
class NumberList : public RecordList {
public:
    std::vector<int> values;
    int cap = 5;

    // Records count from 1, so 0 is free to mean "no record". On an empty list last() is 0 and
    // lies below first().
    int first() const override { return 1; }
    int last() const override { return static_cast<int>(values.size()); }
    int count() const override { return last(); }
    int capacity() const override { return cap; }
    const char* add_limit_name() const override { return "numbers"; }
    const char* next_limit_name() const override { return "records"; }
    const char* save_question() const override { return "Save changes to current number?"; }
    // The result is the number of the new record. The capacity is not checked here; record_add and
    // the editor's next have to do that before they call it.
    int append(bool by_next) override {
        values.push_back(by_next ? next_default : add_default);
        return last();
    }
    // Needs at least one record, since pop_back on an empty vector is undefined.
    void remove_last() override { values.pop_back(); }
    // A record number n is one more than its vector index. The row arguments below already count
    // from 0, so row 1 is asked about as number 2.
    std::string line(int n) const override { return std::to_string(n) + ": " + std::to_string(values[n - 1]); }
    std::string delete_question(int row) const override {
        return "Delete number " + std::to_string(row + 1) + " ?";
    }
    void remove_row(int row) override { values.erase(values.begin() + row); }
    // The whole vector is copied, so put_back undoes changed values, appended records and
    // deletions alike. These two replace the defaults of RecordList, which keep the model instead.
    void remember() override { kept = values; }
    void put_back() override { values = kept; }
    std::vector<int> kept;
};

// The member is a working copy of one record. The list changes only in store, and differs compares
// the copy with what the list holds now.
struct NumberValues : RecordValues {
    NumberList& list;
    int member = 0;
    int stores = 0;
    explicit NumberValues(NumberList& l) : list(l) {}
    void load(int n) override { member = list.values[n - 1]; }
    bool differs(int n) const override { return member != list.values[n - 1]; }
    bool store(int n, bool) override {
        // The refusal comes before the write, so a refused store leaves the list as it was.
        if (member == refused_value) return false;
        list.values[n - 1] = member;
        ++stores;
        return true;
    }
};

// The window: "typed" is what the field holds; the answers to the save question are scripted.
struct FakeView : kaldex::test::ScriptedRecordView {
    NumberValues& values;
    int typed = 0;
    explicit FakeView(NumberValues& v) : values(v) {}
    // Typed text reaches the list in two steps: read_controls copies it to the member, then store
    // writes the member. A test that sets typed plays the user, while one that sets the member
    // skips the field.
    void read_controls() override { values.member = typed; }
    void show_record() override { typed = values.member; }
    bool ask_save(const char* question) override {
        EXPECT_STREQ(question, "Save changes to current number?");
        return ScriptedRecordView::ask_save(question);
    }
};

// Each part is given references to the ones declared above it. Members are built in the order of
// declaration, so this order has to stay.
struct Editor {
    NumberList list;
    NumberValues values{list};
    FakeView view{values};
    RecordEditor editor{list, values, view};

    explicit Editor(std::vector<int> start) {
        list.values = std::move(start);
        // The model and the settings are shared by all tests, so a known selection is set before
        // each run.
        bc.list_selection = 0;
        wxgen.beep_on = 0;
    }
    // As the list's Add does it: append with the Add defaults and open the editor on it.
    void open_added() {
        const int n = record_add(list);
        ASSERT_NE(n, 0);
        // The 1 is the count of records already appended, read back by nadded(), and true marks
        // the record as new. Showing it afterwards makes typed equal to the record; left at 0,
        // typed would count as a change.
        editor.open(n, 1, true);
        view.show_record();
    }
    void open_existing(int n) {
        editor.open(n, 0, false);
        view.show_record();
    }
};

TEST(RecordList, AddOnAFullListWarnsAndAppendsNothing) {
    ScriptedSeam seam;
    // The expected message is set up before the call, and done() at the end proves that it came.
    // The text uses add_limit_name; the same limit met through Next says "records".
    seam.expect("Limit reached for numbers: 5", "Warning");
    NumberList list;
    list.values = {1, 2, 3, 4, 5};
    EXPECT_EQ(record_add(list), 0);
    EXPECT_EQ(list.count(), 5);
    EXPECT_TRUE(seam.done());
}

TEST(RecordList, ReviseAndDeleteWithoutARowDoNothing) {
    NumberList list;
    list.values = {1, 2};
    // Row -1 means that no row is selected and gives record 0. The row is also written to
    // bc.list_selection, so row 1 gives record 2 and leaves the selection at 1.
    EXPECT_EQ(record_of_row(list, -1), 0);
    EXPECT_FALSE(record_delete(list, -1));
    EXPECT_EQ(bc.list_selection, -1);
    EXPECT_EQ(record_of_row(list, 1), 2);
    EXPECT_EQ(bc.list_selection, 1);
}

TEST(RecordList, DeleteAsksAndKeepsTheSelectionInsideTheList) {
    ScriptedSeam seam;
    NumberList list;
    list.values = {10, 20, 30};

    seam.expect("Delete number 2 ?", "", wxNO);
    EXPECT_FALSE(record_delete(list, 1));
    EXPECT_EQ(list.values, (std::vector<int>{10, 20, 30}));

    // A middle row: the same row number stays selected (now the former third record).
    seam.expect("Delete number 2 ?", "", wxYES);
    EXPECT_TRUE(record_delete(list, 1));
    EXPECT_EQ(list.values, (std::vector<int>{10, 30}));
    EXPECT_EQ(restore_list_selection(list.rows()), 1);

    // The last row: the first row is selected.
    seam.expect("Delete number 2 ?", "", wxYES);
    EXPECT_TRUE(record_delete(list, 1));
    // Two rows were left and row 1 was deleted. Row 1 no longer exists, so the selection falls
    // back to 0.
    EXPECT_EQ(restore_list_selection(list.rows()), 0);

    seam.expect("Delete number 1 ?", "", wxYES);
    EXPECT_TRUE(record_delete(list, 0));
    EXPECT_EQ(restore_list_selection(list.rows()), -1) << "an empty list selects nothing";
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(record_lines(list).size(), 0u);
}

TEST(RecordEditor, AddThenCancelLeavesTheCountAsBefore) {
    Editor e({1, 2});
    e.open_added();
    EXPECT_STREQ(e.editor.verb(), "Add");
    EXPECT_TRUE(e.editor.at_end());
    // The list holds 1, 2, 100 at this point, and Cancel has to take the 100 off again.
    e.editor.cancel();
    EXPECT_EQ(e.list.values, (std::vector<int>{1, 2}));
}

TEST(RecordEditor, ReviseThenCancelRemovesNothing) {
    Editor e({1, 2});
    e.open_existing(2);
    EXPECT_STREQ(e.editor.verb(), "Revise");
    e.editor.cancel();
    EXPECT_EQ(e.list.values, (std::vector<int>{1, 2}));
}

TEST(RecordEditor, NextOnAnUnchangedRecordAsksNothingAndShowsTheFollowingOne) {
    Editor e({1, 2, 3});
    e.open_existing(1);
    EXPECT_FALSE(e.editor.at_end());
    e.editor.next();
    EXPECT_EQ(e.view.asked, 0);
    EXPECT_EQ(e.editor.recno(), 2);
    EXPECT_EQ(e.view.typed, 2);
    // The list selection follows the editor and counts from 0, so record 2 is row 1.
    EXPECT_EQ(bc.list_selection, 1);
}

TEST(RecordEditor, NextPastTheEndAppendsANewRecordAndLastAsksEvenWithoutAChange) {
    ScriptedSeam seam;
    Editor e({1, 2});
    e.open_existing(2);
    // Next on the last record appends through append(true), hence the 200 in the list.
    e.editor.next();
    EXPECT_EQ(e.view.asked, 0) << "record 2 was not changed";
    EXPECT_EQ(e.list.values, (std::vector<int>{1, 2, next_default}));
    EXPECT_EQ(e.editor.recno(), 3);
    EXPECT_EQ(e.view.typed, next_default);
    EXPECT_STREQ(e.editor.verb(), "Add");
    EXPECT_TRUE(e.editor.at_end()) << "the Next button reads New";
    EXPECT_TRUE(e.editor.newrec());

    // Last from the untouched new record asks; No drops it.
    e.view.answers = {false};
    // A new record is asked about even when nothing was typed. With Last, No removes it, while
    // with Next, No keeps it with its defaults, as the next test shows.
    e.editor.last();
    EXPECT_EQ(e.view.asked, 1);
    EXPECT_EQ(e.list.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(e.editor.recno(), 2);
    EXPECT_STREQ(e.editor.verb(), "Revise");
    e.editor.cancel();
    EXPECT_EQ(e.list.values, (std::vector<int>{1, 2})) << "Cancel after Last removes nothing";
}

TEST(RecordEditor, CancelAfterSeveralNextsPutsTheListBackAsItWas) {
    Editor e({1, 2});
    e.open_existing(1);
    // The list goes from 1, 2 to 11, 2 with the first record appended by the second press and
    // another by the third. Two of the three presses ask: the one with the change and the one that
    // leaves a new record.
    e.view.typed = 11;
    e.view.answers = {true};
    e.editor.next();  // record 1 changed: Yes stores it
    e.editor.next();  // appends the first new record; record 2 was not changed: no question
    e.view.answers = {false};
    e.editor.next();  // leaving the first new record asks even unchanged: No keeps its defaults
    EXPECT_EQ(e.view.asked, 2);
    EXPECT_EQ(e.list.values, (std::vector<int>{11, 2, next_default, next_default}));
    EXPECT_EQ(e.editor.nadded(), 2);
    e.editor.cancel();
    EXPECT_EQ(e.list.values, (std::vector<int>{1, 2})) << "neither the stored change nor the new records stay";
}

TEST(RecordEditor, NextOnAFullListWarnsAndStays) {
    ScriptedSeam seam;
    seam.expect("Limit reached for records: 5", "Warning");
    Editor e({1, 2, 3, 4, 5});
    e.open_existing(5);
    // The field is changed, yet no question may come: the limit stops the press before saving is
    // asked about. No answer is scripted, so a question would also fail in the view.
    e.view.typed = 9;
    e.editor.next();
    EXPECT_EQ(e.editor.recno(), 5);
    EXPECT_EQ(e.list.values.size(), 5u);
    EXPECT_EQ(e.view.asked, 0);
    EXPECT_TRUE(seam.done());
}

TEST(RecordEditor, ARefusedStoreOnNextUndoesThePress) {
    Editor e({1, 2});
    e.open_added();  // record 3, nadded 1
    e.view.typed = refused_value;
    e.view.answers = {true};
    // The press appends record 4, then the store of record 3 refuses -1. Everything the press did
    // is undone: record 4 goes, the count of added records returns to 1 and the selection to 0.
    // Record 3 keeps its 100, as the refused value was never written.
    e.editor.next();
    EXPECT_EQ(e.list.values, (std::vector<int>{1, 2, add_default})) << "the record this press appended is gone";
    EXPECT_EQ(e.editor.recno(), 3);
    EXPECT_EQ(e.editor.nadded(), 1);
    EXPECT_TRUE(e.editor.newrec());
    EXPECT_EQ(bc.list_selection, 0);
    e.editor.cancel();
    EXPECT_EQ(e.list.values, (std::vector<int>{1, 2})) << "Cancel removes the record Add appended";
}

TEST(RecordEditor, ARefusedStoreOnLastStaysOnTheRecord) {
    Editor e({1, 2});
    e.open_existing(2);
    e.view.typed = refused_value;
    e.view.answers = {true};
    // Yes was answered but the value is refused, so the editor may not move to record 1 and the
    // list keeps its 2.
    e.editor.last();
    EXPECT_EQ(e.editor.recno(), 2);
    EXPECT_EQ(e.list.values, (std::vector<int>{1, 2}));
}

TEST(RecordEditor, YesStoresTheChangedRecordAndCancelAfterwardsTakesItBack) {
    Editor e({1});
    e.open_added();
    e.view.typed = 42;
    e.view.answers = {true};
    e.editor.next();
    EXPECT_EQ(e.list.values, (std::vector<int>{1, 42, next_default}));
    // The list goes from 1 to 1, 100 with Add and to 1, 42, 200 with Next. Cancel drops the new
    // records together with the stored 42.
    e.editor.cancel();
    EXPECT_EQ(e.list.values, (std::vector<int>{1}));
}

TEST(RecordEditor, OkKeepsWhatTheStepsStored) {
    Editor e({1, 2});
    e.open_existing(1);
    e.view.typed = 11;
    e.view.answers = {true};
    e.editor.next();
    // The member is set directly while typed still holds 2. ok() stores the member without reading
    // the controls; if it read them, the 2 would overwrite the 22.
    e.values.member = 22;
    EXPECT_TRUE(e.editor.ok());
    EXPECT_EQ(e.list.values, (std::vector<int>{11, 22}));
}

TEST(RecordList, TheModelListsPutTheModelBackAndNothingBeforeRemembering) {
    // The lists of the model keep the whole model (their default remember and put_back).
    NumberList list;
    bc.nform = 3;
    // The qualified call reaches the default version that NumberList overrides. With nothing
    // remembered yet it must leave the model alone.
    list.RecordList::put_back();
    EXPECT_EQ(bc.nform, 3);

    list.RecordList::remember();
    const double distance = bc.form_dist[2];
    bc.nform = 9;
    // Adding to the old value makes sure that the distance really differs, whatever it was before.
    bc.form_dist[2] = distance + 7.5;
    list.RecordList::put_back();
    EXPECT_EQ(bc.nform, 3);
    EXPECT_EQ(bc.form_dist[2], distance);

    // Remembering again takes the model as it stands then.
    bc.nform = 5;
    list.RecordList::remember();
    bc.nform = 6;
    list.RecordList::put_back();
    EXPECT_EQ(bc.nform, 5);
    // The model is shared with the other tests, so the count of forms is not left at 5.
    bc.nform = 0;
}

TEST(RecordEditor, LastFromAnUnchangedRecordAppendedByThisRunWithoutAQuestionWhenNotNew) {
    // Editors that do not mark a new record as new (newrec clear) drop it silently on Last.
    Editor e({1, 2});
    const int n = record_add(e.list);
    e.editor.open(n, 1, false);
    e.view.show_record();
    // The record counts as appended but not as new, and it was not changed. So Last removes the
    // 100 without a question and shows record 2.
    e.editor.last();
    EXPECT_EQ(e.view.asked, 0);
    EXPECT_EQ(e.list.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(e.editor.recno(), 2);
}

TEST(RecordEditor, LastOnTheFirstRecordDoesNothing) {
    Editor e({1, 2});
    e.open_existing(1);
    // A changed field would normally lead to the question. There is no record before the first, so
    // nothing is asked.
    e.view.typed = 7;
    e.editor.last();
    EXPECT_EQ(e.editor.recno(), 1);
    EXPECT_EQ(e.view.asked, 0);
}

TEST(RecordEditor, OkStoresTheRecordShown) {
    Editor e({1, 2});
    e.open_existing(2);
    e.values.member = 5;
    EXPECT_TRUE(e.editor.ok());
    EXPECT_EQ(e.list.values[1], 5);
    e.values.member = refused_value;
    EXPECT_FALSE(e.editor.ok());
}

}  // namespace
