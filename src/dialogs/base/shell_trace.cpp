/*
 * Appends formatted lines to a file named by the environment, and does nothing when none is named.
 */
#include "shell_trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

const char* trace_path() {
    // Looked up once only; an empty value counts as no file.
    static const char* path = std::getenv("KALDEX_TEST_LOG");
    return path && *path ? path : nullptr;
}

}  // namespace

bool shell_trace_on() { return trace_path() != nullptr; }

void shell_trace(const char* format, ...) {
    const char* path = trace_path();
    if (!path) return;
    std::FILE* f = std::fopen(path, "a");
    if (!f) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(f, format, args);
    va_end(args);
    std::fputc('\n', f);
    std::fclose(f);
}
