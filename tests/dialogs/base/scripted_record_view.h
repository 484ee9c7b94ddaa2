// A record editor's window for tests of the record editors: it shows nothing and answers the save
// question from a script. A question with no answer left fails the test, and so do answers that
// are still left when the window goes.
#pragma once

#include <gtest/gtest.h>

#include <deque>

#include "dialogs/base/record_list.h"

namespace kaldex::test {

struct ScriptedRecordView : RecordEditorView {
    std::deque<bool> answers;  // true: Yes, save the record
    int asked = 0;

    ~ScriptedRecordView() override { EXPECT_TRUE(answers.empty()) << answers.size() << " save answers never asked for"; }

    void read_controls() override {}
    void show_record() override {}
    bool ask_save(const char*) override {
        ++asked;
        EXPECT_FALSE(answers.empty()) << "unexpected save question";
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
};

}  // namespace kaldex::test
