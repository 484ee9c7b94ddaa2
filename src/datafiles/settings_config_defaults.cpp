// The "defaults" group: the crystal display defaults that a new crystal starts with.
#include <cstring>
#include <string>
#include <vector>

#include "blocks.h"
#include "c_numeric_scope.h"
#include "config_access.h"
#include "number_text.h"
#include "print3d_settings.h"
#include "settings_config.h"
#include "settings_config_checks.h"
#include "settings_file_io.h"
#include "settings_shared.h"
#include "settings_text.h"
#include "textio.h"
#include "user_seam.h"

namespace {

// Records 1-11: scaling, view switches, sections and zones, line patterns and pens, colours, distances, shading.
void read_drawing_records(settings_util::SettingsValue& v) {
    std::string t;
    // Calling v with a field of the model gives that field's place in the value being read, so no
    // scan in these functions touches wxgen or bc themselves. The order in the braces is the order
    // on the record and has to stay equal to that in write_drawing_records.
    settings_util::scan("defaults/line01", {v(wxgen.scale_mode), v(wxgen.centering_mode)});
    settings_util::scan("defaults/line02", {v(wxgen.fixed_scale_print), v(wxgen.fixed_scale_pen), v(wxgen.fixed_scale_screen), v(bc.line_width_screen), v(bc.line_width_out)});
    {
        // Places 7, 9 and 10 of this record carry no setting. They are still scanned, because the
        // values are matched by position: without unused[0], axes_include_in_scaling would take
        // the number in place 7 instead of place 8.
        int unused[3];
        settings_util::scan("defaults/line03", {v(bc.clino_view), v(wxgen.persp_on), v(bc.back_edge_style), v(bc.show_axes), v(bc.shading_color_zones), v(wxgen.pattern_series), unused[0], v(bc.axes_include_in_scaling), unused[1], unused[2]});
    }
    settings_util::scan("defaults/line04", {v(bc.zone_sector_boundaries), v(bc.section_keep), v(bc.section_scaling), v(bc.zone_type), v(bc.zone_epitaxy_times), v(bc.nzones), v(bc.section_type), v(bc.stnet_symbols), v(bc.zone_markers_on), v(bc.zone_marker_interval)});
    // The two stnet runs differ in order: the patterns go outline, lower, upper, but the pens go
    // outline, upper, lower. The writer has the same order, so tidying one side alone would swap
    // the lower and upper settings.
    settings_util::scan("defaults/line05", {v(bc.pattern_edges_front), v(bc.pattern_edges_back), v(bc.pattern_axes), v(bc.pen_edges_front), v(bc.pen_edges_back), v(bc.pen_axes), v(bc.pattern_stnet_outline), v(bc.pattern_stnet_lower), v(bc.pattern_stnet_upper), v(bc.pen_stnet_outline), v(bc.pen_stnet_upper), v(bc.pen_stnet_lower)});
    // These arrays are used from index 1 to 3; element 0 is neither read nor written here.
    settings_util::scan("defaults/line06", {v(bc.section_patterns)[1], v(bc.section_patterns)[2], v(bc.section_patterns)[3], v(bc.section_pens)[1], v(bc.section_pens)[2], v(bc.section_pens)[3], v(bc.section_patterns2), v(bc.section_pen2), v(bc.zone_marker_pattern), v(bc.zone_marker_pen)});
    // Colours stand on the record in hexadecimal, so each is wrapped in RecordValue::hex. Read as
    // decimal, a colour such as 000000FF would not convert.
    settings_util::scan("defaults/line07", {kdx::RecordValue::hex(v(bc.color_edges_front)), kdx::RecordValue::hex(v(bc.color_edges_back)), kdx::RecordValue::hex(v(bc.color_axes)), kdx::RecordValue::hex(v(wxgen.background_color)), kdx::RecordValue::hex(v(bc.color_stnet_outline)), kdx::RecordValue::hex(v(bc.color_stnet_upper)), kdx::RecordValue::hex(v(bc.color_stnet_lower))});
    // The zone colours do not stand in alphabetical order: b and c come before the marker colour,
    // and a follows it. The last value, crystal_colors[1], is held by defaults/line26 as well.
    settings_util::scan("defaults/line08", {kdx::RecordValue::hex(v(bc.zone_color_one_face)), kdx::RecordValue::hex(v(bc.zone_color_b)), kdx::RecordValue::hex(v(bc.zone_color_c)), kdx::RecordValue::hex(v(bc.zone_marker_color)), kdx::RecordValue::hex(v(bc.zone_color_a)), kdx::RecordValue::hex(v(bc.crystal_colors)[1])});
    settings_util::scan("defaults/line09", {v(wxgen.persp_distance), v(wxgen.dash_length), v(wxgen.dash_ratio), v(wxgen.stereo_angle), v(bc.draw_scale), v(bc.axes_scale)});
    settings_util::scan("defaults/line10", {v(bc.shading_darkness_angle), v(bc.shading_darkest), v(wxgen.axes_disp_h), v(wxgen.axes_disp_v), v(bc.section_height), v(bc.zone_total_time), v(bc.zone_interval)});
    settings_util::scan("defaults/line11", {v(bc.illumination)[1], v(bc.illumination)[2], v(bc.illumination)[3]});
}

// Records 12-19: face labels, anaglyph and striations, the space-group choice.
void read_label_and_group_records(settings_util::SettingsValue& v) {
    std::string t;
    settings_util::scan("defaults/line12", {v(bc.labels_mode), v(bc.labels_parentheses), v(bc.labels_back_faces), v(bc.view_kind), v(bc.label_font_size), v(bc.labels_pen)});
    settings_util::scan("defaults/line13", {v(bc.label_offset_right), v(bc.label_offset_up)});
    settings_util::scan("defaults/line14", {kdx::RecordValue::hex(v(bc.labels_color_front)), kdx::RecordValue::hex(v(bc.labels_color_back))});
    // The face is taken as the whole text of the record and not scanned word by word, since a font
    // name can contain blanks. When the record cannot be read, the face stays as it is in v.
    if (settings_util::config_read("defaults/line15", t)) {
        settings_util::drop_line_end(t);
        copy_cut(v(bc.label_font_face), t);  // a longer face is cut to the field
        // A lone asterisk on the record stands for no particular face and is replaced by Courier.
        // The test looks at the field after the copy, so it also applies when the asterisk was
        // there already.
        if (std::strcmp(v(bc.label_font_face), "*") == 0) copy_cut(v(bc.label_font_face), "Courier");
    }
    // The first four values are hexadecimal and the last three decimal, as the writer formats
    // them. The base matters even where both would convert: a pattern 10 read as hexadecimal would
    // become 16.
    settings_util::scan("defaults/line16", {kdx::RecordValue::hex(v(wxgen.anaglyph_background)), kdx::RecordValue::hex(v(wxgen.anaglyph_color2)), kdx::RecordValue::hex(v(wxgen.anaglyph_color1)), kdx::RecordValue::hex(v(bc.color_striations)), v(bc.pattern_striations), v(bc.pen_striations), v(wxgen.anaglyph_background_white)});
    settings_util::scan("defaults/line17", {v(bc.striation_random), v(bc.striation_max_length), v(bc.striation_max_interval)});
    settings_util::scan("defaults/line18", {v(bc.spgp_number_value), v(bc.spgp_selector), v(bc.spgp_option_a), v(bc.spgp_option_b), v(bc.spgp_k), v(bc.spgp_max_forms)});
    // The selector is scanned only to keep the values after it in their places. Whatever the
    // record held, and also when it could not be read, the selector starts at 0.
    v(bc.spgp_selector) = 0;
    // The three names are first read into local words, so that the number can be tested and each
    // name cut to the size of its field before it goes into v.
    std::string words[3];
    int* widths = v(bc.spgp_widths);
    // The count n tells how far the record was good. With n = 2, for example, the number and
    // spgp_hm are taken, while spgp_hall keeps what v held.
    const int n = settings_util::scan("defaults/line19", {words[0], words[1], words[2], widths[1], widths[2], widths[3]});
    // A damaged number is noted and not copied, but the two names after it are still taken. The
    // note also raises the problem count, which makes readdefconfig write the group again with the
    // number that was kept.
    if (n >= 1 && kdx::damaged_space_group_number(words[0].c_str()))
        settings_util::note_settings_file_problem("The Config file's record defaults/line19 holds the space-group number \"" +
                                                  words[0] + "\", which is no whole number: it keeps what it held.");
    else if (n >= 1)
        copy_cut(v(bc.spgp_number), words[0]);
    if (n >= 2) copy_cut(v(bc.spgp_hm), words[1]);
    if (n >= 3) copy_cut(v(bc.spgp_hall), words[2]);
}

// Records 20-30: the 3D picture, symmetry elements, crystal colours, twin scaling, 3D print.
void read_3d_records(settings_util::SettingsValue& v) {
    std::string t;
    settings_util::scan("defaults/line20", {v(bc.threed_show_edges), v(bc.threed_use_fills), v(bc.threed_edges_cylinders), v(bc.threed_show_faces), v(bc.threed_opacity), v(bc.symmetry_shown)});
    {
        // The count has to be scanned to complete the record, but it goes no further than this
        // local: readdefconfig sets bc.ncrystal to 1 itself.
        int crystal_count = 0;  // information only
        settings_util::scan("defaults/line21", {v(bc.sym3d_axes_mode), v(bc.crystal_colors_individual), crystal_count});
    }
    // This is a reference into v, not a copy, so the scan below fills the material of the value
    // being read.
    _mater& mf = v(bc.material_faces);
    settings_util::scan("defaults/line22", {mf.diffuse, mf.specular, mf.emission, mf.ambient, mf.shininess});
    _mater& me = v(bc.material_edges);
    settings_util::scan("defaults/line23", {me.diffuse, me.specular, me.emission, me.ambient, me.shininess});
    settings_util::scan("defaults/line24", {v(bc.threed_cylinder_radius), v(bc.sym3d_axis_radius), v(bc.sym3d_mirror_thickness), v(bc.sym3d_mirror_opacity), v(bc.sym3d_axes_scale), v(bc.sym3d_planes_scale), v(bc.sym3d_symbol_size), v(bc.axes_label_scale)});
    settings_util::scan("defaults/line25", {kdx::RecordValue::hex(v(bc.color_sym_axes)), kdx::RecordValue::hex(v(bc.color_mirror_planes)), kdx::RecordValue::hex(v(bc.color_edges_imag))});
    int* cc = v(bc.crystal_colors);
    // Colour 1 was already read from defaults/line08. This record is read later, so its value is
    // the one that stays when both are good; the writer fills both from the same field.
    settings_util::scan("defaults/line26", {kdx::RecordValue::hex(cc[1]), kdx::RecordValue::hex(cc[2]), kdx::RecordValue::hex(cc[3]), kdx::RecordValue::hex(cc[4]), kdx::RecordValue::hex(cc[5]), kdx::RecordValue::hex(cc[6]), kdx::RecordValue::hex(cc[7]), kdx::RecordValue::hex(cc[8]), kdx::RecordValue::hex(cc[9]), kdx::RecordValue::hex(cc[10])});
    settings_util::scan("defaults/line27", {v(bc.sym3d_option_a), v(bc.axes_shown), v(bc.axes_dashed), v(bc.sym3d_show_planes), v(bc.pattern_edges_imag), v(bc.pen_edges_imag)});
    settings_util::scan("defaults/line28", {v(bc.sym3d_crystal_scale), v(bc.axes_displacement_ff)});
    // The table of twin scales is not stored but worked out from the step, and only when both
    // values of the record converted. With a step of 0.1, twin 1 gets 1.0 - 0.1 = 0.9 and twin 2
    // gets 0.8. Otherwise the table keeps what v held.
    if (settings_util::scan("defaults/line29", {v(bc.twin_scaling_on), v(bc.twin_scale_step)}) == 2)
        for (int i = 1; i <= cap_twins; ++i) v(bc.twin_scale)[i] = 1.0 - i * v(bc.twin_scale_step);
    settings_util::scan("defaults/line30", {v(p3d.scale), v(p3d.file_type), v(p3d.apply_scale), v(p3d.separate_stl), v(p3d.separate_obj)});
}

// The records go into v, a value that the model then takes.
void read_defaults_records(settings_util::SettingsValue& v) {
    // The drawing records must come before the 3D records, because crystal_colors[1] is read in
    // both and the later one has to win.
    read_drawing_records(v);
    read_label_and_group_records(v);
    read_3d_records(v);
}

// Records 1-11: scaling, view switches, sections and zones, line patterns and pens, colours, distances, shading.
void write_drawing_records(settings_util::ConfigRecordWriter& w) {
    // The writers take the values straight from the model, while the readers work on a separate
    // value. The results of the single puts are not looked at here; writedefconfig asks the writer
    // once at the end.
    w.put("defaults/line01", settings_util::exact_format("%d %d", wxgen.scale_mode, wxgen.centering_mode));
    // Gives a real number as text for a %s place in the formats below, with width 0 and precision
    // 6 unless the call says otherwise. The text is a temporary that lives until the end of the
    // whole statement, so its c_str() may be passed on within the same put but not kept.
    const auto length = [](double v, int width = 0, int precision = 6) {
        return settings_util::exact_real_text(v, width, precision);
    };
    w.put("defaults/line02", settings_util::exact_format("%s %s %s %f %f", length(wxgen.fixed_scale_print).c_str(),
                                         length(wxgen.fixed_scale_pen).c_str(), length(wxgen.fixed_scale_screen).c_str(),
                                         bc.line_width_screen, bc.line_width_out));
    // The constant zeros fill places 7, 9 and 10, which the reader scans into its unused numbers.
    // They keep axes_include_in_scaling in place 8.
    w.put("defaults/line03", settings_util::exact_format("%d %d %d %d %d %d %d %d %d %d", bc.clino_view, wxgen.persp_on,
                                         bc.back_edge_style, bc.show_axes, bc.shading_color_zones, wxgen.pattern_series,
                                         0, bc.axes_include_in_scaling, 0, 0));
    w.put("defaults/line04", settings_util::exact_format("%d %d %d %d %d %d %d %d %d %d", bc.zone_sector_boundaries, bc.section_keep,
                                         bc.section_scaling, bc.zone_type, bc.zone_epitaxy_times, bc.nzones,
                                         bc.section_type, bc.stnet_symbols, bc.zone_markers_on, bc.zone_marker_interval));
    w.put("defaults/line05",
          settings_util::exact_format("%d %d %d %d %d %d %d %d %d %d %d %d ", bc.pattern_edges_front, bc.pattern_edges_back,
                      bc.pattern_axes, bc.pen_edges_front, bc.pen_edges_back, bc.pen_axes, bc.pattern_stnet_outline,
                      bc.pattern_stnet_lower, bc.pattern_stnet_upper, bc.pen_stnet_outline, bc.pen_stnet_upper,
                      bc.pen_stnet_lower));
    w.put("defaults/line06", settings_util::exact_format("%d %d %d %d %d %d %d %d %d %d", bc.section_patterns[1], bc.section_patterns[2],
                                         bc.section_patterns[3], bc.section_pens[1], bc.section_pens[2],
                                         bc.section_pens[3], bc.section_patterns2, bc.section_pen2,
                                         bc.zone_marker_pattern, bc.zone_marker_pen));
    // Each colour is padded with zeros to eight hexadecimal digits, so 255 is written as 000000FF.
    // The lX conversion needs an unsigned long, which is why the values pass through hex_value.
    w.put("defaults/line07", settings_util::exact_format("%08lX %08lX %08lX %08lX %08lX %08lX %08lX", settings_util::hex_value(bc.color_edges_front),
                                         settings_util::hex_value(bc.color_edges_back), settings_util::hex_value(bc.color_axes),
                                         settings_util::hex_value(wxgen.background_color), settings_util::hex_value(bc.color_stnet_outline),
                                         settings_util::hex_value(bc.color_stnet_upper), settings_util::hex_value(bc.color_stnet_lower)));
    w.put("defaults/line08", settings_util::exact_format("%08lX %08lX %08lX %08lX %08lX %08lX", settings_util::hex_value(bc.zone_color_one_face),
                                         settings_util::hex_value(bc.zone_color_b), settings_util::hex_value(bc.zone_color_c),
                                         settings_util::hex_value(bc.zone_marker_color), settings_util::hex_value(bc.zone_color_a),
                                         settings_util::hex_value(bc.crystal_colors[1])));
    w.put("defaults/line09", settings_util::exact_format("%s %f %f %f %s %f ", length(wxgen.persp_distance).c_str(), wxgen.dash_length,
                                         wxgen.dash_ratio, wxgen.stereo_angle, length(bc.draw_scale).c_str(), bc.axes_scale));
    w.put("defaults/line10", settings_util::exact_format("%f %f %s %s %s %f %f", bc.shading_darkness_angle, bc.shading_darkest,
                                         length(wxgen.axes_disp_h).c_str(), length(wxgen.axes_disp_v).c_str(),
                                         length(bc.section_height).c_str(), bc.zone_total_time, bc.zone_interval));
    w.put("defaults/line11", settings_util::exact_format("%f %f %f ", bc.illumination[1], bc.illumination[2], bc.illumination[3]));
}

// Records 12-19: face labels, anaglyph and striations, the space-group choice.
void write_label_and_group_records(settings_util::ConfigRecordWriter& w) {
    // The width of 5 only pads with blanks: a value of 3 takes five places, and a longer number is
    // not cut.
    w.put("defaults/line12", settings_util::exact_format(" %5d %5d %5d %5d %5d %5d", bc.labels_mode, bc.labels_parentheses,
                                         bc.labels_back_faces, bc.view_kind, bc.label_font_size, bc.labels_pen));
    const auto length = [](double v, int width = 0, int precision = 6) {
        return settings_util::exact_real_text(v, width, precision);
    };
    // Unlike most calls of length, these ask for width 8 and precision 5.
    w.put("defaults/line13", settings_util::exact_format(" %s %s ", length(bc.label_offset_right, 8, 5).c_str(),
                                         length(bc.label_offset_up, 8, 5).c_str()));
    w.put("defaults/line14",
          settings_util::exact_format(" %08lX %08lX", settings_util::hex_value(bc.labels_color_front), settings_util::hex_value(bc.labels_color_back)));
    // The format has no width, so the face is written as it stands, without padding. It needs a
    // record of its own because the reader takes the whole text as the name.
    w.put("defaults/line15", settings_util::exact_format("%-s", bc.label_font_face));
    // Here the colours are written without leading zeros, so 255 becomes FF. The X conversion
    // needs an unsigned int, hence the casts; the three values after the colours are decimal, and
    // the reader counts on that split.
    w.put("defaults/line16",
          settings_util::exact_format("%X %X %X %X %3d %3d %3d ", static_cast<unsigned>(wxgen.anaglyph_background),
                      static_cast<unsigned>(wxgen.anaglyph_color2), static_cast<unsigned>(wxgen.anaglyph_color1),
                      static_cast<unsigned>(bc.color_striations), bc.pattern_striations, bc.pen_striations,
                      wxgen.anaglyph_background_white));
    w.put("defaults/line17",
          settings_util::exact_format("%5d %s %s", bc.striation_random, length(bc.striation_max_length, 10).c_str(),
                      length(bc.striation_max_interval, 10).c_str()));
    // The selector is written as the model holds it, though the reader sets it to 0. It must stay
    // on the record, or the option values after it would move up one place.
    w.put("defaults/line18", settings_util::exact_format("%d %d %d %d %f %d", bc.spgp_number_value, bc.spgp_selector, bc.spgp_option_a,
                                         bc.spgp_option_b, bc.spgp_k, bc.spgp_max_forms),
          true);
    // The reader expects exactly three words before the three widths. A name that came out as two
    // words or none would shift all that follows, so each goes through group_word first.
    w.put("defaults/line19",
          settings_util::exact_format("%s %s %s %d %d %d", settings_util::group_word(bc.spgp_number).c_str(), settings_util::group_word(bc.spgp_hm).c_str(),
                      settings_util::group_word(bc.spgp_hall).c_str(), bc.spgp_widths[1], bc.spgp_widths[2], bc.spgp_widths[3]),
          true);
}

// Records 20-30: the 3D picture, symmetry elements, crystal colours, twin scaling, 3D print.
void write_3d_records(settings_util::ConfigRecordWriter& w) {
    w.put("defaults/line20", settings_util::exact_format("%d %d %d %d %f %d", bc.threed_show_edges, bc.threed_use_fills,
                                         bc.threed_edges_cylinders, bc.threed_show_faces, bc.threed_opacity,
                                         bc.symmetry_shown),
          true);
    // The number of crystals is written for information; the next read scans it and does not use
    // it.
    w.put("defaults/line21", settings_util::exact_format("%d %d %d", bc.sym3d_axes_mode, bc.crystal_colors_individual, bc.ncrystal), true);
    const _mater& mf = bc.material_faces;
    w.put("defaults/line22",
          settings_util::exact_format("%f %f %f %f %f", mf.diffuse, mf.specular, mf.emission, mf.ambient, mf.shininess), true);
    const _mater& me = bc.material_edges;
    w.put("defaults/line23",
          settings_util::exact_format("%f %f %f %f %f", me.diffuse, me.specular, me.emission, me.ambient, me.shininess), true);
    const auto length = [](double v, int width = 0, int precision = 6) {
        return settings_util::exact_real_text(v, width, precision);
    };
    w.put("defaults/line24", settings_util::exact_format("%s %f %s %f %f %f %s %f", length(bc.threed_cylinder_radius).c_str(),
                                         bc.sym3d_axis_radius, length(bc.sym3d_mirror_thickness).c_str(),
                                         bc.sym3d_mirror_opacity, bc.sym3d_axes_scale, bc.sym3d_planes_scale,
                                         length(bc.sym3d_symbol_size).c_str(), bc.axes_label_scale),
          true);
    w.put("defaults/line25",
          settings_util::exact_format("%X %X %X ", static_cast<unsigned>(bc.color_sym_axes), static_cast<unsigned>(bc.color_mirror_planes),
                      static_cast<unsigned>(bc.color_edges_imag)),
          true);
    std::string colours;
    // Colours 1 to 10 are joined with one blank between them, and the first gets none before it.
    // Colours 255 and 65280, for example, give "FF FF00". The loop has to cover the same ten
    // elements that the reader scans.
    for (int k = 1; k <= 10; ++k)
        colours += settings_util::exact_format(k == 1 ? "%X" : " %X", static_cast<unsigned>(bc.crystal_colors[k]));
    w.put("defaults/line26", colours, true);
    w.put("defaults/line27", settings_util::exact_format("%3d %3d %3d %3d %3d %3d ", bc.sym3d_option_a, bc.axes_shown, bc.axes_dashed,
                                         bc.sym3d_show_planes, bc.pattern_edges_imag, bc.pen_edges_imag),
          true);
    w.put("defaults/line28", settings_util::exact_format(" %s %s ", length(bc.sym3d_crystal_scale, 8, 5).c_str(),
                                         length(bc.axes_displacement_ff, 8, 5).c_str()),
          true);
    // Only the switch and the step are written. The scales of the single twins are worked out
    // again from the step at the next read, so a twin_scale entry changed by itself is not saved
    // here.
    w.put("defaults/line29", settings_util::exact_format(" %d %g", bc.twin_scaling_on, bc.twin_scale_step), true);
    w.put("defaults/line30", settings_util::exact_format("%13.5e %d %d %d %d", p3d.scale, p3d.file_type, p3d.apply_scale,
                                         p3d.separate_stl, p3d.separate_obj));
}

// Writes records 1 to 30 in the same three parts as read_defaults_records; a value added to one
// side needs the same place on the other.
void write_defaults_records(settings_util::ConfigRecordWriter& w) {
    write_drawing_records(w);
    write_label_and_group_records(w);
    write_3d_records(w);
}

}  // namespace

// Reads the defaults group into the model. False means that the group's marker record is missing
// and the model was left as it was; true is returned even when some records were damaged, since
// those are noted, told to the user and written anew.
bool readdefconfig() {
    if (!settings_util::config_has("defaults/beginningdefaults")) return false;
    // Problems noted earlier by other readers may still be waiting to be told. Comparing with this
    // count makes only the problems of this read lead to a rewrite.
    const std::size_t problems_before = settings_util::settings_problem_count();
    {
        // The block limits the numeric scope and the read value to the reading itself; both are
        // gone before writedefconfig opens a scope of its own.
        CNumericScope numbers;
        // All records are gathered here first, so the range check can compare them with what the
        // model still holds. The model changes only at store.
        settings_util::SettingsValue read;
        read_defaults_records(read);
        // The twin scales were worked out while reading, perhaps from a step that has just been
        // put back. They are therefore rebuilt from the step that now counts: if a step of 0.1 was
        // restored, the scales become 0.9, 0.8 and so on. This must happen before store.
        if (settings_util::put_back_out_of_range(settings_util::SettingsSet::defaults, read))
            for (int i = 1; i <= cap_twins; ++i) read(bc.twin_scale)[i] = 1.0 - i * read(bc.twin_scale_step);
        read.store();
    }
    // The defaults describe a single crystal, whatever count the record held. It is set before the
    // possible rewrite below, so that defaults/line21 then gets 1.
    bc.ncrystal = 1;
    // Damaged records are replaced in the group at once, so that the next read finds them sound.
    if (settings_util::settings_problem_count() != problems_before) writedefconfig();
    // Comes after the comparison above, because telling the problems also forgets them and would
    // lower the count. While a start-up report is open this does nothing, and the notes wait for
    // its end.
    settings_util::report_settings_problems();
    return true;
}

// Writes the whole defaults group from the model. False means that the values were refused before
// anything was put, or that the writer reported a failure; the user has been told in both cases.
bool writedefconfig() {
    // This check stands before the first put, so that one value the reader would put back, such as
    // an infinite distance, keeps the whole group from being written. The message to the user
    // comes from settings_writable itself.
    if (!settings_util::settings_writable(settings_util::SettingsSet::defaults, "The DEFAULTS section of the Config file")) return false;
    CNumericScope numbers;
    settings_util::ConfigRecordWriter w;
    // This is the marker that readdefconfig looks for. It tests only that the record exists, not
    // what it says; without it the group counts as absent and none of its records is read.
    w.put("defaults/beginningdefaults", "present");
    write_defaults_records(w);
    // One question after the last record covers all the puts above, whose own results are not
    // checked.
    if (!w.ok()) {
        kaldex::ask("Error writing DEFAULTS section of Config file", "Message", wxOK);
        return false;
    }
    return true;
}
