#include "textio.h"

#include "number_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

void copy_cut(char* dst, std::size_t size, const char* src) {
    if (size == 0) return;
    if (src == nullptr) src = "";
    std::size_t len = std::strlen(src);
    if (len >= size) len = size - 1;
    std::memmove(dst, src, len);
    dst[len] = '\0';
}

namespace {

// Turn every float conversion without a length ("%f", "%10f") into its double form ("%lf").
std::string widen_float_items(const std::string& item) {
    std::string out;
    out.reserve(item.size() + 2);
    for (std::size_t i = 0; i < item.size(); ++i) {
        out += item[i];
        if (item[i] != '%') continue;
        std::size_t j = i + 1;
        while (j < item.size() && std::isdigit(static_cast<unsigned char>(item[j]))) ++j;
        if (j < item.size() && item[j] == 'f') {
            out.append(item, i + 1, j - i - 1);
            out += "lf";
            i = j;
        }
    }
    return out;
}

// The kind of a myfscanf item that reads one decimal number and then only blanks: 'd' (int),
// 'f' (double) or 0 for any other item.
char decimal_item(const std::string& item) {
    std::size_t i = 1;
    char kind = 0;
    if (item.compare(i, 1, "d") == 0) {
        kind = 'd';
        i += 1;
    } else if (item.compare(i, 2, "lf") == 0 || item.compare(i, 2, "le") == 0 || item.compare(i, 2, "lg") == 0) {
        kind = 'f';
        i += 2;
    }
    for (; kind && i < item.size(); ++i)
        if (!kdx::is_space(item[i])) return 0;
    return kind;
}

enum class DecimalRead { read, none, damaged };

// One decimal number from fp into target, as the item of the given kind (the grammar of
// kdx::number_text). A word that is no number (a letter, inf, nan) is none and one whose number
// other text cuts ("9q0.5", "0x.5", "1,5") or that is not finite (inf, nan, 1e999) is damaged: both
// are left unread. A sign after the digits begins the next value.
DecimalRead read_decimal(FILE* fp, char kind, void* target) {
    int c;
    while ((c = std::getc(fp)) != EOF && kdx::is_space(static_cast<char>(c))) {}
    if (c == EOF) return DecimalRead::none;
    std::ungetc(c, fp);
    const long start = std::ftell(fp);
    if (start < 0) return DecimalRead::none;
    std::string word;
    while ((c = std::getc(fp)) != EOF && !kdx::is_space(static_cast<char>(c))) word += static_cast<char>(c);
    const char* first = nullptr;
    const char* end = nullptr;
    const kdx::NumberText read = kdx::number_text(word.c_str(), kind == 'd', first, end);
    const std::size_t length = static_cast<std::size_t>(end - word.c_str());
    if (read != kdx::NumberText::whole) {
        std::fseek(fp, start, SEEK_SET);
        return read == kdx::NumberText::none ? DecimalRead::none : DecimalRead::damaged;
    }
    if (length < word.size()) std::fseek(fp, start + static_cast<long>(length), SEEK_SET);
    else if (c != EOF) std::ungetc(c, fp);
    const std::string number = word.substr(0, length);
    if (kind == 'd') {
        *static_cast<int*>(target) = kdx::held_int(number.c_str());
    } else {
        *static_cast<double*>(target) = std::strtod(number.c_str(), nullptr);
    }
    return DecimalRead::read;
}

}  // namespace

int pass_line_end(FILE* fp, int c) {
    const int d = getc_unlocked(fp);
    if (d == (c == '\n' ? '\r' : '\n')) return 1;
    if (d != EOF) std::ungetc(d, fp);
    return 0;
}

LinePiece read_line_piece(FILE* fp, char* buf, std::size_t room) {
    LinePiece piece;
    for (;;) {
        const int c = getc_unlocked(fp);
        if (c == EOF) {
            piece.ended = true;
            return piece;
        }
        if (c == '\n' || c == '\r') {
            piece.taken += 1 + pass_line_end(fp, c);
            piece.ended = true;
            return piece;
        }
        if (piece.length == room) {
            std::ungetc(c, fp);
            return piece;
        }
        ++piece.taken;
        buf[piece.length++] = static_cast<char>(c);
    }
}

long pass_rest_of_line(FILE* fp) {
    char scratch[256];
    long taken = 0;
    for (LinePiece piece; !piece.ended;) {
        piece = read_line_piece(fp, scratch, sizeof scratch);
        taken += piece.taken;
    }
    return taken;
}

LinePiece read_line_text(FILE* fp, std::string& line, std::size_t keep) {
    line.clear();
    char chunk[256];
    LinePiece whole;
    for (;;) {
        const LinePiece piece = read_line_piece(fp, chunk, std::min(sizeof chunk, keep - line.size()));
        line.append(chunk, piece.length);
        whole.taken += piece.taken;
        if (piece.ended || line.size() == keep) {
            whole.length = line.size();
            whole.ended = piece.ended;
            return whole;
        }
    }
}

namespace {

// A line of fp into buf (n bytes) ending in one "\n" where it fits; the rest of a line longer
// than n-1 characters is left unread, or with pass_rest passed over (cut set when there was one).
char* read_line_into(char* buf, int n, FILE* fp, bool pass_rest, bool& cut, long& taken) {
    cut = false;
    taken = 0;
    if (!buf || n < 1 || !fp) return nullptr;
    std::memset(buf, 0, static_cast<std::size_t>(n));
    const LinePiece piece = read_line_piece(fp, buf, static_cast<std::size_t>(n - 1));
    taken = piece.taken;
    // No room for any text: the line is passed over.
    if (!piece.ended && (pass_rest || n == 1)) {
        cut = true;
        taken += pass_rest_of_line(fp);
    }
    if (taken == 0) return nullptr;
    // A line of exactly n-1 characters fills buf: it comes back without "\n".
    if (piece.length + 2 <= static_cast<std::size_t>(n)) buf[piece.length] = '\n';
    return buf;
}

}  // namespace

char* xgets(char* buf, int n, FILE* fp) {
    bool cut = false;
    long taken = 0;
    return read_line_into(buf, n, fp, false, cut, taken);
}

char* read_line_cut(char* buf, int n, FILE* fp, bool& cut, long* taken) {
    long bytes = 0;
    char* line = read_line_into(buf, n, fp, true, cut, bytes);
    if (taken) *taken = bytes;
    return line;
}

int myfscanf(FILE* fp, const char* fmt, ...) {
    if (!fp) return -1;
    std::vector<std::string> items;
    if (fmt) {
        // Every piece between two '%' (and the text before the first) is one item.
        std::string piece;
        for (const char* p = fmt;; ++p) {
            if (*p == '%' || *p == '\0') {
                std::size_t start = 0;
                while (start < piece.size() && kdx::is_space(piece[start])) ++start;
                if (start < piece.size()) items.push_back(widen_float_items("%" + piece.substr(start)));
                piece.clear();
                if (*p == '\0') break;
            } else {
                piece += *p;
            }
        }
    }

    va_list args;
    va_start(args, fmt);
    int count = 0;
    for (const std::string& item : items) {
        void* target = va_arg(args, void*);
        const char kind = decimal_item(item);
        if (kind) {
            const DecimalRead read = read_decimal(fp, kind, target);
            if (read == DecimalRead::damaged) count = 0;
            if (read != DecimalRead::read) break;
            ++count;
            continue;
        }
        int r = std::fscanf(fp, item.c_str(), target);
        if (r < 1) break;
        ++count;
    }
    va_end(args);
    if (count == 0 && !items.empty()) return -1;
    return count;
}

namespace {

// The conversions of a mysscanf format: each as sscanf takes it with "%n" after it, or a bare "%n"
// that asks for the position.
struct ScanItem {
    std::string with_count;
    bool position = false;
};

struct ScanFormat {
    std::vector<ScanItem> items;
    // The items in one format when each is a single conversion that passes over the blanks before
    // it, with no text of its own ("%d", "%12lf", "%s"); empty otherwise. One sscanf of it converts
    // what the items convert one by one.
    std::string whole;
};

// True when item is "%", a width, a length and a conversion that passes over blanks.
bool plain_conversion(const std::string& item) {
    std::size_t i = 1;
    while (i < item.size() && std::isdigit(static_cast<unsigned char>(item[i]))) ++i;
    while (i < item.size() && (item[i] == 'h' || item[i] == 'l' || item[i] == 'L')) ++i;
    return i + 1 == item.size() && std::strchr("diouxXeEfgGaAs", item[i]) != nullptr;
}

// The items of fmt. Readers call with one format line after line: the last one is kept.
const ScanFormat& scan_format(const char* fmt) {
    thread_local std::string last_format;
    thread_local ScanFormat last;
    thread_local bool kept = false;
    if (kept && last_format == fmt) return last;
    last_format = fmt;
    last = ScanFormat{};
    bool plain = true;
    std::string token;
    for (const char* p = fmt;; ++p) {
        char c = *p;
        if (c == '\0' || c == ' ' || c == '%' || c == '\t' || c == '\r' || c == '\n') {
            if (!token.empty()) {
                const std::string item = widen_float_items("%" + token);
                last.items.push_back({item + "%n", item == "%n"});
                plain = plain && plain_conversion(item);
                last.whole += item;
            }
            token.clear();
            if (c == '\0') break;
        } else {
            token += c;
        }
    }
    if (!plain) last.whole.clear();
    kept = true;
    return last;
}

}  // namespace

int mysscanf(const char* s, const char* fmt, ...) {
    if (!s) s = "";
    static const ScanFormat none;
    const ScanFormat& format = fmt ? scan_format(fmt) : none;

    va_list args;
    va_start(args, fmt);
    if (!format.whole.empty()) {
        const int converted = std::vsscanf(s, format.whole.c_str(), args);
        va_end(args);
        return converted < 0 ? 0 : converted;
    }
    int count = 0;
    std::size_t pos = 0;
    const std::size_t len = std::strlen(s);
    for (const ScanItem& item : format.items) {
        if (item.position) {
            *va_arg(args, int*) = static_cast<int>(pos);
            continue;
        }
        void* target = va_arg(args, void*);
        int used = -1;
        int r = std::sscanf(s + pos, item.with_count.c_str(), target, &used);
        if (r < 1) break;
        ++count;
        // The item converted but its trailing literal text did not match: the position is unknown.
        if (used < 0) break;
        pos += static_cast<std::size_t>(used);
        if (pos > len) pos = len;
    }
    va_end(args);
    return count;
}

void trim(char* s, int leading, int trailing, int all, int maxlen) {
    if (!s || s[0] == '\0') return;
    if (maxlen <= 0) maxlen = 64;
    const std::size_t limit = static_cast<std::size_t>(maxlen);
    std::size_t len = std::strlen(s);

    // Removing a character moves the whole rest of the text, terminator included, so a text
    // longer than maxlen is never torn apart.
    if (all) {
        std::size_t i = 0;
        while (i < limit && s[i] != '\0') {
            if (kdx::is_space(s[i])) {
                std::memmove(s + i, s + i + 1, len - i);
                --len;
            } else {
                ++i;
            }
        }
    } else if (leading) {
        std::size_t removed = 0;
        while (removed < limit && removed < len && kdx::is_space(s[removed])) ++removed;
        if (removed > 0) {
            std::memmove(s, s + removed, len - removed + 1);
            len -= removed;
        }
    }

    if (trailing && len < limit) {
        while (len > 0 && kdx::is_space(s[len - 1])) s[--len] = '\0';
    }
}

bool addext(char* dst, std::size_t dst_size, char* name, std::size_t name_size, const char* ext) {
    if (!dst || dst_size == 0) return false;
    if (!ext) ext = "";
    copy_cut(dst, dst_size, name ? name : "");
    trim(dst, 1, 1, 0, 255);

    std::size_t len = std::strlen(dst);
    bool replace = false;
    for (std::size_t i = len; i-- > 1;) {
        char c = dst[i];
        if (c == '.') {
            dst[i] = '\0';
            len = i;
            replace = true;
            break;
        }
        if (c == ':' || c == '\\') break;
    }

    // A name that cannot take the extension is refused as a whole: no cut, misleading file name.
    const std::size_t total = len + std::strlen(ext);
    const bool copy_back = !replace && name;
    if (total >= dst_size || (copy_back && total >= name_size)) {
        dst[0] = '\0';
        return false;
    }
    std::strcat(dst, ext);
    if (copy_back) std::memmove(name, dst, total + 1);
    return true;
}

void starstr(char* dst, std::size_t dst_size, const char* src) {
    if (!dst || dst_size == 0) return;
    if (!src) src = "";
    bool blank = true;
    for (const char* p = src; *p; ++p) {
        if (*p != ' ' && *p != '\n') {
            blank = false;
            break;
        }
    }
    copy_cut(dst, dst_size, blank ? "*" : src);
}

int stricmp(const char* a, const char* b) {
    return strnicmp(a, b, static_cast<std::size_t>(-1));
}

int strnicmp(const char* a, const char* b, std::size_t n) {
    if (!a) a = "";
    if (!b) b = "";
    for (std::size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
        if (ca == 0) return 0;
    }
    return 0;
}

void timeanddate(char* time, std::size_t time_size, char* date, std::size_t date_size) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (time && time_size > 0 && std::strftime(time, time_size, "%X", &local) == 0) time[0] = '\0';
    if (date && date_size > 0 && std::strftime(date, date_size, "%x", &local) == 0) date[0] = '\0';
}

int convertface(char* face, std::size_t face_size, int fixed) {
    if (!face || face_size == 0) return 0;
    const char* family = nullptr;
    int matched = 0;
    if (std::strstr(face, "Times New Roman")) {
        family = "times";
        matched = 1;
    } else if (std::strstr(face, "Courier New")) {
        family = "courier";
        matched = 1;
    } else if (std::strstr(face, "Arial")) {
        family = "helvetica";
        matched = 1;
    } else if (face[0] == '\0') {
        family = fixed ? "courier" : "times";
    }
    if (!family) return 0;
    std::memset(face, 0, face_size);
    copy_cut(face, face_size, family);
    return matched;
}
