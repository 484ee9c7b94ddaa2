#include "import_frame.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "blocks.h"
#include "cif.h"
#include "fortran_format.h"
#include "freeform.h"
#include "icsd.h"
#include "input_file.h"
#include "readers.h"
#include "shelx.h"
#include "structure_readers.h"
#include "textio.h"
#include "ui_utils.h"
#include "sg_import.h"
#include "user_seam.h"

FILE* limpfile = nullptr;

namespace kaldex {
namespace {
ImportChoices* installed_choices = nullptr;
}

ImportChoices* set_import_choices(ImportChoices* choices) {
    ImportChoices* previous = installed_choices;
    installed_choices = choices;
    return previous;
}

ImportChoices* import_choices() { return installed_choices; }

}  // namespace kaldex

namespace {

int stub_reader(int) { return 0; }

// Readers by format number; an empty entry imports nothing.
ImportReader readers[import_format_last + 1] = {
    /*  0 */ qinput,
    /*  1 */ fdat,
    /*  2 */ qshelx,
    /*  3 */ readcif,
    /*  4 */ [](int interactive) { return qdbws(0, interactive); },
    /*  5 */ [](int interactive) { return qdbws(1, interactive); },
    /*  6 */ [](int unattended) { return allicsd(unattended, 6); },
    /*  7 */ [](int unattended) { return allicsd(unattended, 7); },
    /*  8 */ [](int unattended) { return allicsd(unattended, 8); },
    /*  9 */ qortep,
    /* 10 */ qprismeye,
    /* 11 */ qrietan,
    /* 12 */ qgsas,
    /* 13 */ qammin,
    /* 14 */ qfullp,
    /* 15 */ qpdb,
    /* 16 */ [](int) { return rdzentro(); },
    /* 17 */ [](int interactive) { return qtremaxmot(interactive, true); },
    /* 18 */ qtremax,
    /* 19 */ [](int unattended) { return allicsd(unattended, 19); },
    /* 20 */ qxafslist,
    /* 21 */ qwien,
    /* 22 */ qiza,
    /* 23 */ qgauss,
    /* 24 */ stub_reader,
    /* 25 */ stub_reader,
    /* 26 */ qsiesta,
};

}  // namespace

namespace {

// Bytes that do not occur in text: the control characters other than the white space ones (tab,
// line feed, vertical tab, form feed, carriage return: 9 to 13).
constexpr bool is_not_text(unsigned char c) { return c < 9 || (c > 13 && c < 32) || c == 127; }

struct TextBytes {
    bool not_text[256] = {};
    bool blank[256] = {};
    constexpr TextBytes() {
        for (int c = 0; c < 256; ++c) not_text[c] = is_not_text(static_cast<unsigned char>(c));
        for (unsigned char c : {' ', '\t', '\n', '\r', '\f', '\v'}) blank[c] = true;
    }
};
constexpr TextBytes text_bytes;

// Share of bytes that are not text (1 in binary_share) from which a line, and the rest of a file,
// count as binary; random binary data hold about 1 in 9.
constexpr long binary_share = 16;
// A file whose first byte that is no text is a NUL within this many bytes is taken for UTF-16 or
// binary when it holds no text.
constexpr long binary_head = 4096;

// The text of a file: the bytes from the start up to end, without the stray bytes that are no text
// in its lines. Trailing NUL padding and a last end-of-file mark (Ctrl-Z) lie beyond end; cut is set
// when the text stops where the rest of the file is not text.
struct TextExtent {
    bool has_text = false;  // a byte other than white space before end
    long end = 0;
    bool cut = false;
    int lines = 0;          // whole text lines before a cut
    long strays = 0;        // bytes that are no text before end, left out
    int stray_line = 0;     // the line of the first of them
    bool binary_start = false;  // the first byte that is no text is a NUL near the start
    bool padded = false;        // NUL padding or an end mark was passed over
};

// The three bytes at head are a UTF-8 byte-order mark.
bool has_utf8_mark(const unsigned char* head) { return head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF; }

// Calls visit(byte, offset) for each byte of file from start to end, until it returns false.
template <class Visit>
void scan_bytes(FILE* file, long start, long end, Visit visit) {
    static unsigned char buffer[64 * 1024];
    std::fseek(file, start, SEEK_SET);
    long at = start;
    while (at < end) {
        const long want = std::min<long>(end - at, sizeof buffer);
        const std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(want), file);
        if (n == 0) return;
        for (std::size_t i = 0; i < n; ++i)
            if (!visit(buffer[i], at + static_cast<long>(i))) return;
        at += static_cast<long>(n);
    }
}

// The offset after the last byte of file that is not NUL padding, from start on.
long end_before_padding(FILE* file, long start) {
    std::fseek(file, 0, SEEK_END);
    long end = std::ftell(file);
    static unsigned char buffer[64 * 1024];
    while (end > start) {
        const long n = std::min<long>(end - start, sizeof buffer);
        std::fseek(file, end - n, SEEK_SET);
        if (std::fread(buffer, 1, static_cast<std::size_t>(n), file) != static_cast<std::size_t>(n)) break;
        long i = n;
        while (i > 0 && buffer[i - 1] == 0) --i;
        end -= n - i;
        if (i > 0) break;
    }
    return end;
}

// True when one of the 64 bytes at p is no text (a loop the compiler does 16 bytes at a time).
bool no_text_in_64(const unsigned char* p) {
    unsigned char found = 0;  // a bool here keeps the loop byte by byte
    for (int i = 0; i < 64; ++i) found |= is_not_text(p[i]);
    return found != 0;
}

// True when the n bytes at p are all text; has_text is set once one of them is not white space.
bool all_text(const unsigned char* p, std::size_t n, bool& has_text) {
    std::size_t i = 0;
    for (; i < n && !has_text; ++i) {
        if (text_bytes.not_text[p[i]]) return false;
        has_text = !text_bytes.blank[p[i]];
    }
    for (; i + 64 <= n; i += 64)
        if (no_text_in_64(p + i)) return false;
    for (; i < n; ++i)
        if (text_bytes.not_text[p[i]]) return false;
    return true;
}

TextExtent text_extent(FILE* file, long start, long size, const unsigned char* head, long head_size) {
    TextExtent e;
    // Most files are text throughout: one pass finds it, with no NUL padding and no end mark (both
    // are bytes that are no text). It goes on after the head already read.
    {
        static unsigned char buffer[64 * 1024];
        long at = head_size;
        bool text = start >= head_size || all_text(head + start, static_cast<std::size_t>(head_size - start), e.has_text);
        while (text && at < size) {
            const long want = std::min<long>(size - at, sizeof buffer);
            const std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(want), file);
            if (n == 0) break;
            text = all_text(buffer, n, e.has_text);
            at += static_cast<long>(n);
        }
        if (text && at == size) {
            e.end = size;
            return e;
        }
        e.has_text = false;
    }
    e.end = end_before_padding(file, start);
    if (e.end > start) {
        unsigned char last = 0;
        std::fseek(file, e.end - 1, SEEK_SET);
        if (std::fread(&last, 1, 1, file) == 1 && last == 0x1A) --e.end;
    }
    e.padded = e.end < size;
    long not_text = 0;
    scan_bytes(file, start, e.end, [&](unsigned char c, long) {
        if (text_bytes.not_text[c])
            ++not_text;
        else if (!text_bytes.blank[c])
            e.has_text = true;
        return true;
    });
    if (not_text == 0) return e;

    // A line whose bytes that are no text are few is text with strays in it; the first line that is
    // binary, with a binary rest of the file behind it, is where the text ends. The lines after it
    // must be binary too (or none follow): in a short file a few stray bytes are a large share of
    // the rest, while the text lines after them show that the text goes on.
    e.has_text = false;
    long line_start = start, line_not_text = 0, before_line = 0;
    bool text_in_line = false;
    int line = 1;
    // The last lines read, for the binary tail's start: lines just before its first binary line
    // whose bytes are largely no text or no UTF-8 belong to it, with the short lines among them.
    struct LineSeen {
        long start, length, not_text, not_utf8, strays_before;
        bool text_before;
        int stray_line_before;
    };
    constexpr std::size_t lines_kept = 64;
    constexpr long short_line = 4;
    constexpr long garbled_share = 4;  // 1 in 4 bytes no text or no UTF-8: random bytes hold half
    std::vector<LineSeen> recent;
    int utf8_more = 0;  // continuation bytes the UTF-8 sequence being read still needs
    long not_utf8 = 0;  // bytes of the line that are out of a UTF-8 sequence
    auto end_line = [&](long next) {
        const long length = next - line_start;
        const long rest_not_text = not_text - before_line;
        const long after_not_text = rest_not_text - line_not_text;
        const long line_not_utf8 = not_utf8 + (utf8_more > 0 ? 1 : 0);
        utf8_more = 0;
        not_utf8 = 0;
        if (line_not_text >= 2 && line_not_text * binary_share >= length &&
            rest_not_text * binary_share >= e.end - line_start &&
            (next >= e.end || after_not_text * binary_share >= e.end - next)) {
            e.cut = true;
            e.lines = line - 1;
            e.end = line_start;
            // Back over the lines that are no UTF-8 or short, to the earliest of them that is no
            // UTF-8 and from which the bytes up to here are garbled by their share.
            long garbled = 0;
            for (std::size_t i = recent.size(); i-- > 0;) {
                const LineSeen& seen = recent[i];
                if (seen.not_utf8 == 0 && seen.length > short_line) break;
                garbled += seen.not_text + seen.not_utf8;
                if (seen.not_utf8 == 0 || garbled * garbled_share < line_start - seen.start) continue;
                e.lines = line - 1 - static_cast<int>(recent.size() - i);
                e.end = seen.start;
                e.strays = seen.strays_before;
                e.stray_line = seen.stray_line_before;
                e.has_text = seen.text_before;
            }
            return;
        }
        if (recent.size() == lines_kept) recent.erase(recent.begin());
        // The length without the line end.
        recent.push_back({line_start, next - line_start - 1, line_not_text, line_not_utf8, e.strays, e.has_text,
                          e.stray_line});
        if (line_not_text > 0 && e.strays == 0) e.stray_line = line;
        e.strays += line_not_text;
        if (text_in_line) e.has_text = true;
        before_line += line_not_text;
        line_start = next;
        line_not_text = 0;
        text_in_line = false;
        ++line;
    };
    const long text_end = e.end;
    int open_end = 0;  // the line end just passed, which the other one would make a pair
    scan_bytes(file, start, text_end, [&](unsigned char c, long at) {
        if (c != '\n' && c != '\r') open_end = 0;
        if (utf8_more > 0 && (c & 0xC0) == 0x80) {
            --utf8_more;
        } else {
            if (utf8_more > 0 || (c >= 0x80 && (c < 0xC2 || c > 0xF4))) ++not_utf8;
            utf8_more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : 0;
        }
        if (text_bytes.not_text[c]) {
            if (line_not_text == 0 && before_line == 0) e.binary_start = c == 0 && at < binary_head;
            ++line_not_text;
        } else if (c == '\n' || c == '\r') {
            // LF, CR, CRLF and LFCR each end one line, as the line reader counts them.
            if (open_end != 0 && c != open_end) {
                line_start = at + 1;
                open_end = 0;
                return !e.cut;
            }
            end_line(at + 1);
            open_end = c;
            return !e.cut;
        } else if (!text_bytes.blank[c]) {
            text_in_line = true;
        }
        return !e.cut;
    });
    if (!e.cut && line_start < text_end) end_line(text_end);
    return e;
}

// The text of file from start to end, without its bytes that are no text, in an unnamed temporary
// file, at its start.
FILE* text_copy(FILE* file, long start, long end) {
    FILE* copy = std::tmpfile();
    if (copy == nullptr) return nullptr;
    static char out[64 * 1024];
    std::size_t used = 0;
    bool failed = false;
    scan_bytes(file, start, end, [&](unsigned char c, long) {
        if (text_bytes.not_text[c]) return true;
        out[used++] = static_cast<char>(c);
        if (used == sizeof out) {
            failed = std::fwrite(out, 1, used, copy) != used;
            used = 0;
        }
        return !failed;
    });
    if (failed || std::fwrite(out, 1, used, copy) != used) {
        std::fclose(copy);
        return nullptr;
    }
    std::rewind(copy);
    return copy;
}

// One kind of message of the running import: the answer given to its first, how often it came and
// whether it was shown.
struct Tally {
    std::string first_text;
    int answer = wxOK;
    long count = 0;
    bool shown = false;
};
std::unordered_map<std::string, std::size_t> tally_index;
std::vector<Tally> tallies;
int kinds_shown = 0;
bool final_stage = false;
bool cut_reported = false;
bool long_line_reported = false;
bool reading_stopped = false;
bool cell_refused = false;
// The file of the running import has been chosen: from here on its messages name it.
bool import_file_chosen = false;
// Data sets beyond the list's capacity, counted by add2list and told by dociflst.
int data_sets_left_out = 0;
// The data set the chooser shows selected (0: none).
int offered_data_set = 0;
// Kinds a reader shows before the end of the import; any further kind is only counted, so a file
// full of faults gives a few boxes and the count of the rest.
constexpr int reader_kinds_shown = 4;
// The seam the messages of an import are shown on, while switchimport runs a reader.
kaldex::UserSeam* outer_seam = nullptr;

int show(const std::string& text, const std::string& caption, long style) {
    return outer_seam != nullptr ? outer_seam->message(text, caption, style) : kaldex::ask(text, caption, style);
}

// The kind of a message: its caption and its text with each number made "#".
std::string kind_of(const std::string& text, const std::string& caption) {
    std::string kind = caption + "|";
    bool in_number = false;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (digit || (in_number && (c == '.' || c == '-' || c == '+' || c == 'e'))) {
            if (!in_number) kind += '#';
            in_number = true;
            continue;
        }
        in_number = false;
        kind += c;
    }
    return kind;
}

// A text the running import shows, with its file named on a last line when the text does not
// name it already.
std::string naming_import_file(const std::string& text) {
    if (!import_file_chosen || wxgen.import_path[0] == '\0') return text;
    const char* path = wxgen.import_path;
    if (text.find(path) != std::string::npos) return text;
    return text + "\nFile: " + path;
}

// Every message of the engine goes through the tally while a reader runs.
class ImportSeam : public kaldex::UserSeam {
public:
    ImportSeam() {
        outer_seam = &kaldex::user_seam();
        previous_ = kaldex::set_user_seam(this);
    }
    ~ImportSeam() override {
        kaldex::set_user_seam(previous_);
        outer_seam = nullptr;
    }
    ImportSeam(const ImportSeam&) = delete;
    ImportSeam& operator=(const ImportSeam&) = delete;

    int message(const std::string& text, const std::string& caption, long style) override {
        return import_message(naming_import_file(text), caption, style);
    }
    void busy(bool on) override { outer_seam->busy(on); }
    void bell() override { outer_seam->bell(); }

private:
    kaldex::UserSeam* previous_ = nullptr;
};

}  // namespace

int import_message(const std::string& text, const std::string& caption, long style, const std::string& kind) {
    const std::string key = kind.empty() ? kind_of(text, caption) : caption + "|" + kind;
    const auto found = tally_index.find(key);
    if (found != tally_index.end()) {
        Tally& t = tallies[found->second];
        ++t.count;
        return t.answer;
    }
    tally_index.emplace(key, tallies.size());
    tallies.push_back({text, wxOK, 1, false});
    if (!final_stage && kinds_shown >= reader_kinds_shown) {
        // Counted only; a question takes its first offered answer that goes on with the import.
        const int answer = (style & wxYES_NO) ? wxNO : wxOK;
        tallies.back().answer = answer;
        return answer;
    }
    if (!final_stage) ++kinds_shown;
    const int answer = show(text, caption, style);
    tallies.back().answer = answer;
    tallies.back().shown = true;
    return answer;
}

void start_import_messages() {
    tally_index.clear();
    tallies.clear();
    kinds_shown = 0;
    final_stage = false;
    cut_reported = false;
    long_line_reported = false;
    reading_stopped = false;
    cell_refused = false;
    import_file_chosen = false;
    data_sets_left_out = 0;
}

void import_messages_final() { final_stage = true; }

void report_import_messages() {
    std::string list;
    int kinds = 0;
    constexpr int listed_kinds = 6;
    for (const Tally& t : tallies) {
        const long more = t.shown ? t.count - 1 : t.count;
        if (more <= 0 || t.first_text.empty()) continue;
        ++kinds;
        if (kinds > listed_kinds) continue;
        std::string first = t.first_text.substr(0, 100);
        for (char& c : first)
            if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        list += "\n" + std::to_string(more) + (t.shown ? " more like: " : " times: ") + first;
    }
    if (kinds > listed_kinds) list += "\n... and " + std::to_string(kinds - listed_kinds) + " further kinds";
    start_import_messages();
    if (kinds == 0) return;
    show("The import of " + import_file_name() + " met further problems, each told here once with its count:" + list,
         "Message", wxOK | wxCENTRE);
}

void stop_import_reading() {
    reading_stopped = true;
    if (limpfile != nullptr) std::fseek(limpfile, 0, SEEK_END);
    if (FILE* unit = zufp(0)) std::fseek(unit, 0, SEEK_END);
}

bool import_reading_stopped() { return reading_stopped; }

void refuse_import_cell() { cell_refused = true; }

bool import_cell_refused() { return cell_refused; }

FILE* open_import_file(const char* path, std::string& why) {
    why.clear();
    const std::string name = path ? path : "";
    const InputOpen open = open_input_file(path, import_size_limit);
    if (open.refusal == InputRefusal::folder)
        why = name + " is a folder, not a structure file - nothing imported";
    else if (open.refusal == InputRefusal::not_regular)
        why = name + " is not a regular file (a device, pipe or socket) - nothing imported";
    else if (open.refusal == InputRefusal::too_large)
        why = name + " is larger than 100 MB and cannot be a structure file - nothing imported";
    else if (open.refusal == InputRefusal::cannot_open)
        why = "File open failed: " + name + "\n" + std::strerror(open.error);
    FILE* file = open.file;
    if (file == nullptr) return nullptr;
    unsigned char head[3] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, file);
    const std::string refused = name + " is not a plain-text file (it may be UTF-16 or binary) - save it as plain text "
                                       "and import it again";
    if (starts_with_utf16_mark(head, std::min<std::size_t>(n, 2))) {
        std::fclose(file);
        why = refused;
        return nullptr;
    }
    const bool utf8_mark = n == 3 && has_utf8_mark(head);
    const long start = utf8_mark ? 3 : 0;
    const TextExtent text = text_extent(file, start, static_cast<long>(open.size), head, static_cast<long>(n));
    if (!text.has_text) {
        std::fclose(file);
        if (text.binary_start || (text.padded && !text.cut && text.strays == 0))
            why = refused;
        else if (text.cut || text.strays > 0)
            why = name + " is not a plain-text file - nothing imported";
        else
            why = name + " is empty - nothing imported";
        return nullptr;
    }
    if (text.strays == 0 && !text.cut && !text.padded) {
        std::fseek(file, start, SEEK_SET);
        return file;
    }
    // Only the text is handed to the reader: a copy of it in an unnamed temporary file.
    FILE* copy = text_copy(file, start, text.end);
    std::fclose(file);
    if (copy == nullptr) return nullptr;
    if (!cut_reported && (text.cut || text.strays > 0)) {
        cut_reported = true;
        std::string notice;
        if (text.strays == 1)
            notice = name + " has a byte that is not text in line " + std::to_string(text.stray_line) + " - it is left out";
        else if (text.strays > 1)
            notice = name + " has " + std::to_string(text.strays) + " bytes that are not text, the first in line " +
                     std::to_string(text.stray_line) + " - they are left out";
        if (text.cut)
            notice += (notice.empty() ? name : "; it") + " is text only up to line " + std::to_string(text.lines) +
                      " - the rest of the file is not text and is not read";
        import_message(notice, "Message", wxOK | wxCENTRE);
    }
    return copy;
}

void rewind_import_file(FILE* file) {
    std::rewind(file);
    unsigned char head[3] = {};
    if (std::fread(head, 1, sizeof head, file) != sizeof head || !has_utf8_mark(head)) std::rewind(file);
}

ImportReader import_reader(int format) {
    if (format < 0 || format > import_format_last) return nullptr;
    return readers[format];
}

int switchimport(int format) {
    const ImportReader reader = import_reader(format);
    if (!reader) return 0;
    int result = 0;
    {
        ImportSeam seam;
        start_import_messages();
        result = reader(0);
        report_import_messages();
    }
    return result;
}

void setimpno(int format) {
    wxgen.import_format = format;
    start_import_messages();
}

bool run_import_options() {
    kaldex::ImportChoices* choices = kaldex::import_choices();
    return choices != nullptr && choices->import_options();
}

int getimpname(int open) {
    const int format = wxgen.import_format;
    const bool known = format >= 0 && format < static_cast<int>(std::size(wxgen.import_format_titles));
    char title[sizeof wxgen.import_format_titles[0]] = {};
    char ext[sizeof wxgen.import_format_exts[0]] = {};
    if (known) {
        copy_cut(title, sizeof title, wxgen.import_format_titles[format]);
        const char* e = wxgen.import_format_exts[format];
        copy_cut(ext, sizeof ext, e[0] == '.' ? e + 1 : e);
    }
    kaldex::ImportChoices* choices = kaldex::import_choices();
    std::string path;
    if (choices == nullptr ||
        !choices->choose_import_file(std::string("Import ") + title + " File", ext, std::string(title) + " files", path))
        return 0;
    if (path.size() >= sizeof wxgen.import_path) {
        message_box("File open failed: " + path + "\nThe path is longer than " +
                    std::to_string(sizeof wxgen.import_path - 1) + " characters");
        return 0;
    }
    copy_cut(wxgen.import_path, sizeof wxgen.import_path, path.c_str());
    import_file_chosen = true;
    std::string why;
    FILE* file = open_import_file(wxgen.import_path, why);
    if (file == nullptr) {
        message_box(why.empty() ? "File open failed" : why);
        return 0;
    }
    if (open == 0) {
        std::fclose(file);
        return 1;
    }
    close_import_file();
    limpfile = file;
    return 1;
}

bool begin_import(int format, int unattended, int open) {
    setimpno(format);
    return unattended != 0 || (run_import_options() && getimpname(open) != 0);
}


void close_import_file() {
    if (limpfile != nullptr) std::fclose(limpfile);
    limpfile = nullptr;
}

namespace {

// The number of the line of file (1 for the first) that holds the byte at offset at, its line end
// included: lines as the line reader takes them (LF, CR, CRLF and LFCR each end one).
long line_number_at(FILE* file, long at) {
    std::fseek(file, 0, SEEK_SET);
    char scratch[256];
    long line = 1, passed = 0;
    for (;;) {
        const LinePiece piece = read_line_piece(file, scratch, sizeof scratch);
        passed += piece.taken;
        if (piece.taken == 0 || passed > at) return line;
        if (piece.ended) ++line;
    }
}

}  // namespace

long import_line_of(FILE* file, long at) {
    const long resume = std::ftell(file);
    const long line = line_number_at(file, std::max(at, 0L));
    std::fseek(file, resume, SEEK_SET);
    return line;
}

long import_line_before(FILE* file, long end) {
    if (file == nullptr) return 0;
    // The line end of the line read belongs to that line.
    return import_line_of(file, std::max(end - 1, 0L));
}

namespace {

// Once per import: the line just read from file, taken bytes with its line end, was longer than
// kept characters. name is the file's (empty: the import file).
void say_long_line(FILE* file, long taken, long long kept, const std::string& name = std::string()) {
    const long resume = std::ftell(file);
    const long start = resume - taken;
    if (long_line_reported || start < 0) return;
    long_line_reported = true;
    const long line = line_number_at(file, start);
    std::fseek(file, resume, SEEK_SET);
    import_message(naming_import_file((name.empty() ? import_file_name() : name) + " has a line longer than " +
                                      std::to_string(kept) + " characters (line " + std::to_string(line) +
                                      ") - the rest of it is not read"),
                   "Message", wxOK | wxCENTRE);
}

}  // namespace

char* read_import_line(char* buffer, int size, FILE* file) {
    bool cut = false;
    long taken = 0;
    if (read_line_cut(buffer, size, file, cut, &taken) == nullptr) return nullptr;
    if (cut) say_long_line(file, taken, size - 1);
    return buffer;
}

bool read_kept_line(std::string& line, FILE* file, std::size_t keep, const char* marks, const std::string& name) {
    line.clear();
    if (file == nullptr) return false;
    const LinePiece kept = read_line_text(file, line, keep);
    long taken = kept.taken;
    if (kept.ended && taken == 0) return false;
    // The rest of a longer line: only its first mark, where the part kept holds none.
    bool cut = false;
    if (!kept.ended) {
        bool marked = marks[0] != '\0' && line.find_first_of(marks) != std::string::npos;
        char chunk[256];
        for (LinePiece rest; !rest.ended;) {
            rest = read_line_piece(file, chunk, sizeof chunk);
            taken += rest.taken;
            for (std::size_t i = 0; i < rest.length; ++i) {
                const char c = chunk[i];
                const bool mark = c != '\0' && std::strchr(marks, c) != nullptr;
                if (mark && !marked)
                    line += c;
                else if (!mark && !text_bytes.blank[static_cast<unsigned char>(c)])
                    cut = true;
                marked = marked || mark;
            }
        }
    }
    line += '\n';
    if (cut) say_long_line(file, taken, static_cast<long long>(keep), name);
    return true;
}

bool getline(char* buffer) {
    for (;;) {
        bool cut = false;
        long taken = 0;
        if (read_line_cut(buffer, 128, limpfile, cut, &taken) == nullptr) return false;
        if (buffer[0] == '!') continue;
        bool blank = true;
        for (int i = 0; i < 127 && buffer[i] != '\0' && buffer[i] != '\n' && buffer[i] != '\r'; ++i) {
            if (buffer[i] != ' ') {
                blank = false;
                break;
            }
        }
        if (blank) continue;
        if (cut) say_long_line(limpfile, taken, 127);
        return true;
    }
}

bool getaline(char* buffer) {
    while (limpfile != nullptr && read_import_line(buffer, 128, limpfile) != nullptr) {
        if (buffer[0] != '\n' && buffer[0] != '\r') return true;
    }
    return false;
}

std::string more_data_sets_text(int total) {
    return "More than 100 data sets: remainder ignored - " + import_file_name() + " holds " + std::to_string(total) +
           ", the first 100 are offered";
}

static_assert(std::size(wxgen.data_set_names) - 1 == max_data_sets);

bool add2list(const char* name, int n) {
    constexpr int capacity = static_cast<int>(std::size(wxgen.data_set_names)) - 1;
    if (n < 1) return false;
    if (n > capacity) {
        // Readers number their data sets as they find them: the highest number is their count.
        data_sets_left_out = std::max(data_sets_left_out, n - capacity);
        return false;
    }
    copy_cut(wxgen.data_set_names[n], sizeof wxgen.data_set_names[n], name);
    wxgen.ndata_sets = n;
    return true;
}

int preselected_data_set() { return offered_data_set; }

const char* getxdatnam(int n) {
    constexpr int capacity = static_cast<int>(std::size(wxgen.data_set_names)) - 1;
    if (n < 1 || n > std::min(wxgen.ndata_sets, capacity)) return "";
    return wxgen.data_set_names[n];
}

int dociflst(int preselected) {
    constexpr int capacity = static_cast<int>(std::size(wxgen.data_set_names)) - 1;
    if (data_sets_left_out > 0) {
        import_message(more_data_sets_text(capacity + data_sets_left_out), "Message", wxOK | wxCENTRE);
        data_sets_left_out = 0;
    }
    kaldex::ImportChoices* choices = kaldex::import_choices();
    if (choices == nullptr) return 0;
    const int count = std::min(wxgen.ndata_sets, capacity);
    offered_data_set = preselected >= 1 && preselected <= count ? preselected : 0;
    const int chosen = choices->choose_data_set();
    offered_data_set = 0;
    return (chosen >= 1 && chosen <= count) ? chosen : 0;
}

bool addtag(const char* word) {
    const int count = std::clamp(bc.import_format_count, 0, cap_import_tags);
    if (count >= cap_import_tags) {
        toomany(cap_import_tags, "instruction tags");
        return false;
    }
    copy_cut(bc.import_format_names[count + 1], import_tag_len, word);
    bc.import_format_count = count + 1;
    return true;
}

namespace {
// The first four characters of a word, upper-cased and filled with blanks.
void tag_key(const char* word, char key[4]) {
    bool ended = false;
    for (int i = 0; i < 4; ++i) {
        if (!ended && (word == nullptr || word[i] == '\0')) ended = true;
        key[i] = ended ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(word[i])));
    }
}
}  // namespace

bool testtag(const char* word) {
    char key[4];
    tag_key(word, key);
    const int count = std::clamp(bc.import_format_count, 0, cap_import_tags);
    for (int i = 1; i <= count; ++i) {
        char entry[4];
        tag_key(bc.import_format_names[i], entry);
        if (std::memcmp(key, entry, 4) == 0) return true;
    }
    return false;
}

void zeroscd() {
    for (double& v : wxgen.import_scratch) v = 0.0;
}

void fetchimpname(char* buffer, std::size_t size) { copy_cut(buffer, size, wxgen.import_path); }

int qpdb(int) { return 0; }
int qgauss(int) { return 0; }
int qsiesta(int) { return 0; }
int qtremaxmot(int, bool) { return 0; }
