/*
 * Formats values for the settings records, adding digits to a real until its text reads back as
 * the same double. exact_vformat walks a printf format, hands each real to exact_real_text or
 * exact_exponent_text, which test their attempts with reads_back, and passes the other conversions
 * one by one to format_text. The functions at the end convert between wxString and UTF-8 bytes and
 * cut line ends. No state is kept between calls.
 */
#include "settings_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace settings_util {

std::string format_text(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy, taken before the
    // first vsnprintf.
    va_copy(again, args);
    int needed = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string out;
    // An empty result and a formatting error (a negative count) both give an empty string.
    if (needed > 0) {
        std::vector<char> buf(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, again);
        out.assign(buf.data(), static_cast<std::size_t>(needed));
    }
    va_end(again);
    return out;
}

namespace {

// The text, after the blanks that fill its column, reads as v.
bool reads_back(const std::string& text, double v) {
    // from_chars does not skip leading blanks itself, so a right-aligned text would fail without
    // this.
    const char* first = text.c_str();
    while (*first == ' ') ++first;
    double back = 0.0;
    const auto read = std::from_chars(first, text.c_str() + text.size(), back);
    return read.ec == std::errc() && back == v;
}

// v as the conversion ("%13.5e", "%g") writes it, with the fewest more digits than its
// precision that read back as v.
std::string exact_exponent_text(double v, const std::string& conversion, int precision) {
    const std::size_t dot = conversion.find('.');
    // Keeps "%" and the width, so that a new precision and the letter can be put behind them:
    // "%13.5e" gives "%13", then "%13.6e".
    const std::string width = conversion.substr(0, dot == std::string::npos ? conversion.size() - 1 : dot);
    std::string text = format_text(conversion.c_str(), v);
    if (!std::isfinite(v)) return text;
    // The first round repeats the asked precision. 0.1234567 with "%13.5e" gives 1.23457e-01,
    // which differs, then 1.234567e-01 with 6 digits, which is kept. 17 significant digits
    // identify every finite double, so the loop need go no further.
    for (int digits = precision < 0 ? 6 : precision; digits <= 17; ++digits) {
        text = format_text((width + "." + std::to_string(digits) + conversion.back()).c_str(), v);
        if (reads_back(text, v)) break;
    }
    return text;
}

}  // namespace

std::string exact_real_text(double v, int width, int precision) {
    if (!std::isfinite(v)) return format_text("%*.*f", width, precision, v);
    // 0.12345678 at precision 6 fails as 0.123457 and 0.1234568 and is returned as 0.12345678.
    // Width is only a minimum, so added decimals can widen the column.
    for (int digits = precision; digits <= 16; ++digits) {
        const std::string fixed = format_text("%*.*f", width, digits, v);
        if (reads_back(fixed, v)) return fixed;
    }
    return shortest_real_text(v, width);
}

std::string shortest_real_text(double v, int width) {
    char text[40];
    // to_chars writes no terminating NUL, hence the string is built from the two pointers. The
    // shortest form of a double has at most 24 characters, so 40 are enough.
    const std::string shortest(text, std::to_chars(text, text + sizeof text, v, std::chars_format::general).ptr);
    return format_text("%*s", width, shortest.c_str());
}


std::string exact_format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = exact_vformat(fmt, args);
    va_end(args);
    return out;
}

std::string exact_vformat(const char* fmt, va_list args) {
    std::string out;
    for (const char* p = fmt; *p != '\0';) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        // One conversion: flags, width, precision, an "l" and its letter. Any other conversion (a
        // "*" width or precision, a length such as "z", "h" or "ll", "%n", "%p") would take its
        // argument as another type than the one given: it is refused in every build.
        const char* start = p++;
        while (*p != '\0' && std::strchr("-+ #0", *p)) ++p;
        int width = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) width = 10 * width + (*p++ - '0');
        // -1 stands for no precision given; a "." without digits means 0, as in printf.
        int precision = -1;
        if (*p == '.') {
            precision = 0;
            ++p;
            while (std::isdigit(static_cast<unsigned char>(*p))) precision = 10 * precision + (*p++ - '0');
        }
        const bool is_long = *p == 'l';
        if (is_long) ++p;
        const char letter = *p;
        // strchr also finds the terminating NUL of its list, so a format that ends inside a
        // conversion has to be tested first. In "%lld" the second "l" arrives here as the letter
        // and is refused.
        if (letter == '\0' || !std::strchr(is_long ? "diouxXfFeEgG" : "diouxXcsfFeEgG%", letter))
            throw std::invalid_argument(std::string("exact_format cannot write the conversion ") +
                                        std::string(start, letter == '\0' ? p : p + 1));
        ++p;
        const std::string conversion(start, p);
        // Each branch takes exactly one argument of the type its letter names, and "%%" takes
        // none; a wrong type would shift all the values after it. 6 is printf's own default
        // precision.
        if (letter == 'f' || letter == 'F') out += exact_real_text(va_arg(args, double), width, precision < 0 ? 6 : precision);
        else if (letter == '%') out += '%';
        else if (letter == 's') out += format_text(conversion.c_str(), va_arg(args, const char*));
        else if (std::strchr("eEgG", letter)) out += exact_exponent_text(va_arg(args, double), conversion, precision);
        else if (is_long) out += format_text(conversion.c_str(), va_arg(args, long));
        else out += format_text(conversion.c_str(), va_arg(args, int));
    }
    return out;
}

wxString to_wx(const std::string& text) {
    wxString out = wxString::FromUTF8(text.c_str(), text.size());
    // FromUTF8 gives an empty string for invalid UTF-8, so an empty result from a text that is not
    // empty marks the failure.
    if (out.empty() && !text.empty()) out = wxString(text.c_str(), wxConvISO8859_1, text.size());
    return out;
}

std::string from_wx(const wxString& text) {
    wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

void drop_line_end(std::string& text) {
    // The order matters: "\r" is looked for once "\n" is gone, so "a\r\n" becomes "a", while
    // "a\n\n" keeps one "\n".
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
}

}  // namespace settings_util
