/*
 * Checks the numbers in structure-file records before a reader uses them, and reports a bad one
 * with its line and file. is_cell_number judges a single word; the checks for word patterns, fixed
 * columns and whole cell records are built on it and stop at the first word that fails. A rejected
 * word ends in refuse_record_word, which refuses the import and shows the message, so a caller
 * that gets false or refused has no error left to report. The file position passed as end is
 * turned into a line number when a message needs one.
 */
#include "structure_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "import_frame.h"
#include "record_line.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace reader {

bool start(int format, int unattended) {
    // limpfile is looked at after begin_import has succeeded; a cancelled start returns before
    // that.
    return begin_import(format, unattended, 1) && limpfile != nullptr;
}

std::string trimmed(const std::string& src) {
    const std::size_t first = src.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    // The second search cannot fail, because a character to keep was already found; a text of one
    // such character gives length 1.
    return src.substr(first, src.find_last_not_of(" \t\r\n") - first + 1);
}

int nearest_int(double v) {
    if (std::isnan(v)) return 0;
    constexpr double limit = std::numeric_limits<int>::max();
    // The cast drops the fraction, so 2.5 becomes 3.0 and then 3, and -2.5 becomes -3. Clamping
    // has to come before the cast, since converting a double outside the range of int is
    // undefined; the lower limit is the negated maximum.
    return static_cast<int>(v >= 0.0 ? std::fmin(v + 0.5, limit) : std::fmax(v - 0.5, -limit));
}

std::string line_error(double code) {
    char number[64];
    std::snprintf(number, sizeof number, "%f", code);
    return "Error reading " + import_file_name() + " - line: " + number;
}

namespace {

// A plain range comparison, so a negative char is simply no digit and needs no cast as the isdigit
// family does.
bool cell_digit(char c) { return c >= '0' && c <= '9'; }

// Digits of word from at on: how many.
std::size_t cell_digits(std::string_view word, std::size_t at) {
    std::size_t n = 0;
    while (at + n < word.size() && cell_digit(word[at + n])) ++n;
    return n;
}

}  // namespace

// Scans once from left to right and accepts when i lands exactly on the end. For "4.5937(3)" i
// goes to 1, past the point and four digits to 6, and past the parentheses to 9, the size. "4,59"
// stops at 1 and fails.
bool is_cell_number(std::string_view word) {
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    std::size_t digits = cell_digits(word, i);
    i += digits;
    if (i < word.size() && word[i] == '.') {
        const std::size_t fraction = cell_digits(word, i + 1);
        digits += fraction;
        i += 1 + fraction;
    }
    // digits counts both sides of the point, so "5." and ".5" pass while "." and "-" do not.
    if (digits == 0) return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
        const std::size_t exponent = cell_digits(word, i);
        if (exponent == 0) return false;
        i += exponent;
    }
    if (i < word.size() && word[i] == '(') {
        const std::size_t uncertainty = cell_digits(word, i + 1);
        if (uncertainty == 0) return false;
        i += 1 + uncertainty;
        // The closing parenthesis is optional: "4.59(3" passes, but "4.59()" has already failed
        // for want of a digit.
        if (i < word.size() && word[i] == ')') ++i;
    }
    return i == word.size();
}

std::string cell_value_words(std::string_view value, std::string_view next) {
    std::string words(value);
    // next is a view that need not end in a NUL, so it is copied to a string for number_word_at.
    if (is_cell_number(value) && kdx::number_word_at(std::string(next).c_str())) words.append(" ").append(next);
    return words;
}

namespace {

// "Error reading <record> in line <line> of <file>: <fault> - <outcome>"; the file is the import
// file unless name is given.
void tell_record_fault(std::string_view record, long line, const std::string& name, const std::string& fault,
                       std::string_view outcome) {
    error_box("Error reading " + std::string(record) + " in line " + std::to_string(line) + " of " +
              (name.empty() ? import_file_name() : name) + ": " + fault + " - " + std::string(outcome));
}

std::string shown_word(std::string_view word) { return "\"" + std::string(word.substr(0, 40)) + "\""; }

}  // namespace

void refuse_record_word(std::string_view record, std::string_view word, bool after_last, long line,
                        const std::string& name) {
    refuse_import_cell();
    tell_record_fault(record, line, name,
                      after_last ? "the number " + shown_word(word) + " follows its last value"
                                 : shown_word(word) + " is not a number",
                      "nothing imported");
}

bool record_int_read(double value, std::string_view word, std::string_view record, std::string_view item, FILE* file,
                     long end, int& out) {
    // Both bounds are exact doubles; NaN passes neither comparison.
    constexpr double below = static_cast<double>(std::numeric_limits<int>::min()) - 1.0;
    constexpr double above = static_cast<double>(std::numeric_limits<int>::max()) + 1.0;
    // With a 32-bit int, 2147483647.9 passes and truncates to 2147483647, while 2147483648 is
    // turned away. Testing before the cast keeps the conversion defined.
    if (value > below && value < above) {
        out = static_cast<int>(value);
        return true;
    }
    // Unlike refuse_record_word this does not refuse the import, and out keeps the value the
    // caller gave it.
    tell_record_fault(record, import_line_before(file, end), std::string(),
                      shown_word(word) + " is no number an integer holds", std::string(item) + " is left out");
    return false;
}

void refuse_cell_word(std::string_view word, long line, const std::string& name) {
    refuse_record_word("the cell", word, false, line, name);
}

void refuse_number_after_cell(std::string_view word, long line, const std::string& name) {
    refuse_record_word("the cell", word, true, line, name);
}

bool refuses_value_line(const kdx::RecordRead& read, std::string_view record, FILE* file, long end) {
    using Fault = kdx::RecordRead::Fault;
    const bool after_last = read.fault == Fault::extra;
    // A surplus number or one that is not finite refuses at once; a damaged word does so unless it
    // is text standing where a value belongs. Any other fault returns false without a message.
    if (!after_last && read.fault != Fault::not_finite && (read.fault != Fault::damaged || read.text_where_value()))
        return false;
    refuse_record_word(record, read.word, after_last, import_line_before(file, end));
    return true;
}

bool read_value_line(const char* text, std::initializer_list<kdx::RecordValue> values, std::string_view record,
                     FILE* file, long end) {
    const kdx::RecordRead read = kdx::read_record(text, values, kdx::RecordTail::numbers_end, kdx::RecordFill::leading);
    // True does not promise that all values were read: a line that ends early also passes, so the
    // caller has to allow for values left unset.
    return !refuses_value_line(read, record, file, end);
}

void refuse_missing_cell_value(std::string_view key, long line) {
    refuse_import_cell();
    error_box("Error reading the cell in line " + std::to_string(line) + " of " + import_file_name() + ": " +
              std::string(key.substr(0, 40)) + " gives no number - nothing imported");
}

bool cell_word_read(std::string_view word, FILE* file, long end, const std::string& name) {
    if (is_cell_number(word)) return true;
    refuse_cell_word(word, import_line_before(file, end), name);
    return false;
}

// Pattern and text advance together, one character per word: "cxc" on "4.1 P 90,0" skips "P" and
// returns "90,0". The result points into text and is valid no longer than text is.
std::string_view bad_cell_word(const char* text, const char* pattern) {
    const char* p = text != nullptr ? text : "";
    for (; *pattern != '\0'; ++pattern) {
        while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
        const char* start = p;
        while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p))) ++p;
        const std::string_view word(start, static_cast<std::size_t>(p - start));
        // Running out of words is no fault here; missing values are left to the caller.
        if (word.empty()) break;
        if (*pattern == 'c' && !is_cell_number(word)) return word;
    }
    return std::string_view();
}

bool cell_fields_read(const std::string& text, int count, int width, FILE* file, long end) {
    for (int i = 0; i < count; ++i) {
        const std::size_t first = static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
        // The test against the size keeps substr from throwing when the line is shorter than the
        // field's start. Such a field counts as blank and passes; with width 10, field 2 covers
        // columns 20 to 29, counted from 0.
        const std::string field =
            first < text.size() ? trimmed(text.substr(first, static_cast<std::size_t>(width))) : std::string();
        if (!field.empty() && !cell_word_read(field, file, end)) return false;
    }
    return true;
}

bool cell_words_read(const char* text, const char* pattern, FILE* file, long end) {
    const std::string_view bad = bad_cell_word(text, pattern);
    // A word found bad fails again in cell_word_read, which is what issues the message.
    return bad.empty() || cell_word_read(bad, file, end);
}

CellRecord read_cell_record(const char* text, int count, double* cell, kdx::RecordTail tail, FILE* file, long end,
                            std::initializer_list<kdx::RecordValue> after) {
    const std::string pattern(static_cast<std::size_t>(count), 'c');
    if (!cell_words_read(text, pattern.c_str(), file, end)) return CellRecord::refused;
    std::vector<std::string> words(static_cast<std::size_t>(count));
    // The cell values are read as text into words, through the entries of values, so words must
    // not change size from here on.
    std::vector<kdx::RecordValue> values(words.begin(), words.end());
    values.insert(values.end(), after.begin(), after.end());
    const kdx::RecordRead read = kdx::read_record(text, values.data(), values.size(), tail);
    if (read.fault == kdx::RecordRead::Fault::extra) {
        refuse_number_after_cell(read.word, import_line_before(file, end));
        return CellRecord::refused;
    }
    if (!read.whole()) return CellRecord::incomplete;
    // strtod stops at the parenthesis, so "4.5937(3)" gives 4.5937. cell is written after the last
    // check, which leaves the caller's values intact on either earlier return.
    for (int i = 0; i < count; ++i) cell[i] = std::strtod(words[static_cast<std::size_t>(i)].c_str(), nullptr);
    return CellRecord::whole;
}

}  // namespace reader
