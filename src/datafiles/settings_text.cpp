#include "settings_text.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace settings_util {

std::string format_text(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    int needed = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string out;
    if (needed > 0) {
        std::vector<char> buf(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, again);
        out.assign(buf.data(), static_cast<std::size_t>(needed));
    }
    va_end(again);
    return out;
}

std::string scaled_length_text(double v, int width, int precision) {
    const std::string fixed = format_text("%*.*f", width, precision, v);
    if (!(std::fabs(v) < 1.0)) return fixed;
    const char* first = fixed.c_str();
    while (*first == ' ') ++first;
    double back = 0.0;
    const auto read = std::from_chars(first, fixed.c_str() + fixed.size(), back);
    if (read.ec == std::errc() && back == v) return fixed;
    char text[40];
    const std::string shortest(text, std::to_chars(text, text + sizeof text, v).ptr);
    return format_text("%*s", width, shortest.c_str());
}

wxString to_wx(const std::string& text) {
    wxString out = wxString::FromUTF8(text.c_str(), text.size());
    if (out.empty() && !text.empty()) out = wxString(text.c_str(), wxConvISO8859_1, text.size());
    return out;
}

std::string from_wx(const wxString& text) {
    wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

void drop_line_end(std::string& text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
}

}  // namespace settings_util
