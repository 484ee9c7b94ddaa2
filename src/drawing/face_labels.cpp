// Face and axis labels of the 2D drawing on the current device.
#include "drawing/face_labels.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "blocks.h"
#include "colours.h"
#include "composition_planes.h"
#include "drawing/bc_gui.h"
#include "drawing/device_mapping.h"
#include "drawing/draw_state.h"
#include "drawing/draw_target.h"
#include "drawing/output_hooks.h"
#include "perspective.h"
#include "model/vec3.h"

namespace {

// Adds text behind what buffer holds, cut to the room left. The buffer must already be a
// terminated string.
void append(char (&buffer)[label_text_size], const char* text) {
    const std::size_t used = std::strlen(buffer);
    std::snprintf(buffer + used, label_text_size - used, "%s", text);
}

// Facing value of face f at its label anchor.
double facing_of_face(const crystal_model& m, int f) {
    if (!wxgen.persp_on) return m.face_nx[f];
    const double ax = wxgen.persp_distance - m.face_centre[f][1];
    const double ay = wxgen.view_center[1] - m.face_centre[f][2];
    const double az = wxgen.view_center[2] - m.face_centre[f][3];
    const double len = vec3::length(ax, ay, az);
    // An eye exactly at the anchor gives 0, which labeloop counts as a front face.
    if (len == 0.0) return 0.0;
    return (m.face_nx[f] * ax + m.face_ny[f] * ay + m.face_nz[f] * az) / len;
}

// Device point of drawing point (y, z) on the current device.
void device_point(double y, double z, int& x, int& dy) {
    // The displacement is added in drawing units, before scaling; screen and hard copy differ in
    // both scale and mapping.
    if (wxgen.output_device == output_device_screen)
        map_screen((y + wxgen.disp_h) * wxgen.scale_screen, (z + wxgen.disp_v) * wxgen.scale_screen, x, dy);
    else
        map_hard_copy((y + wxgen.disp_h) * wxgen.scale_output, (z + wxgen.disp_v) * wxgen.scale_output, x, dy);
}

// One label at device point (x, y): PostScript label calls or centred toolkit text.
void draw_label(const drawing_state& ds, int x, int y, const char* main, const char* bar, bool with_bar) {
    const int half = draw2d.label_cur_half_height;
    if (wxgen.output_device == output_device_postscript) {
        pslabel(ds, x, y, main, "Courier", std::abs(draw2d.label_size_pt), 0);
        if (with_bar) {
            // The bar line sits 15/8 of the half height off the digits, 15 dots for a half height
            // of 8. Upright pages move it in y, others in x because the text runs the other way
            // there.
            if (wxgen.ps_portrait)
                pslabel(ds, x, y - 15 * half / 8, bar, "Courier", std::abs(draw2d.label_size_pt), 1);
            else
                pslabel(ds, x + 15 * half / 8, y, bar, "Courier", std::abs(draw2d.label_size_pt), 1);
        }
        return;
    }
    // Devices other than these two have no toolkit text, so nothing is drawn for them.
    if (wxgen.output_device != output_device_screen && wxgen.output_device != output_device_dc) return;
    DrawTarget& target = draw_target();
    const wxString text = wxString::FromUTF8(main);
    const wxSize extent = target.text_extent(text);
    const int w = extent.x, h = extent.y;
    // The target places text by its top-left corner; half the extent is taken off to centre it on
    // the point.
    x -= w / 2;
    y -= h / 2;
    // The white box goes first, since it would cover the text if drawn later.
    if (ds.labels_opaque) {
        target.select_brush(BrushKind::white, 0, 0);
        target.select_pen(PenKind::white, 0, 0);
        // The box is wider than the measured text: w = 72 becomes 99 on a printer and 80
        // elsewhere.
        const int width = wxgen.output_kind == output_kind_printer ? w * 11 / 8 : w * 10 / 9;
        if (with_bar)
            target.rectangle(x, y - h / 2, width, h + h / 2);
        else
            target.rectangle(x, y, width, h);
    }
    target.text(text, x, y);
    // y is already the top of the main text here; the bar line starts 2.5 half heights higher, 20
    // dots for a half height of 8.
    if (with_bar) target.text(wxString::FromUTF8(bar), x, y - half * 20 / 8);
}

// PostScript string text: backslash, parentheses and bytes outside printable ASCII escaped.
void escape_ps(const char* text, char* out, std::size_t size) {
    // The loop stops while five bytes are still free, enough for a four-character octal escape and
    // its terminator. Long text is therefore cut between characters, not inside an escape. Byte
    // 233 becomes \351.
    std::size_t n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p && n + 5 < size; ++p) {
        if (*p == '(' || *p == ')' || *p == '\\') {
            out[n++] = '\\';
            out[n++] = static_cast<char>(*p);
        } else if (*p < 32 || *p > 126) {
            n += static_cast<std::size_t>(std::snprintf(out + n, size - n, "\\%03o", *p));
        } else {
            out[n++] = static_cast<char>(*p);
        }
    }
    out[n] = '\0';
}

}  // namespace

void index_label_text(int h, int k, int l, bool parentheses, char (&main)[label_text_size],
                      char (&bar)[label_text_size]) {
    // append needs terminated strings, so both lines start empty.
    main[0] = bar[0] = '\0';
    const int index[3] = {h, k, l};
    // One index above 9 in size puts commas between all three, so this is settled before any digit
    // is written.
    bool wide = false;
    for (int v : index)
        if (std::abs(v) > 9) wide = true;
    if (parentheses) {
        append(main, "(");
        append(bar, " ");
    }
    for (int i = 0; i < 3; ++i) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", std::abs(index[i]));
        append(main, digits);
        // One bar character per digit keeps both lines the same length, which lines them up in a
        // fixed-pitch font. For (-1 0 12) with parentheses, main is "(1,0,12)" and bar is a blank,
        // one "_" and six blanks.
        for (const char* d = digits; *d; ++d) append(bar, index[i] < 0 ? "_" : " ");
        if (wide && i < 2) {
            append(main, ",");
            append(bar, " ");
        }
    }
    if (parentheses) {
        append(main, ")");
        append(bar, " ");
    }
}

void labeloop(const crystal_model& m, const drawing_state& ds, int back) {
    if (wxgen.output_device == output_device_plotter || wxgen.output_device == output_device_eps3d_end) return;
    // PostScript labels get their colour in pslabel, label by label; toolkit text keeps the one
    // set here for the whole pass.
    if (wxgen.output_device != output_device_postscript) {
        int colour;
        // The anaglyph colour of the current pass comes before black-and-white, and that before
        // the front and back colours.
        if (ds.view_kind == view_kind_anaglyph || wxgen.draw_mode == draw_mode_anaglyph)
            colour = draw2d.stereo_pass == 0 ? wxgen.anaglyph_color1 : wxgen.anaglyph_color2;
        else if (wxgen.output_bw)
            colour = ds.anaglyph_option_a;
        else
            colour = back ? ds.labels_color_back : ds.labels_color_front;
        draw_target().text_colour(colour);
    }
    // Composition faces are left out of the front pass only, and only when several crystals and
    // composition planes are present.
    const bool skip_planes = m.ncrystal != 1 && m.ncplane != 0 && m.ncpface > 0;
    const int nface = m.nface < cap_faces ? m.nface : cap_faces;
    char main[label_text_size], bar[label_text_size];
    for (int i = 1; i <= nface; ++i) {
        const int form = m.face_form[i];
        if (m.face_centre[i][4] < 2.0 || form < 1 || form > cap_forms || !m.form_present[form]) continue;
        if (!back && skip_planes && is_composition_face(m, i)) continue;
        const double v = facing_of_face(m, i);
        // A facing value of exactly 0 belongs to the front pass, so no face is labelled in both.
        if (back ? v >= 0.0 : v < 0.0) continue;
        double y = m.face_centre[i][2], z = m.face_centre[i][3];
        // The image goes into separate variables because y and z are also inputs of perspeq.
        if (wxgen.persp_on) {
            double u, w;
            perspeq(m.face_centre[i][1], y, z, u, w);
            y = u, z = w;
        }
        const bool indices = ds.labels_mode == labels_indices;
        if (indices) {
            index_label_text(m.face_hkl[i][1], m.face_hkl[i][2], m.face_hkl[i][3], ds.labels_parentheses != 0,
                             main, bar);
        } else {
            // The precision limits the read to the size of the array, so a form_letter entry that
            // fills it without a terminator is still handled.
            std::snprintf(main, sizeof main, "%.*s", static_cast<int>(sizeof m.form_letter[form]),
                          m.form_letter[form]);
            bar[0] = '\0';
        }
        int x, dy;
        device_point(y, z, x, dy);
        draw_label(ds, x, dy, main, bar, indices);
    }
}

void labelgen(const drawing_state& ds, double y, double z, const char* name, const char* bar, int with_bar) {
    if (wxgen.output_device == output_device_plotter || wxgen.output_device == output_device_eps3d_end) return;
    int x, dy;
    device_point(y, z, x, dy);
    // A null name or bar becomes an empty string.
    draw_label(ds, x, dy, name ? name : "", bar ? bar : "", with_bar && ds.labels_mode == labels_indices);
}

void pslabel(const drawing_state& ds, int x, int y, const char* text, const char* font, int size_pt, int is_bar) {
    char line[320], escaped[256];
    // Font height in device dots: 12 points at 300 dpi give 50, and h, a quarter of it, rounds to
    // 13.
    const double f = std::abs(size_pt) * wxgen.ps_dpi / 72.0;
    std::snprintf(line, sizeof line, "/%s findfont %f scalefont setfont", font, f);
    ps_put(line);
    const int h = round_half_away(f / 4.0);
    // The label offsets are multiplied by dots per inch, so they are in inches; up means a smaller
    // y.
    x += round_half_away(ds.label_offset_right * wxgen.ps_dpi);
    y -= round_half_away(ds.label_offset_up * wxgen.ps_dpi);
    escape_ps(text ? text : "", escaped, sizeof escaped);
    const bool upright = wxgen.ps_portrait != 0;
    // The white background is written before the text because PostScript paints in order. It
    // changes the current colour, so the label colour has to be set again below.
    if (ds.labels_opaque) {
        if (wxgen.ps_bw) {
            pssetgray(1.0);
        } else {
            wxgen.ps_rgb[1] = wxgen.ps_rgb[2] = wxgen.ps_rgb[3] = 1.0;
            pssetrgb();
        }
        if (!is_bar) {
            // Upright labels pass y before x to blab and lab; the others pass x first.
            std::snprintf(line, sizeof line, "%d (%s) %d %d blab", 2 * h, escaped, upright ? y : x, upright ? x : y);
        } else if (upright) {
            std::snprintf(line, sizeof line, "%d (%s) %d %d blab", h, escaped, y + draw2d.label_cur_half_height / 2, x);
        } else {
            std::snprintf(line, sizeof line, "%d (%s) %d %d blab", 18 * h / 12, escaped, x, y);
        }
        ps_put(line);
    }
    if (wxgen.ps_bw) {
        pssetgray(0.0);
    } else {
        // ps_rgb counts from 1 and holds fractions, so the 0..255 components are divided by 255.
        for (int i = 0; i < 3; ++i)
            wxgen.ps_rgb[i + 1] = cref2rgb(static_cast<unsigned>(ds.labels_color_front), i) / 255.0;
        pssetrgb();
    }
    // The quarter height h moves the baseline across the text direction, which is y upright and x
    // otherwise.
    if (upright)
        std::snprintf(line, sizeof line, "(%s) %d %d lab", escaped, y + h, x);
    else
        std::snprintf(line, sizeof line, "(%s) %d %d lab", escaped, x - h, y);
    ps_put(line);
}
