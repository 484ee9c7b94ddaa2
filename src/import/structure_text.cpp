#include "structure_text.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "import_frame.h"
#include "sg_import.h"
#include "user_seam.h"

namespace reader {

bool start(int format, int unattended) {
    return begin_import(format, unattended, 1) && limpfile != nullptr;
}

void copy_cut(char* dst, std::size_t size, const std::string& src) {
    std::snprintf(dst, size, "%.*s", static_cast<int>(size - 1), src.c_str());
}

std::string trimmed(const std::string& src) {
    const std::size_t first = src.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return src.substr(first, src.find_last_not_of(" \t\r\n") - first + 1);
}

int nearest_int(double v) {
    if (std::isnan(v)) return 0;
    constexpr double limit = std::numeric_limits<int>::max();
    return static_cast<int>(v >= 0.0 ? std::fmin(v + 0.5, limit) : std::fmax(v - 0.5, -limit));
}

void error_box(const std::string& text) { kaldex::ask(text, "Error", wxOK | wxCENTRE); }

std::string line_error(double code) {
    char number[64];
    std::snprintf(number, sizeof number, "%f", code);
    return "Error reading " + import_file_name() + " - line: " + number;
}

}  // namespace reader
