// Small rules of the application shell that need no window: the command line, window geometry,
// the canvas rectangle and drag rotation steps.
#pragma once

#include <string>
#include <vector>

// Layout widths of the graphics window's side panels, pixels.
constexpr int panewid = 112;   // left bar
constexpr int panewidr = 156;  // right bar
constexpr int panewidm = 100;  // epitaxial bar
constexpr int hbut = 26;       // height of the left and right bars' buttons and rows

// Bring a stored window geometry back on screen: x or y below 0 becomes 0 and above 1000 becomes 20,
// a width outside 100..4000 becomes 400, a height outside 100..4000 becomes 300.
void clamp_window_rect(int& x, int& y, int& width, int& height);

// The command-line arguments after the program name joined with single blanks, white space
// trimmed at both ends (a path with one blank survives being split by the shell).
std::string join_command_line(const std::vector<std::string>& args);

// The last four characters of a path, upper-cased (".KDX", ".KDL").
std::string path_ending(const std::string& path);

// A relative path made absolute against the folder the program was started in.
std::string resolve_against(const std::string& path, const std::string& start_dir);

// The directory part of a path (empty when it has none) and the file part.
std::string dir_part(const std::string& path);
std::string file_part(const std::string& path);

// Copy text into a fixed buffer; false (buffer untouched) when it does not fit.
bool copy_if_fits(char* dst, std::size_t size, const std::string& text);
template <std::size_t N>
bool copy_if_fits(char (&dst)[N], const std::string& text) {
    return copy_if_fits(dst, N, text);
}

// The stereo drawing modes: 2D stereo pair, OpenGL stereo pair, quad stereo and anaglyph.
bool is_stereo_draw_mode(int mode);

// Where the canvas goes inside the graphics window's client area of w x h pixels.
struct CanvasRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
// The rectangle between the left bar and the right bar (and the epitaxial bar while it is wanted,
// epitaxy is on and more than one crystal is present), from the bar flags of the blocks; at least
// one pixel wide and high.
CanvasRect canvas_rect(int client_width, int client_height);

// One rotation of a drag step: axis 1 x (viewing axis), 2 y (horizontal), 3 z (vertical), degrees.
struct DragTurn {
    int axis;
    double degrees;
};
// The rotations a drag step of (dx, dy) pixels at pointer (px, py) composes: 0.1 degree per pixel,
// movements of one pixel or less do not count; the left and top bands of width edge_band turn
// about the viewing axis.
std::vector<DragTurn> drag_turns(int px, int py, int dx, int dy, int edge_band);
