// The archive settings file "DEFAULTS": the crystal display defaults of the "defaults" group.
#include <cstdio>
#include <cstring>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "blocks.h"
#include "c_numeric_scope.h"
#include "constants.h"
#include "input_file.h"
#include "number_text.h"
#include "record_line.h"
#include "settings_archive.h"
#include "settings_config_checks.h"
#include "settings_file_io.h"
#include "settings_shared.h"
#include "settings_text.h"
#include "textio.h"
#include "user_seam.h"

namespace {

using settings_util::RecordLines;
using kdx::RecordValue;

// Reads and writes a text file of display settings in which a value is known only by its line and
// its place on that line. The three readers run in file order and fill a SettingsValue;
// write_defaults_lines prints the same fields from the global blocks in the same order, so a field
// added or moved on one side must be added or moved on the other. reddflt opens the file, runs the
// readers, has the values checked and only then stores them in the blocks. When anything went
// wrong it saves the user's damaged file and calls wrtdflt to write a new one. Colours pass
// through hex, since they stand in the file as hexadecimal numbers.
RecordValue hex(int& value) { return RecordValue::hex(value); }

// The records go into v, a value that the model takes once it is checked. Each function returns
// false when the reading ends: the file ended, or a record that the ones after it depend on could
// not be read. A line whose record is not whole is noted by r and keeps its values.

// Records 1-11: scaling, view switches, sections and zones, line patterns and pens, colours,
// distances, shading; the illumination shares its line with the face labels of record 12.
bool read_drawing_records(RecordLines& r, settings_util::SettingsValue& v) {
    if (!r.record({v(wxgen.scale_mode), v(wxgen.centering_mode)})) return false;
    if (!r.record({v(wxgen.fixed_scale_print), v(wxgen.fixed_scale_pen), v(wxgen.fixed_scale_screen),
                   v(bc.line_width_screen), v(bc.line_width_out)}))
        return false;
    // The 7th, 9th and 10th numbers of this line are read and dropped; write_defaults_lines prints
    // 0 in these places. Without the slots axes_include_in_scaling, the 8th number, would take its
    // neighbour's value and the line would have numbers left over.
    int unused[3];
    if (!r.record({v(bc.clino_view), v(wxgen.persp_on), v(bc.back_edge_style), v(bc.show_axes), v(bc.shading_color_zones),
                   v(wxgen.pattern_series), unused[0], v(bc.axes_include_in_scaling), unused[1], unused[2]}))
        return false;
    if (!r.record({v(bc.zone_sector_boundaries), v(bc.section_keep), v(bc.section_scaling), v(bc.zone_type),
                   v(bc.zone_epitaxy_times), v(bc.nzones), v(bc.section_type), v(bc.stnet_symbols), v(bc.zone_markers_on),
                   v(bc.zone_marker_interval)}))
        return false;
    // The stereonet patterns come as outline, lower, upper, but the pens as outline, upper, lower.
    // The writer keeps to the same uneven order; tidying it on one side only would exchange the
    // two pens.
    if (!r.record({v(bc.pattern_edges_front), v(bc.pattern_edges_back), v(bc.pattern_axes), v(bc.pen_edges_front),
                   v(bc.pen_edges_back), v(bc.pen_axes), v(bc.pattern_stnet_outline), v(bc.pattern_stnet_lower),
                   v(bc.pattern_stnet_upper), v(bc.pen_stnet_outline), v(bc.pen_stnet_upper), v(bc.pen_stnet_lower)}))
        return false;
    // Patterns and pens are numbered from 1, here and in the writer; element 0 is not in the file.
    // Both pointers lead into v, not into the global block.
    int* patterns = v(bc.section_patterns);
    int* pens = v(bc.section_pens);
    if (!r.record({patterns[1], patterns[2], patterns[3], pens[1], pens[2], pens[3], v(bc.section_patterns2),
                   v(bc.section_pen2), v(bc.zone_marker_pattern), v(bc.zone_marker_pen)}))
        return false;
    if (!r.record({hex(v(bc.color_edges_front)), hex(v(bc.color_edges_back)), hex(v(bc.color_axes)),
                   hex(v(wxgen.background_color)), hex(v(bc.color_stnet_outline)), hex(v(bc.color_stnet_upper)),
                   hex(v(bc.color_stnet_lower))}))
        return false;
    // Entry 1 of crystal_colors closes this line and is read a second time by read_3d_records when
    // the count of colours there is at least 1; the later line then wins.
    if (!r.record({hex(v(bc.zone_color_one_face)), hex(v(bc.zone_color_b)), hex(v(bc.zone_color_c)),
                   hex(v(bc.zone_marker_color)), hex(v(bc.zone_color_a)), hex(v(bc.crystal_colors)[1])}))
        return false;
    if (!r.record({v(wxgen.persp_distance), v(wxgen.dash_length), v(wxgen.dash_ratio), v(wxgen.stereo_angle),
                   v(bc.draw_scale), v(bc.axes_scale)}))
        return false;
    if (!r.record({v(bc.shading_darkness_angle), v(bc.shading_darkest), v(wxgen.axes_disp_h), v(wxgen.axes_disp_v),
                   v(bc.section_height), v(bc.zone_total_time), v(bc.zone_interval)}))
        return false;
    // The three light values and the six label settings make one record, so the writer must print
    // them without a line break between them.
    double* light = v(bc.illumination);
    return r.record({light[1], light[2], light[3], v(bc.labels_mode), v(bc.labels_parentheses), v(bc.labels_back_faces),
                     v(bc.view_kind), v(bc.label_font_size), v(bc.labels_pen)});
}

// What a reading found beside the faults of its lines.
struct DefaultsFindings {
    std::string damaged_number;  // a space-group number word that is no whole number
    bool no_font_line = false;   // the file ended before the line of the label font
};

// Records 13-19: label offsets and colours, the label font, anaglyph and striations, the
// space-group choice.
bool read_label_and_group_records(RecordLines& r, settings_util::SettingsValue& v, DefaultsFindings& found) {
    if (!r.record({v(bc.label_offset_right), v(bc.label_offset_up)})) return false;
    if (!r.record({hex(v(bc.labels_color_front)), hex(v(bc.labels_color_back))})) return false;
    // The font line is the whole next line.
    std::string face;
    // The face is taken with text() and not as a word of a record, so that a name with blanks in
    // it stays in one piece.
    if (!r.text(face)) {
        found.no_font_line = true;
        return false;
    }
    copy_cut(v(bc.label_font_face), face);  // a longer face is cut to the field
    if (std::strcmp(v(bc.label_font_face), "*") == 0) copy_cut(v(bc.label_font_face), "Courier");
    if (!r.record({hex(v(wxgen.anaglyph_background)), hex(v(wxgen.anaglyph_color2)), hex(v(wxgen.anaglyph_color1)),
                   hex(v(bc.color_striations)), v(bc.pattern_striations), v(bc.pen_striations),
                   v(wxgen.anaglyph_background_white)}))
        return false;
    if (!r.record({v(bc.striation_random), v(bc.striation_max_length), v(bc.striation_max_interval)})) return false;
    if (!r.record({v(bc.spgp_number_value), v(bc.spgp_selector), v(bc.spgp_option_a), v(bc.spgp_option_b), v(bc.spgp_k),
                   v(bc.spgp_max_forms)}))
        return false;
    // The words go into local strings first: the character fields of v have a fixed size, and the
    // number must be checked before it is copied.
    std::string words[3];
    int* widths = v(bc.spgp_widths);
    if (!r.record({words[0], words[1], words[2], widths[1], widths[2], widths[3]})) return false;
    // A damaged line leaves the three names as they were, yet the answer is true, because no later
    // record depends on this one and the reading can go on.
    if (!r.last().whole()) return true;
    char* const words_to[3] = {v(bc.spgp_number), v(bc.spgp_hm), v(bc.spgp_hall)};
    // Only word 0, the number, is checked. If it is damaged it is kept for the message of reddflt
    // and its field is left alone, while the other two names of the same line are still stored.
    for (int i = 0; i < 3; ++i) {
        if (i == 0 && kdx::damaged_space_group_number(words[0].c_str()))
            found.damaged_number = words[0];
        else
            copy_cut(words_to[i], spgp_text_len, words[i].c_str());
    }
    return true;
}

// Records 20-28: the 3D picture, symmetry elements, crystal colours.
bool read_3d_records(RecordLines& r, settings_util::SettingsValue& v) {
    if (!r.record({v(bc.threed_show_edges), v(bc.threed_use_fills), v(bc.threed_edges_cylinders), v(bc.threed_show_faces),
                   v(bc.threed_opacity), v(bc.symmetry_shown)}))
        return false;
    int colour_records = 0;
    if (!r.record({v(bc.sym3d_axes_mode), v(bc.crystal_colors_individual), colour_records})) return false;
    // The lines of crystal colours follow from this count: without it, or with more than the model
    // keeps colours for, the lines after it cannot be read.
    if (!r.last().whole()) return false;
    // Both ends are allowed: 0 means that no colour lines follow, and cap_crystals is the highest
    // index used in crystal_colors. The record itself is whole in this case, so the fault has to
    // be noted by hand.
    if (colour_records < 0 || colour_records > cap_crystals) {
        r.note("holds the count of crystal colours " + std::to_string(colour_records) + ", outside 0 to " +
               std::to_string(cap_crystals));
        return false;
    }
    _mater& mf = v(bc.material_faces);
    if (!r.record({mf.diffuse, mf.specular, mf.emission, mf.ambient, mf.shininess})) return false;
    _mater& me = v(bc.material_edges);
    if (!r.record({me.diffuse, me.specular, me.emission, me.ambient, me.shininess})) return false;
    if (!r.record({v(bc.threed_cylinder_radius), v(bc.sym3d_axis_radius), v(bc.sym3d_mirror_thickness),
                   v(bc.sym3d_mirror_opacity), v(bc.sym3d_axes_scale), v(bc.sym3d_planes_scale), v(bc.sym3d_symbol_size),
                   v(bc.axes_label_scale)}))
        return false;
    if (!r.record({hex(v(bc.color_sym_axes)), hex(v(bc.color_mirror_planes)), hex(v(bc.color_edges_imag))})) return false;
    int* colours = v(bc.crystal_colors);
    // Each colour has a line of its own. With a count of 3, the next three lines fill entries 1 to
    // 3 and the switches are expected on the fourth; a wrong count would shift every record after
    // it.
    for (int k = 1; k <= colour_records; ++k)
        if (!r.record({hex(colours[k])})) return false;
    if (!r.record({v(bc.sym3d_option_a), v(bc.axes_shown), v(bc.axes_dashed), v(bc.sym3d_show_planes),
                   v(bc.pattern_edges_imag), v(bc.pen_edges_imag)}))
        return false;
    return r.record({v(bc.sym3d_crystal_scale), v(bc.axes_displacement_ff)});
}

// The && stops at the first part that returns false. A later part must not run then, for it would
// take its values from the wrong lines.
bool read_defaults_lines(RecordLines& r, settings_util::SettingsValue& v, DefaultsFindings& found) {
    return read_drawing_records(r, v) &&
           read_label_and_group_records(r, v, found) &&
           read_3d_records(r, v);
}

// A sentence of a message from a text that begins a clause ("line 9 holds ...").
std::string sentence(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for a negative char, which
    // a byte above 127 can be.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// Prints the lines in the order in which the three readers take them. The single prints are not
// checked; f.ok() gives the result for all of them at the end.
bool write_defaults_lines(settings_util::SafeFileWriter& f) {
    f.print("%d %d\n", wxgen.scale_mode, wxgen.centering_mode);
    // The default precision of 6 is that of a plain %f; callers that want fixed columns give their
    // own, such as 8 and 5 for the label offsets.
    const auto length = [](double v, int width = 0, int precision = 6) {
        return settings_util::exact_real_text(v, width, precision);
    };
    // The strings made by length are temporaries that live until the end of the whole statement,
    // so their c_str() pointers hold for this print but must not be kept beyond it.
    f.print("%s %s %s %f %f\n", length(wxgen.fixed_scale_print).c_str(), length(wxgen.fixed_scale_pen).c_str(),
            length(wxgen.fixed_scale_screen).c_str(), bc.line_width_screen, bc.line_width_out);
    f.print("%d %d %d %d %d %d %d %d %d %d\n", bc.clino_view, wxgen.persp_on, bc.back_edge_style, bc.show_axes,
            bc.shading_color_zones, wxgen.pattern_series, 0, bc.axes_include_in_scaling, 0, 0);
    f.print("%d %d %d %d %d %d %d %d %d %d\n", bc.zone_sector_boundaries, bc.section_keep, bc.section_scaling,
            bc.zone_type, bc.zone_epitaxy_times, bc.nzones, bc.section_type, bc.stnet_symbols, bc.zone_markers_on,
            bc.zone_marker_interval);
    f.print("%d %d %d %d %d %d %d %d %d %d %d %d \n", bc.pattern_edges_front, bc.pattern_edges_back, bc.pattern_axes,
            bc.pen_edges_front, bc.pen_edges_back, bc.pen_axes, bc.pattern_stnet_outline, bc.pattern_stnet_lower,
            bc.pattern_stnet_upper, bc.pen_stnet_outline, bc.pen_stnet_upper, bc.pen_stnet_lower);
    f.print("%d %d %d %d %d %d %d %d %d %d\n", bc.section_patterns[1], bc.section_patterns[2], bc.section_patterns[3],
            bc.section_pens[1], bc.section_pens[2], bc.section_pens[3], bc.section_patterns2, bc.section_pen2,
            bc.zone_marker_pattern, bc.zone_marker_pen);
    f.print("%08lX %08lX %08lX %08lX %08lX %08lX %08lX\n", settings_util::hex_value(bc.color_edges_front),
            settings_util::hex_value(bc.color_edges_back), settings_util::hex_value(bc.color_axes), settings_util::hex_value(wxgen.background_color),
            settings_util::hex_value(bc.color_stnet_outline), settings_util::hex_value(bc.color_stnet_upper), settings_util::hex_value(bc.color_stnet_lower));
    f.print("%08lX %08lX %08lX %08lX %08lX %08lX\n", settings_util::hex_value(bc.zone_color_one_face), settings_util::hex_value(bc.zone_color_b),
            settings_util::hex_value(bc.zone_color_c), settings_util::hex_value(bc.zone_marker_color), settings_util::hex_value(bc.zone_color_a),
            settings_util::hex_value(bc.crystal_colors[1]));
    f.print("%s %f %f %f %s %f \n", length(wxgen.persp_distance).c_str(), wxgen.dash_length, wxgen.dash_ratio,
            wxgen.stereo_angle, length(bc.draw_scale).c_str(), bc.axes_scale);
    f.print("%f %f %s %s %s %f %f\n", bc.shading_darkness_angle, bc.shading_darkest, length(wxgen.axes_disp_h).c_str(),
            length(wxgen.axes_disp_v).c_str(), length(bc.section_height).c_str(), bc.zone_total_time, bc.zone_interval);
    for (int i = 1; i <= 3; ++i) f.print("%f ", bc.illumination[i]);
    f.print(" %5d %5d %5d %5d %5d %5d\n", bc.labels_mode, bc.labels_parentheses, bc.labels_back_faces, bc.view_kind,
            bc.label_font_size, bc.labels_pen);
    f.print(" %s %s \n", length(bc.label_offset_right, 8, 5).c_str(), length(bc.label_offset_up, 8, 5).c_str());
    f.print(" %08lX %08lX\n", settings_util::hex_value(bc.labels_color_front), settings_util::hex_value(bc.labels_color_back));
    // The buffer has one byte more than the field. The face then gets a line of its own, matching
    // the text() call of the reader.
    std::vector<char> face(sizeof bc.label_font_face + 1);
    starstr(face.data(), face.size(), bc.label_font_face);
    f.print("%-s\n", face.data());
    f.print("%X %X %X %X %3d %3d %3d \n", static_cast<unsigned>(wxgen.anaglyph_background),
            static_cast<unsigned>(wxgen.anaglyph_color2), static_cast<unsigned>(wxgen.anaglyph_color1),
            static_cast<unsigned>(bc.color_striations), bc.pattern_striations, bc.pen_striations,
            wxgen.anaglyph_background_white);
    f.print("%5d %s %s\n", bc.striation_random, length(bc.striation_max_length, 10).c_str(),
            length(bc.striation_max_interval, 10).c_str());
    f.print("%d %d %d %d %f %d\n", bc.spgp_number_value, bc.spgp_selector, bc.spgp_option_a, bc.spgp_option_b,
            bc.spgp_k, bc.spgp_max_forms);
    // The reader expects exactly three words ahead of the three widths. An empty name, or one with
    // a blank, would upset that count if it were printed as it is, so each goes through
    // group_word.
    f.print("%s %s %s %d %d %d\n", settings_util::group_word(bc.spgp_number).c_str(), settings_util::group_word(bc.spgp_hm).c_str(),
            settings_util::group_word(bc.spgp_hall).c_str(), bc.spgp_widths[1], bc.spgp_widths[2], bc.spgp_widths[3]);
    f.print("%d %d %d %d %f %d\n", bc.threed_show_edges, bc.threed_use_fills, bc.threed_edges_cylinders,
            bc.threed_show_faces, bc.threed_opacity, bc.symmetry_shown);
    // The count is held between 0 and cap_crystals, the range that read_3d_records accepts and
    // that crystal_colors can be indexed with. A count of -1, for example, is written as 0 and no
    // colour lines follow.
    int crystals = bc.ncrystal;
    if (crystals < 0) crystals = 0;
    if (crystals > cap_crystals) crystals = cap_crystals;
    f.print("%d %d %d\n", bc.sym3d_axes_mode, bc.crystal_colors_individual, crystals);
    const _mater& mf = bc.material_faces;
    f.print("%f %f %f %f %f\n", mf.diffuse, mf.specular, mf.emission, mf.ambient, mf.shininess);
    const _mater& me = bc.material_edges;
    f.print("%f %f %f %f %f\n", me.diffuse, me.specular, me.emission, me.ambient, me.shininess);
    f.print("%s %f %s %f %f %f %s %f\n", length(bc.threed_cylinder_radius).c_str(), bc.sym3d_axis_radius,
            length(bc.sym3d_mirror_thickness).c_str(), bc.sym3d_mirror_opacity, bc.sym3d_axes_scale,
            bc.sym3d_planes_scale, length(bc.sym3d_symbol_size).c_str(), bc.axes_label_scale);
    f.print("%X %X %X \n", static_cast<unsigned>(bc.color_sym_axes), static_cast<unsigned>(bc.color_mirror_planes),
            static_cast<unsigned>(bc.color_edges_imag));
    // Runs over the held count printed above, not over bc.ncrystal, so that the number of colour
    // lines agrees with what the file announces.
    for (int k = 1; k <= crystals; ++k) f.print("%X\n", static_cast<unsigned>(bc.crystal_colors[k]));
    f.print("%3d %3d %3d %3d %3d %3d \n", bc.sym3d_option_a, bc.axes_shown, bc.axes_dashed, bc.sym3d_show_planes,
            bc.pattern_edges_imag, bc.pen_edges_imag);
    f.print(" %s %s \n", length(bc.sym3d_crystal_scale, 8, 5).c_str(), length(bc.axes_displacement_ff, 8, 5).c_str());
    return f.ok();
}

}  // namespace

void wrtdflt() {
    if (!settings_util::settings_writable(settings_util::SettingsSet::defaults, "The DEFAULTS file")) return;
    write_archive_file("DEFAULTS", write_defaults_lines);
}

// Values from whole lines are kept even when other lines fail, so the file written at the end is a
// mixture: what could be read, and the earlier settings for the rest.
void reddflt() {
    bool read_ok = false;
    std::string fault;
    InputOpen open;
    bool refused = false;
    // The user's path is kept beside the path that is read; comparing them later tells whether a
    // failed file is the user's or a shipped one.
    const std::string own = user_archive_path("DEFAULTS");
    const std::string path = archive_path_for_reading("DEFAULTS");
    {
        // While this object lives, numbers are read with a decimal point whatever the user's
        // language is. The block around it ends before the messages are shown.
        CNumericScope numbers;
        open = open_input_file(path.c_str());
        // Called before the result of the open is looked at, so that a refused file also leaves
        // the working directory where callers expect it.
        setdatapath();
        if (open.file) {
            settings_util::skip_byte_order_mark(open.file);
            settings_util::WholeLines text(open.file);
            // From here on the records come from text, so the opened file is no longer needed and
            // is closed on the one path that has it.
            std::fclose(open.file);
            if (text.file() != nullptr) {
                // The records are read into a value; the model takes it once it is checked.
                std::optional<settings_util::SettingsValue> value;
                DefaultsFindings found;
                bool whole = false;
                // Each run of the lambda begins with a fresh value and fresh findings, so nothing
                // from an earlier run can be mixed in. The use of *value below relies on at least
                // one run having taken place.
                const std::unique_ptr<RecordLines> lines = settings_util::read_record_lines(text, [&](RecordLines& r) {
                    value.emplace();
                    found = DefaultsFindings{};
                    whole = read_defaults_lines(r, *value, found);
                });
                settings_util::SettingsValue& read = *value;
                if (found.no_font_line) kaldex::ask("Error on reading V5.5 font string", "Message", wxOK);
                // A damaged space-group number is told but not added to the faults, so by itself
                // it does not cause the file to be written anew.
                if (!found.damaged_number.empty())
                    settings_util::note_settings_file_problem("The settings file " + path + " holds the space-group number \"" +
                                                              found.damaged_number + "\", which is no whole number: it keeps what it held.");
                std::vector<std::string> faults;
                for (const std::string& f : lines->faults()) faults.push_back(sentence(f) + ": the settings of that line keep their values");
                if (lines->ended()) faults.push_back(sentence(lines->end_text()));
                else if (!whole) faults.push_back("The lines after line " + std::to_string(lines->line()) + " were not read");
                read_ok = faults.empty();
                for (const std::string& f : faults) fault += (fault.empty() ? "" : "\n") + f;
                // The check works on the value, before store(), so that a number out of range does
                // not reach the global blocks.
                settings_util::put_back_out_of_range(settings_util::SettingsSet::defaults, read);
                read.store();
            } else {
                fault = "The file could not be read";
            }
        } else {
            // Only remembered here: the reason is asked for after the block, when the user's
            // locale is back.
            refused = true;
        }
    }
    // Set on every path, also after a failed read. A file written anew below therefore announces
    // one crystal colour and holds one colour line.
    bc.ncrystal = 1;
    // Stands before the early return, so that problems that do not count as a failed read are told
    // as well.
    settings_util::report_settings_problems();
    if (read_ok) return;
    // Told outside the "C" locale: a reason of the system in the user's language.
    if (refused) fault = input_refusal_reason(open);
    kaldex::ask("Error reading DEFAULTS file: " + path + "\n" + fault, "Message", wxOK);
    // A file of the user's that failed to read is kept beside the new one; without that copy it is
    // not replaced. A shipped file is never replaced.
    struct stat status;
    const std::string folder = own.substr(0, own.rfind('/'));
    std::string failure;
    // The tests run from left to right: a shipped file needs no copy, a user's file that is not
    // there has nothing to copy, and only then is the copy tried. If it fails, the return leaves
    // the damaged file in place.
    if (path == own && stat(own.c_str(), &status) == 0 &&
        !settings_util::copy_file_safely(own, folder, "DEFAULTS.bak", "Error writing DEFAULTS file", failure)) {
        kaldex::ask(failure, "Message", wxOK);
        return;
    }
    wrtdflt();
}
