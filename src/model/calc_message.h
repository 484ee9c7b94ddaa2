// Messages of the calculation steps: a formatted text shown with caption "Message" and an OK
// button through the user seam, optionally ending the calculation through the abort flag.
#pragma once

#include "blocks.h"
#include "user_seam.h"

#include <cstdarg>
#include <cstdio>

// Show a message formatted from a va_list (caption "Message", OK button).
inline void calc_vmessage(const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    kaldex::ask(text, "Message", wxOK);
}

// Show a formatted message (caption "Message", OK button).
inline void calc_message(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void calc_message(const char* format, ...) {
    va_list args;
    va_start(args, format);
    calc_vmessage(format, args);
    va_end(args);
}

// Show a formatted message and abort the calculation.
inline void calc_fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void calc_fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    calc_vmessage(format, args);
    va_end(args);
    wxgen.calc_abort = 1;
}
