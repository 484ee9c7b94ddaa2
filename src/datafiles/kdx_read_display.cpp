// Readers of the display and drawing sections of the crystal data file: scaling, pens, patterns
// and colours, labels, shading, fills, sections and growth zones, striations, form letters,
// 3D parameters, 3D printing and the orientation lines at the end.
#include "blocks.h"
#include "calc_limits.h"
#include "colours.h"
#include "kdx_format.h"
#include "kdx_read_input.h"
#include "print3d_settings.h"
#include "rotation.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kdx {
namespace {

// The values of an array as the record of one line.
template <class T, int N>
std::vector<RecordValue> record_of(T (&values)[N]) {
    return std::vector<RecordValue>(values, values + N);
}

// A row of n colour parts; the colours are packed only when the whole row was read. A row that a
// later version made longer is read as its first n values (rest_ignored).
template <int N>
bool read_colour_row(Input& in, int (&parts)[N], bool rest_ignored = false) {
    RowRule rule;
    if (rest_ignored) rule.tail = RecordTail::ignored;
    return in.row(record_of(parts), rule).whole();
}

int pack(const int* rgb) { return file_colour(rgb[0], rgb[1], rgb[2]); }

// Initial patterns of the line kinds: black, and a lighter grey for imaginary edges.
constexpr int initial_line_pattern = 15;
constexpr int initial_imag_pattern = 6;

// Pattern fields of a row, by their position in it: each one the row reached that lies outside
// 0..15 takes the initial line pattern.
void check_line_patterns(const Row& r, std::initializer_list<std::pair<int, int*>> fields) {
    for (const auto& f : fields)
        if (f.first < r.count()) *f.second = pattern_or(*f.second, initial_line_pattern);
}

void read_display(Input& in, const TagLine& t) {
    wxgen.scale_mode = t.i1;
    wxgen.centering_mode = t.i2;
    wxgen.persp_on = t.i3;
    bc.back_edge_style = t.i4;
    bc.show_axes = t.i5;
    if (!in.row({bc.shading_color_zones, wxgen.pattern_series, bc.axes_include_in_scaling}).whole()) return;
    // The fine (0) and the coarse (32) series are the only ones there are.
    if (wxgen.pattern_series != 0 && wxgen.pattern_series != 32) wxgen.pattern_series = 0;
    const Row lines = in.row({bc.pattern_edges_front, bc.pattern_edges_back, bc.pattern_axes, bc.pen_edges_front,
                              bc.pen_edges_back, bc.pen_axes, bc.pattern_stnet_outline, bc.pattern_stnet_lower,
                              bc.pattern_stnet_upper, bc.pen_stnet_outline, bc.pen_stnet_upper, bc.pen_stnet_lower});
    check_line_patterns(lines, {{0, &bc.pattern_edges_front}, {1, &bc.pattern_edges_back}, {2, &bc.pattern_axes},
                                {6, &bc.pattern_stnet_outline}, {7, &bc.pattern_stnet_lower},
                                {8, &bc.pattern_stnet_upper}});
    if (!lines.whole()) return;
    int c[15];
    if (!read_colour_row(in, c)) return;
    bc.color_edges_front = pack(c);
    bc.color_edges_back = pack(c + 3);
    bc.color_axes = pack(c + 6);
    wxgen.background_color = pack(c + 9);
    bc.color_stnet_outline = pack(c + 12);
    int s[6];
    if (!read_colour_row(in, s)) return;
    bc.color_stnet_upper = pack(s);
    bc.color_stnet_lower = pack(s + 3);
    if (!in.row({wxgen.fixed_scale_print, wxgen.fixed_scale_pen, wxgen.fixed_scale_screen, bc.line_width_screen,
                 bc.line_width_out, wxgen.axes_disp_h, wxgen.axes_disp_v})
             .whole())
        return;
    in.row({wxgen.persp_distance, wxgen.dash_length, wxgen.dash_ratio, wxgen.stereo_angle, bc.draw_scale,
            bc.axes_scale});
}

void read_font_face(Input& in) {
    if (in.at_section_tag()) return;
    const char* text = in.line();
    if (!text) {
        // The end of the file: this is the one message of the failed read.
        unexpected_end(in, "Error on reading V5.5 font string");
        return;
    }
    while (*text == ' ' || *text == '\t') ++text;
    std::memset(bc.label_font_face, 0, sizeof bc.label_font_face);
    if (std::strcmp(text, "*") == 0)
        std::strcpy(bc.label_font_face, "Courier");
    else
        std::strncpy(bc.label_font_face, text, sizeof bc.label_font_face - 1);
}

void read_display_v55(ReadState& rs, const TagLine& t) {
    Input& in = rs.in;
    bc.labels_mode = t.i1;
    bc.labels_parentheses = t.i2;
    bc.labels_back_faces = t.i3;
    bc.view_kind = t.i4;
    long long size = t.i5 < 0 ? -static_cast<long long>(t.i5) : t.i5;
    bc.label_font_size = static_cast<int>(std::min<long long>(std::max<long long>(size, 6), INT_MAX));
    if (!in.row({bc.labels_pen, bc.labels_signs_before}).whole()) return;
    if (!in.row({bc.label_offset_right, bc.label_offset_up}).whole()) return;
    int labels[6];
    if (!read_colour_row(in, labels)) return;
    bc.labels_color_front = pack(labels);
    bc.labels_color_back = pack(labels + 3);
    read_font_face(in);

    const double v = rs.version();
    if (v <= kdx::version_anaglyph_colours_after) return;
    int ana[4];
    if (!read_colour_row(in, ana)) return;
    wxgen.anaglyph_background = pack(ana);
    wxgen.anaglyph_background_white = ana[3];
    // The eye colours count as read with one value; parts not read keep their values.
    int eyes[6];
    for (int i = 0; i < 3; ++i) {
        eyes[i] = cref2rgb(wxgen.anaglyph_color2, i);
        eyes[i + 3] = cref2rgb(wxgen.anaglyph_color1, i);
    }
    if (in.row(record_of(eyes), RowRule{RecordTail::numbers_end, RecordFill::leading, true}).count() < 1) return;
    wxgen.anaglyph_color2 = pack(eyes);
    wxgen.anaglyph_color1 = pack(eyes + 3);
    int stri[5];
    if (!read_colour_row(in, stri)) return;
    bc.color_striations = pack(stri);
    bc.pattern_striations = pattern_or(stri[3], initial_line_pattern);
    bc.pen_striations = stri[4];

    if (v <= kdx::version_axes_rows_after) return;
    if (!in.row({bc.sym3d_option_a, bc.axes_shown, bc.axes_dashed, bc.sym3d_show_planes}).whole()) return;
    std::vector<RecordValue> scales = {bc.sym3d_crystal_scale, bc.axes_displacement_ff};
    if (v >= kdx::version_rescale_factor_from) scales.emplace_back(wxgen.rescale_factor);
    if (v >= kdx::version_axes_label_scale_from) scales.emplace_back(bc.axes_label_scale);
    // Lines of an earlier version are read as far as that version reads them.
    RowRule scales_rule;
    if (scales.size() < 4) scales_rule.tail = RecordTail::ignored;
    if (!in.row(scales, scales_rule).whole()) return;

    if (v <= kdx::version_imaginary_colours_after) return;
    if (v >= kdx::version_axes_label_scale_from) {
        int imag[5];
        if (!read_colour_row(in, imag)) return;
        bc.color_edges_imag = pack(imag);
        bc.pattern_edges_imag = pattern_or(imag[3], initial_imag_pattern);
        bc.pen_edges_imag = imag[4];
    } else {
        int imag[3];
        if (!read_colour_row(in, imag, true)) return;
        bc.color_edges_imag = pack(imag);
    }
}

void read_shading(ReadState& rs, const TagLine& t) {
    bc.crystal_colors[1] = file_colour(t.i1, t.i2, t.i3);
    bc.shading_hide_edges = t.i4;
    bc.shading_darkness_angle = t.r;
    bc.shading_on = rs.version() > kdx::version_axes_rows_after ? t.i5 : 1;
    rs.in.row({bc.illumination[1], bc.illumination[2], bc.illumination[3], bc.shading_darkest});
}

bool read_fills(ReadState& rs, const TagLine& t) {
    Input& in = rs.in;
    const int tag_line = in.line_number();
    const int limit = fill_limit();
    int count = std::max(t.i1, 0);
    bc.nfill = rs.over(count, limit, "face/form fills") ? limit : count;
    bc.fills_state = t.i2;
    bc.shading_hide_edges = t.i3;
    for (int i = 1; i <= count; ++i) {
        // Fills past the capacity are read and dropped.
        int slot = i <= limit ? i : 0;
        int hkl[3] = {0, 0, 0}, kind = 0, num = 0, pattern = 0, xtl = 0;
        double q[3] = {0, 0, 0};
        if (slot) {
            for (int j = 0; j < 3; ++j) {
                hkl[j] = bc.fill_hkl[j + 1][slot];
                q[j] = bc.fill_q[j + 1][slot];
            }
            kind = bc.fill_kind[slot], num = bc.fill_num[slot], pattern = bc.fill_pattern[slot], xtl = bc.fill_xtl[slot];
        }
        const Row a = bc.cartesian_mode ? in.row({q[0], q[1], q[2]}, uncounted)
                                        : in.row({hkl[0], hkl[1], hkl[2]}, uncounted);
        int rgb[3] = {0, 0, 0};
        const int a_line = a.has_line() ? in.line_number() : 0;
        const Row b = a.whole() ? in.row({kind, num, pattern, xtl, rgb[0], rgb[1], rgb[2]}, uncounted) : Row();
        if (b.whole() && slot && (xtl < 0 || xtl > crystal_limit()))
            return refuse(in, "crystal " + std::to_string(xtl) + " of fill " + std::to_string(slot));
        if (!b.whole()) {
            // A fill that its lines do not hold whole is no fill: the list ends before it.
            bc.nfill = std::min(bc.nfill, i - 1);
            if (!in.section_damaged())
                note_records_lost(rs, tag_line, "fill", count, i - 1,
                                  b.has_line() ? in.line_number() : !a.whole() ? a_line : 0);
            break;
        }
        if (slot) {
            for (int j = 0; j < 3; ++j) {
                bc.fill_hkl[j + 1][slot] = hkl[j];
                bc.fill_q[j + 1][slot] = q[j];
            }
            bc.fill_kind[slot] = kind, bc.fill_num[slot] = num;
            bc.fill_pattern[slot] = pattern_or(pattern, 0);  // a new fill's pattern
            bc.fill_xtl[slot] = xtl;
            bc.fill_color[slot] = pack(rgb);
        }
    }

    // "Fill All Forms" not yet applied: one form fill per form, whatever fill lines the section
    // holds (a section left at a short line too, so that no unapplied choice is saved).
    if (bc.fills_state != fills_read) return true;
    int n = bc.nform;
    if (rs.over(n, limit, "face/form fills")) n = limit;
    for (int f = 1; f <= n; ++f) {
        bc.fill_kind[f] = 1;
        bc.fill_num[f] = f;
        bc.fill_xtl[f] = 0;
        for (int j = 1; j <= 3; ++j) bc.fill_hkl[j][f] = bc.form_hkl[f][j];
        bc.fill_color[f] = bc.form_color[f];
        bc.fill_pattern[f] = bc.form_pattern[f];
    }
    bc.nfill = n;
    bc.fills_state = fills_applied;
    return true;
}

// Growth law of form n by zone_type; false on a short line.
bool read_growth_law(ReadState& rs, int n) {
    Input& in = rs.in;
    auto& g = bc.growth_data;
    if (bc.zone_type == zone_type_exponential) {
        if (!in.row({g[0][n], g[2][n], g[4][n], g[6][n]}).whole()) return false;
        return in.row({g[3][n], g[5][n], g[7][n]}).whole();
    }
    if (bc.zone_type != zone_type_discontinuous) return true;
    int count = 0;
    if (!in.row({count}).whole()) return false;
    count = std::max(count, 0);
    bc.growth_nint[n] = rs.over(count, cap_growth_intervals, "growth intervals") ? cap_growth_intervals : count;
    for (int i = 1; i <= count; ++i) {
        double rate = 0.0, end = 0.0;
        if (i <= cap_growth_intervals) rate = g[2 * (i - 1)][n], end = g[2 * (i - 1) + 1][n];
        if (!in.row({rate, end}).whole()) {
            bc.growth_nint[n] = std::min(bc.growth_nint[n], i - 1);  // no interval without its end
            return false;
        }
        if (i <= cap_growth_intervals) g[2 * (i - 1)][n] = rate, g[2 * (i - 1) + 1][n] = end;
    }
    return true;
}

void read_sections_zones(ReadState& rs, const TagLine& t) {
    Input& in = rs.in;
    bc.section_type = t.i1;
    bc.section_scaling = t.i2;
    bc.section_keep = t.i3;
    bc.section_height = t.r;
    if (t.i1 == 0) return;
    if (!in.row({bc.zone_sector_boundaries, bc.zone_epitaxy_times, bc.zone_type, bc.nzones, bc.zone_markers_on,
                 bc.zone_marker_interval, bc.zone_one_face_edge_colors})
             .whole())
        return;
    if (!in.row({bc.zone_total_time, bc.zone_interval}).whole()) return;
    for (int n = 1; n <= bc.nform; ++n)
        if (!read_growth_law(rs, n)) return;
    if (bc.epitaxy_state != step_off && bc.ncrystal > 1)
        for (int k = 2; k <= bc.ncrystal; ++k)
            if (!in.row({bc.epi_start_time[k], bc.epi_end_time[k]}).whole()) return;
    const Row patterns = in.row({bc.section_patterns[1], bc.section_patterns[2], bc.section_patterns[3],
                                 bc.section_patterns2, bc.zone_marker_pattern});
    check_line_patterns(patterns, {{0, &bc.section_patterns[1]}, {1, &bc.section_patterns[2]},
                                   {2, &bc.section_patterns[3]}, {3, &bc.section_patterns2},
                                   {4, &bc.zone_marker_pattern}});
    if (!patterns.whole()) return;
    if (!in.row({bc.section_pens[1], bc.section_pens[2], bc.section_pens[3], bc.section_pen2, bc.zone_marker_pen})
             .whole())
        return;
    int c[15];
    if (!read_colour_row(in, c)) return;
    bc.zone_color_one_face = pack(c);
    bc.zone_color_b = pack(c + 3);
    bc.zone_color_c = pack(c + 6);
    bc.zone_color_a = pack(c + 9);
    bc.zone_marker_color = pack(c + 12);
}

bool read_striations(ReadState& rs, const TagLine& t) {
    Input& in = rs.in;
    const int tag_line = in.line_number();
    const int limit = striation_limit();
    int count = std::max(t.i1, 0);
    bc.nstriations = rs.over(count, limit, "striated forms") ? limit : count;
    if (rs.version() > kdx::version_striation_options_after &&
        !in.row({bc.striation_random, bc.striation_max_length, bc.striation_max_interval}).whole()) {
        // A head line skipped for a damaged number leaves no striation of the section behind.
        if (in.section_damaged()) bc.nstriations = 0;
        return true;
    }
    for (int i = 1; i <= count; ++i) {
        int v[7] = {0, 0, 0, 0, 0, 0, 0};
        double spacing = 0.0;
        bool kept = i <= limit;
        if (kept) {
            for (int j = 0; j < 3; ++j) v[j] = bc.striation_face_hkl[i][j + 1], v[j + 3] = bc.striation_dir_hkl[i][j + 1];
            v[6] = bc.striation_crystal[i];
            spacing = bc.striation_spacing[i];
        }
        const Row r = in.row({v[0], v[1], v[2], v[3], v[4], v[5], v[6], spacing}, uncounted);
        if (kept && r.whole() && (v[6] < 0 || v[6] > crystal_limit()))
            return refuse(in, "crystal " + std::to_string(v[6]) + " of striation " + std::to_string(i));
        if (!r.whole()) {
            // A striation that its line does not hold whole is no striation: the list ends before it.
            bc.nstriations = std::min(bc.nstriations, i - 1);
            if (!in.section_damaged())
                note_records_lost(rs, tag_line, "striation", count, i - 1, r.has_line() ? in.line_number() : 0);
            return true;
        }
        if (kept) {
            for (int j = 0; j < 3; ++j) bc.striation_face_hkl[i][j + 1] = v[j], bc.striation_dir_hkl[i][j + 1] = v[j + 3];
            bc.striation_crystal[i] = v[6];
            bc.striation_spacing[i] = spacing;
        }
    }
    return true;
}

// One letter per form of the file ("#" for none), across lines up to the next tag line. The words
// are counted: a file whose forms differ from its letters has lost or doubled a form line.
void read_form_letters(ReadState& rs) {
    int words = 0;
    char word[8];
    while (rs.in.section_word(word, sizeof word)) {
        if (++words > bc.nform) continue;
        std::memset(bc.form_letter[words], 0, form_letter_len);
        if (std::strcmp(word, "#") != 0) bc.form_letter[words][0] = word[0];
    }
    rs.form_letters = std::max(rs.form_letters, 0) + words;
}

void read_3d_parameters(ReadState& rs, const TagLine& t) {
    Input& in = rs.in;
    bc.threed_show_edges = t.i1;
    bc.threed_use_fills = t.i2;
    bc.threed_edges_cylinders = t.i3;
    bc.threed_show_faces = t.i4;
    bc.threed_opacity = t.r;
    bc.symmetry_shown = t.i5;
    int written_count = 0;
    if (!in.row({bc.sym3d_axes_mode, bc.crystal_colors_individual, written_count}).whole()) return;
    for (_mater* m : {&bc.material_faces, &bc.material_edges})
        if (!in.row({m->diffuse, m->specular, m->emission, m->ambient, m->shininess}).whole()) return;
    if (!in.row({bc.threed_cylinder_radius, bc.sym3d_axis_radius, bc.sym3d_mirror_thickness, bc.sym3d_mirror_opacity,
                 bc.sym3d_axes_scale, bc.sym3d_planes_scale, bc.sym3d_symbol_size})
             .whole())
        return;
    int c[6];
    if (!read_colour_row(in, c)) return;
    bc.color_sym_axes = pack(c);
    bc.color_mirror_planes = pack(c + 3);
    // One line per crystal and twin read so far; lines past the crystal slots are dropped, and so are
    // the lines the file holds for crystals and twins left out.
    const int lines = bc.ncrystal + bc.ntwin;
    const int in_file = std::min(std::max(lines, written_count), cap_crystals + cap_twins);
    for (int k = 1; k <= in_file; ++k) {
        int rgb[3];
        if (!read_colour_row(in, rgb)) return;
        if (k <= lines && k <= cap_crystals) bc.crystal_colors[k] = pack(rgb);
    }
}

// Values read one after the other across lines; put_back_line() restores what the values of one line
// replaced (a line with a damaged number is skipped whole).
class CutLastLine {
public:
    explicit CutLastLine(Input& in) : in_(in) {}
    template <typename T>
    bool operator()(T& field) {
        const T old = field;
        if (!in_.scan(field)) return false;
        undo_.push_back({in_.line_number(), [&field, old] { field = old; }});
        return true;
    }
    // The values read from the given line.
    void put_back_line(int line) {
        for (auto it = undo_.rbegin(); it != undo_.rend() && it->first == line; ++it) it->second();
    }

private:
    Input& in_;
    std::vector<std::pair<int, std::function<void()>>> undo_;
};

}  // namespace

bool read_display_section(ReadState& rs, const TagLine& t) {
    switch (t.tag) {
    case tag_display: read_display(rs.in, t); break;
    case tag_display_v73:
        wxgen.draw_mode = t.i1;
        bc.display_mode = t.i2;
        rs.saw_display_v73 = true;
        break;
    case tag_display_v55: read_display_v55(rs, t); break;
    case tag_shading: read_shading(rs, t); break;
    case tag_fills: return read_fills(rs, t);
    case tag_sections_zones: read_sections_zones(rs, t); break;
    case tag_striations: return read_striations(rs, t);
    case tag_form_letters: read_form_letters(rs); break;
    case tag_3d_parameters: read_3d_parameters(rs, t); break;
    case tag_3d_printing:
        p3d.file_type = t.i1;
        p3d.apply_scale = t.i2;
        p3d.separate_stl = t.i3;
        p3d.separate_obj = t.i4;
        p3d.scale = t.r;
        break;
    default: break;
    }
    return true;
}

namespace {

// The eleven orientation values as the format reads them, across line ends.
bool scan_orientation_values(Input& in) {
    CutLastLine scan(in);
    int read = 0;
    for (int i = 1; i <= 3; ++i) {
        if (!scan(bc.rot0[i])) break;
        ++read;
    }
    int flag = 0;
    if (scan(bc.clino_view) && ++read && scan(flag) && ++read && scan(flag)) ++read;
    double unused = 0.0;
    if (scan(wxgen.disp_h) && ++read && scan(wxgen.disp_v) && ++read && scan(unused) && ++read && scan(unused))
        ++read;
    if (scan(bc.labels_opaque)) ++read;
    // A line with a damaged number is skipped whole.
    if (in.section_damaged()) scan.put_back_line(in.damages().back().line);
    return read == 11;
}

// The four orientation lines, each one record taken whole; the values land once the lines are known.
bool read_orientation_records(Input& in, bool present_version) {
    double rot[3] = {bc.rot0[1], bc.rot0[2], bc.rot0[3]};
    int clino = bc.clino_view, flag = 0, opaque = bc.labels_opaque;
    double disp[2] = {wxgen.disp_h, wxgen.disp_v}, unused = 0.0;
    const std::vector<RecordValue> records[4] = {
        {rot[0], rot[1], rot[2]}, {clino, flag, flag}, {disp[0], disp[1], unused, unused}, {opaque}};
    int lines = 0;
    Row row;
    while (lines < 4 && (row = in.row(records[lines], uncounted)).whole()) ++lines;
    // The file's end cut the last line read: a number there may be cut short.
    if (present_version && lines > 0 && lines < 4 && !row.has_line() && !in.line_ended()) --lines;
    if (lines >= 1) bc.rot0[1] = rot[0], bc.rot0[2] = rot[1], bc.rot0[3] = rot[2];
    if (lines >= 2) bc.clino_view = clino;
    if (lines >= 3) wxgen.disp_h = disp[0], wxgen.disp_v = disp[1];
    if (lines >= 4) bc.labels_opaque = opaque;
    return lines == 4;
}

}  // namespace

bool read_orientation_lines(Input& in, bool present_version) {
    const bool all = read_orientation_records(in, present_version);
    clear_saved_view();
    return all;
}

void scan_orientation_lines(Input& in) {
    scan_orientation_values(in);
    clear_saved_view();
}

void clear_saved_view() {
    rdiag(wxgen.saved_view_matrix);
    wxgen.clino_on = 0;
    bc.have_orient_mat = 0;
}

void read_old_orientation(Input& in) {
    CutLastLine scan(in);
    double unused = 0.0;
    for (int i = 0; i < 3; ++i)
        if (!scan(unused)) break;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) scan(bc.orient_mat[r][c]);
    int flag = 0;
    if (scan(bc.clino_view) && scan(flag)) scan(flag);
    if (scan(wxgen.disp_h) && scan(wxgen.disp_v) && scan(unused)) scan(unused);
    scan(bc.labels_opaque);
    // A line with a damaged number is skipped whole.
    if (in.section_damaged()) scan.put_back_line(in.damages().back().line);
    bc.have_orient_mat = 1;
}

}  // namespace kdx
