/*
 * Connects the lower layers to the application through one object. install_shell_calls registers a
 * single AppShellCalls with kaldex, and calls made through it arrive here as virtual calls. Each
 * override hands its arguments to a free function of the application and passes back the result
 * where there is one.
 */
#include "app_shell_calls.h"

#include "crystal_colours_dialog.h"
#include "cursor_picking.h"
#include "dialogs/base/filechooser.h"
#include "drawing/device_colours.h"
#include "grax_commands.h"
#include "model/blocks.h"
#include "model/numeric.h"
#include "offscreen_render.h"
#include "side_bars.h"

bool AppShellCalls::request_output_file(const char* title, const char* ext, const char* description,
                                        std::string& path) {
    return getfilename(choose_to_write, title, ext, description, path);
}

// A deleted fill moves the later ones down.
void AppShellCalls::check_fills() {
    // Fills count from 1, and cap_fills bounds the loop even when nfill holds more.
    for (int i = 1; i <= bc.nfill && i <= cap_fills; ++i) filchk(i);
}

void AppShellCalls::make_pattern_bitmaps() { build_pattern_bitmaps(); }

bool AppShellCalls::render_offscreen(int w, int h, std::vector<unsigned char>& rgb,
                                     const kaldex::PictureFile& file) {
    // The leading :: picks the free function; without it the member would call itself without end.
    return ::render_offscreen(w, h, rgb, file);
}

bool AppShellCalls::crystal_colours_dialog(wxWindow* parent) { return run_crystal_colours(parent); }

void AppShellCalls::forms_changed() { right_bar_forms_changed(); }

void AppShellCalls::wire_graphics_window(GraxFrame& window) { ::wire_graphics_window(window); }

bool AppShellCalls::canvas_pick(double y, double z) { return cursorpick(y, z); }

bool AppShellCalls::canvas_resize(double y, double z) { return cursorsize(y, z); }

void install_shell_calls() {
    // Static, so the registered pointer stays valid after this function returns.
    static AppShellCalls shell;
    kaldex::set_shell_calls(&shell);
}
