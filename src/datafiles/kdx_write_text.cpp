// Values and lines of values for the crystal data file writer.
#include "kdx_write_text.h"

#include "kdx_read_input.h"
#include "settings_text.h"

#include <cmath>
#include <cstdlib>

namespace kdx {

namespace {
// Turns reals into column text and records which of them cannot be written. real() and
// exact_real() build the text, then pass it with the value and field name to the check in force,
// found through one shared pointer. WriteCheck and Unchecked save that pointer when built and put
// it back when destroyed, so they must end in reverse order of construction.
constexpr double exponent_form_from = 1e15;
WriteCheck* current_check = nullptr;

// The text as written, without the blanks that fill its column.
std::string without_leading_blanks(const std::string& text) {
    const std::size_t from = text.find_first_not_of(' ');
    return from == std::string::npos ? std::string() : text.substr(from);
}
}  // namespace

WriteCheck::WriteCheck() : outer_(current_check) { current_check = this; }

WriteCheck::~WriteCheck() { current_check = outer_; }

WriteCheck* WriteCheck::current() { return current_check; }

WriteCheck::Unchecked::Unchecked() : saved_(current_check) { current_check = nullptr; }

WriteCheck::Unchecked::~Unchecked() { current_check = saved_; }

void WriteCheck::refuse(const std::string& why) {
    if (refusal_.empty()) refusal_ = why;
}

void WriteCheck::value(double v, const char* field, const std::string& text) {
    // The outer check is told first and words its own refusal, with the owner set on it rather
    // than on this one.
    if (outer_ != nullptr) outer_->value(v, field, text);
    fields_.emplace_back(field);
    // The reader refuses a number that is not finite, and reads every finite text it is given.
    if (std::isfinite(v)) return;
    std::string name = field;
    if (!owner_.empty()) name += " of " + owner_;
    refuse("The " + name + " is " + without_leading_blanks(text) + ", which is no finite number");
}

Owner::Owner(const std::string& owner) {
    if (WriteCheck* check = WriteCheck::current()) {
        outer_ = check->owner();
        check->set_owner(owner);
    }
}

Owner::~Owner() {
    if (WriteCheck* check = WriteCheck::current()) check->set_owner(outer_);
}

namespace {

std::string real_text(double v, int width, int precision) {
    // NaN fails this comparison and goes on to the fixed form; an infinity passes it.
    if (std::fabs(v) >= exponent_form_from) return settings_util::shortest_real_text(v, width);
    return settings_util::format_text("%*.*f", width, precision, v);
}

std::string checked(double v, const char* field, std::string text) {
    if (WriteCheck* check = WriteCheck::current()) check->value(v, field, text);
    return text;
}

}  // namespace

std::string real(double v, int width, int precision, const char* field) {
    return checked(v, field, real_text(v, width, precision));
}

std::string exact_real(double v, int width, int precision, const char* field) {
    // NaN never equals itself, so no count of decimals could make it read back the same; real()
    // writes it and reports it.
    if (std::fabs(v) >= exponent_form_from || !std::isfinite(v)) return real(v, width, precision, field);
    return checked(v, field, settings_util::exact_real_text(v, width, precision));
}

void value_line(FILE* fp, const std::string& line) {
    if (is_section_tag_line(line.c_str())) {
        std::size_t blanks = 0;
        while (blanks < 4 && line[blanks] == ' ') ++blanks;
        // Tops the leading blanks up to four: a line starting "-328" gets four, one starting "
        // -328" gets three. The loop's limit of 4 keeps this unsigned subtraction from wrapping.
        std::fputs(std::string(4 - blanks, ' ').c_str(), fp);
    }
    std::fputs(line.c_str(), fp);
}

}  // namespace kdx
