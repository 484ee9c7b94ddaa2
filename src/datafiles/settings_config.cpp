// The "scrptr" group: preferences and output settings kept from one run to the next.
#include "settings_config.h"

#include <cstring>
#include <string>
#include <vector>

#include <wx/confbase.h>

#include "blocks.h"
#include "c_numeric_scope.h"
#include "config_access.h"
#include "settings_config_checks.h"
#include "fill_patterns.h"
#include "default_palette.h"
#include "settings_file_io.h"
#include "settings_shared.h"
#include "settings_text.h"
#include "textio.h"
#include "user_seam.h"

// Keeps the preferences in the wxWidgets configuration store, one record per key such as
// scrptr/line01, with the values in a fixed order inside the text. readscconfig fills a
// SettingsValue through five readers, has it checked, stores it in the global blocks and then
// builds the pattern bitmaps. writescconfig formats the global blocks through five writers that
// pair with the readers, so the order of fields in a scan and in the matching put must stay the
// same. The key scrptr/beginningscrptr marks a store that holds these settings; without it nothing
// is read. Some fields stand in two records, and there the one read last decides.
wxConfigBase* gl_config = nullptr;

namespace {

// The number is not padded: stem line24 with n = 3 gives scrptr/line24_3. Readers and writers both
// build their keys here, so the two cannot drift apart.
std::string numbered_key(const char* stem, int n) { return settings_util::format_text("scrptr/%s_%d", stem, n); }

// A negative result of scan leaves all five targets alone. Otherwise n is handed on, so that
// apply_window_record can tell numbers that were read from the zeros v started with.
void read_window_record(const char* key, int* x, int* y, int* width, int* height, int* flag) {
    int v[5] = {0, 0, 0, 0, 0};
    const int n = settings_util::scan(key, {v[0], v[1], v[2], v[3], v[4]});
    if (n < 0) return;
    settings_util::apply_window_record(v, n, x, y, width, height, flag);
}

void read_fill_patterns(settings_util::SettingsValue& v) {
    // Patterns are numbered from 1 and so are the rows within each, which is why rows[0] goes with
    // pattern[1].
    for (int n = 1; n <= cap_fill_patterns; ++n) {
        // Bytes the key does not supply keep the pattern's current rows.
        auto& pattern = v(wxgen.fill_patterns)[n];
        // The rows pass through ints because the pattern itself holds single bytes, which scan is
        // not given here.
        int rows[8];
        for (int r = 0; r < 8; ++r) rows[r] = pattern[r + 1];
        if (settings_util::scan(numbered_key("line24", n).c_str(), {kdx::RecordValue::c_integer(rows[0]), kdx::RecordValue::c_integer(rows[1]), kdx::RecordValue::c_integer(rows[2]), kdx::RecordValue::c_integer(rows[3]), kdx::RecordValue::c_integer(rows[4]), kdx::RecordValue::c_integer(rows[5]), kdx::RecordValue::c_integer(rows[6]), kdx::RecordValue::c_integer(rows[7])}) < 1)
            continue;
        // Only the low byte is kept: 256 becomes 0 and -1 becomes 255.
        for (int r = 0; r < 8; ++r) pattern[r + 1] = static_cast<unsigned char>(rows[r] & 0xFF);
    }
}

// The number of keys follows from import_format_count, so line34 has to be read before this is
// called.
void read_import_names(settings_util::SettingsValue& v) {
    const int count = v(bc.import_format_count) < cap_import_tags ? v(bc.import_format_count) : cap_import_tags;
    // Ten names share a key and the division rounds up: 10 names need 1 key, 11 need 2, 25 need 3.
    // A count of 0 still gives 1, because -1 / 10 is 0 in C++, so the first key is tried even
    // then.
    const int keys = (count - 1) / 10 + 1;
    for (int k = 1; k <= keys; ++k) {
        std::string t;
        // An absent key leaves its ten names as they are, and the keys after it are still read.
        if (!settings_util::config_read(numbered_key("line35", k).c_str(), t)) continue;
        std::vector<std::string> words = settings_util::split_words(t, 10);
        // Names are numbered from 1 across all keys: the first word of key 2 goes to 10 * 2 - 9 +
        // 0 = 11 and its tenth to 20.
        for (std::size_t j = 0; j < words.size(); ++j) settings_util::store_import_name(v(bc.import_format_names), 10 * k - 9 + static_cast<int>(j), words[j], false);
    }
}

// Records 1-11: page, frames, transfer function, pen plotter and its HP-GL commands.
void read_output_records(settings_util::SettingsValue& v) {
    std::string t;
    settings_util::scan("scrptr/line01", {v(wxgen.ps_portrait), v(wxgen.ps_destination), v(wxgen.ps_bw), v(wxgen.output_spare_2), v(wxgen.print_orientation), v(bc.penplot_option), v(wxgen.frame_units), v(wxgen.raster_file_type), v(wxgen.raster_bits), v(wxgen.output_spare_value)});
    // The ratio is derived from the resolutions on this line, so it is worked out again only when
    // at least one number was read.
    if (settings_util::scan("scrptr/line02", {v(wxgen.output_dpi_x), v(wxgen.output_dpi_y), v(wxgen.ps_page_x), v(wxgen.ps_page_y), v(wxgen.ps_margin_x), v(wxgen.ps_margin_y), v(wxgen.ps_dpi)}) >= 1)
        settings_util::update_output_dpi_ratio(v);
    settings_util::scan("scrptr/line03", {v(wxgen.scale_spare_1), v(wxgen.raster_dpi), v(wxgen.raster_frame_x), v(wxgen.raster_frame_y), v(wxgen.print_frame_size_x), v(wxgen.print_frame_size_y), v(wxgen.print_frame_offset_x), v(wxgen.print_frame_offset_y)});
    // The output centre at the end of this record is read again from line31, which comes later and
    // wins when it is there.
    settings_util::scan("scrptr/line04", {v(wxgen.scale_spare_2), v(wxgen.scale_spare_3), v(wxgen.ps_frame_size_x), v(wxgen.ps_frame_size_y), v(wxgen.ps_frame_offset_x), v(wxgen.ps_frame_offset_y), v(wxgen.output_center_x), v(wxgen.output_center_y)});
    // The transfer function has eleven values, 0 to 10, split over two keys: eight in line05 and
    // three in line06.
    double* pt = v(wxgen.ps_transfer);
    settings_util::scan("scrptr/line05", {pt[0], pt[1], pt[2], pt[3], pt[4], pt[5], pt[6], pt[7]});
    settings_util::scan("scrptr/line06", {pt[8], pt[9], pt[10]});
    settings_util::scan("scrptr/line07", {v(wxgen.plotter_pen_type), v(wxgen.single_pen_number), v(wxgen.pen_change_mode), v(wxgen.plotter_speed), v(wxgen.pen_destination), v(wxgen.pen_orientation), v(bc.penplot_speed_option), v(wxgen.plotter_kind)});
    settings_util::scan("scrptr/line08", {v(wxgen.plotter_center_x), v(wxgen.plotter_center_y), v(wxgen.plotter_units_per_inch), v(wxgen.plotter_finish_x), v(wxgen.plotter_finish_y), v(wxgen.pen_frame_size_x), v(wxgen.pen_frame_size_y), v(wxgen.plotter_blank_border)});
    settings_util::scan("scrptr/line09", {v(wxgen.pen_frame_offset_x), v(wxgen.pen_frame_offset_y)});
    // The writer puts a star in place of an empty name, so a star is turned back into an empty
    // string once it is in the field.
    if (settings_util::config_read("scrptr/line10", t)) {
        copy_cut(v(wxgen.plotter_name), t);
        settings_util::star_to_empty(v(wxgen.plotter_name));
    }
    if (settings_util::config_read("scrptr/line11", t)) {
        // The order of these pointers is the order of the words in the record. The sizes below and
        // the list in write_output_records have to follow it.
        char* words_to[8] = {v(wxgen.hpgl_move),  v(wxgen.hpgl_draw),       v(wxgen.hpgl_terminator), v(wxgen.hpgl_raise),
                             v(wxgen.hpgl_speed), v(wxgen.hpgl_pen_select), v(wxgen.hpgl_start),      v(wxgen.hpgl_end)};
        // A char* no longer knows the length of its field, so the sizes are taken from the fields
        // of the global block.
        const std::size_t sizes[8] = {sizeof wxgen.hpgl_move,  sizeof wxgen.hpgl_draw,       sizeof wxgen.hpgl_terminator,
                                      sizeof wxgen.hpgl_raise, sizeof wxgen.hpgl_speed,      sizeof wxgen.hpgl_pen_select,
                                      sizeof wxgen.hpgl_start, sizeof wxgen.hpgl_end};
        std::vector<std::string> words = settings_util::split_words(t, 8);
        // A record with fewer than eight words fills the first fields only; the others keep what
        // they held.
        for (std::size_t i = 0; i < words.size(); ++i) copy_cut(words_to[i], sizes[i], words[i].c_str());
        if (!words.empty())
            for (char* word : words_to) settings_util::star_to_empty(word);
    }
}

// Records 12-23: steps, stereonet radii, view switches, fonts, ports and window states.
void read_view_records(settings_util::SettingsValue& v) {
    std::string t;
    settings_util::scan("scrptr/line12", {v(bc.rotation_value_a), v(bc.rot_step), v(wxgen.device_dpi), v(bc.grid_interval), v(bc.displacement_increment), v(bc.rescale_percent)});
    settings_util::scan("scrptr/line13", {v(bc.stnet_radius_screen), v(bc.stnet_radius_dotmatrix), v(bc.stnet_radius_penplot)});
    settings_util::scan("scrptr/line14", {v(bc.view_kind), v(bc.cartesian_mode), v(bc.edges_in_faces), v(wxgen.screen_bw), v(wxgen.scale_spare_int), v(bc.startup_bw), v(wxgen.units_cm), v(wxgen.ps_background), v(wxgen.beep_on), v(bc.grid_pen), v(bc.grid_pattern), v(wxgen.output_spare_3)});
    // Called whether or not line14 supplied anything, unlike the resolution ratio above, which
    // waits for at least one number.
    settings_util::update_screen_and_units(v);
    {
        // Two colours that are no longer kept still take up the first two places; the writer fills
        // them with zeros. Without these slots grid_color would be read from the wrong place.
        int unused[2];
        settings_util::scan("scrptr/line15", {kdx::RecordValue::hex(unused[0]), kdx::RecordValue::hex(unused[1]), kdx::RecordValue::hex(v(bc.grid_color))});
    }
    settings_util::scan("scrptr/line16", {v(wxgen.print_output_type), v(wxgen.ps_output_type), v(wxgen.pen_output_type), v(wxgen.output_spare_1)});
    {
        // Places 4 and 5 of this record are read and dropped, and written as 0. The auto_redraw
        // before them is read again from line32, which wins.
        int unused[2];
        settings_util::scan("scrptr/line17", {v(wxgen.output_spare_4), v(wxgen.output_spare_5), v(bc.auto_redraw), unused[0], unused[1], v(bc.text_font_size), v(wxgen.ps_transfer_mode), v(bc.hidden_lines_removed), v(bc.list_edge_angles), v(bc.list_detail)});
    }
    // line18 holds two reals that nothing keeps.
    if (settings_util::config_read("scrptr/line19", t)) {
        copy_cut(v(bc.label_font_face), t);
        settings_util::star_to_empty(v(bc.label_font_face));
    }
    if (settings_util::config_read("scrptr/line20", t)) {
        copy_cut(v(bc.font_face2), t);
        settings_util::star_to_empty(v(bc.font_face2));
    }
    // With a single word only the plotter port changes and the printer port stays. The star stands
    // for an empty port, as with the plotter name.
    if (settings_util::config_read("scrptr/line21", t)) {
        std::vector<std::string> words = settings_util::split_words(t, 2);
        if (words.size() >= 1) copy_cut(v(wxgen.plotter_port), words[0]);
        if (words.size() >= 2) copy_cut(v(wxgen.printer_port), words[1]);
        if (!words.empty()) {
            settings_util::star_to_empty(v(wxgen.plotter_port));
            settings_util::star_to_empty(v(wxgen.printer_port));
        }
    }
    // The four window states use elements 1 to 4; element 0 is not kept in the store.
    bc_point* ws = v(bc.window_state);
    settings_util::scan("scrptr/line22", {ws[1].x, ws[1].y, ws[2].x, ws[2].y, ws[3].x, ws[3].y, ws[4].x, ws[4].y});
    settings_util::scan("scrptr/line23", {v(bc.misc_flags_a)[1], v(bc.misc_flags_a)[2], v(bc.misc_flags_a)[3], v(bc.dlgbar_left_shown)});
}

// Records 24-30: fill patterns, palettes, page and print switches, anaglyph colours, data folder.
void read_pattern_and_colour_records(settings_util::SettingsValue& v) {
    std::string t;
    read_fill_patterns(v);
    // Both palettes are numbered in one run from 1 to 2 * palette_colors, and palette_entry finds
    // the entry for n. The colour parts are elements 1 to 3 of what it returns.
    for (int n = 1; n <= 2 * palette_colors; ++n) {
        int* rgb = settings_util::palette_entry(v(bc.color_palettes), n);
        settings_util::scan(numbered_key("line25", n).c_str(), {rgb[1], rgb[2], rgb[3]});
    }
    // Only a result of exactly 0 clears these two settings. A negative result, which
    // read_window_record takes as nothing to apply, leaves them as they were.
    if (settings_util::scan("scrptr/line26", {v(wxgen.output_spare_6), v(wxgen.ps_page_background), v(wxgen.print_ps_page), v(wxgen.print_3d_page), v(wxgen.output_spare_7)}) == 0) {
        v(wxgen.output_spare_6) = 0;
        v(wxgen.ps_page_background) = 0;
    }
    settings_util::scan("scrptr/line27", {v(wxgen.double_buffer), v(wxgen.print_color), v(wxgen.print_background), v(bc.contin_delay), v(bc.contin_axis), v(bc.list_details), v(wxgen.anaglyph_background_white), v(bc.cplane_edges_always)});
    settings_util::scan("scrptr/line28", {v(wxgen.contin_increment), v(wxgen.bar_stereo_angle)});
    // Colour 2 comes before colour 1, here, in the writer and in the DEFAULTS file; putting them
    // in number order in one place would exchange the two.
    settings_util::scan("scrptr/line29", {kdx::RecordValue::hex(v(wxgen.anaglyph_color2)), kdx::RecordValue::hex(v(wxgen.anaglyph_color1))});
    // A directory too long for its field is not cut (that would name another folder): it is ignored.
    if (settings_util::config_read("scrptr/line30", t) && t.size() <= settings_util::data_dir_capacity) {
        copy_cut(v(wxgen.data_dir), t);
        // The default directory follows the data directory for now. line40, read later by
        // read_window_records, replaces it when that key is present.
        v(wxgen.default_dir) = settings_util::to_wx(t);
    }
}

// Records 31-35: output centre, bar and cursor switches, import extensions and names.
void read_import_records(settings_util::SettingsValue& v) {
    std::string t;
    // Reads the output centre for the second time, after line04, so these are the values that
    // remain.
    settings_util::scan("scrptr/line31", {v(wxgen.output_center_x), v(wxgen.output_center_y)});
    // auto_redraw was already read from line17; the value here replaces it.
    settings_util::scan("scrptr/line32", {v(bc.auto_redraw), v(bc.dlgbar_right_shown), v(bc.shading_on), v(wxgen.cursor_kind), v(bc.import_option), v(wxgen.import_symmetry_source), v(bc.import_read_defaults), v(wxgen.cursor_mode)});
    if (settings_util::config_read("scrptr/line33", t)) {
        std::vector<std::string> words = settings_util::split_words(t, settings_util::import_extension_words);
        // All or nothing: an extension belongs to an import format by its position, so a record
        // with a word too few or too many could give formats the wrong extensions.
        if (words.size() == settings_util::import_extension_words)
            for (int i = 0; i < settings_util::import_extension_words; ++i) copy_cut(v(wxgen.import_format_exts)[i], words[i]);
    }
    // The number goes into a local first, so that a count that is unreadable or not accepted
    // leaves the earlier one in v. The names are read next because the number of their keys
    // depends on it.
    int count = 0;
    if (settings_util::scan("scrptr/line34", {count}) == 1 && settings_util::accept_import_name_count(count)) v(bc.import_format_count) = count;
    read_import_names(v);
}

// Records 36-49: window places, page margins, movie, modes, text font and the last extensions.
void read_window_records(settings_util::SettingsValue& v) {
    std::string t;
    // The addresses point into v, so window places go through the same check as everything else
    // before the model takes them.
    read_window_record("scrptr/line36", &v(wxgen.start_window_pos).x, &v(wxgen.start_window_pos).y,
                       &v(wxgen.start_window_pos).width, &v(wxgen.start_window_pos).height, &v(wxgen.start_window_pos).flag);
    read_window_record("scrptr/line37", &v(bc.grax_frame_rect)[1], &v(bc.grax_frame_rect)[2], &v(bc.grax_frame_rect)[3],
                       &v(bc.grax_frame_rect)[4], &v(bc.grax_frame_maximized));
    read_window_record("scrptr/line38", &v(bc.text_frame_rect)[1], &v(bc.text_frame_rect)[2], &v(bc.text_frame_rect)[3],
                       &v(bc.text_frame_rect)[4], &v(bc.text_frame_flag));
    read_window_record("scrptr/line39", &v(bc.third_frame_rect)[1], &v(bc.third_frame_rect)[2], &v(bc.third_frame_rect)[3],
                       &v(bc.third_frame_rect)[4], &v(bc.third_frame_flag));
    // Comes after line30, which also sets the default directory, so a directory kept under this
    // key wins.
    if (settings_util::config_read("scrptr/line40", t)) v(wxgen.default_dir) = settings_util::to_wx(t);
    // The numbering goes from line40 to line42 in the reader and in the writer alike.
    settings_util::scan("scrptr/line42", {v(wxgen.page_orientation), v(wxgen.page_margin_right), v(wxgen.page_margin_left), v(wxgen.page_margin_top), v(wxgen.page_margin_bottom)});
    _winpos& tw = v(wxgen.startup_text_window_pos);
    read_window_record("scrptr/line43", &tw.x, &tw.y, &tw.width, &tw.height, &tw.flag);
    settings_util::scan("scrptr/line44", {v(wxgen.last_import_choice), v(wxgen.list_font_size)});
    settings_util::scan("scrptr/line45", {v(wxgen.movie_frame_x), v(wxgen.movie_frame_y), v(wxgen.movie_increment), v(wxgen.movie_max_rotation), v(wxgen.movie_axis), v(wxgen.movie_fps), v(wxgen.movie_dpi), v(wxgen.movie_pixel_size)});
    settings_util::scan("scrptr/line46", {v(wxgen.omit_save_queries), v(wxgen.auto_recalc), v(wxgen.draw_mode), v(bc.display_mode), v(wxgen.query_on_halt), v(wxgen.no_hw_opengl)});
    _letter& tf = v(wxgen.text_font_desc);
    {
        // The point size is taken as soon as one number is there, but weight, italic and the two
        // extras only when all five are, so that a short record does not set them to the zeros
        // font started with.
        int font[5] = {0, 0, 0, 0, 0};
        const int n = settings_util::scan("scrptr/line47", {font[0], font[1], font[2], font[3], font[4]});
        if (n >= 1) tf.point_size = font[0];
        if (n == 5) {
            tf.weight = font[1];
            tf.italic = font[2];
            tf.extra1 = font[3];
            tf.extra2 = font[4];
        }
    }
    if (settings_util::config_read("scrptr/line48", t)) {
        copy_cut(tf.face_name, t);
        if (std::strcmp(tf.face_name, "*") == 0) copy_cut(v(bc.label_font_face), "courier");
    }
    // These three extensions are stored behind those of line33, starting at index
    // import_extension_words, and again only when the number of words is right.
    if (settings_util::config_read("scrptr/line49", t)) {
        std::vector<std::string> words = settings_util::split_words(t, 3);
        if (words.size() == 3)
            for (int i = 0; i < 3; ++i) copy_cut(v(wxgen.import_format_exts)[settings_util::import_extension_words + i], words[i]);
    }
}

// The records go into v, a value that the model then takes.
void read_scrptr_records(settings_util::SettingsValue& v) {
    // The order of the parts matters: later records override earlier ones for the output centre,
    // auto_redraw and the default directory, so moving a part would change which value wins.
    read_output_records(v);
    read_view_records(v);
    read_pattern_and_colour_records(v);
    read_import_records(v);
    read_window_records(v);
}

// Records 1-11: page, frames, transfer function, pen plotter.
void write_output_records(settings_util::ConfigRecordWriter& w) {
    // The writers take their values straight from the global blocks. Each text lists its fields in
    // the order of the scan with the same key.
    w.put("scrptr/line01", settings_util::exact_format("%d %d %d %d %d %d %d %d %d %d", wxgen.ps_portrait, wxgen.ps_destination,
                                       wxgen.ps_bw, wxgen.output_spare_2, wxgen.print_orientation, bc.penplot_option,
                                       wxgen.frame_units, wxgen.raster_file_type, wxgen.raster_bits,
                                       wxgen.output_spare_value));
    w.put("scrptr/line02", settings_util::exact_format("%f %f %f %f %f %f %f ", wxgen.output_dpi_x, wxgen.output_dpi_y, wxgen.ps_page_x,
                                       wxgen.ps_page_y, wxgen.ps_margin_x, wxgen.ps_margin_y, wxgen.ps_dpi));
    w.put("scrptr/line03", settings_util::exact_format("%f %f %f %f %f %f %f %f ", wxgen.scale_spare_1, wxgen.raster_dpi,
                                       wxgen.raster_frame_x, wxgen.raster_frame_y, wxgen.print_frame_size_x,
                                       wxgen.print_frame_size_y, wxgen.print_frame_offset_x, wxgen.print_frame_offset_y));
    w.put("scrptr/line04", settings_util::exact_format("%f %f %f %f %f %f %f %f", wxgen.scale_spare_2, wxgen.scale_spare_3,
                                       wxgen.ps_frame_size_x, wxgen.ps_frame_size_y, wxgen.ps_frame_offset_x,
                                       wxgen.ps_frame_offset_y, wxgen.output_center_x, wxgen.output_center_y));
    const double* pt = wxgen.ps_transfer;
    w.put("scrptr/line05", settings_util::exact_format("%f %f %f %f %f %f %f %f ", pt[0], pt[1], pt[2], pt[3], pt[4], pt[5], pt[6], pt[7]));
    w.put("scrptr/line06", settings_util::exact_format("%f %f %f ", pt[8], pt[9], pt[10]));
    w.put("scrptr/line07", settings_util::exact_format("%d %d %d %d %d %d %d %d ", wxgen.plotter_pen_type, wxgen.single_pen_number,
                                       wxgen.pen_change_mode, wxgen.plotter_speed, wxgen.pen_destination,
                                       wxgen.pen_orientation, bc.penplot_speed_option, wxgen.plotter_kind));
    w.put("scrptr/line08", settings_util::exact_format("%f %f %f %f %f %f %f %f ", wxgen.plotter_center_x, wxgen.plotter_center_y,
                                       wxgen.plotter_units_per_inch, wxgen.plotter_finish_x, wxgen.plotter_finish_y,
                                       wxgen.pen_frame_size_x, wxgen.pen_frame_size_y, wxgen.plotter_blank_border));
    w.put("scrptr/line09", settings_util::exact_format("%f %f ", wxgen.pen_frame_offset_x, wxgen.pen_frame_offset_y));
    // starred keeps an empty name from being written as an empty value, which put accepts only
    // when its third argument is true.
    w.put("scrptr/line10", settings_util::exact_format("%-s", settings_util::starred(wxgen.plotter_name).c_str()));
    // Each command must show up as a word, even an empty one. If one were left out, the commands
    // after it would move up a place and be read into the wrong fields.
    w.put("scrptr/line11",
          settings_util::exact_format("%-s %-s %-s %-s %-s %-s %-s %-s", settings_util::starred(wxgen.hpgl_move).c_str(), settings_util::starred(wxgen.hpgl_draw).c_str(),
                      settings_util::starred(wxgen.hpgl_terminator).c_str(), settings_util::starred(wxgen.hpgl_raise).c_str(),
                      settings_util::starred(wxgen.hpgl_speed).c_str(), settings_util::starred(wxgen.hpgl_pen_select).c_str(),
                      settings_util::starred(wxgen.hpgl_start).c_str(), settings_util::starred(wxgen.hpgl_end).c_str()));
}

// Records 12-23: steps, stereonet radii, view switches, fonts, ports and window states.
void write_view_records(settings_util::ConfigRecordWriter& w) {
    w.put("scrptr/line12", settings_util::exact_format("%f %f %f %f %f %f ", bc.rotation_value_a, bc.rot_step, wxgen.device_dpi,
                                       bc.grid_interval, bc.displacement_increment, bc.rescale_percent));
    w.put("scrptr/line13", settings_util::exact_format("%f %f %f ", bc.stnet_radius_screen, bc.stnet_radius_dotmatrix,
                                       bc.stnet_radius_penplot));
    w.put("scrptr/line14", settings_util::exact_format("%d %d %d %d %d %d %d %d %d %d %d %d", bc.view_kind, bc.cartesian_mode,
                                       bc.edges_in_faces, wxgen.screen_bw, wxgen.scale_spare_int, bc.startup_bw,
                                       wxgen.units_cm, wxgen.ps_background, wxgen.beep_on, bc.grid_pen,
                                       bc.grid_pattern, wxgen.output_spare_3));
    // The two zeros fill the places that read_view_records drops, which keeps grid_color third.
    w.put("scrptr/line15", settings_util::exact_format("%08lX %08lX %08lX", 0ul, 0ul, settings_util::hex_value(bc.grid_color)));
    w.put("scrptr/line16", settings_util::exact_format("%d %d %d %d", wxgen.print_output_type, wxgen.ps_output_type,
                                       wxgen.pen_output_type, wxgen.output_spare_1));
    w.put("scrptr/line17", settings_util::exact_format("%d %d %d %d %d %d %d %d %d %d ", wxgen.output_spare_4, wxgen.output_spare_5,
                                       bc.auto_redraw, 0, 0, bc.text_font_size, wxgen.ps_transfer_mode,
                                       bc.hidden_lines_removed, bc.list_edge_angles, bc.list_detail));
    // Two zeros under a key that the readers here do not ask for.
    w.put("scrptr/line18", settings_util::exact_format("%f %f ", 0.0, 0.0));
    w.put("scrptr/line19", settings_util::exact_format("%-s", settings_util::starred(bc.label_font_face).c_str()));
    w.put("scrptr/line20", settings_util::exact_format("%-s", settings_util::starred(bc.font_face2).c_str()));
    // Both ports are starred for the sake of position: with an empty plotter port left out, the
    // printer port would be read as the first word.
    w.put("scrptr/line21", settings_util::exact_format("%s %s", settings_util::starred(wxgen.plotter_port).c_str(), settings_util::starred(wxgen.printer_port).c_str()));
    const bc_point* ws = bc.window_state;
    w.put("scrptr/line22", settings_util::exact_format("%d %d %d %d %d %d %d %d", ws[1].x, ws[1].y, ws[2].x, ws[2].y, ws[3].x, ws[3].y,
                                       ws[4].x, ws[4].y));
    w.put("scrptr/line23", settings_util::exact_format("%d %d %d %d", bc.misc_flags_a[1], bc.misc_flags_a[2], bc.misc_flags_a[3],
                                       bc.dlgbar_left_shown));
}

// Records 24-30: fill patterns, palettes, page and print switches, anaglyph colours, data folder.
void write_pattern_and_colour_records(settings_util::ConfigRecordWriter& w) {
    for (int n = 1; n <= cap_fill_patterns; ++n) {
        const unsigned char* p = wxgen.fill_patterns[n];
        // A byte has at most three digits, so a width of 4 leaves a blank before each number and
        // the reader can tell them apart; 255 is written with one blank in front.
        w.put(numbered_key("line24", n).c_str(),
              settings_util::exact_format("%4u%4u%4u%4u%4u%4u%4u%4u", p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]));
    }
    for (int n = 1; n <= 2 * palette_colors; ++n) {
        const int* rgb = settings_util::palette_entry(bc.color_palettes, n);
        // There is no blank between the formats, so the width of 4 has to supply it. That holds
        // for colour parts from -99 to 999; a longer number would run into the one before it.
        w.put(numbered_key("line25", n).c_str(), settings_util::exact_format("%4d%4d%4d", rgb[1], rgb[2], rgb[3]));
    }
    w.put("scrptr/line26", settings_util::exact_format("%d %d %d %d %d", wxgen.output_spare_6, wxgen.ps_page_background,
                                       wxgen.print_ps_page, wxgen.print_3d_page, wxgen.output_spare_7));
    w.put("scrptr/line27", settings_util::exact_format("%d %d %d %d %d %d %d %d", wxgen.double_buffer, wxgen.print_color,
                                       wxgen.print_background, bc.contin_delay, bc.contin_axis, bc.list_details,
                                       wxgen.anaglyph_background_white, bc.cplane_edges_always));
    w.put("scrptr/line28", settings_util::exact_format("%f %f", wxgen.contin_increment, wxgen.bar_stereo_angle));
    w.put("scrptr/line29", settings_util::exact_format("%08lX %08lX", settings_util::hex_value(wxgen.anaglyph_color2), settings_util::hex_value(wxgen.anaglyph_color1)));
    // An empty directory or face is a valid setting: written as an empty value, not a failure.
    w.put("scrptr/line30", settings_util::exact_format("%s", wxgen.data_dir), true);
}

// Records 31-35: output centre, bar and cursor switches, import extensions and names.
void write_import_records(settings_util::ConfigRecordWriter& w) {
    w.put("scrptr/line31", settings_util::exact_format("%8.5f %8.5f ", wxgen.output_center_x, wxgen.output_center_y));
    w.put("scrptr/line32", settings_util::exact_format("%5d %5d %5d %5d %5d %5d %5d %5d", bc.auto_redraw, bc.dlgbar_right_shown,
                                       bc.shading_on, wxgen.cursor_kind, bc.import_option, wxgen.import_symmetry_source,
                                       bc.import_read_defaults, wxgen.cursor_mode));
    std::string exts;
    // Only the first extension goes without a leading blank, which gives words parted by single
    // blanks. The reader takes the record only if it finds exactly import_extension_words of them.
    for (int i = 0; i < settings_util::import_extension_words; ++i) exts += settings_util::exact_format(i == 0 ? "%s" : " %s", wxgen.import_format_exts[i]);
    w.put("scrptr/line33", exts);
    // The count is held between 0 and cap_import_tags before it is written, and the same held
    // count limits the loop over the names below.
    int count = bc.import_format_count;
    if (count < 0) count = 0;
    if (count > cap_import_tags) count = cap_import_tags;
    w.put("scrptr/line34", settings_util::exact_format("%d", count));
    std::string names;
    int key = 1;
    // Names are collected and written out after each tenth. With 25 names, key 1 holds names 1 to
    // 10, key 2 holds 11 to 20, and the last five are left for the put after the loop.
    for (int i = 1; i <= count; ++i) {
        names += " " + settings_util::import_name_word(bc.import_format_names[i]);
        if (i % 10 == 0) {
            // key++ hands the present number to this key and moves on, so that after the loop key
            // already names the one for the remainder.
            w.put(numbered_key("line35", key++).c_str(), names);
            names.clear();
        }
    }
    // Skipped when the count is a multiple of ten, 0 included: everything has been written by then
    // and an extra key would be empty.
    if (!names.empty()) w.put(numbered_key("line35", key).c_str(), names);
}

// Records 36-49: window places, page margins, movie, modes, text font and the last extensions.
void write_window_records(settings_util::ConfigRecordWriter& w) {
    const _winpos& sw = wxgen.start_window_pos;
    // The five values go in the order x, y, width, height, flag, in which read_window_record hands
    // them back.
    w.put("scrptr/line36", settings_util::window_record_text(sw.x, sw.y, sw.width, sw.height, sw.flag));
    w.put("scrptr/line37", settings_util::window_record_text(bc.grax_frame_rect[1], bc.grax_frame_rect[2], bc.grax_frame_rect[3],
                                         bc.grax_frame_rect[4], bc.grax_frame_maximized));
    w.put("scrptr/line38", settings_util::window_record_text(bc.text_frame_rect[1], bc.text_frame_rect[2], bc.text_frame_rect[3],
                                         bc.text_frame_rect[4], bc.text_frame_flag));
    w.put("scrptr/line39", settings_util::window_record_text(bc.third_frame_rect[1], bc.third_frame_rect[2], bc.third_frame_rect[3],
                                         bc.third_frame_rect[4], bc.third_frame_flag));
    // The third argument allows an empty directory, as for line30.
    w.put("scrptr/line40", settings_util::from_wx(wxgen.default_dir), true);
    w.put("scrptr/line42", settings_util::exact_format(" %d %f %f %f %f", wxgen.page_orientation, wxgen.page_margin_right,
                                       wxgen.page_margin_left, wxgen.page_margin_top, wxgen.page_margin_bottom));
    const _winpos& tw = wxgen.startup_text_window_pos;
    w.put("scrptr/line43", settings_util::window_record_text(tw.x, tw.y, tw.width, tw.height, tw.flag));
    w.put("scrptr/line44", settings_util::exact_format(" %d %d", wxgen.last_import_choice, wxgen.list_font_size));
    w.put("scrptr/line45", settings_util::exact_format(" %f %f %f %f %d %d %d %d ", wxgen.movie_frame_x, wxgen.movie_frame_y,
                                       wxgen.movie_increment, wxgen.movie_max_rotation, wxgen.movie_axis,
                                       wxgen.movie_fps, wxgen.movie_dpi, wxgen.movie_pixel_size));
    w.put("scrptr/line46", settings_util::exact_format("%d %d %d %d %d %d", wxgen.omit_save_queries, wxgen.auto_recalc,
                                       wxgen.draw_mode, bc.display_mode, wxgen.query_on_halt, wxgen.no_hw_opengl));
    const _letter& tf = wxgen.text_font_desc;
    w.put("scrptr/line47", settings_util::exact_format(" %d %d %d %d %d", tf.point_size, tf.weight, tf.italic, tf.extra1, tf.extra2));
    w.put("scrptr/line48", settings_util::exact_format("%-s", tf.face_name), true);
    // Writes the three extensions that follow those of line33; the reader wants exactly three
    // words here.
    w.put("scrptr/line49", settings_util::exact_format(" %s %s %s", wxgen.import_format_exts[settings_util::import_extension_words],
                                       wxgen.import_format_exts[settings_util::import_extension_words + 1],
                                       wxgen.import_format_exts[settings_util::import_extension_words + 2]));
}

// No part reports a failure by itself. They share w, which writescconfig asks once after the last
// record.
void write_scrptr_records(settings_util::ConfigRecordWriter& w) {
    write_output_records(w);
    write_view_records(w);
    write_pattern_and_colour_records(w);
    write_import_records(w);
    write_window_records(w);
}

}  // namespace

// Returns false, with the blocks untouched, when the store does not hold the marker key. Otherwise
// it returns true, even if some values were refused and put back; those are told to the user.
bool readscconfig() {
    if (!settings_util::config_has("scrptr/beginningscrptr")) return false;
    // Numbers in the store are written with a decimal point, so they must be read the same way
    // whatever the user's locale is.
    CNumericScope numbers;
    // The default patterns and palettes are loaded before the value is made, so that an entry
    // without a key of its own ends up with its default and not with what an earlier read left.
    load_default_fill_patterns();
    defltpal();
    settings_util::SettingsValue read;
    read_scrptr_records(read);
    // The ratio and the screen and unit settings were derived while the records were being read,
    // perhaps from numbers that have now been put back, so they are derived once more from the
    // corrected ones.
    if (settings_util::put_back_out_of_range(settings_util::SettingsSet::scrptr, read)) {
        settings_util::update_output_dpi_ratio(read);
        settings_util::update_screen_and_units(read);
    }
    // Up to this point the records have only changed the value; this step hands it to the global
    // blocks as a whole.
    read.store();
    // Takes no argument and so cannot see the value read; it has to wait until store() has put the
    // new patterns in place.
    make_pattern_bitmaps();
    settings_util::finish_settings_read();
    settings_util::report_settings_problems();
    return true;
}

// Returns true only when every record was written. When the set may not be written it returns
// false before a writer is made, so the store stays as it was.
bool writescconfig() {
    if (!settings_util::settings_writable(settings_util::SettingsSet::scrptr, "The SCRPTR part of the Config file")) return false;
    CNumericScope numbers;
    settings_util::ConfigRecordWriter w;
    // Without this marker readscconfig would ignore all the records that follow.
    w.put("scrptr/beginningscrptr", "present");
    write_scrptr_records(w);
    // Failures are gathered in w and asked for once, so a record that fails does not keep the
    // later ones from being tried, and the user gets one message instead of many.
    if (!w.ok()) {
        kaldex::ask("Error writing SCRPTR part of Config file", "Message", wxOK);
        return false;
    }
    return true;
}
