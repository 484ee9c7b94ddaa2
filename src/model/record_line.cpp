/*
 * Reads a declared list of typed values from text and stores them in the caller's variables only
 * once the outcome for the line is known. read_record sends each word through read_value into a
 * temporary ReadValue, judges what follows the last value, and only then lets write_value copy the
 * results to the targets. The first fault stops the reading and is carried back in RecordRead
 * together with the word that caused it. read_record_across_lines repeats the same read on a
 * growing text until the fault is no longer a shortage of values.
 */
#include "record_line.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "number_text.h"

namespace kdx {

// At most one sign and then one point are passed over before the digit test, so "-.5" counts as a
// number word while "+-5" and "." do not.
bool number_word_at(const char* p) {
    p = skip_spaces(p);
    if (*p == '+' || *p == '-') ++p;
    if (*p == '.') ++p;
    return *p >= '0' && *p <= '9';
}

namespace {

// A value read, held until the record is known whole.
struct ReadValue {
    long integer = 0;
    double real = 0.0;
    std::string word;
};

std::string shown(const char* start, const char* end) {
    std::string word = shown_word_text(std::string(start, end));
    // The cut at 40 characters keeps a message short when the damaged word is very long.
    if (word.size() > 40) word.resize(40);
    return word;
}

void write_value(const RecordValue& v, const ReadValue& r) {
    switch (v.kind()) {
    case RecordValue::Kind::integer:
    case RecordValue::Kind::c_integer:
        *static_cast<int*>(v.target()) = static_cast<int>(r.integer);
        break;
    case RecordValue::Kind::hex:
        *static_cast<int*>(v.target()) = static_cast<int>(static_cast<unsigned>(r.integer));
        break;
    case RecordValue::Kind::real:
        *static_cast<double*>(v.target()) = r.real;
        break;
    case RecordValue::Kind::word: {
        // A buffer of size 0 has no room even for the NUL, and size - 1 would wrap round to a huge
        // unsigned number.
        if (v.size() == 0) break;
        char* buf = static_cast<char*>(v.target());
        // One place is reserved for the NUL: with a size of 6, a word of 8 characters is cut to
        // its first 5.
        const std::size_t keep = r.word.size() < v.size() - 1 ? r.word.size() : v.size() - 1;
        std::memcpy(buf, r.word.data(), keep);
        buf[keep] = '\0';
        break;
    }
    case RecordValue::Kind::text:
        *static_cast<std::string*>(v.target()) = r.word;
        break;
    }
}

// The word s..e read whole as an integer of strtoul / strtol with base (16 or 0): false when
// it holds no digit or other text follows them.
bool based_integer(const char* s, const char* e, int base, ReadValue& out) {
    const std::string word(s, e);
    const char* digits = word.c_str();
    if (*digits == '+' || *digits == '-') {
        // strtoul accepts a minus sign and wraps the value, so a signed hexadecimal word is
        // refused before it gets there.
        if (base == 16) return false;
        ++digits;
    }
    // This also turns away a leading blank, which strtoul and strtol would skip. A letter such as
    // "a" passes here in base 0, but strtol then consumes nothing and the last test refuses it.
    if (!std::isxdigit(static_cast<unsigned char>(*digits))) return false;
    char* stop = nullptr;
    errno = 0;
    if (base == 16) {
        const unsigned long n = std::strtoul(word.c_str(), &stop, 16);
        out.integer = n > 0xFFFFFFFFul ? 0xFFFFFFFFl : static_cast<long>(n);
    } else {
        long n = std::strtol(word.c_str(), &stop, 0);
        // A digit string too long for long comes back from strtol as LONG_MAX or LONG_MIN, so
        // these two limits cover that case too.
        if (n > INT_MAX) n = INT_MAX;
        if (n < INT_MIN) n = INT_MIN;
        out.integer = n;
    }
    // The whole word must be consumed: in base 0, "0x1F" gives 31, while "12x" stops at the x and
    // "08" stops at the 8, which is no octal digit, so both are refused.
    return stop != word.c_str() && *stop == '\0';
}

// One value at p (blanks before it skipped); p moves past it. The fault when it cannot be read.
RecordRead::Fault read_value(const RecordValue& v, const char*& p, ReadValue& out, std::string& word) {
    const char* s = skip_spaces(p);
    // The end of the text is the only source of the fault fewer, which read_record_across_lines
    // takes as the request for another line.
    if (!*s) return RecordRead::Fault::fewer;
    const char* e = word_end(s);
    if (v.kind() == RecordValue::Kind::word || v.kind() == RecordValue::Kind::text) {
        out.word.assign(s, e);
        p = e;
        return RecordRead::Fault::none;
    }
    if (v.kind() == RecordValue::Kind::hex || v.kind() == RecordValue::Kind::c_integer) {
        if (!based_integer(s, e, v.kind() == RecordValue::Kind::hex ? 16 : 0, out)) {
            word = shown(s, e);
            return RecordRead::Fault::damaged;
        }
        p = e;
        return RecordRead::Fault::none;
    }
    const bool integer = v.kind() == RecordValue::Kind::integer;
    const char* start = nullptr;
    const char* end = nullptr;
    switch (number_text(s, integer, start, end)) {
    case NumberText::whole:
        break;
    case NumberText::not_finite:
        word = shown(start, word_end(start));
        return RecordRead::Fault::not_finite;
    case NumberText::damaged:
        word = shown(start, end);
        return RecordRead::Fault::damaged;
    case NumberText::none:
        word = shown(s, word_end(s));
        return RecordRead::Fault::damaged;
    }
    if (integer) {
        out.integer = held_int(start);
    } else {
        // The copy ends exactly where number_text ended the number, so strtod cannot read on into
        // the text behind it.
        out.real = std::strtod(std::string(start, end).c_str(), nullptr);
    }
    p = end;
    return RecordRead::Fault::none;
}

}  // namespace

bool RecordRead::text_where_value() const {
    return fault == Fault::damaged && word.find_first_of("0123456789") == std::string::npos;
}

std::string RecordRead::what() const {
    switch (fault) {
    case Fault::none:
        return std::string();
    case Fault::fewer:
        return "holds " + std::to_string(values) + " of its " + std::to_string(wanted) + " values";
    case Fault::extra:
        return number_word_at(word.c_str()) ? "holds the number " + word + " after its last value"
                                             : "holds " + word + " after its last value";
    case Fault::damaged:
        return "holds the damaged number " + word;
    case Fault::not_finite:
        return "holds the number " + word + ", which is no finite number";
    }
    return std::string();
}

RecordRead read_record(const char* line, std::initializer_list<RecordValue> values, RecordTail tail, RecordFill fill) {
    return read_record(line, values.begin(), values.size(), tail, fill);
}

RecordRead read_record(const char* line, const RecordValue* values, std::size_t count, RecordTail tail,
                       RecordFill fill) {
    RecordRead r;
    r.wanted = static_cast<int>(count);
    // Values wait here so that a fault in a later word can still leave every target untouched.
    std::vector<ReadValue> read(count);
    const char* p = line ? line : "";
    std::size_t i = 0;
    for (; i < count; ++i) {
        r.fault = read_value(values[i], p, read[i], r.word);
        if (r.fault != RecordRead::Fault::none) break;
    }
    // At a fault, i is the index of the failed value and so also the number of values read before
    // it.
    r.values = static_cast<int>(i);
    if (r.whole() && tail != RecordTail::ignored) {
        const char* w = skip_spaces(p);
        // With numbers_end, "1 2 mm" is whole for two values, but "1 2 3" is extra. With nothing,
        // both are extra.
        if (*w && (tail == RecordTail::nothing || number_word_at(w))) {
            r.fault = RecordRead::Fault::extra;
            r.word = shown(w, word_end(w));
        }
    }
    if (r.whole()) r.rest = p;
    // For the fault extra, i equals count, so leading then writes the full record although the
    // line is not whole.
    if (r.whole() || fill == RecordFill::leading) {
        for (std::size_t k = 0; k < i; ++k) write_value(values[k], read[k]);
    }
    return r;
}

RecordRead read_record_across_lines(const char* first, const std::function<const char*()>& next_line,
                                    const RecordValue* values, std::size_t count, RecordTail tail, RecordFill fill) {
    // The lines taken so far, joined by blanks; the last of them begins at last_at.
    std::string text = first ? first : "";
    const char* last = first ? first : "";
    std::size_t last_at = 0;
    for (;;) {
        RecordRead r = read_record(text.c_str(), values, count, tail, fill);
        if (r.fault != RecordRead::Fault::fewer) {
            // rest points into the local text, which dies on return, so the same offset is applied
            // to the caller's own last line. The record must end in that line, because the text
            // without it was still short. The pointer holds only as long as the line given by
            // next_line does.
            if (r.rest) r.rest = last + (r.rest - (text.c_str() + last_at));
            return r;
        }
        // A blank line adds nothing: each line joined holds a value or the fault.
        const char* line = nullptr;
        do {
            line = next_line();
        } while (line && !*skip_spaces(line));
        // With no line left, the result of the last attempt is returned, still marked fewer and
        // with its count of values found.
        if (!line) return r;
        text += ' ';
        // Taken after the joining blank, so that it marks the first character of the new line.
        last_at = text.size();
        text += line;
        last = line;
    }
}

}  // namespace kdx
