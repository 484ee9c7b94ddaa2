// Messages of the calculation steps: a formatted text shown with caption "Message" and an OK
// button through the user seam, optionally ending the calculation through the abort flag.
#pragma once

#include "blocks.h"
#include "user_seam.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

// While one is alive (one calculation), a message text already shown is not shown again: steps
// that run for each crystal tell a fault they share once (a guest duplicated from its host repeats
// the host's repeated forms).
class CalcMessagesOnce {
public:
    CalcMessagesOnce() : outer_(current()) { current() = this; }
    ~CalcMessagesOnce() { current() = outer_; }
    CalcMessagesOnce(const CalcMessagesOnce&) = delete;
    CalcMessagesOnce& operator=(const CalcMessagesOnce&) = delete;

    // False when text was shown before in the calculation in force; always true outside one.
    static bool first_time(const std::string& text) {
        CalcMessagesOnce* once = current();
        if (once == nullptr) return true;
        if (std::find(once->told_.begin(), once->told_.end(), text) != once->told_.end()) return false;
        once->told_.push_back(text);
        return true;
    }

private:
    static CalcMessagesOnce*& current() {
        static CalcMessagesOnce* in_force = nullptr;
        return in_force;
    }
    CalcMessagesOnce* outer_;
    std::vector<std::string> told_;
};

// Show a message formatted from a va_list (caption "Message", OK button).
inline void calc_vmessage(const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    if (!CalcMessagesOnce::first_time(text)) return;
    kaldex::ask(text, "Message", wxOK);
}

// Show a formatted message (caption "Message", OK button).
inline void calc_message(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void calc_message(const char* format, ...) {
    va_list args;
    va_start(args, format);
    calc_vmessage(format, args);
    va_end(args);
}

// Show a formatted message and abort the calculation.
inline void calc_fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void calc_fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    calc_vmessage(format, args);
    va_end(args);
    wxgen.calc_abort = 1;
}

// One notice for the repeated items (forms, symmetry elements) that a step deletes: the first
// item's text, followed by the count when there were more. Shown by show() or at the end of the
// scope, so a step that stops early still tells.
class RepeatNotice {
public:
    explicit RepeatNotice(const char* items) : items_(items) {}
    RepeatNotice(const RepeatNotice&) = delete;
    RepeatNotice& operator=(const RepeatNotice&) = delete;
    ~RepeatNotice() { show(); }

    void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        if (count_++ == 0) {
            va_list args;
            va_start(args, format);
            std::vsnprintf(first_, sizeof first_, format, args);
            va_end(args);
        }
    }

    void show() {
        if (count_ == 1)
            calc_message("%s", first_);
        else if (count_ > 1)
            calc_message("%s (%d %s repeated: all deleted)", first_, count_, items_);
        count_ = 0;
    }

private:
    const char* items_;
    int count_ = 0;
    char first_[400] = {};
};
