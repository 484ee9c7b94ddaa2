// Range checks of the saved settings and the one message that tells what was damaged.
#include "settings_config_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "blocks.h"
#include "formlist.h"
#include "print3d_settings.h"
#include "settings_file_io.h"
#include "user_seam.h"

namespace settings_util {

namespace {

// One field and the values the program can use. Reals must also be finite.
struct FieldLimit {
    // A table entry sets one of these two pointers and leaves the other null, which is how the
    // code below tells an int field from a double. Both point straight at the field, so a check
    // sees its value at that moment, not the one it had when the table was built.
    int* whole;
    double* real;
    double low;
    double high;
};

// Both ends belong to the range: in_range accepts a value equal to low or to high.
struct RangeOf {
    double low, high;
};
// Codes, switches and counts whose meaning the drawing and dialogs check where they are used: only
// values no setting can hold are refused.
constexpr RangeOf code{-1e6, 1e6};
constexpr RangeOf real{-1e6, 1e6};
constexpr RangeOf inches{-1000.0, 1000.0};      // page, frame and margin lengths
constexpr RangeOf plotter_units{-1e7, 1e7};     // plotter coordinates
constexpr RangeOf resolution{0.0, 100000.0};    // dots per inch (0 takes the built-in value)
constexpr RangeOf angle{-360.0, 360.0};         // degrees
constexpr RangeOf radius{0.0, 100.0};           // stereonet symbols, inches
constexpr RangeOf screen{-100000.0, 100000.0};  // window positions
constexpr RangeOf extent{0.0, 100000.0};        // window sizes
constexpr RangeOf font_size{-1000.0, 1000.0};   // the sign is dropped at start-up
constexpr RangeOf list_font{6.0, 18.0};         // as the Preferences dialog clamps it
constexpr RangeOf unit_choice{0.0, 1.0};        // inches or centimetres
// The top value is 255 * 65536 + 255 * 256 + 255, all three bytes full, so a negative number or
// anything above 24 bits is refused as a colour.
constexpr RangeOf colour{0.0, 16777215.0};      // packed red, green, blue
constexpr RangeOf palette_component{0.0, 255.0};        // one component of a palette colour
constexpr RangeOf twin_step{-1.0, 1.0};         // a fraction of the scale per individual
// Lengths that Multiply (form list) scales with the crystal, and the fixed scales it divides: they
// hold what it lets them reach.
constexpr RangeOf scaled{-largest_scaled_value, largest_scaled_value};
// Lengths the program sets from the crystal's extent (the drawing scale, the perspective distance
// put beyond the deepest corner), which reach past what Multiply lets a length reach: any number.
constexpr RangeOf computed{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

// One line of a settings group. The key includes the group, as in "scrptr/line05", so equal line
// names in the two groups stay apart. The description is held as a bare pointer and must outlive
// the table, which the string literals passed here do.
struct RecordLimits {
    std::string key;
    const char* what;
    std::vector<FieldLimit> fields;
};

// Builds a limits table in chained calls: record() opens an entry and the following add() or all()
// calls attach fields to that latest entry. At least one record() must therefore come before the
// first field, because table_.back() on an empty vector is undefined.
class TableBuilder {
public:
    explicit TableBuilder(const char* group) : group_(group) {}
    TableBuilder& record(const std::string& line, const char* what) {
        // The field list starts empty and may stay so. An entry without fields is passed over by
        // the range checks but still gives what_of a description for messages about its key.
        table_.push_back({group_ + "/" + line, what, {}});
        return *this;
    }
    TableBuilder& add(int& field, RangeOf range) {
        // The address is stored, not the value, so the field has to exist as long as the table is
        // used.
        table_.back().fields.push_back({&field, nullptr, range.low, range.high});
        return *this;
    }
    TableBuilder& add(double& field, RangeOf range) {
        table_.back().fields.push_back({nullptr, &field, range.low, range.high});
        return *this;
    }
    // Calls add() for each argument from left to right, with the overload chosen by the field's
    // own type. Fields of one call may mix int and double, but a bool, float or long does not bind
    // to either reference and stops the build.
    template <typename... Fields>
    TableBuilder& all(RangeOf range, Fields&... fields) {
        (add(fields, range), ...);
        return *this;
    }
    // Moves the table out, so the builder is spent afterwards and should not receive further
    // records.
    std::vector<RecordLimits> done() { return std::move(table_); }

private:
    std::string group_;
    std::vector<RecordLimits> table_;
};

// Position and size get different limits: a window may lie at negative coordinates, for instance
// on a monitor to the left of the main one, but a negative width or height is refused.
void window_limits(TableBuilder& t, const char* line, const char* what, int& x, int& y, int& width, int& height) {
    t.record(line, what).all(screen, x, y).all(extent, width, height);
}

// The limits of the model's fields that the records of a set hold.
std::vector<RecordLimits> scrptr_limits(ct_bc& bc, _wxgen& wxgen) {
    TableBuilder t("scrptr");
    auto& w = wxgen;
    t.record("line01", "PostScript, print and raster choices")
        .all(code, w.ps_portrait, w.ps_destination, w.ps_bw, w.output_spare_2, w.print_orientation, bc.penplot_option,
             w.frame_units, w.raster_file_type, w.raster_bits, w.output_spare_value);
    t.record("line02", "PostScript page and output resolution")
        .all(resolution, w.output_dpi_x, w.output_dpi_y, w.ps_dpi)
        .all(inches, w.ps_page_x, w.ps_page_y, w.ps_margin_x, w.ps_margin_y);
    t.record("line03", "raster and print frames")
        .all(real, w.scale_spare_1)
        .all(resolution, w.raster_dpi)
        .all(inches, w.raster_frame_x, w.raster_frame_y, w.print_frame_size_x, w.print_frame_size_y,
             w.print_frame_offset_x, w.print_frame_offset_y);
    t.record("line04", "PostScript frame")
        .all(real, w.scale_spare_2, w.scale_spare_3)
        .all(inches, w.ps_frame_size_x, w.ps_frame_size_y, w.ps_frame_offset_x, w.ps_frame_offset_y)
        .all(real, w.output_center_x, w.output_center_y);
    t.record("line05", "PostScript transfer function");
    // All eleven values are judged under the key of line05, so a bad one is reported with that
    // key. The entry for line06 below has no fields and serves its description.
    for (int i = 0; i < 11; ++i) t.add(w.ps_transfer[i], real);
    t.record("line06", "PostScript transfer function");
    t.record("line07", "pen-plotter choices")
        .all(code, w.plotter_pen_type, w.single_pen_number, w.pen_change_mode, w.plotter_speed, w.pen_destination,
             w.pen_orientation, bc.penplot_speed_option, w.plotter_kind);
    t.record("line08", "pen-plotter frame")
        .all(plotter_units, w.plotter_center_x, w.plotter_center_y, w.plotter_finish_x, w.plotter_finish_y,
             w.plotter_blank_border)
        .all(resolution, w.plotter_units_per_inch)
        .all(inches, w.pen_frame_size_x, w.pen_frame_size_y, w.pen_frame_offset_x, w.pen_frame_offset_y);
    t.record("line09", "pen-plotter frame");
    t.record("line12", "on-screen increments")
        .all(angle, bc.rotation_value_a, bc.rot_step)
        .all(resolution, w.device_dpi)
        .all(real, bc.grid_interval, bc.displacement_increment, bc.rescale_percent);
    t.record("line13", "radius of stereonet symbols")
        .all(radius, bc.stnet_radius_screen, bc.stnet_radius_dotmatrix, bc.stnet_radius_penplot);
    t.record("line14", "view switches and scaling units")
        .all(code, bc.view_kind, bc.cartesian_mode, bc.edges_in_faces, w.screen_bw, w.scale_spare_int, bc.startup_bw,
             w.ps_background, w.beep_on, bc.grid_pen, bc.grid_pattern, w.output_spare_3)
        .all(unit_choice, w.units_cm);
    t.record("line15", "grid colour").all(colour, bc.grid_color);
    t.record("line16", "output types")
        .all(code, w.print_output_type, w.ps_output_type, w.pen_output_type, w.output_spare_1);
    t.record("line17", "redraw and listing switches")
        .all(code, w.output_spare_4, w.output_spare_5, bc.auto_redraw, w.ps_transfer_mode, bc.hidden_lines_removed,
             bc.list_edge_angles, bc.list_detail)
        .all(font_size, bc.text_font_size);
    t.record("line22", "window states");
    // The points are taken from index 1 up to and including window_state_points; element 0 is not
    // checked. The same counting from 1 holds for the other bc arrays in these tables, except the
    // first index of color_palettes.
    for (int i = 1; i <= window_state_points; ++i) t.all(screen, bc.window_state[i].x, bc.window_state[i].y);
    t.record("line23", "panel switches")
        .all(code, bc.misc_flags_a[1], bc.misc_flags_a[2], bc.misc_flags_a[3], bc.dlgbar_left_shown);
    t.record("line24", "fill patterns");
    t.record("line25", "palette colours");
    // Two palettes, each with colours from 1 to palette_colors and three components per colour,
    // all gathered in the one record line25. Damage to several colours therefore gives a single
    // note, while each bad component is put back by itself.
    for (int p = 0; p < 2; ++p)
        for (int i = 1; i <= palette_colors; ++i)
            for (int c = 1; c <= 3; ++c) t.add(bc.color_palettes[p][i][c], palette_component);
    t.record("line26", "page switches")
        .all(code, w.output_spare_6, w.ps_page_background, w.print_ps_page, w.print_3d_page, w.output_spare_7);
    t.record("line27", "print and continuous-rotation switches")
        .all(code, w.double_buffer, w.print_color, w.print_background, bc.contin_delay, bc.contin_axis, bc.list_details,
             w.anaglyph_background_white, bc.cplane_edges_always);
    t.record("line28", "continuous rotation and stereo angle").all(angle, w.contin_increment, w.bar_stereo_angle);
    t.record("line29", "anaglyph colours").all(colour, w.anaglyph_color2, w.anaglyph_color1);
    // auto_redraw is also listed under line17. Records are checked in table order, so a bad value
    // is put back and noted for line17, and by the time this entry is reached there is nothing
    // left to report.
    t.record("line32", "redraw, panel and import switches")
        .all(code, bc.auto_redraw, bc.dlgbar_right_shown, bc.shading_on, w.cursor_kind, bc.import_option,
             w.import_symmetry_source, bc.import_read_defaults, w.cursor_mode);
    t.record("line31", "output centre");
    t.record("line34", "import record names");
    window_limits(t, "line36", "start window", w.start_window_pos.x, w.start_window_pos.y, w.start_window_pos.width,
                  w.start_window_pos.height);
    window_limits(t, "line37", "graphics window", bc.grax_frame_rect[1], bc.grax_frame_rect[2], bc.grax_frame_rect[3],
                  bc.grax_frame_rect[4]);
    window_limits(t, "line38", "text window", bc.text_frame_rect[1], bc.text_frame_rect[2], bc.text_frame_rect[3],
                  bc.text_frame_rect[4]);
    window_limits(t, "line39", "third window", bc.third_frame_rect[1], bc.third_frame_rect[2], bc.third_frame_rect[3],
                  bc.third_frame_rect[4]);
    t.record("line42", "page margins")
        .all(code, w.page_orientation)
        .all(inches, w.page_margin_right, w.page_margin_left, w.page_margin_top, w.page_margin_bottom);
    window_limits(t, "line43", "start-up text window", w.startup_text_window_pos.x, w.startup_text_window_pos.y,
                  w.startup_text_window_pos.width, w.startup_text_window_pos.height);
    t.record("line44", "font size for dialog lists").all(code, w.last_import_choice).all(list_font, w.list_font_size);
    t.record("line45", "rotation movie")
        .all(inches, w.movie_frame_x, w.movie_frame_y)
        .all(angle, w.movie_increment)
        .all(real, w.movie_max_rotation)
        .all(code, w.movie_axis, w.movie_fps, w.movie_dpi, w.movie_pixel_size);
    t.record("line46", "preference switches")
        .all(code, w.omit_save_queries, w.auto_recalc, w.draw_mode, bc.display_mode, w.query_on_halt, w.no_hw_opengl);
    _letter& tf = w.text_font_desc;
    t.record("line47", "text-window font")
        .all(font_size, tf.point_size)
        .all(code, tf.weight, tf.italic, tf.extra1, tf.extra2);
    return t.done();
}

// The same kind of table for the "defaults" group, which also covers the 3D printing settings.
// Some fields, such as view_kind and the anaglyph colours, occur in both groups; a limit changed
// in one table should be changed in the other as well.
std::vector<RecordLimits> defaults_limits(ct_bc& bc, _wxgen& wxgen, Print3DSettings& p3d) {
    TableBuilder t("defaults");
    auto& w = wxgen;
    t.record("line01", "scaling and centring").all(code, w.scale_mode, w.centering_mode);
    t.record("line02", "fixed scales and line widths")
        .all(scaled, w.fixed_scale_print, w.fixed_scale_pen, w.fixed_scale_screen)
        .all(inches, bc.line_width_screen, bc.line_width_out);
    t.record("line03", "view switches")
        .all(code, bc.clino_view, w.persp_on, bc.back_edge_style, bc.show_axes, bc.shading_color_zones,
             w.pattern_series, bc.axes_include_in_scaling);
    t.record("line04", "section and growth-zone switches")
        .all(code, bc.zone_sector_boundaries, bc.section_keep, bc.section_scaling, bc.zone_type, bc.zone_epitaxy_times,
             bc.nzones, bc.section_type, bc.stnet_symbols, bc.zone_markers_on, bc.zone_marker_interval);
    t.record("line05", "line patterns and pens")
        .all(code, bc.pattern_edges_front, bc.pattern_edges_back, bc.pattern_axes, bc.pen_edges_front,
             bc.pen_edges_back, bc.pen_axes, bc.pattern_stnet_outline, bc.pattern_stnet_lower, bc.pattern_stnet_upper,
             bc.pen_stnet_outline, bc.pen_stnet_upper, bc.pen_stnet_lower);
    t.record("line06", "section patterns and pens")
        .all(code, bc.section_patterns[1], bc.section_patterns[2], bc.section_patterns[3], bc.section_pens[1],
             bc.section_pens[2], bc.section_pens[3], bc.section_patterns2, bc.section_pen2, bc.zone_marker_pattern,
             bc.zone_marker_pen);
    t.record("line07", "line and background colours")
        .all(colour, bc.color_edges_front, bc.color_edges_back, bc.color_axes, w.background_color,
             bc.color_stnet_outline, bc.color_stnet_upper, bc.color_stnet_lower);
    t.record("line08", "zone colours")
        .all(colour, bc.zone_color_one_face, bc.zone_color_b, bc.zone_color_c, bc.zone_marker_color, bc.zone_color_a,
             bc.crystal_colors[1]);
    // With the computed range, the first two fields are refused just for being infinite or not a
    // number. The others in the record keep ordinary limits.
    t.record("line09", "perspective, dashes and stereo angle")
        .all(computed, w.persp_distance, bc.draw_scale)
        .all(real, w.dash_ratio, bc.axes_scale)
        .all(inches, w.dash_length)
        .all(angle, w.stereo_angle);
    t.record("line10", "shading, section and growth zones")
        .all(angle, bc.shading_darkness_angle)
        .all(real, bc.shading_darkest, bc.zone_total_time, bc.zone_interval)
        .all(scaled, w.axes_disp_h, w.axes_disp_v, bc.section_height);
    t.record("line11", "illumination").all(real, bc.illumination[1], bc.illumination[2], bc.illumination[3]);
    t.record("line12", "face labels")
        .all(code, bc.labels_mode, bc.labels_parentheses, bc.labels_back_faces, bc.view_kind, bc.labels_pen)
        .all(font_size, bc.label_font_size);
    t.record("line13", "label offsets").all(scaled, bc.label_offset_right, bc.label_offset_up);
    t.record("line14", "label colours").all(colour, bc.labels_color_front, bc.labels_color_back);
    t.record("line16", "anaglyph and striation colours")
        .all(colour, w.anaglyph_background, w.anaglyph_color2, w.anaglyph_color1, bc.color_striations)
        .all(code, bc.pattern_striations, bc.pen_striations, w.anaglyph_background_white);
    t.record("line17", "striations")
        .all(code, bc.striation_random)
        .all(scaled, bc.striation_max_length, bc.striation_max_interval);
    t.record("line18", "Donnay-Harker choices")
        .all(code, bc.spgp_number_value, bc.spgp_option_a, bc.spgp_option_b, bc.spgp_max_forms)
        .all(real, bc.spgp_k);
    t.record("line19", "Donnay-Harker limits").all(code, bc.spgp_widths[1], bc.spgp_widths[2], bc.spgp_widths[3]);
    t.record("line20", "3D picture")
        .all(code, bc.threed_show_edges, bc.threed_use_fills, bc.threed_edges_cylinders, bc.threed_show_faces,
             bc.symmetry_shown)
        .all(real, bc.threed_opacity);
    t.record("line21", "3D symmetry and crystal colours").all(code, bc.sym3d_axes_mode, bc.crystal_colors_individual);
    // The two material records share one layout, so the loop pairs each key with its material and
    // applies the same limits to both. A field added to the list is then checked for faces and
    // edges alike.
    for (const auto& [line, material] : {std::pair<const char*, _mater*>{"line22", &bc.material_faces},
                                         std::pair<const char*, _mater*>{"line23", &bc.material_edges}})
        t.record(line, "3D materials")
            .all(real, material->diffuse, material->specular, material->emission, material->ambient,
                 material->shininess);
    t.record("line24", "3D sizes")
        .all(scaled, bc.threed_cylinder_radius, bc.sym3d_mirror_thickness, bc.sym3d_symbol_size)
        .all(real, bc.sym3d_axis_radius, bc.sym3d_mirror_opacity, bc.sym3d_axes_scale, bc.sym3d_planes_scale,
             bc.axes_label_scale);
    t.record("line25", "symmetry-element colours")
        .all(colour, bc.color_sym_axes, bc.color_mirror_planes, bc.color_edges_imag);
    t.record("line26", "crystal colours");
    // Element 1 is also part of line08 with the same limits. As line08 comes earlier in the table,
    // a bad first crystal colour is named there as "zone colours".
    for (int i = 1; i <= cap_crystals; ++i) t.add(bc.crystal_colors[i], colour);
    t.record("line27", "axes and imaginary edges")
        .all(code, bc.sym3d_option_a, bc.axes_shown, bc.axes_dashed, bc.sym3d_show_planes, bc.pattern_edges_imag,
             bc.pen_edges_imag);
    t.record("line28", "3D crystal scale and axes displacement")
        .all(scaled, bc.sym3d_crystal_scale, bc.axes_displacement_ff);
    t.record("line29", "twin scaling").all(code, bc.twin_scaling_on).all(twin_step, bc.twin_scale_step);
    t.record("line30", "3D printing")
        .all(real, p3d.scale)
        .all(code, p3d.file_type, p3d.apply_scale, p3d.separate_stl, p3d.separate_obj);
    return t.done();
}

// Both tables are built once, on the first call for either set, and then kept for the rest of the
// run. They hold pointers into the global blocks bc, wxgen and p3d, so those objects must stay
// where they are; changed values need no rebuild.
const std::vector<RecordLimits>& limits_of(SettingsSet set) {
    static const std::vector<RecordLimits> scrptr = scrptr_limits(bc, wxgen);
    static const std::vector<RecordLimits> defaults = defaults_limits(bc, wxgen, p3d);
    return set == SettingsSet::scrptr ? scrptr : defaults;
}

// Ints are widened to double so that one comparison serves both kinds of field; a 32-bit int
// survives this exactly.
double value_of(const FieldLimit& f) { return f.whole ? *f.whole : *f.real; }

// Six significant digits at most: 0.5 gives "0.5", 100000 gives "100000" and 1000000 gives
// "1e+06". The buffer has ample room for the longest such text.
std::string format_number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Infinities and NaN fail whatever the range is. With the list font limits, 6 and 18 pass and 19
// fails.
bool in_range(const FieldLimit& f) {
    const double v = value_of(f);
    return std::isfinite(v) && v >= f.low && v <= f.high;
}

// What was noted since the last report.
struct Notes {
    // Complete sentences in the order they were noted. Unlike the records, repeated ones are kept.
    std::vector<std::string> file_sentences;
    std::vector<std::string> records;  // "what (key)", each once
    // Number of SettingsReportScope objects now alive; while it is above zero,
    // report_settings_problems holds everything back.
    int open_scopes = 0;
};
// A function-local static exists from its first use, so a problem can be noted even while other
// globals are still being set up.
Notes& notes() {
    static Notes n;
    return n;
}

void note_record(const std::string& entry) {
    std::vector<std::string>& r = notes().records;
    if (std::find(r.begin(), r.end(), entry) == r.end()) r.push_back(entry);
}

// The description of a record; an indexed key ("scrptr/line25_3") is described by its stem.
const char* what_of(std::string key) {
    // Cuts at the first underscore: "scrptr/line25_3" becomes "scrptr/line25". This relies on
    // group and line names having no underscore of their own.
    const std::size_t index = key.find('_');
    if (index != std::string::npos) key.erase(index);
    for (SettingsSet set : {SettingsSet::scrptr, SettingsSet::defaults})
        for (const RecordLimits& r : limits_of(set))
            if (r.key == key) return r.what;
    // Null means the key is in neither table, and callers must handle it. A non-null result points
    // to a string literal and stays valid.
    return nullptr;
}

}  // namespace

// Compares the freshly read values with the limits and replaces each bad one by what the model
// holds at this moment. It has to run before the read values are copied into the model, or the
// fallback would already be overwritten. Example: a saved list font of 40 with 10 in the model
// exceeds 18, so the read value becomes 10, the record is noted and the result is true.
bool put_back_out_of_range(SettingsSet set, SettingsValue& read) {
    bool any = false;
    for (const RecordLimits& r : limits_of(set)) {
        bool reset = false;
        for (const FieldLimit& model : r.fields) {
            // Only what the read brought in is judged: a value it left alone is not a saved setting.
            const FieldLimit f{read.find(model.whole), read.find(model.real), model.low, model.high};
            // Both pointers are null when the read did not bring in this field; there is then
            // nothing to judge.
            if ((f.whole == nullptr && f.real == nullptr) || in_range(f)) continue;
            const double held = value_of(model);
            // When the bad value equals what the model holds, putting it back would change
            // nothing, so it counts neither as a reset nor as damage to report.
            if (value_of(f) == held) continue;
            if (f.whole)
                *f.whole = static_cast<int>(held);
            else
                *f.real = held;
            reset = true;
        }
        // Noted after the loop over the fields, so a record with several bad values gives one
        // entry.
        if (reset) note_record(std::string(r.what) + " (" + r.key + ")");
        any = any || reset;
    }
    return any;
}

// Checks the model itself, not a read copy, and stops at the first value out of range; an empty
// result means the whole set may be written. A start window width of -5 gives "start window
// (scrptr/line36) holds -5, outside 0 to 100000".
std::string settings_write_refusal(SettingsSet set) {
    for (const RecordLimits& r : limits_of(set))
        for (const FieldLimit& f : r.fields) {
            if (in_range(f)) continue;
            const double v = value_of(f);
            std::string text = std::string(r.what) + " (" + r.key + ") holds " + format_number(v);
            // Naming the limits would not help here, since no range admits such a value.
            if (!std::isfinite(v)) return text + ", which is no finite number";
            return text + ", outside " + format_number(f.low) + " to " + format_number(f.high);
        }
    return {};
}

// Meant to be asked before anything is written: one bad value refuses the entire set, so the file
// does not end up partly updated. The target opens the sentence shown to the user and should read
// as its subject.
bool settings_writable(SettingsSet set, const std::string& target) {
    const std::string refusal = settings_write_refusal(set);
    if (refusal.empty()) return true;
    kaldex::ask(target + " was not written: " + refusal + " - the saved settings are left as they were", "Message",
                wxOK);
    return false;
}

namespace {

// A word of a record as a message shows it: at most 40 characters.
std::string shown_word(const std::string& word) {
    // A longer word is cut and marked: 41 characters become the first 40 plus "...". This keeps a
    // damaged file from filling the message box.
    constexpr std::size_t shown = 40;
    return word.size() > shown ? word.substr(0, shown) + "..." : word;
}

}  // namespace

void note_unreadable_record(const char* key) {
    // An unknown key gives null here, and the note then reads "unreadable value" followed by the
    // key, so the problem is still reported.
    const char* what = what_of(key);
    note_record(std::string(what ? what : "unreadable value") + " (" + key + ")");
}

void note_unreadable_word(const char* key, const std::string& word) {
    // The description is optional: without one the sentence names just the key. The text goes to
    // the sentences rather than the record list, because it tells which word stopped the reading.
    const char* what = what_of(key);
    note_settings_file_problem("The Config file's record " + std::string(key) + (what ? " (" + std::string(what) + ")" : "") +
                               " holds \"" + shown_word(word) + "\", which is no number: this value and those after it in the record "
                               "keep what they held.");
}

void note_surplus_number(const char* key, const std::string& word) {
    const char* what = what_of(key);
    note_settings_file_problem("The Config file's record " + std::string(key) + (what ? " (" + std::string(what) + ")" : "") +
                               " holds more numbers than its values (\"" + shown_word(word) +
                               "\" is one too many), so they may be out of place: its values keep what they held.");
}

void expect_values(const char* key, int converted, int expected) {
    // Too few converted values mark the record as damaged. A negative count, which the scanf
    // family returns for empty input, is also below the expected number; a higher count is
    // accepted without a note.
    if (converted < expected) note_unreadable_record(key);
}

void note_settings_file_problem(const std::string& sentence) { notes().file_sentences.push_back(sentence); }

std::string settings_problem_text() {
    const Notes& n = notes();
    std::string text;
    // The line break goes before each sentence except the first, so the text neither starts nor
    // ends with an empty line.
    for (const std::string& s : n.file_sentences) text += (text.empty() ? "" : "\n") + s;
    if (!n.records.empty()) {
        // A blank line separates the sentences from the list of records, and is left out when the
        // list stands alone. Nothing is cleared here, so the text can be asked for repeatedly.
        if (!text.empty()) text += "\n\n";
        text += "These saved settings were damaged; what could not be used is back at its first-start value:";
        for (const std::string& r : n.records) text += "\n  " + r;
    }
    return text;
}

// Counts entries, not bad values: three damaged fields in one record add one. It returns to zero
// once a report has been made.
std::size_t settings_problem_count() { return notes().file_sentences.size() + notes().records.size(); }

void report_settings_problems() {
    Notes& n = notes();
    // With a scope still open the notes are kept, and the closing of the outermost scope reports
    // them together.
    if (n.open_scopes > 0) return;
    // The text must be built before the lists are emptied, and the lists are emptied before the
    // message appears, so a problem noted while it is on screen waits for the next report instead
    // of being lost.
    const std::string text = settings_problem_text();
    n.file_sentences.clear();
    n.records.clear();
    if (!text.empty()) kaldex::ask(text, "Message", wxOK | wxICON_WARNING);
}

// Scopes may be nested: with two open, closing the inner one lowers the count to 1 and shows
// nothing, and closing the outer one brings it to 0 and shows a single message.
SettingsReportScope::SettingsReportScope() { ++notes().open_scopes; }

SettingsReportScope::~SettingsReportScope() {
    // The count must drop first, otherwise the report would see this scope as still open and
    // return at once. Being in the destructor, this also happens on an early return.
    --notes().open_scopes;
    report_settings_problems();
}

}  // namespace settings_util
