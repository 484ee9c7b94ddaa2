// Writers of the tagged sections of the crystal data file, in the order the file holds them.
#include "kdx_write_sections.h"

#include "blocks.h"
#include "calc_limits.h"
#include "cell_check.h"
#include "colours.h"
#include "initial.h"
#include "kdx_format.h"
#include "kdx_write_text.h"
#include "settings_text.h"
#include "print3d_settings.h"
#include "textio.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace kdx {

namespace {

// A tag line; field names the real R.
void tag_line(FILE* fp, int tag, int i1, int i2, int i3, int i4, Named r, int i5, const char* name) {
    // The blanks between the conversions keep the fields apart even when a number outgrows its
    // width, since a printf width only pads and does not cut. The real takes ten columns and six
    // decimals, and its field name goes to exact_real along with it.
    std::fprintf(fp, "%d %5d %5d %5d %5d %s %5d %s\n", tag, i1, i2, i3, i4, exact_real(r.value, 10, 6, r.field).c_str(),
                 i5, name);
}

// R of a tag line that carries no value.
constexpr Named no_value{0.0, "unused value"};

// The three colour parts as "%3d" values, each followed by a blank except the last.
std::string rgb3(int colour) {
    return settings_util::format_text("%3d %3d %3d", cref2rgb(colour, 0), cref2rgb(colour, 1), cref2rgb(colour, 2));
}

// A row of colours "%3d %3d %3d %3d ..." and the given line ending.
void write_colour_row(FILE* fp, std::initializer_list<int> colours, const char* ending) {
    // The blank goes in front of a colour, and an empty line marks the first one, so the row has
    // no stray blank at either end. Red (255, 0, 0) and blue (0, 0, 255) give "255   0   0   0   0
    // 255", to which the caller's ending is added.
    std::string line;
    for (int c : colours) {
        if (!line.empty()) line += ' ';
        line += rgb3(c);
    }
    value_line(fp, line + ending);
}

// "%<width>.<precision>f" for each value after a blank (before the first: before_first), then the
// line ending. A value those decimals do not read back as it is (one the program computed, or one
// that goes with a crystal far from size 1) is written with every decimal it needs.
void exact_row(FILE* fp, std::initializer_list<Named> values, int width, int precision, const char* ending = "\n",
               const char* before_first = " ") {
    // The line is empty only before the first value, so before_first is used once and a single
    // blank separates the others. Passing "" as before_first makes the row start in the first
    // value's own column.
    std::string line;
    for (const Named& v : values) {
        line += line.empty() ? before_first : " ";
        line += exact_real(v.value, width, precision, v.field);
    }
    value_line(fp, line + ending);
}

// A text field as one word: "*" when empty or blank, blanks turned into '_'.
template <std::size_t N>
std::string one_word(const char (&s)[N]) {
    // The result has to stay one word because the space group line sets three of them side by side
    // with blanks between. "P 1 21 1" becomes "P_1_21_1", and an empty field still fills its place
    // with "*".
    char buf[N + 1];
    starstr(buf, text_of(s).c_str());
    for (char* p = buf; *p; ++p)
        if (*p == ' ') *p = '_';
    return buf;
}

}  // namespace

// n is an index into the form arrays that all crystals share, while the name counts from the start
// of the crystal's own run: in a run from 5 to 8, form 6 is "form 2". The callers hand the name to
// an Owner that lives as long as the form's values are being written.
std::string form_name(int n, const FormRun& run, int k) {
    std::string name = "form " + std::to_string(n - run.first + 1);
    // The indices go into the name only when they are what the file holds. In Cartesian mode the
    // form lines carry directions from form_q instead.
    if (!bc.cartesian_mode)
        name += settings_util::format_text(" (%d %d %d)", bc.form_hkl[n][1], bc.form_hkl[n][2], bc.form_hkl[n][3]);
    return name + " of " + crystal_name(k);
}

void write_symmetry_matrices(FILE* fp, int k, bool name_as_word) {
    // The first line holds the name of the symmetry file, or "*" where there is none, so that the
    // line is present in either case. Crystal 1 is written with name_as_word false, a guest with
    // true.
    char name[path_len];
    starstr(name, text_of(bc.symmetry_file[k]).c_str());
    if (name_as_word)
        value_line(fp, std::string(name) + "\n");
    else
        std::fprintf(fp, "%s\n", name);
    // A crystal beyond cap_sym_crystals has no slot in the matrix arrays, so its count is 0 and
    // nothing is read for it. The bounded count is both written and used for the loop, which keeps
    // the number in the file equal to the matrices that follow.
    int count = k <= cap_sym_crystals ? bounded(bc.symmat_count[k], cap_sym_matrices) : 0;
    value_line(fp, settings_util::format_text("%5d %2d\n", count, bc.sym_sign_mode[k]));
    for (int m = 1; m <= count; ++m) {
        const Owner owner("symmetry matrix " + std::to_string(m) + " of " + crystal_name(k));
        // Matrices are stored by columns, so row 1, column 2 is element 1 + 3 * 2 = 7. The file
        // takes them by rows, split after the fifth element: rows 0 and the first two of row 1 on
        // one line, the last four elements on the next.
        auto e = [m, k](int row, int col) { return Named{bc.symmat[row + 3 * col][m][k], "element"}; };
        // Elements read from a symmetry file may need more digits than nine to read back as they are.
        exact_row(fp, {e(0, 0), e(0, 1), e(0, 2), e(1, 0), e(1, 1)}, 12, 9);
        exact_row(fp, {e(1, 2), e(2, 0), e(2, 1), e(2, 2)}, 12, 9);
    }
}

namespace {

// The six texts of crystal k's cell lines.
void cell_texts(int k, std::string text[6]) {
    const double cell[6] = {bc.cell_a[k],     bc.cell_b[k],    bc.cell_c[k],
                            bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]};
    // Seven decimals, as always, where they read back as the value; otherwise the digits it needs
    // (a cell the program computed), so that the cell and the system the reader gives it
    // (system_of_crystal) are the crystal's own.
    static const char* const names[6] = {"cell edge a", "cell edge b", "cell edge c",
                                         "cell angle alpha", "cell angle beta", "cell angle gamma"};
    // Index 0 and index 3 begin a line and get 12 columns. The others get 11, because write_cell
    // puts a blank before them, so all columns come out 12 wide.
    for (int i = 0; i < 6; ++i) text[i] = exact_real(cell[i], i % 3 == 0 ? 12 : 11, 7, names[i]);
}

}  // namespace

// The cell as a whole is judged before its numbers are formatted, so that its refusal is entered
// ahead of one for a single number. A refused cell is still written to the stream. The text is
// dropped later, when finoutw finds the refusal. Without a current WriteCheck the judgement is
// skipped.
void write_cell(FILE* fp, int k) {
    // The cell's own refusal says more than that of a number in it.
    if (WriteCheck* check = WriteCheck::current()) {
        const std::string why = cell_refusal(k);
        if (!why.empty()) check->refuse(why + " - correct it in Title+Axes");
    }
    const Owner owner(crystal_name(k));
    std::string text[6];
    cell_texts(k, text);
    value_line(fp, text[0] + ' ' + text[1] + ' ' + text[2] + '\n');
    value_line(fp, text[3] + ' ' + text[4] + ' ' + text[5] + '\n');
}

// The cell is tested twice, first as it stands in memory and then as the numbers its written texts
// give back, so that the file is judged by what a reader will get from it. The first fault found
// is reported, and the message quotes the cell in memory in both cases. An empty result means that
// the cell can be used.
std::string cell_refusal(int k) {
    const double cell[6] = {bc.cell_a[k],     bc.cell_b[k],    bc.cell_c[k],
                            bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]};
    std::string text[6];
    {
        // The inner block limits the suspension to this one call. Without it a bad number would
        // enter its own refusal here, before the fuller one about the cell is returned to
        // write_cell.
        const WriteCheck::Unchecked unchecked;  // these texts are not written
        cell_texts(k, text);
    }
    double read_back[6];
    for (int i = 0; i < 6; ++i) read_back[i] = std::strtod(text[i].c_str(), nullptr);
    std::string fault = cell_fault(cell);
    if (fault.empty()) fault = cell_fault(read_back);
    if (fault.empty()) return "";
    return "The unit cell " + cell_text(cell) + " of " + crystal_name(k) + " cannot be used: " + fault;
}

namespace {

// One -666 section: guest crystal k with its relation to the host, cell, the forms of run and
// translation.
void write_guest(FILE* fp, int k, const FormRun& run) {
    // A guest section has one tag line, and everything below it is known by position, so the order
    // of the steps here is the format itself. The title, relation, point group and cell come from
    // slot k of their arrays, but the forms come from the shared form arrays through run.
    const Owner owner(crystal_name(k));
    tag_line(fp, tag_epitaxy, bc.epi_contact_type[k], bc.twin_kind, 1000, bc.stnet_symbols,
             {bc.epi_dist[k], "distance of the epitaxial relation"}, bc.edges_in_faces, "!Epitaxy");
    // The precision stops the copy after title_len - 1 characters even if the field has no
    // terminator. An empty title still gives a line, so the ones after it keep their places.
    std::fprintf(fp, "%.*s\n", title_len - 1, bc.crystal_title[k]);
    if (bc.cartesian_mode) write_symmetry_matrices(fp, k, true);

    const char* side[2] = {"host", "guest"};
    for (int s = 0; s < 2; ++s) {
        // The second index of epi_q and epi_hkl runs over 0 host face, 1 guest face, 2 host
        // vector, 3 guest vector. Pass s = 0 therefore takes 0 and 2 for the host line, and s = 1
        // takes 1 and 3 for the guest line.
        int face = s, vector = s + 2;
        const char* face_name[2] = {"host face of the epitaxial relation", "guest face of the epitaxial relation"};
        const char* vector_name[2] = {"host vector of the epitaxial relation",
                                      "guest vector of the epitaxial relation"};
        if (bc.cartesian_mode)
            std::fprintf(fp, " Face    %s %s %s Vector  %s %s %s (%s)\n",
                         exact_real(bc.epi_q[1][face][k], 16, 9, face_name[s]).c_str(),
                         exact_real(bc.epi_q[2][face][k], 16, 9, face_name[s]).c_str(),
                         exact_real(bc.epi_q[3][face][k], 16, 9, face_name[s]).c_str(),
                         exact_real(bc.epi_q[1][vector][k], 16, 9, vector_name[s]).c_str(),
                         exact_real(bc.epi_q[2][vector][k], 16, 9, vector_name[s]).c_str(),
                         exact_real(bc.epi_q[3][vector][k], 16, 9, vector_name[s]).c_str(), side[s]);
        else
            std::fprintf(fp, " Face    %5d %5d %5d Vector  %5d %5d %5d (%s)\n", bc.epi_hkl[1][face][k],
                         bc.epi_hkl[2][face][k], bc.epi_hkl[3][face][k], bc.epi_hkl[1][vector][k],
                         bc.epi_hkl[2][vector][k], bc.epi_hkl[3][vector][k], side[s]);
    }

    // An empty symbol would leave the line without its middle word: it is written "*".
    char symbol[pg_symbol_len + 1];
    // The format below both pads and cuts the symbol to five characters, so "m3m" is written with
    // two blanks before it.
    starstr(symbol, symbol_text(bc.point_group_symbol[k]).c_str());
    value_line(fp, settings_util::format_text("%5d %5.5s %5d\n", bc.point_group[k], symbol, bc.xtl_rhombo[k]));
    write_cell(fp, k);

    // An empty run has last one below first, so the loop writes no form and the end record follows
    // directly.
    for (int n = run.first; n <= run.last; ++n) {
        const Owner form(form_name(n, run, k));
        std::string line;
        if (bc.cartesian_mode)
            for (int i = 1; i <= 3; ++i) line += ' ' + exact_real(bc.form_q[n][i], 16, 9, "direction");
        else
            line = settings_util::format_text("%10d %9d %9d", bc.form_hkl[n][1], bc.form_hkl[n][2], bc.form_hkl[n][3]);
        value_line(fp, line + ' ' + exact_real(bc.form_dist[n], 16, 9, "central distance") + '\n');
    }
    // The number of forms is not written anywhere in the section, so this record is what closes
    // the list. It has the shape of a form line in the same mode, three reals or three integers
    // and then a distance.
    if (bc.cartesian_mode)
        std::fprintf(fp, "%12.5f%12.5f%12.5f%10f\n", end_q, end_q, end_q, 1.0);
    else
        std::fprintf(fp, "%10d%10d%10d%10f\n", end_index, end_index, end_index, 1.0);
    // The first of the three columns carries no value and is filled with zero, to keep the two
    // translations in the second and third places.
    value_line(fp, real(0.0, 12, 7, "unused value") + ' ' +
                       exact_real(bc.epi_translation_par[k], 11, 7, "translation parallel to the host vector") + ' ' +
                       exact_real(bc.epi_translation_perp[k], 11, 7, "translation perpendicular to it") + '\n');
}

// "%12f %12f" and the line end; growth rates and times go with the crystal's size, so each with
// the decimals it needs.
void real_pair(FILE* fp, Named a, Named b) {
    value_line(fp, exact_real(a.value, 12, 6, a.field) + ' ' + exact_real(b.value, 12, 6, b.field) + '\n');
}

// What is written for a form depends on zone_type: two lines for an exponential law, a count and
// its pairs for a discontinuous one, and nothing for other types. zone_type stands on an earlier
// line of the same section, so a reader knows which layout to expect.
void write_growth_law(FILE* fp, int n, const FormRun& run, int k) {
    const Owner form(form_name(n, run, k));
    const auto& g = bc.growth_data;
    auto law = [&g, n](int i) { return exact_real(g[i][n], 12, 6, "growth law value"); };
    if (bc.zone_type == zone_type_exponential) {
        // The values do not go out in storage order: the first line takes elements 0, 2, 4 and 6,
        // the second 3, 5 and 7.
        value_line(fp, law(0) + ' ' + law(2) + ' ' + law(4) + ' ' + law(6) + '\n');
        value_line(fp, law(3) + ' ' + law(5) + ' ' + law(7) + " \n");
    } else if (bc.zone_type == zone_type_discontinuous) {
        // Rates and interval ends alternate in growth_data, so interval 3 takes elements 4 and 5.
        // The count is bounded before it is written, so that it matches the number of pairs below
        // it.
        int count = bounded(bc.growth_nint[n], cap_growth_intervals);
        value_line(fp, settings_util::format_text("%d\n", count));
        for (int i = 1; i <= count; ++i)
            real_pair(fp, {g[2 * (i - 1)][n], "growth rate"}, {g[2 * (i - 1) + 1][n], "growth interval end"});
    }
}

void write_sections_zones(FILE* fp, const std::vector<FormRun>& runs) {
    tag_line(fp, tag_sections_zones, bc.section_type, bc.section_scaling, bc.section_keep, 0,
             {bc.section_height, "section height"}, 0, "!Sections_zones");
    // For a single section the tag line is all there is, and no zone data follow it.
    if (bc.section_type == section_type_single) return;
    value_line(fp, settings_util::format_text("%5d %5d %5d %5d %5d %5d %5d\n", bc.zone_sector_boundaries, bc.zone_epitaxy_times,
                                  bc.zone_type, bc.nzones, bc.zone_markers_on, bc.zone_marker_interval,
                                  bc.zone_one_face_edge_colors));
    real_pair(fp, {bc.zone_total_time, "total growth time"}, {bc.zone_interval, "zone interval"});
    // Position r in runs stands for crystal r + 1. This holds because form_runs_in_file adds a run
    // for each crystal in turn, even when the run is empty.
    for (std::size_t r = 0; r < runs.size(); ++r)
        for (int n = runs[r].first; n <= runs[r].last; ++n) write_growth_law(fp, n, runs[r], static_cast<int>(r) + 1);
    // Guests are numbered from 2, as crystal 1 is the host, so two guests give k = 2 and 3. Only
    // guests have start and end times here.
    int guests = guests_in_file();
    for (int k = 2; k <= guests + 1; ++k) {
        const Owner owner(crystal_name(k));
        real_pair(fp, {bc.epi_start_time[k], "growth start time"}, {bc.epi_end_time[k], "growth end time"});
    }
    value_line(fp, settings_util::format_text("%5d %5d %5d %5d %5d\n", bc.section_patterns[1], bc.section_patterns[2],
                                  bc.section_patterns[3], bc.section_patterns2, bc.zone_marker_pattern));
    value_line(fp, settings_util::format_text("%5d %5d %5d %5d %5d\n", bc.section_pens[1], bc.section_pens[2], bc.section_pens[3],
                                  bc.section_pen2, bc.zone_marker_pen));
    write_colour_row(fp, {bc.zone_color_one_face, bc.zone_color_b, bc.zone_color_c, bc.zone_color_a, bc.zone_marker_color},
               "\n");
}

void write_form_letters(FILE* fp, const std::vector<FormRun>& runs) {
    tag_line(fp, tag_form_letters, 0, 0, 0, 0, no_value, 0, "!Form letters");
    // The count runs on across the crystals, so a line break can fall inside a crystal's forms and
    // the start of a new crystal does not begin a new line.
    int written = 0;
    for (const FormRun& run : runs)
        for (int n = run.first; n <= run.last; ++n) {
            // One word per form: "#" stands for no letter, so the letter "#" is written "##" (the
            // reader keeps a word's first character); a letter that is no word is no letter.
            const unsigned char letter = static_cast<unsigned char>(bc.form_letter[n][0]);
            // letter is an unsigned char because isgraph is undefined for negative values, which a
            // plain char above 127 can be. A zero, a blank or a control character fails the test
            // and is written as "#".
            if (letter == '#')
                std::fputs(" ##", fp);
            else if (!std::isgraph(letter))
                std::fputs(" #", fp);
            else
                std::fprintf(fp, " %c", letter);
            if (++written % 19 == 0) std::fputc('\n', fp);
        }
    // Only a part-filled line still needs its end. Forty forms give lines of 19, 19 and 2 with the
    // last closed here; 38 forms, or none at all, leave nothing to close.
    if (written % 19 != 0) std::fputc('\n', fp);
}

}  // namespace

// The crystals draw on one common allowance, form_limit(), in file order, so when it runs short
// the later crystals lose forms first. Each crystal gets a run, if need be an empty one, because
// the writers find crystal k at runs[k - 1].
std::vector<FormRun> form_runs_in_file() {
    std::vector<FormRun> runs;
    int room = form_limit();
    auto take = [&runs, &room](int first, int last) {
        FormRun run;
        run.first = std::max(first, 1);
        // With first 5, last 12 and room for 6, the 8 forms are cut to 6 and the run ends at 10. A
        // last below first gives a negative number, which becomes 0 and leaves last at first - 1.
        // Since count is at most room, the subtraction below cannot take room under zero, and
        // std::clamp needs an upper bound that is not below its lower one.
        const int count = std::clamp(std::min(last, cap_forms) - run.first + 1, 0, room);
        run.last = run.first + count - 1;
        room -= count;
        runs.push_back(run);
    };
    // Crystal 1 has its forms from index 1 on, so only its last index is looked up. It must be
    // taken first to stand at runs[0].
    take(1, bc.xtl_form_last[1]);
    const int guests = guests_in_file();
    for (int k = 2; k <= guests + 1; ++k) take(bc.xtl_form_first[k], bc.xtl_form_last[k]);
    return runs;
}

// The lines under a tag carry no tag of their own and are told apart only by their place. Adding,
// dropping or moving one would shift the meaning of those after it.
void write_display_sections(FILE* fp) {
    tag_line(fp, tag_display, wxgen.scale_mode, wxgen.centering_mode, wxgen.persp_on, bc.back_edge_style, no_value,
             bc.show_axes, "!Display");
    value_line(fp, settings_util::format_text("%5d %5d %5d\n", bc.shading_color_zones, wxgen.pattern_series,
                                  bc.axes_include_in_scaling));
    value_line(fp, settings_util::format_text("%5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d \n", bc.pattern_edges_front,
                                  bc.pattern_edges_back, bc.pattern_axes, bc.pen_edges_front, bc.pen_edges_back,
                                  bc.pen_axes, bc.pattern_stnet_outline, bc.pattern_stnet_lower,
                                  bc.pattern_stnet_upper, bc.pen_stnet_outline, bc.pen_stnet_upper,
                                  bc.pen_stnet_lower));
    write_colour_row(fp, {bc.color_edges_front, bc.color_edges_back, bc.color_axes, wxgen.background_color,
                    bc.color_stnet_outline},
               "\n");
    write_colour_row(fp, {bc.color_stnet_upper, bc.color_stnet_lower}, "\n");
    exact_row(fp,
              {{wxgen.fixed_scale_print, "fixed printer scale"},
               {wxgen.fixed_scale_pen, "fixed pen-plotter scale"},
               {wxgen.fixed_scale_screen, "fixed screen scale"},
               {bc.line_width_screen, "screen line width"},
               {bc.line_width_out, "output line width"},
               {wxgen.axes_disp_h, "horizontal displacement"},
               {wxgen.axes_disp_v, "vertical displacement"}},
              8, 5, "\n");
    exact_row(fp,
              {{wxgen.persp_distance, "perspective distance"},
               {wxgen.dash_length, "dash length"},
               {wxgen.dash_ratio, "dash ratio"},
               {wxgen.stereo_angle, "stereo angle"},
               {bc.draw_scale, "drawing scale"},
               {bc.axes_scale, "axes scale"}},
              8, 5, " \n");

    tag_line(fp, tag_display_v73, wxgen.draw_mode, bc.display_mode, 0, 0, no_value, 0, "!DisplayV7.3");

    tag_line(fp, tag_display_v55, bc.labels_mode, bc.labels_parentheses, bc.labels_back_faces, bc.view_kind, no_value,
             bc.label_font_size, "!DisplayV5.5");
    value_line(fp, settings_util::format_text("%3d %3d\n", bc.labels_pen, bc.labels_signs_before));
    exact_row(fp,
              {{bc.label_offset_right, "label offset right"},
               {bc.label_offset_up, "label offset up"}},
              8, 5, " \n");
    write_colour_row(fp, {bc.labels_color_front, bc.labels_color_back}, "\n");
    // An empty font name becomes "*", so that the line does not vanish for a reader that skips
    // blanks.
    char face[face_name_len];
    starstr(face, text_of(bc.label_font_face).c_str());
    value_line(fp, std::string(face) + '\n');  // its reader passes over leading blanks
    // rgb3 ends without a blank, so the format joined to it has to begin with one; otherwise the
    // third colour part and the next number could run together.
    value_line(fp, rgb3(wxgen.anaglyph_background) + settings_util::format_text(" %3d \n", wxgen.anaglyph_background_white));
    write_colour_row(fp, {wxgen.anaglyph_color2, wxgen.anaglyph_color1}, " \n");
    value_line(fp, rgb3(bc.color_striations) +
                       settings_util::format_text(" %3d %3d \n", bc.pattern_striations, bc.pen_striations));
    value_line(fp, settings_util::format_text("%3d %3d %3d %3d \n", bc.sym3d_option_a, bc.axes_shown, bc.axes_dashed,
                                  bc.sym3d_show_planes));
    exact_row(fp,
              {{bc.sym3d_crystal_scale, "crystal scale of the symmetry display"},
               {bc.axes_displacement_ff, "axes displacement"},
               {wxgen.rescale_factor, "rescale factor"},
               {bc.axes_label_scale, "axes label scale"}},
              8, 5, " \n");
    value_line(fp, rgb3(bc.color_edges_imag) +
                       settings_util::format_text(" %3d %3d \n", bc.pattern_edges_imag, bc.pen_edges_imag));
}

// Twin sections depend on twin_state, but the guests are written whatever it is. Within the twins
// the order is operations, planes, then parents.
void write_twin_and_guest_sections(FILE* fp, const std::vector<FormRun>& runs) {
    if (bc.twin_state != step_off) {
        int ntwin = bounded(bc.ntwin, cap_twins);
        for (int i = 1; i <= ntwin; ++i) {
            // Every type other than reflection is written under the rotation tag.
            bool reflection = bc.twin_type[i] == twin_type_reflection;
            int tag = reflection ? tag_reflection_twin : tag_rotation_twin;
            const char* name = reflection ? "!Reflection_twin" : "!Rotation_twin";
            const Owner owner("twin " + std::to_string(i));
            const Named angle{bc.twin_angle[i], "angle"};
            if (bc.cartesian_mode) {
                // In Cartesian mode the indices 1 1 1 only fill their columns, and the twin's
                // direction stands on the next line. A reflection twin starts from 5 decimals and
                // a rotation twin from 9, and exact_row adds digits where these are too few.
                tag_line(fp, tag, 1, 1, 1, bc.twin_kind, angle, bc.edges_in_faces, name);
                exact_row(fp, {{bc.twin_q[1][i], "direction"}, {bc.twin_q[2][i], "direction"},
                               {bc.twin_q[3][i], "direction"}},
                          reflection ? 8 : 16, reflection ? 5 : 9);
            } else {
                tag_line(fp, tag, bc.twin_hkl[1][i], bc.twin_hkl[2][i], bc.twin_hkl[3][i], bc.twin_kind, angle,
                         bc.edges_in_faces, name);
            }
        }
        int ncplane = bounded(bc.ncplane, cap_twins);
        for (int j = 1; j <= ncplane; ++j) {
            const Owner owner("composition plane " + std::to_string(j));
            // A named initializer_list keeps its array alive to the end of its own scope, so both
            // uses below are valid. Assigning it from a temporary list instead would leave it
            // dangling.
            const std::initializer_list<Named> normal = {
                {bc.cplane_q[1][j], "direction"}, {bc.cplane_q[2][j], "direction"}, {bc.cplane_q[3][j], "direction"}};
            // A rhombic section has a tag of its own in place of the composition plane tag, so the
            // loop goes on to the next plane without reaching the general case.
            if (bc.cplane_type[j] == cplane_type_rhombic) {
                // The section's own indices, which readers that copy the twins' indices pass over.
                tag_line(fp, tag_rhombic_section, bc.cplane_hkl[1][j], bc.cplane_hkl[2][j], bc.cplane_hkl[3][j],
                         rhombic_own_indices, no_value, 0, "!Rhombic_section");
                if (bc.cartesian_mode) exact_row(fp, normal, 16, 9);
                continue;
            }
            tag_line(fp, tag_composition_plane, bc.cplane_hkl[1][j], bc.cplane_hkl[2][j], bc.cplane_hkl[3][j], 0,
                     no_value, 0, "!Composition_plane");
            if (bc.cartesian_mode) exact_row(fp, normal, 8, 5);
        }
        // Twins count from 1, and the tag line has room for five parents: four in its first
        // integers and the fifth in its last.
        const int* p = bc.twin_parent;
        tag_line(fp, tag_twin_parents, p[1], p[2], p[3], p[4], {99.9, "unused value"}, p[5], "!Twin_parents");
        // With more than five twins an extra line holds the parents from 6 up to cap_twins, not
        // just up to ntwin, so its length does not depend on the number of twins. With five or
        // fewer the line is absent.
        if (ntwin > 5) {
            std::string line;
            for (int i = 6; i <= cap_twins; ++i) line += settings_util::format_text(i == 6 ? "%d" : " %d", p[i]);
            value_line(fp, line + '\n');
        }
    }

    // Crystal 1 is already at the top of the file, so this starts at the second run, with k - 1
    // turning the crystal number into its position.
    for (std::size_t k = 2; k <= runs.size(); ++k) write_guest(fp, static_cast<int>(k), runs[k - 1]);
}

// Fills, striations and symmetry operators appear only under their conditions; the other sections
// are written every time. The done tag has to stay last, with the closing view lines under it.
void write_drawing_sections(FILE* fp, const std::vector<FormRun>& runs) {
    int c1 = bc.crystal_colors[1];
    tag_line(fp, tag_shading, cref2rgb(c1, 0), cref2rgb(c1, 1), cref2rgb(c1, 2), bc.shading_hide_edges,
             {bc.shading_darkness_angle, "shading darkness angle"}, bc.shading_on, "!Shading");
    exact_row(fp,
              {{bc.illumination[1], "illumination direction"},
               {bc.illumination[2], "illumination direction"},
               {bc.illumination[3], "illumination direction"},
               {bc.shading_darkest, "darkest shade"}},
              10, 6, "\n", "");

    if (bc.nfill != 0) {
        int nfill = bounded(bc.nfill, cap_fills);
        tag_line(fp, tag_fills, nfill, bc.fills_state, bc.shading_hide_edges, 0, no_value, 0, "!Fills");
        for (int i = 1; i <= nfill; ++i) {
            const Owner owner("fill " + std::to_string(i));
            if (bc.cartesian_mode)
                value_line(fp, exact_real(bc.fill_q[1][i], 16, 9, "direction") + ' ' +
                                   exact_real(bc.fill_q[2][i], 16, 9, "direction") + ' ' +
                                   exact_real(bc.fill_q[3][i], 16, 9, "direction") + '\n');
            else
                value_line(fp, settings_util::format_text("%5d %5d %5d\n", bc.fill_hkl[1][i], bc.fill_hkl[2][i], bc.fill_hkl[3][i]));
            // The format ends in a blank so that the colour can follow on the same line.
            value_line(fp, settings_util::format_text("%5d %5d %5d %5d ", bc.fill_kind[i], bc.fill_num[i], bc.fill_pattern[i],
                                          bc.fill_xtl[i]) +
                               rgb3(bc.fill_color[i]) + '\n');
        }
    }

    write_sections_zones(fp, runs);

    // Without striations the section holds only the striation options, and is written only when
    // they are not those of a first start (after Multiply, say), so that they reopen as they are.
    const StriationOptions& first = first_start_striation_options;
    if (bc.nstriations != 0 || bc.striation_random != first.random || bc.striation_max_length != first.max_length ||
        bc.striation_max_interval != first.max_interval) {
        // With no striations but a changed option, this writes a count of 0 and the option line,
        // and the loop adds nothing.
        int count = bounded(bc.nstriations, cap_striations);
        tag_line(fp, tag_striations, count, 0, 0, 0, no_value, 0, "!Striations");
        value_line(fp, settings_util::format_text("%5d ", bc.striation_random) +
                           exact_real(bc.striation_max_length, 10, 6, "largest striation length") + ' ' +
                           exact_real(bc.striation_max_interval, 10, 6, "largest striation interval") + '\n');
        for (int i = 1; i <= count; ++i) {
            const Owner owner("striated form " + std::to_string(i));
            // Striation arrays have the form number first and the component second, the reverse of
            // fill_hkl and twin_hkl above.
            value_line(fp, settings_util::format_text("%5d %5d %5d %5d %5d %5d %5d ", bc.striation_face_hkl[i][1],
                                          bc.striation_face_hkl[i][2], bc.striation_face_hkl[i][3],
                                          bc.striation_dir_hkl[i][1], bc.striation_dir_hkl[i][2],
                                          bc.striation_dir_hkl[i][3], bc.striation_crystal[i]) +
                               exact_real(bc.striation_spacing[i], 10, 6, "spacing") + '\n');
        }
    }

    write_form_letters(fp, runs);

    tag_line(fp, tag_space_group, bc.spgp_number_value, bc.spgp_selector, bc.spgp_option_a, bc.spgp_option_b,
             {bc.spgp_k, "constant k of the Donnay-Harker growth law"}, bc.spgp_max_forms, "!Space group");
    // The width of 16 is a minimum, so a longer symbol is written whole and moves the rest of the
    // line to the right.
    value_line(fp, settings_util::format_text("%16s %16s %16s %5d %5d %5d\n", one_word(bc.spgp_number).c_str(),
                                  one_word(bc.spgp_hm).c_str(), one_word(bc.spgp_hall).c_str(), bc.spgp_widths[1],
                                  bc.spgp_widths[2], bc.spgp_widths[3]));

    tag_line(fp, tag_3d_parameters, bc.threed_show_edges, bc.threed_use_fills, bc.threed_edges_cylinders,
             bc.threed_show_faces, {bc.threed_opacity, "3D opacity"}, bc.symmetry_shown, "!3D parameters");
    // The number of colour lines is written here and used again by the loop further down, so the
    // two must come from the same value. For an index above cap_crystals that loop writes colour 0
    // rather than read past the array.
    int colours = crystal_colours_in_file();
    value_line(fp, settings_util::format_text("%5d %5d %5d\n", bc.sym3d_axes_mode, bc.crystal_colors_individual, colours));
    // Faces come before edges, and the two rows have no label in the file. The address tells which
    // material is in hand, for the name given to the Owner.
    for (const _mater* m : {&bc.material_faces, &bc.material_edges}) {
        const Owner owner(m == &bc.material_faces ? "faces' material" : "edges' material");
        exact_row(fp,
                  {{m->diffuse, "diffuse part"},
                   {m->specular, "specular part"},
                   {m->emission, "emission"},
                   {m->ambient, "ambient part"},
                   {m->shininess, "shininess"}},
                  10, 6, "\n", "");
    }
    exact_row(fp,
              {{bc.threed_cylinder_radius, "edge cylinder radius"},
               {bc.sym3d_axis_radius, "symmetry axis radius"},
               {bc.sym3d_mirror_thickness, "mirror plane thickness"},
               {bc.sym3d_mirror_opacity, "mirror plane opacity"},
               {bc.sym3d_axes_scale, "symmetry axes scale"},
               {bc.sym3d_planes_scale, "mirror planes scale"},
               {bc.sym3d_symbol_size, "symmetry symbol size"}},
              10, 6, "\n", "");
    write_colour_row(fp, {bc.color_sym_axes, bc.color_mirror_planes}, " \n");
    for (int k = 1; k <= colours; ++k) write_colour_row(fp, {k <= cap_crystals ? bc.crystal_colors[k] : 0}, "\n");

    // Both conditions are needed: with indices in use, or with no elements, even the tag is left
    // out.
    if (bc.cartesian_mode && bc.nsym_elements > 0) {
        int count = bounded(bc.nsym_elements, cap_sym_elements);
        tag_line(fp, tag_symmetry_operators, count, 0, 0, 0, no_value, 0, "!Symmetry_operators");
        for (int i = 1; i <= count; ++i) {
            const Owner owner("symmetry element " + std::to_string(i));
            // A width of 0 means no padding, so the four leading blanks set the start of the line
            // and the columns need not line up from row to row.
            value_line(fp, "    " + exact_real(bc.symaxis_dir[i][1], 0, 6, "direction") + ' ' +
                               exact_real(bc.symaxis_dir[i][2], 0, 6, "direction") + ' ' +
                               exact_real(bc.symaxis_dir[i][3], 0, 6, "direction") +
                               settings_util::format_text(" %d\n", bc.sym_element_kind[i]));
        }
    }

    tag_line(fp, tag_twin_scaling, bc.twin_scaling_on, 0, 0, 0, {bc.twin_scale_step, "twin scaling step"}, 0,
             "!Twin scaling");
    tag_line(fp, tag_3d_printing, p3d.file_type, p3d.apply_scale, p3d.separate_stl, p3d.separate_obj,
             {p3d.scale, "3D printing scale"}, 0, "!3D printing");

    // This tag closes the tagged part. Four lines follow by position alone: the start rotation,
    // three view flags, the view shifts and the label setting.
    tag_line(fp, tag_done, 0, 0, 0, 0, no_value, 0, "!Done_rphi");
    exact_row(fp, {{bc.rot0[1], "start rotation"}, {bc.rot0[2], "start rotation"}, {bc.rot0[3], "start rotation"}},
              16, 9);
    // view_kind is one setting in memory but two flags in the file: a stereo pair gives 1 0, a
    // stereonet 0 1, and another kind 0 0. The casts and the L suffixes match the arguments to
    // %ld, which printf-style formats require.
    value_line(fp, settings_util::format_text("%12ld %11ld %11ld\n", static_cast<long>(bc.clino_view),
                                  bc.view_kind == view_kind_stereo_pair ? 1L : 0L,
                                  bc.view_kind == view_kind_stereonet ? 1L : 0L));
    // The last two columns are constant zeros that keep the line at four numbers.
    value_line(fp, exact_real(wxgen.disp_h, 12, 7, "horizontal view shift") + ' ' +
                       exact_real(wxgen.disp_v, 11, 7, "vertical view shift") + ' ' +
                       real(0.0, 11, 7, "unused value") + ' ' + real(0.0, 11, 7, "unused value") + '\n');
    value_line(fp, settings_util::format_text("%12ld\n", static_cast<long>(bc.labels_opaque)));
}

}  // namespace kdx
