// Steps and text helpers shared by the readers of program-specific structure files.
#pragma once

#include <cstddef>
#include <string>

namespace reader {

// The first steps of an import: the format number, then (unless unattended) the options dialog
// and the file chooser; true with limpfile open.
bool start(int format, int unattended);

// Copy src into a fixed field of size bytes, cut to fit.
void copy_cut(char* dst, std::size_t size, const std::string& src);
// src without blanks, tabs and line ends at either end.
std::string trimmed(const std::string& src);
// The integer nearest to v (halves away from zero), within the range of an int; 0 for NaN.
int nearest_int(double v);
// An "Error" message with an OK button.
void error_box(const std::string& text);
// "Error reading <import file> - line: <code>", the code of the line a reader missed with six
// decimals.
std::string line_error(double code);

}  // namespace reader
