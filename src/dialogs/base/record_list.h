// The behaviour shared by the record lists of the crystal model (input forms, composition planes,
// twin operators, fills, striations) and their record editors: the list's Add, Revise and Delete,
// and the editor's Last and Next, the new record past the end, the save question, and Cancel
// putting the records back as they were when it opened. Plain code: the dialogs plug their
// records, their members and their window into it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/model_snapshot.h"

// One kind of record as the model holds it: numbered records first()..last() with a count and a
// capacity, and the texts the dialogs show for them.
class RecordList {
public:
    virtual ~RecordList() = default;

    // Number of the first record listed and of the last one (first() - 1 when there is none).
    virtual int first() const = 0;
    virtual int last() const = 0;
    // The count that grows by Add and Next, and its capacity.
    virtual int count() const = 0;
    virtual int capacity() const = 0;

    // Names given to the capacity warning by the list's Add and by the editor's Next.
    virtual const char* add_limit_name() const = 0;
    virtual const char* next_limit_name() const { return add_limit_name(); }
    // The editor's question before a changed record is left ("Save changes to current form?").
    virtual const char* save_question() const = 0;

    // Append one record after the last one with the defaults of the list's Add (by_next false) or
    // of the editor's Next; returns its number, or 0 when nothing could be appended.
    virtual int append(bool by_next) = 0;
    // Remove the last record of the list again (a record appended and not wanted).
    virtual void remove_last() = 0;

    // The list line of record n.
    virtual std::string line(int n) const = 0;
    // The Delete question for a row of the list (0-based), and the removal of that row's record.
    virtual std::string delete_question(int row) const = 0;
    virtual void remove_row(int row) = 0;

    // Remember the records as they stand, and put them back (Cancel of a list or an editor).
    // The model's lists keep the whole crystal model, since their records reach into it.
    virtual void remember();
    virtual void put_back();

    bool full() const { return count() >= capacity(); }
    int rows() const { return last() >= first() ? last() - first() + 1 : 0; }

private:
    std::unique_ptr<ModelSnapshot> saved_;  // none until remembered
};

// The members of a record editor: one record's values while it is shown.
class RecordValues {
public:
    virtual ~RecordValues() = default;
    // Record n into the members.
    virtual void load(int n) = 0;
    // True when the members differ from stored record n.
    virtual bool differs(int n) const = 0;
    // The members into record n; is_new: the record is new and not yet offered for saving.
    // False when the store refuses (it has told the user why); nothing is stored then.
    virtual bool store(int n, bool is_new) = 0;
};

// What a record editor's window does for the mechanism.
class RecordEditorView {
public:
    virtual ~RecordEditorView() = default;
    // The controls into the members (a field that does not read keeps its member).
    virtual void read_controls() = 0;
    // The members into the controls, the labels refreshed, the window repainted.
    virtual void show_record() = 0;
    // The save question; true for Yes (save the record).
    virtual bool ask_save(const char* question) = 0;
};

// The state and steps of one run of a record editor.
class RecordEditor {
public:
    RecordEditor(RecordList& list, RecordValues& values, RecordEditorView& view)
        : list_(list), values_(values), view_(view) {}

    // Start on record n: is_new is 1 when the caller has just appended it; mark_new sets newrec
    // (the editors that ask before leaving a new record even when it was not changed). The list
    // is remembered as it stands, for Cancel.
    void open(int n, int is_new, bool mark_new);

    // Last and Next buttons.
    void last();
    void next();
    // OK: store the record shown; false when the store refused (the editor stays open).
    bool ok();
    // Cancel or the close box: the list as it was when the editor opened, without the record the
    // caller appended for it.
    void cancel();

    int recno() const { return recno_; }
    int nadded() const { return nadded_; }
    bool newrec() const { return newrec_; }
    // "Add" while appended records are pending, else "Revise".
    const char* verb() const { return nadded_ != 0 ? "Add" : "Revise"; }
    // The record shown is the last of the list: Next appends ("New").
    bool at_end() const { return recno_ >= list_.last(); }

private:
    // Show record recno_ after a step.
    void show();

    RecordList& list_;
    RecordValues& values_;
    RecordEditorView& view_;
    int recno_ = 0;
    int nadded_ = 0;
    bool newrec_ = false;
    bool opened_new_ = false;
};

// The list dialog's half.

// The lines of the list, first() to last().
std::vector<std::string> record_lines(const RecordList& list);

// After a refill: list_selection becomes 0 when it is not below the number of rows; returns the
// row to select, or -1 when the list is empty.
int restore_list_selection(int rows);

// Add: on a full list the capacity warning and 0; otherwise the number of the record appended
// with the Add defaults (0 when none could be appended).
int record_add(RecordList& list);

// Revise and double click: the row goes into list_selection; the record of the row, or 0 when
// no row is selected.
int record_of_row(RecordList& list, int row);

// Delete: the row goes into list_selection; with a row, the question (Yes and No, empty caption),
// and on Yes the record is removed. True when a record was removed.
bool record_delete(RecordList& list, int row);
