/*
 * Turns an X font into GL bitmap display lists and draws text labels with them. setopenglfontgtk
 * has to run first with the target context current: it walks the candidate names until X loads
 * one, then rebuilds the lists if the font or the context changed. labelgl and label_two_lines
 * measure with that same X font and call the lists from FontBase, so widths and glyphs agree; with
 * no font loaded they return without drawing. Both turn model point (x, y, z) into GL (y, z, x).
 */
#include "gl_labels.h"

#include "gl_units.h"

#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/blocks.h"
#include "model/pointgroups.h"
#include "model/colours.h"

int FontBase = 1000;
int iglstrhgt = 12;
int iltfhgt = 12;
int iaxfhgt = 12;
int jfhgt = 12;
Display* scene_x_display = nullptr;
long scene_context_id = 0;

namespace {

constexpr int fallback_list_base = 1000;
constexpr int walk_sizes[] = {720, 640, 560, 480, 400, 360, 320, 280, 260, 240,
                              220, 200, 180, 160, 140, 120, 110, 100, 90, 80};

XFontStruct* xfntstrct = nullptr;
Display* font_display = nullptr;
std::string font_key;       // face and size the loaded font answers
int font_height = 12;       // iglstrhgt of the loaded font
long lists_context = -1;    // context whose display lists hold the loaded font
XFontStruct* lists_font = nullptr;

std::string font_name(const std::string& face, int size) {
    char name[160];
    std::snprintf(name, sizeof name, "-*-*%s*-medium-r-normal--*-%d-*-*-*-*-iso8859-?", face.c_str(), size);
    return name;
}

// Frees through the display that loaded the font, as scene_x_display may differ by now. lists_font
// is cleared too: a new font structure could land at the old address, and the old lists would then
// pass for current.
void release_font() {
    if (xfntstrct && font_display) XFreeFont(font_display, xfntstrct);
    xfntstrct = nullptr;
    font_display = nullptr;
    font_key.clear();
    lists_font = nullptr;
}

unsigned char glyph_pixel(XImage* image, int x, int y) { return XGetPixel(image, x, y) ? 1 : 0; }

// One bitmap display list per character from first to last: the glyphs are drawn side by side
// into a one-bit pixmap, read back once and packed as GL bitmaps (rows bottom-up).
void build_font_lists(int first, int last) {
    Display* dpy = font_display;
    XFontStruct* fs = xfntstrct;
    const auto metrics = [&](int c) -> XCharStruct {
        if (fs->per_char && c >= int(fs->min_char_or_byte2) && c <= int(fs->max_char_or_byte2))
            return fs->per_char[c - fs->min_char_or_byte2];
        return fs->max_bounds;
    };
    const int ascent = std::max<int>(fs->max_bounds.ascent, 1);
    const int height = ascent + std::max<int>(fs->max_bounds.descent, 0);
    std::vector<int> offset(last + 2, 0);
    int total = 1;
    for (int c = first; c <= last; ++c) {
        offset[c] = total;
        const XCharStruct m = metrics(c);
        total += std::max(0, m.rbearing - m.lbearing) + 1;
    }
    // X coordinates are 16-bit, so the strip stops at 32000 columns. Characters beyond it are not
    // drawn and get a list that just advances.
    if (total > 32000) total = 32000;

    Pixmap pix = XCreatePixmap(dpy, DefaultRootWindow(dpy), total, height, 1);
    XGCValues values;
    values.foreground = 0;
    values.background = 0;
    values.font = fs->fid;
    GC gc = XCreateGC(dpy, pix, GCForeground | GCBackground | GCFont, &values);
    XFillRectangle(dpy, pix, gc, 0, 0, total, height);
    XSetForeground(dpy, gc, 1);
    for (int c = first; c <= last; ++c) {
        const XCharStruct m = metrics(c);
        if (m.rbearing - m.lbearing <= 0 || offset[c] >= total) continue;
        const char ch = static_cast<char>(c);
        // Shifting by lbearing puts the leftmost ink at offset[c]: with lbearing -2 and offset 50
        // the origin goes to 52 and the ink starts at 50.
        XDrawString(dpy, pix, gc, offset[c] - m.lbearing, ascent, &ch, 1);
    }
    XImage* image = XGetImage(dpy, pix, 0, 0, total, height, 1, XYPixmap);

    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows are packed to whole bytes, so a glyph 10 wide takes 2 bytes a row; an alignment of 4
    // would make GL skip bytes between rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<GLubyte> bits;
    for (int c = first; c <= last; ++c) {
        const XCharStruct m = metrics(c);
        const int w = m.rbearing - m.lbearing;
        const int h = m.ascent + m.descent;
        glNewList(FontBase + c, GL_COMPILE);
        if (image && w > 0 && h > 0 && offset[c] + w <= total) {
            const int row_bytes = (w + 7) / 8;
            bits.assign(static_cast<size_t>(row_bytes) * h, 0);
            for (int row = 0; row < h; ++row) {
                // Glyphs share a baseline at strip row ascent. With ascent 12 and a glyph rising 9
                // above it, the top row is strip row 3, stored last in bits because GL reads
                // upwards.
                const int y = ascent - m.ascent + row;
                if (y < 0 || y >= height) continue;
                GLubyte* out = &bits[static_cast<size_t>(h - 1 - row) * row_bytes];
                for (int x = 0; x < w; ++x)
                    if (glyph_pixel(image, offset[c] + x, y)) out[x / 8] |= static_cast<GLubyte>(0x80 >> (x % 8));
            }
            // The origin (-lbearing, descent) puts the glyph's baseline point on the raster
            // position. GL copies the bits into the list, so the next character can reuse the
            // buffer.
            glBitmap(w, h, static_cast<GLfloat>(-m.lbearing), static_cast<GLfloat>(m.descent),
                     static_cast<GLfloat>(m.width), 0.0f, bits.data());
        } else {
            // A blank glyph still moves the raster position by its advance.
            glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(m.width), 0.0f, nullptr);
        }
        glEndList();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    if (image) XDestroyImage(image);
    XFreeGC(dpy, gc);
    XFreePixmap(dpy, pix);
}

int text_width(const char* text, int n) {
    return xfntstrct ? XTextWidth(xfntstrct, text, n) : 0;
}

void colour_ub(unsigned c) {
    glColor3ub(static_cast<GLubyte>(cref2rgb(c, 0)), static_cast<GLubyte>(cref2rgb(c, 1)),
               static_cast<GLubyte>(cref2rgb(c, 2)));
}

double screen_scale() { return wxgen.scale_screen > 0.0 ? wxgen.scale_screen : 1.0; }

}  // namespace

// The exact size comes first, then steps no larger than it, biggest first, for the face and three
// common families, and last a 12-point name whatever was asked. A request of 105 tries 105, then
// 100, 90 and 80 per family; one of 75 has just its exact name and the last one.
std::vector<FontCandidate> gl_font_candidates(const char* face, int size_tenths) {
    std::string lower(face ? face : "");
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::vector<FontCandidate> list;
    list.push_back({font_name(lower, size_tenths), size_tenths / 10});
    for (const std::string& f : {lower, std::string("mono"), std::string("courier"), std::string("fixed")})
        for (int s : walk_sizes)
            if (s <= size_tenths) list.push_back({font_name(f, s), s / 10});
    list.push_back({"-*-*mono*-medium-r-normal--*-120-*-*-*-*-iso8859-?", 12});
    return list;
}

bool gl_font_loaded() { return xfntstrct != nullptr; }

// The key records what was asked, not what was found, so a substitute font is kept for repeated
// calls. A failed load leaves no key, and the next call tries again.
int setopenglfontgtk(drawing_state& ds) {
    if (ds.label_font_size < 0) ds.label_font_size = -ds.label_font_size;
    // Off screen the size follows the device: 10 points at 144 dpi give 200 tenths.
    const double factor = wxgen.output_kind == output_kind_screen ? 1.0 : wxgen.device_dpi / 72.0;
    const int size = static_cast<int>(std::lround(ds.label_font_size * 10.0 * factor));
    iglstrhgt = size / 10;
    iaxfhgt = iltfhgt = ds.label_font_size;

    const std::string face(ds.label_font_face, strnlen(ds.label_font_face, sizeof ds.label_font_face));
    const std::string key = face + "/" + std::to_string(size);
    if (font_display != scene_x_display || font_key != key) {
        release_font();
        if (scene_x_display) {
            for (const FontCandidate& candidate : gl_font_candidates(face.c_str(), size)) {
                xfntstrct = XLoadQueryFont(scene_x_display, candidate.name.c_str());
                if (xfntstrct) {
                    font_display = scene_x_display;
                    font_key = key;
                    font_height = candidate.height;
                    break;
                }
            }
        }
    }
    if (!xfntstrct) return 0;
    // A substitute can be smaller than the request: 130 tenths answered by a 120 name gives 12.
    iglstrhgt = font_height;

    if (lists_context != scene_context_id || lists_font != xfntstrct) {
        const int first = xfntstrct->min_char_or_byte2;
        const int last = std::min<int>(xfntstrct->max_char_or_byte2, 255);
        // Lists are numbered from code 0, even if the font starts later, so that FontBase plus a
        // text byte is the list to call. A result of 0 means GL reserved none.
        FontBase = static_cast<int>(glGenLists(last + 1));
        if (FontBase == 0) FontBase = fallback_list_base;
        build_font_lists(first, last);
        lists_context = scene_context_id;
        lists_font = xfntstrct;
    }
    return 1;
}

// The shifts dx, h and v are model lengths, like the point. Exactly n bytes of text are used, and
// lighting is on afterwards whatever it was before.
void labelgl(const GlUnits& u, double x, double y, double z, double dx, const char* text, unsigned box,
             unsigned colour, double h, double v, int opaque, int n, int centred) {
    if (!xfntstrct || !text || n <= 0) return;
    // Everything in the GL unit: the text's sizes from the screen scale, the nudge towards the
    // viewer a part of the crystal's size.
    const double s = screen_scale();
    const double w = u.to_gl(text_width(text, n) / s * 0.5);
    const double c = u.to_gl(iglstrhgt / s / 1.2);
    const double pad = u.to_gl(2.0 / s);
    glDisable(GL_LIGHTING);
    // The lift moves the text but not the box, which would otherwise share its depth. In pair
    // stereo it grows with the text width by the factor ComDraw3d has set.
    double lift = u.to_gl(u.scene_length(0.02));
    if (wxgen.draw_mode == draw_mode_quad_stereo)
        lift = u.to_gl(u.scene_length(0.16));
    else if (wxgen.draw_mode == draw_mode_gl_stereo)
        lift = 2.0 * w * wxgen.gl_label_value;
    const double gx = u.to_gl(y + h), gy = u.to_gl(z + v), gz = u.to_gl(x + dx);
    if (opaque) {
        colour_ub(box);
        // Corners run anticlockwise as the viewer sees them; the other way round, back-face
        // culling would drop the box.
        glBegin(GL_POLYGON);
        if (centred) {
            glVertex3d(gx - w - pad, gy - c, gz);
            glVertex3d(gx + w, gy - c, gz);
            glVertex3d(gx + w, gy + c, gz);
            glVertex3d(gx - w - pad, gy + c, gz);
        } else {
            glVertex3d(gx, gy, gz);
            glVertex3d(gx + 2.0 * w, gy, gz);
            glVertex3d(gx + 2.0 * w, gy + 2.0 * c, gz);
            glVertex3d(gx, gy + 2.0 * c, gz);
        }
        glEnd();
    }
    // glRasterPos takes over the current colour, so the colour has to be set before it. A point
    // outside the view volume makes the raster position invalid, and the whole label is dropped.
    colour_ub(colour);
    if (centred)
        glRasterPos3d(gx - w, gy - c / 2.0, gz + lift);
    else
        glRasterPos3d(gx, gy + c / 2.0, gz + lift);
    glListBase(FontBase);
    glCallLists(n, GL_UNSIGNED_BYTE, text);
    glEnable(GL_LIGHTING);
}

// With signs above, second gets one character for each in first, so one index serves both: (-1,
// 12, 0) in parentheses gives "(1,12,0)" and a line with '_' at position 1 and blanks elsewhere.
// Commas appear once an index has two or more digits, which would otherwise run together.
FaceLabelText face_label_text(int h, int k, int l, bool parentheses, bool signs_before) {
    const int idx[3] = {h, k, l};
    const bool wide = std::abs(h) >= 10 || std::abs(k) >= 10 || std::abs(l) >= 10;
    FaceLabelText t;
    if (parentheses) t.first += '(';
    if (!signs_before && parentheses) t.second += ' ';
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && wide) {
            t.first += ',';
            if (!signs_before) t.second += ' ';
        }
        const std::string digits = std::to_string(signs_before ? idx[i] : std::abs(idx[i]));
        t.first += digits;
        if (!signs_before) t.second += std::string(digits.size(), idx[i] < 0 ? '_' : ' ');
    }
    if (parentheses) {
        t.first += ')';
        if (!signs_before) t.second += ' ';
    }
    return t;
}

void label_two_lines(const GlUnits& u, double x, double y, double z, double dx, const FaceLabelText& text,
                     unsigned colour, int opaque) {
    if (!xfntstrct) return;
    // In the GL unit, as labelgl.
    const double s = screen_scale();
    // jfhgt is in points: 12 at 72 dpi and a scale of 1 give 9. The bars' baseline lies 1.5 hh
    // above the point, level with the top of the box.
    const double hh = u.to_gl(std::abs(std::lround(jfhgt * wxgen.device_dpi / 72.0)) / s * 0.5 * 1.5);
    const int n = static_cast<int>(text.first.size());
    const double w = u.to_gl(text_width(text.first.c_str(), n) / s * 0.5);
    const double pad = u.to_gl(2.0 / s);
    const double gx = u.to_gl(y), gy = u.to_gl(z), gz = u.to_gl(x + dx);
    glDisable(GL_LIGHTING);
    if (opaque) {
        glColor3d(1.0, 1.0, 1.0);
        glBegin(GL_POLYGON);
        glVertex3d(gx - w - pad, gy - hh, gz);
        glVertex3d(gx + w, gy - hh, gz);
        glVertex3d(gx + w, gy + 1.5 * hh, gz);
        glVertex3d(gx - w - pad, gy + 1.5 * hh, gz);
        glEnd();
    }
    colour_ub(colour);
    glListBase(FontBase);
    const double nudge = u.to_gl(u.scene_length(0.01));
    glRasterPos3d(gx - w, gy - 0.5 * hh, gz + nudge);
    glCallLists(n, GL_UNSIGNED_BYTE, text.first.c_str());
    // Each bar starts where its digit starts: blanks and digits differ in width in most fonts.
    const std::size_t bars = std::min(text.second.size(), text.first.size());
    for (std::size_t i = 0; i < bars; ++i) {
        if (text.second[i] == ' ') continue;
        const double before = u.to_gl(text_width(text.first.c_str(), static_cast<int>(i)) / s);
        glRasterPos3d(gx - w + before, gy + 1.5 * hh, gz + nudge);
        glCallLists(1, GL_UNSIGNED_BYTE, &text.second[i]);
    }
    glEnable(GL_LIGHTING);
}

// On four axes c comes third and a3 fourth, so k = 3 yields "a3" just for cubic crystals and for
// trigonal ones with rhombo set. A k outside 1..4 also gives "a3".
const char* axis_label_name(int k, int system, int rhombo) {
    const bool abc = system == system_triclinic || system == system_monoclinic || system == system_orthorhombic ||
                     system == system_cartesian;
    switch (k) {
    case 1: return abc ? "a" : "a1";
    case 2: return abc ? "b" : "a2";
    case 3:
        if (abc) return "c";
        return system == system_cubic || (system == system_trigonal && rhombo) ? "a3" : "c";
    default: return "a3";
    }
}

int axis_count(int pg_index, int rhombo) {
    return pg_crystal_system(pg_index) == system_hexagonal && !rhombo ? 4 : 3;
}
