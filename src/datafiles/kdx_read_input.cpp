// Line, row and free-format reading of the crystal data file.
#include "kdx_read_input.h"

#include "blocks.h"
#include "cell_check.h"
#include "formlist.h"
#include "kdx_format.h"
#include "output_file.h"
#include "pointgroups.h"
#include "text_words.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kdx {
namespace {

// The leading digits of a tag line's integer, as "%d" reads them; values beyond the int range are
// held at their ends.
bool leading_int(const char*& p, int& value) {
    const char* s = skip_spaces(p);
    const char* end = nullptr;
    const int v = held_int(s, &end);
    // With no digit at the front nothing is consumed: p and value stay as they were, and the
    // caller can tell how many values the line gave.
    if (end == s) return false;
    value = v;
    p = end;
    return true;
}

// The leading part of a tag line's real that reads as a decimal number; one that is not finite is
// not read and sets not_finite.
bool leading_double(const char*& p, double& value, bool& not_finite) {
    const char* s = skip_spaces(p);
    const char* start = nullptr;
    const char* word_end = nullptr;
    not_finite = number_text(s, false, start, word_end) == NumberText::not_finite;
    const char* end = decimal_end(s, false);
    if (not_finite || end == s) return false;
    // strtod on the line itself could read past end, for instance through hexadecimal digits, so
    // it gets a copy that stops where decimal_end stopped.
    value = std::strtod(std::string(s, end).c_str(), nullptr);
    // A decimal too large for a double comes back from strtod as infinity. p then stays in front
    // of the number, so that the caller can quote it.
    if (!std::isfinite(value)) {
        not_finite = true;
        return false;
    }
    p = end;
    return true;
}

// An integer as "%d" reads it; values beyond the int range are held at its ends. A number that
// other text cuts sets damaged.
bool parse_int(const char*& p, int& value, bool& damaged) {
    const char* s = nullptr;
    const char* end = nullptr;
    const NumberText kind = number_text(p, true, s, end);
    damaged = kind == NumberText::damaged;
    // Three outcomes leave here: a whole number moves p, a damaged one is flagged, and other text
    // or a blank rest returns false with no flag. p and value change for a whole number alone.
    if (kind != NumberText::whole) return false;
    value = held_int(s);
    p = end;
    return true;
}

// A decimal number; one that is not finite is not read and sets not_finite, one that other text
// cuts sets damaged.
bool parse_double(const char*& p, double& value, bool& not_finite, bool& damaged) {
    const char* s = nullptr;
    const char* end = nullptr;
    const NumberText kind = number_text(p, false, s, end);
    not_finite = kind == NumberText::not_finite;
    damaged = kind == NumberText::damaged;
    if (kind != NumberText::whole) return false;
    value = std::strtod(s, nullptr);
    p = end;
    return true;
}

// Copies at most size - 1 characters and ends them with a NUL, but moves p past the whole word.
// With size 8, a word of 10 letters gives 7 of them, and the last 3 are not taken for the next
// word.
bool parse_word(const char*& p, char* buf, std::size_t size) {
    const char* s = skip_spaces(p);
    if (!*s) return false;
    std::size_t n = 0;
    while (s[n] && !is_space(s[n])) ++n;
    if (size > 0) {
        std::size_t keep = n < size - 1 ? n : size - 1;
        std::memcpy(buf, s, keep);
        buf[keep] = '\0';
    }
    p = s + n;
    return true;
}

bool known_tag(int tag) {
    switch (tag) {
    case tag_display: case tag_display_v73: case tag_display_v55: case tag_reflection_twin:
    case tag_rotation_twin: case tag_rhombic_section: case tag_composition_plane: case tag_twin_parents:
    case tag_epitaxy: case tag_shading: case tag_fills: case tag_sections_zones: case tag_striations:
    case tag_form_letters: case tag_space_group: case tag_3d_parameters: case tag_symmetry_operators:
    case tag_twin_scaling: case tag_3d_printing:
        return true;
    default:
        // Below tag_end_limit every number counts as known, so such a line ends a section just as
        // the listed tags do.
        return tag < tag_end_limit;
    }
}

}  // namespace

// Looks at the first four characters alone. "-12 3" gives -12 and passes, "-0.5" gives 0 and
// fails, but "-1.5" gives -1 and passes too, so a true result does not yet prove a tag line.
bool starts_with_tag(const char* text) {
    char first[5] = {};
    for (int i = 0; i < 4 && text[i]; ++i) first[i] = text[i];
    int value = 0;
    if (mysscanf(first, " %d", &value) < 1) return false;
    return value >= -999 && value <= -1;
}

bool is_section_tag_line(const char* text) {
    if (!starts_with_tag(text)) return false;
    int tag = 0;
    const char* p = text;
    // The integer is read again from the full text, because the first test saw no more than four
    // characters of it; the complete value must then be one of the known tags.
    return leading_int(p, tag) && known_tag(tag);
}

// Returns how many values were read, from 0 to 7, in the order tag, i1 to i4, r, i5. Reading stops
// at the first value that fails, and the integers from there on keep what the caller had put in
// them.
int read_tag_values(Input& in, const char* text, TagLine& t) {
    const char* p = text;
    int read = 0;
    for (int* v : {&t.tag, &t.i1, &t.i2, &t.i3, &t.i4}) {
        if (!leading_int(p, *v)) return read;
        ++read;
    }
    bool not_finite = false;
    if (!leading_double(p, t.r, not_finite)) {
        // A real that is not finite ends the whole reading, not just this line: bad_number reports
        // it and stops the input.
        if (not_finite) in.bad_number(p);
        return read;
    }
    return leading_int(p, t.i5) ? 7 : 6;
}

// One line with any of the line ends LF, CR, CRLF and LFCR; a NUL byte counts as a blank.
bool Input::fetch() {
    pos_ = 0;
    std::size_t n = 0;
    bool any = false;
    control_bytes_ = false;
    bool ended = false;
    // After bad_number each fetch fails with an empty buffer, so the loops that wait for more text
    // come to an end.
    if (stopped_) {
        buf_[0] = '\0';
        fresh_ = false;
        return false;
    }
    for (;;) {
        int c = std::getc(fp_);
        if (c == EOF) {
            if (std::ferror(fp_)) error_ = true;
            break;
        }
        // Any byte, a line end included, makes a line. This tells an empty line from the end of
        // the file, and a last line without a line end still counts.
        any = true;
        if (c == '\n' || c == '\r') {
            int partner = c == '\n' ? '\r' : '\n';
            int d = std::getc(fp_);
            // A second character that is not the partner goes back to the stream. For CR LF both
            // are taken as one line end; for LF LF the second stays and gives the empty line that
            // follows.
            if (d != partner && d != EOF) std::ungetc(d, fp_);
            ended = true;
            break;
        }
        // Tabs, form feeds and the end-of-text mark of old editors (Ctrl-Z) occur in text files.
        if ((c < ' ' && c != '\t' && c != '\f' && c != '\v' && c != 0x1a) || c == 0x7f) control_bytes_ = true;
        // Characters beyond the buffer are dropped, but the loop reads on to the line end, so the
        // next fetch starts on a new line and the line numbers stay right.
        if (n < sizeof buf_ - 1) buf_[n++] = c == '\0' ? ' ' : static_cast<char>(c);
    }
    buf_[n] = '\0';
    fresh_ = any;
    // At the end of the file the number and the ended flag of the last line stay. Messages quote
    // that number, and read_orientation_records asks afterwards whether that line had its line
    // end.
    if (any) {
        ++line_number_;
        line_ended_ = ended;
    }
    return any;
}

bool Input::rest_is_blank() const { return *skip_spaces(rest()) == '\0'; }

// Make sure some text is at hand: a fresh line not yet handed out, or an unread rest of a line.
bool Input::ensure_text() {
    // A fresh line counts as text even when it is blank, so a row reads an empty line as a record
    // with too few values. A blank rest of a line already begun is passed over.
    if (fresh_ || !rest_is_blank()) return true;
    return fetch();
}

// The text returned lies in buf_ and holds until the next fetch overwrites it. Setting pos_ to the
// end marks the line as used up, which makes the next ensure_text fetch a new one.
const char* Input::take_rest() {
    const char* text = rest();
    pos_ = std::strlen(buf_);
    fresh_ = false;
    return text;
}

const char* Input::line() {
    if (!ensure_text()) return nullptr;
    return take_rest();
}

Row Input::row(std::initializer_list<RecordValue> values, const RowRule& rule) {
    return row(std::vector<RecordValue>(values), rule);
}

Row Input::row(const std::vector<RecordValue>& values, const RowRule& rule) {
    // Once a number of the section was damaged, further rows read nothing and add no shortfall,
    // since the damage is already on record.
    if (section_damaged_) return Row();
    // A tag line is not consumed: it stays at hand for the section it opens, and the row returns
    // without a line. A counted row adds one shortfall for each value it wanted.
    if (!ensure_text() || is_section_tag_line(rest())) {
        if (rule.counted)
            for (std::size_t i = 0; i < values.size(); ++i) add_shortfall();
        return Row();
    }
    return row_of(take_rest(), values.data(), values.size(), rule);
}

Row Input::row_of(const char* text, const RecordValue* values, std::size_t count, const RowRule& rule) {
    return told_row(read_record(text, values, count, rule.tail, RecordFill::whole_only), text, values, count, rule);
}

Row Input::row_across_lines(std::initializer_list<RecordValue> values, const RowRule& rule) {
    if (section_damaged_) return Row();
    if (!ensure_text() || is_section_tag_line(rest())) {
        if (rule.counted)
            for (std::size_t i = 0; i < values.size(); ++i) add_shortfall();
        return Row();
    }
    const char* first = take_rest();
    // A tag line met is left, fresh, for its section.
    const auto next_line = [this]() -> const char* {
        // The tag line fetched here keeps fresh_ set, and that is how the code after the read
        // knows that a line is waiting.
        if (!fetch() || is_section_tag_line(buf_)) return nullptr;
        fresh_ = false;
        return buf_;
    };
    const RecordRead read =
        read_record_across_lines(first, next_line, values.begin(), values.size(), rule.tail, RecordFill::whole_only);
    // Drops what is left of the last line used. With fresh_ set, a tag line is waiting in the
    // buffer, and moving pos_ would lose it.
    if (!fresh_) pos_ = std::strlen(buf_);
    // No text is passed because the record has no single line to read again; told_row then skips
    // its second reading for leading values.
    return told_row(read, nullptr, values.begin(), values.size(), rule);
}

Row Input::told_row(const RecordRead& read, const char* text, const RecordValue* values, std::size_t count,
                    const RowRule& rule) {
    Row row;
    row.line_ = true;
    row.read_ = read;
    RecordRead& r = row.read_;
    // Text where a value stands ends the line's values there, as the line's end does.
    if (r.text_where_value()) r.fault = RecordRead::Fault::fewer;
    switch (r.fault) {
    case RecordRead::Fault::none:
        row.count_ = r.wanted;
        break;
    case RecordRead::Fault::fewer:
        // The first reading stored values for a whole record alone. A rule that accepts leading
        // values needs this second reading to store them: with 6 wanted and 4 present, 4 are
        // stored, the count is 4 and a counted row adds 2 shortfalls.
        if (rule.fill == RecordFill::leading && text) {
            read_record(text, values, count, RecordTail::ignored, RecordFill::leading);
            row.count_ = r.values;
        }
        if (rule.counted)
            for (int i = r.values; i < r.wanted; ++i) add_shortfall();
        break;
    case RecordRead::Fault::extra:
    // Both faults close the section through damaged_number; the flag just chooses the wording of a
    // later message.
    case RecordRead::Fault::damaged:
        damaged_number(r.word, r.fault == RecordRead::Fault::extra);
        break;
    case RecordRead::Fault::not_finite:
        bad_number(r.word.c_str());
        break;
    }
    return row;
}

bool Input::at_section_tag() { return ensure_text() && is_section_tag_line(rest()); }

bool Input::to_next_value() {
    for (;;) {
        if (!rest_is_blank()) {
            // The tag test applies to a line not yet begun. In "3 -1" the 3 clears fresh_, so the
            // -1 behind it is read as a value and not as a tag.
            if (fresh_ && is_section_tag_line(rest())) return false;
            fresh_ = false;
            return true;
        }
        if (!fetch()) return false;
    }
}

void Input::bad_number(const char* text) {
    if (stopped_) return;
    const char* s = skip_spaces(text);
    std::size_t n = 0;
    while (s[n] && !is_space(s[n]) && n < 40) ++n;
    // The message is built before the buffer is emptied below, because text may point into buf_.
    read_error_message("Error - the number " + std::string(s, n) + " on line " + std::to_string(line_number_) +
                       " of the data file " + path_ + " is no finite number - the crystal is left as it was");
    // From here the input is at its end for every reader: fetch refuses, the buffer is blank, and
    // stopped_ keeps a second bad number from being reported.
    stopped_ = true;
    error_ = true;
    buf_[0] = '\0';
    pos_ = 0;
    fresh_ = false;
}

void Input::damaged_number(const char* start, const char* end, bool extra) {
    std::string word = shown_word_text(std::string(start, end));
    if (word.size() > 40) word.resize(40);
    damaged_number(word, extra);
}

void Input::damaged_number(const std::string& word, bool extra) {
    // Unlike bad_number this shows no message and does not stop the input: it closes the section
    // and records the damage for the caller to judge.
    section_damaged_ = true;
    // One entry per line is kept, with the first word found on it. The orientation readers use the
    // line of the last entry to put back the values they took from that line.
    if (damages_.empty() || damages_.back().line != line_number_) damages_.push_back({line_number_, word, extra});
    pos_ = std::strlen(buf_);
    fresh_ = false;
}

std::string Input::Damage::what() const {
    return extra ? "the number " + word + " after its last value" : "the damaged number " + word;
}

bool Input::refuse_damaged() const {
    if (damages_.empty()) return false;
    const Damage& d = damages_.back();
    if (d.extra)
        return read_error_message("Error - line " + std::to_string(d.line) + " of the data file " + path_ +
                                  " holds the number " + d.word +
                                  " after its last value - the crystal is left as it was");
    return read_error_message("Error - the number " + d.word + " on line " + std::to_string(d.line) +
                              " of the data file " + path_ + " is damaged - the crystal is left as it was");
}

bool Input::scan(int& value) {
    if (section_damaged_) return false;
    if (!to_next_value()) {
        add_shortfall();
        return false;
    }
    const char* p = rest();
    bool damage = false;
    if (!parse_int(p, value, damage)) {
        const char* start = nullptr;
        const char* end = nullptr;
        // A real where an integer may stand is no integer (values across lines may be fewer than
        // asked for), not a damaged one.
        if (damage && number_text(p, false, start, end) != NumberText::whole) {
            number_text(p, true, start, end);
            damaged_number(start, end);
            return false;
        }
        add_shortfall();
        return false;
    }
    pos_ = static_cast<std::size_t>(p - buf_);
    return true;
}

bool Input::scan(double& value) {
    if (section_damaged_) return false;
    if (!to_next_value()) {
        add_shortfall();
        return false;
    }
    const char* p = rest();
    bool not_finite = false, damage = false;
    if (!parse_double(p, value, not_finite, damage)) {
        // After bad_number the rest of the function still runs, so a number that is not finite
        // also adds a shortfall; a damaged one returns earlier without adding any.
        if (not_finite) bad_number(p);
        if (damage) {
            const char* start = nullptr;
            const char* end = nullptr;
            number_text(p, false, start, end);
            damaged_number(start, end);
            return false;
        }
        add_shortfall();
        return false;
    }
    pos_ = static_cast<std::size_t>(p - buf_);
    return true;
}

bool Input::scan_word(char* buf, std::size_t size) {
    if (!to_next_value()) {
        add_shortfall();
        return false;
    }
    const char* p = rest();
    if (!parse_word(p, buf, size)) {
        add_shortfall();
        return false;
    }
    pos_ = static_cast<std::size_t>(p - buf_);
    return true;
}

bool Input::end_scanned_record() {
    if (section_damaged_) return false;
    // A fresh line has not been begun, so nothing of the scanned record is left to check.
    if (fresh_) return true;
    // Reads the rest of the line as a record of no values. A number still standing there is
    // recorded as an extra one and closes the section.
    const RecordRead r = read_record(rest(), {}, RecordTail::numbers_end);
    if (r.whole()) return true;
    damaged_number(r.word, true);
    return false;
}

bool Input::section_word(char* buf, std::size_t size) {
    for (;;) {
        if (!rest_is_blank()) {
            // Stops at any line that starts with a number from -999 to -1, whether or not it is a
            // known tag, which is wider than the test in to_next_value.
            if (fresh_ && starts_with_tag(rest())) return false;
            fresh_ = false;
            break;
        }
        if (!fetch()) return false;
    }
    const char* p = rest();
    if (!parse_word(p, buf, size)) return false;
    pos_ = static_cast<std::size_t>(p - buf_);
    return true;
}

bool point_group_code(int code) { return (code >= 0 && code <= 32) || pg_is_alternative(code); }

namespace {
// Shared by all the message functions here: the first error sets it and later ones stay silent
// until begin_errors clears it. Each read must start with begin_errors, or its error may go
// untold.
bool error_told = false;
}  // namespace

void begin_errors() { error_told = false; }

// Returns false whether or not the message was shown, so a reader can report and fail in one
// return statement.
bool read_error_message(const std::string& text, const std::string& caption) {
    if (error_told) return false;
    error_told = true;
    kaldex::ask(text, caption, caption == "Error" ? wxOK | wxICON_ERROR : wxOK);
    return false;
}

bool damaged_file(const Input& in, const std::string& what, int line) {
    std::string text = "Error - the data file " + in.path() + " is incomplete or damaged: " + what + " (line " +
                       std::to_string(line) +
                       "). It may be cut short, or hold the start of one save over the end of another - the "
                       "crystal is left as it was";
    const std::string copy = saved_copy_of(in.path().c_str());
    if (!copy.empty()) text += "\nThe whole text of a save that broke off is kept in " + copy;
    return read_error_message(text);
}

bool unexpected_end(const Input& in, const std::string& opening, const std::string& caption) {
    // line_number() still names the last line that was read, as a fetch at the end of the file
    // does not count.
    return read_error_message(opening + ": " + in.path() + "\nThe file ends after line " +
                                  std::to_string(in.line_number()) +
                                  " where more of the data must follow - the crystal is left as it was",
                              caption);
}

namespace {
std::string in_file(const Input& in, bool at_line) {
    std::string text = " in the data file " + in.path();
    if (at_line) text += " (line " + std::to_string(in.line_number()) + ")";
    return text;
}
}  // namespace

bool refuse(const Input& in, const std::string& what, bool at_line) {
    return read_error_message("Error - invalid " + what + in_file(in, at_line) + " - the crystal is left as it was");
}

// The type of the last argument picks the overload: true names the line just read, while an int
// names that line, which suits a fault found after reading went on.
bool refuse(const Input& in, const std::string& what, int line) {
    return read_error_message("Error - invalid " + what + " in the data file " + in.path() + " (line " +
                              std::to_string(line) + ") - the crystal is left as it was");
}

bool cell_usable(const double cell[6], const std::string& path) {
    const std::string fault = cell_fault(cell);
    if (fault.empty()) return true;
    return read_error_message("Error - the unit cell " + cell_text(cell) + " in the data file " + path +
                              " cannot be used: " + fault + " - the crystal is left as it was");
}

// Unlike cell_usable this shows nothing and refuses nothing: it returns the text of a note, and an
// empty text means that the cell can be used.
std::string unusable_cell_note(const double cell[6], int k) {
    const std::string fault = cell_fault(cell);
    if (fault.empty()) return "";
    return "the unit cell " + cell_text(cell) + " of " + crystal_name(k) + " cannot be used: " + fault +
           " - it is kept as the file holds it, but the crystal is neither calculated nor saved until the cell is "
           "corrected in Title+Axes";
}

bool miller_indices_usable(const Input& in, int h, int k, int l) {
    if (miller_indices_in_range(h, k, l)) return true;
    return read_error_message("Error - invalid Miller indices " + std::to_string(h) + " " + std::to_string(k) + " " +
                              std::to_string(l) + in_file(in, true) + "\n" + miller_range_message());
}

void note_records_lost(ReadState& rs, int tag_line, const std::string& what, int count, int whole, int record_line) {
    // Set before the quiet test, so the cut list is on record even when no note is written.
    rs.record_cut = true;
    if (rs.quiet) return;
    auto n = [&what](int k) { return std::to_string(k) + " " + what + (k == 1 ? "" : "s"); };
    // With count 5 and whole 3 for "fill" the note says that the section counts 5 fills but holds
    // 3 of them whole. A record_line of 0 leaves out the part about the damaged line.
    rs.note("the section of line " + std::to_string(tag_line) + " counts " + n(count) + " but the file holds " +
            std::to_string(whole) + " of them whole" +
            (record_line > 0 ? " (line " + std::to_string(record_line) + " is cut short or damaged)" : std::string()) +
            ": the list was cut to " + std::to_string(whole));
}

// Taken from the header already stored in bc, so the header must be read before any section whose
// layout depends on the version.
double ReadState::version() const { return bc.header_version; }

bool ReadState::over(int count, int limit, const char* what) {
    if (count <= limit) return false;
    if (quiet) return true;
    // The answer is true on each call over the limit, but the message comes once per text.
    // read_growth_law asks with the same words for each form, and one warning serves them all.
    for (const std::string& w : warned_)
        if (w == what) return true;
    warned_.emplace_back(what);
    over_capacity(count, limit, what);
    return true;
}

}  // namespace kdx
