// Small text helpers shared by the settings readers and writers: printf into a string, cutting
// copies into fixed char fields, and the conversions between char texts and wxString.
#pragma once

#include <cstddef>
#include <string>

#include <wx/string.h>

namespace settings_util {

// printf-style formatting into a string of any length.
std::string format_text(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A length the form list's Multiply scales, as "%<width>.<precision>f" writes it; a value below 1
// in size that this text would not give back (4e-300 written as 0.000000) is written instead as
// the fewest digits that read back as it, right-aligned in width.
std::string scaled_length_text(double v, int width, int precision);

// Texts of the configuration are UTF-8; bytes that are not valid UTF-8 pass as Latin-1.
wxString to_wx(const std::string& text);
std::string from_wx(const wxString& text);

// Remove one final line end ("\n", "\r\n") from text.
void drop_line_end(std::string& text);

}  // namespace settings_util
