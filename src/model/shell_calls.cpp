/*
 * Holds the one object through which lower layers reach the shell. set_shell_calls swaps the
 * pointer, and shell_calls returns the object behind it, or the do-nothing NoShell while the
 * pointer is null, so callers need no null check.
 */
#include "model/shell_calls.h"

namespace kaldex {
namespace {

// A process without a shell (the off-screen renderer, the engine's tests): nothing to ask or show.
class NoShell : public ShellCalls {
public:
    bool request_output_file(const char*, const char*, const char*, std::string&) override { return false; }
    void check_fills() override {}
    void make_pattern_bitmaps() override {}
    bool render_offscreen(int, int, std::vector<unsigned char>&, const PictureFile&) override { return false; }
    bool crystal_colours_dialog(wxWindow*) override { return false; }
    void forms_changed() override {}
    void wire_graphics_window(GraxFrame&) override {}
    bool canvas_pick(double, double) override { return false; }
    bool canvas_resize(double, double) override { return false; }
};

NoShell no_shell;
ShellCalls* installed_calls = nullptr;

}  // namespace

// The pointer is not owned, so the object must live as long as it is installed. Passing the
// returned value back later, nullptr included, restores the earlier state.
ShellCalls* set_shell_calls(ShellCalls* calls) {
    ShellCalls* previous = installed_calls;
    installed_calls = calls;
    return previous;
}

ShellCalls& shell_calls() { return installed_calls ? *installed_calls : no_shell; }

}  // namespace kaldex
