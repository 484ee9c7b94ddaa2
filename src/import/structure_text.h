// Steps and text helpers shared by the readers of program-specific structure files.
#pragma once

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "record_line.h"

namespace reader {

// The first steps of an import: the format number, then (unless unattended) the options dialog
// and the file chooser; true with limpfile open.
bool start(int format, int unattended);

// src without blanks, tabs and line ends at either end.
std::string trimmed(const std::string& src);
// The integer nearest to v (halves away from zero), within the range of an int; 0 for NaN.
int nearest_int(double v);
// "Error reading <import file> - line: <code>", the code of the line a reader missed with six
// decimals.
std::string line_error(double code);

// True when word is a cell length or angle as structure files write it: a decimal number (sign,
// digits, point, exponent), perhaps followed by its standard uncertainty in parentheses
// ("4.5937(3)"). A decimal comma, hexadecimal, inf, nan, a dangling exponent or a trailing letter
// make it none.
bool is_cell_number(std::string_view word);
// A cell value as a reader that takes it by its keyword reads it: value, and when value is a cell
// number that a number word follows (a number split by a blank: "4.59 37"), the two words as one
// text, which is no cell number.
std::string cell_value_words(std::string_view value, std::string_view next);
// The error that the line of record (as the message names it: "the cell", "the symmetry") in line
// of the import file (or of the file named) holds word: where a value stands, as no number, or when
// after_last, after its last value (one number too many, or one split by a blank). The import gives
// nothing.
void refuse_record_word(std::string_view record, std::string_view word, bool after_last, long line,
                        const std::string& name = std::string());
// The int of value, a real that a record holds where the reader takes an integer, truncated toward
// zero. False when value is not finite or no int holds it: the error names word (the value as
// written), record and the line of file read up to end, and says that item is left out; the
// reader goes on without it.
bool record_int_read(double value, std::string_view word, std::string_view record, std::string_view item, FILE* file,
                     long end, int& out);
// refuse_record_word for a cell word that is no number.
void refuse_cell_word(std::string_view word, long line, const std::string& name = std::string());
// refuse_record_word for a number word after the last value of a cell line.
void refuse_number_after_cell(std::string_view word, long line, const std::string& name = std::string());
// True when read, a line of a record whose values decide the symmetry (read with
// kdx::RecordFill::leading), refuses the import: a number word after its last value (one number too
// many, or one split by a blank), a damaged number word or a number that is not finite where a
// value stands. The refusal is told with record and the line of file read up to end. A line that
// ends before its last value, or text where a value stands (a word without a digit), ends the
// values there: the reader's own rule keeps what the line lacks.
bool refuses_value_line(const kdx::RecordRead& read, std::string_view record, FILE* file, long end);
// The values of text, a line of a record whose values decide the symmetry, declared as
// kdx::read_record takes them (a number word may not follow them); the values before a fault are
// written. False when the line refuses the import (refuses_value_line with record, file and end).
bool read_value_line(const char* text, std::initializer_list<kdx::RecordValue> values, std::string_view record,
                     FILE* file, long end);
// The error that no value follows the cell keyword key in line of the import file; the import
// gives nothing.
void refuse_missing_cell_value(std::string_view key, long line);
// When word is no cell number: refuse_cell_word with the line of file read up to end, and false.
bool cell_word_read(std::string_view word, FILE* file, long end, const std::string& name = std::string());
// Of the blank-separated words of text, the first that is no cell number where pattern has a 'c' at
// its place (other characters pass the word over), up to the end of pattern or text; empty when
// none is.
std::string_view bad_cell_word(const char* text, const char* pattern);
// The words of text as bad_cell_word takes them, each checked as cell_word_read.
bool cell_words_read(const char* text, const char* pattern, FILE* file, long end);
// How the cell record of a line was read.
enum class CellRecord {
    whole,       // every value, and after them only what the record allows
    incomplete,  // the line ends before its last value, or a value after the cell is damaged
    refused,     // a cell word that is no cell number, or a number word where the record ends
};
// The cell record of text declared as its format declares it: count cell values (cell numbers as
// is_cell_number has them, each read into cell), the values after them, and what may follow. A
// damaged cell word or a number word after the last value refuses the import, told with the line
// of file read up to end (refuse_cell_word, refuse_number_after_cell); nothing is written unless
// the record is whole. An incomplete line is left to the reader's own rule.
CellRecord read_cell_record(const char* text, int count, double* cell, kdx::RecordTail tail, FILE* file, long end,
                            std::initializer_list<kdx::RecordValue> after = {});
// The count fixed fields of width columns from the start of text, each that is not blank checked
// as cell_word_read.
bool cell_fields_read(const std::string& text, int count, int width, FILE* file, long end);

}  // namespace reader
