// The "defaults" group: the crystal display defaults that a new crystal starts with.
#include <cstring>
#include <string>
#include <vector>

#include "blocks.h"
#include "c_numeric_scope.h"
#include "config_access.h"
#include "print3d_settings.h"
#include "settings_config.h"
#include "settings_config_checks.h"
#include "settings_shared.h"
#include "settings_text.h"
#include "textio.h"
#include "user_seam.h"

using namespace settings_util;

namespace {

// Records 1-11: scaling, view switches, sections and zones, line patterns and pens, colours, distances, shading.
void read_drawing_records() {
    std::string t;
    scan("defaults/line01", "%d %d", &wxgen.scale_mode, &wxgen.centering_mode);
    scan("defaults/line02", "%lf %lf %lf %lf %lf", &wxgen.fixed_scale_print, &wxgen.fixed_scale_pen,
         &wxgen.fixed_scale_screen, &bc.line_width_screen, &bc.line_width_out);
    {
        int unused[3];
        scan("defaults/line03", "%d %d %d %d %d %d %d %d %d %d", &bc.clino_view, &wxgen.persp_on, &bc.back_edge_style,
             &bc.show_axes, &bc.shading_color_zones, &wxgen.pattern_series, &unused[0], &bc.axes_include_in_scaling,
             &unused[1], &unused[2]);
    }
    scan("defaults/line04", "%d %d %d %d %d %d %d %d %d %d", &bc.zone_sector_boundaries, &bc.section_keep,
         &bc.section_scaling, &bc.zone_type, &bc.zone_epitaxy_times, &bc.nzones, &bc.section_type, &bc.stnet_symbols,
         &bc.zone_markers_on, &bc.zone_marker_interval);
    scan("defaults/line05", "%d %d %d %d %d %d %d %d %d %d %d %d", &bc.pattern_edges_front, &bc.pattern_edges_back,
         &bc.pattern_axes, &bc.pen_edges_front, &bc.pen_edges_back, &bc.pen_axes, &bc.pattern_stnet_outline,
         &bc.pattern_stnet_lower, &bc.pattern_stnet_upper, &bc.pen_stnet_outline, &bc.pen_stnet_upper,
         &bc.pen_stnet_lower);
    scan("defaults/line06", "%d %d %d %d %d %d %d %d %d %d", &bc.section_patterns[1], &bc.section_patterns[2],
         &bc.section_patterns[3], &bc.section_pens[1], &bc.section_pens[2], &bc.section_pens[3], &bc.section_patterns2,
         &bc.section_pen2, &bc.zone_marker_pattern, &bc.zone_marker_pen);
    scan("defaults/line07", "%X %X %X %X %X %X %X", hex_slot(bc.color_edges_front), hex_slot(bc.color_edges_back),
         hex_slot(bc.color_axes), hex_slot(wxgen.background_color), hex_slot(bc.color_stnet_outline),
         hex_slot(bc.color_stnet_upper), hex_slot(bc.color_stnet_lower));
    scan("defaults/line08", "%X %X %X %X %X %X", hex_slot(bc.zone_color_one_face), hex_slot(bc.zone_color_b),
         hex_slot(bc.zone_color_c), hex_slot(bc.zone_marker_color), hex_slot(bc.zone_color_a),
         hex_slot(bc.crystal_colors[1]));
    scan("defaults/line09", "%lf %lf %lf %lf %lf %lf", &wxgen.persp_distance, &wxgen.dash_length, &wxgen.dash_ratio,
         &wxgen.stereo_angle, &bc.draw_scale, &bc.axes_scale);
    scan("defaults/line10", "%lf %lf %lf %lf %lf %lf %lf", &bc.shading_darkness_angle, &bc.shading_darkest,
         &wxgen.axes_disp_h, &wxgen.axes_disp_v, &bc.section_height, &bc.zone_total_time, &bc.zone_interval);
    scan("defaults/line11", "%lf %lf %lf", &bc.illumination[1], &bc.illumination[2], &bc.illumination[3]);
}

// Records 12-19: face labels, anaglyph and striations, the space-group choice.
void read_label_and_group_records() {
    std::string t;
    scan("defaults/line12", "%d %d %d %d %d %d", &bc.labels_mode, &bc.labels_parentheses, &bc.labels_back_faces,
         &bc.view_kind, &bc.label_font_size, &bc.labels_pen);
    scan("defaults/line13", "%lf %lf", &bc.label_offset_right, &bc.label_offset_up);
    scan("defaults/line14", "%X %X", hex_slot(bc.labels_color_front), hex_slot(bc.labels_color_back));
    if (config_read("defaults/line15", t)) {
        drop_line_end(t);
        copy_text(bc.label_font_face, t);  // a longer face is cut to the field
        if (std::strcmp(bc.label_font_face, "*") == 0) copy_text(bc.label_font_face, "Courier");
    }
    scan("defaults/line16", "%X %X %X %X %d %d %d", hex_slot(wxgen.anaglyph_background),
         hex_slot(wxgen.anaglyph_color2), hex_slot(wxgen.anaglyph_color1), hex_slot(bc.color_striations),
         &bc.pattern_striations, &bc.pen_striations, &wxgen.anaglyph_background_white);
    scan("defaults/line17", "%d %lf %lf", &bc.striation_random, &bc.striation_max_length, &bc.striation_max_interval);
    scan("defaults/line18", "%d %d %d %d %lf %d", &bc.spgp_number_value, &bc.spgp_selector, &bc.spgp_option_a,
         &bc.spgp_option_b, &bc.spgp_k, &bc.spgp_max_forms);
    bc.spgp_selector = 0;
    if (config_read("defaults/line19", t)) {
        // Words go through buffers as long as the whole text, then are cut to the fields.
        std::vector<char> w1(t.size() + 1), w2(t.size() + 1), w3(t.size() + 1);
        int n = mysscanf(t.c_str(), "%s %s %s %d %d %d", w1.data(), w2.data(), w3.data(), &bc.spgp_widths[1],
                         &bc.spgp_widths[2], &bc.spgp_widths[3]);
        if (n >= 1) copy_text(bc.spgp_number, w1.data());
        if (n >= 2) copy_text(bc.spgp_hm, w2.data());
        if (n >= 3) copy_text(bc.spgp_hall, w3.data());
        expect_values("defaults/line19", n, 6);
    }
}

// Records 20-30: the 3D picture, symmetry elements, crystal colours, twin scaling, 3D print.
void read_3d_records() {
    std::string t;
    scan("defaults/line20", "%d %d %d %d %lf %d", &bc.threed_show_edges, &bc.threed_use_fills,
         &bc.threed_edges_cylinders, &bc.threed_show_faces, &bc.threed_opacity, &bc.symmetry_shown);
    {
        int crystal_count = 0;  // information only
        scan("defaults/line21", "%d %d %d", &bc.sym3d_axes_mode, &bc.crystal_colors_individual, &crystal_count);
    }
    _mater& mf = bc.material_faces;
    scan("defaults/line22", "%lf %lf %lf %lf %lf", &mf.diffuse, &mf.specular, &mf.emission, &mf.ambient, &mf.shininess);
    _mater& me = bc.material_edges;
    scan("defaults/line23", "%lf %lf %lf %lf %lf", &me.diffuse, &me.specular, &me.emission, &me.ambient, &me.shininess);
    scan("defaults/line24", "%lf %lf %lf %lf %lf %lf %lf %lf", &bc.threed_cylinder_radius, &bc.sym3d_axis_radius,
         &bc.sym3d_mirror_thickness, &bc.sym3d_mirror_opacity, &bc.sym3d_axes_scale, &bc.sym3d_planes_scale,
         &bc.sym3d_symbol_size, &bc.axes_label_scale);
    scan("defaults/line25", "%X %X %X", hex_slot(bc.color_sym_axes), hex_slot(bc.color_mirror_planes),
         hex_slot(bc.color_edges_imag));
    int* cc = bc.crystal_colors;
    scan("defaults/line26", "%X %X %X %X %X %X %X %X %X %X", hex_slot(cc[1]), hex_slot(cc[2]), hex_slot(cc[3]),
         hex_slot(cc[4]), hex_slot(cc[5]), hex_slot(cc[6]), hex_slot(cc[7]), hex_slot(cc[8]), hex_slot(cc[9]),
         hex_slot(cc[10]));
    scan("defaults/line27", "%d %d %d %d %d %d", &bc.sym3d_option_a, &bc.axes_shown, &bc.axes_dashed,
         &bc.sym3d_show_planes, &bc.pattern_edges_imag, &bc.pen_edges_imag);
    scan("defaults/line28", "%lf %lf", &bc.sym3d_crystal_scale, &bc.axes_displacement_ff);
    if (scan("defaults/line29", "%d %lf", &bc.twin_scaling_on, &bc.twin_scale_step) == 2)
        for (int i = 1; i <= cap_twins; ++i) bc.twin_scale[i] = 1.0 - i * bc.twin_scale_step;
    scan("defaults/line30", "%lf %d %d %d %d", &p3d.scale, &p3d.file_type, &p3d.apply_scale, &p3d.separate_stl,
         &p3d.separate_obj);
}

void read_records() {
    read_drawing_records();
    read_label_and_group_records();
    read_3d_records();
}

// Records 1-11: scaling, view switches, sections and zones, line patterns and pens, colours, distances, shading.
void write_drawing_records(ConfigRecordWriter& w) {
    w.put("defaults/line01", format_text("%d %d", wxgen.scale_mode, wxgen.centering_mode));
    const auto length = [](double v, int width = 0, int precision = 6) {
        return scaled_length_text(v, width, precision);
    };
    w.put("defaults/line02", format_text("%s %s %s %f %f", length(wxgen.fixed_scale_print).c_str(),
                                         length(wxgen.fixed_scale_pen).c_str(), length(wxgen.fixed_scale_screen).c_str(),
                                         bc.line_width_screen, bc.line_width_out));
    w.put("defaults/line03", format_text("%d %d %d %d %d %d %d %d %d %d", bc.clino_view, wxgen.persp_on,
                                         bc.back_edge_style, bc.show_axes, bc.shading_color_zones, wxgen.pattern_series,
                                         0, bc.axes_include_in_scaling, 0, 0));
    w.put("defaults/line04", format_text("%d %d %d %d %d %d %d %d %d %d", bc.zone_sector_boundaries, bc.section_keep,
                                         bc.section_scaling, bc.zone_type, bc.zone_epitaxy_times, bc.nzones,
                                         bc.section_type, bc.stnet_symbols, bc.zone_markers_on, bc.zone_marker_interval));
    w.put("defaults/line05",
          format_text("%d %d %d %d %d %d %d %d %d %d %d %d ", bc.pattern_edges_front, bc.pattern_edges_back,
                      bc.pattern_axes, bc.pen_edges_front, bc.pen_edges_back, bc.pen_axes, bc.pattern_stnet_outline,
                      bc.pattern_stnet_lower, bc.pattern_stnet_upper, bc.pen_stnet_outline, bc.pen_stnet_upper,
                      bc.pen_stnet_lower));
    w.put("defaults/line06", format_text("%d %d %d %d %d %d %d %d %d %d", bc.section_patterns[1], bc.section_patterns[2],
                                         bc.section_patterns[3], bc.section_pens[1], bc.section_pens[2],
                                         bc.section_pens[3], bc.section_patterns2, bc.section_pen2,
                                         bc.zone_marker_pattern, bc.zone_marker_pen));
    w.put("defaults/line07", format_text("%08lX %08lX %08lX %08lX %08lX %08lX %08lX", hex_value(bc.color_edges_front),
                                         hex_value(bc.color_edges_back), hex_value(bc.color_axes),
                                         hex_value(wxgen.background_color), hex_value(bc.color_stnet_outline),
                                         hex_value(bc.color_stnet_upper), hex_value(bc.color_stnet_lower)));
    w.put("defaults/line08", format_text("%08lX %08lX %08lX %08lX %08lX %08lX", hex_value(bc.zone_color_one_face),
                                         hex_value(bc.zone_color_b), hex_value(bc.zone_color_c),
                                         hex_value(bc.zone_marker_color), hex_value(bc.zone_color_a),
                                         hex_value(bc.crystal_colors[1])));
    w.put("defaults/line09", format_text("%s %f %f %f %f %f ", length(wxgen.persp_distance).c_str(), wxgen.dash_length,
                                         wxgen.dash_ratio, wxgen.stereo_angle, bc.draw_scale, bc.axes_scale));
    w.put("defaults/line10", format_text("%f %f %s %s %s %f %f", bc.shading_darkness_angle, bc.shading_darkest,
                                         length(wxgen.axes_disp_h).c_str(), length(wxgen.axes_disp_v).c_str(),
                                         length(bc.section_height).c_str(), bc.zone_total_time, bc.zone_interval));
    w.put("defaults/line11", format_text("%f %f %f ", bc.illumination[1], bc.illumination[2], bc.illumination[3]));
}

// Records 12-19: face labels, anaglyph and striations, the space-group choice.
void write_label_and_group_records(ConfigRecordWriter& w) {
    w.put("defaults/line12", format_text(" %5d %5d %5d %5d %5d %5d", bc.labels_mode, bc.labels_parentheses,
                                         bc.labels_back_faces, bc.view_kind, bc.label_font_size, bc.labels_pen));
    const auto length = [](double v, int width = 0, int precision = 6) {
        return scaled_length_text(v, width, precision);
    };
    w.put("defaults/line13", format_text(" %s %s ", length(bc.label_offset_right, 8, 5).c_str(),
                                         length(bc.label_offset_up, 8, 5).c_str()));
    w.put("defaults/line14",
          format_text(" %08lX %08lX", hex_value(bc.labels_color_front), hex_value(bc.labels_color_back)));
    w.put("defaults/line15", format_text("%-s", bc.label_font_face));
    w.put("defaults/line16",
          format_text("%X %X %X %X %3d %3d %3d ", static_cast<unsigned>(wxgen.anaglyph_background),
                      static_cast<unsigned>(wxgen.anaglyph_color2), static_cast<unsigned>(wxgen.anaglyph_color1),
                      static_cast<unsigned>(bc.color_striations), bc.pattern_striations, bc.pen_striations,
                      wxgen.anaglyph_background_white));
    w.put("defaults/line17",
          format_text("%5d %s %s", bc.striation_random, length(bc.striation_max_length, 10).c_str(),
                      length(bc.striation_max_interval, 10).c_str()));
    w.put("defaults/line18", format_text("%d %d %d %d %f %d", bc.spgp_number_value, bc.spgp_selector, bc.spgp_option_a,
                                         bc.spgp_option_b, bc.spgp_k, bc.spgp_max_forms),
          true);
    w.put("defaults/line19",
          format_text("%s %s %s %d %d %d", group_word(bc.spgp_number).c_str(), group_word(bc.spgp_hm).c_str(),
                      group_word(bc.spgp_hall).c_str(), bc.spgp_widths[1], bc.spgp_widths[2], bc.spgp_widths[3]),
          true);
}

// Records 20-30: the 3D picture, symmetry elements, crystal colours, twin scaling, 3D print.
void write_3d_records(ConfigRecordWriter& w) {
    w.put("defaults/line20", format_text("%d %d %d %d %f %d", bc.threed_show_edges, bc.threed_use_fills,
                                         bc.threed_edges_cylinders, bc.threed_show_faces, bc.threed_opacity,
                                         bc.symmetry_shown),
          true);
    w.put("defaults/line21", format_text("%d %d %d", bc.sym3d_axes_mode, bc.crystal_colors_individual, bc.ncrystal), true);
    const _mater& mf = bc.material_faces;
    w.put("defaults/line22",
          format_text("%f %f %f %f %f", mf.diffuse, mf.specular, mf.emission, mf.ambient, mf.shininess), true);
    const _mater& me = bc.material_edges;
    w.put("defaults/line23",
          format_text("%f %f %f %f %f", me.diffuse, me.specular, me.emission, me.ambient, me.shininess), true);
    const auto length = [](double v, int width = 0, int precision = 6) {
        return scaled_length_text(v, width, precision);
    };
    w.put("defaults/line24", format_text("%s %f %s %f %f %f %s %f", length(bc.threed_cylinder_radius).c_str(),
                                         bc.sym3d_axis_radius, length(bc.sym3d_mirror_thickness).c_str(),
                                         bc.sym3d_mirror_opacity, bc.sym3d_axes_scale, bc.sym3d_planes_scale,
                                         length(bc.sym3d_symbol_size).c_str(), bc.axes_label_scale),
          true);
    w.put("defaults/line25",
          format_text("%X %X %X ", static_cast<unsigned>(bc.color_sym_axes), static_cast<unsigned>(bc.color_mirror_planes),
                      static_cast<unsigned>(bc.color_edges_imag)),
          true);
    std::string colours;
    for (int k = 1; k <= 10; ++k)
        colours += format_text(k == 1 ? "%X" : " %X", static_cast<unsigned>(bc.crystal_colors[k]));
    w.put("defaults/line26", colours, true);
    w.put("defaults/line27", format_text("%3d %3d %3d %3d %3d %3d ", bc.sym3d_option_a, bc.axes_shown, bc.axes_dashed,
                                         bc.sym3d_show_planes, bc.pattern_edges_imag, bc.pen_edges_imag),
          true);
    w.put("defaults/line28", format_text(" %s %s ", length(bc.sym3d_crystal_scale, 8, 5).c_str(),
                                         length(bc.axes_displacement_ff, 8, 5).c_str()),
          true);
    w.put("defaults/line29", format_text(" %d %g", bc.twin_scaling_on, bc.twin_scale_step), true);
    w.put("defaults/line30", format_text("%13.5e %d %d %d %d", p3d.scale, p3d.file_type, p3d.apply_scale,
                                         p3d.separate_stl, p3d.separate_obj));
}

void write_records(ConfigRecordWriter& w) {
    write_drawing_records(w);
    write_label_and_group_records(w);
    write_3d_records(w);
}

}  // namespace

bool readdefconfig() {
    if (!config_has("defaults/beginningdefaults")) return false;
    const std::size_t problems_before = settings_problem_count();
    {
        CNumericScope numbers;
        SettingsRangeCheck range(SettingsSet::defaults);
        read_records();
        if (range.check())
            for (int i = 1; i <= cap_twins; ++i) bc.twin_scale[i] = 1.0 - i * bc.twin_scale_step;
    }
    bc.ncrystal = 1;
    // Damaged records are replaced in the group at once, so that the next read finds them sound.
    if (settings_problem_count() != problems_before) writedefconfig();
    report_settings_problems();
    return true;
}

bool writedefconfig() {
    if (!settings_writable(SettingsSet::defaults, "The DEFAULTS section of the Config file")) return false;
    CNumericScope numbers;
    ConfigRecordWriter w;
    w.put("defaults/beginningdefaults", "present");
    write_records(w);
    if (!w.ok()) {
        kaldex::ask("Error writing DEFAULTS section of Config file", "Message", wxOK);
        return false;
    }
    return true;
}
