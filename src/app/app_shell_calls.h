// The shell's side of the calls from the layers below it (model/shell_calls.h): the file chooser
// for the files the drawing writers write, the fill check before a picture, the fill stipples the
// settings build, the off-screen renderer, the crystal colours dialog, the form list, the wiring
// of a new graphics window and the canvases' picks.
#pragma once

#include "model/shell_calls.h"

class AppShellCalls : public kaldex::ShellCalls {
public:
    bool request_output_file(const char* title, const char* ext, const char* description,
                             std::string& path) override;
    void check_fills() override;
    void make_pattern_bitmaps() override;
    bool render_offscreen(int w, int h, std::vector<unsigned char>& rgb, const kaldex::PictureFile& file) override;
    bool crystal_colours_dialog(wxWindow* parent) override;
    void forms_changed() override;
    void wire_graphics_window(GraxFrame& window) override;
    bool canvas_pick(double y, double z) override;
    bool canvas_resize(double y, double z) override;
};

// Install the shell's calls; once at start-up, before the settings are read (they build the fill
// stipples through it).
void install_shell_calls();
