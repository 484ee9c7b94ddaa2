// Reading the crystal data file: its lines, the values of one line, values across line ends,
// and the state that the section readers share during one read.
#pragma once

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "number_text.h"
#include "record_line.h"

namespace kdx {

class Input;

// Values of a tag line: the tag, I1..I4, R and I5, in their order on the line (0 when missing).
struct TagLine {
    int tag = 0;
    int i1 = 0, i2 = 0, i3 = 0, i4 = 0;
    double r = 0.0;
    int i5 = 0;
};

// True when the text begins with a tag: its first four characters read as an integer -999..-1.
bool starts_with_tag(const char* text);

// True when the text is the tag line of a known section or of an end tag (below -900):
// reads across line ends never take such a line as values.
bool is_section_tag_line(const char* text);

// How a line's record is read: what may follow its values, which values of a line that does not
// hold it whole are kept, and whether the values a line lacks count as shortfalls of the section.
struct RowRule {
    RecordTail tail = RecordTail::numbers_end;
    RecordFill fill = RecordFill::whole_only;
    bool counted = true;
};
// A record whose missing values the reader tells itself.
constexpr RowRule uncounted{RecordTail::numbers_end, RecordFill::whole_only, false};

// What a line held of its record, as the reader takes it: all its values when whole; on a line that
// ends before its last value (or at text where a value stands) those before it when the rule keeps
// leading values, else none. A line with a number word after the last value, a damaged number or a
// number that is not finite takes none: the Input has told it (see Input::damaged_number and
// Input::bad_number).
class Row {
public:
    Row() = default;
    int count() const { return count_; }
    bool whole() const { return line_ && read_.whole(); }
    // The row had a line (not the end of the file, a tag line or a section passed over).
    bool has_line() const { return line_; }
    // The text after the values of a whole record (nullptr otherwise).
    const char* rest() const { return read_.rest; }
    const RecordRead& read() const { return read_; }

private:
    friend class Input;
    bool line_ = false;
    int count_ = 0;
    RecordRead read_;
};

// The file as lines (line ends LF, CR, CRLF or LFCR). A line too long for the buffer keeps its
// first 511 characters; the rest of it is dropped. A number that is not finite stops the input:
// the error naming it, the line and the file is told, and from then on the file seems to end.
class Input {
public:
    explicit Input(FILE* fp, std::string path = std::string()) : fp_(fp), path_(std::move(path)) {}

    // Text for a caller that takes whole lines: what is left of the current line when it holds more
    // than blanks, otherwise the next line. The line end is removed. nullptr at the end of the file.
    const char* line();
    // The last line() met a read error rather than the end of the file (or the input was stopped).
    bool read_error() const { return error_; }
    // A number that is not finite stopped the input.
    bool stopped() const { return stopped_; }
    // Values asked for that the file did not hold.
    int shortfalls() const { return shortfalls_; }
    void add_shortfall() {
        if (shortfalls_++ == 0) first_shortfall_line_ = line_number_;
    }
    int first_shortfall_line() const { return first_shortfall_line_; }
    const std::string& path() const { return path_; }
    // Number of the line last read (1-based).
    int line_number() const { return line_number_; }
    // The number text (up to the next blank) is no finite number: tell it and stop.
    void bad_number(const char* text);
    // A damaged number (the word from start to end) on the current line, or with extra set a number
    // word after the last value of its record: the rest of the line is dropped, and rows and scans of
    // the current section read nothing until begin_section().
    void damaged_number(const char* start, const char* end, bool extra = false);
    void damaged_number(const std::string& word, bool extra);
    // The current section met a damaged number.
    bool section_damaged() const { return section_damaged_; }
    // A new section begins: rows and scans read again.
    void begin_section() { section_damaged_ = false; }
    // The damaged numbers met, each with its line (the first of each line).
    struct Damage {
        int line;
        std::string word;
        bool extra = false;  // a number after the last value of its record
        // "the damaged number W" or "the number W after its last value".
        std::string what() const;
    };
    const std::vector<Damage>& damages() const { return damages_; }
    // The message of a read that a damaged number fails: "Error - the number W on line n of the
    // data file P is damaged ..." for the last one met. False.
    bool refuse_damaged() const;

    // The next line as one record of values; an empty row at the end of the file, before a tag line
    // and in a section that met a damaged number. Values it lacks count as shortfalls when the rule
    // counts them.
    Row row(std::initializer_list<RecordValue> values, const RowRule& rule = RowRule());
    Row row(const std::vector<RecordValue>& values, const RowRule& rule = RowRule());
    // The same record read from text of the current line that the caller took already.
    Row row_of(const char* text, const RecordValue* values, std::size_t count, const RowRule& rule = RowRule());
    // The next record whose values run on over line ends, as the format's stream reads take them; it
    // stops before a tag line. Its faults are told as row() tells them, on the line where the record
    // ends, which is taken whole. The record is taken whole or not at all (the rule's fill is not used).
    Row row_across_lines(std::initializer_list<RecordValue> values, const RowRule& rule = RowRule());
    // The next line is passed over (not a tag line).
    void pass_line() { row({}, RowRule{RecordTail::ignored, RecordFill::whole_only, false}); }
    // True when the next text that line() would give is the tag line of a section.
    bool at_section_tag();
    // True when no text is left in the file.
    bool at_end() { return !ensure_text(); }
    // The line last read held control bytes (NUL and the like) that no text file holds.
    bool line_has_control_bytes() const { return control_bytes_; }
    // The last line read ended with a line end (not with the end of the file).
    bool line_ended() const { return line_ended_; }
    // True when line() would give the unread rest of a line of which values were read.
    bool at_rest_of_line() const { return !fresh_ && !rest_is_blank(); }

    // Values across line ends, stopping before a tag line. Each returns true when a value was read.
    bool scan(int& value);
    bool scan(double& value);
    bool scan_word(char* buf, std::size_t size);
    // The values scanned last end their record: the rest of their line may hold text, and a number
    // word there is told as a number after the last value (false).
    bool end_scanned_record();
    // The next word of the current section: across line ends, stopping before any line that begins
    // with a tag, known or not. A word not found is no shortfall.
    bool section_word(char* buf, std::size_t size);

private:
    // The row of a record read from text (nullptr: the record spans lines and is taken whole or not
    // at all), its faults told.
    Row told_row(const RecordRead& read, const char* text, const RecordValue* values, std::size_t count,
                 const RowRule& rule);
    bool fetch();
    bool ensure_text();
    const char* take_rest();
    const char* rest() const { return buf_ + pos_; }
    bool rest_is_blank() const;
    bool to_next_value();

    FILE* fp_;
    std::string path_;
    int line_number_ = 0;
    int shortfalls_ = 0;
    int first_shortfall_line_ = 0;
    bool stopped_ = false;
    char buf_[512] = {};
    std::size_t pos_ = 0;     // start of the unread rest of the current line
    bool fresh_ = false;      // the current line was read but nothing of it handed out yet
    bool error_ = false;
    bool control_bytes_ = false;
    bool line_ended_ = false;
    bool section_damaged_ = false;
    std::vector<Damage> damages_;
};

// The values of a tag line as "%d %d %d %d %d %lf %d" reads them, each number by its leading digits
// (their damage is judged on its own); how many were read. A real that is not finite stops the
// input.
int read_tag_values(Input& in, const char* text, TagLine& t);

// Black-and-white patterns run from 0 (white) to 15 (black): a pattern outside them is
// replaced by the given initial value.
constexpr int last_pattern = 15;
inline int pattern_or(int pattern, int initial) { return pattern >= 0 && pattern <= last_pattern ? pattern : initial; }

// Point-group codes a crystal may hold: 0 (no class chosen yet), 1..32 and the alternative
// orientations 111, 112, 113, 119, 126.
bool point_group_code(int code);

// Tell that the file is incomplete or damaged (what, at line): it may be cut short or hold the head of
// one save over the tail of another. False.
bool damaged_file(const Input& in, const std::string& what, int line);

// The file ends where more must follow: "Error - unexpected end of file" (or the given opening, with
// its caption) with the file and the last line. False.
bool unexpected_end(const Input& in, const std::string& opening = "Error - unexpected end of file",
                    const std::string& caption = "Message");

// Start of one read: the next error is told (each read tells one error at most).
void begin_errors();
// An error that fails the read: told unless an error of this read was told already. False.
bool read_error_message(const std::string& text, const std::string& caption = "Error");

// A value that would leave the model unusable: shows "Error - invalid <what> in the data file
// <path> (line n)" and returns false, so that the caller fails the whole read. Without at_line the
// line is not named (a fault found after the last line).
bool refuse(const Input& in, const std::string& what, bool at_line = true);
// The same naming the given line.
bool refuse(const Input& in, const std::string& what, int line);

// A cell (a, b, c, alpha, beta, gamma) that the model cannot use: the message names the cell, the
// faulty value and the file, and false. True when the cell can be used.
bool cell_usable(const double cell[6], const std::string& path);

// The note for crystal k's cell read as the file holds it although it is no cell (empty when it
// is one): the crystal, the cell and why; it is not calculated nor saved until corrected.
std::string unusable_cell_note(const double cell[6], int k);

// Miller indices that the model cannot hold: shows "Error - invalid Miller indices h k l in the
// data file <path> (line n)" with the allowed range and returns false; true when they are in range.
bool miller_indices_usable(const Input& in, int h, int k, int l);

// The matrices of a Cartesian symmetry block: count matrices of nine values each, read row by row
// across line ends. store(element, m, value) receives those of matrices 1..room, the element as the
// index of the column-major layout of the symmetry table. False at the first missing value, and when
// the line of the last value holds a number more (the block read as one record).
template <class Store>
bool read_symmetry_matrices(Input& in, int count, int room, Store store) {
    for (int m = 1; m <= count; ++m)
        for (int e = 0; e < 9; ++e) {
            double v;
            if (!in.scan(v)) return false;
            if (m <= room) store(e / 3 + 3 * (e % 3), m, v);
        }
    return count <= 0 || in.end_scanned_record();
}

// State of one read shared by the section readers.
struct ReadState {
    Input& in;
    bool saw_display_v73 = false;  // the file had section -110
    bool guest_read = false;       // a -666 section has been read
    bool current = false;          // the header states the version written now: what it lacks is told
    bool quiet = false;            // the sections are only checked: capacities and guests are not told
    int form_lines = 0;            // form lines of the file, its guests' included
    int form_letters = -1;         // words of the form-letter sections (-1: no such section)
    // The words that twin and guest tag lines share, as the last twin section and the sections
    // before the first guest left them: guests left out beside twins leave the twins' own.
    struct SharedWords {
        int twin_kind = 0, edges_in_faces = 0, stnet_symbols = 0;
    };
    bool twin_words_read = false;
    SharedWords twin_words;
    bool guest_words_kept = false;
    SharedWords before_guests;
    // Rhombic sections without their own indices read before any twin: they give no plane.
    int lone_rhombic_sections = 0;
    int first_lone_rhombic_line = 0;
    // The first rhombic section with its own indices: without any twin in the file it has no twin
    // axis to turn about.
    int first_own_rhombic_line = 0;
    // Lines of the twin block (twins, composition planes, twin parents) skipped for a damaged
    // number or a line cut short, and told lines skipped inside the block: a twin and its
    // composition planes go together, so the block is left out whole.
    std::vector<int> skipped_twin_block_lines;
    // The twin words as they were before the first twin section, for a twin block left out.
    struct TwinWords {
        int twin_kind = 0, work_100 = 0, edges_in_faces = 0;
    } before_twins;
    // Damaged numbers (of in.damages()) that a section reader has noted itself.
    std::size_t damages_noted = 0;
    // A guest was left out before all its form lines were read: the form letters count them.
    bool guest_forms_unread = false;
    // The current section met a record it does not hold whole, told on its own: the rest of the
    // section is passed over.
    bool record_cut = false;

    explicit ReadState(Input& input) : in(input) {}

    double version() const;
    // When count exceeds limit: the capacity warning, once per table and read (none when quiet);
    // returns true.
    bool over(int count, int limit, const char* what);
    // What the file lacks or holds out of place, told in one warning after a read that succeeds.
    void note(const std::string& text) { notes_.push_back(text); }
    const std::vector<std::string>& notes() const { return notes_; }

private:
    std::vector<std::string> warned_;
    std::vector<std::string> notes_;
};

// A counted list (of the section whose tag line is tag_line) whose record is missing or cut short:
// the list ends before that record, the note tells it (none when quiet) and the rest of the section
// is passed over.
// record_line: the line that holds the record cut short (0 when its line is missing).
void note_records_lost(ReadState& rs, int tag_line, const std::string& what, int count, int whole, int record_line);

// Section readers. Each reads the continuation lines of its tag line; a short line ends the
// section quietly. They return false only when the whole read fails.
bool read_display_section(ReadState& rs, const TagLine& t);
bool read_model_section(ReadState& rs, const TagLine& t);

// After the last section: every twin's parent names the main crystal (0) or one of the twins
// read. False (with the message) otherwise.
bool twin_parents_usable(const Input& in);

// The four orientation lines that follow -998 (true when all eleven values were there), and the
// older closing section -999. Each line is one record, taken whole (a number more or a damaged one
// is told); in a file of the present version a last line that the file's end cuts is not taken.
bool read_orientation_lines(Input& in, bool present_version);
// The orientation lines after a form list without its end record, read across line ends as the
// format reads them: what follows such a list is no section of the program's own writing.
void scan_orientation_lines(Input& in);
void read_old_orientation(Input& in);
// What the orientation lines leave whether or not they were read: the saved view is the identity,
// and neither a stored orientation matrix nor the clinographic view is in force.
void clear_saved_view();

}  // namespace kdx
