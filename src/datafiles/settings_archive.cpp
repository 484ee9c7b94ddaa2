// The archive settings file "SCRPTR": the records of the "scrptr" group, one per line.
#include "settings_archive.h"

#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blocks.h"
#include "c_numeric_scope.h"
#include "constants.h"
#include "fill_patterns.h"
#include "default_palette.h"
#include "input_file.h"
#include "listing.h"
#include "record_line.h"
#include "settings_config_checks.h"
#include "settings_file_io.h"
#include "settings_shared.h"
#include "settings_text.h"
#include "textio.h"
#include "user_seam.h"

namespace {

// Only blanks and tabs at the front go; those inside or at the end stay, and a text of nothing
// else becomes empty. The data folder needs this, as it is written with a blank before it.
void strip_leading_blanks(std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    text.erase(0, i);
}

using settings_util::RecordLines;
using kdx::RecordValue;

// A word record into its fields: the words of fields[i] cut to sizes[i], "*" read as empty.
template <std::size_t N>
bool word_record(RecordLines& r, char* const (&fields)[N], const std::size_t (&sizes)[N]) {
    // Each value pairs a field with its own size, so fields and sizes must run in the same order.
    std::vector<RecordValue> values;
    for (std::size_t i = 0; i < N; ++i) values.emplace_back(fields[i], sizes[i]);
    if (!r.record(values.data(), N)) return false;
    // The writer puts "*" for an empty word, since an empty one would vanish between the blanks
    // and move the words after it one field forward.
    for (char* field : fields) settings_util::star_to_empty(field);
    return true;
}

// A window record " x y width height flag": taken whole, the flag 1 when non-zero.
bool window_record(RecordLines& r, int* x, int* y, int* width, int* height, int* flag) {
    // A local copy takes the five numbers, so a damaged line cannot leave a window with a new x
    // and an old width.
    int v[5] = {*x, *y, *width, *height, *flag};
    if (!r.record({v[0], v[1], v[2], v[3], v[4]})) return false;
    // A line that is not whole still returns true: it was consumed, and the next record can be
    // read. False is kept for the end of the file.
    if (r.last().whole()) settings_util::apply_window_record(v, 5, x, y, width, height, flag);
    return true;
}

// The records go into v, a value that the model takes once it is checked. Each function returns
// false when the file ends before its records; a line whose record is not whole is noted by r and
// keeps its values.

// Records 1-4: PostScript page, raster and print frames.
bool read_page_records(RecordLines& r, settings_util::SettingsValue& v) {
    // v(field) stands for the field's place in the value being read; the model itself stays
    // unchanged until readsc stores that value. The order of the fields is the file format:
    // write_output_records prints the same ten in the same order, so both must change together.
    if (!r.record({v(wxgen.ps_portrait), v(wxgen.ps_destination), v(wxgen.ps_bw), v(wxgen.output_spare_2),
                   v(wxgen.print_orientation), v(bc.penplot_option), v(wxgen.frame_units), v(wxgen.raster_file_type),
                   v(wxgen.raster_bits), v(wxgen.output_spare_value)}))
        return false;
    if (!r.record({v(wxgen.output_dpi_x), v(wxgen.output_dpi_y), v(wxgen.ps_page_x), v(wxgen.ps_page_y),
                   v(wxgen.ps_margin_x), v(wxgen.ps_margin_y), v(wxgen.ps_dpi)}))
        return false;
    // The ratio depends on numbers of this record, so it is renewed only when the record was
    // taken.
    if (r.last().whole()) settings_util::update_output_dpi_ratio(v);
    if (!r.record({v(wxgen.scale_spare_1), v(wxgen.raster_dpi), v(wxgen.raster_frame_x), v(wxgen.raster_frame_y),
                   v(wxgen.print_frame_size_x), v(wxgen.print_frame_size_y), v(wxgen.print_frame_offset_x),
                   v(wxgen.print_frame_offset_y)}))
        return false;
    // The output centre is also read by read_import_records. That later record wins when it is
    // whole, and it is written with five decimals against six here: 1.234567 comes back as
    // 1.23457.
    return r.record({v(wxgen.scale_spare_2), v(wxgen.scale_spare_3), v(wxgen.ps_frame_size_x), v(wxgen.ps_frame_size_y),
                     v(wxgen.ps_frame_offset_x), v(wxgen.ps_frame_offset_y), v(wxgen.output_center_x),
                     v(wxgen.output_center_y)});
}

// Records 5-11: PostScript transfer function, pen plotter and its HP-GL commands.
bool read_transfer_and_plotter_records(RecordLines& r, settings_util::SettingsValue& v) {
    // The eleven transfer numbers fill indexes 0 to 10 and are split over two lines, eight and
    // three.
    double* pt = v(wxgen.ps_transfer);
    if (!r.record({pt[0], pt[1], pt[2], pt[3], pt[4], pt[5], pt[6], pt[7]})) return false;
    if (!r.record({pt[8], pt[9], pt[10]})) return false;
    if (!r.record({v(wxgen.plotter_pen_type), v(wxgen.single_pen_number), v(wxgen.pen_change_mode),
                   v(wxgen.plotter_speed), v(wxgen.pen_destination), v(wxgen.pen_orientation),
                   v(bc.penplot_speed_option), v(wxgen.plotter_kind)}))
        return false;
    if (!r.record({v(wxgen.plotter_center_x), v(wxgen.plotter_center_y), v(wxgen.plotter_units_per_inch),
                   v(wxgen.plotter_finish_x), v(wxgen.plotter_finish_y), v(wxgen.pen_frame_size_x),
                   v(wxgen.pen_frame_size_y), v(wxgen.plotter_blank_border)}))
        return false;
    if (!r.record({v(wxgen.pen_frame_offset_x), v(wxgen.pen_frame_offset_y)})) return false;
    std::string t;
    // The name is taken as a line of text, not as a word record, so it may hold blanks.
    if (!r.text(t)) return false;
    strip_leading_blanks(t);
    copy_cut(v(wxgen.plotter_name), t);
    settings_util::star_to_empty(v(wxgen.plotter_name));
    // The eight words share one line. This list, the sizes below and the print in
    // write_output_records must keep the same order.
    char* const hpgl[8] = {v(wxgen.hpgl_move),  v(wxgen.hpgl_draw),       v(wxgen.hpgl_terminator), v(wxgen.hpgl_raise),
                           v(wxgen.hpgl_speed), v(wxgen.hpgl_pen_select), v(wxgen.hpgl_start),      v(wxgen.hpgl_end)};
    // The sizes come from the fields themselves, because the pointers in hpgl no longer carry the
    // array lengths.
    const std::size_t hpgl_sizes[8] = {sizeof wxgen.hpgl_move,  sizeof wxgen.hpgl_draw,       sizeof wxgen.hpgl_terminator,
                                       sizeof wxgen.hpgl_raise, sizeof wxgen.hpgl_speed,      sizeof wxgen.hpgl_pen_select,
                                       sizeof wxgen.hpgl_start, sizeof wxgen.hpgl_end};
    return word_record(r, hpgl, hpgl_sizes);
}

// Records 12-23: steps, stereonet radii, view switches, fonts, ports and window states.
bool read_view_records(RecordLines& r, settings_util::SettingsValue& v) {
    if (!r.record({v(bc.rotation_value_a), v(bc.rot_step), v(wxgen.device_dpi), v(bc.grid_interval),
                   v(bc.displacement_increment), v(bc.rescale_percent)}))
        return false;
    if (!r.record({v(bc.stnet_radius_screen), v(bc.stnet_radius_dotmatrix), v(bc.stnet_radius_penplot)})) return false;
    if (!r.record({v(bc.view_kind), v(bc.cartesian_mode), v(bc.edges_in_faces), v(wxgen.screen_bw),
                   v(wxgen.scale_spare_int), v(bc.startup_bw), v(wxgen.units_cm), v(wxgen.ps_background),
                   v(wxgen.beep_on), v(bc.grid_pen), v(bc.grid_pattern), v(wxgen.output_spare_3)}))
        return false;
    // Brings what depends on these switches up to date, again only if the line was taken.
    if (r.last().whole()) settings_util::update_screen_and_units(v);
    int unused[2];
    // The first two words are read only to reach the grid colour behind them; the writer prints
    // zero for both.
    if (!r.record({RecordValue::hex(unused[0]), RecordValue::hex(unused[1]), RecordValue::hex(v(bc.grid_color))}))
        return false;
    if (!r.record({v(wxgen.print_output_type), v(wxgen.ps_output_type), v(wxgen.pen_output_type), v(wxgen.output_spare_1)}))
        return false;
    // unused holds two places here as well, so that the font size and the switches behind it are
    // matched to the right numbers. auto_redraw comes again in read_import_records, where a whole
    // record replaces this value.
    if (!r.record({v(wxgen.output_spare_4), v(wxgen.output_spare_5), v(bc.auto_redraw), unused[0], unused[1],
                   v(bc.text_font_size), v(wxgen.ps_transfer_mode), v(bc.hidden_lines_removed), v(bc.list_edge_angles),
                   v(bc.list_detail)}))
        return false;
    double unused_reals[2];
    // A line of two numbers that are dropped; it still has to be consumed, or the font name after
    // it would be read from the wrong line.
    if (!r.record({unused_reals[0], unused_reals[1]})) return false;
    std::string t;
    if (!r.text(t)) return false;
    strip_leading_blanks(t);
    copy_cut(v(bc.label_font_face), t);
    settings_util::star_to_empty(v(bc.label_font_face));
    if (!r.text(t)) return false;
    copy_cut(v(bc.font_face2), t);
    settings_util::star_to_empty(v(bc.font_face2));
    char* const ports[2] = {v(wxgen.plotter_port), v(wxgen.printer_port)};
    if (!word_record(r, ports, {sizeof wxgen.plotter_port, sizeof wxgen.printer_port})) return false;
    // The file holds elements 1 to 4 only; element 0 is neither read nor written. The same goes
    // for misc_flags_a below, which starts at 1.
    bc_point* ws = v(bc.window_state);
    if (!r.record({ws[1].x, ws[1].y, ws[2].x, ws[2].y, ws[3].x, ws[3].y, ws[4].x, ws[4].y})) return false;
    return r.record({v(bc.misc_flags_a)[1], v(bc.misc_flags_a)[2], v(bc.misc_flags_a)[3], v(bc.dlgbar_left_shown)});
}

// Records 24-30: fill patterns, palettes, page and print switches, anaglyph colours, data folder.
bool read_pattern_and_colour_records(RecordLines& r, settings_util::SettingsValue& v, bool& patterns_read) {
    // One line for each pattern. The eight rows land in a local array first, so a damaged line
    // leaves its pattern entirely as it was.
    for (int n = 1; n <= cap_fill_patterns; ++n) {
        auto& pattern = v(wxgen.fill_patterns)[n];
        int rows[8];
        if (!r.record({RecordValue::c_integer(rows[0]), RecordValue::c_integer(rows[1]), RecordValue::c_integer(rows[2]),
                       RecordValue::c_integer(rows[3]), RecordValue::c_integer(rows[4]), RecordValue::c_integer(rows[5]),
                       RecordValue::c_integer(rows[6]), RecordValue::c_integer(rows[7])}))
            return false;
        // Rows are stored from index 1. The mask keeps the low eight bits of a number that does
        // not fit a byte: 300 becomes 44 and -1 becomes 255.
        if (r.last().whole())
            for (int i = 0; i < 8; ++i) pattern[i + 1] = static_cast<unsigned char>(rows[i] & 0xFF);
    }
    // Reached once the lines of all patterns were consumed, even if some of them were damaged and
    // kept their old rows. readsc builds the bitmaps only when this is set.
    patterns_read = true;
    // n counts through both palettes as one list, so the entries of the second follow those of the
    // first. The components sit at indexes 1 to 3 of an entry.
    for (int n = 1; n <= 2 * palette_colors; ++n) {
        int* rgb = settings_util::palette_entry(v(bc.color_palettes), n);
        if (!r.record({rgb[1], rgb[2], rgb[3]})) return false;
    }
    if (!r.record({v(wxgen.output_spare_6), v(wxgen.ps_page_background), v(wxgen.print_ps_page), v(wxgen.print_3d_page),
                   v(wxgen.output_spare_7)}))
        return false;
    // Picks out a line on which no number was found: no value was taken, there is no surplus, and
    // the word that stopped the read is empty or does not begin a number. A line that stops at a
    // number stays a fault.
    if (r.last().values == 0 && r.last().fault != kdx::RecordRead::Fault::extra &&
        (r.last().word.empty() || !kdx::number_word_at(r.last().word.c_str()))) {
        // A record without numbers reads as two zeros, not as damage.
        r.forget_last_fault();
        // Only the first two fields are cleared; the other three of this record keep their values.
        // Since the fault is forgotten, readsc reports nothing for the line.
        v(wxgen.output_spare_6) = 0;
        v(wxgen.ps_page_background) = 0;
    }
    if (!r.record({v(wxgen.double_buffer), v(wxgen.print_color), v(wxgen.print_background), v(bc.contin_delay),
                   v(bc.contin_axis), v(bc.list_details), v(wxgen.anaglyph_background_white), v(bc.cplane_edges_always)}))
        return false;
    if (!r.record({v(wxgen.contin_increment), v(wxgen.bar_stereo_angle)})) return false;
    // The second colour stands before the first in the file. The writer does the same; turning
    // round only one side would exchange the two colours.
    if (!r.record({RecordValue::hex(v(wxgen.anaglyph_color2)), RecordValue::hex(v(wxgen.anaglyph_color1))})) return false;
    std::string t;
    if (!r.text(t)) return false;
    strip_leading_blanks(t);
    // A directory too long for its field is not cut (that would name another folder): it is ignored.
    if (t.size() <= settings_util::data_dir_capacity) {
        // Both forms of the folder are set together. read_window_records later sets default_dir
        // again from a line of its own, while data_dir keeps this text.
        copy_cut(v(wxgen.data_dir), t);
        v(wxgen.default_dir) = settings_util::to_wx(t);
    }
    return true;
}

// Records 31-35: output centre, bar and cursor switches, import extensions and names.
bool read_import_records(RecordLines& r, settings_util::SettingsValue& v) {
    if (!r.record({v(wxgen.output_center_x), v(wxgen.output_center_y)})) return false;
    if (!r.record({v(bc.auto_redraw), v(bc.dlgbar_right_shown), v(bc.shading_on), v(wxgen.cursor_kind),
                   v(bc.import_option), v(wxgen.import_symmetry_source), v(bc.import_read_defaults),
                   v(wxgen.cursor_mode)}))
        return false;
    auto& exts = v(wxgen.import_format_exts);
    std::vector<RecordValue> words;
    // Takes the leading part of the extension table. The three entries after it are the last
    // record of the file, read at the end of read_window_records.
    for (int i = 0; i < settings_util::import_extension_words; ++i) words.emplace_back(exts[i], sizeof exts[i]);
    if (!r.record(words.data(), words.size())) return false;
    // The count is read into a local variable, so a damaged line cannot change the count in the
    // model.
    int in_file = 0;
    if (!r.record({in_file})) return false;
    // Without its count the lines of names cannot be told from the records after them.
    if (!r.last().whole()) return false;
    // count goes into the check by reference and may come back smaller. From here on in_file tells
    // how many names to read, and count how many to store.
    int count = in_file;
    if (!settings_util::accept_import_name_count(count)) {
        r.note("holds the name count " + std::to_string(in_file) + ", which is no count");
        return false;
    }
    v(bc.import_format_count) = count;
    // Every name the file lists is read, ten a line, so the records after them stay in step; the
    // names past the table are passed over.
    for (int first = 1; first <= in_file; first += 10) {
        // With in_file 23 the lines start at names 1, 11 and 21 and hold 10, 10 and 3 names.
        const int on_line = in_file - first + 1 < 10 ? in_file - first + 1 : 10;
        // With room for only 15 of those 23 names, kept is 10, then 5, then 0.
        const int kept = first > count ? 0 : count - first + 1 < on_line ? count - first + 1 : on_line;
        std::string names[10];
        std::vector<RecordValue> values(names, names + kept);
        // Where the table ends in the middle of a line, the names behind that point are surplus on
        // purpose and must not count as a fault.
        const kdx::RecordTail rest = kept < on_line ? kdx::RecordTail::ignored : kdx::RecordTail::numbers_end;
        // With nothing to keep, the line is still read as text, to reach the next record; names[0]
        // is then only a place to put it.
        if (!(kept > 0 ? r.record(values.data(), values.size(), rest) : r.text(names[0]))) return false;
        // A damaged line of names stores none of them, but the loop goes on, because the line
        // itself was consumed.
        if (kept == 0 || !r.last().whole()) continue;
        // first + j is the index in the table, which counts from 1: the third name of the second
        // line goes to 13.
        for (int j = 0; j < kept; ++j) settings_util::store_import_name(v(bc.import_format_names), first + j, names[j], true);
    }
    return true;
}

// Records 36-49: window places, page margins, movie, text font and the last extensions.
bool read_window_records(RecordLines& r, settings_util::SettingsValue& v) {
    _winpos& sw = v(wxgen.start_window_pos);
    // Each window keeps its place as x, y, width and height with a flag. The frames after this one
    // hold the four numbers at indexes 1 to 4 of an array and the flag in a separate field.
    if (!window_record(r, &sw.x, &sw.y, &sw.width, &sw.height, &sw.flag)) return false;
    int* grax = v(bc.grax_frame_rect);
    if (!window_record(r, &grax[1], &grax[2], &grax[3], &grax[4], &v(bc.grax_frame_maximized))) return false;
    int* text = v(bc.text_frame_rect);
    if (!window_record(r, &text[1], &text[2], &text[3], &text[4], &v(bc.text_frame_flag))) return false;
    int* third = v(bc.third_frame_rect);
    if (!window_record(r, &third[1], &third[2], &third[3], &third[4], &v(bc.third_frame_flag))) return false;
    std::string t;
    if (!r.text(t)) return false;
    strip_leading_blanks(t);
    // Replaces the folder that the data folder record has set, even when this line is empty.
    v(wxgen.default_dir) = settings_util::to_wx(t);
    if (!r.record({v(wxgen.page_orientation), v(wxgen.page_margin_right), v(wxgen.page_margin_left),
                   v(wxgen.page_margin_top), v(wxgen.page_margin_bottom)}))
        return false;
    _winpos& tw = v(wxgen.startup_text_window_pos);
    if (!window_record(r, &tw.x, &tw.y, &tw.width, &tw.height, &tw.flag)) return false;
    if (!r.record({v(wxgen.last_import_choice)})) return false;
    if (!r.record({v(wxgen.movie_frame_x), v(wxgen.movie_frame_y), v(wxgen.movie_increment), v(wxgen.movie_max_rotation),
                   v(wxgen.movie_axis), v(wxgen.movie_fps), v(wxgen.movie_dpi), v(wxgen.movie_pixel_size)}))
        return false;
    if (!r.record({v(wxgen.omit_save_queries), v(wxgen.auto_recalc)})) return false;
    // The point size is kept as soon as it reads, the other four only when all five do.
    _letter& tf = v(wxgen.text_font_desc);
    // Starts from the present values, and the record goes here rather than into tf, so that the
    // tests below decide what is taken over.
    int font[5] = {tf.point_size, tf.weight, tf.italic, tf.extra1, tf.extra2};
    if (!r.record({font[0], font[1], font[2], font[3], font[4]}, kdx::RecordTail::numbers_end, kdx::RecordFill::leading))
        return false;
    // The line "12 400 x" sets the size to 12 and leaves the weight alone. A sixth number makes
    // the line doubtful as a whole, and then not even the size is taken.
    if (r.last().values >= 1 && r.last().fault != kdx::RecordRead::Fault::extra) tf.point_size = font[0];
    if (r.last().whole()) {
        tf.weight = font[1];
        tf.italic = font[2];
        tf.extra1 = font[3];
        tf.extra2 = font[4];
    }
    if (!r.text(t)) return false;
    copy_cut(tf.face_name, t);
    // A face name of "*" also resets the label font that read_view_records took earlier. The "*"
    // itself stays in face_name and is written back as it is.
    if (std::strcmp(tf.face_name, "*") == 0) copy_cut(v(bc.label_font_face), "courier");
    auto& exts = v(wxgen.import_format_exts);
    const int last = settings_util::import_extension_words;
    // These are the three entries behind those of read_import_records; together the two records
    // fill the table up to index last + 2.
    return r.record({{exts[last], sizeof exts[last]}, {exts[last + 1], sizeof exts[last + 1]},
                     {exts[last + 2], sizeof exts[last + 2]}});
}

// The records into v; patterns_read is set once the 64 pattern rows were read.
bool read_scrptr_lines(RecordLines& r, settings_util::SettingsValue& v, bool& patterns_read) {
    // The file has no keys: a line gets its meaning from its position alone. The groups must
    // therefore run in the order of write_scrptr_lines, and the first one that fails ends the
    // read, as the place of the lines after it is no longer known.
    return read_page_records(r, v) &&
           read_transfer_and_plotter_records(r, v) &&
           read_view_records(r, v) &&
           read_pattern_and_colour_records(r, v, patterns_read) &&
           read_import_records(r, v) &&
           read_window_records(r, v);
}

// Records 1-11: page, frames, transfer function, pen plotter.
void write_output_records(settings_util::SafeFileWriter& f) {
    f.print("%d %d %d %d %d %d %d %d %d %d \n", wxgen.ps_portrait, wxgen.ps_destination, wxgen.ps_bw,
            wxgen.output_spare_2, wxgen.print_orientation, bc.penplot_option, wxgen.frame_units,
            wxgen.raster_file_type, wxgen.raster_bits, wxgen.output_spare_value);
    // %f keeps six decimals. Its decimal sign follows the locale, which is why write_archive_file
    // sets the numeric scope before it calls these functions.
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
    // An empty word goes out as "*". Were the raise command left out, the reader would take the
    // speed command in its place and find one word too few.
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
    // The two zeros fill the places that the reader skips. The colour is padded to eight
    // hexadecimal digits: 255 is written as 000000FF.
    f.print("%08lX %08lX %08lX\n", 0ul, 0ul, settings_util::hex_value(bc.grid_color));
    f.print("%d %d %d %d\n", wxgen.print_output_type, wxgen.ps_output_type, wxgen.pen_output_type,
            wxgen.output_spare_1);
    // The fourth and fifth numbers are fixed zeros for places that the reader drops; without them
    // the font size would be read from the wrong position.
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
        // The width is all that separates the numbers. A byte has at most three digits, so at
        // least one blank stays in front: 255, 0 and 7 give " 255   0   7".
        f.print("%4u%4u%4u%4u%4u%4u%4u%4u\n", p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    }
    for (int n = 1; n <= 2 * palette_colors; ++n) {
        const int* rgb = settings_util::palette_entry(bc.color_palettes, n);
        // Here too only the width separates the numbers, so a component has to stay between -99
        // and 999; 1000 would run into the number before it.
        f.print("%4d%4d%4d\n", rgb[1], rgb[2], rgb[3]);
    }
    f.print(" %d %d %d %d %d\n", wxgen.output_spare_6, wxgen.ps_page_background, wxgen.print_ps_page,
            wxgen.print_3d_page, wxgen.output_spare_7);
    f.print(" %d %d %d %d %d %d %d %d\n", wxgen.double_buffer, wxgen.print_color, wxgen.print_background,
            bc.contin_delay, bc.contin_axis, bc.list_details, wxgen.anaglyph_background_white,
            bc.cplane_edges_always);
    f.print("%f %f\n", wxgen.contin_increment, wxgen.bar_stereo_angle);
    f.print("%08lX %08lX\n", settings_util::hex_value(wxgen.anaglyph_color2), settings_util::hex_value(wxgen.anaglyph_color1));
    // The folder is written without a "*" for empty: the line then holds a single blank, which the
    // reader strips to an empty text.
    f.print(" %s\n", wxgen.data_dir);
}

// Records 31-35: output centre, bar and cursor switches, import extensions and names.
void write_import_records(settings_util::SafeFileWriter& f) {
    f.print(" %8.5f %8.5f \n", wxgen.output_center_x, wxgen.output_center_y);
    f.print(" %5d %5d %5d %5d %5d %5d %5d %5d\n", bc.auto_redraw, bc.dlgbar_right_shown, bc.shading_on,
            wxgen.cursor_kind, bc.import_option, wxgen.import_symmetry_source, bc.import_read_defaults,
            wxgen.cursor_mode);
    // The words share one line, each with a blank before it; the line end follows after the loop.
    for (int i = 0; i < settings_util::import_extension_words; ++i) f.print(" %s", wxgen.import_format_exts[i]);
    f.print("\n");
    // A local copy is brought into the range 0 to cap_import_tags, and the model keeps its own
    // number. The count printed must match the names that follow, since the reader works out from
    // it how many lines to take.
    int count = bc.import_format_count;
    if (count < 0) count = 0;
    if (count > cap_import_tags) count = cap_import_tags;
    f.print(" %d\n", count);
    for (int i = 1; i <= count; ++i) {
        f.print(" %s", settings_util::import_name_word(bc.import_format_names[i]).c_str());
        // Ends a line after each tenth name, the grouping the reader expects.
        if (i % 10 == 0) f.print("\n");
    }
    // Closes a last line that is not full. After 20 names the loop has already ended the line, and
    // one more line end would be read as the next record; with no names there is no line at all.
    if (count % 10 != 0) f.print("\n");
}

// Records 36-49: window places, page margins, movie, text font and the last extensions.
void write_window_records(settings_util::SafeFileWriter& f) {
    // One helper for all five windows, so their lines keep the single form that window_record
    // reads.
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
    // Printed as it stands, because a "*" in this field has a meaning of its own when it is read.
    f.print("%-s\n", tf.face_name);
    f.print(" %s %s %s\n", wxgen.import_format_exts[settings_util::import_extension_words], wxgen.import_format_exts[settings_util::import_extension_words + 1],
            wxgen.import_format_exts[settings_util::import_extension_words + 2]);
}

// The groups follow the order of read_scrptr_lines. The single prints are not checked; ok() is
// asked once, after the last of them.
bool write_scrptr_lines(settings_util::SafeFileWriter& f) {
    write_output_records(f);
    write_view_records(f);
    write_pattern_and_colour_records(f);
    write_import_records(f);
    write_window_records(f);
    return f.ok();
}

}  // namespace

// Sets the default patterns and palette first, then lays the file over them, so lines that cannot
// be read leave usable values. Without a file the defaults stand and only the closing steps run.
void readsc() {
    // Stays in force to the end of the function, so numbers are read with a decimal point whatever
    // the user's locale.
    CNumericScope numbers;
    load_default_fill_patterns();
    defltpal();
    setrootpath();
    const std::string path = archive_path_for_reading("SCRPTR");
    std::FILE* fp = open_regular_file(path.c_str());
    setdatapath();
    if (fp) {
        settings_util::skip_byte_order_mark(fp);
        // The whole text is taken into memory, so the file can be closed before any record is
        // read.
        settings_util::WholeLines text(fp);
        std::fclose(fp);
        // The records are read into a value; the model takes it once it is checked.
        std::optional<settings_util::SettingsValue> value;
        bool patterns_read = false;
        bool whole = false;
        const std::unique_ptr<RecordLines> read_lines = settings_util::read_record_lines(text, [&](RecordLines& r) {
            // Each call starts with a new value and a cleared flag, so nothing of an earlier call
            // is left over if the records are read again.
            value.emplace();
            patterns_read = false;
            whole = read_scrptr_lines(r, *value, patterns_read);
        });
        const RecordLines& lines = *read_lines;
        // Needs the callback to have run at least once, since value is empty before that.
        settings_util::SettingsValue& read = *value;
        const std::string file = "The settings file " + path + ": ";
        for (const std::string& fault : lines.faults())
            settings_util::note_settings_file_problem(file + fault + "; the settings of that line keep their values.");
        // Tells two ways of stopping early: the text ran out, or lines remained but could not be
        // placed, which happens when the count of import names is unusable.
        if (lines.ended())
            settings_util::note_settings_file_problem(file + lines.end_text() +
                                                      (lines.ended_at_cut() ? "; the settings it holds keep their values."
                                                                            : "; the settings after it keep their values."));
        else if (!whole)
            settings_util::note_settings_file_problem(file + "the lines after line " + std::to_string(lines.line()) +
                                                      " were not read; their settings keep their values.");
        // True means that values were put back. What was worked out from the refused numbers is
        // then outdated and has to be derived again before the value is stored.
        if (settings_util::put_back_out_of_range(settings_util::SettingsSet::scrptr, read)) {
            settings_util::update_output_dpi_ratio(read);
            settings_util::update_screen_and_units(read);
        }
        // The model changes here and not earlier, after the range check, so it does not receive a
        // value that was refused.
        read.store();
        // Comes after the store, because the function gets no argument and so can only work from
        // the patterns in the model.
        if (patterns_read) make_pattern_bitmaps();
    }
    settings_util::finish_settings_read();
    settings_util::report_settings_problems();
}

// The user's own copy of an archive file lies in the listing folder, the same folder that
// write_archive_file writes to.
std::string user_archive_path(const char* name) { return listing_folder_path() + "/" + name; }

// The user's own copy comes first, then the one in the program folder. The first test asks only
// whether something exists there: a copy that cannot be opened is still chosen, and the program's
// file is not tried in its place.
std::string archive_path_for_reading(const char* name) {
    const std::string own = user_archive_path(name);
    struct stat status;
    if (stat(own.c_str(), &status) == 0) return own;
    // Without a program folder the bare name is returned, which opens relative to the current
    // directory.
    if (wxgen.program_dir[0] == '\0') return name;
    return std::string(wxgen.program_dir) + "/" + name;
}

// Opens the file, lets the callback write its records and commits. The callback must return false
// if it could not write everything, because that keeps the commit from being made.
void write_archive_file(const char* name, const std::function<bool(settings_util::SafeFileWriter&)>& records) {
    settings_util::SafeFileWriter file;
    bool written = false;
    {
        CNumericScope numbers;
        const bool opened = file.open(listing_folder(), name);
        // A statement of its own, so it runs even when the file could not be opened.
        setdatapath();
        // The order matters: records are written only to an open file, and commit is reached only
        // when they all went through. A failure at any of the three leads to the message below.
        written = opened && records(file) && file.commit();
    }
    // Told outside the "C" locale: the reason in the user's language.
    if (!written) kaldex::ask(file.failure(std::string("Error writing ") + name + " file"), "Message", wxOK);
}

void writesc() {
    // While settings_loaded is 0 the file is left alone, so that values which were not loaded do
    // not replace the user's settings.
    if (bc.settings_loaded == 0) return;
    // A second condition, asked before the file is opened: a refusal leaves it untouched.
    if (!settings_util::settings_writable(settings_util::SettingsSet::scrptr, "The SCRPTR file")) return;
    write_archive_file("SCRPTR", write_scrptr_lines);
}
