// A stand-in for the shell's calls: installed while it lives, it fails the running test on every
// entry that a test does not override.
#pragma once

#include "model/shell_calls.h"

#include <gtest/gtest.h>

namespace kaldex::test {

// Sends each entry to unexpected(), which records a test failure naming the entry and, where a
// result is due, answers false. The constructor installs the object through set_shell_calls and
// keeps the pointer that comes back; the destructor reinstalls that one, so nested doubles must go
// in the reverse order of their creation. A test derives from the class and overrides the entries
// it expects.
class ShellCallsDouble : public ShellCalls {
public:
    ShellCallsDouble() { previous_ = set_shell_calls(this); }
    ~ShellCallsDouble() override { set_shell_calls(previous_); }
    ShellCallsDouble(const ShellCallsDouble&) = delete;
    ShellCallsDouble& operator=(const ShellCallsDouble&) = delete;

    bool request_output_file(const char* title, const char*, const char*, std::string&) override {
        return unexpected("request_output_file ", title);
    }
    void check_fills() override { unexpected("check_fills"); }
    void make_pattern_bitmaps() override { unexpected("make_pattern_bitmaps"); }
    bool render_offscreen(int, int, std::vector<unsigned char>&, const kaldex::PictureFile&) override {
        return unexpected("render_offscreen");
    }
    bool crystal_colours_dialog(wxWindow*) override { return unexpected("crystal_colours_dialog"); }
    void forms_changed() override { unexpected("forms_changed"); }
    void wire_graphics_window(GraxFrame&) override { unexpected("wire_graphics_window"); }
    bool canvas_pick(double, double) override { return unexpected("canvas_pick"); }
    bool canvas_resize(double, double) override { return unexpected("canvas_resize"); }

protected:
    // ADD_FAILURE does not end the test: the calling code goes on with false, as if the request
    // was refused.
    static bool unexpected(const char* entry, const char* detail = "") {
        ADD_FAILURE() << "unexpected shell call " << entry << detail;
        return false;
    }

private:
    ShellCalls* previous_ = nullptr;
};

}  // namespace kaldex::test
