#include "fortran_format.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "import_frame.h"
#include "textio.h"
#include "wxgen.h"
#include "user_seam.h"

int iferr = 0;
char fline[record_chars + 1];
int lfstring = 0;
FormatField field[format_levels][format_entries];
int nfields[format_levels];
int ixfield = 0;
int icloc = 0;

namespace {

FILE* unit1 = nullptr;
// Why the last zopen_unit failed, naming the file.
std::string open_refusal;

constexpr int max_number = 9999;  // repeat counts, widths and decimals are held below this

// Skip the X entries at ixfield, moving the column past them.
void skip_x() {
    while (ixfield < nfields[0] && field[0][ixfield].kind == FMT_X) {
        icloc += field[0][ixfield].width;
        ++ixfield;
    }
}

void advance(int width) {
    icloc += width;
    ++ixfield;
    skip_x();
}

// The width of the current field cut at the record end.
int cut_width() {
    const int w = field[0][ixfield].width;
    const int left = lfstring - icloc;
    return w < left ? w : left;
}

bool is_number_kind(int kind, bool real) {
    return real ? (kind == FMT_F || kind == FMT_E) : kind == FMT_I;
}

// The text of the next field as a number of the kind real selects (F/E against I) into text, and
// its width; false (the value is 0) when there is none, the position moved as the field rules say.
bool number_field_text(bool real, char (&text)[record_chars + 2], int& width) {
    if (ixfield >= nfields[0]) {
        iferr = 2;
        return false;
    }
    // Past the record end: 0, and the next conversion takes the next entry.
    if (icloc >= lfstring) {
        advance(0);
        return false;
    }
    width = cut_width();
    if (!is_number_kind(field[0][ixfield].kind, real)) {
        iferr = 2;
        advance(width);
        return false;
    }
    std::memcpy(text, fline + icloc, static_cast<std::size_t>(width));
    text[width] = '\0';
    return true;
}

// The next field as an integer, held at the ends of the long long range.
long long integer_field() {
    char text[record_chars + 2];
    int width = 0;
    if (!number_field_text(false, text, width)) return 0;
    bool seen = false;
    for (int i = 0; i < width; ++i) {
        if (text[i] == ' ') {
            if (seen) text[i] = '0';
        } else {
            seen = true;
        }
    }
    advance(width);
    return std::strtoll(text, nullptr, 10);
}

// The next field as an integer of type T, held at the ends of its range.
template <class T>
T integer_field_as() {
    const long long v = integer_field();
    constexpr long long low = std::numeric_limits<T>::min(), high = std::numeric_limits<T>::max();
    return static_cast<T>(v < low ? low : v > high ? high : v);
}

// The next field as a real.
double real_field() {
    char text[record_chars + 2];
    int width = 0;
    if (!number_field_text(true, text, width)) return 0.0;
    if (std::strchr(text, '.') != nullptr) {
        advance(width);
        return std::strtod(text, nullptr);
    }
    const int whole = width - field[0][ixfield].decimals;
    if (whole < 1) {
        iferr = 5;
        return 0.0;
    }
    char number[record_chars + 3];
    std::memcpy(number, text, static_cast<std::size_t>(whole));
    number[whole] = '.';
    std::memcpy(number + whole + 1, text + whole, static_cast<std::size_t>(width - whole));
    number[width + 1] = '\0';
    advance(width);
    return std::strtod(number, nullptr);
}

void text_field(char* target) {
    if (ixfield >= nfields[0]) {
        iferr = 2;
        return;
    }
    if (icloc > lfstring) {
        advance(0);
        return;
    }
    if (field[0][ixfield].kind != FMT_A) {
        iferr = 2;
        return;
    }
    const int width = cut_width();
    std::memcpy(target, fline + icloc, static_cast<std::size_t>(width));
    target[width] = '\0';
    advance(width);
}

int convert(const char* conversions, va_list args) {
    int count = 0;
    for (const char* p = conversions; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        bool array = false;
        if (*p == 'A') {
            array = true;
            ++p;
        }
        char size = '\0';
        if (*p == 'h' || *p == 'l' || *p == 'L') size = *p++;
        const char c = *p;
        if (c == '\0') break;
        ++count;
        int n = 1;
        if (array) n = va_arg(args, int);
        switch (c) {
            case 'd':
            case 'i':
                if (size == 'h') {
                    short* t = va_arg(args, short*);
                    for (int i = 0; i < n; ++i) t[i] = integer_field_as<short>();
                } else if (size == 'L') {
                    long long* t = va_arg(args, long long*);
                    for (int i = 0; i < n; ++i) t[i] = integer_field();
                } else {
                    int* t = va_arg(args, int*);
                    for (int i = 0; i < n; ++i) t[i] = integer_field_as<int>();
                }
                break;
            case 'f':
                if (size == 'L') {
                    long double* t = va_arg(args, long double*);
                    for (int i = 0; i < n; ++i) t[i] = real_field();
                } else {
                    double* t = va_arg(args, double*);
                    for (int i = 0; i < n; ++i) t[i] = real_field();
                }
                break;
            case 'c': {
                char* t = va_arg(args, char*);
                for (int i = 0; i < n; ++i) t[i] = integer_field_as<char>();
                break;
            }
            case 's':
            case 'S':
                text_field(va_arg(args, char*));
                break;
            default:
                break;
        }
    }
    return count;
}

// Read one line of the unit into fline: at most record_chars characters, "\n" kept when it fits;
// the rest of a longer line is passed over. Lines end as the line reader ends them (LF, CR, CRLF
// and LFCR each end one). False at the end of the file.
bool read_unit_line() {
    if (unit1 == nullptr) return false;
    const LinePiece piece = read_line_piece(unit1, fline, record_chars);
    if (piece.ended && piece.taken == 0) return false;
    int n = static_cast<int>(piece.length);
    if (!piece.ended)
        pass_rest_of_line(unit1);
    else if (piece.taken > static_cast<long>(piece.length) && n < record_chars)
        fline[n++] = '\n';
    fline[n] = '\0';
    lfstring = n;
    return true;
}

// One descriptor being parsed.
struct Descriptor {
    int count = 0;
    bool has_count = false;
    bool has_letter = false;
    int kind = FMT_UNKNOWN;
    int width = 0;
    bool has_width = false;
    bool dot = false;
    int decimals = 0;
};

int accumulate(int value, char digit) {
    const int v = value * 10 + (digit - '0');
    return v > max_number ? max_number : v;
}

// The parse of one FORMAT text into the field tables, level 0 the outermost group.
struct FormatParser {
    explicit FormatParser(const char* text) : format(text) {}

    const char* format;
    int level = -1;
    int repeat[format_levels] = {};
    bool refused = false;  // a table or the nesting ran full: nothing is kept
    Descriptor d;

    // Append count copies of entry to level l; false when the table is full.
    bool append(int l, const FormatField& entry, int count) {
        for (int i = 0; i < count; ++i) {
            if (nfields[l] >= format_entries) return false;
            field[l][nfields[l]++] = entry;
        }
        return true;
    }

    void end_descriptor() {
        if (level >= 0 && d.has_letter && !(d.has_count && d.count < 1)) {
            const int count = d.has_count ? d.count : 1;
            bool ok = true;
            if (d.kind == FMT_X) {
                ok = append(level, {FMT_X, count, 0}, 1);
            } else if (d.kind == FMT_A && !d.has_width) {
                ok = append(level, {FMT_A, 1, 0}, count);
            } else if (d.has_width || d.kind == FMT_UNKNOWN) {
                ok = append(level, {d.kind, d.width, d.decimals}, count);
            }
            if (!ok) refused = true;
        }
        d = Descriptor{};
    }

    bool open_level() {
        if (level + 1 >= format_levels) {
            refused = true;
            return false;
        }
        ++level;
        nfields[level] = 0;
        repeat[level] = d.has_count ? d.count : 1;
        d = Descriptor{};
        return true;
    }

    // A group's fields, repeated, go to the enclosing level.
    void close_level() {
        if (level > 0) {
            for (int r = 0; r < repeat[level] && !refused; ++r)
                for (int i = 0; i < nfields[level] && !refused; ++i)
                    if (!append(level - 1, field[level][i], 1)) refused = true;
        }
        --level;
    }

    void digit(char c) {
        if (!d.has_letter) {
            d.count = accumulate(d.count, c);
            d.has_count = true;
        } else if (!d.dot) {
            d.width = accumulate(d.width, c);
            d.has_width = true;
        } else {
            d.decimals = accumulate(d.decimals, c);
        }
    }

    void letter(char c) {
        d.has_letter = true;
        switch (std::toupper(static_cast<unsigned char>(c))) {
            case 'A': d.kind = FMT_A; break;
            case 'E': d.kind = FMT_E; break;
            case 'F':
            case 'G': d.kind = FMT_F; break;
            case 'I': d.kind = FMT_I; break;
            case 'X': d.kind = FMT_X; break;
            default:
                d.kind = FMT_UNKNOWN;
                kaldex::ask(std::string("Unknown format character in string: \n") + format, "Message",
                            wxOK | wxCENTRE);
                iferr = 4;
                break;
        }
    }

    // One character; false when the parse ends with it.
    bool take(char c) {
        if (std::isspace(static_cast<unsigned char>(c))) return true;
        if (c == '(') return open_level();
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit(c);
        } else if (c == '.') {
            if (d.has_letter) d.dot = true;
        } else if (c == '/') {
        } else if (c == ',' || c == ')') {
            end_descriptor();
            if (c == ')') {
                if (level == 0) {
                    --level;
                    return false;
                }
                if (level > 0) close_level();
            }
        } else if (!(d.has_letter && std::isalpha(static_cast<unsigned char>(c)))) {
            letter(c);
        }
        return true;
    }
};

}  // namespace

int doformat(const char* format, int length) {
    iferr = 0;
    for (int l = 0; l < format_levels; ++l) nfields[l] = 0;
    FormatParser p(format);
    for (int i = 0; i < length && format[i] != '\0' && !p.refused; ++i)
        if (!p.take(format[i])) break;
    // Groups left open by the end of the text close there.
    if (!p.refused) {
        p.end_descriptor();
        while (p.level > 0 && !p.refused) p.close_level();
    }
    if (p.refused) {
        for (int l = 0; l < format_levels; ++l) nfields[l] = 0;
    }
    icloc = 0;
    ixfield = 0;
    skip_x();
    return nfields[0];
}

int zopen_unit(int, const char* path, const char*, const char*, const char*, int) {
    unit1 = open_import_file(path, open_refusal);
    if (unit1 == nullptr) {
        iferr = -1;
        return -1;
    }
    iferr = 0;
    lfstring = 0;
    fline[0] = '\0';
    return 1;
}

bool zopenfunit(int unit) {
    if (zopen_unit(unit, wxgen.import_path, "r", "", "", 0) < 0) {
        kaldex::ask(open_refusal.empty() ? "File open failed" : open_refusal, "Error", wxOK | wxCENTRE);
        return false;
    }
    return true;
}

void zclose_unit(int, const char*) {
    if (unit1 != nullptr) std::fclose(unit1);
    unit1 = nullptr;
}

void zrewind(int) {
    if (unit1 != nullptr) rewind_import_file(unit1);
}

int zuerr(int) { return iferr; }

FILE* zufp(int) { return unit1; }

int zreadf(int, const char* format, const char* conversions, ...) {
    if (!read_unit_line()) {
        iferr = 1;
        return 0;
    }
    const int entries = doformat(format, record_chars);
    if (entries == 0) {
        iferr = 5;
        return 0;
    }
    if (conversions == nullptr || conversions[0] == '\0') return entries;
    va_list args;
    va_start(args, conversions);
    const int n = convert(conversions, args);
    va_end(args);
    return n;
}

int zreadfmt(int, const char* conversions, ...) {
    if (conversions == nullptr) return 0;
    va_list args;
    va_start(args, conversions);
    const int n = convert(conversions, args);
    va_end(args);
    return n;
}

int zird_seqbeg(const char* text, int length, const char* format) {
    int n = 0;
    const int limit = length < record_chars ? length : record_chars;
    while (n < limit && text[n] != '\0') {
        fline[n] = text[n];
        ++n;
    }
    fline[n] = '\0';
    lfstring = n;
    const int entries = doformat(format, record_chars);
    if (entries == 0) iferr = 5;
    return entries;
}

double rdfdbl() { return real_field(); }
int rdfint() { return integer_field_as<int>(); }
void rdchar(char* buffer) { text_field(buffer); }
