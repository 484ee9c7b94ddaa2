// Text of the values the crystal data file writer puts on its lines: every value reads back on its
// own, and no line of values reads as a section tag.
#pragma once

#include <cstdio>
#include <string>

namespace kdx {

// A real as "%<width>.<precision>f" writes it. A value of 1e15 or more (in size) is written in
// exponent form with every digit instead, which keeps its line within the reader's line buffer.
std::string real(double v, int width, int precision);

// As real, with as many more decimals as it takes to read back as the same number.
std::string exact_real(double v, int width, int precision);

// One line of values, ending in a line end. A line that would read as a section's tag line (a
// first value such as -328 or -2147483648) is moved right by blanks, which every reader of values
// passes over.
void value_line(FILE* fp, const std::string& line);

}  // namespace kdx
