// The archive settings file "SCRPTR": the records of the "scrptr" group, one per line.
#include "settings_archive.h"

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "blocks.h"
#include "c_numeric_scope.h"
#include "constants.h"
#include "fill_patterns.h"
#include "default_palette.h"
#include "input_file.h"
#include "listing.h"
#include "number_text.h"
#include "settings_config_checks.h"
#include "settings_file_io.h"
#include "settings_shared.h"
#include "settings_text.h"
#include "textio.h"
#include "user_seam.h"

namespace {

void strip_leading_blanks(std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    text.erase(0, i);
}

// Reads the records in order; every method returns false when the record ends the reading. A
// value on a record's own line that does not read as a number (a letter or a comma in it, "0x..",
// "inf") is damaged: it keeps what it held, the rest of its line is passed over, its line is kept
// for the report and the reading goes on with the next record.
class ScrptrReader {
public:
    // fp holds whole lines, or a last line without line end read as whole (see WholeLines), from
    // the first line of the file.
    explicit ScrptrReader(std::FILE* fp) : fp_(fp) {}

    // A numeric record is accepted when at least `needed` of its values convert, or when it holds
    // a damaged value.
    template <typename... Slots>
    bool numbers(int needed, const char* fmt, Slots... slots) {
        return count(fmt, slots...) >= needed || damaged_;
    }
    // The number of values that converted (-1 when the first fails); damaged() tells whether the
    // record held a damaged value.
    template <typename... Slots>
    int count(const char* fmt, Slots... slots) {
        const std::tuple<std::remove_pointer_t<Slots>...> before(*slots...);
        const long start = std::ftell(fp_);
        const int n = myfscanf(fp_, fmt, slots...);
        damaged_ = false;
        if (n < static_cast<int>(sizeof...(Slots)) && stopped_inside_line(start)) {
            damaged_ = true;
            skip_to_line_end();
        } else if (n == static_cast<int>(sizeof...(Slots)) && number_on_rest_of_line()) {
            // A number a blank split, or one too many: the values read may stand in the wrong places.
            std::apply([&](const auto&... old) { ((*slots = old), ...); }, before);
            damaged_ = true;
            skip_to_line_end();
        }
        // An infinity or NaN converts, but is no setting.
        std::apply([&](const auto&... old) { (put_back_if_not_finite(slots, old), ...); }, before);
        if (damaged_) {
            const int line = line_number();
            if (damaged_lines_.empty() || damaged_lines_.back() != line) damaged_lines_.push_back(line);
        }
        return n;
    }
    bool damaged() const { return damaged_; }
    // The next word (after blanks and line ends) begins as a decimal number does: a digit, after a
    // sign when there is one. Nothing is consumed.
    bool number_follows() {
        const long at = std::ftell(fp_);
        int c;
        do {
            c = std::getc(fp_);
        } while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
        if (c == '+' || c == '-') c = std::getc(fp_);
        std::fseek(fp_, at, SEEK_SET);
        return c >= '0' && c <= '9';
    }
    // The last record's damage is none (the format reads what it held).
    void forget_damage() {
        if (damaged_ && !damaged_lines_.empty()) damaged_lines_.pop_back();
        damaged_ = false;
    }
    // A text record that follows a numeric one starts on the next line; the records read text
    // strictly line by line, so an empty text stays empty.
    bool text_after_numbers(std::string& text) {
        settings_util::skip_rest_of_line(fp_);
        return settings_util::read_line(fp_, text);
    }
    bool text(std::string& text) { return settings_util::read_line(fp_, text); }
    void skip_line() { settings_util::skip_rest_of_line(fp_); }
    // Up to count words; returns how many were read before the file ended.
    std::size_t words(std::vector<std::string>& out, std::size_t count) {
        out.clear();
        std::string word;
        while (out.size() < count && settings_util::read_word(fp_, word)) out.push_back(word);
        return out.size();
    }
    bool window(int* x, int* y, int* width, int* height, int* flag) {
        int v[5] = {0, 0, 0, 0, 0};
        int n = count(" %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4]);
        settings_util::apply_window_record(v, n, x, y, width, height, flag);
        return n >= 1 || damaged_;
    }
    // The lines (counted from 1) that held a damaged value, each once.
    const std::vector<int>& damaged_lines() const { return damaged_lines_; }
    // The pattern rows were read: the shell makes their bitmaps once they are stored.
    void note_patterns_read() { patterns_read_ = true; }
    bool patterns_read() const { return patterns_read_; }

private:
    template <typename T>
    void put_back_if_not_finite(T* slot, const T& before) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isfinite(*slot) || !std::isfinite(before)) return;
            *slot = before;
            damaged_ = true;
        }
    }
    // The conversion stopped at a word on the line where the record's first value stands.
    bool stopped_inside_line(long start) {
        if (start < 0 || std::feof(fp_) || std::ferror(fp_)) return false;
        const long stop = std::ftell(fp_);
        const int next = std::getc(fp_);
        if (next == EOF) return false;
        std::fseek(fp_, start, SEEK_SET);
        bool in_record = false;
        bool one_line = true;
        for (long i = start; i < stop && one_line; ++i) {
            const int c = std::getc(fp_);
            if (c == EOF) break;
            const bool line_end = c == '\n' || c == '\r';
            if (in_record && line_end) one_line = false;
            if (c != ' ' && c != '\t' && !line_end) in_record = true;
        }
        std::fseek(fp_, stop, SEEK_SET);
        return one_line && next != '\n' && next != '\r';
    }
    // The rest of the current line holds a word that begins as a number does. Nothing is consumed.
    bool number_on_rest_of_line() {
        if (std::feof(fp_)) return false;
        const long at = std::ftell(fp_);
        std::string rest;
        int c;
        while ((c = std::getc(fp_)) != EOF && c != '\n' && c != '\r') rest += static_cast<char>(c);
        std::clearerr(fp_);
        std::fseek(fp_, at, SEEK_SET);
        for (const char* p = kdx::skip_spaces(rest.c_str()); *p; p = kdx::skip_spaces(kdx::word_end(p))) {
            const char* start = nullptr;
            const char* end = nullptr;
            if (kdx::number_text(p, false, start, end) != kdx::NumberText::none) return true;
        }
        return false;
    }
    // Leaves the line end for the next record to pass over.
    void skip_to_line_end() {
        int c;
        while ((c = std::getc(fp_)) != EOF && c != '\n' && c != '\r') {}
        if (c != EOF) std::ungetc(c, fp_);
    }
    // The number of the line the reading stands in (LF, CR, CRLF and LFCR each end one line).
    int line_number() {
        const long at = std::ftell(fp_);
        if (at < 0) return 0;
        std::rewind(fp_);
        int line = 1;
        for (long i = 0; i < at; ++i) {
            const int c = std::getc(fp_);
            if (c == EOF) break;
            if (c != '\n' && c != '\r') continue;
            ++line;
            const int partner = c == '\n' ? '\r' : '\n';
            if (i + 1 < at) {
                const int d = std::getc(fp_);
                if (d == partner) ++i;
                else if (d != EOF) std::ungetc(d, fp_);
            }
        }
        std::fseek(fp_, at, SEEK_SET);
        return line;
    }

    std::FILE* fp_;
    bool patterns_read_ = false;
    bool damaged_ = false;
    std::vector<int> damaged_lines_;
};

// The records go into v: a value that the model takes once it is checked, or a trial value.

// Records 1-4: PostScript page, raster and print frames.
bool read_page_records(ScrptrReader& r, settings_util::SettingsValue& v) {
    if (!r.numbers(1, "%d %d %d %d %d %d %d %d %d %d", &v(wxgen.ps_portrait), &v(wxgen.ps_destination), &v(wxgen.ps_bw),
                   &v(wxgen.output_spare_2), &v(wxgen.print_orientation), &v(bc.penplot_option), &v(wxgen.frame_units),
                   &v(wxgen.raster_file_type), &v(wxgen.raster_bits), &v(wxgen.output_spare_value)))
        return false;
    if (!r.numbers(1, "%lf %lf %lf %lf %lf %lf %lf", &v(wxgen.output_dpi_x), &v(wxgen.output_dpi_y), &v(wxgen.ps_page_x),
                   &v(wxgen.ps_page_y), &v(wxgen.ps_margin_x), &v(wxgen.ps_margin_y), &v(wxgen.ps_dpi)))
        return false;
    settings_util::update_output_dpi_ratio(v);
    if (!r.numbers(1, "%lf %lf %lf %lf %lf %lf %lf %lf", &v(wxgen.scale_spare_1), &v(wxgen.raster_dpi), &v(wxgen.raster_frame_x),
                   &v(wxgen.raster_frame_y), &v(wxgen.print_frame_size_x), &v(wxgen.print_frame_size_y),
                   &v(wxgen.print_frame_offset_x), &v(wxgen.print_frame_offset_y)))
        return false;
    if (!r.numbers(1, "%lf %lf %lf %lf %lf %lf %lf %lf", &v(wxgen.scale_spare_2), &v(wxgen.scale_spare_3),
                   &v(wxgen.ps_frame_size_x), &v(wxgen.ps_frame_size_y), &v(wxgen.ps_frame_offset_x), &v(wxgen.ps_frame_offset_y),
                   &v(wxgen.output_center_x), &v(wxgen.output_center_y)))
        return false;
    return true;
}

// Records 5-11: PostScript transfer function, pen plotter and its HP-GL commands.
bool read_transfer_and_plotter_records(ScrptrReader& r, settings_util::SettingsValue& v) {
    std::string t;
    std::vector<std::string> w;
    double* pt = v(wxgen.ps_transfer);
    if (!r.numbers(1, "%lf %lf %lf %lf %lf %lf %lf %lf", &pt[0], &pt[1], &pt[2], &pt[3], &pt[4], &pt[5], &pt[6], &pt[7]))
        return false;
    if (!r.numbers(1, "%lf %lf %lf", &pt[8], &pt[9], &pt[10])) return false;
    if (!r.numbers(1, "%d %d %d %d %d %d %d %d", &v(wxgen.plotter_pen_type), &v(wxgen.single_pen_number),
                   &v(wxgen.pen_change_mode), &v(wxgen.plotter_speed), &v(wxgen.pen_destination), &v(wxgen.pen_orientation),
                   &v(bc.penplot_speed_option), &v(wxgen.plotter_kind)))
        return false;
    if (!r.numbers(1, "%lf %lf %lf %lf %lf %lf %lf %lf", &v(wxgen.plotter_center_x), &v(wxgen.plotter_center_y),
                   &v(wxgen.plotter_units_per_inch), &v(wxgen.plotter_finish_x), &v(wxgen.plotter_finish_y),
                   &v(wxgen.pen_frame_size_x), &v(wxgen.pen_frame_size_y), &v(wxgen.plotter_blank_border)))
        return false;
    if (!r.numbers(1, "%lf %lf", &v(wxgen.pen_frame_offset_x), &v(wxgen.pen_frame_offset_y))) return false;
    if (!r.text_after_numbers(t)) return false;
    strip_leading_blanks(t);
    copy_cut(v(wxgen.plotter_name), t);
    settings_util::star_to_empty(v(wxgen.plotter_name));

    char* hpgl[8] = {v(wxgen.hpgl_move),  v(wxgen.hpgl_draw),       v(wxgen.hpgl_terminator), v(wxgen.hpgl_raise),
                     v(wxgen.hpgl_speed), v(wxgen.hpgl_pen_select), v(wxgen.hpgl_start),      v(wxgen.hpgl_end)};
    const std::size_t hpgl_sizes[8] = {sizeof wxgen.hpgl_move,  sizeof wxgen.hpgl_draw,       sizeof wxgen.hpgl_terminator,
                                       sizeof wxgen.hpgl_raise, sizeof wxgen.hpgl_speed,      sizeof wxgen.hpgl_pen_select,
                                       sizeof wxgen.hpgl_start, sizeof wxgen.hpgl_end};
    if (r.words(w, 8) == 0) return false;
    for (std::size_t i = 0; i < w.size(); ++i) {
        copy_cut(hpgl[i], hpgl_sizes[i], w[i].c_str());
    }
    for (char* word : hpgl) settings_util::star_to_empty(word);
    return true;
}

// Records 12-23: steps, stereonet radii, view switches, fonts, ports and window states.
bool read_view_records(ScrptrReader& r, settings_util::SettingsValue& v) {
    std::string t;
    std::vector<std::string> w;
    if (!r.numbers(1, "%lf %lf %lf %lf %lf %lf", &v(bc.rotation_value_a), &v(bc.rot_step), &v(wxgen.device_dpi),
                   &v(bc.grid_interval), &v(bc.displacement_increment), &v(bc.rescale_percent)))
        return false;
    if (!r.numbers(1, "%lf %lf %lf", &v(bc.stnet_radius_screen), &v(bc.stnet_radius_dotmatrix), &v(bc.stnet_radius_penplot)))
        return false;
    if (!r.numbers(1, "%d %d %d %d %d %d %d %d %d %d %d %d", &v(bc.view_kind), &v(bc.cartesian_mode), &v(bc.edges_in_faces),
                   &v(wxgen.screen_bw), &v(wxgen.scale_spare_int), &v(bc.startup_bw), &v(wxgen.units_cm), &v(wxgen.ps_background),
                   &v(wxgen.beep_on), &v(bc.grid_pen), &v(bc.grid_pattern), &v(wxgen.output_spare_3)))
        return false;
    settings_util::update_screen_and_units(v);
    unsigned unused_words[2];
    if (!r.numbers(1, "%X %X %X", &unused_words[0], &unused_words[1], settings_util::hex_slot(v(bc.grid_color)))) return false;
    if (!r.numbers(1, "%d %d %d %d", &v(wxgen.print_output_type), &v(wxgen.ps_output_type), &v(wxgen.pen_output_type),
                   &v(wxgen.output_spare_1)))
        return false;
    int unused_ints[2];
    if (!r.numbers(1, "%d %d %d %d %d %d %d %d %d %d", &v(wxgen.output_spare_4), &v(wxgen.output_spare_5), &v(bc.auto_redraw),
                   &unused_ints[0], &unused_ints[1], &v(bc.text_font_size), &v(wxgen.ps_transfer_mode),
                   &v(bc.hidden_lines_removed), &v(bc.list_edge_angles), &v(bc.list_detail)))
        return false;
    double unused_reals[2];
    if (!r.numbers(1, "%lf %lf", &unused_reals[0], &unused_reals[1])) return false;
    if (!r.text_after_numbers(t)) return false;
    strip_leading_blanks(t);
    copy_cut(v(bc.label_font_face), t);
    settings_util::star_to_empty(v(bc.label_font_face));
    if (!r.text(t)) return false;
    copy_cut(v(bc.font_face2), t);
    settings_util::star_to_empty(v(bc.font_face2));
    if (r.words(w, 2) == 0) return false;
    copy_cut(v(wxgen.plotter_port), w[0]);
    if (w.size() >= 2) copy_cut(v(wxgen.printer_port), w[1]);
    settings_util::star_to_empty(v(wxgen.plotter_port));
    settings_util::star_to_empty(v(wxgen.printer_port));
    bc_point* ws = v(bc.window_state);
    if (!r.numbers(1, "%d %d %d %d %d %d %d %d", &ws[1].x, &ws[1].y, &ws[2].x, &ws[2].y, &ws[3].x, &ws[3].y, &ws[4].x,
                   &ws[4].y))
        return false;
    if (!r.numbers(1, " %d %d %d %d", &v(bc.misc_flags_a)[1], &v(bc.misc_flags_a)[2], &v(bc.misc_flags_a)[3],
                   &v(bc.dlgbar_left_shown)))
        return false;
    return true;
}

// Records 24-30: fill patterns, palettes, page and print switches, anaglyph colours, data folder.
bool read_pattern_and_colour_records(ScrptrReader& r, settings_util::SettingsValue& v) {
    std::string t;
    for (int n = 1; n <= cap_fill_patterns; ++n) {
        // Bytes a short row does not supply keep the pattern's current rows.
        auto& pattern = v(wxgen.fill_patterns)[n];
        int rows[8];
        for (int i = 0; i < 8; ++i) rows[i] = pattern[i + 1];
        if (!r.numbers(1, "%i %i %i %i %i %i %i %i", &rows[0], &rows[1], &rows[2], &rows[3], &rows[4], &rows[5],
                       &rows[6], &rows[7]))
            return false;
        for (int i = 0; i < 8; ++i) pattern[i + 1] = static_cast<unsigned char>(rows[i] & 0xFF);
    }
    r.note_patterns_read();
    for (int n = 1; n <= 2 * palette_colors; ++n) {
        int* rgb = settings_util::palette_entry(v(bc.color_palettes), n);
        if (!r.numbers(1, "%d %d %d", &rgb[1], &rgb[2], &rgb[3])) return false;
    }
    const bool page_numbers = r.number_follows();
    if (r.count(" %d %d %d %d %d", &v(wxgen.output_spare_6), &v(wxgen.ps_page_background), &v(wxgen.print_ps_page),
                &v(wxgen.print_3d_page), &v(wxgen.output_spare_7)) < 1 &&
        !page_numbers) {
        // A record without numbers is read as two zeros, not as damage: go on with the next line. A
        // damaged number is told, and the values keep what they held.
        r.forget_damage();
        v(wxgen.output_spare_6) = 0;
        v(wxgen.ps_page_background) = 0;
        r.skip_line();
    }
    if (!r.numbers(1, " %d %d %d %d %d %d %d %d", &v(wxgen.double_buffer), &v(wxgen.print_color), &v(wxgen.print_background),
                   &v(bc.contin_delay), &v(bc.contin_axis), &v(bc.list_details), &v(wxgen.anaglyph_background_white),
                   &v(bc.cplane_edges_always)))
        return false;
    if (!r.numbers(1, "%lf %lf", &v(wxgen.contin_increment), &v(wxgen.bar_stereo_angle))) return false;
    if (!r.numbers(1, "%X %X", settings_util::hex_slot(v(wxgen.anaglyph_color2)), settings_util::hex_slot(v(wxgen.anaglyph_color1)))) return false;
    if (!r.text_after_numbers(t)) return false;
    strip_leading_blanks(t);
    // A directory too long for its field is not cut (that would name another folder): it is ignored.
    if (t.size() <= settings_util::data_dir_capacity) {
        copy_cut(v(wxgen.data_dir), t);
        v(wxgen.default_dir) = settings_util::to_wx(t);
    }
    return true;
}

// Records 31-35: output centre, bar and cursor switches, import extensions and names.
bool read_import_records(ScrptrReader& r, settings_util::SettingsValue& v) {
    std::vector<std::string> w;
    if (!r.numbers(1, " %lf %lf", &v(wxgen.output_center_x), &v(wxgen.output_center_y))) return false;
    if (!r.numbers(1, " %d %d %d %d %d %d %d %d", &v(bc.auto_redraw), &v(bc.dlgbar_right_shown), &v(bc.shading_on),
                   &v(wxgen.cursor_kind), &v(bc.import_option), &v(wxgen.import_symmetry_source), &v(bc.import_read_defaults),
                   &v(wxgen.cursor_mode)))
        return false;
    if (r.words(w, settings_util::import_extension_words) == settings_util::import_extension_words)
        for (int i = 0; i < settings_util::import_extension_words; ++i) {
            copy_cut(v(wxgen.import_format_exts)[i], w[i]);
        }
    int in_file = 0;
    if (!r.numbers(1, " %d", &in_file)) return false;
    int count = in_file;
    if (!settings_util::accept_import_name_count(count)) return false;
    v(bc.import_format_count) = count;
    // Every name the file lists is consumed, so the records after them stay in step.
    for (int i = 1; i <= in_file; ++i) {
        if (r.words(w, 1) == 0) return false;
        settings_util::store_import_name(v(bc.import_format_names), i, w[0], true);
    }
    return true;
}

// Records 36-49: window places, page margins, movie, text font and the last extensions.
bool read_window_records(ScrptrReader& r, settings_util::SettingsValue& v) {
    std::string t;
    std::vector<std::string> w;
    if (!r.window(&v(wxgen.start_window_pos).x, &v(wxgen.start_window_pos).y, &v(wxgen.start_window_pos).width,
                  &v(wxgen.start_window_pos).height, &v(wxgen.start_window_pos).flag))
        return false;
    if (!r.window(&v(bc.grax_frame_rect)[1], &v(bc.grax_frame_rect)[2], &v(bc.grax_frame_rect)[3], &v(bc.grax_frame_rect)[4],
                  &v(bc.grax_frame_maximized)))
        return false;
    if (!r.window(&v(bc.text_frame_rect)[1], &v(bc.text_frame_rect)[2], &v(bc.text_frame_rect)[3], &v(bc.text_frame_rect)[4],
                  &v(bc.text_frame_flag)))
        return false;
    if (!r.window(&v(bc.third_frame_rect)[1], &v(bc.third_frame_rect)[2], &v(bc.third_frame_rect)[3], &v(bc.third_frame_rect)[4],
                  &v(bc.third_frame_flag)))
        return false;
    if (!r.text_after_numbers(t)) return false;
    strip_leading_blanks(t);
    v(wxgen.default_dir) = settings_util::to_wx(t);
    if (!r.numbers(5, " %d %lf %lf %lf %lf", &v(wxgen.page_orientation), &v(wxgen.page_margin_right),
                   &v(wxgen.page_margin_left), &v(wxgen.page_margin_top), &v(wxgen.page_margin_bottom)))
        return false;
    _winpos& tw = v(wxgen.startup_text_window_pos);
    if (!r.window(&tw.x, &tw.y, &tw.width, &tw.height, &tw.flag)) return false;
    if (!r.numbers(1, " %d", &v(wxgen.last_import_choice))) return false;
    if (!r.numbers(8, " %lf %lf %lf %lf %d %d %d %d", &v(wxgen.movie_frame_x), &v(wxgen.movie_frame_y),
                   &v(wxgen.movie_increment), &v(wxgen.movie_max_rotation), &v(wxgen.movie_axis), &v(wxgen.movie_fps),
                   &v(wxgen.movie_dpi), &v(wxgen.movie_pixel_size)))
        return false;
    if (!r.numbers(2, "%d %d", &v(wxgen.omit_save_queries), &v(wxgen.auto_recalc))) return false;
    // The point size is kept as soon as it converts, the other four only when all five do.
    _letter& tf = v(wxgen.text_font_desc);
    int font[5] = {0, 0, 0, 0, 0};
    int n = r.count(" %d %d %d %d %d", &font[0], &font[1], &font[2], &font[3], &font[4]);
    if (n >= 1) tf.point_size = font[0];
    if (n >= 5) {
        tf.weight = font[1];
        tf.italic = font[2];
        tf.extra1 = font[3];
        tf.extra2 = font[4];
    } else if (!r.damaged()) {
        return false;
    }
    if (!r.text_after_numbers(t)) return false;
    copy_cut(tf.face_name, t);
    if (std::strcmp(tf.face_name, "*") == 0) copy_cut(v(bc.label_font_face), "courier");
    const std::size_t last = r.words(w, 3);
    if (last == 3)
        for (int i = 0; i < 3; ++i) {
            copy_cut(v(wxgen.import_format_exts)[settings_util::import_extension_words + i], w[i]);
        }
    return last > 0;
}

bool read_scrptr_lines(ScrptrReader& r, settings_util::SettingsValue& v) {
    return read_page_records(r, v) &&
           read_transfer_and_plotter_records(r, v) &&
           read_view_records(r, v) &&
           read_pattern_and_colour_records(r, v) &&
           read_import_records(r, v) &&
           read_window_records(r, v);
}

// Records 1-11: page, frames, transfer function, pen plotter.
void write_output_records(settings_util::SafeFileWriter& f) {
    f.print("%d %d %d %d %d %d %d %d %d %d \n", wxgen.ps_portrait, wxgen.ps_destination, wxgen.ps_bw,
            wxgen.output_spare_2, wxgen.print_orientation, bc.penplot_option, wxgen.frame_units,
            wxgen.raster_file_type, wxgen.raster_bits, wxgen.output_spare_value);
    f.print("%f %f %f %f %f %f %f \n", wxgen.output_dpi_x, wxgen.output_dpi_y, wxgen.ps_page_x, wxgen.ps_page_y,
            wxgen.ps_margin_x, wxgen.ps_margin_y, wxgen.ps_dpi);
    f.print("%f %f %f %f %f %f %f %f \n", wxgen.scale_spare_1, wxgen.raster_dpi, wxgen.raster_frame_x,
            wxgen.raster_frame_y, wxgen.print_frame_size_x, wxgen.print_frame_size_y, wxgen.print_frame_offset_x,
            wxgen.print_frame_offset_y);
    f.print("%f %f %f %f %f %f %f %f\n", wxgen.scale_spare_2, wxgen.scale_spare_3, wxgen.ps_frame_size_x,
            wxgen.ps_frame_size_y, wxgen.ps_frame_offset_x, wxgen.ps_frame_offset_y, wxgen.output_center_x,
            wxgen.output_center_y);
    const double* pt = wxgen.ps_transfer;
    f.print("%f %f %f %f %f %f %f %f \n", pt[0], pt[1], pt[2], pt[3], pt[4], pt[5], pt[6], pt[7]);
    f.print("%f %f %f \n", pt[8], pt[9], pt[10]);
    f.print("%d %d %d %d %d %d %d %d \n", wxgen.plotter_pen_type, wxgen.single_pen_number, wxgen.pen_change_mode,
            wxgen.plotter_speed, wxgen.pen_destination, wxgen.pen_orientation, bc.penplot_speed_option,
            wxgen.plotter_kind);
    f.print("%f %f %f %f %f %f %f %f \n", wxgen.plotter_center_x, wxgen.plotter_center_y, wxgen.plotter_units_per_inch,
            wxgen.plotter_finish_x, wxgen.plotter_finish_y, wxgen.pen_frame_size_x, wxgen.pen_frame_size_y,
            wxgen.plotter_blank_border);
    f.print("%f %f \n", wxgen.pen_frame_offset_x, wxgen.pen_frame_offset_y);
    f.print("%-s\n", settings_util::starred(wxgen.plotter_name).c_str());
    f.print("%-s %-s %-s %-s %-s %-s %-s %-s\n", settings_util::starred(wxgen.hpgl_move).c_str(), settings_util::starred(wxgen.hpgl_draw).c_str(),
            settings_util::starred(wxgen.hpgl_terminator).c_str(), settings_util::starred(wxgen.hpgl_raise).c_str(),
            settings_util::starred(wxgen.hpgl_speed).c_str(), settings_util::starred(wxgen.hpgl_pen_select).c_str(),
            settings_util::starred(wxgen.hpgl_start).c_str(), settings_util::starred(wxgen.hpgl_end).c_str());
}

// Records 12-23: steps, stereonet radii, view switches, fonts, ports and window states.
void write_view_records(settings_util::SafeFileWriter& f) {
    f.print("%f %f %f %f %f %f \n", bc.rotation_value_a, bc.rot_step, wxgen.device_dpi, bc.grid_interval,
            bc.displacement_increment, bc.rescale_percent);
    f.print("%f %f %f \n", bc.stnet_radius_screen, bc.stnet_radius_dotmatrix, bc.stnet_radius_penplot);
    f.print("%d %d %d %d %d %d %d %d %d %d %d %d\n", bc.view_kind, bc.cartesian_mode, bc.edges_in_faces,
            wxgen.screen_bw, wxgen.scale_spare_int, bc.startup_bw, wxgen.units_cm, wxgen.ps_background,
            wxgen.beep_on, bc.grid_pen, bc.grid_pattern, wxgen.output_spare_3);
    f.print("%08lX %08lX %08lX\n", 0ul, 0ul, settings_util::hex_value(bc.grid_color));
    f.print("%d %d %d %d\n", wxgen.print_output_type, wxgen.ps_output_type, wxgen.pen_output_type,
            wxgen.output_spare_1);
    f.print("%d %d %d %d %d %d %d %d %d %d \n", wxgen.output_spare_4, wxgen.output_spare_5, bc.auto_redraw, 0, 0,
            bc.text_font_size, wxgen.ps_transfer_mode, bc.hidden_lines_removed, bc.list_edge_angles, bc.list_detail);
    f.print("%f %f \n", 0.0, 0.0);
    f.print("%-s\n", settings_util::starred(bc.label_font_face).c_str());
    f.print("%-s\n", settings_util::starred(bc.font_face2).c_str());
    f.print("%s %s\n", settings_util::starred(wxgen.plotter_port).c_str(), settings_util::starred(wxgen.printer_port).c_str());
    const bc_point* ws = bc.window_state;
    f.print("%d %d %d %d %d %d %d %d\n", ws[1].x, ws[1].y, ws[2].x, ws[2].y, ws[3].x, ws[3].y, ws[4].x, ws[4].y);
    f.print(" %d %d %d %d \n", bc.misc_flags_a[1], bc.misc_flags_a[2], bc.misc_flags_a[3], bc.dlgbar_left_shown);
}

// Records 24-30: fill patterns, palettes, page and print switches, anaglyph colours, data folder.
void write_pattern_and_colour_records(settings_util::SafeFileWriter& f) {
    for (int n = 1; n <= cap_fill_patterns; ++n) {
        const unsigned char* p = wxgen.fill_patterns[n];
        f.print("%4u%4u%4u%4u%4u%4u%4u%4u\n", p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    }
    for (int n = 1; n <= 2 * palette_colors; ++n) {
        const int* rgb = settings_util::palette_entry(bc.color_palettes, n);
        f.print("%4d%4d%4d\n", rgb[1], rgb[2], rgb[3]);
    }
    f.print(" %d %d %d %d %d\n", wxgen.output_spare_6, wxgen.ps_page_background, wxgen.print_ps_page,
            wxgen.print_3d_page, wxgen.output_spare_7);
    f.print(" %d %d %d %d %d %d %d %d\n", wxgen.double_buffer, wxgen.print_color, wxgen.print_background,
            bc.contin_delay, bc.contin_axis, bc.list_details, wxgen.anaglyph_background_white,
            bc.cplane_edges_always);
    f.print("%f %f\n", wxgen.contin_increment, wxgen.bar_stereo_angle);
    f.print("%08lX %08lX\n", settings_util::hex_value(wxgen.anaglyph_color2), settings_util::hex_value(wxgen.anaglyph_color1));
    f.print(" %s\n", wxgen.data_dir);
}

// Records 31-35: output centre, bar and cursor switches, import extensions and names.
void write_import_records(settings_util::SafeFileWriter& f) {
    f.print(" %8.5f %8.5f \n", wxgen.output_center_x, wxgen.output_center_y);
    f.print(" %5d %5d %5d %5d %5d %5d %5d %5d\n", bc.auto_redraw, bc.dlgbar_right_shown, bc.shading_on,
            wxgen.cursor_kind, bc.import_option, wxgen.import_symmetry_source, bc.import_read_defaults,
            wxgen.cursor_mode);
    for (int i = 0; i < settings_util::import_extension_words; ++i) f.print(" %s", wxgen.import_format_exts[i]);
    f.print("\n");
    int count = bc.import_format_count;
    if (count < 0) count = 0;
    if (count > cap_import_tags) count = cap_import_tags;
    f.print(" %d\n", count);
    for (int i = 1; i <= count; ++i) {
        f.print(" %s", settings_util::import_name_word(bc.import_format_names[i]).c_str());
        if (i % 10 == 0) f.print("\n");
    }
    if (count % 10 != 0) f.print("\n");
}

// Records 36-49: window places, page margins, movie, text font and the last extensions.
void write_window_records(settings_util::SafeFileWriter& f) {
    auto window = [&f](int x, int y, int width, int height, int flag) {
        f.print("%s\n", settings_util::window_record_text(x, y, width, height, flag).c_str());
    };
    const _winpos& sw = wxgen.start_window_pos;
    window(sw.x, sw.y, sw.width, sw.height, sw.flag);
    window(bc.grax_frame_rect[1], bc.grax_frame_rect[2], bc.grax_frame_rect[3], bc.grax_frame_rect[4],
           bc.grax_frame_maximized);
    window(bc.text_frame_rect[1], bc.text_frame_rect[2], bc.text_frame_rect[3], bc.text_frame_rect[4],
           bc.text_frame_flag);
    window(bc.third_frame_rect[1], bc.third_frame_rect[2], bc.third_frame_rect[3], bc.third_frame_rect[4],
           bc.third_frame_flag);
    f.print("%s\n", settings_util::from_wx(wxgen.default_dir).c_str());
    f.print(" %d %f %f %f %f\n", wxgen.page_orientation, wxgen.page_margin_right, wxgen.page_margin_left,
            wxgen.page_margin_top, wxgen.page_margin_bottom);
    const _winpos& tw = wxgen.startup_text_window_pos;
    window(tw.x, tw.y, tw.width, tw.height, tw.flag);
    f.print(" %d\n", wxgen.last_import_choice);
    f.print(" %f %f %f %f %d %d %d %d \n", wxgen.movie_frame_x, wxgen.movie_frame_y, wxgen.movie_increment,
            wxgen.movie_max_rotation, wxgen.movie_axis, wxgen.movie_fps, wxgen.movie_dpi, wxgen.movie_pixel_size);
    f.print("%d %d\n", wxgen.omit_save_queries, wxgen.auto_recalc);
    const _letter& tf = wxgen.text_font_desc;
    f.print(" %d %d %d %d %d\n", tf.point_size, tf.weight, tf.italic, tf.extra1, tf.extra2);
    f.print("%-s\n", tf.face_name);
    f.print(" %s %s %s\n", wxgen.import_format_exts[settings_util::import_extension_words], wxgen.import_format_exts[settings_util::import_extension_words + 1],
            wxgen.import_format_exts[settings_util::import_extension_words + 2]);
}

bool write_scrptr_lines(settings_util::SafeFileWriter& f) {
    write_output_records(f);
    write_view_records(f);
    write_pattern_and_colour_records(f);
    write_import_records(f);
    write_window_records(f);
    return f.ok();
}

}  // namespace

void readsc() {
    CNumericScope numbers;
    load_default_fill_patterns();
    defltpal();
    setrootpath();
    const std::string path = archive_path_for_reading("SCRPTR");
    std::FILE* fp = open_regular_file(path.c_str());
    setdatapath();
    if (fp) {
        settings_util::skip_byte_order_mark(fp);
        settings_util::WholeLines text(fp);
        std::fclose(fp);
        // The records are read into a value; the model takes it once it is checked.
        std::FILE* lines = settings_util::text_to_read(text, [](std::FILE* whole_text, settings_util::SettingsValue& trial) {
            ScrptrReader reader(whole_text);
            return read_scrptr_lines(reader, trial);
        });
        if (lines != nullptr) {
            settings_util::SettingsValue read;
            ScrptrReader reader(lines);
            const bool whole = read_scrptr_lines(reader, read);
            for (int line : reader.damaged_lines())
                settings_util::note_settings_file_problem("The settings file " + path + ": line " + std::to_string(line) +
                                                          " holds a damaged number, which was not read; its setting "
                                                          "keeps its value.");
            if (text.cut_line_wanted()) {
                settings_util::note_settings_file_problem("The settings file " + path + ": " + text.cut_line_text() +
                                           "; the settings it holds keep their values.");
            } else if (!whole && std::feof(lines)) {
                std::string fault = settings_util::record_fault(lines);
                fault[0] = 't';
                settings_util::note_settings_file_problem("The settings file " + path + ": " + fault +
                                                          "; the settings after it keep their values.");
            }
            if (settings_util::put_back_out_of_range(settings_util::SettingsSet::scrptr, read)) {
                settings_util::update_output_dpi_ratio(read);
                settings_util::update_screen_and_units(read);
            }
            read.store();
            if (reader.patterns_read()) make_pattern_bitmaps();
        }
    }
    settings_util::finish_settings_read();
    settings_util::report_settings_problems();
}

std::string user_archive_path(const char* name) { return listing_folder_path() + "/" + name; }

std::string archive_path_for_reading(const char* name) {
    const std::string own = user_archive_path(name);
    struct stat status;
    if (stat(own.c_str(), &status) == 0) return own;
    if (wxgen.program_dir[0] == '\0') return name;
    return std::string(wxgen.program_dir) + "/" + name;
}

void write_archive_file(const char* name, const std::function<bool(settings_util::SafeFileWriter&)>& records) {
    settings_util::SafeFileWriter file;
    bool written = false;
    {
        CNumericScope numbers;
        const bool opened = file.open(listing_folder(), name);
        setdatapath();
        written = opened && records(file) && file.commit();
    }
    // Told outside the "C" locale: the reason in the user's language.
    if (!written) kaldex::ask(file.failure(std::string("Error writing ") + name + " file"), "Message", wxOK);
}

void writesc() {
    if (bc.settings_loaded == 0) return;
    if (!settings_util::settings_writable(settings_util::SettingsSet::scrptr, "The SCRPTR file")) return;
    write_archive_file("SCRPTR", write_scrptr_lines);
}
