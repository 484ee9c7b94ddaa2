/*
 * Formats into a fixed buffer; vsnprintf cuts longer text and still terminates it.
 */
#include "record_text.h"

#include <cstdarg>
#include <cstdio>

std::string record_text(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}
