/*
 * Builds the program's cursors and button pictures from shapes held in the code, so no image files
 * are loaded. makecursors fills the cursor table in wxgen_gui, partly with stock cursors and
 * partly from the two character pictures, which cursor_bits_from_picture packs into bits.
 * ZentroBitmaps paints a picture on request: draw_picture chooses the shapes by index, Picture
 * draws them on a character grid through dot, and bitmap turns the finished grid into pixels.
 */
#include "resources.h"

#include "drawing/wxgen_gui.h"

#include <wx/cursor.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Circle of about 20 pixels with a curved arrow head at its top and a dot at its centre.
const char* const circle_arrow_cursor_picture[32] = {
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbabbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbaabbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbaaabbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbaaaabbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbaaaaabbbbbbbbbbb",
    "bbbbbbbbbbbabbbbaaaababbbbbbbbbb",
    "bbbbbbbbbaaabbbbaaabbaaabbbbbbbb",
    "bbbbbbbbaabbbbbbaabbbbbaabbbbbbb",
    "bbbbbbbbabbbbbbbabbbbbbbabbbbbbb",
    "bbbbbbbaabbbbbbbbbbbbbbbaabbbbbb",
    "bbbbbbbabbbbbbbbbbbbbbbbbabbbbbb",
    "bbbbbbaabbbbbbbbbbbbbbbbbaabbbbb",
    "bbbbbbabbbbbbbbbbbbbbbbbbbabbbbb",
    "bbbbbbabbbbbbbbaaabbbbbbbbabbbbb",
    "bbbbbbabbbbbbbbaaabbbbbbbbabbbbb",
    "bbbbbbabbbbbbbbaaabbbbbbbbabbbbb",
    "bbbbbbabbbbbbbbbbbbbbbbbbbabbbbb",
    "bbbbbbaabbbbbbbbbbbbbbbbbaabbbbb",
    "bbbbbbbabbbbbbbbbbbbbbbbbabbbbbb",
    "bbbbbbbaabbbbbbbbbbbbbbbaabbbbbb",
    "bbbbbbbbabbbbbbbbbbbbbbbabbbbbbb",
    "bbbbbbbbaabbbbbbbbbbbbbaabbbbbbb",
    "bbbbbbbbbaaabbbbbbbbbaaabbbbbbbb",
    "bbbbbbbbbbbaaabbbbbaaabbbbbbbbbb",
    "bbbbbbbbbbbbbaaaaaaabbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
};

// Four arrows from the centre, up, down, left and right, joined by curved strokes.
const char* const rotate_cursor_picture[32] = {
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbabbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbaaabbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbaaaaabbbbbbbbbbbbb",
    "bbbbbbbbbbbbbaaaaaaabbbbbbbbbbbb",
    "bbbbbbbbbbbbbaababaabbbbbbbbbbbb",
    "bbbbbbbbbbbaaaababaaaabbbbbbbbbb",
    "bbbbbbbbbbaabbbbabbbbaabbbbbbbbb",
    "bbbbbbbbbaabbbbbabbbbbaabbbbbbbb",
    "bbbbbbbbbabbbbbbabbbbbbabbbbbbbb",
    "bbbbbbbaaabbbbbbabbbbbbaaabbbbbb",
    "bbbbbbaaaabbbbbbabbbbbbaaaabbbbb",
    "bbbbbaaabbbbbbbbabbbbbbbbaaabbbb",
    "bbbbaaaaaaaaaaaaaaaaaaaaaaaaabbb",
    "bbbbbaaabbbbbbbbabbbbbbbbaaabbbb",
    "bbbbbbaaaabbbbbbabbbbbbaaaabbbbb",
    "bbbbbbbaaabbbbbbabbbbbbaaabbbbbb",
    "bbbbbbbbbabbbbbbabbbbbbabbbbbbbb",
    "bbbbbbbbbaabbbbbabbbbbaabbbbbbbb",
    "bbbbbbbbbbaabbbbabbbbaabbbbbbbbb",
    "bbbbbbbbbbbaaaababaaaabbbbbbbbbb",
    "bbbbbbbbbbbbbaababaabbbbbbbbbbbb",
    "bbbbbbbbbbbbbaaaaaaabbbbbbbbbbbb",
    "bbbbbbbbbbbbbbaaaaabbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbaaabbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbabbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
};

// Each row fills four bytes, with the leftmost of eight pixels in the lowest bit. In the circle
// arrow, row 2 has its only 'a' in column 16, so bits[10] becomes 1. Characters other than 'a'
// leave their bit clear.
void cursor_bits_from_picture(const char* const picture[32], unsigned char bits[128]) {
    for (int row = 0; row < 32; ++row)
        for (int byte = 0; byte < 4; ++byte) {
            unsigned char value = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (picture[row][byte * 8 + bit] == 'a') value |= static_cast<unsigned char>(1u << bit);
            bits[row * 4 + byte] = value;
        }
}

namespace {

// The hot spot (16, 16) is near the middle of the 32 by 32 picture, where both drawings have their
// centre. The caller owns the new cursor.
wxCursor* drawn_cursor(const char* const picture[32]) {
    unsigned char bits[128];
    cursor_bits_from_picture(picture, bits);
    return new wxCursor(reinterpret_cast<const char*>(bits), 32, 32, 16, 16);
}

}  // namespace

void makecursors() {
    // Frees the cursors of an earlier call first, so calling again does not leak them. Deleting an
    // empty slot is harmless, and slots not filled below stay null. Pointers taken from the table
    // before the call are no longer valid.
    for (wxCursor*& cursor : wxgen_gui.cursors) {
        delete cursor;
        cursor = nullptr;
    }
    wxgen_gui.cursors[cursor_slot_cross] = new wxCursor(wxCURSOR_CROSS);
    wxgen_gui.cursors[cursor_slot_arrow] = new wxCursor(wxCURSOR_ARROW);
    wxgen_gui.cursors[cursor_slot_wait] = new wxCursor(wxCURSOR_WAIT);
    wxgen_gui.cursors[cursor_slot_circle_arrow] = drawn_cursor(circle_arrow_cursor_picture);
    wxgen_gui.cursors[cursor_slot_rotate] = drawn_cursor(rotate_cursor_picture);
    wxgen_gui.cursors[cursor_slot_sizing] = new wxCursor(wxCURSOR_SIZING);
}

// Ignores both arguments, so the frame keeps the icon it has.
void myseticon(wxFrame*, const char*) {}

namespace {

// A small painter on a character grid: '#' black, '.' the light grey background (#C0C0C0).
class Picture {
public:
    // Starts as a square of background; the rows are indexed by y first, then x, with y counting
    // down.
    explicit Picture(int size) : size_(size), rows_(size, std::string(size, '.')) {}

    // Ignores points outside the grid, so the shapes above it may run over the edge without checks
    // of their own.
    void dot(int x, int y) {
        if (x >= 0 && x < size_ && y >= 0 && y < size_) rows_[y][x] = '#';
    }
    void line(double x0, double y0, double x1, double y1, int width = 2) {
        const double span = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
        // Steps of at most half a pixel along the longer axis leave no gaps: a span of 10 gives 21
        // steps. The added 1 keeps the divisor below from being zero when both ends coincide.
        const int steps = static_cast<int>(std::ceil(span * 2)) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            pen(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width);
        }
    }
    // Arc from angle a0 to a1 in degrees (0 to the right, counted anticlockwise on screen).
    void arc(double cx, double cy, double r, double a0, double a1, int width = 2) {
        // The order of the angles sets the direction, in steps of 2 degrees. At radius 9 a step is
        // about 0.3 pixel, so the curve has no holes; a much larger radius would need finer steps.
        const double step = a1 > a0 ? 2.0 : -2.0;
        for (double a = a0; step > 0 ? a <= a1 : a >= a1; a += step) {
            const double rad = a * 3.14159265358979 / 180.0;
            // The sine is subtracted because rows count downwards while angles count
            // anticlockwise.
            pen(cx + r * std::cos(rad), cy - r * std::sin(rad), width);
        }
    }
    void triangle(double ax, double ay, double bx, double by, double cx, double cy) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                // Each value tells by its sign on which side of one edge the pixel centre lies. A
                // pixel is inside unless both signs occur, so the corners may come in either
                // order, and centres exactly on an edge are filled.
                const double d1 = (px - bx) * (ay - by) - (ax - bx) * (py - by);
                const double d2 = (px - cx) * (by - cy) - (bx - cx) * (py - cy);
                const double d3 = (px - ax) * (cy - ay) - (cx - ax) * (py - ay);
                const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
                const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
                if (!(negative && positive)) dot(x, y);
            }
    }
    void frame(int inset) {
        // Both ends are included: size 32 with inset 1 draws the outline from 1 to 30.
        const int lo = inset, hi = size_ - 1 - inset;
        for (int i = lo; i <= hi; ++i) {
            dot(i, lo);
            dot(i, hi);
            dot(lo, i);
            dot(hi, i);
        }
    }
    // Arrow from (x0, y0) to (x1, y1), its head at the end.
    void arrow(double x0, double y0, double x1, double y1, double head) {
        const double dx = x1 - x0, dy = y1 - y0;
        // The two ends must differ, as the length is a divisor below.
        const double length = std::sqrt(dx * dx + dy * dy);
        const double ux = dx / length, uy = dy / length;
        // The shaft stops at 0.8 of the head length before the tip, so it reaches into the head
        // but does not blunt the point. From (15, 26) to (15, 3) with head 9 it ends at y = 10.2,
        // and the head's base corners are (20.4, 12) and (9.6, 12).
        line(x0, y0, x1 - ux * head * 0.8, y1 - uy * head * 0.8);
        triangle(x1, y1, x1 - ux * head - uy * head * 0.6, y1 - uy * head + ux * head * 0.6,
                 x1 - ux * head + uy * head * 0.6, y1 - uy * head - ux * head * 0.6);
    }

    // The grid's pixels go straight into the image (decoding the grid as XPM text took a third of
    // the left panel's construction).
    wxBitmap bitmap() const {
        // The image is not cleared first because the loop writes every pixel. It holds three bytes
        // per pixel, row by row from the top, which is the order of rows_.
        wxImage image(size_, size_, false);
        unsigned char* rgb = image.GetData();
        for (const std::string& row : rows_)
            for (const char c : row) {
                const unsigned char level = c == '#' ? 0x00 : 0xC0;
                *rgb++ = level;
                *rgb++ = level;
                *rgb++ = level;
            }
        return wxBitmap(image);
    }

private:
    void pen(double x, double y, int width) {
        // Centres a block of width by width pixels on the point: x = 15 with width 2 marks columns
        // 14 and 15, with width 1 only column 15.
        const int x0 = static_cast<int>(std::floor(x - (width - 1) / 2.0));
        const int y0 = static_cast<int>(std::floor(y - (width - 1) / 2.0));
        for (int i = 0; i < width; ++i)
            for (int j = 0; j < width; ++j) dot(x0 + i, y0 + j);
    }

    int size_;
    std::vector<std::string> rows_;
};

// Turning arrow about the viewing axis: an open circle with its head at the open end.
void turning_arrow(Picture& p, bool clockwise) {
    // The centre suits the 30 pixel grid of the panel buttons.
    const double c = 15, r = 9;
    if (clockwise) {
        // Runs 330 degrees with falling angles and ends at the left, at (6, 15). The head points
        // up from there, which is the way a clockwise turn moves on that side; the other case
        // mirrors this at the right, at (24, 15).
        p.arc(c, c, r, 150, -180);
        p.triangle(c - r - 5, c, c - r + 5, c, c - r, c - 6);
    } else {
        p.arc(c, c, r, 30, 360);
        p.triangle(c + r - 5, c, c + r + 5, c, c + r, c - 6);
    }
}

Picture draw_picture(unsigned index) {
    // Indexes 11 to 18 get a 30 pixel grid, and the coordinates in their cases are laid out for
    // it; the others get 32.
    const bool panel_button = index >= 11 && index <= 18;
    Picture p(panel_button ? 30 : 32);
    switch (index) {
    case 11: turning_arrow(p, true); break;
    case 12: turning_arrow(p, false); break;
    case 13: p.arrow(15, 26, 15, 3, 9); break;
    case 14: p.arrow(15, 3, 15, 26, 9); break;
    case 15: p.arrow(26, 15, 3, 15, 9); break;
    case 16: p.arrow(3, 15, 26, 15, 9); break;
    case 17:  // frame with arrows pointing out
        p.frame(1);
        p.arrow(15, 15, 5, 5, 5);
        p.arrow(15, 15, 25, 25, 5);
        break;
    case 18:  // frame with arrows pointing in
        p.frame(1);
        p.arrow(4, 4, 12, 12, 5);
        p.arrow(26, 26, 18, 18, 5);
        break;
    default:  // pictures no window shows: a frame with a mark of its own
        p.frame(1);
        // Draws index % 12 + 1 upright bars, two pixels apart: index 22 gives 11 bars, at x = 6 to
        // 26.
        for (unsigned k = 0; k <= index % 12; ++k) p.line(6 + 2 * k, 24, 6 + 2 * k, 18, 1);
        break;
    }
    return p;
}

}  // namespace

wxBitmap ZentroBitmaps(unsigned index) {
    // Indexes above 22 give the null bitmap, so a caller that may pass one should test IsOk before
    // drawing it.
    if (index > 22) return wxNullBitmap;
    return draw_picture(index).bitmap();
}
