/*
 * Turns drawing calls into lines of PostScript in the open stream wxgen.ps_file. ztdict must be
 * written first: it defines the one-letter procedures that the other functions call and leaves its
 * dictionary open, to be closed by an "end" at the end of the page. Colours travel through wxgen:
 * rgbsurf or pslcap fills ps_rgb and pssetrgb writes it. All text passes through ps_put, which
 * records a failure and lets the drawing run on, so the caller asks ps_write_ok once at the end.
 */
#include "drawing/ps_primitives.h"

#include <cerrno>
#include <cstdio>

#include "blocks.h"
#include "drawing/device_mapping.h"
#include "drawing/platform_hooks.h"
#include "drawing/wxgen_gui.h"

namespace {

bool ps_write_failed = false;
int ps_write_errno = 0;

// Component 0 is the lowest byte: for 0x0000FF it is 255 and the other two are 0.
int component(int colour, int i) { return (colour >> (8 * i)) & 0xFF; }

// A face name as a PostScript name: blanks become '-', and so does every delimiter or byte that
// would end or break the name.
void font_name(const char* face, char* out, std::size_t size) {
    // Stops at 128 characters or when only room for the terminator is left. "Courier New" becomes
    // "Courier-New"; each byte of a non-ASCII letter becomes its own '-'.
    std::size_t n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(face); *p && n + 1 < size && n < 128; ++p) {
        const unsigned char c = *p;
        const bool delimiter = c <= ' ' || c > '~' || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' ||
                               c == ']' || c == '{' || c == '}' || c == '/' || c == '%';
        out[n++] = delimiter ? '-' : static_cast<char>(c);
    }
    out[n] = '\0';
}

}  // namespace

void ps_put(const char* line) {
    if (!wxgen.ps_file) return;
    if (std::fputs(line, wxgen.ps_file) < 0 || std::fputc('\n', wxgen.ps_file) == EOF) {
        // Only the first errno is kept, since later failures may just follow from it.
        if (!ps_write_failed) ps_write_errno = errno;
        ps_write_failed = true;
    }
}

void ps_reset_write_state() {
    ps_write_failed = false;
    ps_write_errno = 0;
}
bool ps_write_ok() { return !ps_write_failed; }
int ps_write_error() { return ps_write_errno; }

void psopt() { ps_put(wxgen.out_line); }

void psmoveto(int x, int y) { ps_put_format("%5d %5d m", x, y); }
void pslineto(int x, int y) { ps_put_format("%5d %5d l", x, y); }
void psstroke() { ps_put("s"); }
void psnewpath() { ps_put("n"); }
void psfill() { ps_put("f"); }
// An empty dash array means a solid line.
void psdoff() { ps_put("[] 0 d"); }

// One period is split into dash and gap by dash_ratio, and the phase of half a dash makes each
// line start in mid-dash. A period of 30 dots with ratio 0.6 gives [18 12] 9.
void psdash() {
    const double period = wxgen.ps_dpi * wxgen.dash_length;
    const double r = wxgen.dash_ratio;
    ps_put_format("[%7.3f %7.3f] %7.3f d", static_cast<double>(static_cast<float>(period * r)),
               static_cast<double>(static_cast<float>(period * (1.0 - r))),
               static_cast<double>(static_cast<float>(period * r / 2.0)));
}

void pssetlw(double& width) { ps_put_format("%5.1f w", static_cast<double>(static_cast<float>(width))); }

void pssetgray(double level) {
    double grey = level;
    if (wxgen.ps_transfer_mode == ps_transfer_custom) {
        // Finds the tenth that holds the level, then interpolates between its two ends, so the
        // table needs 11 entries. Level 0.25 stops at k = 3 and gives the middle between t[2] and
        // t[3]; k stays at most 10, so a level above 1 extends the last segment.
        int k = 1;
        while (k < 10 && level > 0.1 * k) ++k;
        const double* t = wxgen.ps_transfer;
        grey = t[k - 1] + (level - 0.1 * (k - 1)) * (t[k] - t[k - 1]) / 0.1;
    }
    ps_put_format("%5.3f g", static_cast<double>(static_cast<float>(grey)));
}

// The components sit at indexes 1 to 3, in the order red, green, blue that setrgbcolor takes.
void pssetrgb() {
    ps_put_format("%6.3f%6.3f%6.3f q", static_cast<double>(static_cast<float>(wxgen.ps_rgb[1])),
               static_cast<double>(static_cast<float>(wxgen.ps_rgb[2])),
               static_cast<double>(static_cast<float>(wxgen.ps_rgb[3])));
}

// Mode 0 leaves ps_rgb alone and the other modes leave out alone. For a component of 200 and
// factor 0.5, mode 0 packs 100 and the others store 0.392. A factor from 0 to 1 keeps each
// component within its own eight bits.
void rgbsurf(int mode, double factor, unsigned& out) {
    const int c = wxgen.picked_color;
    if (mode == 0) {
        unsigned packed = 0;
        for (int i = 0; i < 3; ++i)
            packed |= static_cast<unsigned>(round_half_away(component(c, i) * factor)) << (8 * i);
        out = packed;
        return;
    }
    for (int i = 0; i < 3; ++i) wxgen.ps_rgb[i + 1] = component(c, i) * factor / 255.0;
}

void pscirc(double x, double y, double r, double a1, double a2) {
    const double u = (x + wxgen.disp_h) * wxgen.scale_output;
    const double v = (y + wxgen.disp_v) * wxgen.scale_output;
    double X, Y;
    // In landscape the two axes change places, so both angles turn by 90 degrees with them: 0 and
    // 360 become 90 and 450.
    if (wxgen.output_orientation) {
        X = u * wxgen.output_dpi_ratio + wxgen.device_offset_x;
        Y = wxgen.device_offset_y - v;
    } else {
        X = v * wxgen.output_dpi_ratio + wxgen.device_offset_x;
        Y = u + wxgen.device_offset_y;
        a1 += 90.0;
        a2 += 90.0;
    }
    ps_put_format("%5d %5d %5d %8.3f%8.3f a", round_half_away(X), round_half_away(Y),
               round_half_away(r * wxgen.scale_output), static_cast<double>(static_cast<float>(a2)),
               static_cast<double>(static_cast<float>(a1)));
}

// Builds and closes the path only; the caller fills or strokes it. The points start at index 1,
// and more than 130 are cut off.
void polyps(int n, int list) {
    const wxPoint* points = list == 1 ? wxgen_gui.poly_points : wxgen_gui.poly_points2;
    if (n > 130) n = 130;
    for (int i = 1; i <= n; ++i) {
        if (i == 1)
            psmoveto(points[i].x, points[i].y);
        else
            pslineto(points[i].x, points[i].y);
    }
    ps_put("c");
}

void pslcap(double& height, double& width) {
    const int w = round_half_away(width);
    const int h = round_half_away(height);
    ps_put("1 setlinecap 1 setlinejoin");
    ps_put("n");
    psmoveto(0, 0);
    pslineto(w, 0);
    pslineto(w, h);
    pslineto(0, h);
    pslineto(0, 0);
    ps_put("clip");
    // clip leaves the rectangle as the current path, so it must be dropped or the next stroke
    // would draw it.
    ps_put("n");
    if (wxgen.ps_bw == 0 && wxgen.ps_page_background) {
        ps_put("n");
        // Takes the clip region as the path, so the fill covers exactly the frame. This step also
        // overwrites picked_color and ps_rgb.
        ps_put(" clippath");
        wxgen.picked_color = getbackground();
        for (int i = 0; i < 3; ++i) wxgen.ps_rgb[i + 1] = component(wxgen.picked_color, i) / 255.0;
        pssetrgb();
        ps_put("f");
    }
}

void poston(const drawing_state& ds, double, double) { ztdict(ds); }

void postoff() {
    pstitle();
    // Closes the dictionary that ztdict opened with "ztdict begin".
    ps_put("end");
}

void ztdict(const drawing_state& ds) {
    // Procedure e draws a unit circle arc under a temporary matrix, which makes it an ellipse,
    // then restores the old matrix so that a later stroke keeps an even line width. It takes eight
    // operands and pops them all.
    static const char* const head[] = {
        "/ztdict 20 dict def", "ztdict /mtrx matrix put", "ztdict begin", "/mtrx2 [ 0 0 0 0 0 0 ] def", "/e {",
        "/psmat mtrx currentmatrix def", "5 index 5 index translate", "mtrx2 0 5 index neg put",
        "mtrx2 1 4 index put", "mtrx2 2 4 index neg put", "mtrx2 3 5 index neg put", "mtrx2 4 0 put",
        "mtrx2 5 0 put", "mtrx2 concat", "7 index 7 index scale", "0 0 1 4 index 4 index arc ",
        "8 { pop } repeat", "psmat setmatrix } bind def", "/g {setgray} bind def", "/m {moveto} bind def",
        "/l {lineto} bind def", "/n {newpath} bind def", "/c {closepath} bind def", "/r {grestore} bind def",
        "/v {gsave} bind def", "/s {stroke} bind def", "/d {setdash} bind def", "/w {setlinewidth} bind def",
        "/f {fill} bind def", "/a {arc} bind def", "/q {setrgbcolor} bind def"};
    for (const char* line : head) ps_put(line);
    psfont();
    // blab fills a box behind a label. Its operands are half the box height, the string and two
    // coordinates; the half width comes from stringwidth. The five pops remove these four and the
    // half width.
    ps_put("/blab {2 index stringwidth pop 2 div newpath");
    if (wxgen.ps_portrait) {
        ps_put("1 index 1 index add 3 index 6 index sub m");
        ps_put("1 index 1 index sub 3 index 6 index sub l");
        ps_put("1 index 1 index sub 3 index 6 index add l");
        ps_put("1 index 1 index add 3 index 6 index add l");
    } else {
        ps_put("2 index 5 index add 2 index 2 index sub m");
        ps_put("2 index 5 index sub 2 index 2 index sub l");
        ps_put("2 index 5 index sub 2 index 2 index add l");
        ps_put("2 index 5 index add 2 index 2 index add l");
    }
    ps_put("closepath fill pop pop pop pop pop} bind def");
    // lab centres the string by stepping back half its width. The page's y axis is flipped, so "1
    // -1 scale" turns it back for the text, and the second one restores it.
    ps_put("/lab {2 index stringwidth pop 2 div");
    if (wxgen.ps_portrait)
        ps_put("sub exch moveto 1 -1 scale show 1 -1 scale} bind def");
    else
        ps_put("sub moveto 1 -1 scale -90 rotate show 90 rotate 1 -1 scale} bind def");
    psdictfonts(ds);
}

void psdictfonts(const drawing_state& ds) {
    char face[130];
    font_name(ds.label_font_face, face, sizeof face);
    // The size is scaled from the current device to the PostScript resolution and cut to a whole
    // number. With 100 dpi against 300, -12 becomes -36 and is written as 36. Once drawforpostsc
    // has set device_dpi to ps_dpi the ratio is 1.
    const double device = wxgen.device_dpi > 0.0 ? wxgen.device_dpi : 72.0;
    const int size = static_cast<int>(ds.label_font_size * wxgen.ps_dpi / device);
    char line[200];
    std::snprintf(line, sizeof line, "/%s findfont %d scalefont setfont", face[0] ? face : "Courier", -size);
    ps_put(line);
}
