/*
 * Lends shell functions to the layers below through setters and global function pointers, and can
 * report by name which of these connections are still empty. check_fills is one of the installed
 * functions and can also be called directly.
 */
#include "drawing_hooks.h"

#include "base_canvas.h"
#include "crystal_colours_dialog.h"
#include "datafiles/fill_patterns.h"
#include "dialogs/base/filechooser.h"
#include "dialogs/base/shell_globals.h"
#include "drawing/device_colours.h"
#include "drawing/fill_check_request.h"
#include "drawing/output_file_request.h"
#include "graphics_window.h"
#include "model/blocks.h"
#include "model/numeric.h"
#include "threed.h"

void check_fills() {
    // Fills are numbered from 1. nfill is read again on each pass, so a list that filchk shortens
    // ends the loop sooner, and cap_fills bounds the index.
    for (int i = 1; i <= bc.nfill && i <= cap_fills; ++i) filchk(i);
}

void install_drawing_hooks() {
    set_output_file_request([](const char* title, const char* ext, const char* description, std::string& path) {
        return getfilename(1, title, ext, description, path);
    });
    set_fill_check(check_fills);
    install_pattern_bitmap_maker();  // the settings build the fill stipples as they read them
    crystal_colours_dialog = run_crystal_colours;  // "More crystal colors..." of the 3D settings
}

std::vector<std::string> missing_hooks() {
    // The setter returns the maker it replaces, so passing null is how the current one is read.
    // The next line must put it back, or the check itself would leave the maker uninstalled.
    const PatternBitmapMaker maker = set_pattern_bitmap_maker(nullptr);
    set_pattern_bitmap_maker(maker);
    const struct {
        const char* name;
        bool installed;
    } hooks[] = {
        {"output file request", output_file_request_installed()},
        {"fill check", fill_check_installed()},
        {"pattern bitmap maker", maker != nullptr},
        {"crystal colours dialog", crystal_colours_dialog != nullptr},
        {"graphics window wiring", grax_wiring_installed()},
        {"canvas pick", canvas_picks.pick != nullptr},
        {"canvas resize", canvas_picks.resize != nullptr},
        {"forms changed", forms_changed_hook != nullptr},
    };
    std::vector<std::string> missing;
    for (const auto& hook : hooks)
        if (!hook.installed) missing.push_back(hook.name);
    return missing;
}
