// Reading the crystal data file as a whole: title, header, mode question, Cartesian symmetry block,
// cell, form list, the tag loop and the end of reading. A read that fails puts the model back.
#include "kdx_read.h"

#include "blocks.h"
#include "calc_limits.h"
#include "colours.h"
#include "crystal_system.h"
#include "input_file.h"
#include "kdx_format.h"
#include "kdx_read_input.h"
#include "model_snapshot.h"
#include "rotation.h"
#include "text_words.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The header's six fixed-column fields; a blank column is not read.
struct HeaderFields {
    int point_group = 0, rhombo = 0, constant = 0, cartesian = 0;
    char symbol[pg_symbol_len] = {};
    double version = 0.0;
    bool has_point_group = false, has_symbol = false, has_rhombo = false, has_version = false;
    // The first column that holds other than blanks around one word (a number in a numeric column),
    // as "columns 24-29 hold ..."; empty when every column does. A byte put in or taken out of the
    // line shifts the columns, and what they would read is no value of the file.
    std::string bad_column;
};

std::string column_text(const char* line, std::size_t from, std::size_t width) {
    std::size_t len = std::strlen(line);
    if (from >= len) return std::string();
    return std::string(line + from, std::min(width, len - from));
}

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// The number of words of a text.
int word_count(const std::string& text) {
    int words = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!std::isspace(static_cast<unsigned char>(text[i])) &&
            (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1]))))
            ++words;
    return words;
}

// The word at p as a message may show it: bytes that are no text as "?".
std::string shown_word(const char* p) { return shown_word_text(std::string(p, kdx::word_end(p))); }

// A word on the current line where a whole number stands (where: "the sign mode stands"), passed
// over, and what that leaves.
void note_no_whole_number(kdx::ReadState& rs, const std::string& word, const std::string& where,
                          const std::string& outcome) {
    rs.note("line " + std::to_string(rs.in.line_number()) + " holds " + word + " where " + where +
            ", which is no whole number: " + outcome);
}

HeaderFields parse_header(const char* line) {
    HeaderFields h;
    auto spoiled = [&h](std::size_t from, std::size_t width, const std::string& piece) {
        if (!h.bad_column.empty()) return;
        const std::string shown = shown_word_text(piece);
        const std::string last = width == std::string::npos ? " and after" : "-" + std::to_string(from + width);
        h.bad_column = "columns " + std::to_string(from + 1) + last + " hold \"" + shown + "\"";
    };
    // A numeric column: true when it reads. One that holds anything but one decimal number between
    // blanks spoils the header; a real that is not finite is read, and refused by the caller.
    auto number = [&](std::size_t from, const char* format, auto* target, std::size_t width = 6) {
        const std::string piece = column_text(line, from, width);
        if (blank(piece)) return false;
        const char* start = nullptr;
        const char* end = nullptr;
        const bool integer = std::strcmp(format, " %d") == 0;
        const kdx::NumberText kind = kdx::number_word(piece.c_str(), integer, start, end);
        const bool readable = kind == kdx::NumberText::whole || (kind == kdx::NumberText::not_finite && !integer);
        if (!readable || word_count(piece) != 1 || mysscanf(piece.c_str(), format, target) != 1) {
            spoiled(from, width, piece);
            return false;
        }
        return true;
    };
    h.has_point_group = number(0, " %d", &h.point_group);
    const std::string symbol = column_text(line, 6, 5);
    if (word_count(symbol) > 1) spoiled(6, 5, symbol);
    h.has_symbol = mysscanf(symbol.c_str(), " %5s", h.symbol) == 1;
    h.has_rhombo = number(11, " %d", &h.rhombo);
    number(17, " %d", &h.constant);
    h.has_version = number(23, " %lf", &h.version);
    number(29, " %d", &h.cartesian, std::string::npos);
    return h;
}

// The mode question when the file's kind differs from the program's; false when refused.
bool agree_on_mode(bool file_cartesian) {
    const char* question = nullptr;
    if (!bc.cartesian_mode && file_cartesian)
        question = "KALDEX is in standard mode and this is a QKALDEX file - do you want to switch to QKALDEX mode ?";
    else if (bc.cartesian_mode && !file_cartesian)
        question = "KALDEX is in QKALDEX mode and this is a standard file - do you want to switch to standard mode ?";
    if (!question) return true;
    if (kaldex::ask(question, "", wxOK | wxCANCEL | wxICON_QUESTION) != wxOK) return false;
    bc.cartesian_mode = file_cartesian ? 1 : 0;
    return true;
}

// Replace mode clears the counts of the model; append mode adds crystal k.
void start_crystal(int mode, int k) {
    if (mode == 0) {
        wxgen.rescale_factor = 1.0;
        bc.ncrystal = bc.cur_crystal = 1;
        bc.nface = bc.nform = 0;
        bc.epitaxy_state = bc.twin_state = bc.ntwin = bc.ncplane = bc.nfill = 0;
        bc.shading_on = bc.nstriations = bc.nsym_elements = bc.nsym_vectors = 0;
        for (int i = 1; i <= cap_twins; ++i) bc.twin_parent[i] = 0;
    } else {
        bc.ncrystal = bc.cur_crystal = k;
    }
}

void read_cartesian_block(kdx::ReadState& rs, int k) {
    kdx::Input& in = rs.in;
    if (const char* name = in.line()) {
        std::memset(bc.symmetry_file[k], 0, path_len);
        std::strncpy(bc.symmetry_file[k], name, path_len - 1);
    }
    int count = 0, sign = bc.sym_sign_mode[k];
    const bool with_sign = rs.version() >= kdx::version_symmetry_sign_from;
    // The count, and beside it the sign mode: one that is no whole number ("0.0") is passed over,
    // told, and the count is read.
    const kdx::Row r =
        in.row({count}, kdx::RowRule{with_sign ? kdx::RecordTail::ignored : kdx::RecordTail::numbers_end});
    if (r.whole() && with_sign) {
        const kdx::RecordRead s = kdx::read_record(r.rest(), {sign});
        if (s.whole())
            bc.sym_sign_mode[k] = sign;
        else if (s.fault == kdx::RecordRead::Fault::fewer)
            in.add_shortfall();
        else if (s.fault == kdx::RecordRead::Fault::extra)
            in.damaged_number(s.word, true);
        else
            note_no_whole_number(rs, s.word, "the sign mode of the symmetry matrices stands",
                                 "the sign mode keeps its value");
    }
    if (!r.whole() || in.section_damaged()) count = 0;
    if (rs.over(count, cap_sym_matrices, "symmetry matrices")) bc.symmat_count[k] = cap_sym_matrices;
    else if (r.whole()) bc.symmat_count[k] = std::max(count, 0);
    // A number more after the last matrix (one a blank split) fails the read at the cell.
    kdx::read_symmetry_matrices(in, count, cap_sym_matrices,
                                [k](int e, int m, double v) { bc.symmat[e][m][k] = v; });
    bc.xtl_system[k] = system_cartesian;
}

// The six cell values; false when the file does not give all six as numbers (refused). Opening a
// file (crystal 1) takes a cell that is no cell with a note, so that nothing else of the file is
// lost; a crystal added from a file is refused with it.
bool read_crystal_cell(kdx::ReadState& rs, int k) {
    kdx::Input& in = rs.in;
    double cell[6];
    // Six values, written on two lines but read across line ends; a number more on the line where
    // they end (a blank split one of its numbers, or it holds too many) fails the read naming it.
    const kdx::Row r =
        in.row_across_lines({cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]}, kdx::uncounted);
    if (!r.whole()) {
        if (in.stopped()) return false;
        if (in.section_damaged()) return in.refuse_damaged();
        const int line = in.line_number();
        // The values end with nothing after them: the file is cut inside the cell.
        if (!r.has_line() || (r.read().word.empty() && in.at_end()))
            return kdx::damaged_file(in, "the file ends inside the cell", line);
        return kdx::refuse(in, "cell", line);
    }
    if (k == 1) {
        const std::string note = kdx::unusable_cell_note(cell, k);
        if (!note.empty()) rs.note(note);
    } else if (!kdx::cell_usable(cell, in.path())) {
        return false;
    }
    double* values[6] = {&bc.cell_a[k], &bc.cell_b[k], &bc.cell_c[k],
                         &bc.cell_alpha[k], &bc.cell_beta[k], &bc.cell_gamma[k]};
    for (int i = 0; i < 6; ++i) *values[i] = cell[i];
    if (!bc.cartesian_mode) bc.xtl_system[k] = system_of_crystal(bc.point_group[k], bc.xtl_rhombo[k], cell);
    return true;
}

// The header states the version written now: a form list without its end record, a section left at a
// short line, a line outside every section and form letters that do not match the forms are told.
bool states_current_version(const HeaderFields& h) { return h.has_version && h.version >= kdx::version_complete_from; }

// The values of one form line, in their order on the line.
struct FormLine {
    int hkl[3] = {0, 0, 0};
    double q[3] = {0.0, 0.0, 0.0};
    double dist = 0.0;
    int rgb[3] = {0, 0, 0};
    int pattern = 0;
    int count = 0;          // values read
    bool junk = false;      // the indices or distance stop at text that is not a number
    std::string unread;     // the word of the colour or pattern that is no whole number
    std::string extra;      // a number after the pattern
    bool end = false;       // the end record
};

// A form line holds its indices and distance, and its colour and pattern whole or not at all.
constexpr int form_values = 8;

FormLine parse_form_line(const char* text, kdx::Input& in) {
    FormLine f;
    // The indices and distance: an end record may stop after its indices, and text where they stand
    // makes no form line.
    const kdx::RecordValue standard[] = {f.hkl[0], f.hkl[1], f.hkl[2], f.dist};
    const kdx::RecordValue cartesian[] = {f.q[0], f.q[1], f.q[2], f.dist};
    const kdx::Row r = in.row_of(text, bc.cartesian_mode ? cartesian : standard, 4,
                                 kdx::RowRule{kdx::RecordTail::ignored, kdx::RecordFill::leading, false});
    f.count = r.count();
    f.junk = r.read().fault == kdx::RecordRead::Fault::fewer && !r.read().word.empty();
    if (r.whole()) {
        // The colour and pattern are taken only whole: text there that is no whole number leaves
        // the form without them, as a line that leaves them out. A number after the pattern (a
        // blank split a number of the line, or it holds one too many) is told; the eight are taken.
        using Fault = kdx::RecordRead::Fault;
        const kdx::RecordRead tail = kdx::read_record(r.rest(), {f.rgb[0], f.rgb[1], f.rgb[2], f.pattern});
        if (tail.fault == Fault::extra) {
            kdx::read_record(r.rest(), {f.rgb[0], f.rgb[1], f.rgb[2], f.pattern}, kdx::RecordTail::ignored);
            f.extra = tail.word;
            f.count = form_values;
        } else if (tail.fault == Fault::fewer) {
            f.count += tail.values;
        } else if (!tail.whole()) {
            f.unread = tail.word;
        } else {
            f.count = form_values;
        }
    }
    if (f.count >= 3)
        f.end = bc.cartesian_mode ? kdx::is_end_q(f.q[0]) && kdx::is_end_q(f.q[1]) && kdx::is_end_q(f.q[2])
                                  : f.hkl[0] == kdx::end_index && f.hkl[1] == kdx::end_index &&
                                        f.hkl[2] == kdx::end_index;
    return f;
}

// A form line gives its indices and distance as numbers (colour and pattern may be left out), and
// indices the model can hold.
bool form_line_usable(const kdx::Input& in, const FormLine& f, int number) {
    if (f.count < 4 || f.junk) return kdx::refuse(in, "form line " + std::to_string(number));
    return bc.cartesian_mode || kdx::miller_indices_usable(in, f.hkl[0], f.hkl[1], f.hkl[2]);
}

// Slot n takes the form; its colour and pattern only when the line gives all eight values.
void store_form(const FormLine& f, int n) {
    for (int i = 0; i < 3; ++i) {
        if (bc.cartesian_mode)
            bc.form_q[n][i + 1] = f.q[i];
        else
            bc.form_hkl[n][i + 1] = f.hkl[i];
    }
    bc.form_dist[n] = f.dist;
    if (f.count == form_values) {
        bc.form_color[n] = kdx::file_colour(f.rgb[0], f.rgb[1], f.rgb[2]);
        bc.form_pattern[n] = kdx::pattern_or(f.pattern, 0);  // a new form's pattern
    }
    std::memset(bc.form_letter[n], 0, form_letter_len);
}

// Lines outside every section (the first and how many).
void note_stray_lines(kdx::ReadState& rs, int stray, int first_stray) {
    if (stray > 0)
        rs.note("line " + std::to_string(first_stray) + " belongs to no section and was skipped" +
                (stray > 1 ? " (and " + std::to_string(stray - 1) + " more)" : std::string()));
}

// Notes on the sections of a file of the present version: a section left at a short line
// (shortfalls: values the sections missed), and form letters that do not match the form lines.
void note_what_sections_lack(kdx::ReadState& rs, int shortfalls) {
    const kdx::Input& in = rs.in;
    if (!rs.quiet && shortfalls > 0)
        rs.note("a section holds fewer values than it should (line " + std::to_string(in.first_shortfall_line()) +
                "): the rest of that section was not read and its settings keep their values");
    auto forms = [](int n, const char* what) { return std::to_string(n) + what + (n == 1 ? "" : "s"); };
    if (rs.form_letters >= 0 && rs.form_letters != rs.form_lines && rs.form_lines <= form_limit() &&
        !rs.guest_forms_unread)
        rs.note("its form letters are for " + forms(rs.form_letters, " form") + " but it holds " +
                forms(rs.form_lines, " form line") + ", so a form line may be missing or doubled");
}

// How a form list ended.
enum class ListEnd { end_record, end_of_file, line_without_values };

// The forms of crystal k up to the end record, a line without values (an empty line) or the end of
// the file. Forms past the capacity are warned about once and skipped up to the end of the list.
// Fails on a read error before the end of the file and on a line that is not a form. In a file of
// the present version a list without its end record is noted, and a last line cut before its line
// end or a line of bytes that are no text fails the read.
bool read_forms(kdx::ReadState& rs, int k, ListEnd& how) {
    kdx::Input& in = rs.in;
    const int limit = form_limit();
    bc.xtl_form_first[k] = bc.nform + 1;
    bc.xtl_form_last[k] = bc.nform;
    how = ListEnd::end_of_file;
    int listed = bc.nform;  // forms of all crystals including those past the capacity
    for (;;) {
        const char* text = in.line();
        if (!text) {
            if (in.read_error()) return false;
            if (!rs.current) return true;
            if (in.line_number() > 0 && !in.line_ended())
                return kdx::damaged_file(in, "the file ends inside a line", in.line_number());
            rs.note("the form list ends after line " + std::to_string(in.line_number()) +
                    " without its end record, so the file may be cut short");
            return true;
        }
        if (rs.current && in.line_has_control_bytes())
            return kdx::damaged_file(in, "the line holds bytes that are no text", in.line_number());
        const FormLine f = parse_form_line(text, in);
        if (in.stopped()) return false;
        if (in.section_damaged()) return in.refuse_damaged();
        if (f.count == 0) {
            how = ListEnd::line_without_values;
            if (rs.current)
                rs.note(std::string(blank(text) ? "an empty line" : "a line without values") + " (line " +
                        std::to_string(in.line_number()) +
                        ") ends the form list before its end record: the forms before it are read, the lines "
                        "after it are not");
            return true;
        }
        if (f.end) {
            how = ListEnd::end_record;
            return true;
        }
        ++listed;
        if (!form_line_usable(in, f, listed - bc.xtl_form_first[k] + 1)) return false;
        const int number = listed - bc.xtl_form_first[k] + 1;
        if (!f.unread.empty())
            note_no_whole_number(rs, f.unread, "the colour and pattern of form " + std::to_string(number) + " stand",
                                 "the form was taken without its colour and pattern");
        else if (!f.extra.empty())
            rs.note("line " + std::to_string(in.line_number()) + " holds the number " + f.extra +
                    " after its last value (a number may be split): form " + std::to_string(number) +
                    " was taken with the " + std::to_string(form_values) + " values before it");
        else if (f.count > 4 && f.count < form_values)
            rs.note("line " + std::to_string(in.line_number()) + " holds " + std::to_string(f.count) + " of the " +
                    std::to_string(form_values) + " values of form " + std::to_string(number) +
                    " (a number may be split or lost): the form was taken without its colour and pattern");
        ++rs.form_lines;
        if (rs.over(listed, limit, "input forms")) continue;
        store_form(f, ++bc.nform);
        bc.xtl_form_last[k] = bc.nform;
    }
}

// The tag of a tag line is a whole number: it ends at a blank or at the line's end ("-5A" and
// "-4,44" are no tags).
bool tag_is_whole(const char* text) {
    const char* p = kdx::skip_spaces(text);
    char* end = nullptr;
    std::strtol(p, &end, 10);
    return end != p && (*end == '\0' || std::isspace(static_cast<unsigned char>(*end)));
}

// The number the tag line begins with is an end tag (below -900).
bool ends_reading(const char* text) { return std::strtol(text, nullptr, 10) < kdx::tag_end_limit; }

// A value of a tag line that its record does not hold: the word and what it is.
struct TagFault {
    std::string word;
    bool extra = false;  // a number after the sixth value
    bool any() const { return !word.empty(); }
    std::string what() const {
        return extra ? "the number " + word + " after its last value" : "the damaged number " + word;
    }
};

// The first of the tag line's six values (I1..I4, R, I5) that other text cuts ("110.0x00",
// "2,5") or that is inf or nan, or a number after the sixth (a blank split one, "0.50000 0 1"); none
// when they are whole. Each value ends at a blank or the line's end. The word after the values is
// the section's name, with or without "!", also where values are missing before it; a word there
// that begins like a number, or one that numbers follow, stands among the values and is a damaged
// one, and so is a number after a mark ("%12", ":20").
TagFault damaged_tag_value(const char* text) {
    const char* p = kdx::word_end(kdx::skip_spaces(text));
    for (int i = 0; i < 6; ++i) {
        p = kdx::skip_spaces(p);
        if (!*p) return TagFault();
        const char* word = p;
        const char* start = nullptr;
        const char* end = nullptr;
        const kdx::NumberText kind = kdx::number_text(p, i != 4, start, end);
        if (kind == kdx::NumberText::damaged || kind == kdx::NumberText::not_finite) return {shown_word(word)};
        if (kind == kdx::NumberText::none) {
            // A mark before the digits ("%12", ":20") cuts the number as a letter in it does.
            if (std::ispunct(static_cast<unsigned char>(*p)) && *p != '!' && kdx::number_word_at(p + 1))
                return {shown_word(word)};
            bool among_values = kdx::number_word_at(p);
            for (const char* q = kdx::skip_spaces(kdx::word_end(p)); *q && !among_values; q = kdx::skip_spaces(kdx::word_end(q)))
                among_values = kdx::number_word_at(q);
            return among_values ? TagFault{shown_word(word)} : TagFault();
        }
        p = end;
    }
    const kdx::RecordRead after = kdx::read_record(p, {});
    return after.whole() ? TagFault() : TagFault{after.word, true};
}

// Damaged numbers met since the first (index) of in.damages(), each noted with what was skipped.
void note_damaged_numbers(kdx::ReadState& rs, std::size_t first, const std::string& skipped) {
    const auto& damages = rs.in.damages();
    for (std::size_t i = std::max(first, rs.damages_noted); i < damages.size() && !rs.quiet; ++i)
        rs.note("line " + std::to_string(damages[i].line) + " holds " + damages[i].what() + ": " + skipped);
}

// Sections of the twin block: twins, composition planes and the twin parents.
bool in_twin_block(int tag) {
    return tag == kdx::tag_reflection_twin || tag == kdx::tag_rotation_twin || tag == kdx::tag_rhombic_section ||
           tag == kdx::tag_composition_plane || tag == kdx::tag_twin_parents;
}

// Tag lines that were passed over, told after the read: the first line and how many.
struct SkippedTagLines {
    int count = 0, first_line = 0;
    std::string first_text;
    void add(int line, const std::string& text) {
        if (count++ == 0) first_line = line, first_text = text;
    }
    std::string more() const {
        return count > 1 ? " (and " + std::to_string(count - 1) + " more)" : std::string();
    }
};

// Lines skipped and told since the last section's tag line. A twin and its composition planes go
// together: such lines between two sections of the twin block, or a damaged tag line among them
// beside one, are a line of the block skipped, which takes the block with it.
struct SkippedBetween {
    int first_line = 0;
    bool tag_line = false;  // a tag line that is damaged or opens no section
    void add(int line, bool tag) {
        if (first_line == 0) first_line = line;
        tag_line = tag_line || tag;
    }
    // The section of tag next follows that of tag last.
    void close(kdx::ReadState& rs, int last, int next) {
        const bool inside = in_twin_block(last) && in_twin_block(next);
        if (first_line > 0 && (inside || (tag_line && (in_twin_block(last) || in_twin_block(next)))))
            rs.skipped_twin_block_lines.push_back(first_line);
        *this = SkippedBetween();
    }
};

// A line that begins like a tag line whose tag is damaged ("-444e", "-4,44", "-0x444", "-inf").
bool damaged_tag_line(const char* text) {
    const char* p = kdx::skip_spaces(text);
    if (kdx::starts_with_tag(text)) return true;
    const char* start = nullptr;
    const char* end = nullptr;
    return *p == '-' && kdx::number_word(p, true, start, end) != kdx::NumberText::whole;
}

// Tag lines of a tag that opens no section.
void note_unknown_tags(kdx::ReadState& rs, const SkippedTagLines& unknown) {
    if (unknown.count == 0) return;
    rs.note("line " + std::to_string(unknown.first_line) + " holds the tag " + unknown.first_text +
            ", which opens no section: it was skipped with the lines that follow it up to the next section" +
            unknown.more());
}

// The tagged sections up to the terminating tag. Lines that belong to no section are skipped (not
// those of an unknown tag nor the rest of a section left at a short line). A line whose tag is not a
// whole number belongs to no section; a section's tag line with a damaged value is skipped with its
// section; both are noted in files of any version, a tag that opens no section in a file of the
// present version. In a file of the present version what the sections lack is noted as well: lines
// outside every section, a section left at a short line, orientation lines after -998 cut short. A
// quiet read, which takes no settings, notes the lines outside sections and the tag lines only.
bool read_tagged_sections(kdx::ReadState& rs) {
    kdx::Input& in = rs.in;
    int stray = 0, first_stray = 0;
    SkippedTagLines unknown;
    SkippedBetween between;
    int last_section = 0;   // the tag of the last section's tag line
    bool skipping = false;  // lines of an unknown tag, or the rest of a section left at a short line
    for (;;) {
        // Values left over at the end of a section's last line are passed over as they always were.
        const bool rest_of_line = in.at_rest_of_line();
        const char* text = in.line();
        if (!text) {
            if (in.stopped()) return false;
            return kdx::unexpected_end(in);
        }
        const bool tag_like = kdx::starts_with_tag(text);
        if (tag_like && !tag_is_whole(text) && ends_reading(text)) {
            // What follows is the orientation: the tag is read as the number it begins with.
            rs.note("line " + std::to_string(in.line_number()) + " holds the tag " + shown_word(kdx::skip_spaces(text)) +
                    ", read as the end tag " + std::to_string(std::atoi(text)));
        } else if (!tag_like || !tag_is_whole(text)) {
            const bool counted = tag_like ? !skipping : rs.current && !rest_of_line && !blank(text) && !skipping;
            if (counted && stray++ == 0) first_stray = in.line_number();
            if (counted) between.add(in.line_number(), damaged_tag_line(text));
            continue;
        }
        kdx::TagLine t;
        const int values = kdx::read_tag_values(in, text, t);
        if (in.stopped()) return false;
        if (values < 1) continue;
        const bool known = kdx::is_section_tag_line(text);
        const TagFault damage = known ? damaged_tag_value(text) : TagFault();
        const bool damaged = damage.any();
        if (damaged)
            rs.note("the tag line " + std::to_string(t.tag) + " on line " + std::to_string(in.line_number()) +
                    " holds " + damage.what() +
                    (t.tag < kdx::tag_end_limit ? ", which is not used" : ": that section was skipped"));
        // Every writer wrote a section's tag line with all six values: one cut short is skipped with
        // its section, in a file of any version.
        const bool cut_short = known && !damaged && t.tag >= kdx::tag_end_limit && values < 7;
        if (cut_short)
            rs.note("the tag line " + std::to_string(t.tag) + " on line " + std::to_string(in.line_number()) +
                    " holds " + std::to_string(values - 1) + " of its 6 values: that section was skipped");
        if (known) {
            between.close(rs, last_section, t.tag);
            last_section = t.tag;
        }
        in.begin_section();
        const std::size_t damages_before = in.damages().size();
        if (t.tag < kdx::tag_end_limit) {
            const int short_in_sections = in.shortfalls();
            const bool whole = t.tag != kdx::tag_done || kdx::read_orientation_lines(in, rs.current);
            if (t.tag == kdx::tag_old_end) kdx::read_old_orientation(in);
            if (in.stopped()) return false;
            note_damaged_numbers(rs, damages_before, "that line and the orientation lines after it were skipped");
            note_stray_lines(rs, stray, first_stray);
            if (rs.current) note_what_sections_lack(rs, short_in_sections);
            note_unknown_tags(rs, unknown);
            if (!rs.current) return true;
            if (!whole && !rs.quiet && !in.section_damaged())
                rs.note("the orientation lines after -998 end after line " + std::to_string(in.line_number()) +
                        " before all their values, so the file may be cut short: the view settings it lacks keep "
                        "their values");
            return true;
        }
        if (damaged || cut_short) {
            if (in_twin_block(t.tag)) rs.skipped_twin_block_lines.push_back(in.line_number());
            if (t.tag == kdx::tag_epitaxy) rs.guest_forms_unread = true;  // its forms are not counted
            skipping = true;
            continue;
        }
        if (!known) {
            if (rs.current && !skipping) {
                unknown.add(in.line_number(), std::to_string(t.tag));
                // A tag the program does not know is ignored; only between two sections of the
                // twin block does it part them.
                between.add(in.line_number(), false);
            }
            skipping = true;
            continue;
        }
        const int short_before = in.shortfalls();
        rs.record_cut = false;
        if (!kdx::read_display_section(rs, t) || !kdx::read_model_section(rs, t)) return false;
        if (in.section_damaged() && in_twin_block(t.tag))
            rs.skipped_twin_block_lines.push_back(in.damages().back().line);
        note_damaged_numbers(rs, damages_before, "that line and the rest of its section were skipped");
        skipping = in.shortfalls() > short_before || in.section_damaged() || rs.record_cut;
    }
}

std::string counted(int n, const std::string& what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

// Rhombic sections with their own indices in a file without a twin: a rhombic section turns about
// a twin's axis, so without one it is no plane. They are left out and told; indexed planes stay,
// and cut crystal 1.
void leave_out_rhombic_planes(kdx::ReadState& rs) {
    const int count = kdx::bounded(bc.ncplane, cap_twins);
    int kept = 0;
    for (int j = 1; j <= count; ++j) {
        if (bc.cplane_type[j] == cplane_type_rhombic) continue;
        if (++kept == j) continue;
        bc.cplane_type[kept] = bc.cplane_type[j];
        for (int c = 1; c <= 3; ++c) {
            bc.cplane_hkl[c][kept] = bc.cplane_hkl[c][j];
            bc.cplane_q[c][kept] = bc.cplane_q[c][j];
        }
    }
    const int gone = count - kept;
    if (gone == 0) return;
    bc.ncplane = kept;
    rs.note("it holds " + counted(gone, "rhombic section") + " with its own indices but no twin (line " +
            std::to_string(rs.first_own_rhombic_line) + "): a rhombic section needs the axis of a twin, so " +
            (gone == 1 ? "it was" : "they were") + " left out");
}

// A twin and its composition planes go together: when a line of the twin block was skipped (a damaged
// number, a record cut short, a told line inside the block), the twins, planes and parents read with
// it are left out as well, and told, and the twin words are those before the first twin.
void leave_out_twin_block_of_skipped_lines(kdx::ReadState& rs) {
    if (rs.skipped_twin_block_lines.empty()) return;
    const int twins = kdx::bounded(bc.ntwin, cap_twins);
    const int planes = kdx::bounded(bc.ncplane, cap_twins);
    std::string lost;
    if (twins > 0) lost = counted(twins, "twin");
    if (planes > 0) lost += (lost.empty() ? "" : twins > 0 ? ", " : " and ") + counted(planes, "composition plane");
    if (twins > 0) lost += " and the twin parents";
    if (!lost.empty())
        rs.note("with line " + std::to_string(rs.skipped_twin_block_lines.front()) +
                " skipped, the twins and composition planes that go with it left the crystal: " + lost);
    if (twins > 0 && !rs.guest_read) {
        bc.twin_kind = rs.before_twins.twin_kind;
        bc.work_100 = rs.before_twins.work_100;
        bc.edges_in_faces = rs.before_twins.edges_in_faces;
    }
    bc.ntwin = bc.ncplane = 0;
    for (int i = 1; i <= cap_twins; ++i) bc.twin_parent[i] = 0;
}

// Twins and epitaxial crystals are not kept together (a save writes the twins only): a file that
// holds both is read with its twins, and its guests are left out and told; the words that twin and
// guest tag lines share stay the twins'. Composition planes without a twin operator beside guests
// are left out and told; without guests they cut crystal 1. A rhombic section read before any twin, which has no
// indices to take, is left out and told with or without guests.
void leave_out_guests_beside_twins(kdx::ReadState& rs) {
    const int guests = bc.ncrystal - 1;
    const int lone = rs.lone_rhombic_sections;
    if ((bc.twin_state != step_off || lone > 0) && bc.ntwin == 0 && guests > 0) {
        const int planes = (bc.twin_state != step_off ? bc.ncplane : 0) + lone;
        if (planes > 0)
            rs.note("it holds " + std::to_string(planes) + " composition plane" + (planes == 1 ? "" : "s") +
                    " without a twin beside its epitaxial crystals: the planes were left out");
        bc.ncplane = 0;
    } else {
        if (lone > 0)
            rs.note("it holds " + std::to_string(lone) + " rhombic section" + (lone == 1 ? "" : "s") +
                    " without a twin before it (line " + std::to_string(rs.first_lone_rhombic_line) +
                    "), which takes no indices from a twin: " + (lone == 1 ? "it was" : "they were") + " left out");
        if (bc.ntwin == 0) leave_out_rhombic_planes(rs);
    }
    if (bc.twin_state != step_off && bc.ntwin == 0 && bc.ncplane == 0) bc.twin_state = step_off;
    if (bc.twin_state == step_off || guests <= 0) return;
    rs.note("it holds twins and " + std::to_string(guests) + " epitaxial crystal" + (guests == 1 ? "" : "s") +
            ", which are not kept together: the twins were read and the epitaxial crystals left out");
    bc.nform = bc.xtl_form_last[1];
    bc.ncrystal = bc.cur_crystal = 1;
    bc.epitaxy_state = step_off;
    const kdx::ReadState::SharedWords& words = rs.twin_words_read ? rs.twin_words : rs.before_guests;
    bc.twin_kind = words.twin_kind;
    bc.edges_in_faces = words.edges_in_faces;
    bc.stnet_symbols = rs.before_guests.stnet_symbols;
}

// End of a replace-mode read.
void finish_reading(const kdx::ReadState& rs) {
    convertface(bc.label_font_face, 1);
    if (!rs.saw_display_v73) {
        bc.display_mode = display_mode_standard;
        wxgen.draw_mode = draw_mode_2d;
        switch (bc.view_kind) {
        case view_kind_stereonet: bc.display_mode = display_mode_stereonet; break;
        case view_kind_stereo_pair: wxgen.draw_mode = draw_mode_2d_stereo; break;
        case view_kind_section: bc.display_mode = display_mode_section; break;
        case view_kind_anaglyph: wxgen.draw_mode = draw_mode_anaglyph; break;
        case view_kind_3d: wxgen.draw_mode = draw_mode_gl; break;
        case view_kind_3d_stereo: wxgen.draw_mode = draw_mode_gl_stereo; break;
        default: break;
        }
    }
    if (bc.ncrystal > 1 && bc.epitaxy_state == step_off) bc.ncrystal = 1;
    bc.epi_bar_option = 1;
    wxgen.data_state = data_state_entered;
}

// The bytes of a UTF-8 byte-order mark, which some editors put before the first line.
constexpr char utf8_mark[] = "\xEF\xBB\xBF";

// The file's crystal into the model; notes receives what the file lacks, to be told when the read
// succeeds.
bool read_crystal_file(int mode, kdx::Input& in, std::vector<std::string>& notes) {
    const int k = mode == 0 ? 1 : bc.ncrystal + 1;
    if (mode != 0 && over_capacity(k, crystal_limit(), "epitaxial crystals")) return false;

    const char* text = in.line();
    if (!text) return false;
    if (starts_with_utf16_mark(reinterpret_cast<const unsigned char*>(text), std::strlen(text)))
        return kdx::read_error_message("Error - the data file " + in.path() +
                                       " is UTF-16 text: data files are read as plain text (ASCII or UTF-8) - the "
                                       "crystal is left as it was");
    if (std::strncmp(text, utf8_mark, 3) == 0) text += 3;
    char title[title_len] = {};
    std::strncpy(title, text, title_len - 1);
    text = in.line();
    if (!text) return false;
    HeaderFields h = parse_header(text);
    if (!h.bad_column.empty()) return kdx::refuse(in, "header line (" + h.bad_column + ")");
    if (h.has_point_group && !kdx::point_group_code(h.point_group))
        return kdx::refuse(in, "point group " + std::to_string(h.point_group));

    if (h.has_version && !std::isfinite(h.version)) {
        in.bad_number(column_text(text, 23, 6).c_str());
        return false;
    }

    if (!agree_on_mode(h.cartesian != 0)) return false;
    if (bc.cartesian_mode && over_capacity(k, cap_sym_crystals, "Cartesian crystals")) return false;

    start_crystal(mode, k);
    std::memcpy(bc.crystal_title[k], title, title_len);
    if (h.has_point_group) bc.point_group[k] = h.point_group;
    if (h.has_symbol) std::memcpy(bc.point_group_symbol[k], h.symbol, pg_symbol_len);
    if (h.has_rhombo) bc.xtl_rhombo[k] = h.rhombo;
    if (h.has_version) bc.header_version = h.version;

    kdx::ReadState rs(in);
    rs.current = states_current_version(h);
    if (bc.cartesian_mode) read_cartesian_block(rs, k);
    if (!read_crystal_cell(rs, k)) return false;
    ListEnd how = ListEnd::end_record;
    if (!read_forms(rs, k, how) || in.stopped()) return false;
    if (rs.current && in.shortfalls() > 0)
        return kdx::damaged_file(in, "the symmetry block holds fewer values than it should",
                                 in.first_shortfall_line());

    if (mode != 0) {
        if (rs.current && how == ListEnd::end_record) {
            // The guest is the file's first crystal; the rest of the file is checked, not taken.
            const auto guest = take_snapshot();
            rs.quiet = true;
            const bool whole = read_tagged_sections(rs);
            restore(*guest);
            if (!whole) return false;
        }
        notes = rs.notes();
        return true;
    }

    if (how == ListEnd::end_record) {
        if (!read_tagged_sections(rs) || in.stopped()) return false;
        leave_out_twin_block_of_skipped_lines(rs);
        if (!kdx::twin_parents_usable(in)) return false;
        leave_out_guests_beside_twins(rs);
    } else if (rs.current && how == ListEnd::line_without_values) {
        kdx::clear_saved_view();  // the lines after the list are forms and sections, not the orientation
    } else {
        kdx::scan_orientation_lines(in);
        if (in.stopped()) return false;
    }
    finish_reading(rs);
    notes = rs.notes();
    return true;
}

// One warning for what a file that was read lacks.
void tell_notes(const std::string& path, const std::vector<std::string>& notes) {
    if (notes.empty()) return;
    std::string text = "Warning - the data file " + path + ": " + notes[0];
    for (std::size_t i = 1; i < notes.size(); ++i) text += ";\n" + notes[i];
    kaldex::ask(text, "Warning", wxOK);
}

}  // namespace

void finoutr(int mode, const char* path, int& err) {
    err = 1;
    const InputOpen open = open_input_file(path, kdx::file_size_limit);
    FILE* fp = open.file;
    if (!fp) {
        const std::string name = path ? path : "";
        kaldex::ask("File open for read failed: " + name + "\n" + input_refusal_reason(open, kdx::file_size_limit),
                    "Message", wxOK);
        return;
    }

    const auto before = take_snapshot();
    // Counts past a capacity set the abort flag; a refused read leaves the flag as it found it.
    const int abort_before = wxgen.calc_abort;
    bool ok;
    std::vector<std::string> notes;
    {
        kdx::begin_errors();
        kdx::Input in(fp, path);
        ok = read_crystal_file(mode, in, notes) && !in.stopped();
    }
    std::fclose(fp);
    if (!ok) {
        restore(*before);
        wxgen.calc_abort = abort_before;
        return;
    }
    err = 0;
    tell_notes(path, notes);
}

namespace {

// Passes every prompt on to the seam in force and counts them.
class CountingSeam : public kaldex::UserSeam {
public:
    CountingSeam() : previous_(kaldex::set_user_seam(this)) {}
    ~CountingSeam() override { kaldex::set_user_seam(previous_); }
    CountingSeam(const CountingSeam&) = delete;
    CountingSeam& operator=(const CountingSeam&) = delete;

    int message(const std::string& text, const std::string& caption, long style) override {
        ++messages;
        return forward().message(text, caption, style);
    }
    void busy(bool on) override { forward().busy(on); }
    void bell() override { forward().bell(); }

    int messages = 0;

private:
    kaldex::UserSeam& forward() {
        kaldex::set_user_seam(previous_);
        kaldex::UserSeam& seam = kaldex::user_seam();
        kaldex::set_user_seam(this);
        return seam;
    }
    kaldex::UserSeam* previous_;
};

}  // namespace

void finoutr_telling(int mode, const char* path, int& err) {
    int told = 0;
    {
        CountingSeam counter;
        finoutr(mode, path, err);
        told = counter.messages;
    }
    if (err == 0 || told > 0) return;
    std::string text = std::string("Could not read the data file:\n") + (path ? path : "");
    if (mode != 0) text += "\nNo epitaxial crystal was read from it";
    kaldex::ask(text, "Message", wxOK);
}
