// Values and lines of values for the crystal data file writer.
#include "kdx_write_text.h"

#include "kdx_read_input.h"
#include "settings_text.h"

#include <cmath>
#include <cstdlib>

namespace kdx {

using settings_util::format_text;

namespace {
constexpr double exponent_form_from = 1e15;
}  // namespace

std::string real(double v, int width, int precision) {
    if (std::fabs(v) >= exponent_form_from) return format_text("%*.17g", width, v);
    return format_text("%*.*f", width, precision, v);
}

std::string exact_real(double v, int width, int precision) {
    if (std::fabs(v) >= exponent_form_from || !std::isfinite(v)) return real(v, width, precision);
    for (int digits = precision; digits < 17; ++digits) {
        std::string text = format_text("%*.*f", width, digits, v);
        if (std::strtod(text.c_str(), nullptr) == v) return text;
    }
    return format_text("%*.17g", width, v);
}

void value_line(FILE* fp, const std::string& line) {
    if (is_section_tag_line(line.c_str())) {
        std::size_t blanks = 0;
        while (blanks < 4 && line[blanks] == ' ') ++blanks;
        std::fputs(std::string(4 - blanks, ' ').c_str(), fp);
    }
    std::fputs(line.c_str(), fp);
}

}  // namespace kdx
