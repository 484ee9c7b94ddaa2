/*
 * Moves a record editor and its list dialog through numbered records, leaving the data and the
 * window to the three interfaces. RecordEditor::open must come first: it takes the snapshot that
 * cancel restores and loads the first record. A step then reads the controls, offers to save, and
 * only then changes recno_. The selected row is shared through bc.list_selection, which the
 * editor's steps move along with the record.
 */
#include "record_list.h"

#include "model/blocks.h"
#include "model/ui_utils.h"
#include "model/user_seam.h"

// The first call creates the snapshot, later ones take the model again into the same object; only
// the latest state can be put back.
void RecordList::remember() {
    if (saved_)
        take(*saved_);
    else
        saved_ = take_snapshot();
}

void RecordList::put_back() {
    if (saved_) restore(*saved_);
}

void RecordEditor::open(int n, int is_new, bool mark_new) {
    list_.remember();
    opened_new_ = is_new != 0;
    recno_ = n;
    nadded_ = is_new;
    newrec_ = mark_new && is_new != 0;
    values_.load(recno_);
}

void RecordEditor::show() {
    values_.load(recno_);
    view_.show_record();
}

void RecordEditor::next() {
    int appended = 0;
    if (recno_ >= list_.last()) {
        if (list_.full()) {
            toomany(recno_, list_.next_limit_name());
            return;
        }
        // At the end of the list the new record is appended before the shown one is saved, so a
        // refused save has to take it back. From record 3 of 3, append makes number 4 and nadded_
        // goes up by one.
        stpeep();
        appended = list_.append(true);
        if (appended == 0) return;
        ++nadded_;
    }

    view_.read_controls();
    if (values_.differs(recno_) || newrec_) {
        if (view_.ask_save(list_.save_question()) && !values_.store(recno_, newrec_)) {
            // The press is undone: the record it appended goes, the editor stays as it was.
            if (appended != 0) {
                list_.remove_last();
                --nadded_;
            }
            return;
        }
        newrec_ = false;
    }

    ++recno_;
    ++bc.list_selection;
    // While appended records are pending, the next one counts as new, so leaving it asks to save
    // even without a change.
    if (nadded_ != 0) newrec_ = true;
    show();
}

void RecordEditor::last() {
    if (recno_ <= list_.first()) return;

    view_.read_controls();
    if (values_.differs(recno_) || newrec_) {
        if (view_.ask_save(list_.save_question())) {
            if (!values_.store(recno_, newrec_)) return;
        } else if (nadded_ != 0) {
            // Saying No to an appended record drops it; with none pending, the stored record stays
            // and only the edits are lost.
            list_.remove_last();
        }
        newrec_ = false;
    } else if (nadded_ != 0) {
        list_.remove_last();
    }

    nadded_ = 0;
    --recno_;
    --bc.list_selection;
    show();
}

bool RecordEditor::ok() { return values_.store(recno_, newrec_); }

void RecordEditor::cancel() {
    list_.put_back();
    // The snapshot was taken after the caller's append and so contains that record; it must be
    // removed after the restore, not before.
    if (opened_new_) list_.remove_last();
}

std::vector<std::string> record_lines(const RecordList& list) {
    std::vector<std::string> lines;
    for (int n = list.first(); n <= list.last(); ++n) lines.push_back(list.line(n));
    return lines;
}

int restore_list_selection(int rows) {
    // Deleting row 3 of four leaves three rows, so a selection of 3 falls back to 0.
    if (bc.list_selection >= rows || bc.list_selection < 0) bc.list_selection = 0;
    return rows > 0 ? bc.list_selection : -1;
}

int record_add(RecordList& list) {
    if (list.full()) {
        toomany(list.count(), list.add_limit_name());
        return 0;
    }
    return list.append(false);
}

int record_of_row(RecordList& list, int row) {
    bc.list_selection = row;
    if (row < 0 || row >= list.rows()) return 0;
    return list.first() + row;
}

bool record_delete(RecordList& list, int row) {
    bc.list_selection = row;
    if (row < 0 || row >= list.rows()) return false;
    if (kaldex::ask(list.delete_question(row), "", wxYES_NO) != wxYES) return false;
    list.remove_row(row);
    return true;
}
