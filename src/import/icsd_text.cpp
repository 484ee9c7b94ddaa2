/*
 * Reads lines from the import file and takes words, columns and numbers out of them for the layout
 * readers. Both line readers note where the line began, which last_line_start returns. The other
 * functions work on the text they are given and keep no state. The number conversions return false
 * and leave the caller's value alone when they fail, so callers set a default first and may ignore
 * the result.
 */
#include "icsd_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "import_frame.h"
#include "textio.h"
#include "user_seam.h"

namespace icsd {

namespace {
long line_start = 0;
}  // namespace

long last_line_start() { return line_start; }

bool read_line(std::string& line, int size) {
    // Noted before the read, so it moves even when the read then fails at the end of the file.
    if (limpfile != nullptr) line_start = std::ftell(limpfile);
    char buffer[256];
    // A larger size is cut to the buffer, so a caller cannot make the read overrun it.
    if (size > static_cast<int>(sizeof buffer)) size = sizeof buffer;
    if (limpfile == nullptr || read_import_line(buffer, size, limpfile) == nullptr) return false;
    line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return true;
}

bool read_whole_line(std::string& line) {
    if (limpfile != nullptr) line_start = std::ftell(limpfile);
    if (limpfile == nullptr || !read_kept_line(line, limpfile, kept_line_length, "")) return false;
    line.pop_back();
    return true;
}

// Columns count from 1 and last is included. A line that is too short gives what is there: columns
// 5 to 9 of "ABCDEF" are "EF", and columns 8 to 9 are empty.
std::string columns(const std::string& line, int first, int last) {
    if (first < 1 || last < first || static_cast<std::size_t>(first) > line.size()) return std::string();
    return line.substr(first - 1, last - first + 1);
}

std::string from_column(const std::string& line, int first) {
    if (first < 1 || static_cast<std::size_t>(first) > line.size()) return std::string();
    return line.substr(first - 1);
}

std::vector<std::string> items(const std::string& text) {
    std::vector<std::string> words;
    words.reserve(16);  // one allocation for the words of a line
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // A longer word is cut to 19 characters; its rest is dropped and does not become a word of
        // its own, so the positions of later words hold.
        if (i > start) words.push_back(text.substr(start, std::min<std::size_t>(i - start, 19)));
    }
    return words;
}

bool real_of(const std::string& text, double& value) {
    const char* s = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    // Text after the number is accepted, so "0.25(3)" gives 0.25, but infinity and NaN are
    // refused.
    if (end == s || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool int_of(const std::string& text, int& value) {
    const char* s = text.c_str();
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s || v > 2147483647L || v < -2147483647L) return false;
    value = static_cast<int>(v);
    return true;
}

int typed_count(const std::vector<std::string>& words, const char* pattern) {
    int n = 0;
    for (; pattern[n] != '\0' && static_cast<std::size_t>(n) < words.size(); ++n) {
        double r = 0;
        int d = 0;
        // Only 'f' and 'd' are checked, and other letters accept any word. For "sdf" the words
        // "Na", "1", "x" give 2, as the third does not convert.
        if (pattern[n] == 'f' && !real_of(words[n], r)) break;
        if (pattern[n] == 'd' && !int_of(words[n], d)) break;
    }
    return n;
}

std::string cut_paren(const std::string& text) {
    const std::size_t p = text.find('(');
    return p == std::string::npos ? text : text.substr(0, p);
}

bool coordinate(const std::string& item, double& value) {
    static constexpr struct {
        const char* word;
        double value;
    } fractions[] = {{"1/2", 0.5},   {"1/3", 0.333333333333}, {"2/3", 0.666666666667}, {"1/4", 0.25},
                     {"3/4", 0.75},  {"1/8", 0.125},          {"3/8", 0.375},          {"5/8", 0.625},
                     {"7/8", 0.875}, {"1/6", 0.166666666667}, {"5/6", 0.833333333333}};
    const std::string text = cut_paren(item);
    for (const auto& f : fractions) {
        // Fractions are tried before real_of, which would stop at the slash and read "1/2" as 1.
        // Only the first three characters are compared.
        if (text.compare(0, 3, f.word) == 0) {
            value = f.value;
            return true;
        }
    }
    return real_of(text, value);
}

bool begins(const std::string& text, const char* start) {
    const std::size_t n = std::strlen(start);
    // Case is ignored, and a text shorter than start does not match.
    return text.size() >= n && strnicmp(text.c_str(), start, n) == 0;
}

std::string no_blanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t') out += c;
    return out;
}

std::string trim_right(const std::string& text) {
    std::size_t n = text.size();
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
    return text.substr(0, n);
}

// Rows with this remark carry no usable position, so the atom readers skip them before counting
// words.
bool not_located(const std::string& line) { return line.find("Atoms not located") != std::string::npos; }

}  // namespace icsd
