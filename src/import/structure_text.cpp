#include "structure_text.h"

#include <cstdio>

#include "import_frame.h"
#include "user_seam.h"

namespace reader {

bool start(int format, int unattended) {
    setimpno(format);
    if (unattended == 0 && (!run_import_options() || getimpname(1) == 0)) return false;
    return limpfile != nullptr;
}

void copy_cut(char* dst, std::size_t size, const std::string& src) {
    std::snprintf(dst, size, "%.*s", static_cast<int>(size - 1), src.c_str());
}

std::string trimmed(const std::string& src) {
    const std::size_t first = src.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return src.substr(first, src.find_last_not_of(" \t\r\n") - first + 1);
}

void error_box(const std::string& text) { kaldex::ask(text, "Error", wxOK | wxCENTRE); }

}  // namespace reader
