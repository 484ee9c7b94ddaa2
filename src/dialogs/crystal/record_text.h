// The text of a record's list line or question, formatted like printf.
#pragma once

#include <string>

// At most 255 characters.
std::string record_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
