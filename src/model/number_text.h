// The decimal grammar of the program's own files and settings: how a text reads as a number.
#pragma once

#include <string>

namespace kdx {

// White space between words: a byte that the C library's isspace takes as space.
bool is_space(char c);

// The first character at or after p that is no white space.
const char* skip_spaces(const char* p);

// The end of the word at p: its first white space, or the end of the text.
const char* word_end(const char* p);

// How a text reads as a number: decimal digits with an optional sign (and for a real an optional
// point and exponent), ending at a blank, a sign or the end of the text. Hexadecimal and other text
// that cuts a number ("9q0.5", "0x.5", "1,5", "2e") make it damaged; inf, infinity and nan (with or
// without a sign) and a real past the double range are not finite; none is a text that begins with
// no number (a word such as "q", "-q2" or ".").
enum class NumberText { none, whole, damaged, not_finite };

// The number at the start of text after blanks: start and end receive its first character and the
// end of its word (of the number alone when whole). A sign after the digits ends a whole number:
// old writers put fixed-width numbers side by side ("19-311", "-999-999").
NumberText number_text(const char* text, bool integer, const char*& start, const char*& end);

// The word at the start of text after blanks read as one number: as number_text, but the number
// must end where the word ends ("1-2" is damaged). start and end receive the word.
NumberText number_word(const char* text, bool integer, const char*& start, const char*& end);

// A space-group number word whose number, before any setting after ':' ("15:b1"), reads as a
// damaged or non-finite number ("2q25", "2,25", "inf"); a word that begins with no number is text.
bool damaged_space_group_number(const char* word);

// The integer at text (its leading digits after an optional sign), as "%d" reads it: values beyond
// the int range are held at its ends. end (when given) receives the end of its digits.
int held_int(const char* text, const char** end = nullptr);

// The end of the decimal number at text (no blanks skipped): a sign, digits and (for a real) a
// point with digits and an exponent; text itself when no digit is there.
const char* decimal_end(const char* text, bool integer);

}  // namespace kdx

// The word as a message shows it: bytes that are no text as "?".
std::string shown_word_text(const std::string& word);
