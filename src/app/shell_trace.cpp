/*
 * Formats one event line and appends it to the log, reopening the file on each call.
 */
#include "shell_trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void shell_trace(const char* format, ...) {
    // Looked up once, at the first call.
    static const char* path = std::getenv("KALDEX_TEST_LOG");
    if (!path || !*path) return;
    std::FILE* f = std::fopen(path, "a");
    if (!f) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(f, format, args);
    va_end(args);
    std::fputc('\n', f);
    std::fclose(f);
}
