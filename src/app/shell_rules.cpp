/*
 * Holds the shell's calculations on paths, window geometry and pointer movement, which work on
 * plain values and open no window. Only canvas_rect reads shared state, the bar flags and crystal
 * count in bc; the others depend on their arguments alone.
 */
#include "shell_rules.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "model/blocks.h"

// Values out of range are replaced, not moved to the nearest limit: a width of 4001 becomes 400,
// an x of 1500 becomes 20.
void clamp_window_rect(int& x, int& y, int& width, int& height) {
    if (x < 0) x = 0;
    if (x > 1000) x = 20;
    if (y < 0) y = 0;
    if (y > 1000) y = 20;
    if (width < 100 || width > 4000) width = 400;
    if (height < 100 || height > 4000) height = 300;
}

std::string join_command_line(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) line += a + " ";
    // Each argument brought a trailing blank, so one is surplus.
    if (!line.empty()) line.pop_back();
    std::size_t first = 0;
    while (first < line.size() && std::isspace(static_cast<unsigned char>(line[first]))) ++first;
    std::size_t last = line.size();
    while (last > first && std::isspace(static_cast<unsigned char>(line[last - 1]))) --last;
    return line.substr(first, last - first);
}

std::string path_ending(const std::string& path) {
    // A path of four characters or fewer is taken whole.
    std::string end = path.size() > 4 ? path.substr(path.size() - 4) : path;
    for (char& c : end) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return end;
}

std::string resolve_against(const std::string& path, const std::string& start_dir) {
    if (path.empty() || path[0] == '/' || start_dir.empty()) return path;
    if (start_dir.back() == '/') return start_dir + path;
    return start_dir + "/" + path;
}

std::string dir_part(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    // For "/a" the directory is the root itself, not the empty string that stands for no
    // directory.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string file_part(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool copy_if_fits(char* dst, std::size_t size, const std::string& text) {
    // An equal size is refused too, since the terminating zero needs a byte: 8 bytes hold at most
    // 7 characters.
    if (size == 0 || text.size() >= size) return false;
    std::memcpy(dst, text.c_str(), text.size() + 1);
    return true;
}

// With a client width of 1000 and both side bars shown, x is 112 and the width 1000 - 112 - 156 =
// 732; the epitaxial bar takes it to 632.
CanvasRect canvas_rect(int client_width, int client_height) {
    CanvasRect r;
    r.x = bc.dlgbar_left_shown ? panewid : 0;
    r.y = 0;
    r.width = client_width;
    if (bc.dlgbar_left_shown) r.width -= panewid;
    if (bc.dlgbar_right_shown) r.width -= panewidr;
    if (bc.dlgbar_epi_shown && bc.epitaxy_state != step_off && bc.ncrystal > 1) r.width -= panewidm;
    r.height = client_height;
    // A window narrower than its bars still gets a canvas of one pixel, never a negative size.
    if (r.width < 1) r.width = 1;
    if (r.height < 1) r.height = 1;
    return r;
}

std::vector<DragTurn> drag_turns(int px, int py, int dx, int dy, int edge_band) {
    std::vector<DragTurn> turns;
    const bool moved_x = std::abs(dx) > 1;
    const bool moved_y = std::abs(dy) > 1;
    // The left band claims only vertical movement. A purely horizontal drag there falls through to
    // the other branches, so below the top band dx = 10 still gives 1 degree about axis 3.
    if (px < edge_band && moved_y) {
        turns.push_back({1, dy * 0.1});
    } else if (py < edge_band) {
        // The top band yields one turn at most, and horizontal movement wins: dx = 10, dy = 5
        // gives -1 degree about axis 1 and drops dy.
        if (moved_x)
            turns.push_back({1, -dx * 0.1});
        else if (moved_y)
            turns.push_back({2, dy * 0.1});
    } else {
        if (moved_x) turns.push_back({3, dx * 0.1});
        if (moved_y) turns.push_back({2, dy * 0.1});
    }
    return turns;
}

bool is_stereo_draw_mode(int mode) {
    return mode == draw_mode_2d_stereo || mode == draw_mode_gl_stereo || mode == draw_mode_quad_stereo ||
           mode == draw_mode_anaglyph;
}
