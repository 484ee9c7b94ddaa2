// The calls by which the layers below the application shell reach up to it: the file a writer is
// to write, the fill check before a picture, the fill stipples, the off-screen 3D picture, the
// dialogs and windows that only the shell knows. The shell implements every entry and installs
// its object once at start-up; tests install a double.
#pragma once

#include <string>
#include <vector>

class GraxFrame;
class wxWindow;

namespace kaldex {

// The user's file that a 3D picture is drawn for and the failure text of its writer ("Raster File
// Write Failed"); no path for a picture that goes to no file of the user's (printing).
struct PictureFile {
    std::string failure;
    std::string path;
};

class ShellCalls {
public:
    virtual ~ShellCalls() = default;

    // Ask the user for the file a writer is to write (title, extension without its dot, kind of
    // file); true with the chosen path, false when cancelled.
    virtual bool request_output_file(const char* title, const char* ext, const char* description,
                                     std::string& path) = 0;
    // Before a picture: match every fill to its face or form and offer to delete one whose face
    // or form is gone.
    virtual void check_fills() = 0;
    // Build the 64 pattern bitmaps from wxgen.fill_patterns as they now stand.
    virtual void make_pattern_bitmaps() = 0;
    // Draw the 3D picture of w x h pixels off the screen into rgb (8-bit red, green, blue, rows
    // from the top). On failure the reason is shown (caption "Error") and false returned; a
    // temporary file that could not be written is told as the failure of the user's file.
    virtual bool render_offscreen(int w, int h, std::vector<unsigned char>& rgb, const PictureFile& file) = 0;
    // Run the crystal colours dialog over parent ("More crystal colors..." of the 3D settings);
    // true after OK.
    virtual bool crystal_colours_dialog(wxWindow* parent) = 0;
    // After a dialog changed the forms: the graphics window's form list shows them again.
    virtual void forms_changed() = 0;
    // What a new graphics window takes from the commands: their bindings, the idle and close
    // handlers and the side bars.
    virtual void wire_graphics_window(GraxFrame& window) = 0;
    // A press at drawing point (y, z) in the picking cursor modes and in full screen, and in the
    // resizing cursor mode; true asks for a redraw.
    virtual bool canvas_pick(double y, double z) = 0;
    virtual bool canvas_resize(double y, double z) = 0;
};

// Install the shell's calls and return the previous ones; nullptr restores the stand-in of a
// process without a shell, which chooses no file, draws and picks nothing and opens nothing.
ShellCalls* set_shell_calls(ShellCalls* calls);
ShellCalls& shell_calls();

}  // namespace kaldex
