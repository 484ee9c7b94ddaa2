/*
 * Splits text at white space and judges whether a word reads as a number under a strict decimal
 * grammar. decimal_end() finds where the digits stop, number_text() classifies the text by what
 * follows them, and number_word() adds that a sign may not end the number. No state is kept
 * between calls.
 */
#include "number_text.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kdx {

// The cast is needed because isspace is undefined for a negative char other than EOF.
bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

const char* skip_spaces(const char* p) {
    while (*p && is_space(*p)) ++p;
    return p;
}

const char* word_end(const char* p) {
    while (*p && !is_space(*p)) ++p;
    return p;
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The word at p spells a number that is not finite: inf, infinity or nan, nan(...) included.
bool spells_not_finite(const char* p) {
    auto starts = [p](const char* word) {
        // The end of the text differs from every letter of word, so a short text stops the walk in
        // time.
        for (const char* q = p; *word; ++q, ++word)
            if (std::tolower(static_cast<unsigned char>(*q)) != *word) return false;
        return true;
    };
    return starts("inf") || starts("nan");
}

}  // namespace

const char* decimal_end(const char* s, bool integer) {
    const char* q = s;
    if (*q == '+' || *q == '-') ++q;
    int digits = 0;
    while (is_digit(*q)) ++q, ++digits;
    if (!integer && *q == '.') {
        ++q;
        while (is_digit(*q)) ++q, ++digits;
    }
    if (digits == 0) return s;
    if (!integer && (*q == 'e' || *q == 'E')) {
        const char* r = q + 1;
        if (*r == '+' || *r == '-') ++r;
        // An exponent counts only with a digit in it: for "2e" the end stays at the "e", which
        // number_text() then finds damaged.
        if (is_digit(*r)) {
            while (is_digit(*r)) ++r;
            q = r;
        }
    }
    return q;
}

NumberText number_text(const char* p, bool integer, const char*& start, const char*& end) {
    const char* s = skip_spaces(p);
    start = end = s;
    const char* q = decimal_end(s, integer);
    if (q == s) {
        const char* r = s;
        if (*r == '+' || *r == '-') ++r;
        if (spells_not_finite(r)) {
            end = word_end(r);
            return NumberText::not_finite;
        }
        return NumberText::none;
    }
    end = q;
    if (*q && !is_space(*q) && *q != '-' && *q != '+') {
        end = word_end(q);
        return NumberText::damaged;
    }
    // The digits are in order here, but a value such as 1e999 overflows to infinity.
    if (!integer && !std::isfinite(std::strtod(s, nullptr))) return NumberText::not_finite;
    return NumberText::whole;
}

NumberText number_word(const char* p, bool integer, const char*& start, const char*& end) {
    const NumberText kind = number_text(p, integer, start, end);
    // For "19-311" number_text() stops at the "-" and says whole; here the word goes on, so it is
    // damaged.
    if (kind != NumberText::whole || *end == '\0' || is_space(*end)) return kind;
    end = word_end(end);
    return NumberText::damaged;
}

int held_int(const char* text, const char** end) {
    char* stop = nullptr;
    const long v = std::strtol(text, &stop, 10);
    if (end) *end = stop;
    // Needed where long is wider than int; strtol itself holds values beyond long.
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

bool damaged_space_group_number(const char* word) {
    const std::string number(word, std::strcspn(word, ":"));
    const char* start = nullptr;
    const char* end = nullptr;
    const NumberText kind = number_word(number.c_str(), true, start, end);
    return kind == NumberText::damaged || kind == NumberText::not_finite;
}

}  // namespace kdx

std::string shown_word_text(const std::string& word) {
    std::string text = word;
    for (char& c : text)
        if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
    return text;
}
