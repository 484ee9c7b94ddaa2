// Small text helpers shared by the settings readers and writers: printf into a string, cutting
// copies into fixed char fields, and the conversions between char texts and wxString.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

#include <wx/string.h>

namespace settings_util {

// printf-style formatting into a string of any length.
std::string format_text(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The fewest digits that read back as v, as "%g" lays them out, right-aligned in width.
std::string shortest_real_text(double v, int width);

// A real as "%<width>.<precision>f" writes it when that text reads back as v; else with the fewest
// more decimals that do (125.66370614359172, not 125.663706), or, for a value that no fixed text
// of up to 16 decimals gives back (4e-300), the fewest digits that read back as it, right-aligned
// in width. A value that is not finite is written as printf writes it.
std::string exact_real_text(double v, int width, int precision);

// format_text, but every "%f" conversion (with its width and precision) written by exact_real_text,
// and every "%e" or "%g" with the fewest more digits than its precision that read back: the
// records of the settings files read back as the values written. Conversions are flags, a width
// and a precision in digits, an optional "l", and d, i, o, u, x, X, c, s, f, F, e, E, g, G or %;
// any other (a "*" width or precision, "%zu", "%hd", "%lld", "%n") throws std::invalid_argument in
// every build, as its argument would be taken as another type.
std::string exact_format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string exact_vformat(const char* fmt, va_list args);

// Texts of the configuration are UTF-8; bytes that are not valid UTF-8 pass as Latin-1.
wxString to_wx(const std::string& text);
std::string from_wx(const wxString& text);

// Remove one final line end ("\n", "\r\n") from text.
void drop_line_end(std::string& text);

}  // namespace settings_util
