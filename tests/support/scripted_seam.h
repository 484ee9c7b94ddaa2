// A user seam for tests: it checks every prompt against a script and gives the scripted answer.
// Any prompt that was not expected fails the running test, and so does a scripted prompt that
// never came by the time the seam goes out of scope.
#pragma once

#include "user_seam.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace kaldex::test {

struct Prompt {
    std::string text;
    std::string caption;
    long style = 0;
};

class ScriptedSeam : public UserSeam {
public:
    ScriptedSeam() { previous_ = set_user_seam(this); }
    ~ScriptedSeam() override {
        set_user_seam(previous_);
        for (const Step& step : script_)
            ADD_FAILURE() << "scripted prompt never came [" << step.caption << "] " << step.text;
    }
    ScriptedSeam(const ScriptedSeam&) = delete;
    ScriptedSeam& operator=(const ScriptedSeam&) = delete;

    // Expect the next prompt to be text under caption, and answer it.
    ScriptedSeam& expect(const std::string& text, const std::string& caption, int answer = wxOK) {
        script_.push_back({text, caption, answer});
        return *this;
    }
    // Answer every prompt with the given answer and record it, without a script.
    void allow_any(int answer) { allow_any_ = true; any_answer_ = answer; }

    int message(const std::string& text, const std::string& caption, long style) override {
        seen_.push_back({text, caption, style});
        if (!script_.empty()) {
            Step step = script_.front();
            script_.pop_front();
            EXPECT_EQ(step.text, text);
            EXPECT_EQ(step.caption, caption);
            return step.answer;
        }
        if (allow_any_) return any_answer_;
        ADD_FAILURE() << "unexpected prompt [" << caption << "] " << text;
        return (style & wxYES_NO) ? wxNO : wxOK;
    }
    void busy(bool on) override { busy_depth_ += on ? 1 : -1; }
    void bell() override { ++bells_; }

    // True when every scripted prompt has been asked.
    bool done() const { return script_.empty(); }
    const std::vector<Prompt>& seen() const { return seen_; }
    int bells() const { return bells_; }
    int busy_depth() const { return busy_depth_; }

private:
    struct Step {
        std::string text;
        std::string caption;
        int answer;
    };
    UserSeam* previous_ = nullptr;
    std::deque<Step> script_;
    std::vector<Prompt> seen_;
    bool allow_any_ = false;
    int any_answer_ = wxOK;
    int bells_ = 0;
    int busy_depth_ = 0;
};

}  // namespace kaldex::test
