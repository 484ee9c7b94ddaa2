// One record of values on one line of a text file: the rule every reader of the program's own files
// and settings reads its value lines through. A record is declared by its values and by what may
// follow them; the line is taken whole or not at all.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>

namespace kdx {

// A word that begins like a number: a digit, or a sign or point before one. After the values of a
// record, such a word is a value the record does not hold ("1. 35000" split by a blank, or one
// number too many); any other word is text.
bool number_word_at(const char* p);

// One value of a record: an integer (read as "%d" reads it, held at the ends of the int range), a
// finite real in the decimal grammar of number_text, or a word of non-blank characters (at most
// size-1 of them kept). hex() and c_integer() declare the integers that "%X" and "%i" read.
class RecordValue {
public:
    RecordValue(int& value) : kind_(Kind::integer), target_(&value) {}
    RecordValue(double& value) : kind_(Kind::real), target_(&value) {}
    RecordValue(char* buf, std::size_t size) : kind_(Kind::word), target_(buf), size_(size) {}
    RecordValue(std::string& word) : kind_(Kind::text), target_(&word) {}
    // A word of hexadecimal digits (after an optional "0x"), its bits held in value (at most 32 of
    // them: a larger number is held at 0xFFFFFFFF).
    static RecordValue hex(int& value) { return RecordValue(Kind::hex, &value); }
    // An integer as "%i" reads it: decimal, hexadecimal after "0x", octal after "0", with a sign;
    // held at the ends of the int range.
    static RecordValue c_integer(int& value) { return RecordValue(Kind::c_integer, &value); }

    enum class Kind { integer, real, word, text, hex, c_integer };
    Kind kind() const { return kind_; }
    void* target() const { return target_; }
    std::size_t size() const { return size_; }

private:
    RecordValue(Kind kind, void* target) : kind_(kind), target_(target) {}
    Kind kind_;
    void* target_;
    std::size_t size_ = 0;
};

// What may follow the values of a record.
enum class RecordTail {
    numbers_end,  // text (a label, a note) may follow; a number word there is told
    nothing,      // nothing but blanks may follow
    ignored,      // the rest of the line is not read (the format says so for this record)
};

// What a line held of its record.
struct RecordRead {
    enum class Fault {
        none,        // every value, and nothing after them that the record does not allow
        fewer,       // the line ends before the last value
        extra,       // a number word (or, with RecordTail::nothing, any word) after the last value
        damaged,     // a value word that is no number of its kind ("4q4", "1,5", "%0.3", "x")
        not_finite,  // a real that is no finite number (inf, nan, 1e999)
    };
    Fault fault = Fault::none;
    int values = 0;     // values of the record the line held before the fault
    int wanted = 0;     // values of the record
    std::string word;   // the word at fault as a message shows it (empty for fewer)
    const char* rest = nullptr;  // the text after the values (nullptr unless whole)

    bool whole() const { return fault == Fault::none; }
    // A damaged value word that holds no digit ("x", "*", a letter): text where a value stands,
    // which readers take as the end of the line's values rather than as a damaged number.
    bool text_where_value() const;
    // The fault in words: "holds 2 of its 6 values", "holds the number 5 after its last value",
    // "holds the damaged number 4q4", "holds the number inf, which is no finite number". Empty when
    // whole.
    std::string what() const;
};

// How the values of a line that is not whole are kept.
enum class RecordFill {
    whole_only,  // none is written: the record keeps the values it held
    leading,     // the values read before the fault are written (the reader's rule keeps them)
};

// Read the record's values from line (text without its line end). The targets are written only as
// fill says.
RecordRead read_record(const char* line, std::initializer_list<RecordValue> values,
                       RecordTail tail = RecordTail::numbers_end, RecordFill fill = RecordFill::whole_only);
// The same for a record whose values are counted out at run time (count values from values).
RecordRead read_record(const char* line, const RecordValue* values, std::size_t count,
                       RecordTail tail = RecordTail::numbers_end, RecordFill fill = RecordFill::whole_only);

// Read a record whose values run on over line ends, which count as blanks (as a stream read such as
// " %lf %lf %lf" takes them): first is the text the record begins in, and next_line gives each further
// line it needs (nullptr when none is left for it). The record is taken as read_record takes one line:
// a fault lies on the last line taken, and what may follow the last value is judged on the line where
// the record ends, into which rest points when whole.
RecordRead read_record_across_lines(const char* first, const std::function<const char*()>& next_line,
                                    const RecordValue* values, std::size_t count,
                                    RecordTail tail = RecordTail::numbers_end,
                                    RecordFill fill = RecordFill::whole_only);

}  // namespace kdx
