// Line and item helpers shared by the ICSD readers: lines without their line end, 1-based column
// slices, blank-separated items held in 19 characters, typed item counts, numbers cut at their
// standard uncertainty and the fractional-coordinate rule.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace icsd {

// Next line of limpfile (at most size-1 characters kept, the rest of a longer line passed over
// and said) without its line end; false at the end of the file.
bool read_line(std::string& line, int size = 128);
// Next line of limpfile to its end, its first kept_line_length characters kept (a longer line is
// said), without its line end; false at the end of the file. For the layouts whose lines are
// labelled rather than cut into columns.
bool read_whole_line(std::string& line);

// The offset in limpfile where the line read last by read_line or read_whole_line starts.
long last_line_start();

// Columns first..last (1-based, inclusive) of line; what lies past its end is missing.
std::string columns(const std::string& line, int first, int last);
// Columns from first (1-based) to the end.
std::string from_column(const std::string& line, int first);

// The blank-separated items of text, each cut to 19 characters.
std::vector<std::string> items(const std::string& text);

// How many leading items match pattern: 's' any text, 'd' an integer, 'f' a real; the first
// item that does not convert ends the count.
int typed_count(const std::vector<std::string>& words, const char* pattern);

// A real at the start of text (leading blanks allowed); false when none.
bool real_of(const std::string& text, double& value);
// An integer at the start of text.
bool int_of(const std::string& text, int& value);
// text cut at its first "(".
std::string cut_paren(const std::string& text);

// A fractional coordinate: cut at "(", a fraction word (1/2, 1/3 ...) or a real.
bool coordinate(const std::string& item, double& value);

// Case-blind test of the start of text.
bool begins(const std::string& text, const char* start);
// Blanks removed.
std::string no_blanks(const std::string& text);
// Trailing blanks removed.
std::string trim_right(const std::string& text);

// The notice that atom sites were not located.
bool not_located(const std::string& line);

// The line is the header of the next data set.
using NextDataSet = std::function<bool(const std::string& line)>;

// Head scan of a RETRIEVE, WWW or Original data set for data set n: up to six lines, the name
// from a "NAME" or "MINR" line into the data-set list as "%d %s" (the code alone until one is
// found). The next data set's header ends it early: it is left in line with at_next set. False at
// the end of the file.
bool keyword_head_scan(int code, int n, int line_size, const NextDataSet& is_next, std::string& line, bool& at_next);

// The keyword layouts' reader; collection marks the single-layout reader's own displacement kinds.
// With chosen, the data set of that code after `earlier` others of it.
int read_keyword_layout(int layout, bool chosen, int code, int earlier, int line_size, bool collection);

}  // namespace icsd
