// Colours, fills and fonts of the 2D drawing on the current device.
#include "drawing/device_colours.h"

#include <wx/font.h>

#include <cmath>
#include <cstring>

#include "blocks.h"
#include "colours.h"
#include "drawing/bc_gui.h"
#include "drawing/device_lines.h"
#include "drawing/device_mapping.h"
#include "drawing/draw_state.h"
#include "drawing/draw_target.h"
#include "drawing/face_fills.h"
#include "drawing/output_hooks.h"
#include "drawing/wxgen_gui.h"
#include "fill_patterns.h"

namespace {

constexpr int polygon_capacity = 130;  // points of wxgen_gui.poly_points

// Patterns come from the settings and the data file: keep them inside the 16 grey levels.
int checked_pattern(int pattern) { return pattern < 0 ? 0 : (pattern > 15 ? 15 : pattern); }

// Limits the count to the points the buffer can hold, matching addsfl, which drops points outside
// 1 to 130.
int checked_poly_count() {
    const int n = draw2d.poly_count;
    return n < 0 ? 0 : (n > polygon_capacity ? polygon_capacity : n);
}

// Stipple bitmap (1-based) for the fill lightness: darker levels take higher patterns of the
// series; the lightest level takes the series' first pattern.
int stipple_for_level(int level) {
    // Level 0 gives 31, level 14 gives 3, and 15 or a value out of range gives 0. With a
    // pattern_series of 32, level 0 ends at bitmap 64, the last one.
    const int s = (level >= 0 && level <= 14) ? 31 - 2 * level : 0;
    return wxgen.pattern_series + s + 1;
}

// picked_color with every component times factor, rounded half away from zero.
int scaled_colour(int packed, double factor) {
    const unsigned int c = static_cast<unsigned int>(packed);
    int part[3];
    for (int i = 0; i < 3; ++i) {
        // A factor above 1 can exceed a byte: 200 * 1.5 = 300 is held at 255, so it cannot spill
        // into the neighbouring component.
        int v = round_half_away(cref2rgb(c, i) * factor);
        part[i] = v < 0 ? 0 : (v > 255 ? 255 : v);
    }
    return rgb2cref(part[0], part[1], part[2]);
}

// The points are stored from index 1, so the target receives the address of element 1.
void draw_buffer_polygon() { draw_target().polygon(checked_poly_count(), &wxgen_gui.poly_points[1]); }

wxString face_name(const drawing_state& ds) {
    const char* face = ds.label_font_face;
    // The bounded length also copes with a name that fills the whole array without a terminator.
    const std::size_t len = strnlen(face, sizeof ds.label_font_face);
    wxString name = wxString::FromUTF8(face, len);
    // FromUTF8 yields an empty string for bytes that are not valid UTF-8; such a name is then read
    // one byte per character.
    if (name.empty() && len > 0) name = wxString::From8BitData(face, len);
    return name;
}

void build_font(const drawing_state& ds, wxFont& font, int size, wxFontStyle style) {
    if (size < 0) size = -size;  // GTK knows no negative sizes; the half heights use |size| too
    if (size < 1) size = 1;
    // The printer gets a font by family alone; other outputs also ask for the face named in the
    // settings.
    if (wxgen.output_kind == output_kind_printer)
        font = wxFont(size, wxFONTFAMILY_MODERN, style, wxFONTWEIGHT_NORMAL);
    else
        font = wxFont(size, wxFONTFAMILY_DEFAULT, style, wxFONTWEIGHT_NORMAL, false, face_name(ds));
}

}  // namespace

// Sets the current colour for lines and fills. The fill functions below depend on what it leaves
// behind: both use picked_color, and fsubnosh also uses fill_pen_current.
void setcolin(drawing_state& ds, unsigned colour, int pattern) {
    const int p = checked_pattern(pattern);
    int c = static_cast<int>(colour);
    if (wxgen.output_bw && drawing_on_device_context()) c = grey_of_pattern(p);
    wxgen.picked_color = c;
    // Turns the pattern into a lightness: pattern 15 gives level 0, the darkest, and pattern 0
    // gives 15.
    ds.fill_pen_current = 15 - p;

    if (wxgen.output_device == output_device_postscript) {
        if (wxgen.ps_bw) {
            pssetgray(ds.cur_wide_line ? 1.0 - p / draw2d.gray_steps : 0.0);
        } else {
            unsigned unused = 0;
            // pssetrgb takes no arguments, so rgbsurf has to prepare the components first. Its
            // last argument is an output not needed here.
            rgbsurf(1, 1.0, unused);
            pssetrgb();
        }
        return;
    }
    if (drawing_on_device_context()) {
        // In black-and-white output the pen does not use the grey in c; that grey stays in
        // picked_color for the fills.
        const int pen_colour = wxgen.output_bw ? ds.anaglyph_option_a : c;
        draw_target().select_pen(PenKind::line, pen_colour, ds.cur_line_width_px);
    }
}

// Fills the buffered polygon in the picked colour without shading. In black-and-white output a
// nonzero mode forces the pattern fill even when bw_pattern_fill is off.
void fsubnosh(const drawing_state& ds, int mode) {
    if (wxgen.output_device == output_device_postscript) {
        psnewpath();
        polyps(draw2d.poly_count, 0);
        if (wxgen.ps_bw) {
            pssetgray(1.0 - ds.fill_pen_current / draw2d.gray_steps);
        } else {
            unsigned unused = 0;
            rgbsurf(1, ds.raster_fill_value, unused);
            pssetrgb();
        }
        psfill();
        return;
    }
    if (!drawing_on_device_context()) return;

    DrawTarget& target = draw_target();
    const bool stipple = wxgen.output_bw && (mode || wxgen.bw_pattern_fill);
    if (stipple) {
        // A first pass in white covers what was drawn underneath, then the common call below lays
        // the pattern over it.
        target.select_brush(BrushKind::white, 0, 0);
        target.select_pen(PenKind::white, 0, 0);
        draw_buffer_polygon();
        target.select_brush(BrushKind::stipple, 0, stipple_for_level(ds.fill_pen_current));
    } else {
        target.select_brush(BrushKind::solid, wxgen.picked_color, 0);
    }
    // Chosen after both branches, so the white pen of the first pass does not outline the final
    // polygon.
    if (wxgen.output_kind == output_kind_screen)
        target.select_pen(PenKind::line, wxgen.picked_color, ds.cur_line_width_px);
    else
        target.select_pen(PenKind::transparent, 0, 0);
    draw_buffer_polygon();
    // Leaves a solid brush selected, so that later drawing does not inherit the stipple.
    if (stipple) target.select_brush(BrushKind::solid, ds.anaglyph_option_a, 0);
}

void fsubshad(const drawing_state& ds) {
    int pattern = 0;
    // Runs before the split by device because every path needs its results: shade_factor for
    // PostScript and solid colours, pattern for the stipple.
    colfac(ds, wxgen.output_bw ? 1 : 0, ds.fill_scale, ds.shading_darkest, 1.0, pattern, draw2d.shade_factor);

    if (wxgen.output_device == output_device_postscript) {
        psnewpath();
        polyps(draw2d.poly_count, 1);
        if (wxgen.ps_bw) {
            pssetgray(draw2d.shade_factor);
        } else {
            unsigned unused = 0;
            rgbsurf(1, draw2d.shade_factor, unused);
            pssetrgb();
        }
        psfill();
        return;
    }
    if (!drawing_on_device_context()) return;

    DrawTarget& target = draw_target();
    const bool stipple = wxgen.output_bw && wxgen.bw_pattern_fill;
    if (stipple) {
        target.select_brush(BrushKind::white, 0, 0);
        target.select_pen(PenKind::transparent, 0, 0);
        draw_buffer_polygon();
        // colfac counts patterns from 0 but the bitmaps start at 1, so pattern 0 in series 32 is
        // bitmap 33.
        target.select_brush(BrushKind::stipple, 0, pattern + wxgen.pattern_series + 1);
    } else {
        draw2d.shade_color = scaled_colour(wxgen.picked_color, draw2d.shade_factor);
        target.select_brush(BrushKind::solid, draw2d.shade_color, 0);
    }
    // shade_color is set only in the solid branch. With bw_pattern_fill at 0 that branch has
    // always run, so the outline matches the fill just chosen.
    if (wxgen.output_kind == output_kind_screen && wxgen.bw_pattern_fill == 0)
        target.select_pen(PenKind::line, draw2d.shade_color, ds.cur_line_width_px);
    else
        target.select_pen(PenKind::transparent, 0, 0);
    draw_buffer_polygon();
    if (wxgen.bw_pattern_fill) target.select_brush(BrushKind::solid, ds.anaglyph_option_a, 0);
}

// Stores corner k, counted from 1, in device pixels; a k outside the buffer is ignored without
// notice.
void addsfl(int k, double y, double z) {
    if (k < 1 || k > polygon_capacity) return;
    int px, py;
    if (wxgen.output_device == output_device_screen) {
        // The displacement is added before scaling, so it is in drawing units: y = 2 with a shift
        // of 1 and a scale of 10 gives 30.
        map_screen((y + wxgen.disp_h) * wxgen.scale_screen, (z + wxgen.disp_v) * wxgen.scale_screen, px, py);
    } else {
        map_hard_copy((y + wxgen.disp_h) * wxgen.scale_output, (z + wxgen.disp_v) * wxgen.scale_output, px, py);
    }
    wxgen_gui.poly_points[k] = wxPoint(px, py);
}

void makefonts(const drawing_state& ds, double resolution) {
    const double size = ds.label_font_size;
    const double axes_size = size * ds.axes_label_scale;
    // A point is 1/72 inch, so dividing by 144 gives half the height: size 12 at a resolution of
    // 300 is 50 pixels high, with a half height of 25.
    draw2d.label_half_height = round_half_away(std::fabs(size) * resolution / 144.0);
    draw2d.axes_label_half_height = round_half_away(std::fabs(axes_size) * resolution / 144.0);
    build_font(ds, bc_gui.label_font, round_half_away(size * resolution / 72.0), wxFONTSTYLE_NORMAL);
    build_font(ds, bc_gui.label_font2, round_half_away(axes_size * resolution / 72.0), wxFONTSTYLE_ITALIC);
}

void build_pattern_bitmaps() {
    for (int n = 1; n <= cap_fill_patterns; ++n) {
        char rows[8];
        // The pattern table counts both patterns and rows from 1, while the bitmap data starts at
        // 0. Each byte is one row of eight pixels.
        for (int r = 0; r < 8; ++r) rows[r] = static_cast<char>(wxgen.fill_patterns[n][r + 1]);
        const wxBitmap bitmap(rows, 8, 8, 1);
        // A repeated call assigns into the existing bitmap, so pointers already taken from the
        // table stay valid and no second object is allocated.
        if (bc_gui.pattern_bitmaps[n])
            *bc_gui.pattern_bitmaps[n] = bitmap;
        else
            bc_gui.pattern_bitmaps[n] = new wxBitmap(bitmap);
    }
}
